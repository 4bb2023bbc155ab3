/*
 * Works out two strength-margin terms from a variation coefficient and picks the larger; the
 * factor and the printed terms come from the same rounding, so they agree.
 */
#include "concrete/premium_factor.h"

#include "platform/text/number_text.h"

#include <algorithm>

namespace vmz::concrete {

namespace {

std::optional<double> term(double numerator, double denominator, int decimals)
{
    // Written as a negation so that a NaN denominator gives no term either.
    if (!(denominator > 0))
        return std::nullopt;
    const double value = numerator / denominator;
    return decimals >= 0 ? text::roundHalfAway(value, decimals) : value;
}

}  // namespace

PremiumTerms premiumTerms(double v, double constant, int termDecimals)
{
    return {term(0.85, 1 - 3 * v / 100, termDecimals), term(1, 1 - constant * v / 100, termDecimals)};
}

std::optional<double> premiumFactor(double v, double constant, int termDecimals)
{
    const PremiumTerms t = premiumTerms(v, constant, termDecimals);
    if (!t.first || !t.second)
        return std::nullopt;
    return std::max(*t.first, *t.second);
}

}  // namespace vmz::concrete
