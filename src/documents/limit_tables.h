#pragma once

#include "documents/limit_rule.h"
#include "platform/store/store.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariantMap>

// The limit tables of the test database: the standard values the acceptance tests of the
// plant's materials are judged against. One row per material kind (the water table has one
// row), every limit stored as text. A test form opens its table under the table's alias
// before its own table; the limit editors work on that open alias and open nothing.
//
// Rows are never added, deleted or reordered by the program: a table that does not exist
// yet is created with the rows of its seed file (data/seed/limits_*.json beside the program).
namespace vmz::documents {

// One limit field: caption, unit label and direction word as the editor shows them, and
// the entry format ("XX.X": each X takes one character, '.' and ',' stand fixed and are
// stored; empty: free text).
struct LimitField {
    QString name;
    QString caption;
    QString unit;       // unit label beside the box; may be empty
    QString direction;  // "이상", "이하", "이내" or empty
    QString format;
    bool inEditor = true;  // false: the table holds it but the editor has no box for it
    // What a typed value must be (limit_rule.h): a number where the field has an entry
    // format, free text where it has none; percentages and pairs of bounds say so.
    LimitRule rule;
};

struct LimitTable {
    QString table;        // "골재기준치"
    QString alias;        // "AG기준치"
    QString kindField;    // "골재종류"; empty for the one-row water table
    QString kindCaption;  // "골재종류"
    QString editor;       // editor form name "골재기준치"
    QString title;        // editor's title strip text
    QString caption;      // editor's window caption
    QString seedFile;     // "limits_aggregate.json"
    QList<LimitField> fields;

    const LimitField *field(QStringView name) const;
    // How messages call a field: its caption with runs of blanks as one, "하한" or "상한"
    // added for a bound of a pair ("비표면적 하한"; a bound captioned only "~" or nothing
    // takes its partner's caption); the field's name when it has no caption at all.
    QString limitName(QStringView name) const;
    // The fields with a box in the editor, in screen order.
    QList<LimitField> editorFields() const;
};

// The seven limit tables, the chemical-admixture table `기준치` last.
const QList<LimitTable> &limitTables();
// By table name, by alias or by editor name (case-blind); nullptr when none.
const LimitTable *limitTableNamed(QStringView table);
const LimitTable *limitTableByAlias(QStringView alias);
const LimitTable *limitTableByEditor(QStringView editor);

// Width in bytes of a stored limit: 10, or the format's length when longer; kind and free
// texts 40.
int limitFieldWidth(const LimitField &field);
store::TableDef limitTableDef(const LimitTable &table);

// Why `typed` does not fit the entry format of `field` ("X.XX": one digit before the point,
// two after; "X,XXX": four, the thousands set apart or not), told as the limit `name`; "" when
// it fits, when it is blank or when the field is free text. A number is taken as it is
// written ("2.65", ".5", "1,500"), never placed digit by digit into the picture: a limit that
// does not fit is refused with the reason that holds, never cut.
QString limitPictureProblem(const LimitField &field, const QString &name, const QString &typed);

// --- seed rows --------------------------------------------------------------------------

// The folder the seed files are read from; default "seed" under the current folder (the
// program folder the program starts in).
QString limitSeedFolder();
void setLimitSeedFolder(const QString &folder);

// Rows of a seed file: {"table": ..., "source": ..., "rows": [{field: text, ...}, ...]}.
// Throws StoreError when the file is missing, not JSON, or names another table.
QList<QVariantMap> readLimitSeed(const QString &path, const LimitTable &table);

// Creates the table with its seed rows when it does not exist (the seed file of `seedFolder`),
// otherwise adds the fields it lacks. Returns whether it created the table.
bool ensureLimitTable(store::Database &database, const LimitTable &table, const QString &seedFolder);

// --- the open alias ---------------------------------------------------------------------

// Opens the limit table `table` of the open database `database` (ensureLimitTable first) in
// the lowest free slot above 1 that is not a fixed slot of the session, shared, unbuffered (a write is stored at once), under its
// alias, on its first row. Throws StoreError for an unknown table or database.
store::Cursor &openLimitTable(store::Session &session, QStringView table,
                              const QString &database = QStringLiteral("ZNQC_KDBF"));
// Closes the slot holding `alias`, if any.
void closeLimitTable(store::Session &session, QStringView alias);

// The test forms' lookup: the first row, in stored order, whose kind begins with `kind`
// without leading and trailing blanks (an empty kind takes the first row). None: the
// cursor stands at its end and false.
bool locateLimitRow(store::Cursor &limits, const LimitTable &table, const QString &kind);
// The editor's lookup: the first row whose trimmed kind equals the trimmed `kind`.
bool locateExactKind(store::Cursor &limits, const LimitTable &table, const QString &kind);
// The leading number of the limit's text on the current row; empty text or no row: 0.
double limitNumber(const store::Cursor &limits, QStringView field);

// The rule of `column` of the limit table open under `alias`; a number's rule for a column
// the table does not declare.
LimitRule limitRuleOf(QStringView alias, QStringView column);

// The check of `typed` before it is written into `column` of the current row of `row`:
// limitProblem() against the partner's text in the same row (named `partnerName`; a
// partner kept as a number is blank while it is 0), then what the column can hold: the
// entry format of a limit table's column (limitPictureProblem), the width and decimals of a
// number column (a limit kept as a number is never rounded into it), and a text column
// refuses what is wider than it (in CP949 bytes) rather than cut it. "" when it may be
// written.
QString limitEntryProblem(const store::Cursor &row, QStringView column, const LimitRule &rule, const QString &name,
                          const QString &typed, const QString &partnerName);

}  // namespace vmz::documents
