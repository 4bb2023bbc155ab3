#pragma once

#include "platform/store/backend.h"
#include "platform/store/field.h"
#include "platform/store/store_error.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// A database: one SQLite file `<name>.db` in a folder (or one schema of a PostgreSQL
// server's database), holding tables defined in code.
// Each table carries three hidden columns besides its fields: `_recno` (the record
// number, stable for the row's life and never reused), `_deleted` (1 once the row is
// deleted; such rows are invisible to every read, count, copy and query until the table
// is packed) and `_rev` (the row revision, raised by every write, which makes commits
// optimistic). The catalog tables `_tables`, `_fields` and `_orders` keep each table's
// fields (type, width, decimals, version) and declared orders; `_counts` holds each table's
// row counter, kept by triggers in every transaction that writes the table (ensureCounter).
//
// Every write refuses a text holding a control character other than tab, CR and LF (see
// Statement::bind), except the writes that move rows as they are (replaceStructure,
// fillTable, appendRows, updateRows, appendFrom) and copyFrom, which names each such text.
//
// Structure changes (create, add, widen, replace, pack) run each in one transaction under
// the write lock. Other workstations notice them at their next statement; a cursor they
// hold open keeps its old field list until it is opened again.
namespace vmz::store {

enum class OpenMode {
    Existing,         // a missing file throws StoreError
    CreateIfMissing,  // a missing file is created, empty
};

class Database {
public:
    // Opens `<folder>/<name>.db`. `name` must satisfy isValidName. Throws StoreError naming
    // the file when it is missing (OpenMode::Existing), empty (zero bytes, in either mode:
    // left as it is, nothing written) or not a database.
    static std::shared_ptr<Database> open(const QString &folder, const QString &name,
                                          OpenMode mode = OpenMode::Existing,
                                          const LockSettings &locks = {});
    // The database `name` on a database server (a schema of the server's database).
    // Throws StoreError when it is missing (OpenMode::Existing) or the server cannot be
    // reached within the connect timeout (naming the server, never the password).
    static std::shared_ptr<Database> openServer(const ServerSettings &server, const QString &name,
                                                OpenMode mode = OpenMode::Existing, const LockSettings &locks = {});
    // A private database in memory, for query results and scratch tables.
    static std::shared_ptr<Database> openMemory(const QString &name, const LockSettings &locks = {});

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &name() const { return name_; }
    // The file of the database; empty for a database in memory.
    QString filePath() const;
    // How messages name the database: its file's name in the data folder ("ZNQC_KDBF.db"),
    // the name of a database in memory, or the name and the server
    // ("ZNQC_KDBF (server 10.0.0.5:5432/vmz)").
    QString label() const;

    // --- tables -------------------------------------------------------------------
    bool hasTable(QAnyStringView table) const;
    QStringList tableNames() const;
    // The stored definition of a table (fields in column order, declared orders).
    // Throws StoreError when the table does not exist.
    TableDef definition(QAnyStringView table) const;

    // Creates the table with the definition's fields and orders. Throws StoreError when
    // it exists already or the definition has a problem.
    void createTable(const TableDef &def);
    // Creates the table when missing; otherwise adds the fields the stored table lacks
    // (empty in every row), widens Character fields declared wider than stored, gives
    // Numeric fields the whole digits and decimals declared beyond the stored ones (values
    // kept as stored) and makes the indexes of declared orders that are missing. Nothing
    // is ever dropped or narrowed. Returns whether anything changed; takes the write lock only then.
    bool ensureTable(const TableDef &def);
    // Adds one field, empty in every row. Throws when a field of that name exists.
    void addField(QAnyStringView table, const FieldDef &field);
    // Makes a Character field `width` bytes wide; stored values are kept. A width not
    // above the current one changes nothing.
    void widenField(QAnyStringView table, QAnyStringView field, int width);
    // Replaces the table's structure by `def` (same table name) keeping its rows: every
    // value goes into the field of the same name (case-blind), converted to the new type
    // and cut to the new width; values of fields the new structure lacks are dropped; new
    // fields are empty; deleted rows are dropped on the way. Record numbers are kept.
    void replaceStructure(const TableDef &def);
    // Drops the table. Throws when it does not exist.
    void dropTable(QAnyStringView table);

    // Removes the deleted rows for good. Returns how many went.
    int pack(QAnyStringView table);
    // Removes every row.
    void emptyTable(QAnyStringView table);
    // Replaces every row of `table`, deleted ones too, by the rows `next` gives, in that
    // order, with record numbers after every one given before. `next` fills `row` (as many
    // values as `fields`, in their order) and returns false after the last row; a row's
    // values go into the table's field of the same name (case-blind), converted and cut as
    // by FieldDef::normalize; fields `fields` lacks stay empty. For many rows: the table is
    // emptied by making it again, and its orders' indexes, count index and row counter are
    // made once after the last row (the counter's moves raised, so cursors read again).
    // One transaction under the write lock; `next` runs inside it (it may wait for rows
    // read elsewhere). All or nothing: a refused lock, a failed write or an exception from
    // `next` rolls everything back, leaving the table as it was, and throws (StoreError,
    // or `next`'s exception). Returns the number of rows written.
    //
    // With GivenValues::AsHeld the rows' values are taken as they are: the caller gives them
    // as the table's fields hold them (read from fields of the same definitions, or
    // normalised by them), so that a scratch table refilled with tens of thousands of rows
    // converts none of them twice.
    enum class GivenValues { Convert, AsHeld };
    qint64 fillTable(QAnyStringView table, const QList<FieldDef> &fields,
                     const std::function<bool(QVariantList &row)> &next, GivenValues held = GivenValues::Convert);
    // Runs `work` as one transaction under the write lock (waiting for it as the
    // LockSettings say): all of it or, when it throws, nothing. Throws StoreError on a
    // refused lock or a failed write, having rolled back. appendRows, removeWhere and
    // updateRows called inside join it.
    void writeTransaction(const std::function<void()> &work);
    // Appends the rows `next` gives (values in the order of `fields`, fields of the table
    // by name; others blank), each value converted and cut as by FieldDef::normalize, in
    // grouped statements. New record numbers. Returns the number of rows appended.
    qint64 appendRows(QAnyStringView table, const QList<FieldDef> &fields,
                      const std::function<bool(QVariantList &row)> &next);
    // Marks deleted every row not deleted for which `condition` holds: SQL over the
    // table's fields from the program's own text, values only as "?" bound from `params`.
    // Returns the number of rows marked.
    int removeWhere(QAnyStringView table, const QString &condition, const QVariantList &params = {});
    // For each row `next` gives (its record number and the values of `fields`), writes the
    // values into that row when it is not deleted, raising its revision: one statement
    // prepared once. Returns the number of rows written.
    qint64 updateRows(QAnyStringView table, const QStringList &fields,
                      const std::function<bool(qint64 &recno, QVariantList &values)> &next);
    // Makes sure an index serves the order `keys` (SQL key terms over the table's
    // fields) for the rows not deleted. The declared orders' indexes are made with the
    // table (createTable, ensureTable, replaceStructure), so this only reads the catalog
    // for them. Another order's index is created here when the write lock is free at once
    // (never waiting for another workstation's commit). Terms calling the engine's own SQL
    // functions are not indexed (other programs reading the file would lack them). Returns
    // whether such an index exists afterwards; a busy lock or a term that cannot be
    // indexed gives false and the order is then sorted when read.
    bool ensureIndex(QAnyStringView table, const QStringList &keys);
    // Makes sure the small index that cursors count a table's rows with is there (a table
    // written by an earlier version lacks it), creating it when the write lock is free at
    // once. Returns whether it is there afterwards.
    bool ensureCountIndex(QAnyStringView table);
    // Makes sure the table's row counter is there (the row "_counts" of the table, kept by
    // triggers in every writing transaction: rows not deleted, and a number raised when a
    // row's declared-order fields change), creating it when the write lock is free at once
    // (a table written by an earlier version lacks it). Returns whether it is there.
    bool ensureCounter(QAnyStringView table);
    // The fields that the keys of the table's declared orders read: a change of one of them
    // raises the counter's moves.
    static QStringList keyFields(const TableDef &def);
    // Rows not deleted.
    qint64 count(QAnyStringView table) const;
    // Appends to `table` every row of `sourceTable` in `source` (which may be this
    // database) that is not deleted; values go into fields of the same name, converted
    // and cut as by FieldDef::normalize; other fields stay empty. New record numbers.
    // Returns the number of rows appended.
    qint64 appendFrom(QAnyStringView table, Database &source, QAnyStringView sourceTable);

    // A text of a copy's source holding characters that no field holds (control characters
    // other than tab, CR and LF, as Cursor::setValue refuses them), which files written by
    // earlier programs may hold.
    struct RefusedText {
        QString table;
        qint64 recno = 0;
        bool deleted = false;  // the row is a deleted one (copied still deleted)
        QString field;
        QString text;  // as stored
    };
    // Copies every table of `source` into this database, which has none: the catalog, each
    // row with its record number, revision and deleted flag, the record numbers already
    // given (none is given again) and the orders' indexes, all in one transaction. Returns
    // the number of tables and rows copied. Throws StoreError, having written nothing, when
    // this database has tables or the copy fails.
    // Each text holding characters no field holds is given to `refused` (when set), in the
    // order of tables and records. With `leaveOut` it is copied without those characters
    // (counted in `changed`); otherwise the copy reads on to find every such text, writes
    // nothing and throws StoreError saying how many there are.
    struct CopyCount {
        int tables = 0;
        qint64 rows = 0;
        qint64 changed = 0;  // texts copied without the characters no field holds
    };
    CopyCount copyFrom(Database &source, bool leaveOut = false,
                       const std::function<void(const RefusedText &)> &refused = {});

    // --- change notice -----------------------------------------------------------
    // A number that changes when another connection (another workstation or another
    // Database object on the same file) commits to this database; own commits leave it.
    // One cheap PRAGMA (on a server, one empty round trip reading the commits' notices),
    // fit to be asked once a second by a grid.
    qint64 dataVersion();
    // Raised by every commit and structure change made through this object.
    qint64 localVersion() const { return localVersion_; }

    // --- locks --------------------------------------------------------------------
    void setLockSettings(const LockSettings &locks);
    LockSettings lockSettings() const;

    // The connection, for the engine's cursors and for queries.
    Backend &backend() { return *backend_; }

    // Called by the engine after each write of its own.
    void noteLocalWrite() { ++localVersion_; }

    // --- commits whose reply is lost ------------------------------------------------
    // Writes, inside the open write transaction, a token of this connection's that makes
    // the transaction's commit knowable afterwards (the row "_commits" of this Database
    // object). Returns the token.
    QString writeCommitToken();
    // Whether the transaction that wrote `token` is committed: asked after a COMMIT whose
    // reply was lost. Asked under the write lock (waiting as the LockSettings say), which
    // that transaction holds until it has ended, so that "not there" means "not stored"
    // also when the server finishes the COMMIT after the reply was lost. A connection found
    // lost is made again once; throws StoreError when the database still cannot be asked
    // or the lock stays refused.
    bool commitStored(const QString &token);

private:
    Database(QString name, std::unique_ptr<Backend> backend);
    void initCatalog();
    void writeCatalog(const TableDef &def);
    void createIndexes(const TableDef &def);
    void createTableNow(const TableDef &def);
    void createColumns(const TableDef &def);
    bool lacksIndexes(const TableDef &def) const;
    void makeCounter(const TableDef &def);
    bool hasCounter(const QString &table) const;
    // Runs `write`, which returns by how much it changed the table's rows not deleted, with
    // the counter's per-row triggers off, and counts that change once.
    void countedOnce(const TableDef &def, const std::function<qint64()> &write);
    bool createIndexNow(const QString &sql);
    template <typename Fn>
    void inWriteTransaction(Fn &&fn);
    // Runs `fn` in the open write transaction, or in one of its own.
    template <typename Fn>
    void inOrJoining(Fn &&fn);

    QString name_;
    std::unique_ptr<Backend> backend_;
    qint64 localVersion_ = 0;
    QSet<QString> counted_;  // upper-cased names of tables known to have the count index
    QSet<QString> countersMade_;  // upper-cased names of tables known to have the row counter
    QString holder_;            // this object's key in "_commits"
    bool tokensThere_ = false;  // "_commits" known to exist
};

// Quotes a name checked by isValidName for use in SQL text ("GORAE"). Throws StoreError
// for a name that is not valid.
QString quoted(QStringView name);

}  // namespace vmz::store
