#pragma once

#include <QString>

#include <array>

// The computations of four more aggregate tests: the chloride content (YUM), the lightweight
// pieces of a coarse aggregate (gyong), the soft stone (YUNSUK) and the coal and lignite of a
// fine aggregate (suktan). Pure functions over a record's values; the forms and the back
// pages of the acceptance summaries call them. Masses in grams, percentages in percent;
// every rounding is half away from zero.
namespace vmz::aggregate {

// --- chloride content (YUM) -----------------------------------------------------------------

// One titration run: oven-dry mass W, water added C, water titrated D, silver nitrate used
// in the test A and in the blank test B.
struct ChlorideRun {
    double W = 0, C = 0, D = 0, A = 0, B = 0;
};

// 0.005846 x ((A - B) x C / D) / W x 100, unrounded; 0 unless C and D are both non-zero.
double chlorideOf(const ChlorideRun &run);

// Whether a run was made: its W is read (it counts), and its C, D and A (B may be 0) with D
// not above C, so that its result is one.
bool chlorideRunMade(const ChlorideRun &run);

// A run's result as its box shows it and the certificate prints it: width 6 with 4 decimals,
// blank for a 0 of a run not made (a stored result stays shown: a result of 0 of a run made
// is one).
QString chlorideRunText(double result, bool made);

struct ChlorideResult {
    double r1 = 0, r2 = 0;  // YUMAVE1, YUMAVE2: a run counts when its W is non-zero
    QString r1Text, r2Text;  // chlorideRunText of each
    double mean = 0;        // the judged mean m, unrounded
    // A run counts, and every counted run has C, D and A (B may be 0) with D not above C.
    bool measured = false;
    // m < limit (strictly) passes; "" while not measured; documents::kNoLimitWord with a
    // limit of 0.
    QString HAPBU;
    // p1-p5 (W, C, D, A, B) and p6 (chloride): run 1 alone when run 2's value is 0, else the
    // mean, rounded once to the decimals its boxes show: p1-p3 width 5 with 1, p4-p5 width 5
    // with 2 (0.85 and 0.90 -> " 0.88"), p6 width 6 with 4 ("" while not measured).
    QString p1, p2, p3, p4, p5, p6;
};

ChlorideResult judgeChloride(const ChlorideRun &run1, const ChlorideRun &run2, double limit);

// p7: the mean of the electrode readings taken (a blank one is none), width 6 with 4
// decimals: 0.010, 0, 0.020 -> "0.0150"; "" without a reading.
QString ionMeanText(const std::array<double, 5> &readings);

// Whether the certificate prints the titration (else the electrode readings): the method
// ticked, unless it holds no reading while the other one does, so a document entered on one
// page alone never prints the other page's empty table.
bool chlorideCertificateIsTitration(bool ticked, const ChlorideRun &run1, const ChlorideRun &run2,
                                    const std::array<double, 5> &readings);

// --- lightweight pieces (gyong) -------------------------------------------------------------

struct LightweightResult {
    bool has1 = false, has2 = false;  // a run has a percentage when its W3 is not 0
    double L1 = 0;  // gCsw1: W1 / W3 x 100 rounded to 2 (0 without a percentage)
    double L2 = 0;  // gCsw2: unrounded
    QString kk;     // the mean of the runs that have one, rounded to 2, width 4 with 2; "" for none
};

LightweightResult computeLightweight(double W1a, double W3a, double W1b, double W3b);

// --- soft stone (YUNSUK) --------------------------------------------------------------------

inline constexpr int kSoftFractions = 5;
using SoftFive = std::array<double, kSoftFractions>;
using SoftTexts = std::array<QString, kSoftFractions>;

// One run: per fraction (65-40, 40-25, 25-20, 20-15, 15-10 mm) the mass before the test, the
// tested mass (0 when the whole fraction was tested) and the soft-stone mass.
struct SoftStoneRun {
    SoftFive before{}, tested{}, soft{};
};

// The mass a fraction's soft stones were found in: its tested mass, or its mass before the
// test when none was weighed (0): 1500 g, 1000 g tested, 20 g soft is 2.0 %.
double softDivisor(const SoftStoneRun &run, size_t fraction);

struct SoftStoneResult {
    // false for a run without any reading: then nothing below is formed and every text is ""
    bool made = false;
    double T = 0, TT = 0;   // sums of the masses before test and of the tested masses
    SoftFive share{};       // before / T x 100 rounded to 1; 0 when T is 0
    SoftTexts shareText;    // width 6 with 1; "0.0" when T is 0
    double shareSum = 0;
    SoftTexts softText;     // width 6 with 1
    // soft / softDivisor x 100, rounded to 1, width 6 with 1, after the small-fraction rule;
    // blanks for an empty fraction, which borrows no ratio
    SoftTexts ratioText;
    SoftTexts contribText;  // share x ratio / 100 rounded to 2, then width 4 with 1
    double F = 0;           // the number of FText: the soft-stone content
    QString FText;          // the sum of the shown contributions, width 5 with 1
    // F < limit (strictly) passes; "" until the masses before test are weighed, or when a
    // tested mass is above its fraction's (or a soft-stone mass above the mass it was found
    // in); documents::kNoLimitWord with a limit of 0.
    QString verdict;
};

// The worked case: before 1000, 400, 1500, 1500, 600 tested whole with soft 20, 10, 30, 15, 6
// give the shares 20.0, 8.0, 30.0, 30.0, 12.0, fraction 2 takes the ratio 2.0 of fraction 3,
// and the content is 1.6.
SoftStoneResult computeSoftStone(const SoftStoneRun &run, double limit);

// ctrla for one run: each soft-stone mass = softDivisor x the ratio shown / 100 to whole
// grams; 0 for a fraction whose share is under 10.
SoftFive softFromRatios(const SoftStoneRun &run, const SoftFive &shownRatios);

// ctrla1 for one run: the content `result` spread over the shown contributions (fractions 1
// to 4 in proportion, rounded to 2, fraction 5 the rest), each turned back into a mass
// softDivisor x contribution / share (rounded to 2, then to 1; 0 for a share under 10). The
// run's own masses when its masses before test or its contributions sum to 0.
SoftFive softFromResult(const SoftStoneRun &run, double result);

// --- coal and lignite (suktan) --------------------------------------------------------------

inline constexpr double kCoalLimit = 0.5;
inline const QString kCoalLimitText = QStringLiteral("0.5 % 이 하");

struct CoalResult {
    bool computed = false;  // false when either run's retained mass is 0: nothing is written
    double pct1 = 0, pct2 = 0;  // floating / retained x 100, rounded to 1
    double mean = 0;            // of the rounded percentages, rounded to 2
    QString pct1Text, pct2Text;  // width 5 with 1
    QString kk;                  // width 4 with 2
    QString verdict;             // mean not above 0.5 passes; "" when a run's floating mass is above its retained one
};

CoalResult judgeCoal(double floating1, double retained1, double floating2, double retained2);

}  // namespace vmz::aggregate
