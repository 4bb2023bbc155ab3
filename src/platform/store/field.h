#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QAnyStringView>
#include <QStringView>
#include <QVariant>

// The field catalog: what a table's fields are, as the program's own definitions declare
// them. The engine generates every statement from these definitions; their names are the
// only names that ever reach SQL text, and each is checked by isValidName first.
namespace vmz::store {

enum class FieldType {
    Character,  // text of at most `width` CP949 bytes; QString
    Numeric,    // decimal number rounded half away from zero to `decimals`; double
    Date,       // calendar date or empty; QDate (a null QDate is the empty date)
    Logical,    // true/false; bool
    Memo,       // text of any length; QString
    Integer,    // whole number; qlonglong
};

// One-letter code of a type as the catalog stores it: C, N, D, L, M, I.
QChar typeLetter(FieldType type);
// The type of a catalog letter (case-blind); false when the letter names none.
bool typeFromLetter(QChar letter, FieldType *type);

// A name the engine accepts for a database, table, field or order: an ASCII or Hangul
// letter first, then such letters, ASCII digits or '_', at most 64 characters. Names beginning
// with '_' are the engine's own hidden columns and tables and are refused.
bool isValidName(QStringView name);
// Whether the SQL text may read the field `name`: the name as a word, case-blind (a
// conservative test: a name inside a text constant counts too).
bool mentionsName(const QString &sql, const QString &name);

struct FieldDef {
    QString name;
    FieldType type = FieldType::Character;
    int width = 1;     // Character: CP949 bytes; Numeric: total digits with sign and point
    int decimals = 0;  // Numeric only
    int since = 1;     // version of the table definition that added the field

    static FieldDef character(const QString &name, int width, int since = 1);
    static FieldDef numeric(const QString &name, int width, int decimals = 0, int since = 1);
    static FieldDef date(const QString &name, int since = 1);
    static FieldDef logical(const QString &name, int since = 1);
    static FieldDef memo(const QString &name, int since = 1);
    static FieldDef integer(const QString &name, int since = 1);

    // The value this field stores for `value`, the way the engine writes it:
    // Character: the text (QString, or a number/date turned into text) cut to `width`
    //   CP949 bytes without splitting a Hangul character; not padded with blanks.
    // Numeric: the number (a text is read as its leading number, "12.5kg" -> 12.5)
    //   rounded half away from zero to `decimals` (2.675 at 2 -> 2.68).
    // Integer: the number rounded half away to a whole number.
    // Date: a QDate, QDateTime's date, or a text read as a date ("2016.01.01",
    //   "20160101"); a blank or invalid text gives the empty date.
    // Logical: bool; the texts "T", "Y", ".T.", "1" (case-blind) are true.
    // Memo: the text unchanged.
    // A null or invalid QVariant gives blank().
    QVariant normalize(const QVariant &value) const;

    // The value of an empty field: "" (Character, Memo), 0.0 (Numeric), 0 (Integer),
    // null QDate (Date), false (Logical).
    QVariant blank() const;

    bool operator==(const FieldDef &) const = default;
};

// A record order: one or more key terms, each an SQL expression over the table's own
// fields, compared in text order of their UTF-8 bytes (which for the Hangul of the KS X
// 1001 set and for ASCII is the order of their CP949 bytes). Ties are broken by record
// number. A term may end in DESC for a descending key; seek() then refuses the order.
// Terms come only from program code, never from user input.
struct Order {
    QString name;      // tag of a declared order ("거래처별"); empty for an order set ad hoc
    QStringList keys;  // SQL key terms; empty means record-number order

    // Record-number order.
    static Order recordOrder();
    // By the given fields in turn; `trimmed` compares texts with leading and trailing
    // blanks removed, as an order on the trimmed document number does.
    static Order byFields(const QStringList &fields, bool trimmed = false, const QString &name = {});
    // By SQL expressions over the table's fields, e.g. {"substr(docuno, 1, 8)", "code"}.
    // The engine's text helpers (vmz_trim, vmz_val ...) may be used; such orders are sorted
    // when set instead of being kept in an index.
    static Order byExpression(const QStringList &keys, const QString &name = {});

    bool isRecordOrder() const { return keys.isEmpty(); }
    bool operator==(const Order &) const = default;
};

// A table as the program defines it. Field names are unique without regard to letter case.
struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<Order> orders;  // declared orders, each with a name; kept as indexes of the table

    TableDef() = default;
    TableDef(QString name, QList<FieldDef> fields, QList<Order> orders = {});

    // The field of that name (case-blind), or nullptr.
    const FieldDef *field(QAnyStringView name) const;
    // Its position in `fields` (case-blind), or -1.
    int indexOf(QAnyStringView name) const;
    // The declared order of that name (case-blind), or nullptr.
    const Order *order(QAnyStringView name) const;
    // The highest `since` of the fields: the definition's version (1 for an empty table).
    int version() const;
    QStringList fieldNames() const;

    // Empty when the definition is usable; otherwise why not (bad or duplicate name,
    // width below 1, decimals out of range, an order without name or keys).
    QString problem() const;
};

}  // namespace vmz::store
