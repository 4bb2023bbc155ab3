#pragma once

#include <QString>
#include <array>

// The older slag powder test: up to three samples, six items against limits fixed per grade.
namespace vmz::binder {

// The 39 readings by line (1-13 of the reading lines in screen order: mass, first oil
// reading, reading with the sample, then reference and test strengths at 7, 28 and 91 days,
// reference and test flow, ignition sample mass and mass lost) and sample.
using Slag1Readings = std::array<std::array<double, 3>, 13>;

// The limits of a grade (1 to 3; anything else counts as 1) and the texts of the limit labels.
struct Slag1Limits {
    int grade = 1;
    double density = 2.80, st7 = 0, st28 = 0, st91 = 0, flow = 0, gam = 3.0;
    QString st7Text, st28Text, st91Text, flowText;
};
Slag1Limits slag1Limits(double gubun);

// The mean of one line over the samples given (above 0: 5, 0, 7 give 6; 5, 0, 0 give 5); 0
// when no sample was given.
double slag1Mean(const std::array<double, 3> &samples);

struct Slag1Result {
    // The six result lines (density, activity 7, 28, 91 days, flow ratio, loss on ignition) by
    // sample, at the decimals they are stored with.
    std::array<std::array<double, 3>, 6> results{};
    std::array<double, 19> means{};  // lines 1 to 19 in screen order
    std::array<QString, 6> verdicts;  // pan1-pan6
    QString overall;                  // JP: "" until all six items are judged or one fails
};

// Density by the Le Chatelier flask: mass / (reading with the sample - first reading), 0 when
// that volume is not above 0. Every ratio is 0 when its divisor is 0.
Slag1Result judgeSlag1(const Slag1Readings &readings, const Slag1Limits &limits);

// The stored decimals of the result lines (density 3, the ratios 2).
inline constexpr std::array<int, 6> kSlag1ResultDecimals = {3, 2, 2, 2, 2, 2};

}  // namespace vmz::binder
