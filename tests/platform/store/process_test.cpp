// Two processes on one database file: waiting for a lock held by another workstation, and a
// writer killed in the middle of a commit.
#include "store_fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <thread>

namespace vmz::store::test {
namespace {

class ProcessTest : public StoreFixture {
protected:
    // Starts the helper and waits for its first line.
    QByteArray startHelper(QProcess &p, const QStringList &args)
    {
        p.start(QStringLiteral(STORE_TEST_HELPER), args);
        EXPECT_TRUE(p.waitForStarted(10000));
        return readLine(p);
    }

    static QByteArray readLine(QProcess &p)
    {
        while (!p.canReadLine()) {
            if (!p.waitForReadyRead(20000))
                return {};
        }
        return p.readLine().trimmed();
    }

    void fillRows(int n)
    {
        Cursor c(db, "DOCS", {}, Buffering::Table);
        for (int i = 0; i < n; ++i) {
            c.append();
            c.setValue(u"docuno", QStringLiteral("20160101%1").arg(i % 100, 2, 10, QChar(u'0')));
            c.setValue(u"name", QStringLiteral("row"));
            c.setValue(u"qty", i);
            c.setValue(u"note", QString(400, QChar(u'a' + i % 26)));
        }
        ASSERT_EQ(c.commit().status, CommitStatus::Done);
    }

    // The file is whole and every row is as fillRows left it, or as one full commit of
    // the loop helper left it.
    void expectConsistent(int rows)
    {
        auto fresh = otherConnection();
        if (!onServer()) {
            auto check = fresh->backend().prepare("PRAGMA integrity_check");
            ASSERT_TRUE(check->step());
            EXPECT_EQ(check->column(0).toString(), "ok");
        }
        EXPECT_EQ(fresh->count(u"DOCS"), rows);
    }
};

TEST_P(ProcessTest, ACommitWaitsForALockHeldBrieflyElsewhere)
{
    addRows({{"2016010101", "A", 1}});
    db->setLockSettings(LockSettings{1000, 2});
    Cursor c(db, "DOCS", {}, Buffering::Table);
    ASSERT_TRUE(c.first());
    c.setValue(u"qty", 5);

    QProcess holder;
    ASSERT_EQ(startHelper(holder, {"hold", helperPlace(), "300"}), "locked");
    const CommitResult r = c.commit();
    EXPECT_EQ(r.status, CommitStatus::Done);
    // The commit could only get the lock once the holder let it go.
    EXPECT_TRUE(holder.waitForFinished(10000));
    EXPECT_EQ(holder.exitCode(), 0);
    EXPECT_EQ(Cursor(otherConnection(), "DOCS").value(u"qty"), QVariant(5.0));
}

TEST_P(ProcessTest, ALockHeldPastTheRetriesIsRefusedAndTheEditsGoNextTime)
{
    addRows({{"2016010101", "A", 1}});
    Cursor c(db, "DOCS", {}, Buffering::Table);
    ASSERT_TRUE(c.first());
    c.setValue(u"qty", 7);

    QProcess holder;
    ASSERT_EQ(startHelper(holder, {"hold", helperPlace(), "1500"}), "locked");
    EXPECT_EQ(c.commit().status, CommitStatus::LockRefused);
    EXPECT_TRUE(c.isPending(1));
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_EQ(c.commit().status, CommitStatus::Done);
    EXPECT_EQ(Cursor(otherConnection(), "DOCS").value(u"qty"), QVariant(7.0));
}

TEST_P(ProcessTest, AnotherProcesssCommitIsNoticedButNotOursNorARollback)
{
    addRows({{"2016010101", "A", 1}});
    const qint64 start = db->dataVersion();
    {
        Cursor c(db, "DOCS", {}, Buffering::Table);
        ASSERT_TRUE(c.first());
        c.setValue(u"qty", 5);
        ASSERT_EQ(c.commit().status, CommitStatus::Done);
    }
    EXPECT_EQ(db->dataVersion(), start);  // our own commit
    {
        auto other = otherConnection();
        ASSERT_EQ(other->backend().beginWrite(), LockResult::Granted);
        other->backend().execute("UPDATE DOCS SET cnt = 9, _rev = _rev + 1");
        other->backend().rollback();
    }
    EXPECT_EQ(db->dataVersion(), start);  // a rollback elsewhere

    QProcess writer;
    ASSERT_EQ(startHelper(writer, {"touch", helperPlace()}), "done");
    ASSERT_TRUE(writer.waitForFinished(10000));
    EXPECT_EQ(writer.exitCode(), 0);
    const qint64 seen = db->dataVersion();
    EXPECT_NE(seen, start);  // another process's commit
    Cursor c(db, "DOCS");
    ASSERT_TRUE(c.first());
    EXPECT_EQ(c.value(u"cnt"), QVariant(qlonglong(1)));
    EXPECT_EQ(db->dataVersion(), seen);  // and once only
}

// Four workstations saving as fast as they can: a fifth one reading (the count, the rows at
// the end) waits for their commits as a writer does, never fails as busy, and counts what
// was committed.
TEST_P(ProcessTest, ReadsBesideFourRacingWritersWaitForTheirCommitsAndCountThem)
{
    db->setLockSettings(LockSettings{1000, 2});
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < 4; ++i) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(QStringLiteral(STORE_TEST_HELPER), {"append", helperPlace(), "150"});
    }
    // Each read counts exactly the rows committed up to it: with appends only, the highest
    // record number it sees.
    Cursor c(db, "DOCS");
    int reads = 0, wrong = 0;
    QString firstWrong;
    auto running = [&] {
        for (auto &w : writers) {
            if (w->state() != QProcess::NotRunning)
                return true;
        }
        return false;
    };
    try {
        while (running()) {
            c.refresh();
            if (c.last() && (c.count() != c.recno() || c.position() != c.count() - 1) && wrong++ == 0)
                firstWrong = QStringLiteral("count %1 position %2 last record %3").arg(c.count()).arg(c.position()).arg(c.recno());
            ++reads;
            for (auto &w : writers)
                w->waitForFinished(0);
        }
    } catch (const StoreError &e) {
        ADD_FAILURE() << "read " << reads << ": " << e.message().toStdString();
    }
    for (auto &w : writers) {
        if (w->state() != QProcess::NotRunning)
            ASSERT_TRUE(w->waitForFinished(60000));
        EXPECT_EQ(w->exitCode(), 0);
    }
    EXPECT_EQ(wrong, 0) << "of " << reads << " reads, first: " << firstWrong.toStdString();
    EXPECT_EQ(otherConnection()->count(u"DOCS"), 600);
}

// A commit elsewhere that holds the file locked longer than one round of the lock's tries
// (a slow share, writers handing the lock on): the count and the rows are read after it,
// never refused as busy.
TEST_P(ProcessTest, AReadWaitsOutACommitLongerThanOneRoundOfTries)
{
    if (onServer())
        GTEST_SKIP() << "a server's readers never wait for a writer";
    addRows({{"2016010101", "A", 1}});
    db->setLockSettings(LockSettings{20, 5});  // a round of about 100 ms
    auto other = otherConnection();
    other->backend().execute("BEGIN EXCLUSIVE");
    std::thread release([&] {
        QThread::msleep(180);
        other->backend().rollback();
    });
    try {
        EXPECT_EQ(Cursor(db, "DOCS").count(), 1);
    } catch (const StoreError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    release.join();
}

TEST_P(ProcessTest, TwoWorkstationsNumberingAtOnceNeitherLoseNorRepeatANumber)
{
    QProcess a, b;
    a.start(QStringLiteral(STORE_TEST_HELPER), {"number", helperPlace(), "40"});
    b.start(QStringLiteral(STORE_TEST_HELPER), {"number", helperPlace(), "40"});
    ASSERT_TRUE(a.waitForFinished(120000));
    ASSERT_TRUE(b.waitForFinished(120000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    Session s;
    openIn(s, "ZNQC_KDBF");
    const QueryRows r = s.fetch("SELECT count(*), count(DISTINCT docuno), min(docuno), max(docuno) FROM DOCS");
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toInt(), 80);
    EXPECT_EQ(r.rows[0][1].toInt(), 80);
    EXPECT_EQ(r.rows[0][2].toString(), "0000000001");
    EXPECT_EQ(r.rows[0][3].toString(), "0000000080");
}

TEST_P(ProcessTest, AWriterKilledBeforeItsCommitEndsLeavesTheDatabaseAsBefore)
{
    fillRows(1500);
    QProcess writer;
    ASSERT_EQ(startHelper(writer, {"spill", helperPlace()}), "written");
    // The writer's changes reached the file; only its journal can undo them.
    EXPECT_EQ(QFileInfo::exists(folder.file("ZNQC_KDBF.db-journal")), !onServer());
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(10000));

    db.reset();
    expectConsistent(1500);
    Session s;
    openIn(s, "ZNQC_KDBF");
    EXPECT_EQ(s.fetch("SELECT count(*) FROM DOCS WHERE name = 'torn' OR length(note) <> 400").rows[0][0].toInt(), 0);
}

TEST_P(ProcessTest, AWriterKilledAtAnyMomentLeavesWholeCommits)
{
    fillRows(300);
    QProcess writer;
    ASSERT_EQ(startHelper(writer, {"loop", helperPlace()}), "1");
    QThread::msleep(20 + QRandomGenerator::global()->bounded(80));
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(10000));
    int last = 1;
    for (const QByteArray &line : writer.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            last = line.trimmed().toInt();
    }

    db.reset();
    expectConsistent(300);
    Session s;
    openIn(s, "ZNQC_KDBF");
    const QueryRows r = s.fetch("SELECT min(cnt), max(cnt) FROM DOCS");
    const int lo = r.rows[0][0].toInt();
    EXPECT_EQ(lo, r.rows[0][1].toInt());  // one commit, wholly, for every row
    EXPECT_GE(lo, last);                  // nothing reported done was lost
    EXPECT_LE(lo, last + 1);
}

VMZ_STORE_BACKENDS(ProcessTest);

}  // namespace
}  // namespace vmz::store::test
