/*
 * Computes a mix's unit mass and its water-binder ratios from plain numbers, with no stored state.
 */
#include "mix/mix_report_calc.h"

#include <numeric>

namespace vmz::mix::mixreport {

double unitMassSum(const MixQuantities &m)
{
    double sum = std::accumulate(m.gravel.begin(), m.gravel.end(), 0.0);
    // Summed by hand because sand[3] stays out of the unit mass.
    sum += m.sand[0] + m.sand[1] + m.sand[2];
    sum += std::accumulate(m.binder.begin(), m.binder.end(), 0.0);
    return sum + m.water[0] + m.water[1];
}

UnitMass unitMass(double storedUtw, const MixQuantities &mix)
{
    if (storedUtw != 0)
        return {storedUtw, false};
    return {unitMassSum(mix), true};
}

DesignatedItems designatedItems(const MixQuantities &m, double uutw)
{
    const double c = std::accumulate(m.binder.begin(), m.binder.end(), 0.0);
    const double w = m.water[0] + m.water[1];
    DesignatedItems d;
    d.uwet = uutw;
    // The two ratios share a formula but not a condition: with binder 1 at 0 and binder 2 at 60,
    // sangwc stays 0 and sangwc_1 empty, while sangwc1 is computed.
    if (m.binder[0] != 0) {
        d.sangwc = w / c * 100;
        d.sangwc_1 = d.sangwc;
    }
    if (c != 0) {
        d.sangwc1 = w / c * 100;
        d.sangwc_2 = d.sangwc1;
    }
    d.sangce = m.binder[0];
    d.sangce1 = c;
    return d;
}

}  // namespace vmz::mix::mixreport
