#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The wash-out analysis of fresh concrete against its specified mix (the form `wash`):
// the reference texts of the mix, the forward computation from the readings (the recompute
// and the click preview) and its inverse, the back-calculation of the readings from typed
// deviations.
namespace vmz::concrete {

// The mix quantities the reference values are made of (all 0 when the mix is not found).
struct WashMix {
    double cement = 0, cement2 = 0, cement3 = 0;
    double sand = 0, sand2 = 0, sand3 = 0;
    double g19 = 0, g25 = 0, g40 = 0, g13 = 0;
    double water = 0, water2 = 0;
    std::array<double, 10> adm{};  // adm, adm1 ... adm9
    double sa = 0, wc = 0;
    QString gmax;
};

// The reference values as the comparison table and the report show them: UUTW (the twelve
// quantities, 5 wide), C1, S1, g1, W1 (4 wide), AAD (5 wide, 2 decimals), SSA and wwc (4
// wide, 1 decimal), t1 (the sands, 3 wide), t2 (g25 for a 25 mm mix, else g40; 4 wide).
struct WashReference {
    QString UUTW, C1, S1, g1, W1, AAD, SSA, wwc, t1, t2;
};
WashReference washReference(const WashMix &mix);

// The ten readings: densities m1 (cement) and m2 (fine aggregate), container volume m3
// (litres), its concrete m4 and coarse aggregate m6 (kg), the wash sample m9 and its
// retained coarse aggregate m10, the mortar m12 and its fine aggregate m13 in water (g),
// and the air content ma (shown only).
struct WashReadings {
    double m1 = 0, m2 = 0, m3 = 0, m4 = 0, m6 = 0, m9 = 0, m10 = 0, m12 = 0, m13 = 0;
};

struct Deviation {
    QString text;  // 5 wide at the decimals asked for
    double value = 0;  // the number the text reads as
};

struct WashResult {
    double m5 = 0, m7 = 0, m8 = 0, m11 = 0, m14 = 0, m15 = 0, m16 = 0;
    double mc = 0, ms = 0, mg = 0, mw = 0, mwc = 0, msa = 0;
    Deviation oc, os, og, ow;  // percent of the reference; 0 for a reference of 0
    Deviation od;              // m5 less the reference unit mass (kg/m³), 5 wide
    // The results above (by field name) whose readings or reference were not given: 0
    // above, with a blank text; they show and print blank.
    QStringList unmeasured;
};

// The forward computation; `decimals` of the four percentage deviations: 2 for the
// recompute, 1 for the click preview. A zero divisor gives 0 for the quantity it divides;
// a density of 1 gives 0 for the mass it scales, as a density of 0 does.
WashResult washOut(const WashReadings &readings, const WashReference &reference, int decimals);

// The back-calculation: the readings m4, m6 (kg, 3 decimals) and m12, m13 (g, whole)
// that give the typed deviations from the mix totals, with the other readings as they
// are. None when a target content or a rebuilt reading would be negative or not finite.
struct WashBackCalc {
    double m4 = 0, m6 = 0, m12 = 0, m13 = 0;
};
struct WashTargets {
    double oc = 0, os = 0, og = 0, ow = 0;  // typed deviations (percent)
    double c1 = 0, s1 = 0, g1 = 0, w1 = 0;  // mix totals (the numbers of C1, S1, g1, W1)
};
std::optional<WashBackCalc> washBackCalc(const WashTargets &targets, const WashReadings &readings);

// The readings the back-calculation cannot do without, by field name, that `readings` lacks:
// the densities m1 and m2 (above 1: a density of 1 or less gives no mass in water), the
// container volume m3 and the wash sample m9 above its retained coarse aggregate m10. Without
// them the rebuilt readings would be 0; the back-calculation then writes nothing.
QStringList washBackCalcMissing(const WashReadings &readings);

}  // namespace vmz::concrete
