#include "concrete/mixer_uniformity_calc.h"

#include "documents/item_verdict.h"
#include "concrete/log_check_verdicts.h"
#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::concrete {

using documents::itemState;
using documents::ItemState;
using documents::Overall;
using documents::overallOf;
using documents::verdictWord;
namespace {

using text::fixedNumber;

// The number a carried text reads as: blank, empty or asterisks read 0.
double read(const QString &carried)
{
    return text::leadingNumber(carried);
}

UniformitySampleTexts sampleTexts(const UniformitySample &x, double s)
{
    UniformitySampleTexts t;
    // A figure only from what was measured: no container volume, no volumes; no concrete
    // weighed, no mortar mass.
    if (x.v != 0)
        t.airVolume = fixedNumber(x.v * x.a / 100, 5, 3);
    const double f = x.v - read(t.airVolume);
    t.withoutAir = f == 0 ? QString(5, u' ') : fixedNumber(f, 5, 3);
    t.mass = x.c == 0 ? QString(6, u' ') : fixedNumber(x.c, 6, 3);
    t.retainedVolume = s == 0 ? QString() : fixedNumber(x.b / s, 5, 3);
    if (x.c != 0)
        t.mortarMass = fixedNumber(read(t.mass) - x.b, 5, 3);
    if (x.v != 0) {
        t.mortarVolume = fixedNumber(read(t.withoutAir) - read(t.retainedVolume), 5, 3);
        t.volume = fixedNumber(read(t.retainedVolume) + read(t.mortarVolume), 5, 3);
    }
    const double k = read(t.mortarVolume);
    t.mortarUnitMass =
        k == 0 || t.mortarMass.isEmpty() ? QString() : fixedNumber(text::roundHalfAway(read(t.mortarMass) / k * 1000, 0), 5, 0);
    t.coarseContent = x.v == 0 ? QString() : fixedNumber(text::roundHalfAway(x.b / x.v * 1000, 0), 5, 0);
    return t;
}

}  // namespace

QString uniformityDifference(const QString &first, const QString &last)
{
    const double a = read(first), b = read(last);
    // Both samples measured, or there is no difference to take.
    if (a <= 0 || b <= 0)
        return QString();
    return fixedNumber(std::abs(a - b) / (a + b) * 100, 4, 2);
}

QString uniformityVerdict(const QString &P1, const QString &P2, const MixingTime &time)
{
    const ItemState mortar = itemState(!P1.isEmpty(), true, read(P1) <= kMortarLimit);
    const ItemState coarse = itemState(!P2.isEmpty(), true, read(P2) <= kCoarseLimit);
    // The mixing time is judged against stt ± st1 once a standard time is given.
    const ItemState mixing = itemState(time.t > 0, time.stt > 0, time.stt - time.st1 <= time.t && time.t <= time.stt + time.st1);
    return verdictWord(overallOf({mortar, coarse, mixing}), kGood, kNoGood);
}

UniformityResult mixerUniformity(const std::array<UniformitySample, 2> &samples, double s, const MixingTime &time)
{
    UniformityResult r;
    for (size_t i = 0; i < 2; ++i)
        r.samples[i] = sampleTexts(samples[i], s);
    r.P1 = uniformityDifference(r.samples[0].mortarUnitMass, r.samples[1].mortarUnitMass);
    r.P2 = uniformityDifference(r.samples[0].coarseContent, r.samples[1].coarseContent);
    r.P = uniformityVerdict(r.P1, r.P2, time);
    return r;
}

}  // namespace vmz::concrete
