#include "platform/store/file_check.h"

#include "platform/store/backend.h"

#include <QFileInfo>
#include <QThread>
#include <limits>
#include <sqlite3.h>

namespace vmz::store {
namespace {

constexpr int kRowsPerRead = 500;

bool damageCode(int rc)
{
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

}  // namespace

QString checkDatabaseFile(const QString &path, const std::atomic<bool> *stop, int pauseMs)
{
    if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0)
        return {};
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        sqlite3_close_v2(db);
        return {};
    }
    sqlite3_busy_timeout(db, 2000);
    QString problem;
    auto fail = [&](int rc) {
        if (damageCode(rc))
            problem = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(db)));
        return true;
    };
    auto stopped = [&] { return stop && stop->load(); };

    QStringList tables;
    {
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        }
        if (rc != SQLITE_DONE)
            fail(rc);
        sqlite3_finalize(st);
    }
    for (const QString &table : tables) {
        if (!problem.isEmpty() || stopped())
            break;
        QString quotedName = table;
        quotedName.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const QByteArray sql = QStringLiteral("SELECT rowid, * FROM \"%1\" WHERE rowid > ? ORDER BY rowid LIMIT %2")
                                   .arg(quotedName)
                                   .arg(kRowsPerRead)
                                   .toUtf8();
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        if (rc != SQLITE_OK) {
            fail(rc);  // a table without rowid, or one changed meanwhile: nothing to read here
            sqlite3_finalize(st);
            continue;
        }
        sqlite3_int64 after = std::numeric_limits<sqlite3_int64>::min();
        for (bool more = true; more && !stopped();) {
            sqlite3_bind_int64(st, 1, after);
            int rows = 0;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                after = sqlite3_column_int64(st, 0);
                // Every column read, so that overflow pages are read too.
                for (int c = 1; c < sqlite3_column_count(st); ++c)
                    (void)sqlite3_column_bytes(st, c);
                ++rows;
            }
            if (rc != SQLITE_DONE) {
                fail(rc);
                more = false;
            }
            sqlite3_reset(st);  // ends the read transaction: others may commit now
            more = more && rows == kRowsPerRead;
            if (more && pauseMs > 0)
                QThread::msleep(static_cast<unsigned long>(pauseMs));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    if (!problem.isEmpty())
        markFileDamaged(path);
    return problem;
}

FileCheck::FileCheck(QStringList paths, int pauseMs)
    : thread_([this, paths = std::move(paths), pauseMs] {
          for (const QString &p : paths) {
              if (stop_.load())
                  break;
              if (!checkDatabaseFile(p, &stop_, pauseMs).isEmpty())
                  damaged_ << p;
          }
      })
{
}

FileCheck::~FileCheck()
{
    stop_ = true;
    wait();
}

void FileCheck::wait()
{
    if (thread_.joinable())
        thread_.join();
}

QStringList FileCheck::damaged() const
{
    return damaged_;
}

}  // namespace vmz::store
