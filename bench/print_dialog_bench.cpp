// Opening the print dialog over a test form whose table holds 100,000 documents: the list,
// the number lists and the presets, up to the first display (target: under 300 ms).
#include "documents/TestForm.h"
#include "platform/store/store.h"
#include "printing/PrintDialog.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vmz;
using store::FieldDef;

namespace {

constexpr int kRows = 100000;

class BenchForm : public documents::TestForm {
public:
    explicit BenchForm(store::Session &session) : TestForm(spec(), session) {}
    static documents::FormSpec spec()
    {
        documents::FormSpec s;
        s.name = QStringLiteral("benchprint");
        s.caption = QStringLiteral("bench");
        return s;
    }
};

struct LargeFolder {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();

    LargeFolder()
    {
        QDir::setCurrent(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("print"));
        shell::pv().reset();
        store::Session &s = shell::session();
        store::Database &kdbf = s.openDatabase(dir.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        store::Database &tdbf = s.openDatabase(dir.path(), QStringLiteral("ZNQC_TDBF"), store::OpenMode::CreateIfMissing);
        tdbf.ensureTable(tables::tableSpec(u"SEO")->def);
        s.open(40, tdbf, QStringLiteral("SEO"), QStringLiteral("seo"), store::Buffering::Table);
        kdbf.ensureTable(tables::tableSpec(u"GORAE")->def);
        s.open(2, kdbf, QStringLiteral("GORAE"), {}, store::Buffering::Table);
        kdbf.createTable(store::TableDef(
            QStringLiteral("benchprint"),
            {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::character("agg", 20),
             FieldDef::character("nap_code", 4), FieldDef::character("nap", 40), FieldDef::character("hjang", 40)}));
        store::Backend &b = kdbf.backend();
        b.beginWrite();
        auto insert = b.prepare(QStringLiteral(
            "INSERT INTO benchprint(docuno, tdate, agg, nap_code, nap, hjang) VALUES(?, ?, '잔골재', '', '한국건설', '')"));
        const QDate first(2000, 1, 1);
        for (int i = 0; i < kRows; ++i) {
            const QDate day = first.addDays(i / 50);
            insert->bind(1, day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(i % 50 + 1, 2, 10, QLatin1Char('0')));
            insert->bind(2, day);
            insert->run();
            insert->reset();
        }
        b.commit();
    }
    ~LargeFolder()
    {
        shell::closeSession();
        shell::pv().reset();
        QDir::setCurrent(previous);
    }
};

void BM_OpenPrintDialogOn100000Documents(benchmark::State &state)
{
    LargeFolder large;
    BenchForm form(shell::session());
    form.open();
    form.show();
    printing::installPrinting();
    for (auto _ : state) {
        printing::PrintDialog *dialog = printing::openPrintDialog(form);
        QApplication::processEvents();
        state.PauseTiming();
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPrintDialogOn100000Documents)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
