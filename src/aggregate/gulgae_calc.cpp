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
    double sum = 0;
    for (size_t k = 0; k < 2; ++k) {
        // Without a sample volume there is no factor: it shows as 0.0.
        const double factor = r.S == 0 ? 0.0 : roundHalfAway(1.02 * r.water[k] / (10 * r.S), 1);
        out.factor[k] = text::fixedNumber(factor, 3, 1);
        sum += text::leadingNumber(out.factor[k]);
    }
    out.mean = text::fixedNumber(roundHalfAway(sum / 2, 1), 4, 1);
    return out;
}

}  // namespace vmz::aggregate
