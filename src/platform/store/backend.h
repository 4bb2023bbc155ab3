#pragma once

#include "platform/store/store_error.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

// The narrow interface through which the engine reaches a database file or server:
// prepared statements with bound values, transactions that take the write lock up front,
// and the change notice. The engine's SQL is the part common to SQLite and PostgreSQL
// ("?" parameters, double-quoted names); what differs (column types, the record
// number's sequence, the catalog of the schema, NULLs in orders) is asked of the backend.
namespace vmz::store {

// Where the column types of the engine's tables come from.
enum class ColumnType { Text, Real, Integer };

// One prepared statement. Values go in only as bound parameters.
class Statement {
public:
    virtual ~Statement() = default;

    // Binds `value` to parameter `index` (1-based). An invalid QVariant binds NULL; a
    // QDate binds its ISO text "2016-01-01" (a null QDate binds NULL); bool binds 0/1.
    // A text holding a control character other than tab, CR and LF that the parameter
    // writes into a field (a value of an INSERT, of an UPDATE's or an upsert's SET) is
    // refused with a StoreError naming the database, the table and the field, as
    // Cursor::setValue refuses it; in a condition it is bound (a server refuses a NUL
    // anywhere: it cannot be sent).
    virtual void bind(int index, const QVariant &value) = 0;
    // From now on texts are bound as they are, to move rows that are stored already (a
    // copy, a query's result, a new structure) without stopping at a text an earlier
    // program wrote.
    void keepStoredTexts() { keepsTexts_ = true; }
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
    // Makes the statement ready to run again keeping its bindings, for a caller that binds
    // every parameter anew: a backend may reuse the bound values' memory.
    virtual void rewind() { reset(); }

protected:
    bool keepsTexts() const { return keepsTexts_; }

private:
    bool keepsTexts_ = false;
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

    // Changes whenever another connection commits to the database (a rollback changes
    // nothing); cheap to ask.
    virtual qint64 changeCounter() = 0;

    virtual qint64 lastInsertId() const = 0;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    virtual int changes() const = 0;

    virtual void setLockSettings(const LockSettings &settings) = 0;
    virtual LockSettings lockSettings() const = 0;

    // --- what differs between SQLite and a server ------------------------------------
    // Whether the database lives on a database server (not a file of this workstation).
    virtual bool isServer() const { return false; }
    // How messages name a database of a server: "server 10.0.0.5:5432/vmz"; empty for a file.
    virtual QString location() const { return {}; }
    // Whether a table (or, with `index`, an index) of that name exists in the database.
    virtual bool hasObject(const QString &name, bool index) = 0;
    // The declared type of a column.
    virtual QString columnType(ColumnType type) const = 0;
    // The declaration of the record number: a number given by the database, never reused.
    virtual QString recnoDeclaration() const = 0;
    // The collation clause of the catalog's name columns, which compare case-blind.
    virtual QString caseBlindCollation() const = 0;
    // A condition comparing the text column `column` case-blind with one parameter.
    virtual QString sameName(const QString &column) const = 0;
    // A table of this connection's own database in SQL text, from its quoted name.
    virtual QString tableRef(const QString &quotedTable) const { return QStringLiteral("main.") + quotedTable; }
    // Whether orders name where NULLs go (a server's default differs from SQLite's,
    // which puts them first going up).
    virtual bool explicitNulls() const { return false; }
    // Whether an index may use the engine's SQL functions (the server has them built in).
    virtual bool indexesFunctions() const { return false; }
    // The highest record number ever given in `table` (0 when none).
    virtual qint64 recnoHighWater(const QString &table) = 0;
    // Makes the next record number of `table` come after `recno` and after every row's.
    virtual void keepRecnoAbove(const QString &table, qint64 recno) = 0;
    // The statements that (re)make the triggers keeping the row `table` of "_counts"
    // (name, live, moves) in every transaction that writes the table, whoever writes it:
    // `live` counts the rows not deleted, `moves` is raised when a row not deleted changes
    // a value of `keyFields` (the fields the declared orders read). `table` is the
    // catalog's name of a table checked by isValidName.
    virtual QStringList counterTriggers(const QString &table, const QStringList &keyFields) const = 0;
    // Runs `work` (statements of this connection) with the per-row triggers off, so that a
    // statement writing thousands of rows counts them once afterwards instead of row by row.
    // False, with `work` run as it is, where the counter's triggers count per statement
    // already (a server's).
    virtual bool withoutRowTriggers(const std::function<void()> &work)
    {
        work();
        return false;
    }

    // Called right after each commit() that went through, before the caller goes on:
    // lets a test make what follows a commit meet a failure (another connection's lock, a
    // connection ended). Empty: nothing is called.
    void setCommitObserver(std::function<void()> observer) { commitObserver_ = std::move(observer); }

protected:
    void committed() const
    {
        if (commitObserver_) {
            const auto observer = commitObserver_;
            observer();
        }
    }

private:
    std::function<void()> commitObserver_;
};

// A database server's connection settings (installation.ini [data_server]).
struct ServerSettings {
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database;
    QString user;
    QString password;  // never logged; scrubbed from every error text
    QString sslmode = QStringLiteral("prefer");
    int connectTimeoutSeconds = 5;
    // Put before every schema's name: lets tests keep their databases apart on one server.
    QString schemaPrefix;

    // From a libpq connection string "host=... port=... dbname=... user=... password=...".
    static ServerSettings fromConnInfo(const QString &conninfo);
};

// The PostgreSQL backend for the database `name`, a schema of the server's database (its
// name folded to lower case). With `create` a missing schema is created; otherwise it
// throws StoreError. Makes sure the engine's SQL functions exist on the server. Throws
// StoreError naming the server (never its password) when it cannot be reached within the
// connect timeout. A connection the server drops is made again at the first statement
// outside a transaction after the one that found it lost (which fails).
std::unique_ptr<Backend> openPostgresBackend(const ServerSettings &server, const QString &name, bool create,
                                             const LockSettings &locks);
// A connection to the server's database outside every schema, for queries over temporary
// views and for tools.
std::unique_ptr<Backend> openPostgresConnection(const ServerSettings &server, const LockSettings &locks = {});
// The name of the schema that holds the database `name` on the server.
QString serverSchema(const ServerSettings &server, const QString &name);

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
