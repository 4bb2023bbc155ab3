#pragma once

#include "documents/TestForm.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

// Readings of one document that contradict each other: a mass after drying above the mass
// before it, a container heavier than the container with its contents. A box's check
// (BoxBinding::checkedBy) refuses a typed value that would break such an order, naming both
// boxes, so that no impossible reading is stored or judged.
namespace vmz::documents {

using ReadingCheck = std::function<QString(const QString &typed)>;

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
        const double value = text::leadingNumber(typed);
        const double other = c.number(bound.field);
        if (value == 0 || other == 0 || (typedIsLow ? value <= other : value >= other))
            return {};
        const store::FieldDef *def = c.definition().field(bound.field);
        const int decimals = def ? def->decimals : 0;
        const QString otherText = QString::number(text::roundHalfAway(other, decimals), 'f', decimals);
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
