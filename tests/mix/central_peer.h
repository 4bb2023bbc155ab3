#pragma once

// The maker's central server and the outside mix databases on this machine: SQLite files
// reached through the SQLite ODBC driver, holding the tables the central-server form and the
// imports read and write.
#include "mix/central_mix.h"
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

    int handle() const { return handle_; }
    const QString &file() const { return file_; }

    void exec(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q(net::odbcConnection(handle_));
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant &p : params)
            q.addBindValue(p);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }

    QList<QVariantList> rows(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q(net::odbcConnection(handle_));
        EXPECT_TRUE(q.prepare(sql));
        for (const QVariant &p : params)
            q.addBindValue(p);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QList<QVariantList> out;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            out << row;
        }
        return out;
    }

private:
    QString file_;
    int handle_ = 0;
};

// The central mdesign with every column the form reads or the upload writes.
class CentralPeer : public OdbcPeer {
public:
    using OdbcPeer::OdbcPeer;

    void create()
    {
        QStringList columns;
        for (const QString &c : mix::centralColumns() + mix::centralUploadColumns()) {
            const bool text = QStringList{"법인코드", "공장코드", "msx", "gmax", "type", "mname", "ks_gu"}.contains(c);
            const QString column = c + (text ? QStringLiteral(" TEXT") : QStringLiteral(" NUMERIC"));
            if (!columns.contains(column))
                columns << column;
        }
        exec(QStringLiteral("CREATE TABLE mdesign (%1)").arg(columns.join(", ")));
    }

    void mix(const char *corp, const char *plant, const char *msx, int code, double hcgd, double g25 = 800)
    {
        exec("INSERT INTO mdesign (법인코드, 공장코드, msx, code, gmax, hcgd, slmp, g25, g13, adm) "
             "VALUES (?, ?, ?, ?, '25', ?, 150, ?, 30, 1.5)",
             {QString::fromUtf8(corp), QString::fromUtf8(plant), QString::fromUtf8(msx), code, hcgd, g25});
    }

    // (법인코드, 공장코드, msx, code, hcgd) of every row, in that order.
    QList<QVariantList> keys()
    {
        QList<QVariantList> out;
        for (QVariantList r : rows("SELECT 법인코드, 공장코드, msx, code, hcgd FROM mdesign "
                                   "ORDER BY 법인코드, 공장코드, msx, code")) {
            r[3] = r[3].toInt();
            r[4] = r[4].toDouble();
            out << r;
        }
        return out;
    }
};

}  // namespace vmz::test
