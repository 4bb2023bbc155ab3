#pragma once

#include "platform/report/layout.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

// Where the values a layout prints come from. A field's `expr` is a name, resolved in this
// order: a field of the current row of the row source, a print variable of the open form, a
// global. "m.name" skips the row; "alias.name" asks the tables scope for "alias.name" first (a
// chart of a table open under that alias), then the row for "name", then the plain name. Names are looked up,
// never evaluated. Lookups compare names without regard to letter case.
namespace vmz::report {

// The rows a report runs over: a current row, and a way to the next. The printing layer
// adapts a table slot to it.
class RowSource {
public:
    virtual ~RowSource() = default;
    // Goes to the first row; false when there is none.
    virtual bool first() = 0;
    // Goes to the next row; false when the last row has been passed.
    virtual bool next() = 0;
    // The named field of the current row; nullopt when the rows have no such field.
    virtual std::optional<QVariant> field(const QString &name) const = 0;
};

// Print variables or globals, looked up by name.
class NameScope {
public:
    virtual ~NameScope() = default;
    // nullopt when the scope holds no such name.
    virtual std::optional<QVariant> find(const QString &name) const = 0;
};

// A scope over a map of names, compared case-blind.
class MapScope : public NameScope {
public:
    MapScope() = default;
    explicit MapScope(const QVariantMap &values);
    void set(const QString &name, const QVariant &value);
    std::optional<QVariant> find(const QString &name) const override;

private:
    QHash<QString, QVariant> values_; // keyed by lower-case name
};

// A scope that asks a callback (the printing layer's globals and form variables).
class FunctionScope : public NameScope {
public:
    using Lookup = std::function<std::optional<QVariant>(const QString &name)>;
    explicit FunctionScope(Lookup lookup) : lookup_(std::move(lookup)) {}
    std::optional<QVariant> find(const QString &name) const override { return lookup_(name); }

private:
    Lookup lookup_;
};

// Rows held in memory (the command-line program and the tests); field names case-blind.
class ListRowSource : public RowSource {
public:
    explicit ListRowSource(std::vector<QVariantMap> rows);
    bool first() override;
    bool next() override;
    std::optional<QVariant> field(const QString &name) const override;
    int position() const { return current_; }

private:
    std::vector<QHash<QString, QVariant>> rows_;
    int current_ = -1;
};

// What a report runs over. Every part is optional: without rows the detail band prints once.
struct ReportData {
    RowSource *rows = nullptr;
    const NameScope *variables = nullptr;
    const NameScope *globals = nullptr;
    // Asked with the whole qualified name ("xrgraph.gen1") before the rows, so that two charts
    // of one layout, each of its own table, print their own (the row has a gen1 of its own).
    const NameScope *tables = nullptr;
    // Rows for which it returns false are skipped (the driver's filter on the table slot).
    std::function<bool(const RowSource &)> filter;
};

// The text a field prints for `value` with `format`: null prints nothing; numbers as
// plainNumber, or with fixed decimals and width; dates as "2016.01.01" or in the date form;
// texts as they are (a number text with decimals set prints as that number; a date text
// with a date form as that date). Examples: (3.14159, {decimals 2}) -> "3.14",
// (7, {decimals 1, width 6}) -> "   7.0", (0, {blankZero}) -> "", (12345, {decimals 0,
// grouped}) -> "12,345".
QString formatValue(const QVariant &value, const FieldFormat &format);

// Whether `value` reads as `expected`: numbers by value when `expected` is a number, texts
// without surrounding blanks otherwise.
bool valueEquals(const QVariant &value, const QString &expected);

// Resolves names against report data, remembering every name it could not find. An unknown
// name resolves to null and is logged once per process (category "vmz.report").
class NameResolver {
public:
    explicit NameResolver(const ReportData &data) : data_(data) {}
    // `rowValues`, when given, stands in for the current row (values kept from an earlier
    // row, for footers).
    QVariant value(const QString &expr, const QHash<QString, QVariant> *rowValues = nullptr) const;
    // The row part of a name ("alias.field" -> "field"); empty for "m." names.
    static QString rowFieldName(const QString &expr);

private:
    const ReportData &data_;
};

}  // namespace vmz::report
