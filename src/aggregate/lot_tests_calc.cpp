#include "aggregate/lot_tests_calc.h"

#include "aggregate/impurity_calc.h"
#include "aggregate/reading_checks.h"
#include "platform/text/number_text.h"

#include <algorithm>

namespace vmz::aggregate {
namespace {

using text::fixedNumber;
using text::leadingNumber;
using text::roundHalfAway;

double percentOf(double part, double whole)
{
    // Multiplied first, as the other impurity tests do: 5.5 of 2000 is 0.275, not 0.27499...
    return part * 100.0 / whole;
}

// The print rule of the chloride texts: run 1 alone when run 2's value is 0, else the mean.
double printMean(double run1, double run2, int decimals)
{
    return run2 == 0 ? run1 : text::meanHalfAway({run1, run2}, decimals);
}

}  // namespace

// --- chloride -----------------------------------------------------------------------------

double chlorideOf(const ChlorideRun &run)
{
    if (run.C == 0 || run.D == 0)
        return 0;
    // 0.005846 g of sodium chloride per mL of 0.1 N silver nitrate; C / D scales the titrated
    // part up to all the water added.
    return 0.005846 * ((run.A - run.B) * run.C / run.D) / run.W * 100.0;
}

bool chlorideRunMade(const ChlorideRun &run)
{
    // Its water, its titrated part and its titration are read (a blank test may take
    // nothing), and the part titrated is no more than the water added.
    return run.W != 0 && run.C != 0 && run.D != 0 && run.A != 0 && !contradicts(run.C, run.D);
}

QString chlorideRunText(double result, bool made)
{
    return result == 0 && !made ? QString() : fixedNumber(result, 6, 4);
}

ChlorideResult judgeChloride(const ChlorideRun &run1, const ChlorideRun &run2, double limit)
{
    ChlorideResult r;
    // The oven-dry masses alone decide which runs count; W divides only in a counted run.
    const bool one = run1.W != 0;
    const bool two = run2.W != 0;
    r.r1 = one ? chlorideOf(run1) : 0.0;
    r.r2 = two ? chlorideOf(run2) : 0.0;
    r.mean = one && two ? (r.r1 + r.r2) / 2.0 : one ? r.r1 : two ? r.r2 : 0.0;
    r.measured = (one || two) && (!one || chlorideRunMade(run1)) && (!two || chlorideRunMade(run2));
    r.r1Text = chlorideRunText(r.r1, chlorideRunMade(run1));
    r.r2Text = chlorideRunText(r.r2, chlorideRunMade(run2));
    r.HAPBU = itemVerdict(r.measured, limit, r.mean < limit, kImpurityPass, kImpurityFail);
    r.p1 = fixedNumber(printMean(run1.W, run2.W, 1), 5, 1);
    r.p2 = fixedNumber(printMean(run1.C, run2.C, 1), 5, 1);
    r.p3 = fixedNumber(printMean(run1.D, run2.D, 1), 5, 1);
    r.p4 = fixedNumber(printMean(run1.A, run2.A, 2), 5, 2);
    r.p5 = fixedNumber(printMean(run1.B, run2.B, 2), 5, 2);
    r.p6 = r.measured ? fixedNumber(printMean(r.r1, r.r2, 4), 6, 4) : QString();
    return r;
}

QString ionMeanText(const std::array<double, 5> &readings)
{
    // The mean of the readings taken: a blank one is no reading.
    double sum = 0;
    int k = 0;
    for (double v : readings)
        if (v != 0) {
            sum += v;
            ++k;
        }
    return k == 0 ? QString() : fixedNumber(sum / k, 6, 4);
}

bool chlorideCertificateIsTitration(bool ticked, const ChlorideRun &run1, const ChlorideRun &run2,
                                    const std::array<double, 5> &readings)
{
    const auto entered = [](const ChlorideRun &run) {
        return run.W != 0 || run.C != 0 || run.D != 0 || run.A != 0 || run.B != 0;
    };
    const bool titrated = entered(run1) || entered(run2);
    const bool read = std::any_of(readings.begin(), readings.end(), [](double v) { return v != 0; });
    return ticked ? titrated || !read : titrated && !read;
}

// --- lightweight pieces -------------------------------------------------------------------

LightweightResult computeLightweight(double W1a, double W3a, double W1b, double W3b)
{
    LightweightResult r;
    r.has1 = W3a != 0;
    r.has2 = W3b != 0;
    if (r.has1)
        r.L1 = roundHalfAway(percentOf(W1a, W3a), 2);
    if (r.has2)
        r.L2 = percentOf(W1b, W3b);
    // A run without a percentage does not halve the other one.
    if (r.has1 || r.has2) {
        const double mean = r.has1 && r.has2 ? (r.L1 + r.L2) / 2.0 : r.has1 ? r.L1 : r.L2;
        r.kk = fixedNumber(roundHalfAway(mean, 2), 4, 2);
    }
    return r;
}

// --- soft stone ---------------------------------------------------------------------------

double softDivisor(const SoftStoneRun &run, size_t i)
{
    return run.tested[i] > 0 ? run.tested[i] : run.before[i];
}

SoftStoneResult computeSoftStone(const SoftStoneRun &run, double limit)
{
    SoftStoneResult r;
    for (int i = 0; i < kSoftFractions; ++i) {
        r.T += run.before[size_t(i)];
        r.TT += run.tested[size_t(i)];
        r.made = r.made || run.before[size_t(i)] != 0 || run.tested[size_t(i)] != 0 || run.soft[size_t(i)] != 0;
    }
    // A run not made has no results to show or print.
    if (!r.made)
        return r;
    SoftFive ratio{};
    for (size_t i = 0; i < size_t(kSoftFractions); ++i) {
        if (r.T != 0) {
            r.share[i] = roundHalfAway(percentOf(run.before[i], r.T), 1);
            r.shareText[i] = fixedNumber(r.share[i], 6, 1);
        } else {
            r.shareText[i] = QStringLiteral("0.0");
        }
        r.shareSum += r.share[i];
        r.softText[i] = fixedNumber(run.soft[i], 6, 1);
        if (run.before[i] == 0)
            r.ratioText[i] = QString(6, QLatin1Char(' '));
        else if (i == 0 && run.before[i] < 1)
            r.ratioText[i] = fixedNumber(0, 6, 1);
        else
            r.ratioText[i] = fixedNumber(roundHalfAway(percentOf(run.soft[i], softDivisor(run, i)), 1), 6, 1);
    }
    // The first small fraction of 1 to 4 takes the ratio of the next finer one, once; an
    // empty fraction spends the rule but has no ratio to show.
    for (size_t i = 0; i + 1 < size_t(kSoftFractions); ++i)
        if (r.share[i] < 10) {
            if (run.before[i] != 0)
                r.ratioText[i] = r.ratioText[i + 1];
            break;
        }
    double sum = 0;
    for (size_t i = 0; i < size_t(kSoftFractions); ++i) {
        ratio[i] = leadingNumber(r.ratioText[i]);
        if (i == 0 && r.share[i] == 0) {
            r.contribText[i] = fixedNumber(0, 4, 0);
        } else {
            // Rounded to 2 and written with 1: 12.3 x 2.0 = 0.246 -> 0.25 -> "0.3".
            r.contribText[i] = fixedNumber(roundHalfAway(r.share[i] * ratio[i] / 100.0, 2), 4, 1);
        }
        sum += leadingNumber(r.contribText[i]);
    }
    r.FText = fixedNumber(sum, 5, 1);
    r.F = leadingNumber(r.FText);
    // A run is judged once its fractions are weighed (a fraction tested whole needs no
    // tested mass), and only when no tested portion is above its fraction nor any soft stone
    // above the mass it was found in.
    bool consistent = true;
    for (size_t i = 0; i < size_t(kSoftFractions); ++i)
        consistent = consistent && !contradicts(run.before[i], run.tested[i])
                     && !contradicts(softDivisor(run, i), run.soft[i]) && (run.tested[i] == 0 || run.before[i] > 0)
                     && (run.soft[i] == 0 || run.before[i] > 0);
    r.verdict = itemVerdict(r.T > 0 && consistent, limit, r.F < limit, kImpurityPass, kImpurityFail);
    return r;
}

SoftFive softFromRatios(const SoftStoneRun &run, const SoftFive &shownRatios)
{
    const SoftStoneResult now = computeSoftStone(run, 0);
    SoftFive soft{};
    for (size_t i = 0; i < size_t(kSoftFractions); ++i)
        soft[i] = now.share[i] < 10 ? 0.0 : roundHalfAway(softDivisor(run, i) * shownRatios[i] / 100.0, 0);
    return soft;
}

SoftFive softFromResult(const SoftStoneRun &run, double result)
{
    const SoftStoneResult now = computeSoftStone(run, 0);
    SoftFive shown{};
    double S = 0;
    for (size_t i = 0; i < size_t(kSoftFractions); ++i) {
        shown[i] = leadingNumber(now.contribText[i]);
        S += shown[i];
    }
    if (now.T == 0 || S == 0)
        return run.soft;
    SoftFive contribution{};
    double firstFour = 0;
    for (size_t i = 0; i + 1 < size_t(kSoftFractions); ++i) {
        contribution[i] = roundHalfAway(result * shown[i] / S, 2);
        firstFour += contribution[i];
    }
    contribution[size_t(kSoftFractions - 1)] = result - firstFour;
    SoftFive soft{};
    for (size_t i = 0; i < size_t(kSoftFractions); ++i)
        soft[i] = now.share[i] < 10
                      ? 0.0
                      : roundHalfAway(roundHalfAway(softDivisor(run, i) * contribution[i] / now.share[i], 2), 1);
    return soft;
}

// --- coal and lignite ---------------------------------------------------------------------

CoalResult judgeCoal(double floating1, double retained1, double floating2, double retained2)
{
    CoalResult r;
    if (retained1 == 0 || retained2 == 0)
        return r;
    r.computed = true;
    r.pct1 = roundHalfAway(percentOf(floating1, retained1), 1);
    r.pct2 = roundHalfAway(percentOf(floating2, retained2), 1);
    // Both runs always count, each at its rounded percentage: 0.54 twice is 0.5 twice.
    r.mean = roundHalfAway((r.pct1 + r.pct2) / 2.0, 2);
    r.pct1Text = fixedNumber(r.pct1, 5, 1);
    r.pct2Text = fixedNumber(r.pct2, 5, 1);
    r.kk = fixedNumber(r.mean, 4, 2);
    // Floating pieces heavier than the sample they came from are no reading to judge.
    const bool consistent = !contradicts(retained1, floating1) && !contradicts(retained2, floating2);
    r.verdict = itemVerdict(consistent, kCoalLimit, r.mean <= kCoalLimit, kImpurityPass, kImpurityFail);
    return r;
}

}  // namespace vmz::aggregate
