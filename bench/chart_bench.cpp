// The control chart's generator and its data gathering.
//
// Goals: 999 generated sets of 700 subgroups (each with its statistics, a target no set meets)
// under 1 s, in memory; the import of a period's product inspections and the preparation of
// the chart's rows over 20,000 inspection rows under 2 s, over 100,000 under 1 s beside raw
// SQLite (BM_ImportAndPrepare100000Inspections); the site water-cement analysis of a
// period of 5,000 documents (the rows read through the form's cursor, the statistics, the fit
// and the chart) under 0.5 s, as it runs after every edit of that form; the recompute and save
// of a site W/C document among 100,000 stored ones, with the analysis of its period (a month,
// a year) that follows each save, under 50 ms, beside the period's bound SELECT on a raw
// SQLite connection with the same analysis (BM_SiteWcSaveAmong100000Documents).
#include "concrete/RchkForm.h"
#include "concrete/WsachkForm.h"
#include "concrete/site_wc_calc.h"
#include "concrete/chart_calc.h"
#include "concrete/chart_work.h"
#include "documents/DateField.h"
#include "platform/store/store.h"
#include "program_folder.h"
#include "qt_bench_main.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <random>
#include <sqlite3.h>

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

    explicit Inspections(int count = 20000)
    {
        QDir::setCurrent(dir.path());  // this copy's scratch tables
        store::Database &db = session.openDatabase(dir.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        ensureRchkTable(db);
        store::Backend &b = db.backend();
        b.beginWrite();
        auto ins = b.prepare(QStringLiteral("INSERT INTO RCHK(docuno, type, cdate, date28, s281, s282, s283) "
                                            "VALUES(?, ?, ?, ?, ?, ?, ?)"));
        const char *types[] = {"25-24-150", "25-21-120", "25-24-15", "20-27-180"};
        for (int r = 0; r < count; ++r) {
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

// The same over 100,000 inspections of the period (half of them taken), beside raw SQLite:
// the period's bound SELECT and the taken rows inserted into a plain table in one transaction.
// Wall times (chart_ms, raw_ms) and this thread's CPU times (chart_cpu_ms, raw_cpu_ms): on a
// machine shared with other work the second pair varies less.
void BM_ImportAndPrepare100000Inspections(benchmark::State &state)
{
    Inspections fx(100000);
    ChartState chart;
    chart.kind = kStrengthChart;
    chart.storedGrouping = chart.preparedGrouping = 2;
    chart.item = QStringLiteral("25-24-150");
    chart.docuno = QStringLiteral("2026122001");
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(fx.session.database(QStringLiteral("ZNQC_KDBF"))->filePath().toUtf8().constData(), &raw,
                    SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(raw, "CREATE TABLE raw_xbar(docuno TEXT, tdate TEXT, g TEXT, s281 REAL, s282 REAL, s283 REAL, xave REAL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *read = nullptr, *write = nullptr;
    sqlite3_prepare_v2(raw, "SELECT type, date28, s281, s282, s283 FROM RCHK WHERE _deleted = 0 AND date28 BETWEEN ? AND ?"
                            " ORDER BY _recno", -1, &read, nullptr);
    sqlite3_prepare_v2(raw, "INSERT INTO raw_xbar VALUES('2026122001', ?, ?, ?, ?, ?, ?)", -1, &write, nullptr);
    using Clock = std::chrono::steady_clock;
    Clock::duration engine{}, plain{}, imported{};
    double cpuEngine = 0, cpuPlain = 0;
    const auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
    };
    int taken = 0;
    for (auto _ : state) {
        const double c0 = cpu();
        const auto t0 = Clock::now();
        const ChartImport done = importInspections(fx.session, chart, QDate(2026, 1, 1), QDate(2026, 12, 31));
        const auto tImported = Clock::now();
        prepareChart(fx.session, chart);
        const auto t1 = Clock::now();
        const double c1 = cpu();
        imported += tImported - t0;
        sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(raw, "DELETE FROM raw_xbar", nullptr, nullptr, nullptr);
        sqlite3_bind_text(read, 1, "2026-01-01", -1, SQLITE_STATIC);
        sqlite3_bind_text(read, 2, "2026-12-31", -1, SQLITE_STATIC);
        while (sqlite3_step(read) == SQLITE_ROW) {
            const QByteArray type(reinterpret_cast<const char *>(sqlite3_column_text(read, 0)));
            if (!type.startsWith("25-24-15"))
                continue;
            const double a = sqlite3_column_double(read, 2), b = sqlite3_column_double(read, 3),
                         c = sqlite3_column_double(read, 4);
            sqlite3_bind_text(write, 1, reinterpret_cast<const char *>(sqlite3_column_text(read, 1)), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(write, 2, type.constData(), int(type.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(write, 3, a);
            sqlite3_bind_double(write, 4, b);
            sqlite3_bind_double(write, 5, c);
            sqlite3_bind_double(write, 6, (a + b + c) / 3);
            sqlite3_step(write);
            sqlite3_reset(write);
        }
        sqlite3_reset(read);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        const auto t2 = Clock::now();
        cpuEngine += c1 - c0;
        cpuPlain += cpu() - c1;
        engine += t1 - t0;
        plain += t2 - t1;
        taken = done.taken;
        if (done.taken != 50000)
            state.SkipWithError("unexpected rows taken");
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_close(raw);
    const double n = static_cast<double>(state.iterations());
    state.counters["chart_ms"] = std::chrono::duration<double, std::milli>(engine).count() / n;
    state.counters["import_ms"] = std::chrono::duration<double, std::milli>(imported).count() / n;
    state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(plain).count() / n;
    state.counters["taken"] = taken;
    state.counters["chart_cpu_ms"] = cpuEngine / n;
    state.counters["raw_cpu_ms"] = cpuPlain / n;
}
BENCHMARK(BM_ImportAndPrepare100000Inspections)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// 100,000 site W/C documents, 27 a day over ten years to 2026-12-31, in a program folder,
// the form open on the last one.
struct SiteDocuments {
    QTemporaryDir dir;
    std::unique_ptr<test::ProgramFolder> program;
    std::unique_ptr<WsachkForm> form;

    SiteDocuments()
    {
        program = std::make_unique<test::ProgramFolder>(dir.path());
        store::Database &db = program->kdbf();
        ensureWsachkTable(db);
        store::Backend &b = db.backend();
        b.beginWrite();
        auto ins = b.prepare(QStringLiteral("INSERT INTO WSACHK(docuno, cdate, type, m3, sl, pyo, ps1, su3, su6, su7, su9,"
                                            " si3, si6, si7, si9, wc1, xave)"
                                            " VALUES(?, ?, '25-24-150', 6, 180, 5, 6, 800, 296, 100, 150, 780, 300, 100, 160, ?, ?)"));
        const QDate last(2026, 12, 31);
        for (int r = 0; r < 100000; ++r) {
            const QDate day = last.addDays(-(99999 - r) / 27);
            ins->bindAll({day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(r % 27 + 1, 2, 10, QChar(u'0')),
                          day.toString(Qt::ISODate), 38.0 + r % 15, 22.0 + r % 11});
            ins->run();
            ins->reset();
        }
        ins.reset();
        b.commit();
        form = std::make_unique<WsachkForm>(shell::session());
        form->open();
    }
};
std::unique_ptr<SiteDocuments> g_site;

void BM_SiteWcSaveAmong100000Documents(benchmark::State &state)
{
    if (!g_site)
        g_site = std::make_unique<SiteDocuments>();
    WsachkForm &f = *g_site->form;
    const QDate to(2026, 12, 31), from = to.addDays(1 - int(state.range(0)));
    f.findChild<documents::DateBox *>(QStringLiteral("Text7"))->setDateValue(from);
    f.findChild<documents::DateBox *>(QStringLiteral("Text22"))->setDateValue(to);
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(g_site->program->kdbf().filePath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *period = nullptr;
    sqlite3_prepare_v2(raw,
                       "SELECT wc1, xave FROM WSACHK WHERE _deleted = 0 AND cdate >= ? AND cdate <= ?"
                       " AND wc1 > 0 AND xave > 0 ORDER BY trim(docuno), _recno",
                       -1, &period, nullptr);
    const QByteArray a = from.toString(Qt::ISODate).toLatin1(), z = to.toString(Qt::ISODate).toLatin1();
    store::Cursor &doc = f.table();
    bool wet = false;
    using Clock = std::chrono::steady_clock;
    Clock::duration form{}, plain{};
    qsizetype points = 0;
    for (auto _ : state) {
        // A changed slump each time, so that every recompute saves the document.
        wet = !wet;
        doc.setValue(u"sl", wet ? 150.0 : 180.0);
        const auto t0 = Clock::now();
        f.화면계산표시();
        const auto t1 = Clock::now();
        QList<SitePeriodRow> rows;
        sqlite3_bind_text(period, 1, a.constData(), int(a.size()), SQLITE_STATIC);
        sqlite3_bind_text(period, 2, z.constData(), int(z.size()), SQLITE_STATIC);
        while (sqlite3_step(period) == SQLITE_ROW)
            rows.append({sqlite3_column_double(period, 0), sqlite3_column_double(period, 1)});
        sqlite3_reset(period);
        benchmark::DoNotOptimize(siteAnalysis(rows));
        benchmark::DoNotOptimize(siteChart(rows));
        const auto t2 = Clock::now();
        form += t1 - t0;
        plain += t2 - t1;
        points = rows.size();
        if (doc.hasPending() || !f.analysis() || f.analysis()->n != int(rows.size()))
            state.SkipWithError("the document was not saved or its period not analysed");
    }
    sqlite3_finalize(period);
    sqlite3_close(raw);
    const double n = static_cast<double>(state.iterations());
    state.counters["save_ms"] = std::chrono::duration<double, std::milli>(form).count() / n;
    state.counters["raw_query_ms"] = std::chrono::duration<double, std::milli>(plain).count() / n;
    state.counters["points"] = double(points);
}
BENCHMARK(BM_SiteWcSaveAmong100000Documents)->Arg(31)->Arg(365)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithApplication(argc, argv, [] { g_site.reset(); });
}
