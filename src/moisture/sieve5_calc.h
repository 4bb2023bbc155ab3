#pragma once

#include <QString>

// The 5 mm sieve test (`JNO4`): the share of each sample retained on the 5 mm sieve and the
// mean of each aggregate's two samples. Masses in g, shares in percent.
namespace vmz::moisture {

inline constexpr int kSieveSamples = 8;     // S1 1-2, S2 3-4, G1 5-6, G2 7-8
inline constexpr int kSieveAggregates = 4;  // S1, S2, G1, G2

struct SieveSample {
    double mass = 0;      // sample mass
    double retained = 0;  // mass retained on the 5 mm sieve
};

// retained / mass x 100 at one decimal (half away from zero); 0 when the mass is 0.
double retainedShare(const SieveSample &s);

// A sample counts for its aggregate's mean when both its masses are not 0.
bool countsForMean(const SieveSample &s);

// The mean of the shares (as shown, at one decimal) of the samples that count, written
// seven wide with one decimal: 2.5 and 2.7 give "    2.6"; one counting sample gives its own
// share; none gives "" (no mean).
QString meanText(const SieveSample &first, const SieveSample &second);

// The retained mass a typed share stands for on `mass`: share x mass / 100, unrounded (the
// field keeps its own decimals). 4.5 % of 600.0 g gives 27.0 g.
double retainedFor(double mass, double share);

}  // namespace vmz::moisture
