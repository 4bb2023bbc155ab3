#pragma once

#include "aggregate/grading_calc.h"

#include <QList>
#include <QString>
#include <optional>

// The blends of two aggregates: two sands (`hapsung`, seven sieves) or two gravels
// (`hapsun25`, nine sieves) mixed in the shares BI : BI1. Each aggregate is graded on its
// own (gradeBlendPart), then the two passing percentages are combined sieve by sieve
// (blendGradings) and the blend is judged. Plain functions over values, as grading_calc.
namespace vmz::aggregate {

// Verdict word of the blends, spelled as their certificates print it.
inline const QString kBlendPass = QStringLiteral("합  격");  // 합, two blanks, 격

// One aggregate of a blend (sheet Hapsung or Hapsun25): passing masses and percentages,
// cumulative retained percentages, FM and its curve-table rows (on the gravels the curve
// holds the rows with limits, 0 on the others). Nothing when the masses sum to 0: such an
// aggregate cannot be graded, and nothing divides by its sum.
// Example (sand, 0, 10, 65, 100, 125, 110, 65 and 25 in the pan): passing 100, 98, 85, 65,
// 40, 18, 5, FM "2.89".
std::optional<GradingResult> gradeBlendPart(GradingSheet sheet, const QList<double> &masses,
                                            const std::optional<SpecRow> &spec, const QList<CurveRow> &curve);

struct BlendInput {
    GradingSheet sheet = GradingSheet::Hapsung;
    // Passing percentages of the first and second aggregate per sieve, as last graded
    // (missing values count 0: an aggregate that could not be graded adds nothing).
    QList<double> first, second;
    // Shares of the two in percent, taken as they stand (they need not add up to 100).
    double BI = 0, BI1 = 0;
    std::optional<SpecRow> spec;
    // The blend's curve table as it stands.
    QList<CurveRow> curve;
};

// The blend. Per sieve k the combined passing (j, 통과율, the curve row's 통과율) is
// first(k) x BI / 100 + second(k) x BI1 / 100 at 1 decimal and the combined retained
// percentage (p) 100 minus it; on the gravels only limit-bearing sieves are combined, the
// others hold 0 in both.
//  - sands: FM = (p1 + ... + p7) / 100, passing 2.30 to 3.10; a sieve is out of band when
//    its passing lies above its upper or below its lower limit; the scale runs from the
//    passing of the first sieve to that of the last; the chart takes all seven rows;
//  - gravels: FM = standardFmSum / 100 over the combined retained percentages of every row
//    (those without limits included, though they show 0), passing 6 to 8; the band of the
//    walked rows; the scale and the points of the coarse sheets; the chart takes the
//    limit-bearing rows.
// Only sieves that bear limits are judged by the band. Verdict ptot: kFail when the FM, read
// at 2 decimals, lies outside its range or a sieve is out of band; kBlendPass when both were
// judged and passed; empty while no sieve bears limits and nothing failed. The chart data are
// made only when the scale has a range.
// Example (sands passing 100, 98, 85, 65, 40, 18, 5 and 100, 90, 70, 50, 30, 12, 3 at
// 60 : 40): 100, 94.8, 79, 59, 36, 15.6, 4.2, FM "3.11", kFail.
GradingResult blendGradings(const BlendInput &input);

// The total the two shares of a blend add up to.
inline constexpr double kBlendTotal = 100;

// A share typed into one ratio box (`BI` or `BI1`, percent), beside the other box's share:
// refused (the message names the box, or both) when it lies outside 0 to 100 or the two
// would add up to more than kBlendTotal. `typedFirst`: the typed box is the first
// aggregate's. Nothing when it may be written.
std::optional<QString> shareRefusal(double typed, double other, const QString &typedName, const QString &otherName,
                                    bool typedFirst);

// Why a document cannot be blended, as the status bar tells it: no aggregate weighed (a new
// document), an aggregate with a share whose masses add up to 0 ("시료량 또는 잔류량을 입력
// 하세요! ..."), or shares that do not add up to kBlendTotal (0 : 0 among them). Nothing
// when it can be blended. The names are the aggregates' ("S1", "S2").
std::optional<QString> blendShortfall(double BI, double BI1, bool firstWeighed, bool secondWeighed,
                                      const QString &firstName, const QString &secondName);

// The chart data of one curve table of a blend form: all seven rows of a sand table, the
// limit-bearing rows of a gravel table.
QString blendChartData(GradingSheet sheet, const QList<CurveRow> &curve);

}  // namespace vmz::aggregate
