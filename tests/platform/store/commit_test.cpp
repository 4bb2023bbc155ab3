// Buffered edits and the commit: one transaction under the write lock, optimistic against
// rows changed elsewhere, all or nothing, and never a silent loss.
#include "loopback_port.h"
#include "store_fixture.h"

#include <netinet/tcp.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vmz::store::test {
namespace {

// How the next COMMIT's reply is lost between a workstation and the server.
enum class Loss {
    ReplyAfterCommit,    // the server commits; its reply and the connection are lost
    CommitNeverArrives,  // the connection is lost with the COMMIT, which never reaches the server
    CommitArrivesLate,   // the workstation's connection is lost at once; the COMMIT reaches the server later
};

// A TCP proxy on loopback between workstations and the server, passing the protocol's
// messages on and losing the next COMMIT's reply in the way it is told (the workstation
// connects without SSL so that the messages can be read).
class CommitLosingProxy {
public:
    explicit CommitLosingProxy(int serverPort) : serverPort_(serverPort)
    {
        listen_ = vmz::test::listenOnLoopback(&port_);
        thread_ = std::thread([this] { run(); });
    }
    ~CommitLosingProxy()
    {
        stop_ = true;
        thread_.join();
        for (Pair &p : pairs_)
            closeBoth(p);
        ::close(listen_);
    }
    int port() const { return port_; }

    // The next COMMIT of any connection is lost as `how` says; a late one reaches the server
    // `lateMs` after the workstation lost its connection.
    void loseNextCommit(Loss how, int lateMs = 0)
    {
        std::lock_guard lock(mutex_);
        armed_ = true;
        how_ = how;
        lateMs_ = lateMs;
        done_ = false;
    }
    // Whether the lost COMMIT has had its end at the server (answered, or its connection
    // closed) within `ms`.
    bool waitUntilDone(int ms)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return done_; });
    }

private:
    using Clock = std::chrono::steady_clock;
    enum class State { Passing, Holding, Late, Swallowing };
    struct Pair {
        int client = -1, server = -1;
        QByteArray fromClient;  // bytes not yet a whole message
        bool started = false;   // the startup message has passed
        State state = State::Passing;
        QByteArray held;        // the COMMIT's messages, up to its Sync
        Clock::time_point sendAt;
    };

    static quint32 be32(const char *p)
    {
        const auto *u = reinterpret_cast<const unsigned char *>(p);
        return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | quint32(u[3]);
    }
    static void sendAll(int fd, const QByteArray &bytes)
    {
        for (qsizetype at = 0; fd >= 0 && at < bytes.size();) {
            const ssize_t n = ::send(fd, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            at += n;
        }
    }
    static void closeFd(int &fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    void closeBoth(Pair &p)
    {
        closeFd(p.client);
        closeFd(p.server);
    }
    void finish(Pair &p)
    {
        closeBoth(p);
        std::lock_guard lock(mutex_);
        done_ = true;
        changed_.notify_all();
    }

    // Passes the whole messages the client sent, holding a COMMIT back when armed.
    void fromClient(Pair &p)
    {
        for (;;) {
            const QByteArray &b = p.fromClient;
            const qsizetype head = p.started ? 5 : 8;
            if (b.size() < head)
                return;
            const qsizetype size = p.started ? 1 + qsizetype(be32(b.constData() + 1)) : qsizetype(be32(b.constData()));
            if (b.size() < size)
                return;
            const QByteArray message = b.left(size);
            p.fromClient.remove(0, size);
            if (!p.started) {
                p.started = be32(message.constData() + 4) == 0x30000;  // not an SSL or GSS request
                sendAll(p.server, message);
                continue;
            }
            const char type = message[0];
            if (p.state == State::Passing && type == 'P') {
                // Parse: the statement's name, then its text.
                const qsizetype name = message.indexOf('\0', 5);
                const QByteArray text = message.mid(name + 1, message.indexOf('\0', name + 1) - name - 1);
                std::lock_guard lock(mutex_);
                if (armed_ && text.trimmed() == "COMMIT") {
                    armed_ = false;
                    p.state = State::Holding;
                }
            }
            if (p.state != State::Holding) {
                sendAll(p.server, message);
                continue;
            }
            p.held += message;
            if (type != 'S')  // the COMMIT goes out up to its Sync
                continue;
            Loss how;
            int lateMs;
            {
                std::lock_guard lock(mutex_);
                how = how_;
                lateMs = lateMs_;
            }
            switch (how) {
            case Loss::ReplyAfterCommit:
                sendAll(p.server, p.held);
                p.state = State::Swallowing;
                break;
            case Loss::CommitNeverArrives:
                finish(p);
                return;
            case Loss::CommitArrivesLate:
                closeFd(p.client);
                p.sendAt = Clock::now() + std::chrono::milliseconds(lateMs);
                p.state = State::Late;
                return;
            }
        }
    }

    void run()
    {
        char buf[65536];
        while (!stop_) {
            std::vector<pollfd> fds{{listen_, POLLIN, 0}};
            for (const Pair &p : pairs_) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            ::poll(fds.data(), fds.size(), 5);
            if (fds[0].revents & POLLIN) {
                Pair p;
                p.client = ::accept(listen_, nullptr, nullptr);
                p.server = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in a{};
                a.sin_family = AF_INET;
                a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                a.sin_port = htons(quint16(serverPort_));
                if (::connect(p.server, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0)
                    closeBoth(p);
                // Each message goes on at once, as without the proxy.
                const int one = 1;
                for (int fd : {p.client, p.server})
                    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                pairs_.push_back(p);
                continue;  // the list of descriptors changed
            }
            for (size_t i = 0; i < pairs_.size(); ++i) {
                Pair &p = pairs_[i];
                const short clientEvents = fds[1 + 2 * i].revents, serverEvents = fds[2 + 2 * i].revents;
                if (p.client >= 0 && clientEvents) {
                    const ssize_t n = ::recv(p.client, buf, sizeof buf, 0);
                    if (n <= 0) {
                        if (p.state == State::Passing)
                            closeBoth(p);
                        else
                            closeFd(p.client);
                    } else {
                        p.fromClient.append(buf, n);
                        fromClient(p);
                    }
                }
                if (p.server >= 0 && serverEvents) {
                    const ssize_t n = ::recv(p.server, buf, sizeof buf, 0);
                    if (p.state == State::Swallowing || (n <= 0 && p.state != State::Passing))
                        finish(p);  // the reply to the COMMIT is dropped, and the connection with it
                    else if (n <= 0)
                        closeBoth(p);
                    else
                        sendAll(p.client, QByteArray(buf, n));
                }
                if (p.state == State::Late && Clock::now() >= p.sendAt) {
                    sendAll(p.server, p.held);
                    p.state = State::Swallowing;
                }
            }
            std::erase_if(pairs_, [](const Pair &p) { return p.client < 0 && p.server < 0; });
        }
    }

    int serverPort_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::vector<Pair> pairs_;  // the proxy thread's own
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false;
    Loss how_ = Loss::ReplyAfterCommit;
    int lateMs_ = 0;
    bool done_ = false;
};

class CommitTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        if (IsSkipped())
            return;
        addRows({{"2016010101", "A", 1}, {"2016010102", "B", 2}, {"2016010103", "C", 3}});
    }

    // What another workstation reads now.
    QVariant storedValue(qint64 recno, QStringView field)
    {
        Cursor c(otherConnection(), "DOCS");
        return c.go(recno) ? c.value(field) : QVariant();
    }
};

TEST_P(CommitTest, TableBufferingKeepsEditsUntilTheCommit)
{
    Cursor c(db, "DOCS", {}, Buffering::Table);
    ASSERT_TRUE(c.go(1));
    c.setValue(u"qty", 2.675);
    c.setValue(u"name", QStringLiteral("가나다라마바"));
    ASSERT_TRUE(c.go(2));
    c.remove();
    const qint64 temp = c.append();
    EXPECT_LT(temp, 0);
    c.setValue(u"docuno", QStringLiteral("2016010104"));
    EXPECT_EQ(c.pendingRecords(), (QList<qint64>{temp, 1, 2}));

    EXPECT_EQ(storedValue(1, u"qty"), QVariant(1.0));
    EXPECT_EQ(otherConnection()->count(u"DOCS"), 3);

    const CommitResult r = c.commit();
    ASSERT_EQ(r.status, CommitStatus::Done);
    EXPECT_EQ(r.written, 3);
    EXPECT_FALSE(c.hasPending());
    ASSERT_TRUE(r.assigned.contains(temp));
    const qint64 stored = r.assigned.value(temp);
    EXPECT_EQ(stored, 4);
    EXPECT_EQ(c.recno(), stored);  // the pointer stays on the appended row

    EXPECT_EQ(storedValue(1, u"qty"), QVariant(2.68));
    EXPECT_EQ(storedValue(1, u"name"), QVariant(QStringLiteral("가나다라마")));
    EXPECT_EQ(storedValue(stored, u"docuno"), QVariant(QStringLiteral("2016010104")));
    EXPECT_EQ(otherConnection()->count(u"DOCS"), 3);
}

TEST_P(CommitTest, WritingTheStoredValueIsNoEdit)
{
    Cursor c(db, "DOCS", {}, Buffering::Table);
    ASSERT_TRUE(c.go(1));
    c.setValue(u"qty", 1.004);  // rounds to the stored 1.00
    c.setValue(u"name", QStringLiteral("A"));
    EXPECT_FALSE(c.hasPending());
}

TEST_P(CommitTest, AFieldWrittenBackToWhatWasReadIsNoEdit)
{
    // A recompute that clears a result and computes it again.
    Cursor c(db, "DOCS", {}, Buffering::Table);
    ASSERT_TRUE(c.go(1));
    c.setValue(u"qty", 0.0);
    c.setValue(u"name", QStringLiteral("B"));
    c.setValue(u"qty", 1.0);
    EXPECT_TRUE(c.hasPending());  // the name is still an edit
    c.setValue(u"name", QStringLiteral("A"));
    EXPECT_FALSE(c.hasPending());
    const auto revision = [this] {
        auto st = otherConnection()->backend().prepare("SELECT _rev FROM DOCS WHERE _recno = 1");
        return st->step() ? st->column(0).toLongLong() : -1;
    };
    const qint64 rev = revision();
    EXPECT_EQ(c.commit().status, CommitStatus::Done);
    EXPECT_EQ(revision(), rev);
}

TEST_P(CommitTest, RowBufferingCommitsWhenThePointerLeaves)
{
    Cursor c(db, "DOCS", {}, Buffering::Row);
    ASSERT_TRUE(c.go(1));
    c.setValue(u"name", QStringLiteral("X"));
    EXPECT_EQ(storedValue(1, u"name"), QVariant(QStringLiteral("A")));
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.lastCommit().status, CommitStatus::Done);
    EXPECT_FALSE(c.hasPending());
    EXPECT_EQ(storedValue(1, u"name"), QVariant(QStringLiteral("X")));

    c.append();
    c.setValue(u"docuno", QStringLiteral("2016010109"));
    ASSERT_TRUE(c.first());
    EXPECT_EQ(otherConnection()->count(u"DOCS"), 4);

    // A commit on leaving that moves the row in the order still lands on the row that
    // followed it.
    c.setOrder(u"docno");
    ASSERT_TRUE(c.first());
    ASSERT_EQ(c.recno(), 1);
    c.setValue(u"docuno", QStringLiteral("2016019999"));
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.recno(), 2);
    EXPECT_EQ(c.recnoAt(c.count() - 1), 1);
}

TEST_P(CommitTest, AConflictWritesNothingAndNamesTheRows)
{
    auto other = otherConnection();
    Cursor mine(db, "DOCS", {}, Buffering::Table);
    Cursor theirs(other, "DOCS", {}, Buffering::Table);
    ASSERT_TRUE(mine.go(2));
    ASSERT_TRUE(theirs.go(2));
    (void)mine.value(u"qty");  // both have read row 2

    theirs.setValue(u"qty", 20);
    ASSERT_EQ(theirs.commit().status, CommitStatus::Done);

    mine.setValue(u"qty", 200);
    ASSERT_TRUE(mine.go(1));
    mine.setValue(u"qty", 100);
    const CommitResult r = mine.commit();
    EXPECT_EQ(r.status, CommitStatus::Conflict);
    EXPECT_EQ(r.conflicts, QList<qint64>{2});
    EXPECT_EQ(r.written, 0);
    // Nothing written, not even the row without conflict; everything still pending.
    EXPECT_EQ(storedValue(2, u"qty"), QVariant(20.0));
    EXPECT_EQ(storedValue(1, u"qty"), QVariant(1.0));
    EXPECT_EQ(mine.pendingRecords(), (QList<qint64>{1, 2}));
    EXPECT_EQ(mine.valueOf(2, u"qty"), QVariant(200.0));

    // The caller reloads the conflicting row and commits the rest.
    mine.revert(2);
    EXPECT_EQ(mine.valueOf(2, u"qty"), QVariant(20.0));
    ASSERT_EQ(mine.commit().status, CommitStatus::Done);
    EXPECT_EQ(storedValue(1, u"qty"), QVariant(100.0));
    EXPECT_EQ(storedValue(2, u"qty"), QVariant(20.0));
}

TEST_P(CommitTest, AForcedCommitOverwritesWhenTheCallerDecides)
{
    Cursor mine(db, "DOCS", {}, Buffering::Table);
    Cursor theirs(otherConnection(), "DOCS");
    ASSERT_TRUE(mine.go(3));
    mine.setValue(u"name", QStringLiteral("mine"));
    ASSERT_TRUE(theirs.go(3));
    theirs.setValue(u"name", QStringLiteral("theirs"));
    ASSERT_EQ(mine.commit().status, CommitStatus::Conflict);
    EXPECT_EQ(storedValue(3, u"name"), QVariant(QStringLiteral("theirs")));
    ASSERT_EQ(mine.commit(CommitMode::Force).status, CommitStatus::Done);
    EXPECT_EQ(storedValue(3, u"name"), QVariant(QStringLiteral("mine")));
}

TEST_P(CommitTest, EditingARowDeletedElsewhereIsAConflict)
{
    Cursor mine(db, "DOCS", {}, Buffering::Table);
    ASSERT_TRUE(mine.go(1));
    mine.setValue(u"name", QStringLiteral("late"));
    {
        Cursor theirs(otherConnection(), "DOCS");
        ASSERT_TRUE(theirs.go(1));
        theirs.remove();
    }
    const CommitResult r = mine.commit();
    EXPECT_EQ(r.status, CommitStatus::Conflict);
    EXPECT_EQ(r.conflicts, QList<qint64>{1});
    EXPECT_EQ(otherConnection()->count(u"DOCS"), 2);
}

TEST_P(CommitTest, AForcedCommitDoesNotWriteIntoARowDeletedElsewhere)
{
    Cursor mine(db, "DOCS", {}, Buffering::Table);
    ASSERT_TRUE(mine.go(2));
    mine.setValue(u"name", QStringLiteral("late"));
    {
        Cursor theirs(otherConnection(), "DOCS");
        ASSERT_TRUE(theirs.go(2));
        theirs.remove();
    }
    const CommitResult r = mine.commit(CommitMode::Force);
    EXPECT_EQ(r.status, CommitStatus::Conflict);
    EXPECT_EQ(r.conflicts, QList<qint64>{2});
    EXPECT_TRUE(mine.isPending(2));  // still there for the caller to decide
    auto st = otherConnection()->backend().prepare("SELECT name, _deleted FROM DOCS WHERE _recno = 2");
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->column(0).toString(), QStringLiteral("B"));
    EXPECT_EQ(st->column(1).toInt(), 1);
}

TEST_P(CommitTest, ARefusedLockKeepsTheEditsForTheNextCommit)
{
    Cursor c(db, "DOCS", {}, Buffering::Table);
    ASSERT_TRUE(c.go(1));
    c.setValue(u"qty", 11);
    c.append();
    c.setValue(u"docuno", QStringLiteral("2016010199"));

    auto other = otherConnection();
    ASSERT_EQ(other->backend().beginWrite(), LockResult::Granted);
    const CommitResult refused = c.commit();
    EXPECT_EQ(refused.status, CommitStatus::LockRefused);
    EXPECT_FALSE(db->backend().inTransaction());
    EXPECT_EQ(c.pendingRecords().size(), 2);
    other->backend().rollback();
    EXPECT_EQ(storedValue(1, u"qty"), QVariant(1.0));

    ASSERT_EQ(c.commit().status, CommitStatus::Done);
    EXPECT_EQ(storedValue(1, u"qty"), QVariant(11.0));
    EXPECT_EQ(otherConnection()->count(u"DOCS"), 4);
}

TEST_P(CommitTest, ACommitRefusedAtCommitTimeIsRolledBackNotLeftOpen)
{
    // A reader in the middle of a statement keeps its shared lock: the write lock is
    // granted, but the COMMIT cannot get the exclusive lock and is refused as busy.
    auto reader = otherConnection();
    auto rows = reader->backend().prepare("SELECT docuno FROM DOCS");
    ASSERT_TRUE(rows->step());

    Cursor c(db, "DOCS", {}, Buffering::Table);
    ASSERT_TRUE(c.go(2));
    c.setValue(u"qty", 22);
    if (onServer()) {
        // A server's readers never hold up a commit.
        EXPECT_EQ(c.commit().status, CommitStatus::Done);
        EXPECT_FALSE(db->backend().inTransaction());
        EXPECT_EQ(storedValue(2, u"qty"), QVariant(22.0));
        return;
    }
    EXPECT_EQ(c.commit().status, CommitStatus::LockRefused);
    EXPECT_FALSE(db->backend().inTransaction());  // no write lock left behind
    EXPECT_TRUE(c.isPending(2));
    rows.reset();

    // The other workstation can write now, which an open transaction would prevent.
    Cursor w(reader, "DOCS");
    ASSERT_TRUE(w.go(3));
    w.setValue(u"qty", 33);
    ASSERT_EQ(c.commit().status, CommitStatus::Done);
    EXPECT_EQ(storedValue(2, u"qty"), QVariant(22.0));
    EXPECT_EQ(storedValue(3, u"qty"), QVariant(33.0));
}

// The rows are stored once COMMIT returns; the re-read after it may still fail (the server
// ends the connection, another workstation holds the file locked). The commit is Done, nothing
// is left pending to be saved twice, and the cursor reads again at its next move.
TEST_P(CommitTest, ACommitWhoseReReadFailsIsDoneAndReadsAgainAtTheNextMove)
{
    Cursor c(db, "DOCS", {}, Buffering::Table);
    c.setOrder(u"docno");
    ASSERT_TRUE(c.last());
    const qint64 temp = c.append();
    c.setValue(u"docuno", QStringLiteral("2016010104"));

    auto other = otherConnection();
    std::unique_ptr<Backend> admin;
    QString pid;
    if (onServer()) {
        admin = openPostgresConnection(*server);
        auto st = db->backend().prepare("SELECT pg_backend_pid()");
        ASSERT_TRUE(st->step());
        pid = st->column(0).toString();
    }
    bool failed = false;
    db->backend().setCommitObserver([&] {
        db->backend().setCommitObserver({});
        if (onServer())
            admin->execute("SELECT pg_terminate_backend(?::int, 10000)", {pid});
        else
            other->backend().execute("BEGIN EXCLUSIVE");
        failed = true;
    });
    const CommitResult r = c.commit();
    ASSERT_TRUE(failed);
    EXPECT_EQ(r.status, CommitStatus::Done) << r.error.toStdString();
    EXPECT_EQ(r.written, 1);
    EXPECT_FALSE(c.hasPending());
    other->backend().rollback();

    // Saving again writes nothing: the row is there once.
    EXPECT_EQ(c.commit().status, CommitStatus::Done);
    EXPECT_EQ(otherConnection()->count(u"DOCS"), 4);
    ASSERT_TRUE(c.last());
    EXPECT_EQ(c.recno(), r.assigned.value(temp));
    EXPECT_EQ(c.text(u"docuno"), QStringLiteral("2016010104"));
    EXPECT_EQ(c.count(), 4);
    EXPECT_EQ(c.position(), 3);
}

// A COMMIT the server did whose reply is lost with the connection: the engine asks, once the
// connection is back, whether the transaction's token is stored, and reports Done, so that
// saving again stores no second row. When the server cannot be asked at once, the commit
// fails with the edits kept and the next save asks first.
TEST_P(CommitTest, ACommitWhoseReplyIsLostIsStoredOnce)
{
    if (!onServer())
        GTEST_SKIP() << "a file's COMMIT has no reply to lose";
    auto admin = openPostgresConnection(*server);
    const auto pidOf = [](Database &d) {
        auto st = d.backend().prepare("SELECT pg_backend_pid()");
        st->step();
        return st->column(0).toString();
    };
    // Ends the connection once the server has committed and loses COMMIT's reply with it;
    // `alsoFirst` runs before (it may keep the connection from being made again).
    const auto loseTheReply = [&](Database &d, std::function<void()> alsoFirst = {}) {
        const QString pid = pidOf(d);
        d.backend().setCommitObserver([&d, &admin, pid, alsoFirst] {
            d.backend().setCommitObserver({});
            if (alsoFirst)
                alsoFirst();
            admin->execute("SELECT pg_terminate_backend(?::int, 10000)", {pid});
            throw StoreError("server: COMMIT: the connection to the server is lost: server closed the connection");
        });
    };

    Cursor c(db, "DOCS", {}, Buffering::Table);
    const qint64 temp = c.append();
    c.setValue(u"docuno", QStringLiteral("2016010104"));
    loseTheReply(*db);
    const CommitResult r = c.commit();
    EXPECT_EQ(r.status, CommitStatus::Done) << r.error.toStdString();
    EXPECT_TRUE(r.assigned.contains(temp));
    EXPECT_FALSE(c.hasPending());
    EXPECT_EQ(c.commit().status, CommitStatus::Done);  // saved again: nothing to write
    EXPECT_EQ(otherConnection()->count(u"DOCS"), 4);

    // A workstation whose login the server refuses for a moment, as when it restarts.
    const QString role = QStringLiteral("t%1_lost").arg(QCoreApplication::applicationPid());
    const QString schema = serverSchema(*server, "ZNQC_KDBF");
    admin->execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'lost-reply'").arg(role));
    admin->execute(QStringLiteral("GRANT ALL ON SCHEMA \"%1\" TO %2").arg(schema, role));
    admin->execute(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA \"%1\" TO %2").arg(schema, role));
    admin->execute(QStringLiteral("GRANT ALL ON ALL SEQUENCES IN SCHEMA \"%1\" TO %2").arg(schema, role));
    ServerSettings as = *server;
    as.user = role;
    as.password = QStringLiteral("lost-reply");
    {
        auto station = Database::openServer(as, "ZNQC_KDBF", OpenMode::Existing, quickLocks());
        Cursor w(station, "DOCS", {}, Buffering::Table);
        ASSERT_TRUE(w.go(2));
        w.setValue(u"qty", 22);
        const qint64 added = w.append();
        w.setValue(u"docuno", QStringLiteral("2016010105"));
        loseTheReply(*station, [&] { admin->execute(QStringLiteral("ALTER ROLE %1 NOLOGIN").arg(role)); });
        const CommitResult lost = w.commit();
        EXPECT_EQ(lost.status, CommitStatus::Failed);
        EXPECT_TRUE(w.hasPending());
        EXPECT_EQ(otherConnection()->count(u"DOCS"), 5);  // stored all the same
        w.setValue(u"name", QStringLiteral("그후"));  // typed into the appended row meanwhile

        admin->execute(QStringLiteral("ALTER ROLE %1 LOGIN").arg(role));
        const CommitResult again = w.commit();
        ASSERT_EQ(again.status, CommitStatus::Done) << again.error.toStdString();
        ASSERT_TRUE(again.assigned.contains(added));
        EXPECT_FALSE(w.hasPending());
        auto check = otherConnection();
        EXPECT_EQ(check->count(u"DOCS"), 5);
        Cursor seen(check, "DOCS");
        ASSERT_TRUE(seen.go(again.assigned.value(added)));
        EXPECT_EQ(seen.text(u"docuno"), QStringLiteral("2016010105"));
        EXPECT_EQ(seen.text(u"name"), QStringLiteral("그후"));
        ASSERT_TRUE(seen.go(2));
        EXPECT_EQ(seen.value(u"qty"), QVariant(22.0));
    }
    admin->execute(QStringLiteral("DROP OWNED BY %1").arg(role));
    admin->execute(QStringLiteral("DROP ROLE %1").arg(role));

    // Lost on the way between the workstation and the server: one row stored each time. A
    // COMMIT the server does after the workstation lost its connection is waited for (its
    // transaction holds the write lock until then); when the wait ends first, the save fails
    // with its edits kept and the next save finds them stored.
    struct Way {
        const char *what;
        Loss loss;
        int lateMs;
        LockSettings locks;
        CommitStatus first;
    };
    const Way ways[] = {
        {"the reply is lost after the COMMIT", Loss::ReplyAfterCommit, 0, LockSettings{}, CommitStatus::Done},
        {"the COMMIT never reaches the server", Loss::CommitNeverArrives, 0, LockSettings{}, CommitStatus::Failed},
        {"the COMMIT reaches the server late, within the wait for the lock", Loss::CommitArrivesLate, 150,
         LockSettings{}, CommitStatus::Done},
        {"the COMMIT reaches the server after the wait for the lock", Loss::CommitArrivesLate, 400, quickLocks(),
         CommitStatus::Failed},
    };
    CommitLosingProxy proxy(server->port);
    ServerSettings via = *server;
    via.host = QStringLiteral("127.0.0.1");
    via.port = proxy.port();
    via.sslmode = QStringLiteral("disable");
    const auto stored = [&](const QString &docuno) {
        auto st = otherConnection()->backend().prepare("SELECT count(*) FROM DOCS WHERE docuno = ? AND _deleted = 0");
        st->bind(1, docuno);
        st->step();
        return st->column(0).toLongLong();
    };
    int serial = 0;
    for (const Way &way : ways) {
        SCOPED_TRACE(way.what);
        const QString docuno = QStringLiteral("20160102%1").arg(++serial, 2, 10, QChar(u'0'));
        auto station = Database::openServer(via, "ZNQC_KDBF", OpenMode::Existing, way.locks);
        Cursor w(station, "DOCS", {}, Buffering::Table);
        const qint64 temp = w.append();
        w.setValue(u"docuno", docuno);
        proxy.loseNextCommit(way.loss, way.lateMs);
        const CommitResult first = w.commit();
        EXPECT_EQ(first.status, way.first) << first.error.toStdString();
        EXPECT_EQ(w.hasPending(), way.first != CommitStatus::Done);
        ASSERT_TRUE(proxy.waitUntilDone(5000));
        const CommitResult again = w.commit();
        ASSERT_EQ(again.status, CommitStatus::Done) << again.error.toStdString();
        EXPECT_FALSE(w.hasPending());
        EXPECT_TRUE((way.first == CommitStatus::Done ? first : again).assigned.contains(temp));
        EXPECT_EQ(stored(docuno), 1);
        ASSERT_TRUE(w.last());
        EXPECT_EQ(w.text(u"docuno"), docuno);
    }
}

TEST_P(CommitTest, RevertDropsEveryPendingEdit)
{
    Cursor c(db, "DOCS", {}, Buffering::Table);
    c.setOrder(u"docno");
    ASSERT_TRUE(c.go(1));
    c.setValue(u"name", QStringLiteral("changed"));
    ASSERT_TRUE(c.go(2));
    c.remove();
    c.append();
    EXPECT_EQ(c.count(), 3);
    c.revert();
    EXPECT_FALSE(c.hasPending());
    EXPECT_EQ(c.count(), 3);
    ASSERT_TRUE(c.go(1));
    EXPECT_EQ(c.text(u"name"), "A");
    EXPECT_TRUE(c.go(2));
    EXPECT_EQ(c.commit().status, CommitStatus::Done);
    EXPECT_EQ(otherConnection()->count(u"DOCS"), 3);
}

VMZ_STORE_BACKENDS(CommitTest);

}  // namespace
}  // namespace vmz::store::test
