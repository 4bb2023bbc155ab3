#pragma once

#include <optional>

// The premium factor of a mix from the variation coefficient of its strengths, shared by the
// control-chart work, the standard-deviation document and the site water-cement analysis.
namespace vmz::concrete {

// The second term's constant of the control chart and the site analysis (1.732, not √3).
inline constexpr double kChartPremiumConstant = 1.732;

// The larger of 0.85 / (1 − 3·V/100) and 1 / (1 − constant·V/100), V the variation
// coefficient in percent. `termDecimals` >= 0 rounds each term half away from zero to that
// many places before they are compared (the standard-deviation document: 2); below 0 the
// terms stay unrounded. Empty when a denominator is not above 0 (V of 33.3 % and more).
// Examples: V 10 with 1.732 -> 1.2143 (0.85/0.7 beats 1/0.8268 = 1.2095); V 10.30 with √3
// and 2 decimals -> 1.23.
std::optional<double> premiumFactor(double v, double constant = kChartPremiumConstant, int termDecimals = -1);

// The two terms as premiumFactor() takes them (rounded likewise), empty when that one's
// denominator is not above 0: the standard-deviation document prints both.
struct PremiumTerms {
    std::optional<double> first;   // 0.85 / (1 − 3·V/100)
    std::optional<double> second;  // 1 / (1 − constant·V/100)
};
PremiumTerms premiumTerms(double v, double constant = kChartPremiumConstant, int termDecimals = -1);

}  // namespace vmz::concrete
