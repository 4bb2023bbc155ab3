// The field-mix list beside the rapid moisture log, filled on every click of its tab, out of a
// field-mix table of 100,000 documents (about 830 a month over ten years). Goal: under 200 ms.
#include "moisture/PlantSettings.h"
#include "moisture/PycnometerPage.h"
#include "moisture/PyoForm.h"
#include "program_folder.h"
#include "qt_bench_main.h"

#include "platform/store/backend.h"

#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vmz;

namespace {

struct Folder {
    QTemporaryDir dir;
    std::unique_ptr<test::ProgramFolder> program;
    std::unique_ptr<moisture::PyoForm> form;
};
std::unique_ptr<Folder> g_folder;

Folder &folder()
{
    if (g_folder)
        return *g_folder;
    g_folder = std::make_unique<Folder>();
    Folder &f = *g_folder;
    f.program = std::make_unique<test::ProgramFolder>(f.dir.path());
    using store::FieldDef;
    store::Database &kdbf = f.program->kdbf();
    documents::FramedTestForm::ensureTable(kdbf, moisture::pyoTableDef());
    moisture::registerPycnometerPages();
    kdbf.createTable(store::TableDef(
        QStringLiteral("HJBHAP"),
        {FieldDef::character("docuno", 10), FieldDef::date("jdate"), FieldDef::character("nap", 40),
         FieldDef::character("hjang", 40), FieldDef::character("sno", 10), FieldDef::character("type", 30),
         FieldDef::character("t_hh", 2), FieldDef::character("t_mm", 2), FieldDef::numeric("ps1", 5, 2),
         FieldDef::numeric("ps2", 5, 2), FieldDef::numeric("pg1", 5, 2), FieldDef::numeric("pg2", 5, 2)}));
    store::Backend &b = kdbf.backend();
    b.beginWrite();
    auto ins = b.prepare(QStringLiteral("INSERT INTO HJBHAP(docuno, jdate, nap, hjang, sno, type, t_hh, t_mm, ps1, ps2, "
                                        "pg1, pg2) VALUES(?, ?, '한빛건설', '행복현장', '12', '25-24-150', '09', '30', "
                                        "4.5, 3.0, 1.0, 0.5)"));
    const QDate first(2016, 1, 1);
    for (int i = 0; i < 100000; ++i) {
        const QDate day = first.addDays(i / 28);
        ins->bind(1, day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        ins->bind(2, day);
        ins->run();
        ins->reset();
    }
    ins.reset();
    b.commit();
    store::Cursor &c = shell::session().open(30, kdbf, QStringLiteral("PYO"), QStringLiteral("bench_pyo"));
    c.append();
    c.setValue(u"docuno", QStringLiteral("2020061501"));
    c.setValue(u"tdate", QDate(2020, 6, 15));
    c.commit();
    shell::session().close(30);
    f.form = std::make_unique<moisture::PyoForm>(shell::session());
    f.form->open();
    return f;
}

void BM_FieldMixListOfAMonth(benchmark::State &state)
{
    Folder &f = folder();
    moisture::PlantSettingsFrame *frame = f.form->settings();
    for (auto _ : state)
        frame->fill(moisture::PlantSettingsFrame::FieldMixes);
    state.counters["rows"] = double(frame->list(moisture::PlantSettingsFrame::FieldMixes)->model()->rowCount());
}
BENCHMARK(BM_FieldMixListOfAMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithApplication(argc, argv, [] {
        if (g_folder)
            g_folder->form.reset();
        g_folder.reset();
    });
}
