#include "admixture_water/water_calc.h"

#include "documents/item_verdict.h"
#include "platform/text/number_text.h"

#include <cmath>
#include <functional>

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

using documents::ItemState;

// An item of a limit `limit` (none: blank) measured when `measured`, met when `meets`.
ItemState stateOf(bool measured, const std::optional<double> &limit, const std::function<bool(double)> &meets)
{
    return documents::itemState(measured, limit.has_value(), limit && meets(*limit));
}

QString word(ItemState state)
{
    return documents::verdictWord(state, kPass, kFail, QString());
}

}  // namespace

MixingWaterJudgement judgeMixingWater(const MixingWaterReadings &r, const MixingWaterLimits &limits)
{
    MixingWaterJudgement j;
    // A difference or a ratio needs both readings of its pair.
    const bool initial = r.c1 != 0 && r.c2 != 0, final = r.c3 != 0 && r.c4 != 0;
    const bool days7 = r.k1 != 0 && r.k2 != 0, days28 = r.k3 != 0 && r.k4 != 0;
    j.v_G1 = initial ? minutesText(r.c2 - r.c1) : QString();
    j.v_G2 = final ? minutesText(r.c4 - r.c3) : QString();
    j.v_G3 = days7 ? ratioText(r.k2, r.k1) : QString();
    j.v_G4 = days28 ? ratioText(r.k4, r.k3) : QString();

    const auto atMost = [](double value) { return [value](double limit) { return value <= limit; }; };
    const auto atLeast = [](double value) { return [value](double limit) { return value >= limit; }; };
    std::array<ItemState, 7> states{};
    states[0] = stateOf(initial, limits.초결N, atMost(text::leadingNumber(j.v_G1)));
    states[1] = stateOf(final, limits.종결N, atMost(text::leadingNumber(j.v_G2)));
    states[2] = stateOf(days7, limits.강도비N, atLeast(std::abs(text::leadingNumber(j.v_G3))));
    states[3] = stateOf(days28, limits.강도비N, atLeast(std::abs(text::leadingNumber(j.v_G4))));
    // A water-quality item the reading declares not measured is neither judged nor waited for.
    const struct {
        double reading, marker;
        int decimals;
        const std::optional<double> &limit;
    } quality[] = {{r.pi, 9.9, 1, limits.현탁물질N}, {r.cl, 999, 0, limits.염소이온N}, {r.yo, 9.9, 1, limits.잔유물량N}};
    for (size_t i = 0; i < 3; ++i) {
        const auto &q = quality[i];
        states[4 + i] = holds(q.reading, q.marker, q.decimals) ? ItemState::Blank
                                                               : stateOf(q.reading != 0, q.limit, atMost(q.reading));
        j.p[4 + i] = holds(q.reading, q.marker, q.decimals) ? kNotMeasured : word(states[4 + i]);
    }
    for (size_t i = 0; i < 4; ++i)
        j.p[i] = word(states[i]);
    j.jp = documents::verdictWord(documents::overallOf(states), kPass, kFail);
    return j;
}

RecycledWaterVerdicts judgeRecycledWater(const RecycledWaterReadings &r, const RecycledWaterLimits &limits)
{
    RecycledWaterVerdicts v;
    // The laboratory's results: one that reads 0 is not in yet.
    const auto atMost = [](double value) { return [value](double limit) { return value <= limit; }; };
    const auto atLeast = [](double value) { return [value](double limit) { return value >= limit; }; };
    const std::array<ItemState, 6> states = {
        stateOf(r.고형분율 != 0, limits.고형분율H, atMost(r.고형분율)),
        stateOf(r.염소이온량 != 0, limits.염소이온H, atMost(r.염소이온량)),
        stateOf(r.초결 != 0, limits.초결H, atMost(r.초결)),
        stateOf(r.종결 != 0, limits.종결H, atMost(r.종결)),
        stateOf(r.몰탈7일 != 0, limits.강도비H, atLeast(r.몰탈7일)),
        stateOf(r.몰탈28일 != 0, limits.강도비H, atLeast(r.몰탈28일)),
    };
    for (size_t i = 0; i < 6; ++i)
        v.items[i] = word(states[i]);
    // The total waits for the 28-day ratio too: a certificate is passed only as a whole.
    v.total = documents::verdictWord(documents::overallOf(states), kPass, kFail);
    return v;
}

SludgeResult sludgeRun(const SludgeRun &run)
{
    SludgeResult r;
    if (run.container != 0 && run.dried != 0)
        r.S = roundHalfAway(run.dried - run.container, 1);
    if (run.container != 0 && run.withWater != 0)
        r.W = roundHalfAway(run.withWater - run.container, 1);
    if (!r.S || !r.W || *r.W == 0)
        return r;
    r.C1 = roundHalfAway(*r.S / *r.W * 100 - 0.2, 1);
    if (run.water == 0)
        return r;
    r.S1 = roundHalfAway(run.water * *r.C1 / 100, 1);
    if (run.binder != 0)
        r.P = roundHalfAway(*r.S1 / run.binder * 100, 1);
    return r;
}

std::optional<double> sludgeMean(const std::optional<double> &first, const std::optional<double> &second)
{
    // A run not made is none of the mean's runs: one run made is its own mean.
    if (!first || !second) {
        const std::optional<double> made = first ? first : second;
        return made ? std::optional<double>(roundHalfAway(*made, 1)) : std::nullopt;
    }
    // On the values as they read: 2.8 and 2.9 give 2.9, their binary mean 2.8499... would not.
    return text::meanHalfAway({*first, *second}, 1);
}

QString sludgeVerdict(const std::optional<double> &meanSolidsRatio, double limit)
{
    if (!meanSolidsRatio)
        return kNotMeasured;
    if (limit == 0)
        return documents::kNoLimitWord;
    return *meanSolidsRatio < limit ? kPass : kFail;
}

QString sludgeLabel(const std::optional<double> &value)
{
    return value ? text::fixedNumber(*value, 6, 1) : QString();
}

}  // namespace vmz::admixture_water
