#include "aggregate/iptest_calc.h"

#include "aggregate/reading_checks.h"
#include "platform/text/number_text.h"

namespace vmz::aggregate {

IptestResult computeIptest(const std::array<IptestSpecimen, 2> &specimens, double ip)
{
    using text::roundHalfAway;
    IptestResult out;
    bool below = false;
    bool complete = true;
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
        complete = complete && r.complete;
        below = below || r.percent < ip;
    }
    out.SILPAN = roundHalfAway((out.specimen[0].T + out.specimen[1].T) / 2, 0);
    out.IPAN = roundHalfAway((out.specimen[0].percent + out.specimen[1].percent) / 2, 1);
    // Both specimens judge the document: the verdict waits for both.
    out.complete = complete;
    out.verdict = itemVerdict(complete, ip, !below, kIptestGood, kIptestNoGood);
    return out;
}

}  // namespace vmz::aggregate
