#include "binder/bunmal_calc.h"

#include "binder/item_judgement.h"
#include "documents/reading_mean.h"
#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::binder {

using text::roundHalfAway;

BunmalResult judgeBunmal(const BunmalReadings &in, std::optional<double> limit)
{
    BunmalResult r;
    for (size_t i = 0; i < 2; ++i) {
        r.fullMercury[i] = in.mercury[i] - in.cell[i];
        r.spaceMercury[i] = in.bedMercury[i] - in.bed[i];
        r.volume[i] = in.mercuryDensity != 0
                          ? roundHalfAway((r.fullMercury[i] - r.spaceMercury[i]) / in.mercuryDensity, 4)
                          : 0;
    }
    // Both means are over the runs made: a run left blank is none of them.
    r.meanVolume = roundHalfAway(documents::meanOfReadings(r.volume).value_or(0), 4);
    r.standardMass = roundHalfAway(in.standardDensity * r.meanVolume * (1 - in.standardPorosity), 4);
    r.testMass = roundHalfAway(in.testDensity * r.meanVolume * (1 - in.testPorosity), 4);

    // Portland cements take the standard's surface over the root of the time ratio; the others
    // scale it by 3.31 over the test sample's density.
    const bool portland = in.kind.contains(QStringLiteral("포틀"));
    for (size_t i = 0; i < 2; ++i) {
        const double ratio = in.standardTime != 0 ? in.testTime[i] / in.standardTime : 0;
        double s = 0;
        if (ratio > 0) {
            if (portland)
                s = in.standardSurface * std::sqrt(ratio);
            else if (in.testDensity != 0)
                s = 3.31 * (in.standardSurface / in.testDensity) * std::sqrt(ratio);
        }
        r.surface[i] = roundHalfAway(s, 0);
    }
    r.meanSurface = roundHalfAway(documents::meanOfReadings(r.surface).value_or(0), 0);
    r.verdict = judgeItem(r.meanSurface, limit, {Sense::AtLeast, JudgedWhen::Positive}, QString());
    return r;
}

}  // namespace vmz::binder
