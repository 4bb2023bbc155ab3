#pragma once

#include <QString>

#include <array>

// The chloride content of fresh concrete by silver nitrate titration and by ion electrode
// (the form `conjil`), in kg of chloride ion per m³ through the mix's unit water W.
namespace vmz::concrete {

// One titration run: A consumed, B blank, F concentration factor, V sample quantity and
// the chloride ion per mL of the solution (0.5 as a rule).
struct TitrationRun {
    double a = 0, b = 0, f = 0, v = 0, perMl = 0;
    // A run is complete when none of A, B, F, V is 0.
    bool complete() const { return a != 0 && b != 0 && f != 0 && v != 0; }
};

struct ChlorideInput {
    double water = 0;  // W = water + water2 of the specified mix (kg/m³)
    std::array<TitrationRun, 2> runs;
    double gicl = 0;   // titration limit (kg/m³)
    std::array<double, 5> cl{};  // ion-electrode readings (percent); the fifth has no box
};

// The fixed limit of the ion-electrode method (kg/m³).
inline constexpr double kIonLimit = 0.3;

struct ChlorideResult {
    std::array<double, 2> yum{};  // Q of each run, 3 decimals; 0 for an incomplete run
    std::array<double, 2> c{};    // C of each run (kg/m³), 3 decimals; 0 for an incomplete run
    double ave = 0;               // mean C of the complete runs
    // Titration verdict: six blanks without W or a complete run, kNoLimitWord without a limit gicl.
    QString pa1;
    std::array<double, 5> clKg{}; // readings in kg/m³, 3 decimals
    double ave1 = 0;              // mean of the first four readings above 0
    QString pa2;                  // ion verdict; six blanks without W or a reading above 0
    QString waterText;            // W, 5 wide with 1 decimal
};

ChlorideResult chloride(const ChlorideInput &in);

}  // namespace vmz::concrete
