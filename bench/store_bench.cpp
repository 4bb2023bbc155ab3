// The table engine on a test-form-sized table: 100,000 rows of 40 fields in one database
// file. Measures opening a slot ordered by the trimmed 10-character document number and
// going to the last row (goal: under 50 ms), one buffered commit of one edited row against
// a raw SQLite single-row UPDATE transaction on the same file (goal: within 2x; the
// "ratio" counter of BM_CommitVersusRawUpdate), and reading 1,000 rows in order.
#include "platform/store/store.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vmz::store;

namespace {

constexpr int kRows = 100000;

TableDef bigTable()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10)};
    for (int i = 1; i <= 12; ++i)
        f << FieldDef::character(QStringLiteral("c%1").arg(i), 20);
    for (int i = 1; i <= 20; ++i)
        f << FieldDef::numeric(QStringLiteral("n%1").arg(i), 10, 2);
    for (int i = 1; i <= 4; ++i)
        f << FieldDef::date(QStringLiteral("d%1").arg(i));
    f << FieldDef::logical("l1") << FieldDef::memo("m1") << FieldDef::integer("i1");
    return TableDef("BIG", f);
}

// One data folder for the whole run, filled once.
struct BenchData {
    QTemporaryDir dir;
    std::shared_ptr<Database> db;

    BenchData()
    {
        db = Database::open(dir.path(), "ZNQC_KDBF", OpenMode::CreateIfMissing);
        const TableDef def = bigTable();
        db->createTable(def);
        QStringList cols, marks;
        for (const FieldDef &f : def.fields) {
            cols << quoted(f.name);
            marks << QStringLiteral("?");
        }
        Backend &b = db->backend();
        b.beginWrite();
        auto ins = b.prepare(QStringLiteral("INSERT INTO BIG(%1) VALUES(%2)").arg(cols.join(u','), marks.join(u',')));
        for (int r = 0; r < kRows; ++r) {
            // Document numbers in an order unlike the record order, all distinct.
            const qint64 key = (static_cast<qint64>(r) * 7919) % 100000000;
            int k = 1;
            ins->bind(k++, QStringLiteral("20%1").arg(key, 8, 10, QChar(u'0')));
            for (int i = 0; i < 12; ++i)
                ins->bind(k++, QStringLiteral("텍스트 %1").arg(r % 97 + i));
            for (int i = 0; i < 20; ++i)
                ins->bind(k++, (r % 1000) / 10.0 + i);
            for (int i = 0; i < 4; ++i)
                ins->bind(k++, QDate(2016, 1, 1).addDays(r % 365 + i));
            ins->bind(k++, r % 2 == 0);
            ins->bind(k++, QStringLiteral("비고"));
            ins->bind(k++, r);
            ins->run();
            ins->reset();
        }
        b.commit();
        // The order's index is made by the first workstation that sets it, not by each open.
        Cursor warm(db, "BIG");
        warm.setOrder(Order::byFields({"docuno"}, true));
    }
};

BenchData &data()
{
    static BenchData d;
    return d;
}

void BM_OpenOrderedGoLast(benchmark::State &state)
{
    BenchData &d = data();
    Session session;
    session.openDatabase(d.dir.path(), "ZNQC_KDBF");
    for (auto _ : state) {
        Cursor &c = session.open(1, "ZNQC_KDBF", "BIG", "BIG", Buffering::Table);
        c.setOrder(Order::byFields({"docuno"}, true));
        c.last();
        benchmark::DoNotOptimize(c.value(u"docuno"));
    }
}
BENCHMARK(BM_OpenOrderedGoLast)->Unit(benchmark::kMillisecond);

void BM_ReadThousandRowsInOrder(benchmark::State &state)
{
    BenchData &d = data();
    Cursor c(d.db, "BIG");
    c.setOrder(Order::byFields({"docuno"}, true));
    const QStringList fields = c.fieldNames();
    int start = 0;
    for (auto _ : state) {
        c.goPosition(start);
        for (int i = 0; i < 1000 && c.onRow(); ++i, c.next()) {
            for (const QString &f : fields)
                benchmark::DoNotOptimize(c.value(f));
        }
        start = (start + 7001) % (kRows - 1000);
    }
    state.counters["rows/s"] = benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadThousandRowsInOrder)->Unit(benchmark::kMillisecond);

void BM_CommitOneRow(benchmark::State &state)
{
    BenchData &d = data();
    Cursor c(d.db, "BIG", {}, Buffering::Table);
    c.setOrder(Order::byFields({"docuno"}, true));
    c.goPosition(kRows / 2);
    double v = 0;
    for (auto _ : state) {
        c.setValue(u"n5", v += 0.01);
        if (!c.commit().ok())
            state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_CommitOneRow)->Unit(benchmark::kMillisecond);

// The raw transaction the engine's commit is measured against: a connection of its own
// to the same file, same journal and sync settings, BEGIN, one UPDATE by rowid, COMMIT.
class RawUpdate {
public:
    explicit RawUpdate(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "UPDATE BIG SET n6 = ? WHERE _recno = ?", -1, &st_, nullptr);
    }
    ~RawUpdate()
    {
        sqlite3_finalize(st_);
        sqlite3_close(db_);
    }
    bool run(double value, qint64 recno)
    {
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_double(st_, 1, value);
        sqlite3_bind_int64(st_, 2, recno);
        const bool ok = sqlite3_step(st_) == SQLITE_DONE;
        sqlite3_reset(st_);
        return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *st_ = nullptr;
};

void BM_RawUpdateTransaction(benchmark::State &state)
{
    BenchData &d = data();
    RawUpdate raw(d.db->filePath());
    double v = 0;
    for (auto _ : state) {
        if (!raw.run(v += 0.01, kRows / 2))
            state.SkipWithError("raw update failed");
    }
}
BENCHMARK(BM_RawUpdateTransaction)->Unit(benchmark::kMillisecond);

// Both in turns within one loop, so that the disk's mood affects both alike.
void BM_CommitVersusRawUpdate(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    BenchData &d = data();
    Cursor c(d.db, "BIG", {}, Buffering::Table);
    c.setOrder(Order::byFields({"docuno"}, true));
    c.goPosition(kRows / 3);
    RawUpdate raw(d.db->filePath());
    Clock::duration engine{}, plain{};
    double v = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        c.setValue(u"n7", v += 0.01);
        const bool ok = c.commit().ok();
        const auto t1 = Clock::now();
        const bool rawOk = raw.run(v, kRows / 4);
        const auto t2 = Clock::now();
        engine += t1 - t0;
        plain += t2 - t1;
        if (!ok || !rawOk)
            state.SkipWithError("commit failed");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = std::chrono::duration<double, std::milli>(engine).count() / n;
    state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(plain).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(engine).count() / std::chrono::duration<double>(plain).count();
}
BENCHMARK(BM_CommitVersusRawUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
