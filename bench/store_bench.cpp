// The table engine on test-form-sized tables: 10,000, 100,000 and 1,000,000 rows of 40
// fields, one database file per size, each measured side by side with SQLite's own
// statement on the same file.
//
// Goals: opening a slot ordered by the declared order on the trimmed document number and
// going to the last row within 10x of SQLite's raw `ORDER BY ... DESC LIMIT 1`, and flat in
// table size; the re-read after another connection's one-row commit at 1M under 5 ms, also
// with the grid's exact count, the pointer's place and 30 rows around it, at the end and in
// the middle of the order (beside raw SQLite's count and 30 rows from the key); the
// first open of a declared order takes no write lock (it succeeds while another connection
// holds it); one buffered commit within 1.3x of a raw single-row UPDATE transaction (the
// "ratio" counter of BM_CommitVersusRawUpdate); a converted 1M table opened after the
// start-up's structure refresh while another connection saves every 5 ms refuses no save
// (BM_OpenConvertedTableWhileAnotherSaves/1); the copy of the table onto a server
// (`Database::copyFrom`, as vmz-store-copy does) linear in its rows, 1M within 4 minutes,
// beside the same rows sent as plain multi-row INSERTs (BM_CopyOntoServer, with
// VMZ_PG_CONNINFO set).
#include "platform/store/store.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <thread>

using namespace vmz::store;

namespace {

using Clock = std::chrono::steady_clock;

const Order &docOrder()
{
    static const Order o = Order::byFields({"docuno"}, true, "docno");
    return o;
}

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
    return TableDef("BIG", f, {docOrder()});
}

// One data folder per size for the whole run, filled once.
struct BenchData {
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    qint64 rows = 0;

    explicit BenchData(qint64 n) : rows(n)
    {
        db = Database::open(dir.path(), "ZNQC_KDBF", OpenMode::CreateIfMissing);
        const TableDef def = bigTable();
        db->createTable(def);  // with the declared order's index
        QStringList cols, marks;
        for (const FieldDef &f : def.fields) {
            cols << quoted(f.name);
            marks << QStringLiteral("?");
        }
        Backend &b = db->backend();
        b.beginWrite();
        auto ins = b.prepare(QStringLiteral("INSERT INTO BIG(%1) VALUES(%2)").arg(cols.join(u','), marks.join(u',')));
        for (qint64 r = 0; r < n; ++r) {
            // Document numbers in an order unlike the record order, all distinct.
            const qint64 key = (r * 7919) % 100000000;
            int k = 1;
            ins->bind(k++, QStringLiteral("20%1").arg(key, 8, 10, QChar(u'0')));
            for (int i = 0; i < 12; ++i)
                ins->bind(k++, QStringLiteral("텍스트 %1").arg(r % 97 + i));
            for (int i = 0; i < 20; ++i)
                ins->bind(k++, static_cast<double>(r % 1000) / 10.0 + i);
            for (int i = 0; i < 4; ++i)
                ins->bind(k++, QDate(2016, 1, 1).addDays(r % 365 + i));
            ins->bind(k++, r % 2 == 0);
            ins->bind(k++, QStringLiteral("비고"));
            ins->bind(k++, r);
            ins->run();
            ins->reset();
        }
        b.commit();
    }
};

BenchData &data(qint64 rows)
{
    static std::map<qint64, std::unique_ptr<BenchData>> all;
    auto &d = all[rows];
    if (!d)
        d = std::make_unique<BenchData>(rows);
    return *d;
}

// A connection of its own to the same file, same journal and sync settings.
class Raw {
public:
    explicit Raw(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "UPDATE BIG SET n6 = ? WHERE _recno = ?", -1, &update_, nullptr);
    }
    ~Raw()
    {
        sqlite3_finalize(update_);
        sqlite3_close(db_);
    }
    Raw(const Raw &) = delete;
    Raw &operator=(const Raw &) = delete;

    // BEGIN, one UPDATE by rowid, COMMIT.
    bool update(double value, qint64 recno)
    {
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_double(update_, 1, value);
        sqlite3_bind_int64(update_, 2, recno);
        const bool ok = sqlite3_step(update_) == SQLITE_DONE;
        sqlite3_reset(update_);
        return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

    // The last row of the order with all its columns, the statement prepared anew as the
    // engine does for a slot it opens.
    bool lastRow()
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db_,
                           "SELECT * FROM BIG WHERE _deleted = 0 ORDER BY trim(docuno) DESC, _recno DESC LIMIT 1",
                           -1, &st, nullptr);
        const bool ok = sqlite3_step(st) == SQLITE_ROW;
        for (int c = 0; ok && c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        sqlite3_finalize(st);
        return ok;
    }

    // What a grid shows without the engine: the exact count of the rows (the table has no
    // deleted ones; SQLite counts them from its smallest index) and the 30 rows of the order
    // from a key on.
    qint64 gridRows(const QString &key)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM BIG", -1, &st, nullptr);
        qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db_,
                           "SELECT _recno FROM BIG WHERE _deleted = 0 AND trim(docuno) >= ?"
                           " ORDER BY trim(docuno), _recno LIMIT 30",
                           -1, &st, nullptr);
        const QByteArray k = key.toUtf8();
        sqlite3_bind_text(st, 1, k.constData(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        return n;
    }

    bool holdWriteLock() { return sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK; }
    void release() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *update_ = nullptr;
};

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

// Both in turns within one loop, so that the disk's mood affects both alike.
void BM_OpenOrderedGoLast(benchmark::State &state)
{
    BenchData &d = data(state.range(0));
    Session session;
    session.openDatabase(d.dir.path(), "ZNQC_KDBF");
    Raw raw(d.db->filePath());
    Clock::duration engine{}, plain{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Cursor &c = session.open(1, "ZNQC_KDBF", "BIG", "BIG", Buffering::Table);
        c.setOrder(u"docno");
        c.last();
        for (const QString &f : c.fieldNames())
            benchmark::DoNotOptimize(c.value(f));
        const auto t1 = Clock::now();
        if (!raw.lastRow())
            state.SkipWithError("raw read failed");
        const auto t2 = Clock::now();
        engine += t1 - t0;
        plain += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = std::chrono::duration<double, std::milli>(engine).count() / n;
    state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(plain).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(engine).count() / std::chrono::duration<double>(plain).count();
}
BENCHMARK(BM_OpenOrderedGoLast)->Apply(sizes);

// What the UI thread pays about once a second while others save: the change notice, the
// cursor's re-read around its row, and (the "grid" variant) the grid's exact row count and
// the place of the current row.
void rereadAfterOtherCommit(benchmark::State &state, bool grid, bool middle = false)
{
    BenchData &d = data(state.range(0));
    Cursor c(d.db, "BIG", {}, Buffering::Table);
    c.setOrder(u"docno");
    if (middle)
        c.goPosition(static_cast<int>(d.rows / 2));
    else
        c.last();
    Raw other(d.db->filePath());
    Raw raw(d.db->filePath());
    // A value not written before in this run: writing a row's own value changes no page.
    static double v = 0;
    Clock::duration engine{}, plain{};
    for (auto _ : state) {
        state.PauseTiming();
        const bool updated = other.update(v += 0.01, d.rows / 2);
        state.ResumeTiming();
        if (!updated) {
            state.SkipWithError("the other connection's commit failed");
            break;
        }
        const auto t0 = Clock::now();
        if (!c.refreshIfChanged()) {
            state.SkipWithError("no change noticed");
            break;
        }
        benchmark::DoNotOptimize(c.value(u"docuno"));
        if (grid) {
            benchmark::DoNotOptimize(c.count());
            benchmark::DoNotOptimize(c.position());
            const int at = c.position();
            for (int r = 0; r < 30; ++r)
                benchmark::DoNotOptimize(c.recnoAt(std::max(0, at - 15) + r));
        }
        const auto t1 = Clock::now();
        if (grid && raw.gridRows(c.text(u"docuno").trimmed()) != d.rows) {
            state.SkipWithError("raw count failed");
            break;
        }
        plain += Clock::now() - t1;
        engine += t1 - t0;
    }
    const double n = static_cast<double>(std::max<qint64>(1, state.iterations()));
    state.counters["engine_ms"] = std::chrono::duration<double, std::milli>(engine).count() / n;
    if (grid)
        state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(plain).count() / n;
}

void BM_RereadAfterOtherCommit(benchmark::State &state)
{
    rereadAfterOtherCommit(state, false);
}
BENCHMARK(BM_RereadAfterOtherCommit)->Apply(sizes);

void BM_RereadAfterOtherCommitWithGridCount(benchmark::State &state)
{
    rereadAfterOtherCommit(state, true);
}
BENCHMARK(BM_RereadAfterOtherCommitWithGridCount)->Apply(sizes);

// The same with the pointer in the middle of the order: its place is carried over each
// re-read, not counted anew.
void BM_RereadInTheMiddleWithGridCount(benchmark::State &state)
{
    rereadAfterOtherCommit(state, true, true);
}
BENCHMARK(BM_RereadInTheMiddleWithGridCount)->Apply(sizes);

// The first open of the declared order while another connection holds the write lock, with
// no lock retries: it works only if the open takes no write lock.
void BM_FirstOpenOfDeclaredOrderTakesNoLock(benchmark::State &state)
{
    BenchData &d = data(state.range(0));
    Raw holder(d.db->filePath());
    for (auto _ : state) {
        state.PauseTiming();
        auto db = Database::open(d.dir.path(), "ZNQC_KDBF", OpenMode::Existing, LockSettings{0, 0});
        if (!holder.holdWriteLock()) {
            state.SkipWithError("could not take the write lock");
            break;
        }
        state.ResumeTiming();
        Cursor c(db, "BIG");
        c.setOrder(u"docno");
        if (!c.last()) {
            state.SkipWithError("no last row");
            break;
        }
        state.PauseTiming();
        holder.release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstOpenOfDeclaredOrderTakesNoLock)->Apply(sizes);

// A converted table (its rows written without the order's index, as a conversion or an
// earlier version leaves it) opened in its document order while another workstation saves
// every 5 ms. Variant 0 opens it as it is: the index is built at the open, under the write
// lock, and the saves wait for it. Variant 1 first runs the structure refresh of the start-up
// (ensureTable with the order declared, timed apart as refresh_ms), then opens it. Counters:
// the open, the saves made meanwhile, how many were refused, and the longest a save took.
void BM_OpenConvertedTableWhileAnotherSaves(benchmark::State &state)
{
    BenchData &d = data(1000000);
    const bool refreshed = state.range(0) == 1;
    const TableDef saves("SAVES", {FieldDef::character("docuno", 10)});
    if (!d.db->hasTable(u"SAVES"))
        d.db->createTable(saves);
    const QString index = QStringLiteral("_ix_BIG_%1")
                              .arg(QString::fromLatin1(QCryptographicHash::hash(docOrder().keys.join(QChar(0x1f)).toUtf8(),
                                                                                QCryptographicHash::Sha1)
                                                           .toHex()
                                                           .left(12)));
    for (auto _ : state) {
        state.PauseTiming();
        d.db->backend().execute(QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(index));
        d.db->backend().execute("DELETE FROM _orders WHERE table_name = 'BIG'");
        double refreshMs = 0;
        if (refreshed) {
            const auto r0 = Clock::now();
            d.db->ensureTable(bigTable());
            refreshMs = std::chrono::duration<double, std::milli>(Clock::now() - r0).count();
        }
        std::atomic<bool> stop{false};
        std::atomic<int> made{0}, refused{0};
        std::atomic<qint64> longestUs{0};
        std::thread saver([&] {
            auto db = Database::open(d.dir.path(), "ZNQC_KDBF");
            Cursor c(db, "SAVES", {}, Buffering::Table);
            while (!stop) {
                c.append();
                c.setValue(u"docuno", QStringLiteral("2016010101"));
                const auto t0 = Clock::now();
                const CommitStatus st = c.commit().status;
                const qint64 us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
                longestUs = std::max<qint64>(longestUs, us);
                if (st == CommitStatus::Done)
                    ++made;
                else
                    ++refused, c.revert();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        state.ResumeTiming();
        const auto t0 = Clock::now();
        {
            Cursor c(d.db, "BIG", {}, Buffering::Table);
            c.setOrder(docOrder());
            c.last();
            benchmark::DoNotOptimize(c.value(u"docuno"));
        }
        const double openMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop = true;
        saver.join();
        state.counters["open_ms"] = openMs;
        state.counters["refresh_ms"] = refreshMs;
        state.counters["saves"] = made.load();
        state.counters["refused"] = refused.load();
        state.counters["longest_save_ms"] = static_cast<double>(longestUs.load()) / 1000.0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenConvertedTableWhileAnotherSaves)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadThousandRowsInOrder(benchmark::State &state)
{
    BenchData &d = data(state.range(0));
    Cursor c(d.db, "BIG");
    c.setOrder(u"docno");
    const QStringList fields = c.fieldNames();
    qint64 start = 0;
    for (auto _ : state) {
        c.goPosition(static_cast<int>(start));
        for (int i = 0; i < 1000 && c.onRow(); ++i, c.next()) {
            for (const QString &f : fields)
                benchmark::DoNotOptimize(c.value(f));
        }
        start = (start + 7001) % (d.rows - 1000);
    }
    state.counters["rows/s"] = benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadThousandRowsInOrder)->Apply(sizes);

void BM_CommitVersusRawUpdate(benchmark::State &state)
{
    BenchData &d = data(state.range(0));
    Cursor c(d.db, "BIG", {}, Buffering::Table);
    c.setOrder(u"docno");
    c.goPosition(static_cast<int>(d.rows / 3));
    Raw raw(d.db->filePath());
    Clock::duration engine{}, plain{};
    double v = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        c.setValue(u"n7", v += 0.01);
        const bool ok = c.commit().ok();
        const auto t1 = Clock::now();
        const bool rawOk = raw.update(v, d.rows / 4);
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
BENCHMARK(BM_CommitVersusRawUpdate)->Apply(sizes);

// The 100,000-row fixture copied onto the server once per run, in a schema of its own.
std::shared_ptr<Database> serverData()
{
    static std::shared_ptr<Database> db;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QByteArray conninfo = qgetenv("VMZ_PG_CONNINFO");
        if (conninfo.isEmpty())
            return nullptr;
        ServerSettings s = ServerSettings::fromConnInfo(QString::fromUtf8(conninfo));
        s.schemaPrefix = QStringLiteral("bench%1_").arg(QCoreApplication::applicationPid());
        db = Database::openServer(s, "ZNQC_KDBF", OpenMode::CreateIfMissing);
        db->copyFrom(*data(100000).db);
        db->backend().execute("ANALYZE BIG");
    }
    return db;
}

void BM_ServerCommitVersusSqlite(benchmark::State &state)
{
    auto server = serverData();
    if (!server) {
        state.SkipWithError("VMZ_PG_CONNINFO is not set");
        return;
    }
    BenchData &d = data(100000);
    Cursor onServer(server, "BIG", {}, Buffering::Table);
    Cursor onFile(d.db, "BIG", {}, Buffering::Table);
    for (Cursor *c : {&onServer, &onFile}) {
        c->setOrder(u"docno");
        c->goPosition(static_cast<int>(d.rows / 3));
    }
    Clock::duration remote{}, local{};
    double v = 0;
    for (auto _ : state) {
        v += 0.01;
        const auto t0 = Clock::now();
        onServer.setValue(u"n7", v);
        const bool ok = onServer.commit().ok();
        const auto t1 = Clock::now();
        onFile.setValue(u"n7", v);
        const bool fileOk = onFile.commit().ok();
        const auto t2 = Clock::now();
        remote += t1 - t0;
        local += t2 - t1;
        if (!ok || !fileOk)
            state.SkipWithError("commit failed");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["server_ms"] = std::chrono::duration<double, std::milli>(remote).count() / n;
    state.counters["sqlite_ms"] = std::chrono::duration<double, std::milli>(local).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(remote).count() / std::chrono::duration<double>(local).count();
}
BENCHMARK(BM_ServerCommitVersusSqlite)->Unit(benchmark::kMillisecond);

void BM_ServerOpenOrderedGoLast(benchmark::State &state)
{
    auto server = serverData();
    if (!server) {
        state.SkipWithError("VMZ_PG_CONNINFO is not set");
        return;
    }
    for (auto _ : state) {
        Cursor c(server, "BIG", "BIG", Buffering::Table);
        c.setOrder(u"docno");
        c.last();
        for (const QString &f : c.fieldNames())
            benchmark::DoNotOptimize(c.value(f));
    }
}
BENCHMARK(BM_ServerOpenOrderedGoLast)->Unit(benchmark::kMillisecond);

// The whole table copied onto a server into a schema of its own per run, then the same
// rows sent over a plain connection into a plain table of the same columns, 23 rows a
// statement, without catalog, value checks, indexes or counter: what the copy costs over
// the server's own work. The copy's counts are checked afterwards.
void BM_CopyOntoServer(benchmark::State &state)
{
    const QByteArray conninfo = qgetenv("VMZ_PG_CONNINFO");
    if (conninfo.isEmpty()) {
        state.SkipWithError("VMZ_PG_CONNINFO is not set");
        return;
    }
    BenchData &d = data(state.range(0));
    const TableDef def = bigTable();
    QStringList cols{QStringLiteral("_recno"), QStringLiteral("_deleted"), QStringLiteral("_rev")};
    QStringList decl{QStringLiteral("_recno bigint"), QStringLiteral("_deleted integer"), QStringLiteral("_rev integer")};
    for (const FieldDef &f : def.fields) {
        cols << quoted(f.name);
        const bool number = f.type == FieldType::Numeric;
        const bool integer = f.type == FieldType::Integer || f.type == FieldType::Logical;
        decl << quoted(f.name) + (number ? " double precision" : integer ? " bigint" : " text");
    }
    ServerSettings s = ServerSettings::fromConnInfo(QString::fromUtf8(conninfo));
    auto admin = openPostgresConnection(s);
    Clock::duration engine{}, plain{};
    int run = 0;
    for (auto _ : state) {
        s.schemaPrefix = QStringLiteral("copy%1_%2_").arg(QCoreApplication::applicationPid()).arg(run++);
        const QString schema = serverSchema(s, "ZNQC_KDBF");
        const auto t0 = Clock::now();
        Database::CopyCount n;
        {
            auto target = Database::openServer(s, "ZNQC_KDBF", OpenMode::CreateIfMissing);
            n = target->copyFrom(*d.db);
            auto live = target->backend().prepare("SELECT live FROM _counts WHERE name = 'BIG'");
            if (n.rows != d.rows || target->count("BIG") != d.rows || !live->step() || live->column(0).toLongLong() != d.rows)
                state.SkipWithError("the copy's counts are wrong");
        }
        const auto t1 = Clock::now();
        const QString rawSchema = schema + "_raw";
        admin->execute(QStringLiteral("CREATE SCHEMA %1").arg(quoted(rawSchema)));
        admin->execute(QStringLiteral("CREATE TABLE %1.big(%2)").arg(quoted(rawSchema), decl.join(u',')));
        const int group = 999 / int(cols.size());
        const QString one = u'(' + QStringList(int(cols.size()), QStringLiteral("?")).join(u',') + u')';
        auto insert = admin->prepare(QStringLiteral("INSERT INTO %1.big VALUES%2")
                                         .arg(quoted(rawSchema), QStringList(group, one).join(u',')));
        auto read = d.db->backend().prepare(QStringLiteral("SELECT %1 FROM BIG ORDER BY _recno").arg(cols.join(u',')));
        if (admin->beginWrite() != LockResult::Granted)
            state.SkipWithError("no transaction");
        QVariantList tail;
        int held = 0;
        while (read->step()) {
            for (int c = 0; c < int(cols.size()); ++c) {
                const QVariant v = read->column(c);
                tail << v;
                insert->bind(held * int(cols.size()) + c + 1, v);
            }
            if (++held == group) {
                insert->run();
                insert->rewind();
                held = 0;
                tail.clear();
            }
        }
        if (held > 0) {
            auto last = admin->prepare(QStringLiteral("INSERT INTO %1.big VALUES%2")
                                           .arg(quoted(rawSchema), QStringList(held, one).join(u',')));
            last->bindAll(tail);
            last->run();
        }
        admin->commit();
        const auto t2 = Clock::now();
        admin->execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(quoted(rawSchema)));
        admin->execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(quoted(schema)));
        engine += t1 - t0;
        plain += t2 - t1;
        state.counters["rows"] = static_cast<double>(n.rows);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["copy_s"] = std::chrono::duration<double>(engine).count() / n;
    state.counters["raw_s"] = std::chrono::duration<double>(plain).count() / n;
    state.counters["copy_us_per_row"] = std::chrono::duration<double, std::micro>(engine).count() / n / double(d.rows);
    state.counters["ratio"] = std::chrono::duration<double>(engine).count() / std::chrono::duration<double>(plain).count();
}
BENCHMARK(BM_CopyOntoServer)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
