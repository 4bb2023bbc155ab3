#pragma once

// The maker's central server on this machine: an SQLite file reached through the SQLite ODBC
// driver, with the central mdesign the central-server form reads and writes.
#include "mix/central_mix.h"
#include "transfer_peers.h"

namespace vmz::test {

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
        for (const QVariantMap &r : rows("SELECT 법인코드 AS corp, 공장코드 AS plant, msx, code, hcgd FROM mdesign "
                                         "ORDER BY 법인코드, 공장코드, msx, code"))
            out << QVariantList{r["corp"], r["plant"], r["msx"], r["code"].toInt(), r["hcgd"].toDouble()};
        return out;
    }
};

}  // namespace vmz::test
