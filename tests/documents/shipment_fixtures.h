#pragma once

// A plant server on this machine: a SQLite database reached through the SQLite ODBC driver
// with the tables yejung, songjang and da1000000, and the store tables the shipment inputs
// work on (GORAE and small test tables).
#include "odbc_peer.h"
#include "platform/store/store.h"
#include "shell/tables/start_tables.h"

#include <QDate>

namespace vmz::test {

inline const QDate kShipDay(2026, 12, 26);

class PlantServer : public SqliteOdbcPeer {
public:
    explicit PlantServer(const QString &file) : SqliteOdbcPeer(file)
    {
        exec("CREATE TABLE yejung (법인코드 TEXT, date DATE, code TEXT, saho TEXT, hyun TEXT, bcode TEXT, "
             "bhap TEXT, ye NUMERIC, ch NUMERIC)");
        exec("CREATE TABLE songjang (법인코드 TEXT, date DATE, cno TEXT, time TEXT, bcode TEXT, bhap TEXT, "
             "lube NUMERIC, saho TEXT, hyun TEXT, chek INTEGER)");
        exec("CREATE TABLE da1000000 (법인코드 TEXT, date DATE, time TEXT, bno INTEGER, msx TEXT, sno TEXT, "
             "type TEXT, cno TEXT, m3 NUMERIC, g1 NUMERIC, g2 NUMERIC, g3 INTEGER, g4 INTEGER, s1 NUMERIC, "
             "s2 NUMERIC, c1 NUMERIC, c2 NUMERIC, c3 NUMERIC, w1 NUMERIC, w2 NUMERIC, ad1 NUMERIC, ad2 NUMERIC, "
             "ad3 NUMERIC, sms1 NUMERIC, sms2 NUMERIC, smg1 NUMERIC, smg2 NUMERIC, s1g1 NUMERIC, s2g2 NUMERIC, "
             "g1s1 NUMERIC, g2s2 NUMERIC)");
    }

    void order(const char *corp, const QDate &day, const char *code, const char *saho, const char *hyun,
               const char *bcode, const char *bhap, double ye, double ch)
    {
        exec("INSERT INTO yejung VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {QString::fromUtf8(corp), day, QString::fromUtf8(code), QString::fromUtf8(saho), QString::fromUtf8(hyun),
              QString::fromUtf8(bcode), QString::fromUtf8(bhap), ye, ch});
    }

    void invoice(const char *corp, const QDate &day, const char *cno, const char *time, double lube, int chek)
    {
        exec("INSERT INTO songjang VALUES (?, ?, ?, ?, '12', '25-24-150', ?, '할벡건설', '행복현장', ?)",
             {QString::fromUtf8(corp), day, QString::fromUtf8(cno), QString::fromUtf8(time), lube, chek});
    }

    void batch(const char *corp, const QDate &day, const char *time, int kind, int line, const char *cno, double m3,
               double g1)
    {
        exec("INSERT INTO da1000000 VALUES (?, ?, ?, 7, '001', '12', '25-24-150', ?, ?, ?, 800, ?, ?, 700, 100, "
             "300, 50, 0, 160, 0, 2.5, 0, 0, 4.5, 3.0, 1.0, 0.5, 2.0, 8.0, 6.0, 0)",
             {QString::fromUtf8(corp), day, QString::fromUtf8(time), QString::fromUtf8(cno), m3, g1, kind, line});
    }

    // A batch of a truck load: its number, mix code and truck, the rest as batch() gives it.
    void loadBatch(const char *corp, const QDate &day, const char *time, int bno, const char *sno, const char *cno,
                   int kind, int line, double m3, double g1)
    {
        exec("INSERT INTO da1000000 VALUES (?, ?, ?, ?, '001', ?, '25-24-150', ?, ?, ?, 800, ?, ?, 700, 100, "
             "300, 50, 0, 160, 0, 2.5, 0, 0, 4.5, 3.0, 1.0, 0.5, 3.5, 2.0, 8.0, 6.0)",
             {QString::fromUtf8(corp), day, QString::fromUtf8(time), bno, QString::fromUtf8(sno),
              QString::fromUtf8(cno), m3, g1, kind, line});
    }
};

// GORAE of a master database, in table slot `slot` of `session`, ordered by customer name.
inline store::Cursor &openCustomers(store::Session &session, const QString &folder, int slot = 2)
{
    store::Database &sdbf = session.openDatabase(folder, QStringLiteral("ZNQC_SDBF"), store::OpenMode::CreateIfMissing);
    if (!sdbf.hasTable(u"GORAE"))
        sdbf.createTable(tables::tableSpec(u"GORAE")->def);
    store::Cursor &c = session.open(slot, sdbf, QStringLiteral("GORAE"), QStringLiteral("GORAE"), store::Buffering::Table);
    c.setOrder(QStringLiteral("거래처별"));
    return c;
}

inline void addCustomer(store::Cursor &gorae, const char *code, const char *goname, const char *hyname)
{
    gorae.append();
    gorae.setValue(u"code", QString::fromUtf8(code));
    gorae.setValue(u"goname", QString::fromUtf8(goname));
    gorae.setValue(u"hyname", QString::fromUtf8(hyname));
    ASSERT_TRUE(gorae.commit().ok());
}

// A product-inspection / fresh-concrete test table with the fields the inputs write.
inline store::TableDef workTableDef(const QString &name)
{
    using store::FieldDef;
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),       FieldDef::date("cdate"),
                      FieldDef::date("ndate"),           FieldDef::date("ndate1"),      FieldDef::date("bdate"),
                      FieldDef::character("tno", 20),    FieldDef::character("nap_code", 4),
                      FieldDef::character("nap", 40),    FieldDef::character("hjang", 40),
                      FieldDef::numeric("sno", 4),       FieldDef::character("type", 20),
                      FieldDef::character("msx", 3),     FieldDef::character("lot", 10),
                      FieldDef::numeric("bp", 2),        FieldDef::numeric("sl", 5, 1),
                      FieldDef::numeric("air", 4, 1),    FieldDef::numeric("yum", 6, 3),
                      FieldDef::numeric("출하량", 8, 1), FieldDef::numeric("slump", 5),
                      FieldDef::character("saho", 40),   FieldDef::character("hyun", 40),
                      FieldDef::numeric("m3", 8, 2)};
    for (const char *s : {"S71", "S72", "S73", "S281", "S282", "S283"})
        f << FieldDef::numeric(QString::fromLatin1(s), 6, 1);
    for (int g = 1; g <= 3; ++g)
        for (int s = 1; s <= 3; ++s) {
            f << FieldDef::numeric(QStringLiteral("g%1s%2").arg(g).arg(s), 6, 2);
            f << FieldDef::numeric(QStringLiteral("s%1g%2").arg(g).arg(s), 6, 2);
        }
    for (int i = 1; i <= 3; ++i)
        f << FieldDef::numeric(QStringLiteral("ps%1").arg(i), 6, 2) << FieldDef::numeric(QStringLiteral("pg%1").arg(i), 6, 2);
    return store::TableDef(name, f);
}

// A quality server whose batch records carry the batching line bp, as the daily
// dynamic-load charts read them.
class LineBatchServer : public SqliteOdbcPeer {
public:
    explicit LineBatchServer(const QString &file) : SqliteOdbcPeer(file)
    {
        exec("CREATE TABLE da1000000 (법인코드 TEXT, date DATE, bno INTEGER, time TEXT, sno TEXT, type TEXT, "
             "cno TEXT, m3 NUMERIC, c1 NUMERIC, c2 NUMERIC, c3 NUMERIC, w1 NUMERIC, w2 NUMERIC, g3 INTEGER, "
             "g4 INTEGER, bp INTEGER)");
    }

    // One record: kind 2 set values, 1 weighed values; water w1 and cement c1 in kg.
    void add(const char *corp, const QDate &day, int bno, int kind, int g4, int bp, const char *cno, double w1,
             double c1)
    {
        exec("INSERT INTO da1000000 VALUES (?, ?, ?, '0930', '12', '25-24-150', ?, 6, ?, 0, 0, ?, 0, ?, ?, ?)",
             {QString::fromUtf8(corp), day, bno, QString::fromUtf8(cno), c1, w1, kind, g4, bp});
    }

    // A set row and its weighed row for each batch of `days` days from `first`, `perDay`
    // batches a day, water set 200 and weighed 200 + (day mod 3), cement set 300 and weighed 297.
    void month(const char *corp, const QDate &first, int days, int perDay, int bp)
    {
        QSqlDatabase db = net::odbcConnection(handle());
        db.transaction();
        for (int d = 0; d < days; ++d) {
            for (int b = 0; b < perDay; ++b) {
                add(corp, first.addDays(d), b + 1, 2, 1, bp, "7", 200, 300);
                add(corp, first.addDays(d), b + 1, 1, 1, bp, "7", 200 + d % 3, 297);
            }
        }
        db.commit();
    }
};

}  // namespace vmz::test
