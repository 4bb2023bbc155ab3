#pragma once

#include <QDate>
#include <QString>

#include <array>

// Compressive-strength specimen sets: three specimens of one series at one age.
namespace vmz::admixture_water {

// Loaded cross-section of a cylinder of `diameterCm` centimetres, in mm².
double cylinderArea(double diameterCm);

struct SpecimenSet {
    std::array<double, 3> strengths{};  // MPa, 2 decimals; 0 without a load
    double meanLoad = 0;                // over the loads above 0; 0 without one
    double meanStrength = 0;            // over the strengths of those loads; unrounded
};

// The set of loads (N) over a cross-section of `areaMm2`; a cross-section not above 0 gives
// strengths and mean strength 0 (the mean load still stands).
SpecimenSet specimenSet(const std::array<double, 3> &loads, double areaMm2);

// A strength label: 4 characters with 1 decimal; empty while there is no cross-section and
// for a specimen not broken (strength 0).
QString strengthLabel(double strength, bool hasArea = true);

// A date as report texts: year in 5 characters, month and day in 2, right-aligned; all
// three blank for the empty date.
struct DateTexts {
    QString year, month, day;
};
DateTexts dateTexts(const QDate &date);

}  // namespace vmz::admixture_water
