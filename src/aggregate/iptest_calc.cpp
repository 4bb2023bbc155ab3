#include "aggregate/iptest_calc.h"

#include "aggregate/reading_checks.h"
#include "platform/text/number_text.h"

namespace vmz::aggregate {

IptestResult computeIptest(const std::array<IptestSpecimen, 2> &specimens, double ip)
{
    using text::roundHalfAway;
    IptestResult out;
    bool below = false;
    int measured = 0;
    double units = 0, percents = 0;
    for (size_t i = 0; i < 2; ++i) {
        const IptestSpecimen &s = specimens[i];
        IptestSpecimenResult &r = out.specimen[i];
        r.m = roundHalfAway(roundHalfAway(s.syong, 2) - s.yong, 3);
        // A specimen without its volume or its density (one not entered yet) has neither a
        // unit mass nor a percentage; the verdict still judges it (it fails any limit above 0).
        const bool sized = s.volume != 0 && s.density != 0;
        r.T = sized ? roundHalfAway(r.m / s.volume * 1000, 0) : 0.0;
        r.percent = sized ? roundHalfAway(r.T / (s.density * 1000) * 100, 1) : 0.0;
        // An empty container of 0 is a scale tared with it; a sample mass of 0 is none.
        r.weighed = roundHalfAway(s.syong, 2) > s.yong;
        r.complete = sized && r.weighed;
        if (!r.complete)
            continue;
        ++measured;
        units += r.T;
        percents += r.percent;
        below = below || r.percent < ip;
    }
    // The means are those of the specimens measured, and the verdict follows them.
    out.SILPAN = measured ? roundHalfAway(units / measured, 0) : 0.0;
    out.IPAN = measured ? roundHalfAway(percents / measured, 1) : 0.0;
    out.complete = measured > 0;
    out.verdict = itemVerdict(out.complete, ip, !below, kIptestGood, kIptestNoGood);
    return out;
}

}  // namespace vmz::aggregate
