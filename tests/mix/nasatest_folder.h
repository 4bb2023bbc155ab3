#pragma once

// A program folder's worked mix series 001 (one mix 25-24-150) and W/C estimation documents
// of it, for the W/C estimation's benchmark and its screenshot program (the form tests use
// the mix fixture).
#include "mix/NasatestForm.h"
#include "platform/store/backend.h"
#include "platform/store/store.h"
#include "shell/db_open.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"

#include <QDate>
#include <QDir>
#include <QList>
#include <QVariantMap>

namespace vmz::test {

// The mix database in `folder` with series 001's design basics, rule rows and mix 1, the mix
// tables in their slots.
inline void nasatestSeries(const QString &folder)
{
    QDir(folder).mkpath(QStringLiteral("tdbf"));  // shipped with the program folder
    store::Session &s = shell::session();
    store::Database &mdb = s.openDatabase(folder, tables::kMixDb, store::OpenMode::CreateIfMissing);
    for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
        if (!mdb.hasTable(spec.def.name))
            mdb.createTable(spec.def);
    shell::mdbf_open();
    const auto rows = [&](const QString &table, const QList<QVariantMap> &values) {
        store::Cursor c(s.databasePtr(tables::kMixDb), table);
        for (const QVariantMap &row : values) {
            c.append();
            for (auto it = row.begin(); it != row.end(); ++it)
                c.setValue(it.key(), it.value());
        }
        c.commit();
    };
    rows("MDATA", {{{"msx", "001"}, {"sbiju", 2.58}, {"sbiju1", 2.58}, {"s1pro", 100}, {"gbiju1", 2.60}, {"cbij", 3.15},
                    {"cbij2", 2.90}, {"adq", 0.8}, {"vv", 4.5}, {"yj", 1}, {"sfm", 2.9}, {"s_man", "김설계"},
                    {"sdate", QDate(2026, 3, 5)}}});
    const QVariantMap band{{"msx", "001"}, {"size", 25}, {"ihgd", 0}, {"mhgd", 50}};
    const auto with = [&](QVariantMap v) {
        v.insert(band);
        return v;
    };
    rows("MIXDATA", {with({{"pwc", 55}, {"pfm", 2.80}, {"psa", 45}, {"pwa", 175}, {"psl", 80}, {"ssj", 0.2}, {"ss", 1.2},
                           {"mfm", 0.5}, {"air1", 0.75}, {"air", 3}, {"mul", 1}, {"jan", 1.5}})});
    rows("DEWCIP", {with({{"aa", 0.34}, {"bb", 0.61}, {"cc", 32}, {"gun", 1}})});
    rows("TEWCIP", {with({{"aa", -7.4}, {"bb", 16.2}, {"tom", 0}})});
    rows("BDGS", {with({{"hjgs", 1.15}})});
    rows("FLY", {with({{"flyc2", 20}})});
    rows("TESLW2", {with({{"aa", 100}})});
    rows("DEAIRON", {with({{"aa", 0.5}, {"bb", 4.5}})});
    rows("TEAIRON", {with({{"aa", 0}})});
    rows("DESLW2", {with({{"aa", 0}})});
    rows("MDESIGN", {{{"msx", "001"}, {"code", 1}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}, {"adm", 1}}});
}

// `count` documents of mix 1 with the worked batches and strengths, numbered by day.
inline void nasatestDocuments(store::Database &kdbf, int count)
{
    if (!kdbf.hasTable(u"nasatest"))
        kdbf.createTable(mix::nasatestTableDef());
    store::Backend &b = kdbf.backend();
    b.beginWrite();
    auto ins = b.prepare(QStringLiteral(
        "INSERT INTO nasatest(docuno, type, msx, sno, giwc, gisa, giwa, chwc, pyosa, pyowa, pyar, mi1, mi2, mi3, wc1, "
        "wc2, wc3, sa1, sa2, sa3, wa1, wa2, wa3, sl1, sl2, sl3, ar1, ar2, ar3, bi1, bi2, bi3, s11, s12, s13, s21, s22, "
        "s23, s31, s32, s33, tsl, number) VALUES(?, '25-24-150', '001', 1, 55, 45, 175, 50, 44, 175, 4.5, 30, 30, 30, "
        "45, 50, 55, 46, 45, 44, 180, 178, 175, 180, 165, 150, 4.3, 4.7, 4.5, '불량', '불량', '양호', 36.2, 35.8, 36, "
        "31.4, 30.6, 31, 27.3, 26.7, 27, 50.9, 2)"));
    const QDate first(2000, 1, 1);
    for (int i = 0; i < count; ++i) {
        ins->bind(1, first.addDays(i / 90).toString(QStringLiteral("yyyyMMdd")) +
                         QStringLiteral("%1").arg(i % 90 + 1, 2, 10, QLatin1Char('0')));
        ins->run();
        ins->reset();
    }
    ins.reset();
    b.commit();
}

}  // namespace vmz::test
