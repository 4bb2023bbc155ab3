// The control chart's generator and its data gathering.
//
// Goals: 999 generated sets of 700 subgroups (each with its statistics, a target no set meets)
// under 1 s, in memory; the import of a period's product inspections and the preparation of
// the chart's rows over 20,000 inspection rows under 2 s; the site water-cement analysis of a
// period of 5,000 documents (the rows read through the form's cursor, the statistics, the fit
// and the chart) under 0.5 s, as it runs after every edit of that form.
#include "concrete/RchkForm.h"
#include "concrete/WsachkForm.h"
#include "concrete/site_wc_calc.h"
#include "concrete/chart_calc.h"
#include "concrete/chart_work.h"
#include "platform/store/store.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>

using namespace vmz;
using namespace vmz::concrete;

namespace {

void BM_GenerateChart999Tries(benchmark::State &state)
{
    std::mt19937 engine(3);
    const Uniform random = [&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); };
    const ChartLimits limits{30, 18, 2.66, 3.27};
    for (auto _ : state) {
        const GeneratedChart made = generateChart(kStrengthChart, 24, 700, 10, limits, 9.0, 1.02, random);
        benchmark::DoNotOptimize(made.set.data());
        if (made.tries != 999)
            state.SkipWithError("the target was met");
    }
}
BENCHMARK(BM_GenerateChart999Tries)->Unit(benchmark::kMillisecond);

struct Inspections {
    QTemporaryDir dir;
    store::Session session;
    QString previous = QDir::currentPath();

    Inspections()
    {
        QDir::setCurrent(dir.path());  // this copy's scratch tables
        store::Database &db = session.openDatabase(dir.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        ensureRchkTable(db);
        store::Backend &b = db.backend();
        b.beginWrite();
        auto ins = b.prepare(QStringLiteral("INSERT INTO RCHK(docuno, type, cdate, date28, s281, s282, s283) "
                                            "VALUES(?, ?, ?, ?, ?, ?, ?)"));
        const char *types[] = {"25-24-150", "25-21-120", "25-24-15", "20-27-180"};
        for (int r = 0; r < 20000; ++r) {
            const QDate day = QDate(2026, 1, 1).addDays(r % 365);
            ins->bindAll({QStringLiteral("2026%1").arg(r, 6, 10, QChar(u'0')), QString::fromUtf8(types[r % 4]),
                          day.addDays(-28).toString(Qt::ISODate), day.toString(Qt::ISODate), 24.0 + r % 7, 24.5, 25.0});
            ins->run();
            ins->reset();
        }
        b.commit();
        openChartTables(session, QStringLiteral("2026122001"));
    }
    ~Inspections()
    {
        closeChartTables(session);
        QDir::setCurrent(previous);
    }
};

void BM_ImportAndPrepare20000Inspections(benchmark::State &state)
{
    Inspections fx;
    ChartState chart;
    chart.kind = kStrengthChart;
    chart.storedGrouping = chart.preparedGrouping = 2;
    chart.item = QStringLiteral("25-24-150");
    chart.docuno = QStringLiteral("2026122001");
    for (auto _ : state) {
        const ChartImport done = importInspections(fx.session, chart, QDate(2026, 1, 1), QDate(2026, 12, 31));
        prepareChart(fx.session, chart);
        if (done.taken != 10000)  // the 25-24-150 rows and those of 25-24-15 (slump in cm)
            state.SkipWithError("unexpected rows taken");
    }
}
BENCHMARK(BM_ImportAndPrepare20000Inspections)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SiteAnalysisOf5000Documents(benchmark::State &state)
{
    QTemporaryDir dir;
    store::Session session;
    store::Database &db = session.openDatabase(dir.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
    ensureWsachkTable(db);
    store::Backend &b = db.backend();
    b.beginWrite();
    auto ins = b.prepare(QStringLiteral("INSERT INTO WSACHK(docuno, cdate, wc1, xave) VALUES(?, ?, ?, ?)"));
    for (int r = 0; r < 5000; ++r) {
        ins->bindAll({QStringLiteral("2026%1").arg(r, 6, 10, QChar(u'0')),
                      QDate(2026, 1, 1).addDays(r % 360).toString(Qt::ISODate), 38.0 + r % 15, 22.0 + r % 11});
        ins->run();
        ins->reset();
    }
    b.commit();
    store::Cursor &work = session.open(1, db, QStringLiteral("WSACHK"), QStringLiteral("WSACHK"), store::Buffering::Table);
    const QDate from(2026, 1, 1), to(2026, 12, 31);
    for (auto _ : state) {
        QList<SitePeriodRow> rows;
        for (bool on = work.first(); on && !work.eof(); on = work.next()) {
            const QDate c = work.date(u"cdate");
            if (c >= from && c <= to)
                rows.append({work.number(u"wc1"), work.number(u"xave")});
        }
        const auto analysis = siteAnalysis(rows);
        const auto chart = siteChart(rows);
        if (!analysis || !analysis->fit || !chart || chart->points.size() != 5000)
            state.SkipWithError("the period was not analysed");
        benchmark::DoNotOptimize(siteTrend(chart->points));
    }
}
BENCHMARK(BM_SiteAnalysisOf5000Documents)->Unit(benchmark::kMillisecond);

}  // namespace
