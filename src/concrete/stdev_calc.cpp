/*
 * Reduces sets of three strengths to their mean, sample deviation, variation and premium factor,
 * and generates random sets that hit a wanted deviation. The generator works by trial: stdevTry
 * scatters n sets around a mean, stdevResult measures them as it would entered ones, and
 * stdevGenerate repeats the pair until the rounded deviation matches. The functions share no
 * state; randomness comes in as a parameter.
 */
#include "concrete/stdev_calc.h"

#include "concrete/measured_mean.h"
#include "concrete/premium_factor.h"
#include "platform/text/number_text.h"

#include <algorithm>
#include <cmath>

namespace vmz::concrete {

using text::roundHalfAway;

double setMean(const StrengthSet &set)
{
    return measuredMean(set, 1).value_or(0);
}

StdevResult stdevResult(const std::vector<StrengthSet> &sets)
{
    StdevResult r;
    double means = 0;
    int values = 0;
    for (const StrengthSet &set : sets) {
        // A set without a specimen tested (a blank row) is no set; a blank specimen is no value.
        int tested = 0;
        for (double x : set)
            if (x > 0) {
                ++tested;
                r.sum += x;
                r.squares += x * x;
            }
        if (tested == 0)
            continue;
        ++r.n;
        values += tested;
        // Adds means already rounded to 1 decimal, so r.mean can differ from sum / values, most of
        // all when a set has blank specimens.
        means += setMean(set);
    }
    if (r.n == 0)
        return r;
    r.mean = means / r.n;
    if (values < 2)
        return r;
    // 20 21 22 and 24 25 26: (3202 − 138² / 6) / 5 = 5.6, whose root rounds to 2.37.
    const double spread = (r.squares - r.sum * r.sum / values) / (values - 1);
    // Equal strengths can leave a tiny negative spread from binary rounding; without the floor at
    // 0 the root would be NaN.
    r.deviation = roundHalfAway(std::sqrt(std::max(spread, 0.0)), 2);
    if (r.mean != 0) {
        r.variation = roundHalfAway(*r.deviation / r.mean * 100, 2);
        const PremiumTerms terms = premiumTerms(*r.variation, std::sqrt(3.0), 2);
        r.hj1 = terms.first;
        r.hj2 = terms.second;
        r.premium = premiumFactor(*r.variation, std::sqrt(3.0), 2);
    }
    return r;
}

double stdevAmplitude(double targetMean)
{
    if (targetMean >= 30)
        return 1;
    if (targetMean >= 22)
        return 2.0 / 3.0;
    return 0.4;
}

std::vector<StrengthSet> stdevTry(double a, double s, int n, double k, const Uniform &random)
{
    std::vector<StrengthSet> sets;
    if (a == 0)
        return sets;
    const double b = roundHalfAway(s / a * 100, 2);
    for (int i = 1; i <= n; ++i) {
        // With a 25, s 2, k 2/3 and a draw of 0.5, b is 8 and c is 2.7; an even set is then 26.1,
        // 22.8, 26.6.
        const double c = roundHalfAway(random() * b * k, 1);
        if (i % 2 == 0)
            sets.push_back({roundHalfAway(a + 2 * c / 5, 1), roundHalfAway(a - 4 * c / 5, 1),
                            roundHalfAway(a + 3 * c / 5, 1)});
        else
            sets.push_back({roundHalfAway(a - 2 * c / 5, 1), roundHalfAway(a + c, 1), roundHalfAway(a - 4 * c / 5, 1)});
    }
    return sets;
}

std::optional<StdevGenerated> stdevGenerate(double a, double s, int n, double k, const Uniform &random, int tries)
{
    // The negated comparisons also turn away NaN, which `a <= 0` would let through.
    if (!(a > 0) || !(s > 0) || n <= 0)
        return std::nullopt;
    // Rounded by the same call as the deviation, which is what makes the exact == below workable.
    const double target = roundHalfAway(s, 2);
    for (int t = 1; t <= tries; ++t) {
        std::vector<StrengthSet> sets = stdevTry(a, s, n, k, random);
        const StdevResult r = stdevResult(sets);
        if (r.deviation && *r.deviation == target)
            return StdevGenerated{std::move(sets), t};
    }
    return std::nullopt;
}

}  // namespace vmz::concrete
