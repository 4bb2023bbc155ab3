#pragma once

#include "documents/TestForm.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"

#include <QRegularExpression>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

// Checks of what the user types into a box (BoxBinding::checkedBy), for what the base's number
// boxes cannot see: readings that contradict each other (a mass after drying above the mass
// before it, a container heavier than the container with its contents), numbers and clock
// times kept in text fields. A refusal names the box (and the other box of a pair), so that no
// impossible or cut reading is stored or judged.
namespace vmz::documents {

using ReadingCheck = std::function<QString(const QString &typed)>;

// A number kept as text (a reading of a text field, a limit text) in the box the user knows
// as `name`: refuses letters, a sign where `sign` is false, and more digits before or after the
// point than `picture` ("999.9") has; an empty text passes. "12.50" fits "99.9" (its trailing
// zero is no digit of the value).
inline ReadingCheck numberTextCheck(const QString &name, const QString &picture, bool sign = false)
{
    return [name, picture, sign](const QString &typed) -> QString {
        const qsizetype point = picture.indexOf(QLatin1Char('.'));
        const int intDigits = int(point < 0 ? picture.size() : point);
        const int decimals = int(point < 0 ? 0 : picture.size() - point - 1);
        return text::numberEntryProblem(typed, name, intDigits, decimals, sign);
    };
}

// What is wrong with `typed` for a box holding a clock time, told as the box `name`: a time
// is hours and minutes "HH:MM" from 00:00 to 23:59 (an hour of one digit is taken, "9:05");
// nothing, or the "  :  " of an empty picture, is no time and passes. "0900", "25:99" and
// letters are refused, never stored. Every time box runs this one check (BoxBinding::asTime,
// clockTextCheck).
inline QString timeEntryProblem(const QString &typed, const QString &name)
{
    const QString t = typed.trimmed();
    if (QString(t).remove(u':').trimmed().isEmpty())
        return {};
    static const QRegularExpression time(QStringLiteral("^([01]?[0-9]|2[0-3]):[0-5][0-9]$"));
    if (time.match(t).hasMatch())
        return {};
    return QStringLiteral("%1: 시간은 시:분(예 05:30)으로 입력하세요 (입력한 값 %2).").arg(name, t);
}

// A clock time kept as text, in the box the user knows as `name` (timeEntryProblem).
inline ReadingCheck clockTextCheck(const QString &name)
{
    return [name](const QString &typed) { return timeEntryProblem(typed, name); };
}

// A duration kept as text "hh:mm" (hours of one or two digits, minutes below 60), or whole
// hours without a colon, in the box the user knows as `name`: a setting time's hours, which
// are no time of day. An empty text passes.
inline ReadingCheck durationTextCheck(const QString &name)
{
    return [name](const QString &typed) -> QString {
        const QString t = typed.trimmed();
        // "  :  " is the empty time of a box with a picture: no time.
        if (QString(t).remove(u':').trimmed().isEmpty())
            return {};
        static const QRegularExpression time(QStringLiteral("^(\\d{1,2})(?::(\\d{1,2}))?$"));
        const QRegularExpressionMatch m = time.match(t);
        if (!m.hasMatch() || m.captured(2).toInt() >= 60)
            return QStringLiteral("%1: 시간은 시:분(예 05:30)으로 입력하세요 (입력한 값 %2).").arg(name, t);
        return {};
    };
}

// One reading of a pair: its field, the name the user knows its box by, and its unit.
struct OrderedReading {
    QString field;
    QString name;
    QString unit;
};

// The check of the box on `typedOne`: refuses a typed value above `bound` (when `typedIsLow`)
// or below it (otherwise), `bound` read from the current row of `form`'s table. A reading
// still 0, typed or stored, was not weighed and is not compared. The message names both:
// "건조후 질량 995.5 g 이 건조전 질량 990.0 g 보다 큽니다."
inline ReadingCheck orderCheck(TestForm &form, const OrderedReading &typedOne, const OrderedReading &bound,
                               bool typedIsLow)
{
    return [&form, typedOne, bound, typedIsLow](const QString &typed) -> QString {
        store::Cursor &c = form.table();
        if (!c.onRow() || !c.hasField(bound.field))
            return {};
        // A reading kept as text is read and shown as stored; a number at its field's decimals.
        const store::FieldDef *def = c.definition().field(bound.field);
        const bool number = def->type == store::FieldType::Numeric || def->type == store::FieldType::Integer;
        const double value = text::leadingNumber(typed);
        const double other = number ? c.number(bound.field) : text::leadingNumber(c.text(bound.field));
        if (value == 0 || other == 0 || (typedIsLow ? value <= other : value >= other))
            return {};
        const QString otherText = number ? QString::number(text::roundHalfAway(other, def->decimals), 'f', def->decimals)
                                         : c.text(bound.field).trimmed();
        const auto named = [](const OrderedReading &r, const QString &number) {
            return r.name + u' ' + number + (r.unit.isEmpty() ? QString() : u' ' + r.unit);
        };
        const OrderedReading &low = typedIsLow ? typedOne : bound;
        const OrderedReading &high = typedIsLow ? bound : typedOne;
        const QString lowText = typedIsLow ? typed.trimmed() : otherText;
        const QString highText = typedIsLow ? otherText : typed.trimmed();
        return QStringLiteral("%1 이 %2 보다 큽니다.").arg(named(low, lowText), named(high, highText));
    };
}

// The checks of both boxes of a pair whose `low` reading may not exceed its `high` one.
struct OrderedPair {
    ReadingCheck low, high;
};
inline OrderedPair orderedPair(TestForm &form, const OrderedReading &low, const OrderedReading &high)
{
    return {orderCheck(form, low, high, true), orderCheck(form, high, low, false)};
}

// The first refusal of `checks` (a box in several pairs), "" when none refuses.
inline ReadingCheck allChecks(std::vector<ReadingCheck> checks)
{
    return [checks = std::move(checks)](const QString &typed) -> QString {
        for (const ReadingCheck &check : checks)
            if (check)
                if (QString refused = check(typed); !refused.isEmpty())
                    return refused;
        return {};
    };
}

}  // namespace vmz::documents
