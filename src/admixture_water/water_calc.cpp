#include "admixture_water/water_calc.h"

#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::admixture_water {
namespace {

using text::roundHalfAway;

QString minutesText(double difference)
{
    return QStringLiteral("%1").arg(qint64(roundHalfAway(std::abs(difference), 0)), 4);
}

QString ratioText(double strength, double reference)
{
    if (reference == 0)
        return {};
    return QStringLiteral("%1").arg(roundHalfAway(strength / reference * 100, 1), 5, 'f', 1);
}

// Whether a reading holds its not-measured value, compared at the reading's decimals.
bool holds(double reading, double marker, int decimals)
{
    return roundHalfAway(reading, decimals) == roundHalfAway(marker, decimals);
}

QString atMost(double value, double limit)
{
    return value > limit ? kFail : kPass;
}

}  // namespace

MixingWaterJudgement judgeMixingWater(const MixingWaterReadings &r, const MixingWaterLimits &limits)
{
    MixingWaterJudgement j;
    j.v_G1 = minutesText(r.c2 - r.c1);
    j.v_G2 = minutesText(r.c4 - r.c3);
    j.v_G3 = ratioText(r.k2, r.k1);
    j.v_G4 = ratioText(r.k4, r.k3);

    j.p[0] = atMost(text::leadingNumber(j.v_G1), limits.초결N);
    j.p[1] = atMost(text::leadingNumber(j.v_G2), limits.종결N);
    j.p[2] = std::abs(text::leadingNumber(j.v_G3)) < limits.강도비N ? kFail : kPass;
    const double ratio28 = std::abs(text::leadingNumber(j.v_G4));
    j.p[3] = ratio28 == 0 ? QString() : ratio28 < limits.강도비N ? kFail : kPass;
    j.p[4] = holds(r.pi, 9.9, 1) ? kNotMeasured : atMost(r.pi, limits.현탁물질N);
    j.p[5] = holds(r.cl, 999, 0) ? kNotMeasured : atMost(r.cl, limits.염소이온N);
    j.p[6] = holds(r.yo, 9.9, 1) ? kNotMeasured : atMost(r.yo, limits.잔유물량N);

    j.jp = kPass;
    for (const QString &p : j.p)
        if (p == kFail)
            j.jp = kFail;
    return j;
}

RecycledWaterVerdicts judgeRecycledWater(const RecycledWaterReadings &r, const RecycledWaterLimits &limits)
{
    RecycledWaterVerdicts v;
    const auto atMostLimit = [](double value, double limit) { return value <= limit ? kPass : kFail; };
    v.items[0] = atMostLimit(r.고형분율, limits.고형분율H);
    v.items[1] = atMostLimit(r.염소이온량, limits.염소이온H);
    v.items[2] = atMostLimit(r.초결, limits.초결H);
    v.items[3] = atMostLimit(r.종결, limits.종결H);
    v.items[4] = r.몰탈7일 >= limits.강도비H ? kPass : r.몰탈7일 == 0 ? QString() : kFail;
    v.items[5] = r.몰탈28일 >= limits.강도비H && r.몰탈28일 != 0 ? kPass : r.몰탈28일 == 0 ? QString() : kFail;
    // The total follows the judged items also while the 28-day ratio is not in: a certificate
    // with a failed item never reads as passed.
    v.total = kPass;
    for (const QString &item : v.items)
        if (item == kFail)
            v.total = kFail;
    return v;
}

SludgeResult sludgeRun(const SludgeRun &run)
{
    SludgeResult r;
    r.S = roundHalfAway(run.dried - run.container, 1);
    r.W = roundHalfAway(run.withWater - run.container, 1);
    if (r.W == 0)
        return r;
    r.C1 = roundHalfAway(r.S / r.W * 100 - 0.2, 1);
    r.S1 = roundHalfAway(run.water * *r.C1 / 100, 1);
    if (run.binder != 0)
        r.P = roundHalfAway(*r.S1 / run.binder * 100, 1);
    return r;
}

std::optional<double> sludgeMean(const std::optional<double> &first, const std::optional<double> &second)
{
    if (!first || !second)
        return std::nullopt;
    return roundHalfAway((*first + *second) / 2, 1);
}

QString sludgeVerdict(const std::optional<double> &meanSolidsRatio, double limit)
{
    if (!meanSolidsRatio)
        return kNotMeasured;
    return *meanSolidsRatio < limit ? kPass : kFail;
}

QString sludgeLabel(const std::optional<double> &value)
{
    return value ? text::fixedNumber(*value, 6, 1) : QString();
}

}  // namespace vmz::admixture_water
