#include "platform/store/backend.h"
#include "platform/store/sql_functions.h"
#include "platform/store/written_text.h"

#include <QDate>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <sqlite3.h>

namespace vmz::store {
namespace {

struct DamageRegistry {
    QMutex mutex;
    QSet<QString> files;
    std::function<void(const QString &)> notice;
};

DamageRegistry &damage()
{
    // Never destroyed: a file check's thread may still ask it while the program exits.
    static auto *r = new DamageRegistry;
    return *r;
}

QString fileKey(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

void markDamaged(const QString &path)
{
    if (path == u":memory:")
        return;
    std::function<void(const QString &)> notice;
    {
        QMutexLocker lock(&damage().mutex);
        if (damage().files.contains(fileKey(path)))
            return;
        damage().files.insert(fileKey(path));
        notice = damage().notice;
    }
    if (notice)
        notice(path);
}

bool isDamageCode(int rc)
{
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

QString fileName(const QString &path)
{
    return path == u":memory:" ? path : QFileInfo(path).fileName();
}

// "<file>: <what>: <SQLite's message>"; a damaged file is marked as such.
QString errorText(sqlite3 *db, const QString &path, const QString &what, int rc = SQLITE_OK)
{
    if (rc == SQLITE_OK)
        rc = sqlite3_errcode(db);
    if (isDamageCode(rc)) {
        markDamaged(path);
        return QStringLiteral("%1: the database file is damaged (%2); nothing more is written to it in this run: %3")
            .arg(path, QString::fromUtf8(sqlite3_errmsg(db)), what);
    }
    return QStringLiteral("%1: %2: %3").arg(fileName(path), what, QString::fromUtf8(sqlite3_errmsg(db)));
}

// A read that finds the file still locked after the busy handler's tries (writers of other
// workstations handing the lock on to each other) is tried again this many times, as a refused
// write is tried again by its caller: a read has no pending state to wait in.
constexpr int kReadRounds = 3;

class SqliteStatement final : public Statement {
public:
    SqliteStatement(sqlite3 *db, sqlite3_stmt *st, const QString &path, std::shared_ptr<const LockSettings> locks)
        : db_(db), st_(st), path_(path), locks_(std::move(locks))
    {
    }
    ~SqliteStatement() override { sqlite3_finalize(st_); }

    void bind(int index, const QVariant &value) override
    {
        int rc = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(st_, index);
            break;
        case QMetaType::Bool:
            rc = sqlite3_bind_int(st_, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(st_, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(st_, index, value.toDouble());
            break;
        case QMetaType::QDate: {
            const QDate d = value.toDate();
            if (!d.isValid())
                rc = sqlite3_bind_null(st_, index);
            else if (d.year() < 1 || d.year() > 9999)
                rc = bindText(index, d.toString(Qt::ISODate));
            else
                rc = bindIsoDate(index, d);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            rc = sqlite3_bind_blob64(st_, index, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QString text = value.toString();
            if (!keepsTexts() && value.typeId() == QMetaType::QString)
                detail::checkWrittenText(fileName(path_), QString::fromUtf8(sqlite3_sql(st_)), index, text);
            rc = bindText(index, text);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throw StoreError(errorText(db_, path_, QStringLiteral("bind")));
    }

    bool step() override
    {
        int rc = sqlite3_step(st_);
        // Busy before the first row outside a transaction: nothing was read yet, and a read
        // holds no lock another connection waits for, so running it again is safe. Inside a
        // transaction the write lock's own waiting applies.
        for (int round = 0; rc == SQLITE_BUSY && !stepped_ && round < kReadRounds && sqlite3_get_autocommit(db_);
             ++round) {
            sqlite3_reset(st_);
            if (locks_->retrySleepMs > 0)
                QThread::msleep(static_cast<unsigned long>(locks_->retrySleepMs));
            rc = sqlite3_step(st_);
        }
        if (rc == SQLITE_ROW) {
            stepped_ = true;
            return true;
        }
        stepped_ = false;
        if (rc == SQLITE_DONE)
            return false;
        const QString msg = errorText(db_, path_, QString::fromUtf8(sqlite3_sql(st_)), rc);
        sqlite3_reset(st_);
        throw StoreError(msg);
    }

    int columnCount() const override { return sqlite3_column_count(st_); }

    QString columnName(int column) const override
    {
        return QString::fromUtf8(sqlite3_column_name(st_, column));
    }

    QVariant column(int column) const override
    {
        switch (sqlite3_column_type(st_, column)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(st_, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st_, column);
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st_, column)),
                                     sqlite3_column_bytes(st_, column));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(st_, column)),
                              sqlite3_column_bytes(st_, column));
        default:
            return {};
        }
    }

    QString originTable(int column) const override
    {
        return QString::fromUtf8(sqlite3_column_table_name(st_, column));
    }
    QString originColumn(int column) const override
    {
        return QString::fromUtf8(sqlite3_column_origin_name(st_, column));
    }
    QString originDatabase(int column) const override
    {
        return QString::fromUtf8(sqlite3_column_database_name(st_, column));
    }

    void reset() override
    {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        stepped_ = false;
    }
    void rewind() override
    {
        sqlite3_reset(st_);
        stepped_ = false;
    }

private:
    // "2016-01-01", as Qt::ISODate writes a date of the years 1 to 9999.
    int bindIsoDate(int index, const QDate &d)
    {
        char text[10];
        const auto digits = [&text](int at, int value, int count) {
            for (int i = count - 1; i >= 0; --i, value /= 10)
                text[at + i] = char('0' + value % 10);
        };
        int year = 0, month = 0, day = 0;
        d.getDate(&year, &month, &day);
        digits(0, year, 4);
        text[4] = '-';
        digits(5, month, 2);
        text[7] = '-';
        digits(8, day, 2);
        return sqlite3_bind_text(st_, index, text, 10, SQLITE_TRANSIENT);
    }

    int bindText(int index, const QString &text)
    {
        // A short ASCII text goes in from the stack: SQLite copies it into the memory the
        // parameter already holds, so rebinding a statement allocates nothing.
        if (text.size() <= 64) {
            char ascii[64];
            qsizetype i = 0;
            for (; i < text.size() && text[i].unicode() < 0x80; ++i)
                ascii[i] = char(text[i].unicode());
            if (i == text.size())
                return sqlite3_bind_text(st_, index, ascii, int(i), SQLITE_TRANSIENT);
        }
        const QByteArray u = text.toUtf8();
        return sqlite3_bind_text64(st_, index, u.constData(), static_cast<sqlite3_uint64>(u.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    sqlite3 *db_;
    sqlite3_stmt *st_;
    QString path_;
    std::shared_ptr<const LockSettings> locks_;
    bool stepped_ = false;  // a row was given since the last reset
};

class SqliteBackend final : public Backend {
public:
    SqliteBackend(sqlite3 *db, QString path, const LockSettings &locks)
        : db_(db), path_(std::move(path)), locks_(std::make_shared<LockSettings>(locks)), memory_(path_ == u":memory:")
    {
        sqlite3_busy_handler(db_, &SqliteBackend::onBusy, this);
    }
    ~SqliteBackend() override
    {
        dataVersion_.reset();
        sqlite3_close_v2(db_);
    }

    QString filePath() const override { return path_; }

    std::unique_ptr<Statement> prepare(const QString &sql) override
    {
        const QByteArray u = sql.toUtf8();
        sqlite3_stmt *st = nullptr;
        const char *tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_, u.constData(), static_cast<int>(u.size()), &st, &tail);
        if (rc != SQLITE_OK)
            throw StoreError(errorText(db_, path_, sql, rc));
        // One statement per text: whatever follows the first one is refused, never run.
        for (; tail && *tail; ++tail) {
            if (*tail != ' ' && *tail != '\n' && *tail != '\t' && *tail != '\r' && *tail != ';') {
                sqlite3_finalize(st);
                throw StoreError(QStringLiteral("%1: more than one statement: %2").arg(fileName(path_), sql));
            }
        }
        if (!st)
            throw StoreError(QStringLiteral("%1: empty statement").arg(fileName(path_)));
        return std::make_unique<SqliteStatement>(db_, st, path_, locks_);
    }

    LockResult beginWrite() override
    {
        if (!memory_ && isDamaged(path_))
            throw StoreError(
                QStringLiteral("%1: the database file is damaged; nothing more is written to it in this run").arg(path_));
        // BEGIN IMMEDIATE takes the write lock now: a deferred transaction that later
        // writes can fail as busy at once without the busy handler ever being called.
        // The private memory database is the exception: IMMEDIATE would also take the
        // write lock of every shared file attached to it for queries, and nobody else
        // can write to it anyway.
        const int rc = sqlite3_exec(db_, memory_ ? "BEGIN" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            return LockResult::Granted;
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            return LockResult::Refused;
        throw StoreError(errorText(db_, path_, QStringLiteral("BEGIN IMMEDIATE"), rc));
    }

    LockResult commit() override
    {
        const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            committed();
            return LockResult::Granted;
        }
        const QString msg = errorText(db_, path_, QStringLiteral("COMMIT"), rc);
        // A COMMIT refused as busy leaves the transaction open; it must not linger holding
        // the write lock, so it is rolled back here and the caller keeps its edits.
        rollback();
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            return LockResult::Refused;
        throw StoreError(msg);
    }

    void rollback() override
    {
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    bool inTransaction() const override { return !sqlite3_get_autocommit(db_); }

    qint64 changeCounter() override
    {
        if (!dataVersion_)
            dataVersion_ = prepare(QStringLiteral("PRAGMA data_version"));
        qint64 v = 0;
        if (dataVersion_->step())
            v = dataVersion_->column(0).toLongLong();
        dataVersion_->reset();
        return v;
    }

    qint64 lastInsertId() const override { return sqlite3_last_insert_rowid(db_); }
    int changes() const override { return sqlite3_changes(db_); }

    void setLockSettings(const LockSettings &settings) override { *locks_ = settings; }
    LockSettings lockSettings() const override { return *locks_; }

    bool hasObject(const QString &name, bool index) override
    {
        auto st = prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?"));
        st->bind(1, index ? QStringLiteral("index") : QStringLiteral("table"));
        st->bind(2, name);
        return st->step();
    }
    QString columnType(ColumnType type) const override
    {
        switch (type) {
        case ColumnType::Text:
            return QStringLiteral("TEXT");
        case ColumnType::Real:
            return QStringLiteral("REAL");
        case ColumnType::Integer:
            return QStringLiteral("INTEGER");
        }
        return {};
    }
    QString recnoDeclaration() const override { return QStringLiteral("_recno INTEGER PRIMARY KEY AUTOINCREMENT"); }
    QString caseBlindCollation() const override { return QStringLiteral("COLLATE NOCASE"); }
    QString sameName(const QString &column) const override { return column + QStringLiteral(" = ?"); }
    qint64 recnoHighWater(const QString &table) override
    {
        auto s = prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
        s->bind(1, table);
        return s->step() ? s->column(0).toLongLong() : 0;
    }
    void keepRecnoAbove(const QString &table, qint64 recno) override
    {
        execute(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), {recno, table});
        // A table made again has no sequence row until its first row.
        if (changes() == 0 && recno > 0)
            execute(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES(?, ?)"), {table, recno});
    }
    QStringList counterTriggers(const QString &table, const QStringList &keyFields) const override
    {
        const QString t = u'"' + table + u'"';
        const QString row = QStringLiteral("UPDATE _counts SET %1 WHERE name = '") + table + QStringLiteral("'");
        auto trigger = [&](const QString &suffix) { return QStringLiteral("\"_tc_%1_%2\"").arg(table, suffix); };
        QStringList out;
        for (const char *suffix : {"i", "d", "u", "m"})
            out << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(trigger(QString::fromLatin1(suffix)));
        out << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW._deleted = 0 BEGIN %3; END")
                   .arg(trigger(QStringLiteral("i")), t, row.arg(QStringLiteral("live = live + 1")));
        out << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 WHEN OLD._deleted = 0 BEGIN %3; END")
                   .arg(trigger(QStringLiteral("d")), t, row.arg(QStringLiteral("live = live - 1")));
        out << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF _deleted ON %2 WHEN (OLD._deleted = 0) <> (NEW._deleted = 0)"
                              " BEGIN %3; END")
                   .arg(trigger(QStringLiteral("u")), t,
                        row.arg(QStringLiteral("live = live + CASE WHEN NEW._deleted = 0 THEN 1 ELSE -1 END")));
        if (!keyFields.isEmpty()) {
            QStringList cols, changed;
            for (const QString &f : keyFields) {
                cols << u'"' + f + u'"';
                changed << QStringLiteral("OLD.\"%1\" IS NOT NEW.\"%1\"").arg(f);
            }
            out << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 WHEN OLD._deleted = 0 AND (%4) BEGIN %5; END")
                       .arg(trigger(QStringLiteral("m")), cols.join(u','), t, changed.join(QStringLiteral(" OR ")),
                            row.arg(QStringLiteral("moves = moves + 1")));
        }
        return out;
    }

    bool withoutRowTriggers(const std::function<void()> &work) override
    {
        // A change of the setting expires this connection's prepared statements: each is
        // made again, with or without the triggers as the setting then is, when next run.
        int was = 1;  // what the call gives back is the setting after it: asked first
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &was);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        try {
            work();
        } catch (...) {
            sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, was, nullptr);
            throw;
        }
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, was, nullptr);
        return true;
    }

private:
    static int onBusy(void *self, int tries)
    {
        auto *b = static_cast<SqliteBackend *>(self);
        if (tries >= b->locks_->retries)
            return 0;
        if (b->locks_->retrySleepMs > 0)
            QThread::msleep(static_cast<unsigned long>(b->locks_->retrySleepMs));
        return 1;
    }

    sqlite3 *db_;
    QString path_;
    std::shared_ptr<LockSettings> locks_;  // shared with the statements, which retry busy reads
    bool memory_;
    std::unique_ptr<Statement> dataVersion_;
};

}  // namespace

std::unique_ptr<Backend> openSqliteBackend(const QString &path, bool create, const LockSettings &locks)
{
    // SQLite's memory statistics, which nothing reads, take one mutex of the whole process for
    // every allocation: with the SQLite ODBC driver reading on another thread the two
    // threads queue on it. Settable only before SQLite's first use; refused (and harmless)
    // after it.
    static const bool noMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    Q_UNUSED(noMemoryStatistics);
    const bool memory = path == u":memory:";
    if (!memory && !create && !QFileInfo::exists(path))
        throw StoreError(QStringLiteral("%1: database file not found").arg(path));
    // SQLite takes a file of zero bytes for a new database and would write into it.
    if (!memory && QFileInfo::exists(path) && QFileInfo(path).size() == 0)
        throw StoreError(QStringLiteral("%1: the database file is empty (0 bytes); it is left as it is").arg(path));
    sqlite3 *db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create || memory ? SQLITE_OPEN_CREATE : 0)
                      | SQLITE_OPEN_NOMUTEX;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close_v2(db);
        throw StoreError(QStringLiteral("%1: cannot open the database: %2").arg(path, msg));
    }
    sqlite3_extended_result_codes(db, 0);
    if (!registerSqlFunctions(db)) {
        sqlite3_close_v2(db);
        throw StoreError(QStringLiteral("%1: cannot register SQL functions").arg(path));
    }
    auto backend = std::make_unique<SqliteBackend>(db, path, locks);
    if (!memory) {
        // The data folder may lie on a network share: WAL needs shared memory between the
        // processes of one host and does not work over network file systems, so the
        // classic rollback journal is used. DELETE (the journal file is removed after
        // each commit) is the mode that behaves the same on every file system; a hot
        // journal left by a killed writer is rolled back by the next connection.
        // FULL synchronous makes a commit durable once COMMIT returns.
        auto mode = backend->prepare(QStringLiteral("PRAGMA journal_mode=DELETE"));
        mode->run();
        backend->execute(QStringLiteral("PRAGMA synchronous=FULL"));
        // 16 MB of page cache rather than SQLite's 2 MB: a write of tens of thousands of rows
        // (a period's chart rows marked deleted and appended) keeps the table and index
        // pages it goes back to in memory instead of reading them again and spilling them
        // to the journal midway. Taken only as pages are read; SQLite checks the cache
        // against the file at the start of every transaction, so other workstations'
        // commits are seen as before.
        backend->execute(QStringLiteral("PRAGMA cache_size=-16384"));
    }
    return backend;
}

void markFileDamaged(const QString &path)
{
    markDamaged(path);
}

bool isDamaged(const QString &path)
{
    QMutexLocker lock(&damage().mutex);
    return !damage().files.isEmpty() && damage().files.contains(fileKey(path));
}

void setDamageNotice(std::function<void(const QString &path)> notice)
{
    QMutexLocker lock(&damage().mutex);
    damage().notice = std::move(notice);
}

}  // namespace vmz::store
