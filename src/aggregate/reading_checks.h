#pragma once

#include "documents/item_verdict.h"

#include <QString>

// What every impurity and physical-property test of aggregate decides alike about its
// readings and verdicts. Plain functions; the forms and the back pages use the same ones.
namespace vmz::aggregate {

// Whether `lower` contradicts `upper` of the same specimen: an after-test mass above its
// before-test mass, an oven-dry mass above the saturated one, an empty container heavier than
// the filled one. An `upper` of 0 was not weighed yet and contradicts nothing.
inline bool contradicts(double upper, double lower)
{
    return upper > 0 && lower > upper;
}

// The refusal naming both readings, as the shared order checks word it (documents/
// reading_checks.h), at `decimals` places:
// ("건조후 질량", 995.5, "건조전 질량", 990, 1, "g") -> "건조후 질량 995.5 g 이 건조전 질량 990.0 g 보다 큽니다."
QString contradictionText(const QString &lowerCaption, double lower, const QString &upperCaption, double upper,
                          int decimals, const QString &unit);

// The verdict of one item by the shared item rules (documents/item_verdict.h) for a limit the
// document keeps as a number, blank while 0: "" while the item has no complete, consistent
// readings, documents::kNoLimitWord when it has them against a blank limit, else `pass` or
// `fail` as `passes` says.
inline QString itemVerdict(bool measured, double limit, bool passes, const QString &pass, const QString &fail)
{
    return documents::verdictWord(documents::itemState(measured, limit != 0, passes), pass, fail, {});
}

}  // namespace vmz::aggregate
