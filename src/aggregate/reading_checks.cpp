/*
 * Builds the refusal sentence for two contradicting readings and picks the verdict word for one
 * item, both from the arguments alone, so callers get the same wording for the same values.
 */
#include "aggregate/reading_checks.h"

#include "platform/text/number_text.h"

namespace vmz::aggregate {

QString contradictionText(const QString &lowerCaption, double lower, const QString &upperCaption, double upper,
                          int decimals, const QString &unit)
{
    const auto shown = [&](double value) {
        return text::fixedNumber(value, 20, decimals).trimmed() + (unit.isEmpty() ? QString() : u' ' + unit);
    };
    return QStringLiteral("%1 %2 이 %3 %4 보다 큽니다.").arg(lowerCaption.simplified(), shown(lower),
                                                       upperCaption.simplified(), shown(upper));
}

QString itemVerdict(bool measured, double limit, bool passes, const QString &pass, const QString &fail)
{
    if (!measured)
        return {};
    // Tested after the measured check, so an item without readings stays blank even when its limit
    // is blank too.
    if (limit == 0)
        return kNoLimit;
    return passes ? pass : fail;
}

}  // namespace vmz::aggregate
