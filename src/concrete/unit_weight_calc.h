#pragma once

#include <QString>

#include <optional>

// The unit weight of fresh concrete against its specified mix, its two temperature
// readings and the volume a truck delivered by weighing (the form `cunit`).
namespace vmz::concrete {

// The quantities of the specified mix the unit mass is made of when the mix has none.
struct UnitMassMix {
    double g25 = 0, g40 = 0, g19 = 0, g13 = 0;
    double sand = 0, sand2 = 0, sand3 = 0;
    double water = 0, water2 = 0;
    double cement = 0, cement2 = 0, cement3 = 0;
};
// U: the coarse aggregates, the first three sands, both waters and the first three
// cements (kg/m³). The fourth sand, the further cements and waters and the admixtures are
// not part of it.
double specifiedUnitMass(const UnitMassMix &mix);

// A temperature window's verdict: "합  격" when low <= reading <= high, "불합격" otherwise;
// six blanks for a reading of 0 (not taken), and kNoLimitWord for a reading against a window
// with a bound of 0 (no window).
QString temperatureVerdict(double reading, double low, double high);

struct UnitWeightInput {
    double utw = 0;        // unit mass of the mix (after the write-back; 0 when none)
    QString ys, y;         // container with sample, empty container (kg, as typed)
    double yvol = 0;       // container volume (litres)
    QString ee;            // permitted error (percent, as typed)
    double on = 0, lowon = 0, highon = 0;
    double on2 = 0, lowon2 = 0, highon2 = 0;
    double guk = 0;        // loaded volume (m³)
    double juktot = 0, gong = 0;  // loaded and empty truck (kg)
};

struct UnitWeightResult {
    QString su;  // specified unit mass, 4 wide, no decimals
    QString k;   // sample mass, 6 wide, 3 decimals
    QString o;   // unit weight, 5 wide, no decimals; empty without a container volume
    QString e;   // error in percent, 5 wide, 1 decimal; empty without a specified mass or a weighed sample
    // Unit-weight verdict: six blanks until a sample was weighed in a container of a volume;
    // kNoLimitWord for a weighed sample without a specified mass or a permitted error.
    QString p1;
    QString p2, p3;  // temperature verdicts
    double sil = 0;  // net mass of the load (kg); 0 until both the loaded and the empty truck are weighed
    // Volume by weighing and its over/short rate; none while a weighing or a divisor is missing.
    std::optional<double> c_yong, ocha;
    // Delivered-volume verdict: empty without a volume by weighing; kNoLimitWord for one
    // without a loaded volume to judge it by.
    QString p4;
    // The truck-weighing labels: sil 5 wide; c_yong 4 wide, 1 decimal; ocha 5 wide, 1 decimal
    // (each empty while none).
    QString silText, c_yongText, ochaText;
};

UnitWeightResult unitWeight(const UnitWeightInput &in);

}  // namespace vmz::concrete
