// Files that cannot serve are refused by name and never written; the order's index is made
// with the table, not under the write lock at a user's open; errors name file and table.
#include "store_fixture.h"
#include "platform/store/file_check.h"

#include <QCryptographicHash>
#include <QFile>

namespace vmz::store::test {
namespace {

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString messageOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const StoreError &e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

class DamageTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return QDir(folder.path()).filePath(name + QStringLiteral(".db")); }

    // A database with DOCS over many pages, closed again.
    void makeDatabase(const QString &name, int rows)
    {
        auto db = Database::open(folder.path(), name, OpenMode::CreateIfMissing, LockSettings{5, 1});
        db->createTable(docsTable());
        db->createTable(docsTable("OTHER"));
        Cursor c(db, "DOCS", {}, Buffering::Table);
        for (int i = 0; i < rows; ++i) {
            c.append();
            c.setValue(u"docuno", QStringLiteral("2016%1").arg(i, 6, 10, QChar(u'0')));
            c.setValue(u"note", QString(200, QChar(u'가' + i % 50)));
        }
        ASSERT_TRUE(c.commit().ok());
    }

    // Garbage over the root page of the table: the catalog still reads, the table does not.
    void damageTable(const QString &name, const QString &table)
    {
        int root = 0, pageSize = 0;
        {
            auto db = Database::open(folder.path(), name);
            auto st = db->backend().prepare("SELECT rootpage FROM sqlite_master WHERE name = ?");
            st->bind(1, table);
            ASSERT_TRUE(st->step());
            root = st->column(0).toInt();
            auto ps = db->backend().prepare("PRAGMA page_size");
            ASSERT_TRUE(ps->step());
            pageSize = ps->column(0).toInt();
        }
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(root - 1) * pageSize));
        f.write(QByteArray(pageSize, '\x5a'));
    }

    vmz::test::TempFolder folder;
};

TEST_F(DamageTest, FilesThatAreNoDatabaseAreRefusedByNameAndLeftAsTheyAre)
{
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"zero bytes", QByteArray()},
        {"not a database", QByteArray(4096, 'x')},
        {"a header cut short", QByteArray("SQLite format 3")},
    };
    int n = 0;
    for (const Case &k : cases) {
        for (OpenMode mode : {OpenMode::Existing, OpenMode::CreateIfMissing}) {
            SCOPED_TRACE(k.what);
            const QString name = QStringLiteral("F%1").arg(++n);
            writeFile(path(name), k.bytes);
            const QString message = messageOf([&] { Database::open(folder.path(), name, mode); });
            EXPECT_TRUE(message.contains(name + QStringLiteral(".db"))) << message.toStdString();
            EXPECT_EQ(QFile(path(name)).size(), k.bytes.size());
            EXPECT_EQ(fileHash(path(name)), QCryptographicHash::hash(k.bytes, QCryptographicHash::Sha1));
            EXPECT_FALSE(QFile::exists(path(name) + QStringLiteral("-journal")));
        }
    }
    // A missing file is still made where the caller asks, and refused by name otherwise.
    EXPECT_TRUE(messageOf([&] { Database::open(folder.path(), "NEW1"); }).contains("NEW1.db"));
    EXPECT_FALSE(QFile::exists(path("NEW1")));
    auto made = Database::open(folder.path(), "NEW2", OpenMode::CreateIfMissing);
    made->createTable(docsTable());
    EXPECT_TRUE(made->hasTable(u"DOCS"));
}

TEST_F(DamageTest, ADamagedFileFoundMidRunTakesNoMoreWritesAndTheOthersGoOn)
{
    makeDatabase("ZNQC_KDBF", 300);
    makeDatabase("ZNQC_SDBF", 3);
    damageTable("ZNQC_KDBF", "DOCS");
    const QByteArray damagedBytes = fileHash(path("ZNQC_KDBF"));
    QStringList noticed;
    setDamageNotice([&](const QString &file) { noticed << file; });

    auto kdbf = Database::open(folder.path(), "ZNQC_KDBF", OpenMode::Existing, LockSettings{5, 1});
    auto sdbf = Database::open(folder.path(), "ZNQC_SDBF", OpenMode::Existing, LockSettings{5, 1});
    Cursor c(kdbf, "DOCS", {}, Buffering::Table);
    const QString readError = messageOf([&] { c.first(); });
    EXPECT_TRUE(readError.contains("ZNQC_KDBF.db")) << readError.toStdString();
    EXPECT_TRUE(isDamaged(path("ZNQC_KDBF")));
    EXPECT_EQ(noticed, QStringList{path("ZNQC_KDBF")});

    // Nothing more goes into it, not even into a table whose pages read well, through this
    // connection or another one of the run.
    auto again = Database::open(folder.path(), "ZNQC_KDBF", OpenMode::Existing, LockSettings{5, 1});
    const QString writeError = messageOf([&] { again->createTable(docsTable("THIRD")); });
    EXPECT_TRUE(writeError.contains("ZNQC_KDBF.db")) << writeError.toStdString();
    Cursor w(again, "OTHER", {}, Buffering::Table);
    w.append();
    const CommitResult r = w.commit();
    EXPECT_EQ(r.status, CommitStatus::Failed);
    EXPECT_TRUE(r.error.contains("ZNQC_KDBF.db")) << r.error.toStdString();
    EXPECT_EQ(fileHash(path("ZNQC_KDBF")), damagedBytes);
    EXPECT_EQ(noticed.size(), 1);  // told once

    // The other database of the run still takes writes.
    Cursor s(sdbf, "DOCS", {}, Buffering::Table);
    s.append();
    s.setValue(u"docuno", QStringLiteral("2016999999"));
    EXPECT_EQ(s.commit().status, CommitStatus::Done);
    EXPECT_FALSE(isDamaged(path("ZNQC_SDBF")));
    setDamageNotice(nullptr);
}

TEST_F(DamageTest, ATruncatedFileIsFoundAndNeverWritten)
{
    makeDatabase("ZNQC_MDBF", 300);
    QByteArray bytes;
    {
        QFile f(path("ZNQC_MDBF"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    bytes.truncate(bytes.size() / 2);
    writeFile(path("ZNQC_MDBF"), bytes);
    // Found at the open or, at the latest, before the first write.
    const QString message = messageOf([&] {
        auto db = Database::open(folder.path(), "ZNQC_MDBF", OpenMode::Existing, LockSettings{5, 1});
        db->createTable(docsTable("THIRD"));
    });
    EXPECT_TRUE(message.contains("ZNQC_MDBF.db")) << message.toStdString();
    EXPECT_TRUE(message.contains("damaged") || message.contains("truncated")) << message.toStdString();
    EXPECT_EQ(QFile(path("ZNQC_MDBF")).size(), bytes.size());
    EXPECT_TRUE(isDamaged(path("ZNQC_MDBF")));
}

TEST_F(DamageTest, TheCheckOffTheUiThreadFindsDamageAndLetsOthersCommit)
{
    makeDatabase("ZNQC_KDBF", 2000);
    makeDatabase("ZNQC_SDBF", 300);
    damageTable("ZNQC_KDBF", "OTHER");  // a table nobody has read yet
    QStringList noticed;
    setDamageNotice([&](const QString &file) { noticed << file; });
    auto sdbf = Database::open(folder.path(), "ZNQC_SDBF", OpenMode::Existing, LockSettings{200, 1});
    {
        // A slow check (pauses between its reads) while this workstation commits: the
        // commits go through, waiting moments at most.
        FileCheck check({path("ZNQC_SDBF"), path("ZNQC_KDBF")}, 5);
        Cursor c(sdbf, "DOCS", {}, Buffering::Table);
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(c.first());
            c.setValue(u"qty", i + 1);
            EXPECT_EQ(c.commit().status, CommitStatus::Done) << i;
        }
        check.wait();
        EXPECT_EQ(check.damaged(), QStringList{path("ZNQC_KDBF")});
    }
    EXPECT_TRUE(isDamaged(path("ZNQC_KDBF")));
    EXPECT_FALSE(isDamaged(path("ZNQC_SDBF")));
    EXPECT_EQ(noticed, QStringList{path("ZNQC_KDBF")});
    const QString message = messageOf([&] {
        auto kdbf = Database::open(folder.path(), "ZNQC_KDBF", OpenMode::Existing, LockSettings{5, 1});
        kdbf->createTable(docsTable("THIRD"));
    });
    EXPECT_TRUE(message.contains("ZNQC_KDBF.db")) << message.toStdString();
    EXPECT_EQ(checkDatabaseFile(path("ZNQC_SDBF")), QString());
    EXPECT_EQ(checkDatabaseFile(path("NOSUCH")), QString());
    setDamageNotice(nullptr);
}

class IndexTest : public StoreFixture {
protected:
    QStringList indexes()
    {
        QStringList out;
        auto st = db->backend().prepare(
            onServer() ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = 'docs' AND indexname <> 'docs_pkey'"
                                        " AND schemaname = current_schema() ORDER BY 1")
                       : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'DOCS' ORDER BY name"));
        while (st->step())
            out << st->column(0).toString();
        return out;
    }
    // The declared orders' indexes, and on SQLite the count's.
    int made(int orders) const { return onServer() ? orders : orders + 1; }
};

TEST_P(IndexTest, DeclaredOrdersOpenWithoutTheWriteLockWhileAnotherWorkstationHoldsIt)
{
    addRows({{"2016010103", "나", 3}, {"2016010101", "가", 1}, {"2016010102", "다", 2}});
    EXPECT_EQ(indexes().size(), made(2));  // two declared orders (and the count)
    auto holder = otherConnection();
    ASSERT_EQ(holder->backend().beginWrite(), LockResult::Granted);

    auto mine = openDb("ZNQC_KDBF", OpenMode::Existing, LockSettings{0, 0});
    Cursor c(mine, "DOCS");
    c.setOrder(u"docno");
    ASSERT_TRUE(c.last());
    EXPECT_EQ(c.text(u"docuno"), "2016010103");
    EXPECT_EQ(c.count(), 3);

    // An order nobody declared is not waited for either: sorted this time, indexed later.
    c.setOrder(Order::byFields({"qty"}));
    EXPECT_EQ(c.recnoAt(0), 2);
    EXPECT_EQ(indexes().size(), made(2));
    holder->backend().rollback();
    c.setOrder(Order::byFields({"qty"}));
    EXPECT_EQ(indexes().size(), made(3));
}

TEST_P(IndexTest, ATableWithoutItsIndexesGetsThemWithTheStructureCheck)
{
    // As a file written before the indexes existed.
    for (const QString &ix : indexes())
        db->backend().execute(QStringLiteral("DROP INDEX \"%1\"").arg(ix));
    ASSERT_TRUE(indexes().isEmpty());
    EXPECT_TRUE(db->ensureTable(docsTable()));
    EXPECT_EQ(indexes().size(), made(2));
    EXPECT_FALSE(db->ensureTable(docsTable()));  // nothing missing: no write, no lock
}

TEST_P(IndexTest, ACursorCountsATableWithoutItsCounterAndMakesItOnce)
{
    addRows({{"2016010101", "가", 1}, {"2016010102", "나", 2}, {"2016010103", "다", 3}});
    {
        Cursor c(otherConnection(), "DOCS");
        ASSERT_TRUE(c.go(2));
        c.remove();
    }
    // As a file written before the counter existed.
    for (const char *t : {"i", "d", "u", "m"}) {
        db->backend().execute(onServer() ? QStringLiteral("DROP TRIGGER IF EXISTS \"_tc_%1\" ON DOCS").arg(t)
                                         : QStringLiteral("DROP TRIGGER IF EXISTS \"_tc_DOCS_%1\"").arg(t));
    }
    db->backend().execute("DROP TABLE _counts");
    auto holder = otherConnection();
    ASSERT_EQ(holder->backend().beginWrite(), LockResult::Granted);
    auto mine = openDb("ZNQC_KDBF", OpenMode::Existing, LockSettings{0, 0});
    {
        Cursor c(mine, "DOCS");
        EXPECT_EQ(c.count(), 2);  // counted without it while the lock is taken elsewhere
    }
    EXPECT_FALSE(db->backend().hasObject("_counts", false));
    holder->backend().rollback();
    Cursor c(mine, "DOCS");
    EXPECT_EQ(c.count(), 2);
    ASSERT_TRUE(db->backend().hasObject("_counts", false));
    // Kept from then on by whoever writes.
    addRows({{"2016010104", "라", 4}});
    c.refresh();
    EXPECT_EQ(c.count(), 3);
}

TEST_P(IndexTest, EveryErrorNamesTheFileAndTheTable)
{
    addRows({{"2016010101", "가", 1}});
    Cursor c(db, "DOCS");
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"unknown field", [&] { c.value(u"nosuch"); }},
        {"unknown field in an order", [&] { c.setOrder(Order::byExpression({"nosuchfield"})); }},
        {"bad filter", [&] { c.setFilter("nosuchfield = 1"); }},
        {"unknown order", [&] { c.setOrder(u"nosuchorder"); }},
        {"seek without an order", [&] { c.seek(QStringLiteral("x")); }},
        {"write at eof", [&] {
             c.first();
             c.next();
             c.setValue(u"qty", 1);
         }},
        {"delete at eof", [&] { c.remove(); }},
        {"unknown table", [&] { Cursor(db, "DOCS_NONE"); }},
        {"count of an unknown table", [&] { db->count(u"DOCS_NONE"); }},
    };
    for (const auto &[what, fn] : cases) {
        const QString m = messageOf(fn);
        EXPECT_TRUE(m.contains(onServer() ? "ZNQC_KDBF (server " : "ZNQC_KDBF.db")) << what << ": " << m.toStdString();
        EXPECT_TRUE(m.contains("DOCS")) << what << ": " << m.toStdString();
    }
}

VMZ_STORE_BACKENDS(IndexTest);

}  // namespace
}  // namespace vmz::store::test
