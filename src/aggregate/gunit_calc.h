#pragma once

#include <QString>

#include <array>
#include <optional>

// Unit volume mass and solid volume of aggregate (`GUNIT`): a container calibrated with
// water, filled with aggregate, in one or two runs (suffix 1 and 2; `cwwt2` = 0 makes the
// document a one-run document). Masses in kg, the water unit mass C in kg/L.
//
// The water unit mass is an input, never looked up here: the form looks it up in `GUNI_MIL`
// and stores it in `wunit1`/`wunit2`; a back page passes the stored values.
namespace vmz::aggregate {

inline const QString kGunitGood = QStringLiteral("합  격");
inline const QString kGunitNoGood = QStringLiteral("불합격");

// The readings of one run.
struct GunitRun {
    double cwwt = 0;   // container filled with water (A)
    double cwt = 0;    // empty container (T)
    double wat_on = 0; // water temperature, after its fall-back
    double wunit = 0;  // water unit mass C (= the water density W stored in wmil)
    double gcsw = 0;   // container filled with aggregate
    double hubsu = 0;  // absorption, %
    double biju = 0;   // SSD density S, g/cm3
};

// What a run gives. Run 2 of a one-run document is all 0.
struct GunitRunResult {
    double B = 0;      // water mass cwwt - cwt, unrounded
    double F = 0;      // container factor C / B, 4 decimals; 0 when B is 0
    double M = 0;      // unit volume mass (gcsw - cwt) x F, 3 decimals
    double Ms = 0;     // SSD unit volume mass M x (1 + hubsu / 100), 3 decimals
    double solid = 0;  // solid volume M / biju x (100 + hubsu), 1 decimal; 0 when biju is 0
    double voids = 0;  // 100 - solid, 1 decimal
    // What was measured: the container calibrated (heavier filled with water than empty; an
    // empty mass of 0 is a scale tared with the container), then filled with aggregate
    // (heavier than empty), then the density known. Only what was measured has a result.
    bool calibrated = false, filled = false, solidKnown = false;
};

GunitRunResult gunitRun(const GunitRun &run);

struct GunitResult {
    bool twoRuns = false;
    std::array<GunitRunResult, 2> run{};
    // P1 to P14 (index 0 to 13): the run-1 value (one run) or the plain mean of both runs'
    // values, as texts of the widths and decimals of their one-run or two-run column.
    std::array<QString, 14> P;
    // Every run of the document filled (massJudged) and with its density (solidJudged).
    bool massJudged = false, solidJudged = false;
    // Ms: the number P10 reads as at least gibiju; "" while not massJudged, kNoLimit with a
    // limit of 0.
    QString PAN;
    // Solid volume: the number P13 reads as at least gihub; "" while not solidJudged,
    // kNoLimit with a limit of 0.
    QString PAN1;
};

// The whole recompute from the readings of both runs (the temperatures after their
// fall-back) and the two lower limits. A run 2 with cwwt 0 is left out.
GunitResult computeGunit(const std::array<GunitRun, 2> &runs, double gibiju, double gihub);

// The temperature stored in place of `wat_on`: below 4 or above 30 (an empty 0 too) -> 20.
double gunitFallbackTemperature(double wat_on);

// The back-calculation of the sample mass from a typed SSD unit volume mass `gunit`:
// gcsw := gunit / (1 + hubsu / 100) / F + cwt with F = wunit / (cwwt - cwt) at 4 decimals,
// unrounded. Nothing when the water mass or F is 0, or the mass would be negative or not
// finite: the sample mass then stays.
std::optional<double> gunitSampleBackCalc(const GunitRun &run, double gunit);

}  // namespace vmz::aggregate
