#pragma once

#include "documents/DeleteDialog.h"
#include "platform/store/store.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// The life of a document on an open table, without widgets: the form's table in table
// slot 1, its save, new documents and rows, deletion of a range and the print-settings
// row of a document type. The test-form base calls these; so can any step that works on
// table slot 1 outside a form.
namespace vmz::documents {

inline constexpr int kWorkSlot = 1;           // the open work form's table
inline constexpr int kChartDataSlot = 7;      // XRSCHART keeps its chart data rows here
inline constexpr int kPrintSettingsSlot = 40; // SEO
inline constexpr int kLotNumberWidth = 20;

// --- the form's table ---------------------------------------------------------------

// Widens a Character field `tno` of 2 to 14 bytes to 20 in the stored catalog, keeping
// its values (a catalog change: no exclusive use of the table is needed). Width 1, 15 or
// more, another type or no such field: nothing changes. Returns whether it widened.
bool widenLotNumber(store::Database &database, const QString &table);

// The order of every form's table: the trimmed document number, ties by record number.
store::Order documentOrder(const QString &formName);
// A test form's table: `fields` and `orders`, with documentOrder declared when it has a
// docuno field, so that the order's index is made with the structure (ensureTable at the
// start-up's refresh, creation, conversion) and never first at a user's open.
store::TableDef testTable(const QString &name, QList<store::FieldDef> fields, QList<store::Order> orders = {});

// Opens the table `formName` of `database` in table slot 1 under the alias `formName`
// upper-cased, with table buffering, `tno` widened first (widenLotNumber; when the write
// lock stays refused the table opens unwidened), ordered by documentOrder, on the last row.
// A table open elsewhere under that alias is closed first.
// Throws StoreError when the database or table is missing.
store::Cursor &openFormTable(store::Session &session, const QString &database, const QString &formName);

// --- save --------------------------------------------------------------------------

// The outcome of committing the work table.
struct SaveResult {
    enum class Status {
        Saved,     // nothing is pending any more
        Pending,   // the lock was refused or the database failed: every edit still pending
        Conflict,  // rows changed elsewhere: their edits were dropped and the rows re-read;
                   // the other edits were committed (or stay pending when that failed)
    };
    Status status = Status::Saved;
    QList<qint64> conflicts;  // record numbers re-read after a conflict
    QString error;            // why the database failed, when it did
    bool pendingLeft = false; // edits still pending after the call

    bool saved() const { return status == Status::Saved; }
};

// Commits every pending row of `cursor` under the table lock, never over a row another
// workstation changed since it was read: such rows are re-read (their edits dropped) and
// the remaining edits committed once more. Nothing is written on a refused lock.
SaveResult saveTable(store::Cursor &cursor);

// Writes `value` into the field of the current row only when it differs from the value
// there, so that recomputing an unchanged document leaves nothing to commit. Returns
// whether it wrote.
bool setIfChanged(store::Cursor &cursor, QStringView field, const QVariant &value);

// --- new documents and rows -----------------------------------------------------------

// The highest trimmed document number stored in the table (rows of other workstations
// included, deleted rows not), or "" for an empty table. Reads the table, not the cursor.
QString highestStoredDocuno(store::Cursor &cursor);

struct NewDocument {
    enum class Status {
        Added,        // committed; the cursor stands on the new row
        LockRefused,  // nothing added
        DayFull,      // today holds 99 documents already; nothing added
        Failed,       // the database failed; nothing added
    };
    Status status = Status::Added;
    QString docuno;
    qint64 recno = 0;
    QString error;
};

// The five date fields a new document gets today's date in, where the table has them.
QStringList newDocumentDateFields();

// `서류입력` on the table of `cursor` (table-buffered, the work table): inside one write
// transaction, finds the next number of `today` from the stored table (nextDocuno of the
// highest stored number; a number already in use moves on to the day's highest serial
// plus 1), appends a row with `copy` (field -> value; empty for a first document) and the
// number, today's date in the date fields, and commits. Other pending edits of the cursor
// are committed first (a conflict or refusal there adds nothing). With two workstations
// adding at once, one waits for the other's lock and numbers after it.
NewDocument addDocument(store::Cursor &cursor, const QDate &today, const QVariantMap &copy);

// The values of every field of the current row (`docuno` included).
QVariantMap rowValues(const store::Cursor &cursor);

// `yun_input`: appends a copy of the current row (document number included) and commits
// the table; on a refused lock the row stays pending. Returns the new row's record number
// (temporary, negative, while it is pending), or 0 when there is no current row.
qint64 addRowCopy(store::Cursor &cursor, SaveResult *save = nullptr);

// The commit step a record copy ends with (the mix tables pass the mix layer's commit, which
// tells a refused lock and a conflict); empty: the cursor's own commit, result not looked at.
using TableCommit = std::function<void(store::Cursor &)>;

// `yun_input1`: appends an exact copy of the current row (every field, `docuno` included),
// commits every pending edit of the table through `commit`, then moves to the last row of the
// cursor's order and filter: the copy without an index order (a copy passes every filter its
// source passed), the row last in that order with one. A refused commit leaves the copy
// pending, last. Returns the copy's record number (stored, or temporary while pending), 0
// without a current row (nothing appended).
qint64 yun_input1(store::Cursor &cursor, const TableCommit &commit = {});

// `yun_input2`: appends a copy of the current row without the fields whose name begins with
// "DOCUNO" (compared in upper case); neither moves nor commits: the copy stays current and
// pending. Returns its temporary record number, 0 without a current row.
qint64 yun_input2(store::Cursor &cursor);

// `서류입력1` on the row-buffered register: appends a row with only `docuno` (the next
// number after the highest stored one, or today's first) and `cdate` today, and stores it
// at once. Returns the new number ("" when the day is full).
QString addRegisterRow(store::Cursor &cursor, const QDate &today);

// --- deletion -----------------------------------------------------------------------------

// The document numbers of the stored, not deleted rows in ascending order, one per row.
QStringList storedDocumentNumbers(store::Cursor &cursor);

// Deletes, under the table lock, every row whose trimmed document number lies between the
// bounds as text (both included), together with the cursor's other pending edits. Returns
// how many rows went, or nothing when the lock was refused or the commit failed (then
// nothing is deleted and the cursor's edits are as before).
std::optional<int> deleteTextRange(store::Cursor &cursor, const DocumentRange &range);

// The chart-data rows of a range (XRSCHART, table slot 7): the bounds and each row's number
// compared by numeric value.
std::optional<int> deleteNumericRange(store::Cursor &cursor, const DocumentRange &range);


}  // namespace vmz::documents
