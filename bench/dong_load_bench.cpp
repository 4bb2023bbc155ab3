// The display of the daily dynamic-load screen over a year of one line's batches (about
// 250,000 rows: a set and a weighed row for each of 342 batches a day) read through the
// SQLite ODBC peer: the query, the work tables, the day rows, the chart tables and the
// drawing. The screen asks for under 3 s.
#include "odbc_peer.h"
#include "program_folder.h"
#include "qt_bench_main.h"
#include "shell/pub_var.h"
#include "documents/shipment_source.h"
#include "weighing/DongLoadForm.h"
#include "weighing/weighing_forms.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vmz;

namespace {

struct Year {
    QTemporaryDir dir;
    std::unique_ptr<test::ProgramFolder> program;
    std::unique_ptr<test::SqliteOdbcPeer> server;
    std::unique_ptr<weighing::DongLoadForm> form;
};
std::unique_ptr<Year> g_year;

Year &year()
{
    if (g_year)
        return *g_year;
    g_year = std::make_unique<Year>();
    Year &y = *g_year;
    y.program = std::make_unique<test::ProgramFolder>(y.dir.path());
    y.server = std::make_unique<test::SqliteOdbcPeer>(y.dir.filePath(QStringLiteral("quality.db")));
    y.server->exec(QStringLiteral(
        "CREATE TABLE da1000000 (법인코드 TEXT, date DATE, bno INTEGER, time TEXT, sno TEXT, type TEXT, cno TEXT, "
        "m3 NUMERIC, c1 NUMERIC, c2 NUMERIC, c3 NUMERIC, w1 NUMERIC, w2 NUMERIC, g3 INTEGER, g4 INTEGER, bp INTEGER)"));
    y.server->exec(QStringLiteral(
        "INSERT INTO da1000000 WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 365 * 342 - 1) "
        "SELECT '139', date('2026-01-01', '+' || (i / 342) || ' days'), i % 342 + 1, '0930', '12', '25-24-150', "
        "CAST(i % 40 AS TEXT), 6, CASE k WHEN 2 THEN 300 ELSE 297 + i % 7 END, 40, 20, "
        "CASE k WHEN 2 THEN 160 ELSE 158 + i % 5 END, 20, k, 1, 1 FROM n, (SELECT 2 AS k UNION ALL SELECT 1) "
        "ORDER BY i, k DESC"));
    shell::pv().nhnd1 = y.server->handle();
    shell::pv().V_법인코드 = QStringLiteral("139");
    weighing::installWeighingForms();
    y.form = std::make_unique<weighing::DongLoadForm>(1);
    y.form->findChild<QWidget *>(QStringLiteral("시작일자"))->setProperty("date", QDate(2026, 1, 1));
    y.form->findChild<QWidget *>(QStringLiteral("종료일자"))->setProperty("date", QDate(2026, 12, 31));
    return y;
}

void BM_DisplayOfAYear(benchmark::State &state)
{
    Year &y = year();
    for (auto _ : state)
        y.form->display();
    state.counters["days"] = double(y.form->days().size());
}
BENCHMARK(BM_DisplayOfAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

// The query alone, to tell the fetch from the work tables and the drawing.
void BM_ReadOfAYear(benchmark::State &state)
{
    year();
    QList<documents::LineBatchRow> rows;
    for (auto _ : state)
        documents::readLineBatches(shell::pv().nhnd1.integer(), QStringLiteral("139"), QDate(2026, 1, 1),
                                   QDate(2026, 12, 31), 1, &rows);
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_ReadOfAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithApplication(argc, argv, [] { g_year.reset(); });
}
