#pragma once

#include <QString>

// What every impurity and physical-property test of aggregate decides alike about its
// readings and verdicts. Plain functions; the forms and the back pages use the same ones.
namespace vmz::aggregate {

// The words a verdict box and a print show for an item that was measured while its limit box
// is blank: nothing is judged against a limit nobody typed.
inline const QString kNoLimit = QStringLiteral("기준 없음");

// Whether `lower` contradicts `upper` of the same specimen: an after-test mass above its
// before-test mass, an oven-dry mass above the saturated one, an empty container heavier than
// the filled one. An `upper` of 0 was not weighed yet and contradicts nothing.
inline bool contradicts(double upper, double lower)
{
    return upper > 0 && lower > upper;
}

// The refusal naming both readings, at `decimals` places:
// ("건조후 질량", 995.5, "건조전 질량", 990, 1, "g") -> "건조후 질량 995.5 g 이 건조전 질량 990.0 g 보다 큽니다."
QString contradictionText(const QString &lowerCaption, double lower, const QString &upperCaption, double upper,
                          int decimals, const QString &unit);

// The verdict of one item: "" while it has no complete, consistent readings (nothing to
// judge), kNoLimit when it has them but its limit is 0 (a blank limit box), else `pass` or
// `fail` as `passes` says.
QString itemVerdict(bool measured, double limit, bool passes, const QString &pass, const QString &fail);

}  // namespace vmz::aggregate
