#pragma once

#include <array>
#include <optional>

// The mix proportion report (baehapsu) as pure computation over one specified mix: its unit
// mass and the designated items the report states. Quantities in kg per m³, ratios in %.
namespace vmz::mix::mixreport {

// The quantities of a specified mix the report reads (MDESIGN columns).
struct MixQuantities {
    std::array<double, 4> gravel{};   // g25, g40, g19, g13
    std::array<double, 4> sand{};     // sand, sand2, sand3, sand4
    std::array<double, 5> binder{};   // cement ... cement5
    std::array<double, 3> water{};    // water, water2, water3
};

// The unit mass of a mix stored without one: the fourteen columns g25 + g40 + g19 + g13 +
// sand + sand2 + sand3 + cement ... cement5 + water + water2 (not sand4, not water3, no
// admixture).
double unitMassSum(const MixQuantities &mix);

// The unit mass the report shows: the stored utw, or the sum when it is 0 (then `fill` tells
// that the mix's utw is to be written).
struct UnitMass {
    double uutw = 0;
    bool fill = false;
};
UnitMass unitMass(double storedUtw, const MixQuantities &mix);

// The designated items of a report, with C the five binders and W = W1 + W2:
// uwet the unit mass; sangwc W / C × 100, 0 when binder 1 is 0; sangwc1 W / C × 100, 0 when C
// is 0; sangce binder 1; sangce1 C. The copies sangwc_1 and sangwc_2 are written only where a
// ratio was computed (empty: the field keeps its value). Unrounded.
// Example: C1 300, C2 60, W1 150, W2 30 -> sangwc = sangwc1 = 50, sangce 300, sangce1 360.
struct DesignatedItems {
    double uwet = 0, sangwc = 0, sangwc1 = 0, sangce = 0, sangce1 = 0;
    std::optional<double> sangwc_1, sangwc_2;
};
DesignatedItems designatedItems(const MixQuantities &mix, double uutw);

}  // namespace vmz::mix::mixreport
