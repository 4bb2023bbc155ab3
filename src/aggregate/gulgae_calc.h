#pragma once

#include <QString>

#include <array>

// Aggregate correction factor (`gulgae`): the aggregate masses for the test from the sample
// and batch volumes, and per run the factor from the water added, in percent of the
// concrete volume. No limit, no verdict.
namespace vmz::aggregate {

// The MDESIGN quantity behind each material box a1 to a18, in box order (a16 is the third
// sand, a17 and a18 the fifth and sixth admixture).
inline constexpr std::array<const char *, 18> kGulgaeMixFields = {
    "g25",    "g40",   "g19",     "g13",     "sand", "sand2", "cement", "cement2", "cement3",
    "water", "water2", "adm",     "adm1",    "adm2", "adm3",  "sand3",  "adm4",    "adm5"};

// The sum of the eighteen quantities rounded to whole units (a19, AA19).
double gulgaeMixTotal(const std::array<double, 18> &quantities);

struct GulgaeReadings {
    double S = 0;   // g1: volume of the concrete sample
    double B = 0;   // g2: formed volume of one batch
    double Fb = 0;  // g3: fine aggregate of one batch
    double Cb = 0;  // g4: coarse aggregate of one batch
    std::array<double, 2> water{};  // m1, m2: water added in run 1 and run 2
};

struct GulgaeResult {
    double Fs = 0;  // S / B x Fb, 2 decimals; 0 when B or Fb is 0
    double Cs = 0;  // S / B x Cb, 2 decimals; 0 when B or Cb is 0
    bool hasFs = false, hasCs = false;  // S, B and Fb (Cb) all given
    // 1.02 x m / (10 x S) at 1 decimal, as text of width 3 ("0.7"); "" for a run whose water
    // or whose sample volume S is not given.
    std::array<QString, 2> factor;
    // The two factor texts read as numbers, halved, at 1 decimal, width 4 (" 0.8"); "" until
    // both runs have a factor.
    QString mean;
};

GulgaeResult computeGulgae(const GulgaeReadings &r);

}  // namespace vmz::aggregate
