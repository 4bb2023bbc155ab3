// A second workstation for the store tests, as a process of its own:
// <place> is the data folder, or "server:<schema prefix>" for the server VMZ_PG_CONNINFO names.
//   hold  <place> <ms>  takes the write lock of ZNQC_KDBF, says "locked", keeps it <ms>
//   spill <place>        rewrites every row of DOCS in a transaction large enough to reach
//                        the database file before COMMIT, says "written", then waits to be killed
//   touch <place>        commits "cnt = cnt + 1" in every row of DOCS once and says "done"
//   number <place> <n>   numbers n documents of DOCS as the forms do (the highest number
//                        plus one, read and written under the write lock; a refused lock
//                        is tried again, as a form's waiting save is), says "done"
//   loop  <place>        commits "every row's cnt = i" for i = 1, 2, ... and says i after each
//   append <place> <n> [ms]  appends n rows to DOCS, one commit each (a refused lock is
//                        tried again), ms apart, and says "done"
#include "platform/store/store.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

using namespace vmz::store;

static void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString mode = args[1];
    std::shared_ptr<Database> db;
    if (args[2].startsWith(u"server:")) {
        ServerSettings server = ServerSettings::fromConnInfo(QString::fromUtf8(qgetenv("VMZ_PG_CONNINFO")));
        server.schemaPrefix = args[2].mid(7);
        db = Database::openServer(server, "ZNQC_KDBF", OpenMode::Existing, LockSettings{1000, 2});
    } else {
        db = Database::open(args[2], "ZNQC_KDBF", OpenMode::Existing, LockSettings{1000, 2});
    }
    Backend &b = db->backend();
    if (mode == u"hold") {
        if (b.beginWrite() != LockResult::Granted)
            return 3;
        say("locked");
        QThread::msleep(args.value(3).toULong());
        return b.commit() == LockResult::Granted ? 0 : 4;
    }
    if (mode == u"spill") {
        // A cache of a few pages makes SQLite write changed pages into the file before
        // the commit, so that a kill leaves a torn file behind its journal.
        if (!b.isServer())
            b.execute("PRAGMA cache_size = 4");
        if (b.beginWrite() != LockResult::Granted)
            return 3;
        b.execute("UPDATE DOCS SET name = 'torn', note = note || note, _rev = _rev + 1");
        say("written");
        QThread::sleep(60);
        return 5;
    }
    if (mode == u"touch") {
        b.execute("UPDATE DOCS SET cnt = cnt + 1, _rev = _rev + 1");
        say("done");
        return 0;
    }
    if (mode == u"number") {
        const int n = args.value(3).toInt();
        for (int i = 0; i < n; ++i) {
            // On a loaded machine the other workstation's commits can keep the lock
            // through a whole round of tries; that is a wait, not a lost number.
            int rounds = 0;
            while (b.beginWrite() != LockResult::Granted) {
                if (++rounds == 30)
                    return 3;
            }
            auto st = b.prepare("SELECT max(vmz_trim(docuno)) FROM DOCS WHERE _deleted = 0");
            const qlonglong next = st->step() ? st->column(0).toString().toLongLong() + 1 : 1;
            st.reset();
            b.execute("INSERT INTO DOCS(docuno) VALUES(?)", {QStringLiteral("%1").arg(next, 10, 10, QChar(u'0'))});
            if (b.commit() != LockResult::Granted)
                return 4;
        }
        say("done");
        return 0;
    }
    if (mode == u"append") {
        const int n = args.value(3).toInt();
        const unsigned long pause = args.value(4).toULong();
        Cursor c(db, "DOCS", {}, Buffering::Table);
        for (int i = 0; i < n; ++i) {
            c.append();
            c.setValue(u"docuno", QStringLiteral("A%1").arg(i, 9, 10, QChar(u'0')));
            CommitStatus st;
            while ((st = c.commit().status) == CommitStatus::LockRefused) {
            }
            if (st != CommitStatus::Done)
                return 6;
            if (pause > 0)
                QThread::msleep(pause);
        }
        say("done");
        return 0;
    }
    if (mode == u"loop") {
        Cursor c(db, "DOCS", {}, Buffering::Table);
        for (int i = 1;; ++i) {
            for (bool ok = c.first(); ok; ok = c.next())
                c.setValue(u"cnt", i);
            if (c.commit().status != CommitStatus::Done)
                return 6;
            say(QByteArray::number(i));
        }
    }
    return 2;
}
