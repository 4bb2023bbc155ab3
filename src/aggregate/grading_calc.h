#pragma once

#include "documents/item_verdict.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariantMap>
#include <array>
#include <optional>

// The grading of a sieve sheet from its retained masses, shared by the fine sieve analysis
// (`newgr5`), the fine acceptance summary (`grade5`) and the coarse acceptance summary
// (`grade25`): passing masses, passing and cumulative retained percentages, fineness
// modulus (FM), the band and FM verdicts, the rows of the grading-curve table, the chart
// data the printout shows and the scale of the drawn curve.
//
// Plain functions over values: no table, no widget. The form reads the document and the
// specification row, calls gradeSieves() and writes the result into its boxes, its print
// values and its curve table.
//
// Units: masses in grams, percentages in percent, sieve sizes in millimetres.
namespace vmz::aggregate {

// The FM range of the coarse sheets, as the screens show it and the certificates print it.
inline const QString kCoarseFmCriterion = QStringLiteral("조립율 판정기준: 6.00 이상 8.00 이하");


// Verdict words of the sieve analyses and the acceptance summaries. The fine sieve analysis
// and the summaries pass with three blanks; the coarse sieve analysis (and its back page)
// with the shared pass word of two.
inline const QString kPass = QStringLiteral("합   격");             // 합, three blanks, 격
inline const QString kCoarseSievePass = QStringLiteral("합  격");  // 합, two blanks, 격
inline const QString kFail = QStringLiteral("불합격");

// Heading word of a specification that is not a sized (coarse) one.
inline const QString kFineHeading = QStringLiteral("잔        골          재");

// Number of limit pairs a specification row holds (`SA1`-`SA10`, `HA1`-`HA10`).
inline constexpr int kSpecPositions = 10;

// One row of the specification master `JONG`: `code`, `name`, the upper passing limits
// `SA1`-`SA10` (SA[0] is `SA1`) and the lower ones `HA1`-`HA10`, in percent.
struct SpecRow {
    QString code;
    QString name;
    std::array<double, kSpecPositions> SA{};
    std::array<double, kSpecPositions> HA{};
};

// The document's specification row: from the top, the first row whose `code` begins with
// `jCode` as stored (the stored-text comparison). A blank code finds no row: a document
// without a specification is judged against limits of 0, never against the first row.
std::optional<SpecRow> findSpecRow(const QList<SpecRow> &rows, QStringView jCode);

// One row of a grading-curve table (`SA_CURVE`, `GR_CURVE`): the sieve size `체크기` (mm,
// fixed by the template), the limits `상한`, `하한` and the passing percentage `통과율`.
// The chart field `gen1` is not part of the row: the chart data text goes into the first
// row's `gen1` (GradingResult::chartData).
struct CurveRow {
    double 체크기 = 0;
    double 상한 = 0;
    double 하한 = 0;
    double 통과율 = 0;

    // A row whose band is given (documents::bandGiven: not both bounds 0).
    bool bearsLimits() const { return documents::bandGiven(상한, 하한); }
    bool operator==(const CurveRow &) const = default;
};

// What the limit box of sieve `position` (0-based) shows and its certificate prints: the
// bound, with `decimals` places (-1: as short as it reads), while the sieve's band is given,
// else nothing: a document without a specification, or a sieve whose band is blank.
QString sieveLimitText(const std::optional<SpecRow> &spec, int position, bool upper, int decimals);

// The delivered templates: `SA_CURVE` (10, 5, 2.5, 1.25, 0.6, 0.3, 0.15 mm) and `GR_CURVE`
// (50, 40, 25, 20, 13, 10, 5, 2.5, 1.25 mm), limits and passing 0.
QList<CurveRow> fineCurveTemplate();
QList<CurveRow> coarseCurveTemplate();

// The forms that grade through this computation.
enum class GradingSheet {
    Newgr5,   // fine sieve analysis: 7 sieves
    Grade5,   // fine acceptance summary: 7 sieves, the lot verdict
    Grade25,  // coarse acceptance summary: 9 sieves, the lot verdict
    Newgr25,  // coarse sieve analysis: 9 sieves, its own pass word
    Hapsung,  // one sand of the fine blend: 7 sieves
    Hapsun25, // one gravel of the coarse blend: 9 sieves
};

// The blend forms (`hapsung`, `hapsun25`): their curve stands elsewhere on the form.
bool isBlend(GradingSheet sheet);

// Number of sieve rows (without the pan) of a sheet: 7 fine, 9 coarse.
int sieveCount(GradingSheet sheet);

// What one grading reads.
struct GradingInput {
    GradingSheet sheet = GradingSheet::Newgr5;
    // Retained masses `jr1`... of the document, the last the pan: 8 values on the fine
    // sheets, 10 on the coarse one (missing values count 0, extra ones are ignored).
    QList<double> jr;
    // The document's specification row; none: every limit reads 0 and the name is blank.
    std::optional<SpecRow> spec;
    // The document's specification text `agg`: "부순" in it selects the crushed-sand FM
    // range (fine sheets); on the coarse sheets it is `AAGG`, whose beginning "25" drops
    // the 20 and 10 mm rows from the chart data.
    QString agg;
    // The curve table as it stands before this run (normally its template).
    QList<CurveRow> curve;
    // Summaries: the item-flag count of the document's last recompute, to which the
    // grading's share is added in `PTOT_PAN`, and the items the lot verdict counts taken as
    // one (failed, passed, or still waiting for a reading).
    int itemFlags = 0;
    documents::ItemState items = documents::ItemState::Blank;
};

// What one grading gives. Positions are 0-based in the lists (index 0 is sieve 1).
struct GradingResult {
    // Whether anything was weighed (the masses add up to more than 0). A document without
    // masses has no grading: no sample mass, no passing values, no FM, no verdict and no
    // curve; only the limits, the curve table's limits and the heading are set.
    bool weighed = false;
    // Sample mass TOT (`시료량`): the sum of the masses.
    double 시료량 = 0;
    // Limits per sieve position 1..n from the specification row (`UPP`, `LOW`).
    QList<double> UPP, LOW;
    // Passing mass as text of 7 characters with 1 decimal (`t1`...), passing percentage at
    // 1 decimal (`j1`...), cumulative retained percentage 100 - j (`p1`...), per sieve 1..n.
    QList<QString> t;
    QList<double> j, p;
    // What the boxes `통과율1`... show, as the certificates print it: j of every sieve.
    QList<double> 통과율;
    // The curve table after this run: limits and passing of rows 1..n rewritten (on the
    // coarse sheets a row without limits passes 0 there), rows whose size is 0 removed.
    // The form writes it back into its curve table.
    QList<CurveRow> curve;
    // The rows the curve walks (fine: the first 7, coarse: every row); `체개수` is their
    // number. `CH_D`..`CH_L` are log10(체크기), 통과율, 상한 and 하한 of these rows.
    QList<CurveRow> walked;
    int 체개수 = 0;
    // The rows (indexes into `walked`) that become points of the drawn curve: every walked
    // row on the fine sheets, rows 2..n that bear limits on the coarse summary (every row
    // 2..n when none bears limits).
    QList<int> pointRows;
    // FM rounded to 2 decimals (`fmValue`, the number the text shows) and as text of 4
    // characters (`fm`, "2.98"); empty when the rule of the sheet finds no sieve to add (a
    // coarse sheet whose specification gives none of its FM sieves a limit).
    double fmValue = 0;
    QString fm;
    // FM range in use; both bounds belong to it.
    double fmLow = 0, fmHigh = 0;
    // Fine sheets: "조립율 합부판정기준:2.0이상-3.3이하" or "...:2.3이상-3.6이하"; empty on the
    // coarse summary, whose label is fixed on the form.
    QString fmCriterion;
    // Heading word `jjong` of the specification.
    QString jjong;
    // Sieves whose passing percentage lies above the upper or below the lower limit; only
    // sieves that bear limits are judged (bandJudged: at least one does).
    int bandFailures = 0;
    bool bandJudged = false;
    bool fmFails = false;
    bool fmJudged = false;  // an FM was formed
    // The band and the FM as items of the verdict (item_verdict.h): the band waits while
    // nothing was weighed or no sieve bears limits (a specification that is missing can let
    // the grading fail on its FM, never pass), the FM while it cannot be formed.
    documents::ItemState band = documents::ItemState::Waiting, fmState = documents::ItemState::Waiting;
    // Verdict `ptot` of the band, the FM and (summaries) the counted items: fails as soon as
    // one fails, passes when every one passed, empty while one still waits.
    QString ptot;
    // Summaries: band and FM verdicts (empty while waiting), and the failure count:
    // itemFlags + bandFailures + (fmFails ? 1 : 0). A rerun replaces the grading share, it
    // never adds to it.
    QString pan_ipdo, pan_fm;
    int PTOT_PAN = 0;
    // Scale ends of the drawn curve (`MAX_CHT`, `MIN_CHT`) and whether they differ; when
    // they do not, the curve cannot be drawn and the chart data are not made.
    double scaleMax = 0, scaleMin = 0;
    bool scalable = false;
    // The chart data that `그래프인쇄` writes into `gen1` of the curve table's first row;
    // absent when the curve cannot be scaled (`gen1` then keeps what it held).
    std::optional<QString> chartData;
};

// Grades a document. Rules, in order:
//  - limits UPP(i) = SA i, LOW(i) = HA i of the row (0 without a row);
//  - curve table: rows 1..n get UPP/LOW (rows added when the table is short), then every
//    row whose size is 0 is removed;
//  - masses that add up to 0: nothing was weighed, and nothing below is formed;
//  - t(1) = TOT - jr1, t(i) = t(i-1) - jr i, each kept as its 7-character text and the
//    next continuing from the number that text shows; j(i) = t(i) / TOT x 100 at 1 decimal;
//    p(i) = 100 - j(i);
//  - FM: fine sheets (p(1) + ... + p(7)) / 100, range 2.0-3.3, or 2.3-3.6 when `agg`
//    contains "부순"; coarse sheets standardFmSum / 100, range 6-8. The FM is rounded to 2
//    decimals half away from zero and judged as that number;
//  - band: a walked row (newgr5: sieve i against UPP/LOW) that bears limits fails when its
//    passing lies above the upper or below the lower limit; equal is inside; a row without
//    limits is not judged;
//  - verdict as GradingResult says.
// Example (fine, masses 0, 20, 130, 230, 240, 230, 110 and 40 in the pan): TOT 1000,
// j 100, 98, 85, 62, 38, 15, 4, FM "2.98".
GradingResult gradeSieves(const GradingInput &input);

// The print values of a grading, as the sieve certificates and the grading back pages print
// them (a document without masses prints its limits and heading only, the results empty):
// t, j, p, UPP and LOW (places UPP1...) of each of the `rows` sieves, 시료량, fm, ptot,
// the heading under `headingName` (jjong, coarse JJong), 체개수, and the series ch_d (log10
// of the sieve size), ch_t, ch_u, ch_l of the walked curve rows, as lists.
QVariantMap gradingPrintValues(const GradingResult &r, int rows, const QString &headingName);

// The coarse FM sum on the standard sieve series (80, 40, 20, 10, 5, 2.5, 1.2, 0.6, 0.3 and
// 0.15 mm; the 1.25 mm row is the 1.2 mm sieve), over the walked curve rows and the cumulative
// retained percentages p of the same rows, limits or not:
//  - a standard sieve the rows hold adds its row's p;
//  - one the rows lack between their coarsest and finest sieve adds the p of the nearest
//    coarser row: what it would have retained lies on the sieve below (never interpolated);
//  - one coarser than the coarsest row adds 0, one finer than the finest row 100 (what passes
//    the finest sieve is the pan, not graded further).
// The FM is this sum divided by 100. Nothing when no walked row is a standard sieve.
// Example (p 0, 0, 3, 20, 50, 71, 95, 99, 100 on 50 ... 1.25 mm): 0 + 0 (80) + 20 + 71 + 95 +
// 99 + 100 + 3 x 100 = 685, FM 6.85 (the 25, 13 mm and 50 mm rows add nothing of their own).
std::optional<double> standardFmSum(const QList<CurveRow> &walked, const QList<double> &p);

// The FM as its text shows it (4 wide, 2 decimals) from the sum of cumulative retained
// percentages: the sum rounded to 1 decimal, divided by 100, rounded to 2.
QString fmText(double sum);

// The curve table with the limits UPP/LOW written into rows 1..n by position (blank rows
// added when it is short), then without its unsized rows.
QList<CurveRow> curveWithLimits(QList<CurveRow> curve, const QList<double> &UPP, const QList<double> &LOW);
// From a result's curve: the walked rows with 체개수 and the point rows (fine: the first
// seven rows, all of them points; coarse: the rows up to the first unsized one, points from
// the second row on where limits are borne); then the scale ends (fine: the first and the
// last walked row; coarse: the first positive passing and the last later one below it, 0
// when none) and whether they differ.
void settleWalk(GradingResult &r, bool fine);
void settleScale(GradingResult &r, bool fine);

// The caption of the coarse sieve analysis's third row, on its screen and its certificate:
// "30mm" when `agg` contains both "부순" and "32" (a crushed 32 mm aggregate), else "25mm".
// Only the caption changes: the row stays the 25 mm sieve of the curve table.
QString coarseRow3Caption(QStringView agg);

// Heading word `jjong`: when the first two characters of the trimmed name read as a number
// above 0, the name followed by "굵은 골재", otherwise kFineHeading.
QString specHeading(QStringView name);

// The chart data text of `그래프인쇄` over the given rows: four lines, each value preceded
// by a TAB and each line ended by CR LF: log10 of the size (4 wide, 1 decimal), `상한`,
// `하한` and `통과율` (5 wide, 1 decimal). 10 mm gives "\t 1.0", 0.15 mm "\t-0.8".
QString chartDataText(const QList<CurveRow> &rows);

// Rounds a value derived from masses and percentages of one decimal half away from zero,
// as its decimal value reads: the binary noise of the arithmetic (far below 1e-9) is
// dropped first, so that 330.5 / 100 rounds to 3.31 even when the sum behind it came out
// as 330.49999999999994.
double roundDecimal(double value, int decimals);

// The mapping between passing percentages and the pixels of the drawn grading curve; the
// drawing and the mouse read-out use one instance so that a click reads back what was
// drawn. Built from the result of the last grading and the grid ratio `v_gridratio`.
class CurveMapping {
public:
    CurveMapping() = default;
    CurveMapping(GradingSheet sheet, const GradingResult &result, double gridRatio);

    // False when the scale ends are equal: nothing can be drawn and y() is 0.
    bool scalable() const { return span_ != 0; }
    // P1_X: 882 x r, 902 x r on `grade5` and the blends, 1158 x r on `newgr25` (whose curve
    // stands right of its ten-row table).
    double left() const { return left_; }
    double right() const { return left_ + width_; }  // P2_X = P1_X + 220 x r
    // P1_Y = 488 x r; 254 x r on `newgr25`, 568 x r - 65 on the blends.
    double top() const { return top_; }
    double nominalHeight() const { return nominal_; }  // `Y축한눈금크기` = 170 x r
    double span() const { return span_; }     // `Y축체한눈금크기` = MAX_CHT - MIN_CHT
    double gridStep() const;                  // 10 percentage points in pixels
    double plotHeight() const { return 10 * gridStep(); }

    // x of walked row k (0-based): logarithmic, the first row at the left edge, the last at
    // the right edge.
    double sieveX(int row) const;
    // y of a passing percentage: top() + (100 - v) x nominalHeight() / span().
    double y(double passing) const;
    // The inverse of y(): the percentage read at a click height, also outside the plot
    // (above the top line above 100, below the last grid line below 0):
    // 100 - (y - top()) / nominalHeight() x span().
    double passingAt(double y) const;
    // Text of the read-out label `통과율`: "통과율:" + v (5 wide, 1 decimal) + "%".
    static QString readoutText(double passing);

private:
    QList<double> logSizes_;
    double left_ = 0, width_ = 0, top_ = 0, nominal_ = 0, span_ = 0;
};

}  // namespace vmz::aggregate
