#pragma once

#include "platform/store/database.h"
#include "platform/store/field.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// An open table in a table slot: alias, order, filter, record pointer, buffered edits.
namespace vmz::store {

enum class Buffering {
    None,   // every field write is stored at once (last writer wins, like a locked record)
    Row,    // a row's edits are committed when the pointer leaves the row, or by commit()
    Table,  // edits are kept until commit(); revert() drops them
};

enum class CommitStatus {
    Done,         // every pending row was written (or nothing was pending)
    LockRefused,  // the write lock stayed held elsewhere after the retries; nothing written,
                  // every edit still pending
    Conflict,     // rows changed or deleted elsewhere since they were read; nothing written,
                  // every edit still pending; `conflicts` names them
    Failed,       // the database failed (disk full, file gone ...); nothing written,
                  // every edit still pending; `error` says why
};

struct CommitResult {
    CommitStatus status = CommitStatus::Done;
    QList<qint64> conflicts;  // record numbers of the conflicting rows
    QString error;
    // Record numbers given to rows appended under buffering: temporary (negative)
    // number -> stored record number.
    QHash<qint64, qint64> assigned;
    int written = 0;  // rows inserted, updated or deleted

    bool ok() const { return status == CommitStatus::Done; }
};

enum class CommitMode {
    Optimistic,  // a row changed elsewhere since it was read is a conflict
    Force,       // pending values overwrite whatever is stored (the caller decided); a row
                 // deleted elsewhere is still a conflict
};

class Cursor {
public:
    Cursor(std::shared_ptr<Database> db, const QString &table, const QString &alias = {},
           Buffering buffering = Buffering::None);
    ~Cursor();
    Cursor(const Cursor &) = delete;
    Cursor &operator=(const Cursor &) = delete;

    const QString &alias() const { return alias_; }
    const QString &tableName() const { return table_; }
    Database &database() { return *db_; }
    std::shared_ptr<Database> databasePtr() const { return db_; }
    // The table's fields as they were when the cursor was opened.
    const TableDef &definition() const { return def_; }
    QStringList fieldNames() const { return def_.fieldNames(); }
    bool hasField(QAnyStringView field) const { return def_.indexOf(field) >= 0; }

    // --- order and filter --------------------------------------------------------
    // Each re-reads the rows and puts the pointer on the same record when it is still
    // visible, otherwise on the first row. Key terms and conditions are SQL over the
    // table's fields written by the program; values go in as `params`. Throw StoreError
    // when a field is unknown or the SQL does not compile.
    void setOrder(const Order &order);
    // A declared order of the table by its name ("거래처별"). Throws when it has none.
    void setOrder(QAnyStringView orderName);
    const Order &order() const { return order_; }
    // Only rows meeting `condition` are visible ("nap_code = ?"); empty: all rows.
    void setFilter(const QString &condition, const QVariantList &params = {});
    const QString &filter() const { return filter_; }

    // --- record pointer -----------------------------------------------------------
    // Moves return whether the pointer now stands on a row. With a row's pending edits
    // under row buffering, leaving the row commits them first (see lastCommit()).
    bool first();
    bool last();
    bool next();      // past the last row: eof()
    bool previous();  // before the first row: bof(), the pointer stays on the first row
    bool skip(int rows);
    // To the row with that record number if it is visible; otherwise false and the
    // pointer stays.
    bool go(qint64 recno);
    // To the first row in order, from the first row, that meets the SQL `condition`
    // (pending edits are tested with their pending values); none: false and eof().
    bool locate(const QString &condition, const QVariantList &params = {});
    // To the first row in order whose value of the order's first key term begins with
    // the text `key` (prefix equality; an exact match for numbers and dates); with
    // several `keys`, the leading terms must equal and the last one begins with it.
    // None: false and eof(). Throws on record-number order.
    bool seek(const QVariant &key);
    bool seek(const QVariantList &keys);
    // To the first row in order for which `test` (reading the cursor, pending edits
    // included) returns true; none: false and eof(). Reads every row up to the match.
    bool locateWhere(const std::function<bool(const Cursor &)> &test);

    bool eof() const;
    bool bof() const { return bof_; }
    // Whether the pointer stands on a row (neither eof nor an empty table).
    bool onRow() const;
    // Record number of the current row (negative for a row appended and not yet
    // committed); 0 at eof.
    qint64 recno() const;
    // Order, filter and seek work on stored values: a pending edit of a key field
    // moves its row at the next refresh after the commit, and a row appended and not
    // yet committed stands at the end of the order and is not found by seek().
    //
    // Visible rows in the current order and filter (rows deleted here are not counted).
    // Without a filter read with the rows, in the same statement, from the table's row
    // counter (kept by the database in every commit, whoever commits); with a filter counted
    // once per read by one COUNT over the rows it keeps. Rows committed elsewhere since the
    // last read are seen after refresh().
    int count() const;
    // 0-based place of the current row in the order; count() at eof. Known after first(),
    // last() and the moves from there, and kept over a re-read (from the rows committed
    // since, read by record number) unless rows were deleted or moved in the order
    // meanwhile; after go(), seek() or locate(), and after such a re-read, counted once
    // (the rows after it when few, else the rows before it).
    int position() const;
    bool goPosition(int position);
    // Record number at a place of the order, without moving the pointer (grids).
    qint64 recnoAt(int position) const;

    // --- fields of the current row --------------------------------------------------
    // The field's value (pending edit if any, else stored), typed as FieldDef says;
    // at eof the field's blank value. Throws StoreError for an unknown field.
    QVariant value(QAnyStringView field) const;
    QVariant operator[](QAnyStringView field) const { return value(field); }
    QString text(QAnyStringView field) const;
    double number(QAnyStringView field) const;
    QDate date(QAnyStringView field) const;
    bool flag(QAnyStringView field) const;
    // A field of any visible or pending row by record number, without moving.
    QVariant valueOf(qint64 recno, QAnyStringView field) const;

    // Writes the field of the current row (normalized as FieldDef::normalize says) into
    // the buffer, or at once without buffering. Throws StoreError at eof, for an unknown
    // field, and, without buffering, when the lock is refused or the row is gone.
    void setValue(QAnyStringView field, const QVariant &value);
    // Appends a blank row and puts the pointer on it. Under buffering the row gets a
    // temporary negative record number until committed. Returns the record number.
    qint64 append();
    // Deletes the current row: it disappears from this cursor at once (under buffering,
    // from the table at commit) and the pointer moves to the next row.
    void remove();

    // --- buffering -----------------------------------------------------------------
    Buffering buffering() const { return buffering_; }
    // Switching commits nothing; pending edits stay pending.
    void setBuffering(Buffering buffering) { buffering_ = buffering; }
    bool hasPending() const { return !pending_.isEmpty(); }
    // Record numbers of rows with pending edits, appends or deletions.
    QList<qint64> pendingRecords() const;
    bool isPending(qint64 recno) const { return pending_.contains(recno); }
    // Whether the row is deleted here and its deletion not yet committed (no read shows it).
    bool isPendingDeletion(qint64 recno) const
    {
        const auto p = pending_.constFind(recno);
        return p != pending_.cend() && p->deleted;
    }

    // Writes every pending row in one transaction under the write lock (retried as the
    // database's LockSettings say). All or nothing; the result says which. After Done
    // the rows' revisions are current and nothing is pending.
    CommitResult commit(CommitMode mode = CommitMode::Optimistic);
    // Drops every pending edit; appended rows vanish, deleted rows reappear, and edited
    // rows are read again from the table.
    void revert();
    // Drops the pending edits of one row and reads it again (after a conflict: reload).
    void revert(qint64 recno);
    // Takes back the pending deletion of these rows: they are visible again with the
    // edits they had before they were deleted. Rows not pending deletion are left alone.
    void undelete(const QList<qint64> &recnos);
    // The outcome of the last commit, including the implicit one of row buffering.
    const CommitResult &lastCommit() const { return lastCommit_; }

    // --- other workstations' changes --------------------------------------------------
    // Reads the table again as it is now (rows committed elsewhere become visible, the
    // count is counted anew): the rows around the pointer, a few index reads whatever the
    // table's size. Pending edits stay; the pointer stays on its record when still
    // visible, else goes to the first row.
    void refresh();
    // refresh() when the database changed elsewhere since the cursor last read it.
    // Returns whether it refreshed. Cheap otherwise (one PRAGMA).
    bool refreshIfChanged();

    // The table slot the cursor sits in (0 when none); set by the session.
    int slotNumber() const { return slot_; }
    void setSlotNumber(int slot) { slot_ = slot; }

    // How many rows the cursor reads at a time around the pointer (and around the rows a
    // grid asks for). The cursor never holds the whole order: it keeps a window of keys
    // (order values and record number) and moves by keyset statements. A small value lets
    // tests reach the window's edges with few rows; every cursor made afterwards uses it.
    static void setWindowRows(int rows);
    static int windowRows();

private:
    struct StoredRow {
        qint64 recno = 0;
        qint64 rev = 0;
        QVector<QVariant> values;
    };
    struct PendingRow {
        qint64 baseRev = 0;
        bool isNew = false;
        bool deleted = false;
        QVector<QVariant> values;
        QVector<bool> changed;
    };
    // A stored row's place in the order: its key values as SQLite gives them.
    struct Key {
        qint64 recno = 0;
        QVariantList values;
    };
    // Consecutive stored rows of the order.
    struct Window {
        std::vector<Key> rows;
        qint64 start = -1;  // place of rows[0] in the order; -1 not known yet
        qint64 after = -1;  // stored rows after rows.back(); -1 not known yet
        void clear()
        {
            rows.clear();
            start = -1;
            after = -1;
        }
        qint64 size() const { return static_cast<qint64>(rows.size()); }
    };
    struct Term {
        QString expr;
        bool desc = false;
    };
    enum class At { Row, Tail, End };

    int fieldIndex(QAnyStringView field) const;
    void ensureLoaded() const;
    QString selectColumns() const;
    QString tableSql() const;
    // A condition of the program's SQL as a truth value of the backend.
    QString truth(const QString &condition) const;
    // Reads the rows again, the pointer on `keepRecno` when still visible; when the read
    // fails the cursor is left stale and reads again at its next use.
    void reload(qint64 keepRecno);
    void readAgain(qint64 keepRecno);
    void markStale(qint64 keepRecno);
    bool fetch(qint64 recno, StoredRow *row) const;
    const QVector<QVariant> *currentValues() const;
    void writeNow(int field, const QVariant &value);
    void afterCommit(const CommitResult &result, bool reorder);
    // After a commit whose outcome could not be asked: asks again; when it is stored, its
    // rows are no longer pending (a row edited since stays pending over the stored one).
    // Returns true with `result` when that ends the commit; `assigned` gets the record
    // numbers the stored one gave.
    bool settleUnknownCommit(CommitResult &result, QHash<qint64, qint64> &assigned);

    // --- the window machinery (cursor.cpp) ---
    QVariantList hiddenRows() const;  // stored rows pending deletion here
    // The conditions every read of stored rows has; without `listHidden` the rows pending
    // deletion here are left for the caller to skip.
    QString baseWhere(QVariantList *params, bool listHidden = true) const;
    QString orderBy(bool reverse) const;
    QString beyond(const Key &key, bool forward, bool inclusive, bool nullTail, QVariantList *params) const;
    bool leadingNullTail(const Key &key, bool forward) const;
    std::vector<Key> readKeys(const Key *from, bool forward, bool inclusive, int limit, qint64 offset = 0) const;
    std::vector<Key> readStoredKeys(const Key *from, bool forward, bool inclusive, int limit, qint64 offset,
                                    bool listHidden) const;
    qint64 countBeyond(const Key &key, bool forward, qint64 cap) const;
    qint64 countPast(const Key &key, bool forward) const;
    bool keyOf(qint64 recno, Key *key) const;
    Key readKey(const Statement &st) const;
    qint64 storedCount() const;
    qint64 tailIndex(qint64 recno) const;
    bool extendForward(Window &w, qint64 *droppedFront) const;
    bool extendBackward(Window &w, qint64 *prepended) const;
    void placeAround(const Key &key);
    bool toFirstStored();
    bool toLastStored();
    bool stepForward();
    bool stepBackward();
    void settle(qint64 left);
    bool windowAt(qint64 position) const;
    void dropWindows();
    void readMark();
    bool placeCarries() const;
    void carryPlace(const Key &key, qint64 oldPlace, qint64 oldSeen, qint64 oldLive);
    QString countsSql() const;
    // "<file>: <table>" for messages.
    QString where() const;

    std::shared_ptr<Database> db_;
    QString table_;
    QString alias_;
    TableDef def_;
    Buffering buffering_;
    int slot_ = 0;

    Order order_;
    QList<Term> terms_;
    QString filter_;
    QVariantList filterParams_;

    bool loaded_ = false;  // read at the first use, so that an order set right after
                           // opening reads the table once
    qint64 staleKeep_ = 0;  // where the pointer goes at the next read after a failed one
    QHash<QString, int> names_;  // lower-cased field name -> index
    bool bof_ = false;

    // The pointer: on a stored row of nav_, on a row of the tail, or at the end.
    At at_ = At::End;
    qint64 cur_ = 0;
    mutable Window nav_;         // around the pointer
    mutable Window look_;        // around the rows a grid asked for last
    mutable qint64 count_ = -1;  // stored rows visible; -1 not counted since the last read
    // Rows shown after the stored ones: appended here and not yet read back in the order
    // (temporary numbers until committed), in the order they were added.
    std::vector<qint64> tail_;
    // Rows committed by others after the last read stay out of sight until the next one:
    // record numbers are never reused, so the highest given at the read bounds them.
    qint64 seenMax_ = 0;
    // The table's row counter as it was at the last read, with seenMax_ (-1: none): the rows
    // not deleted, and the changes of declared-order fields.
    qint64 live_ = -1;
    qint64 moves_ = -1;
    bool keysCounted_ = true;  // the order reads only fields whose changes the counter sees

    // The row valueOf() read last: a grid reads a row's cells one after the other.
    mutable StoredRow peek_;
    mutable qint64 peekStamp_ = -1;
    qint64 reads_ = 0;  // raised by every re-read

    mutable StoredRow cache_;
    mutable bool cacheValid_ = false;
    mutable qint64 cacheStamp_ = -1;
    mutable qint64 cacheDataVersion_ = -1;

    QHash<qint64, PendingRow> pending_;
    // A commit whose reply was lost and whose outcome the database could not yet tell: its
    // token, the rows it wrote as they were, and its result had it gone through.
    struct UnknownCommit {
        QString token;
        QHash<qint64, PendingRow> rows;
        CommitResult result;
        bool reorder = false;
    };
    std::optional<UnknownCommit> unknownCommit_;
    // The stored rows of pending_ marked deleted: every read skips them.
    QSet<qint64> hidden_;
    qint64 nextTemp_ = -1;
    CommitResult lastCommit_;
    qint64 seenDataVersion_ = 0;

    std::unique_ptr<Statement> fetchStmt_;
};

}  // namespace vmz::store
