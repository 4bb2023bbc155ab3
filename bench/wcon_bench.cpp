// A recompute of the material weighing log with its save (the correction, the judgement of
// the load, the result grid filled in its one commit, the load's commit) on a table of
// 100,000 loads, its mix among 5,000 specified mixes. Goal: under 30 ms.
#include "documents/FieldMixHost.h"
#include "documents/ShipmentPage.h"
#include "documents/limit_tables.h"
#include "weighing/WconForm.h"
#include "program_folder.h"
#include "qt_bench_main.h"

#include "platform/store/backend.h"
#include "platform/ui/ribbon_settings.h"
#include "shell/db_open.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vmz;

namespace {

struct Folder {
    QTemporaryDir dir;
    std::unique_ptr<test::ProgramFolder> program;
    std::unique_ptr<weighing::WconForm> form;
};
std::unique_ptr<Folder> g_folder;

Folder &folder()
{
    if (g_folder)
        return *g_folder;
    g_folder = std::make_unique<Folder>();
    Folder &f = *g_folder;
    f.program = std::make_unique<test::ProgramFolder>(f.dir.path());
    ui::RibbonSettings::Options look;
    look.programFolder = f.dir.path();
    ui::RibbonSettings::create(look);
    store::Session &s = shell::session();
    store::Database &mdbf = s.openDatabase(f.dir.path(), tables::kMixDb, store::OpenMode::CreateIfMissing);
    for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
        mdbf.createTable(spec.def);
    {
        store::Backend &b = mdbf.backend();
        b.beginWrite();
        auto ins = b.prepare(QStringLiteral("INSERT INTO MDESIGN(msx, code, sand, g25, cement, water, water2, adm, wc, sa) "
                                            "VALUES(?, ?, 800, 1000, 300, 160, 15, 3.0, 50, 44)"));
        for (int i = 0; i < 5000; ++i) {
            ins->bind(1, QStringLiteral("%1").arg(i / 100 + 1, 3, 10, QLatin1Char('0')));
            ins->bind(2, i % 100 + 1);
            ins->run();
            ins->reset();
        }
        ins.reset();
        b.commit();
    }
    shell::mdbf_open();
    const QStringList columns = s.slot(50).definition().fieldNames();
    shell::pv().chg1 = int(columns.indexOf("g25")) + 1;
    shell::pv().chg2 = int(columns.indexOf("g40")) + 1;
    shell::pv().chg3 = int(columns.indexOf("g19")) + 1;
    shell::pv().chg4 = int(columns.indexOf("g13")) + 1;

    store::Database &kdbf = f.program->kdbf();
    kdbf.createTable(weighing::wconTableDef());
    store::Backend &b = kdbf.backend();
    b.beginWrite();
    auto ins = b.prepare(QStringLiteral("INSERT INTO WCON(docuno, msx, sno, g1s1, s1g1, ps1, pg1, susu1, slug, m3, g1, s, "
                                        "c, w1, w2, ad, t, ut, jt) "
                                        "VALUES(?, ?, ?, 3.0, 5.0, 4.0, 1.0, 30, 5, 6, 6000, 4800, 1800, 700, 300, 18, "
                                        "75, 60, 90)"));
    const QDate first(2000, 1, 1);
    for (int i = 0; i < 100000; ++i) {
        const QDate day = first.addDays(i / 20);
        ins->bind(1, day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(i % 20 + 1, 2, 10, QLatin1Char('0')));
        ins->bind(2, QString::number(i % 50 + 1));
        ins->bind(3, i % 100 + 1);
        ins->run();
        ins->reset();
    }
    ins.reset();
    b.commit();
    documents::registerPlantPages();
    documents::registerCrossFractionPages();
    documents::setLimitSeedFolder(QStringLiteral(VMZ_SOURCE_DIR "/data/seed"));
    f.form = std::make_unique<weighing::WconForm>(s);
    f.form->open();
    return f;
}

void BM_RecomputeAndSave(benchmark::State &state)
{
    Folder &f = folder();
    store::Cursor &doc = f.form->table();
    bool wet = false;
    for (auto _ : state) {
        // A changed weighed quantity each time, so that every save commits the load and the grid.
        wet = !wet;
        doc.setValue(u"g1", wet ? 6100.0 : 6000.0);
        f.form->화면계산표시();
    }
    state.counters["giut"] = doc.number(u"giut");
}
BENCHMARK(BM_RecomputeAndSave)->Unit(benchmark::kMillisecond);

void BM_RecomputeUnchanged(benchmark::State &state)
{
    Folder &f = folder();
    for (auto _ : state)
        f.form->화면계산표시();
}
BENCHMARK(BM_RecomputeUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithApplication(argc, argv, [] {
        if (g_folder)
            g_folder->form.reset();
        g_folder.reset();
        ui::RibbonSettings::destroy();
    });
}
