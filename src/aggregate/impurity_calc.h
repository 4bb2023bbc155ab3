#pragma once

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>

// The computations of the impurity and durability tests of aggregates: clay lumps (JUMTO and
// the clay part of YUHAE), the washing test through the 0.08 mm sieve (NO200 and the washing
// part of YUHAE), the abrasion loss (LOS) and the organic impurities (YUGI). Pure functions
// over a record's values; the forms and the back pages of the acceptance summaries call them.
// Masses in grams, percentages in percent; every rounding is half away from zero.
namespace vmz::aggregate {

inline const QString kImpurityPass = QStringLiteral("합  격");
inline const QString kImpurityFail = QStringLiteral("불합격");

// The number a value shows as fixed-width text of `width` characters with `decimals`
// places (fewer when the integer part needs the room): (1.006, 4, 2) -> 1.01, (12.345, 4,
// 2) -> 12.3.
double shownNumber(double value, int width, int decimals);

// The mass after a test that gives `percent` lost from `before`: before - before x percent
// / 100 (the back-calculations of every two-run test). (500, 1.5) -> 492.5.
double massAfter(double before, double percent);

// --- clay lumps ---------------------------------------------------------------------------

// Two runs: the oven-dry mass before the test (B) and after removing the clay lumps (A). A
// second run whose before-test mass is 0 was not done.
struct ClayRuns {
    double before1 = 0, after1 = 0, before2 = 0, after2 = 0;
};

struct ClayResult {
    double K1 = 0, K2 = 0;  // clay lumps (%), (B - A) / B x 100 rounded to 2; 0 when B is 0
    double C1 = 0, C2 = 0;  // clay mass B - A (g), always, unrounded
    double meanBefore = 0;  // P1: run 1 when run 2 was not done, else the mean
    double meanAfter = 0;   // P2
    double meanK = 0;       // P3: the mean of the rounded K1 and K2, not rounded again
    // A run is weighed when both its masses are; only a weighed run has results to show.
    bool weighed1 = false, weighed2 = false;
    // Run 1 weighed, and run 2 too when it was done: the mean stands.
    bool complete = false;
    // meanK not above the limit passes; "" while the document is not complete or a run's
    // after-test mass is above its before-test mass; documents::kNoLimitWord with a limit of 0.
    QString verdict;
};

// JUMTO (and the clay part of YUHAE, runs 3 and 4): 1.25 and 1.30 give 1.275, which fails
// against 1.27; a document without masses has nothing to judge.
ClayResult judgeClay(const ClayRuns &runs, double limit);

// Text of a clay or washing percentage as the forms show it: 4 characters, 2 decimals.
QString percentText(double value);

// --- 0.08 mm sieve (washing) --------------------------------------------------------------

// Text of a mass lost in washing as the forms show it: 4 characters with 1 decimal (" 0.1",
// "17.0", " -10"), and the whole number with its decimal when 4 cannot hold it (15000 ->
// "15000.0", as the certificate prints it): a loss never shows as asterisks.
QString lossMassText(double grams);

// Two runs: the oven-dry mass before (B) and after washing (A), and (NO200) the residue J.
struct WashRuns {
    double before1 = 0, after1 = 0, before2 = 0, after2 = 0;
    double residue1 = 0, residue2 = 0;
};

struct WashResult {
    double L1 = 0, L2 = 0;  // mass lost B - A (g); run 2 is 0 when it was not done
    double R1 = 0, R2 = 0;  // passing (B - A) / B x 100 (%); 0 when B is 0
    double S1 = 0, S2 = 0;  // residue J / B x 100 (%); 0 when B is 0
    // Means: run 1 when run 2 was not done (before2 = 0), else (run 1 + run 2) / 2.
    double meanBefore = 0, meanAfter = 0, meanL = 0, meanR = 0, meanResidue = 0, meanS = 0;
    // The print texts: mean B and A width 7 with 1 decimal, L lossMassText, R width 4
    // with 2, J width 4 with 1, S width 4 with 2 (NO200's P1-P6, YUHAE's PP1-PP4).
    QString P1, P2, P3, P4, P5, P6;
    double judged = 0;  // the number P4 shows, which is judged
    // A run is weighed when both its masses are; run 1 weighed, and run 2 too when it was
    // done, make the document complete.
    bool weighed1 = false, weighed2 = false, complete = false;
    // judged not above the limit passes: 1.004 ("1.00") passes 1.00; "" while the document is
    // not complete or a run's after-washing mass is above its before-washing mass;
    // documents::kNoLimitWord with a limit of 0.
    QString verdict;
};

// NO200 and the washing part of YUHAE (which has no residue). Nothing is rounded but the texts.
WashResult judgeWashing(const WashRuns &runs, double limit);

// --- abrasion (LOS) -----------------------------------------------------------------------

// Nine size fractions, fraction 1 the finest (5-2.5 mm) up to fraction 9 (80-65 mm).
inline constexpr int kLosFractions = 9;

struct LosFraction {
    double standard = 0;   // standard mass m (g)
    double tolerance = 0;  // tolerance t (g)
};
using LosFractions = std::array<LosFraction, kLosFractions>;
using LosMasses = std::array<double, kLosFractions>;

// A grading class A to G: its fractions, its own total tolerance, steel balls and drum
// revolutions as the report prints them.
struct LosClass {
    QChar letter;
    LosFractions fractions{};
    double totalTolerance = 0;
    QString printdung;
    QString printspin;
};

// The class a text names (one letter, any case, blanks around it ignored); nullopt for an
// empty text or anything but A to G.
std::optional<LosClass> losClass(const QString &dung);
// The class fill: every fraction from the class; all 0 for no class.
LosFractions losClassFill(const QString &dung);
// The fill of standard-mass box `box` (1-9): that fraction from the class (0 and 0 when the
// class has no entry there or there is no class); box 1 also clears fractions 2 to 9, box 2
// fractions 3 to 9; boxes 3 to 9 leave the others as they are.
LosFractions losBoxFill(const QString &dung, int box, LosFractions current);
// The generated before-test masses: for each fraction in turn a digit d = int(10 u) picks
// the side (even below, odd above) and, for a fraction with a standard mass, a fresh u sets
// g = m + (1 + u / 100) x t x 0.8 x side; a fraction without a standard mass gets 0. So g
// lies at least 0.8 and less than 0.808 tolerances from m.
LosMasses generateLosMasses(const LosFractions &fractions, const std::function<double()> &uniform);

struct LosRecord {
    QString dung;
    LosFractions fractions{};
    LosMasses before{};  // GSWT01-GSWT09
    double after = 0;    // GCSW1: retained on 1.7 mm after the test
    double limit = 0;    // GIBIJU
    QString agg;
};

struct LosResult {
    // false when the before-test masses sum to 0 or less, the after-test mass was not weighed
    // or is above the before-test total: the loss is then not judged
    bool judged = false;
    double W_10 = 0;        // the class's total tolerance; the sum of the tolerances for no class
    double wea10 = 0;       // total standard mass
    double ggswt1 = 0;      // total before-test mass
    double v_G1 = 0;        // loss (%), rounded to 1; 0 when not judged
    double v_G6 = 0;        // the number agg begins with
    QString verdict;        // "" when not judged; documents::kNoLimitWord with a limit of 0
    QString printdung;      // "" for no class
    QString printspin;
    std::array<QString, kLosFractions> shares;  // m / wea10 x 100, width 6 with 1; "" without m
    QString share10;        // the total share, "" when wea10 is 0
    QString totalMassText;  // wea10, width 5, whole
    QString totalToleranceText;  // W_10, whole
    QString beforeText;     // ggswt1, width 6 with 1
    QString lossText;       // v_G1, width 4 with 1 (" 0.0" when not judged)
    // Fractions (0-based) with a standard mass whose before-test mass lies outside m ± t,
    // and whether the total lies outside wea10 ± W_10: the loss is computed all the same and
    // the form tells the user that the sample is not the class's.
    QList<int> outside;
    bool totalOutside = false;
};

// 5000.0 before and 4000.0 after give 20.0; 40.04 is 40.0 and passes 40, 40.06 is 40.1 and
// fails it. The shares and totals show for any class; the loss only for weighed masses.
LosResult judgeLos(const LosRecord &record);
// ctrla: the after-test mass that gives `loss` from the before-test masses.
double losAfterMass(const LosMasses &before, double loss);

// --- organic impurities (YUGI) ------------------------------------------------------------

inline const QString kLighter = QStringLiteral("표준색보다 (연함)");
inline const QString kDarker = QStringLiteral("표준색보다 (진함)");

struct YugiRun {
    int option = 0;                // 1 "연   함" set, 2 "진   함" set, 0 both clear
    std::optional<QString> text;   // the run's text when the code names one; nullopt keeps it
};

struct YugiResult {
    YugiRun run1, run2;
    QString pan3;  // passes only when both codes read 1; "" until both runs are recorded
};

// By the numeric value of each code: 1 lighter, 2 darker, anything else blank.
YugiResult judgeYugi(const QString &code1, const QString &code2);

}  // namespace vmz::aggregate
