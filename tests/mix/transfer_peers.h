#pragma once

// The plant's sales and quality databases and a batching panel's database on this machine:
// SQLite files reached through the SQLite ODBC driver, as the transfers reach the real ones.
#include "mix/transfer_formats.h"
#include "platform/net/odbc_link.h"
#include "test_support.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace vmz::test {

class OdbcPeer {
public:
    explicit OdbcPeer(const QString &file) : file_(file)
    {
        net::OdbcLogin login;
        login.driver = QStringLiteral("SQLite3");
        login.database = file;
        login.loginTimeoutSeconds = 2;
        QString error;
        handle_ = net::openOdbc(login, &error);
        EXPECT_GT(handle_, 0) << error.toStdString();
    }
    ~OdbcPeer() { net::closeOdbc(handle_); }
    OdbcPeer(const OdbcPeer &) = delete;
    OdbcPeer &operator=(const OdbcPeer &) = delete;

    int handle() const { return handle_; }
    const QString &file() const { return file_; }

    void exec(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q(net::odbcConnection(handle_));
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant &p : params)
            q.addBindValue(p);
        ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // Rows of a query, each a map of column name to value.
    QList<QVariantMap> rows(const QString &sql, const QVariantList &params = {})
    {
        QList<QVariantMap> out;
        QSqlQuery q(net::odbcConnection(handle_));
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant &p : params)
            q.addBindValue(p);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        while (q.next()) {
            QVariantMap row;
            for (int i = 0; i < q.record().count(); ++i)
                row.insert(q.record().fieldName(i), q.value(i));
            out << row;
        }
        return out;
    }

    // A table with the columns of `columns`, numbers NUMERIC and texts TEXT; `extra` is
    // appended inside the parentheses (constraints).
    void createTable(const QString &name, const mix::ColumnValues &columns, const QString &extra = {})
    {
        QStringList defs;
        for (const auto &c : columns)
            defs << c.first + (c.second.typeId() == QMetaType::QString ? QStringLiteral(" TEXT")
                               : c.second.typeId() == QMetaType::QDate ? QStringLiteral(" DATE")
                                                                       : QStringLiteral(" NUMERIC"));
        if (!extra.isEmpty())
            defs << extra;
        exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, defs.join(QStringLiteral(", "))));
    }

private:
    QString file_;
    int handle_ = 0;
};

// The sales database with ksms140 and the quality database with mdesign, every column the
// transfer writes.
inline void createPlantTables(OdbcPeer &sales, OdbcPeer &quality, const QString &qualityExtra = {})
{
    sales.createTable(QStringLiteral("ksms140"), mix::salesRow({}, QDate(2026, 1, 1)));
    quality.createTable(QStringLiteral("mdesign"), mix::qualityRow({}, {}), qualityExtra);
}

// A panel database: table B with the columns the panel program keeps (and one the system
// never touches).
inline void createPanelTable(OdbcPeer &panel)
{
    panel.exec(QStringLiteral("CREATE TABLE B (Sn INTEGER, Na TEXT, Tp TEXT, MTm TEXT, SoJa TEXT, Tm TEXT, "
                              "Dam TEXT, Wr TEXT, Own TEXT)"));
}

}  // namespace vmz::test
