#pragma once

#include "concrete/chart_calc.h"

#include <array>
#include <optional>
#include <vector>

// The standard-deviation document: the mean, the standard deviation of all values, the
// variation coefficient and the premium factor of sets of three strengths, and the generator
// of sets to a target mean and standard deviation.
namespace vmz::concrete {

using StrengthSet = std::array<double, 3>;

// A set's mean: the mean of its specimens tested (a strength above 0) at 1 decimal; 0 when
// none was.
double setMean(const StrengthSet &set);

struct StdevResult {
    int n = 0;            // sets with a specimen tested
    double mean = 0;      // mean of their set means, unrounded (0 without sets)
    double sum = 0;       // Σ of the strengths tested
    double squares = 0;   // Σ of their squares
    // Sample form over the strengths tested, 2 decimals; empty with fewer than two.
    std::optional<double> deviation;
    std::optional<double> variation;  // s / m × 100 at 2 decimals; empty when m is 0
    std::optional<double> hj1, hj2;   // the two terms at 2 decimals (√3 exact)
    std::optional<double> premium;    // the larger; empty when a term is
};
// Two sets 20 21 22 and 24 25 26: m 23.0, Σ 138, Q 3202, s 2.37, v 10.30, hj1 1.23, hj2 1.22.
StdevResult stdevResult(const std::vector<StrengthSet> &sets);

// The generator the "계  산" button runs for a target mean: its amplitude factor k (2/3 from
// 22 to below 30, 1 from 30, 0.4 below 22).
double stdevAmplitude(double targetMean);

// One try: n sets around mean a with B = s / a × 100 at 2 decimals and c = random × B × k at
// 1 decimal per set (even sets a + 2c/5, a − 4c/5, a + 3c/5; odd a − 2c/5, a + c, a − 4c/5,
// each at 1 decimal). Empty for a mean of 0.
std::vector<StrengthSet> stdevTry(double a, double s, int n, double k, const Uniform &random);

// Tries until the deviation of a try equals s at 2 decimals, at most `tries` times; empty when
// none does (or when a, s or n is not above 0).
struct StdevGenerated {
    std::vector<StrengthSet> sets;
    int tries = 0;
};
std::optional<StdevGenerated> stdevGenerate(double a, double s, int n, double k, const Uniform &random,
                                            int tries = 999);

}  // namespace vmz::concrete
