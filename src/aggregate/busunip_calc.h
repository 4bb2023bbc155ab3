#pragma once

#include <QString>

#include <array>

// Particle shape of crushed sand by its solid volume (`busunip`): per specimen a container
// calibrated with water and filled with the sand; the second specimen is optional
// (`cwwt2` = 0). The water unit mass is an input (the form looks it up in `GUNI_MIL`, a
// back page passes the stored `wunit1`/`wunit2`).
namespace vmz::aggregate {

inline const QString kBusunipGood = QStringLiteral("합  격");
inline const QString kBusunipNoGood = QStringLiteral("불합격");

struct BusunipSpecimen {
    double cwwt = 0;     // container filled with water
    double cwt = 0;      // empty container
    double w_on = 0;     // water temperature, after its fall-back
    double wunit = 0;    // water unit mass
    double gcsw = 0;     // container filled with the sand
    double density = 0;  // oven-dry density (aa2, bb2), in the unit of the water unit mass
};

struct BusunipSpecimenResult {
    double water = 0;   // cwwt - cwt, unrounded
    double factor = 0;  // wunit / water, 4 decimals; 0 when water is 0
    double unit = 0;    // (gcsw - cwt) x factor, 3 decimals
    double solid = 0;   // unit / density x 100, unrounded (no absorption term); 0 when density is 0
    // What was measured: the container calibrated (heavier filled with water than empty; an
    // empty mass of 0 is a scale tared with the container), then filled with sand (heavier
    // than empty), then the density known. Only what was measured has a result to show.
    bool calibrated = false, filled = false, solidKnown = false;
};

struct BusunipResult {
    std::array<BusunipSpecimenResult, 2> specimen{};
    // p1 to p10 (index 0 to 9): per pair the first specimen's value alone when the second's
    // is 0, else the mean of both; unrounded.
    std::array<double, 10> p{};
    // Specimen 1 (and specimen 2 when begun) filled, and with its density.
    bool unitJudged = false, solidJudged = false;
    // p8 at least the leading number of ubi; p10 at least that of sbi; "" while not judged,
    // kNoLimit for a limit text without a number above 0.
    QString P_U;
    QString P_S;
};

BusunipSpecimenResult busunipSpecimen(const BusunipSpecimen &s);
BusunipResult computeBusunip(const std::array<BusunipSpecimen, 2> &specimens, const QString &ubi, const QString &sbi);

}  // namespace vmz::aggregate
