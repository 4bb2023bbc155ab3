#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <QVariantMap>

#include <array>
#include <functional>
#include <optional>

// The soundness tests of aggregate: the coarse test `ANJUNG` (five size fractions) and the
// fine test `ANJUNG2` (seven). A sample is graded into fractions; each fraction has its
// mass in the graded sample, its share of the sample (percent, one decimal), the mass of its
// test portion before and after the test, its loss (percent, one decimal) and its weighted
// loss (share x loss / 100, one decimal). The total weighted loss passes when it is at most
// the document's limit `hapbu`. Beside this: the first row of damage counts and the rock
// soundness loss of a separate sample.
//
// Plain functions over values: no table, no widget. The forms and the back pages of the
// acceptance summaries call the same functions, so a certificate printed either way shows
// the same figures. Masses in grams, everything else in percent.
//
// Loss and weighted-loss texts are six characters wide with one decimal, right-aligned
// ("   2.4"); a fraction without a loss has six blanks. Where a later step goes on from
// such a text it uses the number the text reads as (a blank text reads as 0).
namespace vmz::aggregate {

// Verdict words of the soundness tests.
inline const QString kSoundPass = QStringLiteral("합  격");  // 합, two blanks, 격
inline const QString kSoundFail = QStringLiteral("불합격");

inline constexpr int kCoarseFractions = 5;  // 40-25, 25-20, 20-15, 15-10, 10-5 mm
inline constexpr int kFineFractions = 7;    // -0.15, 0.15-0.3, 0.3-0.6, ..., 5-10 mm

// Six blanks: the text of a loss that was not formed.
inline const QString kNoLoss = QStringLiteral("      ");

// One fraction of the document: `a`, `c` and `d` with the same number (row 1: a7, c7, d7).
struct SoundFraction {
    double mass = 0;    // in the graded sample
    double before = 0;  // test portion before the test; 0: the fraction was not tested
    double after = 0;   // the same portion after the test
};

// The fields a recompute reads.
struct SoundRecord {
    QList<SoundFraction> fractions;  // 5 (coarse) or 7 (fine), coarsest first on both forms
    double hapbu = 0;                // limit of the total weighted loss
    std::array<double, 5> damage{};  // bu1, ha1, ba1, gu1, ki1
    double siro = 0;                 // rock sample before the test
    double naro = 0;                 // mass of its particles split into three or more pieces
};

// What a recompute gives: the print values and what the boxes show.
struct SoundResult {
    double a14 = 0;        // total fraction mass
    QList<double> shares;  // b7...
    double b14 = 0;        // total of the shares
    QStringList losses;    // e7... (texts, see above)
    QStringList weighted;  // f7...
    double f14 = 0;        // total weighted loss, one decimal: what `anjung` stores
    // The sample is graded (fraction masses), at least one fraction is tested and every
    // tested one is weighed before and after the test, never heavier after it.
    bool judged = false;
    // kSoundPass or kSoundFail; "" while not judged; documents::kNoLimitWord with a limit of 0.
    QString pf;
    double isang = 0;      // bu1 + ha1 + ba1 + gu1 + ki1
    QString isangText;     // two characters wide, "**" when it does not fit
    double son = 0;        // rock soundness loss, one decimal
    // Fractions (0-based) weighed before and after the test whose loss is shown although it
    // takes no part in the total (the fine test's untested rows 1 and 2, a fraction without
    // a mass of its own): the form tells the user so.
    QList<int> uncounted;

    // What the loss and weighted-loss boxes show: the number each text reads as.
    double shownLoss(int row) const;
    double shownWeighted(int row) const;
};

// The record of a document whose fields `number` gives by name: per fraction k (1-based) the
// fields a, c, d numbered k + 6 (a7, c7, d7 for fraction 1), then hapbu, bu1, ha1, ba1, gu1,
// ki1, siro, naro. The form reads its current row so, and a back page its extract row.
SoundRecord soundRecordFrom(int fractions, const std::function<double(const QString &field)> &number);

// The print values of a result, by the names the certificate layouts read: b7 ... (shares),
// e7 ... and f7 ... (the loss and weighted-loss texts), one per fraction, and a14, b14, f14,
// pf, isang, son.
QVariantMap soundPrintValues(const SoundResult &result);

// The text of a loss or weighted loss: `value` rounded to one decimal, six wide.
QString lossText(double value);
// The number a loss text reads as.
double lossValue(QStringView text);

// The coarse test (five fractions). Shares of fractions 1 to 4 are rounded from their
// masses; the fifth is 100 minus their sum, so the share total is always 100.0 (masses 2,
// 2, 2, 1, 0 give 28.6, 28.6, 28.6, 14.3, -0.1). A fraction with no mass before the test
// has blank texts and adds nothing; every other fraction takes part with its own loss,
// however small its share. Fraction masses adding up to 0 give every share 0.0 (the fifth
// too), nothing divides by them.
// Worked example: masses 1400, 1150, 1050, 900, 500, before 1000.0 x 4 and 300.0, after
// 976.3, 964.8, 951.7, 938.2, 283.9: shares 28.0, 23.0, 21.0, 18.0, 10.0, losses 2.4, 3.5,
// 4.8, 6.2, 5.4, weighted 0.7, 0.8, 1.0, 1.1, 0.5, total 4.1.
SoundResult coarseSoundness(const SoundRecord &record);

// The fine test (seven fractions, row 1 the finest). Every share is rounded from its own
// mass and b14 is their sum. Rows 1 and 2 are not tested (blank texts). Row 3 uses its own
// masses. Rows 4 to 7 in this order: a share above 0 and below 5 takes the loss text of the
// row before as already set; otherwise a row with no mass before the test has a blank loss,
// else its own; the weighted loss is always formed (a blank loss gives "   0.0"). Then
// every row with fraction mass 0 gets the loss "   0.0"; the weighted losses stay. The
// total is the sum of rows 3 to 7. A row weighed before and after the test that these
// rules give no loss of its own (rows 1 and 2, a row without fraction mass) shows its own
// loss all the same and is listed in `uncounted`: a measured loss is never shown as none.
// Worked example: masses 20, 60, 120, 150, 100, 40, 10, rows 3 to 6 tested 100 -> 96, 95,
// 92, 90: losses 4.0, 5.0, 8.0, 10.0, row 7 takes 10.0; weighted 1.0, 1.5, 1.6, 0.8, 0.2;
// total 5.1.
SoundResult fineSoundness(const SoundRecord &record);

// --- back-calculations ---------------------------------------------------------------------
// Each rewrites masses from values the boxes show or the user typed. None recomputes: the
// form writes the masses into the record and the next recompute shows their consequences.
// A rewrite that would need a negative or non-finite mass gives `refusal` (a short message
// for the user) and no masses.

// `ctrla`: fraction masses and after-test masses from the shares and losses.
struct ShareBackCalc {
    QList<double> masses;  // a7...
    QList<double> after;   // d7...
    QString refusal;
};
// Coarse: T = `total` (합계1); the shares of fractions 1 to 4 as shown, the fifth 100 minus
// their sum (the fifth box is not read); mass_i = L_i x T / 100 and after_i = before_i x
// (1 - G_i / 100), both rounded to one decimal.
// Example: 30.0, 23.0, 21.0, 18.0 (and anything) with T 5000 -> 1500.0, 1150.0, 1050.0,
// 900.0, 400.0.
ShareBackCalc coarseShareBackCalc(double total, const QList<double> &shares, const QList<double> &losses,
                                  const QList<double> &before);
// Fine: the same with every row's own share (they need not add up to 100).
ShareBackCalc fineShareBackCalc(double total, const QList<double> &shares, const QList<double> &losses,
                                const QList<double> &before);

// `ctrla1`: after-test masses that spread a typed total weighted loss T over the fractions
// in proportion to their weights W_i: loss_i = (T x W_i / S) / share_i x 100, after_i =
// before_i x (1 - loss_i / 100). A fraction with share 0 keeps its after-test mass
// (nullopt), and when the weights add up to 0 nothing changes (every entry nullopt).
struct TotalBackCalc {
    QList<double> shares;                // formed again from the masses (these replace b7...)
    QList<std::optional<double>> after;  // d7...; nullopt: unchanged
    QString refusal;
};
// Coarse: all five shares rounded from their own masses; W_i the shown weighted losses;
// after-test masses rounded to whole grams. A typed total of 0 gives every fraction with a
// share its before-test mass, rounded.
TotalBackCalc coarseTotalBackCalc(const QList<SoundFraction> &fractions, const QList<double> &weighted,
                                  double typedTotal);
// Fine: shares as in the recompute; row 1 weighs by its shown weighted loss, rows 2 to 7
// only when their share is above 5 (a share of exactly 5 weighs 0); rounded to 0.1.
// Example: the worked example above with 6.0 typed -> rows 3 to 6 after 94.9, 93.9, 90.2,
// 87.8, rows 1, 2 and 7 their before-test masses.
TotalBackCalc fineTotalBackCalc(const QList<SoundFraction> &fractions, const QList<double> &weighted,
                                double typedTotal);

// `ctrla2`: the mass of split particles that gives a typed rock loss P: naro = siro - (1 -
// P / 100) x siro rounded to two decimals, and the loss formed again from it (0.0 when
// siro is 0). Example: siro 500.0, P 3.7 -> naro 18.5, son 3.7. The same on both forms.
struct RockBackCalc {
    double naro = 0;
    double son = 0;
    QString refusal;
};
RockBackCalc rockBackCalc(double siro, double typedLoss);

// The rock soundness loss: naro as a percentage of siro, one decimal; 0.0 when siro is 0.
double rockLoss(double siro, double naro);

}  // namespace vmz::aggregate
