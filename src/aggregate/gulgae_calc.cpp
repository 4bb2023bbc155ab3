/*
 * Scales one batch's aggregate masses to the sample volume and turns each run's added water into a
 * factor, in one pass with no kept state.
 */
#include "aggregate/gulgae_calc.h"

#include "platform/text/number_text.h"

namespace vmz::aggregate {

double gulgaeMixTotal(const std::array<double, 18> &quantities)
{
    double sum = 0;
    for (double q : quantities)
        sum += q;
    return text::roundHalfAway(sum, 0);
}

GulgaeResult computeGulgae(const GulgaeReadings &r)
{
    using text::roundHalfAway;
    GulgaeResult out;
    out.Fs = r.B == 0 || r.Fb == 0 ? 0.0 : roundHalfAway(r.S / r.B * r.Fb, 2);
    out.Cs = r.B == 0 || r.Cb == 0 ? 0.0 : roundHalfAway(r.S / r.B * r.Cb, 2);
    out.hasFs = r.S != 0 && r.B != 0 && r.Fb != 0;
    out.hasCs = r.S != 0 && r.B != 0 && r.Cb != 0;
    double sum = 0;
    bool both = true;
    for (size_t k = 0; k < 2; ++k) {
        // A run without its water, or without a sample volume, has no factor.
        if (r.S == 0 || r.water[k] == 0) {
            both = false;
            continue;
        }
        // With S 25 and water 180 and 184 the factors 0.7344 and 0.7507 become 0.7 and 0.8. The
        // mean works on these texts, so it gives 0.8 where the unrounded factors would give 0.7.
        out.factor[k] = text::fixedNumber(roundHalfAway(1.02 * r.water[k] / (10 * r.S), 1), 3, 1);
        sum += text::leadingNumber(out.factor[k]);
    }
    if (both)
        out.mean = text::fixedNumber(roundHalfAway(sum / 2, 1), 4, 1);
    return out;
}

}  // namespace vmz::aggregate
