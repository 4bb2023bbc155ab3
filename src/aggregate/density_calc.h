#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

// Density and absorption of aggregate: the coarse test `AGG40` (wire basket weighed in
// water) and the fine test `SAND` (pycnometer). Up to two specimens, suffix 1 and 2 in the
// record; the second is optional (its fields 0, everything computed from it 0).
//
// The water density is an input of every formula here, never looked up inside it: the form
// looks it up from `GUNI_MIL` for the water temperature and stores it in `wmil1`/`wmil2`,
// and whoever recomputes a stored record later (the back pages of the acceptance summary)
// passes the stored densities. Plain functions; no widgets, no tables.
namespace vmz::aggregate {

// Verdict words of these tests: each verdict "합  격" (two blanks) or "불합격", the overall
// verdict `jong_pan` "합 격" (one blank) or "불합격".
inline const QString kDensityGood = QStringLiteral("합  격");
inline const QString kDensityNoGood = QStringLiteral("불합격");
inline const QString kDensityOverallGood = QStringLiteral("합 격");

// One row of the water-density table: temperature `ondo` (°C) and density `unit_wt` (g/cm3).
struct WaterDensityRow {
    double ondo = 0;
    double unit_wt = 0;
};

// The band look-up of a temperature `t` over the rows in stored order: `unit_wt` of the
// first row whose `ondo` is at most t while the next row's `ondo` is above t. The value is
// the band's lower row's, never interpolated; the last row only closes the range. Below
// the first row, at or above the last row, or with fewer than two rows: no density.
// Example (rows 20.0, 20.1, 20.2): 20.05 -> the density of 20.0; 20.2 -> none.
std::optional<double> lookUpWaterDensity(const QList<WaterDensityRow> &rows, double t);

enum class DensityMethod {
    Coarse,  // AGG40: oven-dry, SSD and in-water masses with the basket
    Fine,    // SAND: oven-dry and SSD masses with the pycnometer full of water
};

// The temperature the recompute stores in place of `won`: Coarse: below 4 or above 30
// (an empty 0 too) -> 20, 4 to 30 stay; Fine: only 0 -> 20.
double fallbackTemperature(DensityMethod method, double won);
// Why a typed water temperature `won` cannot be taken (box `name`): with the basket (and in the
// unit mass test) one outside 4 to 30 °C would be replaced by 20 unseen, so it is refused;
// blank (0) is the untaken temperature and takes the fallback. Empty when it may be taken.
QString temperatureProblem(DensityMethod method, double won, const QString &name);

// The fields of one specimen, grams with one decimal and the water density in g/cm3. The
// same field names hold other masses in the two tables:
//   Coarse: gswt oven-dry, gcsw SSD in air, dswt basket with specimen in water, cwt basket in water.
//   Fine:   gswt oven-dry (A), dswt SSD (m), gcsw pycnometer with water (B), cwt pycnometer
//           with specimen and water (C).
struct DensitySpecimen {
    double gswt = 0;
    double gcsw = 0;
    double dswt = 0;
    double cwt = 0;
    double wmil = 0;
};

// The four limit fields of the document (entry mask 9.999): the minimum density `gibiju`
// (every density of every specimen at least this), the density tolerance `hubiju` (two
// specimens differ by at most twice it), the maximum absorption `gihub` (%), and the
// absorption tolerance `huhub`.
struct DensityLimits {
    double gibiju = 0;
    double hubiju = 0;
    double gihub = 0;
    double huhub = 0;
};

// The results of one specimen, each rounded to 2 decimals: oven-dry, SSD and apparent
// density (g/cm3) and absorption (%).
struct SpecimenDensity {
    double ovenDry = 0;
    double ssd = 0;
    double apparent = 0;
    double absorption = 0;
};

// A specimen's densities and absorption, or nothing when a denominator is 0 while the
// specimen's `gcsw` is not (Coarse: gcsw - C or gswt - C with C = dswt - cwt; Fine:
// m + B - C or A + B - C): the document cannot be computed.
// Coarse: oven-dry gswt/(gcsw-C)*wmil, SSD gcsw/(gcsw-C)*wmil, apparent gswt/(gswt-C)*wmil,
//         absorption (gcsw-gswt)/gswt*100.
// Fine:   oven-dry A/(m+B-C)*wmil, SSD m/(m+B-C)*wmil, apparent A/(A+B-C)*wmil,
//         absorption (m-A)/A*100.
// The densities are 0 when `gcsw` is 0, the absorption 0 when `gswt` is 0.
std::optional<SpecimenDensity> specimenDensity(DensityMethod method, const DensitySpecimen &s);

// Everything the recompute shows, stores and prints.
struct DensityResult {
    std::array<SpecimenDensity, 2> specimen{};
    // Whether each specimen has all four masses: a specimen not weighed has no results (0, and
    // it shows and prints none), no difference stands without both, and without either there
    // are no means (computeDensity sets it; judgeDensity alone leaves both true).
    std::array<bool, 2> weighed{true, true};
    // |specimen 1 - specimen 2| rounded to 2 decimals; 0 when specimen 2's value is 0.
    double diffOvenDry = 0;
    double diffSsd = 0;
    double diffApparent = 0;
    double diffAbsorption = 0;
    // The mean of the two rounded values, or the one specimen's value when the other's is 0
    // (a specimen not measured), as texts of width 4 with 2 decimals ("2.63"; "12.3" when
    // wider).
    QString meanSsd;
    QString meanOvenDry;
    QString meanApparent;
    QString meanAbsorption;
    // "합  격" or "불합격"; "" when the readings are not judged; documents::kNoLimitWord when
    // the item's minimum (densities) or maximum (absorption) is 0, a blank limit box.
    QString panApparent;   // pan2
    QString panOvenDry;    // pan
    QString panSsd;        // pan11
    QString panAbsorption; // pan1
    // The overall verdict by the shared item rules (documents/item_verdict.h): any item
    // failed, or every item with a limit passed.
    bool overall = false;
    QString jong_pan;      // with `overall`: "합 격" when it passes, else "불합격"; "" otherwise
    int jong_pan1 = 0;     // 1 when it fails, else 0 (printed only with `overall`)
};

// Judges the two specimens against the limits. A density fails when its difference is
// above twice `hubiju` or a specimen's value is below `gibiju`; the absorption fails when
// its difference is above twice `huhub` or a specimen's value is above `gihub` (bounds
// inclusive: equal passes). A tolerance of 0 (blank) checks no difference. Specimen 2's
// conditions apply: Coarse, for the densities only when its oven-dry density is not 0 (its
// absorption always); Fine, each only when that value of specimen 2 is not 0. `judged`
// false (readings not complete or contradicting each other) gives no verdict at all.
DensityResult judgeDensity(DensityMethod method, const std::array<SpecimenDensity, 2> &specimen,
                           const DensityLimits &limits, bool judged = true);

// Whether the readings can be judged: specimen 1 has all four masses, specimen 2 all four or
// none, and no specimen's masses contradict each other (Coarse: the oven-dry mass above the
// SSD one, the empty basket above the basket with the specimen; Fine: the oven-dry mass above
// the SSD one, the pycnometer with water above the one with the specimen).
bool densityReadingsJudged(DensityMethod method, const std::array<DensitySpecimen, 2> &specimen);
// Whether a specimen has all four masses.
bool specimenWeighed(const DensitySpecimen &s);

// The whole computation from the stored fields (water densities included), judged as
// densityReadingsJudged says. Nothing when a specimen cannot be computed.
std::optional<DensityResult> computeDensity(DensityMethod method, const std::array<DensitySpecimen, 2> &specimen,
                                            const DensityLimits &limits);

// The back-calculation `ctrla`: the user typed an SSD density `bijung` or an absorption
// `hubsu` of one specimen, and a mass is rewritten to give it, rounded to 1 decimal. `wmil`
// of the readings is the density of the water at the specimen's temperature. Nothing when
// the mass would come out negative or not finite: the readings then stay as they are.
//
// From the SSD density, the in-water mass: Coarse dswt := cwt + gcsw x (1 - wmil / bijung);
// Fine cwt := (dswt + gcsw) - dswt x wmil / bijung. An SSD density of 0 makes it 0.
// Example (coarse): cwt 500.0, gcsw 2010.0, wmil 0.99821, bijung 2.68 -> 1761.3.
std::optional<double> ssdBackCalc(DensityMethod method, const DensitySpecimen &readings, double bijung);
// From the absorption, the oven-dry mass gswt := 100 x SSD mass / (hubsu + 100), the SSD
// mass being gcsw (Coarse) or dswt (Fine). An absorption of -100 makes it 0, and so does,
// for specimen 2 only, an absorption of 0 (its box cleared).
// Example (coarse): gcsw 2010.0, hubsu 1.52 -> 1979.9.
std::optional<double> absorptionBackCalc(DensityMethod method, int specimen, const DensitySpecimen &readings,
                                         double hubsu);

}  // namespace vmz::aggregate
