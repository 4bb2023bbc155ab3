#pragma once

#include <QString>

#include <array>

// The mixer uniformity check: two samples of one batch (the first and the last), each
// carried step by step as fixed-width texts, each step reading the number back from the
// text before, so the rounding of one step carries into the next.
namespace vmz::concrete {

struct UniformitySample {
    double v = 0;  // container volume V, litres
    double a = 0;  // air content A, percent
    double c = 0;  // mass of the concrete that fills the container C, kg
    double b = 0;  // mass retained on the 5 mm sieve B, kg
};

struct UniformitySampleTexts {
    QString airVolume;      // A3 / A4: V × A ÷ 100 (5, 3); empty when V is 0
    QString withoutAir;     // F: V − air volume (5, 3); blanks when 0
    QString mass;           // C as used (6, 3); blanks when 0
    QString retainedVolume; // J1 / J2: B ÷ S (5, 3); empty when S is 0
    QString mortarMass;     // E11 / E12: C − B (5, 3); empty when C is 0
    QString mortarVolume;   // K1 / K2: F − J (5, 3); empty when V is 0
    QString volume;         // T_Y1 / T_Y2: J + K (5, 3); empty with K
    QString mortarUnitMass; // L1 / L2: E ÷ K × 1000, whole (5, 0); empty when E is or K reads 0
    QString coarseContent;  // O1 / O2: B ÷ V × 1000, whole (5, 0); empty when V is 0
};

struct UniformityResult {
    std::array<UniformitySampleTexts, 2> samples;
    QString P1;  // |L1 − L2| ÷ (L1 + L2) × 100 (4, 2); empty until both L1 and L2 are measured
    QString P2;  // the same of O1, O2
    QString P;   // verdict; empty while P1 or P2 is empty
};

inline constexpr double kMortarLimit = 0.80;  // percent, the limit itself passes
inline constexpr double kCoarseLimit = 5.0;

struct MixingTime {
    double t = 0;    // the mixing time
    double stt = 0;  // standard mixing time; 0: no time window
    double st1 = 0;  // allowed deviation ±
};

// A difference of two carried values as a percent of their sum (4, 2); empty while either
// reads 0 (that sample not measured).
QString uniformityDifference(const QString &first, const QString &last);
// The verdict on the two difference texts and the mixing time: "불합격" as soon as a
// difference is above its limit or a mixing time lies outside stt ± st1; "합  격" when both
// differences are there and within their limits and, with a standard time (stt above 0),
// the mixing time was entered and lies within it; empty otherwise.
QString uniformityVerdict(const QString &P1, const QString &P2, const MixingTime &time);

// `s` the SSD density of the coarse aggregate, one for both samples.
UniformityResult mixerUniformity(const std::array<UniformitySample, 2> &samples, double s, const MixingTime &time);

}  // namespace vmz::concrete
