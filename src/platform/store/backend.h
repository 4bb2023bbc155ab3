#pragma once

#include "platform/store/store_error.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

// The narrow interface through which the engine reaches a database file or server:
// prepared statements with bound values, transactions that take the write lock up front,
// and the change notice. The engine speaks SQLite's SQL dialect through it; another
// server can serve the same tables later by implementing these two classes.
namespace vmz::store {

// One prepared statement. Values go in only as bound parameters.
class Statement {
public:
    virtual ~Statement() = default;

    // Binds `value` to parameter `index` (1-based). An invalid QVariant binds NULL; a
    // QDate binds its ISO text "2016-01-01" (a null QDate binds NULL); bool binds 0/1.
    virtual void bind(int index, const QVariant &value) = 0;
    void bindAll(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            bind(i + 1, values[i]);
    }

    // Runs to the next result row; false when done. Throws StoreError on failure,
    // including a lock still refused after the configured retries.
    virtual bool step() = 0;
    // Steps to the end, for statements without results.
    void run()
    {
        while (step()) {
        }
    }

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // A column of the current row: NULL is an invalid QVariant, integers qlonglong,
    // reals double, texts QString, blobs QByteArray.
    virtual QVariant column(int column) const = 0;
    // The table and column a result column reads directly, if any (empty otherwise).
    virtual QString originTable(int column) const = 0;
    virtual QString originColumn(int column) const = 0;
    virtual QString originDatabase(int column) const = 0;

    // Makes the statement ready to run again; bindings are cleared.
    virtual void reset() = 0;
};

enum class LockResult { Granted, Refused };

// One connection to one database.
class Backend {
public:
    virtual ~Backend() = default;

    virtual QString filePath() const = 0;

    // Throws StoreError when the SQL does not compile.
    virtual std::unique_ptr<Statement> prepare(const QString &sql) = 0;
    // Prepares, binds and runs a statement without results.
    void execute(const QString &sql, const QVariantList &params = {})
    {
        auto st = prepare(sql);
        st->bindAll(params);
        st->run();
    }

    // Opens a transaction holding the write lock from its start, waiting for a lock held
    // elsewhere up to the configured retries. Refused: no transaction is open.
    virtual LockResult beginWrite() = 0;
    // Commits the open transaction. Refused: the commit could not take the lock it needs,
    // and the transaction has been rolled back, so nothing of it is written.
    // Throws StoreError on any other failure, after rolling back.
    virtual LockResult commit() = 0;
    // Rolls back the open transaction, if any.
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;

    // Changes whenever another connection commits to the database; cheap to ask.
    virtual qint64 changeCounter() = 0;

    virtual qint64 lastInsertId() const = 0;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    virtual int changes() const = 0;

    virtual void setLockSettings(const LockSettings &settings) = 0;
    virtual LockSettings lockSettings() const = 0;
};

// The SQLite backend for the database file at `path`. With `create` a missing file is
// created; otherwise a missing file throws StoreError. A file of zero bytes is refused
// either way (a copy or sync that truncated a database is not a new one) and left as it
// is. Registers the engine's SQL functions (see sql_functions.h) on the connection.
//
// Errors name the file. Once SQLite reports the file damaged (malformed pages, not a
// database: found at the open, which reads the header, the schema and the catalog, or at
// any later read), every connection of this run refuses to write to it: beginWrite()
// throws, and the damage notice is given once.
std::unique_ptr<Backend> openSqliteBackend(const QString &path, bool create, const LockSettings &locks);

// Whether the file at `path` was found damaged in this run.
bool isDamaged(const QString &path);
// Marks the file damaged for the run (gives the notice the first time).
void markFileDamaged(const QString &path);
// Called once per file when it is first found damaged, with its path (the shell tells
// the user which file and where its backups are); possibly on the thread of a FileCheck.
// Empty: no notice.
void setDamageNotice(std::function<void(const QString &path)> notice);

}  // namespace vmz::store
