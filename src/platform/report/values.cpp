/*
 * Finds the values that a report layout names and turns them into printed text. A name passes
 * through the tables scope, the row, the variables and the globals, and the first of them to hold
 * it ends the search; formatting then picks a rendering by the value's type. Scopes and in-memory
 * rows store names trimmed and in lower case and fold each lookup the same way. A list of rows
 * starts before its first row, so it must be moved before a field can be read.
 */
#include "platform/report/values.h"

#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"

#include <QDate>
#include <QDateTime>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

#include <cmath>

Q_LOGGING_CATEGORY(vmzReport, "vmz.report")

namespace vmz::report {

namespace {

// Bool is left out, so true and false never take a numeric format.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Whether a whole text (blanks aside) is a number, and which.
std::optional<double> numberText(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// `number` with the thousands of its whole part set apart by commas ("-12345.6" ->
// "-12,345.6").
QString withThousands(QString number)
{
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    const qsizetype first = number.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Working from the right keeps the positions still to come valid: 1234567 gets a comma at 4,
    // then at 1. Stopping at `first` keeps "-123" from becoming "-,123".
    for (qsizetype at = (point < 0 ? number.size() : point) - 3; at > first; at -= 3)
        number.insert(at, QLatin1Char(','));
    return number;
}

QString numberWithFormat(double v, const FieldFormat &f)
{
    // Tested before rounding, so 0.004 with two decimals is not blanked. The blank is not padded
    // to the width either.
    if (f.blankZero && v == 0)
        return {};
    if (f.decimals >= 0) {
        // Always the places the format names: a number too wide for its width prints as
        // asterisks, never with fewer decimals (which would round it elsewhere).
        QString fixed = QString::number(text::roundHalfAway(v, f.decimals), 'f', f.decimals);
        if (f.grouped)
            fixed = withThousands(fixed);
        // Sign, point and commas count towards the width: 12345.6 grouped, with one decimal and
        // width 7, needs eight places and prints seven asterisks.
        if (f.width > 0)
            return fixed.size() > f.width ? QString(f.width, QLatin1Char('*')) : fixed.rightJustified(f.width);
        return fixed;
    }
    // Without fixed decimals the width only pads; a longer number prints whole.
    const QString plain = f.grouped ? withThousands(text::plainNumber(v)) : text::plainNumber(v);
    return f.width > 0 ? plain.rightJustified(f.width) : plain;
}

void logUnknownOnce(const QString &name)
{
    // Shared by all resolvers of the process, hence the lock.
    static QMutex mutex;
    static QSet<QString> seen;
    const QMutexLocker lock(&mutex);
    const QString key = name.toLower();
    if (seen.contains(key))
        return;
    seen.insert(key);
    qCWarning(vmzReport).noquote() << "unknown name in report layout:" << name;
}

}  // namespace

MapScope::MapScope(const QVariantMap &values)
{
    // Keys that differ only in case or outer blanks fall together here, and the last in map order
    // wins.
    for (auto it = values.begin(); it != values.end(); ++it)
        set(it.key(), it.value());
}

void MapScope::set(const QString &name, const QVariant &value)
{
    values_.insert(name.trimmed().toLower(), value);
}

std::optional<QVariant> MapScope::find(const QString &name) const
{
    const auto it = values_.constFind(name.trimmed().toLower());
    if (it == values_.constEnd())
        return std::nullopt;
    return *it;
}

ListRowSource::ListRowSource(std::vector<QVariantMap> rows)
{
    rows_.reserve(rows.size());
    for (const auto &row : rows) {
        QHash<QString, QVariant> h;
        for (auto it = row.begin(); it != row.end(); ++it)
            h.insert(it.key().trimmed().toLower(), it.value());
        rows_.push_back(std::move(h));
    }
}

bool ListRowSource::first()
{
    // Set even when there are no rows; field() checks the range itself.
    current_ = 0;
    return !rows_.empty();
}

bool ListRowSource::next()
{
    // Stops one past the last row, so further calls stay there. From the initial -1 the first call
    // lands on row 0.
    if (current_ < static_cast<int>(rows_.size()))
        ++current_;
    return current_ < static_cast<int>(rows_.size());
}

std::optional<QVariant> ListRowSource::field(const QString &name) const
{
    if (current_ < 0 || current_ >= static_cast<int>(rows_.size()))
        return std::nullopt;
    const auto &row = rows_[current_];
    const auto it = row.constFind(name.trimmed().toLower());
    if (it == row.constEnd())
        return std::nullopt;
    return *it;
}

QString formatValue(const QVariant &value, const FieldFormat &format)
{
    // Must come before the type checks: a null of a numeric type would otherwise print as 0.
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        const QDate d = value.toDate();
        return format.dateForm.isEmpty() ? text::dateText(d) : d.toString(format.dateForm);
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("Y") : QStringLiteral("N");
    if (isNumber(value))
        return numberWithFormat(value.toDouble(), format);
    const QString s = text::textOf(value);
    // Texts are read as numbers only when a numeric format asks for it: "007" stays as it is, but
    // prints "7" with decimals 0. A width alone does not count.
    if (format.decimals >= 0 || format.blankZero || format.grouped) {
        if (const auto n = numberText(s))
            return numberWithFormat(*n, format);
    }
    if (!format.dateForm.isEmpty()) {
        const QDate d = text::dateFromText(s);
        if (d.isValid())
            return d.toString(format.dateForm);
    }
    return s;
}

bool valueEquals(const QVariant &value, const QString &expected)
{
    const auto wanted = numberText(expected);
    if (wanted && isNumber(value))
        return value.toDouble() == *wanted;
    // Reached by a number only when `expected` is not one, so the two are compared as texts.
    const QString s = isNumber(value) ? text::plainNumber(value.toDouble()) : text::textOf(value);
    // Lets a stored text "07" equal "7".
    if (wanted) {
        if (const auto n = numberText(s))
            return *n == *wanted;
    }
    return s.trimmed() == expected.trimmed();
}

QString NameResolver::rowFieldName(const QString &expr)
{
    const QString name = expr.trimmed();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return name;
    // The empty result makes value() pass over both the tables scope and the row.
    if (name.left(dot).compare(QLatin1String("m"), Qt::CaseInsensitive) == 0)
        return {};
    // Cuts at the first dot only: "a.b.c" gives "b.c".
    return name.mid(dot + 1);
}

QVariant NameResolver::value(const QString &expr, const QHash<QString, QVariant> *rowValues) const
{
    const QString name = expr.trimmed();
    if (name.isEmpty())
        return {};
    const QString rowName = rowFieldName(name);
    // A table named by its alias answers before the row: the row of a layout that shows two
    // charts has a gen1 of its own, which would print in both.
    if (data_.tables && !rowName.isEmpty() && rowName.size() < name.size())
        if (auto v = data_.tables->find(name))
            return *v;
    if (!rowName.isEmpty()) {
        // Given row values replace the live row entirely: a miss goes on to the variables, not to
        // the current row. Their keys must be in lower case. A field found with a null value still
        // ends the search.
        if (rowValues) {
            const auto it = rowValues->constFind(rowName.toLower());
            if (it != rowValues->constEnd())
                return *it;
        } else if (data_.rows) {
            if (auto v = data_.rows->field(rowName))
                return *v;
        }
    }
    const int dot = name.indexOf(QLatin1Char('.'));
    // Any prefix is dropped here, so "m.total" is looked up as "total".
    const QString plain = dot < 0 ? name : name.mid(dot + 1);
    if (data_.variables)
        if (auto v = data_.variables->find(plain))
            return *v;
    if (data_.globals)
        if (auto v = data_.globals->find(plain))
            return *v;
    logUnknownOnce(name);
    return {};
}

}  // namespace vmz::report
