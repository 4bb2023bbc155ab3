#pragma once

#include "platform/store/cursor.h"
#include "platform/store/database.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QVariantList>
#include <map>
#include <memory>

// A workstation's session: its open databases and its numbered table slots. A slot holds
// one Cursor (an open table or a query result) under an alias; slots are numbered from 1
// and fixed by convention (1 the work form's table, 2 GORAE, ...). Single-threaded.
namespace vmz::store {

// Rows of a query read straight into memory: values of fields typed as their fields
// (dates QDate ...), computed values as SQLite gives them (NULL invalid, qlonglong, double,
// QString). Every column is kept, hidden ones included.
struct QueryRows {
    QStringList columns;
    QList<QVariantList> rows;
};

struct QueryOutcome;

class Session {
public:
    explicit Session(const LockSettings &locks = {});
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // --- databases -----------------------------------------------------------------
    // Opens `<folder>/<name>.db` (or returns it when already open under that name).
    // Throws StoreError as Database::open does.
    Database &openDatabase(const QString &folder, const QString &name,
                           OpenMode mode = OpenMode::Existing);
    // Opens the database `name` on a database server (or returns it when already open
    // under that name). Throws StoreError as Database::openServer does.
    Database &openServerDatabase(const ServerSettings &server, const QString &name,
                                 OpenMode mode = OpenMode::Existing);
    // The open database of that name (case-blind), or nullptr.
    Database *database(QAnyStringView name) const;
    std::shared_ptr<Database> databasePtr(QAnyStringView name) const;
    QStringList databaseNames() const;
    // Closes the slots on its tables (dropping their pending edits) and the database.
    void closeDatabase(QAnyStringView name);

    const LockSettings &lockSettings() const { return locks_; }
    // Applies to every open database and to those opened later.
    void setLockSettings(const LockSettings &locks);

    // --- table slots --------------------------------------------------------------
    // Opens `table` of the open database `database` in slot `slot` under `alias` (the
    // table's name when empty), shared. A cursor already in the slot is closed first.
    // Throws StoreError for an unknown database or table, a slot below 1, or an alias
    // in use in another slot (case-blind).
    Cursor &open(int slot, const QString &database, const QString &table,
                 const QString &alias = {}, Buffering buffering = Buffering::None);
    Cursor &open(int slot, Database &database, const QString &table,
                 const QString &alias = {}, Buffering buffering = Buffering::None);

    // The cursor in the slot. Throws StoreError when the slot is empty.
    Cursor &slot(int slot);
    // The cursor under that alias (case-blind), or nullptr.
    Cursor *find(QAnyStringView alias);
    bool isOpen(int slot) const;
    // The slot that holds the alias, or 0.
    int slotOf(QAnyStringView alias) const;
    // The lowest empty slot from `from` on that is not a fixed slot.
    int freeSlot(int from = 1) const;
    // Slots the program keeps for tables it opens by number (the work form's table, the
    // masters, the curve tables ...). A table opened "in the next free slot" never lands in
    // one, so a fixed table opened there later cannot replace it. open() still takes them.
    void setFixedSlots(const QList<int> &fixed);
    bool isFixedSlot(int slot) const;
    QList<int> openSlots() const;
    // Closes the cursor in the slot; its pending edits are dropped, so callers commit
    // or ask first. An empty slot is left alone.
    void close(int slot);
    void closeAll();

    // The selected slot: the one the shared steps work on when they name none.
    void select(int slot) { selected_ = slot; }
    int selected() const { return selected_; }
    // The cursor in the selected slot; throws when it is empty.
    Cursor &current() { return this->slot(selected_); }

    // What the session holds at one moment: its databases, slots and attachments.
    struct Mark {
        QStringList databases;  // upper-cased names
        QList<int> tableSlots;
        QStringList attached;
    };
    Mark mark() const;
    // Gives back what was taken since `mark`: closes the slots that were empty then (dropping
    // their pending edits) and the databases opened since, and detaches what queries attached
    // since. What was held then stays.
    void giveBack(const Mark &mark);

    // --- queries --------------------------------------------------------------------
    // Runs the SELECT `sql` with `params` bound over the tables of every open database
    // and the query results of the session, and puts its rows into a new cursor in
    // `slot` under `alias` (a table of the session's private memory database, which can
    // be read, ordered, edited and queried again; it disappears with the slot).
    //
    // Tables are named plainly (GORAE, "회수수"); a query result of the session shadows
    // a table of the same name, and a name found in several databases means the one
    // opened first. Deleted rows are not seen. A query whose tables are all on a database
    // server runs there (over views of the session that hide deleted rows), in the
    // server's SQL: a column neither grouped nor aggregated is refused there, so grouped
    // queries write vmz_last() or an aggregate. A query naming tables of the server and
    // of this workstation together throws StoreError naming them. The hidden record number
    // of each table is `_recno`. The result's fields take the type, width and decimals
    // of the fields they read; computed columns become Integer, Numeric (width 20,
    // decimals 6, values rounded to them), Memo for texts over 254 bytes, else Character
    // as wide as the widest value; a column named `_recno`, `_deleted` or `_rev` is
    // left out. The text helpers of sql_functions.h can be used.
    //
    // Grouping: SQLite accepts a column that is neither grouped nor aggregated, but it
    // does not take the last record of the group. With exactly one min() or max() in
    // the query such a column comes from the row holding that minimum or maximum;
    // otherwise from one row of the group that SQLite does not define (SQLite 3.40
    // gives the first row it reads for the group). Where the last record of the group
    // is meant, write vmz_last(column, _recno): the value from the row with the highest
    // record number of the group, whatever order the rows are read in.
    Cursor &query(int slot, const QString &alias, const QString &sql,
                  const QVariantList &params = {});
    // The same query, rows read into memory instead of a slot.
    QueryRows fetch(const QString &sql, const QVariantList &params = {});
    // The databases attached for queries now (upper-cased names), at most SQLite's limit.
    QStringList attachedDatabases() const { return attached_; }

private:
    Database &queryDatabase();
    // Attaches the databases whose tables `sql` names and puts a view that hides deleted
    // rows over each such table.
    void prepareViews(const QString &sql);
    void attach(const QString &key, const QSet<QString> &needed);
    void detach(const QString &key);
    void dropView(const QString &view);
    QList<std::pair<QString, QString>> serverTables(const QString &sql) const;
    void beginServerQuery(const QList<std::pair<QString, QString>> &tables);
    void endServerQuery();
    // `fieldRows`: the rows also as the result's fields hold them (a result table's), not
    // only as read (a fetch's).
    QueryOutcome runQuery(const QString &sql, const QVariantList &params, bool fieldRows = true);

    LockSettings locks_;
    std::map<QString, std::shared_ptr<Database>> databases_;  // key: upper-cased name
    QStringList openOrder_;
    std::map<int, std::unique_ptr<Cursor>> slots_;
    int selected_ = 1;
    QList<int> fixed_;
    std::shared_ptr<Database> queryDb_;
    // Upper-cased names of the databases attached to queryDb_, the least recently queried
    // first: SQLite allows only a few attachments, so the oldest one a query does not need
    // gives way.
    QStringList attached_;
    // The session's views over tables, by upper-cased name: the upper-cased name of the
    // database they read (empty for a query result of the session).
    QHash<QString, QString> views_;
    // Queries over the server's tables: one connection, and the temporary views of the
    // running query, named like the tables (lower case) -> upper-cased database name, table.
    std::unique_ptr<ServerSettings> server_;
    std::unique_ptr<Backend> serverQuery_;
    QHash<QString, std::pair<QString, QString>> serverViews_;
};

}  // namespace vmz::store
