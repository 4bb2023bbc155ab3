// A range print renders one document after another: 100 one-page certificates into one PDF
// file must take well under 5 seconds.
#include "platform/report/data_file.h"
#include "platform/report/layout.h"
#include "platform/report/renderer.h"
#include "platform/report/sinks.h"
#include "platform/report/values.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vmz::report;

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "report_bench";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

QString sourcePath(const QString &relative)
{
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../") + relative);
}

}  // namespace

static void BM_HundredCertificatesToOnePdf(benchmark::State &state)
{
    ensureApplication();
    auto layout = Layout::load(sourcePath(QStringLiteral("tests/fixtures/report/certificate.json")));
    auto header = Layout::load(sourcePath(QStringLiteral("data/print/parts/header_block.json")));
    auto boxes = Layout::load(sourcePath(QStringLiteral("data/print/parts/approval_boxes.json")));
    auto data = DataFile::load(sourcePath(QStringLiteral("tests/fixtures/report/certificate_data.json")));
    if (!layout || !header || !boxes || !data) {
        state.SkipWithError("fixtures not found");
        return;
    }
    layout->insertPiece(*header, 0, 0);
    layout->insertPiece(*boxes, 0, 0);
    QTemporaryDir dir;
    MapScope globals(data->globals);
    int pages = 0;
    for (auto _ : state) {
        PdfFile file(dir.filePath(QStringLiteral("range.pdf")));
        for (int document = 1; document <= 100; ++document) {
            // Each document is its own run with its own values, as the drivers print a range.
            MapScope variables(data->variables);
            variables.set(QStringLiteral("p_docu"), QStringLiteral("20160105%1").arg(document, 2, 10, QLatin1Char('0')));
            ListRowSource rows(data->rows);
            ReportData reportData{&rows, &variables, &globals, {}};
            file.add(renderReport(*layout, reportData));
        }
        pages = file.pageCount();
        if (!file.finish())
            state.SkipWithError("PDF not written");
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_HundredCertificatesToOnePdf)->Unit(benchmark::kMillisecond)->Iterations(3);
