#pragma once

#include <QString>

#include <array>
#include <optional>

// The laboratory's mix studies and the mix cost as pure computation: the three trial batches
// of the optimum W/C and S/A study, the six W/C steps of the strength test, the regression of
// 28-day strength on C/W with its formula, and the fifteen cost lines of a specified mix.
// Units: W/C, S/A, dosage and moisture percent, densities g/cm³, masses kg per m³ (per batch
// kg, the batch admixture g), volumes litres, strengths MPa, prices won.
//
// A figure that cannot be computed (a divisor of 0, as on a new blank document) is absent
// (std::optional or an empty text), never infinite or NaN.
namespace vmz::mix {

// --- trial batches ------------------------------------------------------------------------
// What the three batches share: densities, dosage and the sample moistures.
struct TrialShared {
    double cbij = 0, sbij = 0, gbij = 0;  // cement, fine and coarse aggregate density
    double hon = 0;                       // admixture dosage, % of cement
    double spyo = 0, gpyo = 0;            // surface moisture of the fine and coarse sample
};

// One batch's typed values: specified volume, batch volume, W/C, S/A and unit water.
struct TrialInput {
    double su = 0, mi = 0, wc = 0, sa = 0, wa = 0;
};

struct TrialFigures {
    double cement = 0, sand = 0, gravel = 0;           // per m³, 0 decimals
    double admixture = 0;                              // per m³, 2 decimals
    double sandCorr = 0, gravelCorr = 0, waterCorr = 0;  // moisture-corrected, 0 decimals
    double batchWater = 0, batchCement = 0, batchSand = 0, batchGravel = 0;  // kg, 1 decimal
    double batchAdmixture = 0;                                              // g, 1 decimal

    // The batch's row of the print array: corrected water, batch water, cement, cement,
    // batch cement, sand, corrected sand, batch sand, gravel, corrected gravel, batch
    // gravel, admixture, admixture, batch admixture.
    std::array<double, 14> printRow() const;
};

// The 13 steps of one batch, each on the rounded results before it. Absent when its W/C or
// the cement density is 0. Example: su 955, W/C 50, S/A 45, W 175, densities 3.15/2.60/2.65,
// dosage 1, moistures 3 and 1, batch 20 l give C 350, S 783, G 975, A 3.50, S′ 806, G′ 985,
// W′ 142 and the batch 2.8, 7.0, 16.1, 19.7, 70.0.
std::optional<TrialFigures> trialBatch(const TrialShared &shared, const TrialInput &batch);

// --- strength test at six W/C --------------------------------------------------------------
struct StrengthInput {
    std::array<double, 6> wc{};   // the six W/C steps
    double referenceWc = 0;       // W/C of the trial document's batch No. 1
    double sa = 0, wa = 0;        // reference S/A and unit water
    double wwcsa = 0;             // S/A change per 5 points of W/C
    double gwc = 0;               // threshold W/C of the water rule
    double gsa1 = 0, gwa1 = 0;    // at or above the threshold: gwa1 kg per gsa1 points of S/A up
    double gsa2 = 0, gwa2 = 0;    // below it: gwa2 kg per gsa2 points of S/A down
    double su = 0, mmi = 0;       // specified and batch volume
    double cbij = 0, sbij = 0, gbij = 0, hon = 0;
    double spy = 0, gpy = 0;      // surface moisture of the fine and coarse aggregate
};

// The 13 figures of a step as their texts (width.decimals given beside each); a text the step
// could not compute is empty.
struct StrengthStep {
    QString sa;                    // 4.1
    QString wa, ce;                // 3.0
    QString sd, gr;                // 4.0, before moisture correction
    QString sdCorr, grCorr;        // 4.0
    QString ad;                    // 5.2
    QString mwa, mce;              // 5.3
    QString msd, mgr, mad;         // 6.3 (mad in g)
};

// The base step: 3, or the last step whose W/C equals the reference W/C (1 to 6).
int baseStep(const std::array<double, 6> &wc, double referenceWc);

// Every figure is read back from its text for the steps after it, except the unit water and
// cement beyond their 3 characters ("***"), which go on with their rounded number. A step's
// W/C 0 leaves the step blank; a 0 divisor of its water rule (gsa1, gsa2) leaves all but the
// S/A blank; a cement density 0 leaves the aggregate figures blank.
std::array<StrengthStep, 6> strengthSteps(const StrengthInput &in);

// --- W/C formula by regression -------------------------------------------------------------
struct RegressionInput {
    std::array<double, 6> wc{};                        // 0: level not used
    std::array<std::array<double, 3>, 6> s28{};        // 28-day readings; 0: missing
    double k = 0;                                      // cement strength
};

struct RegressionLevel {
    bool made = false;             // counted: a ratio and a reading above 0
    double cw = 0, mean = 0;       // 0 and 0 for a level not used
    double xx = 0, yy = 0, xy = 0; // unrounded products
};

struct RegressionResult {
    std::array<RegressionLevel, 6> levels;
    int n = 0;
    double cw = 0, s8 = 0, ccw2 = 0, ss8 = 0, cs2 = 0;
    std::optional<double> sxx, syy, sxy, r, b, bbc, a, bj;

    // The result texts: S(XX) 5.3, S(XY) 4.1, S(YY) 7.1, b 5.1, r 5.3, the fitted line's
    // slope 5.1 and intercept 6.1, A 5.3 and BJ 6.3; empty where the value is absent.
    QString sxxText() const, sxyText() const, syyText() const, bText() const, rText() const;
    QString interceptText() const, aText() const, bjText() const;
};

// A level counts when its ratio is not 0 and one of its readings is above 0; its mean divides
// by the readings that are not 0, its C/W is 100 / ratio rounded to 3. The sums add products
// rounded to 3. S(XX), S(YY) and S(XY) need two levels; S(XX) (S(YY)) counts as 0 when every
// C/W (mean) is the same, so that the rounding of the products cannot pass for a spread.
// r needs both spreads, b S(XX), A and BJ a K other than 0.
RegressionResult regressWcFormula(const RegressionInput &in);

// --- mix cost ------------------------------------------------------------------------------
// The fifteen lines G1 G2 G3 S1 S2 S3 C1..C4 AD1..AD5: quantities from the specified mix, the
// unit prices, and the unit masses of the three gravels and three sands.
struct CostInput {
    std::array<double, 15> quantity{};
    std::array<double, 15> price{};
    std::array<double, 6> unitMass{};  // ug1..ug3, us1..us3
};

struct CostSheet {
    std::array<QString, 15> quantityText;  // 6.1, 5.1 (C4) or 5.2 (admixtures)
    std::array<QString, 15> costText;      // "999,999"
    std::array<double, 15> cost{};         // unrounded
    double total = 0;                      // sum of the unrounded costs
    QString totalText;                     // "999,999"
};

// The caption of line `index` (0 to 14): "G1" ... "AD5".
QString costLineCaption(int index);

// A whole number in the picture "999,999": rounded half away from zero, right-aligned in 7
// characters with commas between thousands; 7 asterisks when it does not fit.
// Examples: 8906.25 -> "  8,906", 0 -> "      0", 1000000 -> "*******".
QString wonText(double value);

// Each cost takes the quantity as its text reads back. An aggregate line divides by its own
// unit mass, 1550 (gravel) or 1500 (sand) when that is 0, and shows what it adds.
CostSheet mixCost(const CostInput &in);

}  // namespace vmz::mix
