// The range refill of the attached tests' extracts behind the fine acceptance summary
// (prt_data5): the eight test tables of its slots, 100,000 documents each, in a program
// folder of its own; the refill of a range of 30 summaries rewrites the eight extracts.
//
// Goal: one refill under 0.5 s. The search of one summary (make_insudbf, at every save of a
// summary) is measured beside it.
#include "aggregate/attached_tests.h"
#include "aggregate/back_page_print.h"
#include "aggregate/BusunipForm.h"
#include "aggregate/DensityForm.h"
#include "aggregate/Newgr5Form.h"
#include "aggregate/No200Form.h"
#include "aggregate/SoundnessForm.h"
#include "aggregate/YugiForm.h"
#include "aggregate/YuhaeForm.h"
#include "aggregate/YumForm.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace vmz;
using namespace vmz::aggregate;

namespace {

constexpr int kDocuments = 100000;

// Document number of the i-th document: ten characters, in an order unlike the record order.
QString number(int i)
{
    const int key = int((qint64(i) * 7919) % kDocuments);
    return QStringLiteral("2016%1").arg(key, 6, 10, QChar(u'0'));
}

struct Folder {
    QTemporaryDir dir;

    Folder()
    {
        QDir::setCurrent(dir.path());
        store::Session &s = shell::session();
        store::Database &kdbf = s.openDatabase(dir.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        const store::TableDef defs[] = {densityTableDef(DensityMethod::Fine), yuhaeTableDef(), yugiTableDef(),
                                        yumTableDef(), soundnessTableDef(SoundKind::Fine), busunipTableDef(),
                                        no200TableDef(), newgr5TableDef()};
        for (const store::TableDef &def : defs) {
            kdbf.createTable(def);
            store::Backend &b = kdbf.backend();
            b.beginWrite();
            auto ins = b.prepare(QStringLiteral("INSERT INTO %1(docuno, agg) VALUES(?, ?)").arg(store::quoted(def.name)));
            for (int i = 0; i < kDocuments; ++i) {
                ins->bind(1, number(i));
                ins->bind(2, QStringLiteral("잔골재"));
                ins->run();
                ins->reset();
            }
            b.commit();
        }
        // The first refill makes the index of the number in each table, once for good.
        prt_data5(QStringLiteral("2016000000"), QStringLiteral("2016000001"));
    }
};

Folder &folder()
{
    static Folder f;
    return f;
}

void BM_RefillThirtySummaries(benchmark::State &state)
{
    folder();
    // 30 consecutive numbers: 2016050000 to 2016050029.
    const QString from = QStringLiteral("2016050000");
    const QString to = QStringLiteral("2016050029");
    for (auto _ : state)
        prt_data5(from, to);
    store::Session &s = shell::session();
    store::Database &sand = s.openDatabase(extractFolder(), extractName(QStringLiteral("SAND")));
    state.counters["rows_per_extract"] = double(sand.count(u"in_SAND"));
    s.closeDatabase(u"in_SAND");
}
BENCHMARK(BM_RefillThirtySummaries)->Unit(benchmark::kMillisecond);

void BM_SearchOneSummary(benchmark::State &state)
{
    folder();
    shell::pv().finame = QStringLiteral("GRADE5");
    shell::pv().ddocuno = QStringLiteral("2016050007");
    for (auto _ : state)
        make_insudbf(nullptr, 0);
    state.counters["found"] = shell::pv().인수.numberAt(1);
}
BENCHMARK(BM_SearchOneSummary)->Unit(benchmark::kMillisecond);

}  // namespace
