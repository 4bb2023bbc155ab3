#pragma once

// A database on this machine reached through the SQLite ODBC driver, as the system reaches a
// real server or panel database: statements with bound values, rows read back by name.
#include "platform/net/odbc_link.h"
#include "test_support.h"

#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVariantMap>

namespace vmz::test {

class SqliteOdbcPeer {
public:
    explicit SqliteOdbcPeer(const QString &file) : file_(file)
    {
        net::OdbcLogin login;
        login.driver = QStringLiteral("SQLite3");
        login.database = file;
        login.loginTimeoutSeconds = 2;
        QString error;
        handle_ = net::openOdbc(login, &error);
        EXPECT_GT(handle_, 0) << error.toStdString();
    }
    ~SqliteOdbcPeer() { net::closeOdbc(handle_); }
    SqliteOdbcPeer(const SqliteOdbcPeer &) = delete;
    SqliteOdbcPeer &operator=(const SqliteOdbcPeer &) = delete;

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

private:
    QString file_;
    int handle_ = 0;
};

}  // namespace vmz::test
