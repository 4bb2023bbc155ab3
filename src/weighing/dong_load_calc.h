#pragma once

#include <QDate>
#include <QLineF>
#include <QPointF>
#include <QString>

#include <vector>

// The daily dynamic-load error rates of one batching line: the batch rows of a period reduced
// to one row per day, their statistics, the chart data text the print layouts show and the
// screen chart as coordinates. A rate that could not be computed (a day without a counted
// comparison of that material) is NaN: left out of the statistics, a gap in the charts.
namespace vmz::weighing {

// One batch record as the plant's batch table holds it; g3 2 the set values of a batch,
// 1 its weighed values, any other kind only groups into its day.
struct BatchRow {
    QDate date;
    int g3 = 0;
    QString cno;  // truck
    QString sno;  // mix code
    double w1 = 0, w2 = 0;
    double c1 = 0, c2 = 0, c3 = 0;
};

// One day of the period (the work table im_dong1): rates in %, one decimal; sums in %.
struct DayRate {
    int no = 0;  // ordinal of the day, from 1
    QDate tdate;
    double w1ave = 0;  // NaN without a counted water comparison
    double w1ge = 0;
    int w1sul = 0;
    double c1ave = 0;  // NaN without a counted cement comparison
    double c1ge = 0;
    int c1sul = 0;
};

// dong1_cal: `rows` in their order (date, then batch number). A set row becomes the current
// one; a weighed row of the same date, truck and mix counts against it: error = (set − weighed)
// / set × 100, rounded to one decimal before its absolute value is summed; a set total of 0
// leaves that material uncounted. Each date ends in one day row, counted or not; the rate is
// the sum over the count rounded to one decimal. Example: set water 200, weighed 198, 202,
// 201 -> errors 1.0, −1.0, −0.5, sum 2.5, count 3, rate 0.8.
std::vector<DayRate> dong1_cal(const std::vector<BatchRow> &rows);

// The statistics of a daily series over its values that are not NaN: mean, count, population
// standard deviation (square root of the mean squared deviation), largest and smallest, all
// unrounded; all 0 without a value.
struct SeriesStats {
    double mean = 0;
    int count = 0;
    double deviation = 0;
    double max = 0;
    double min = 0;
};
SeriesStats seriesStats(const std::vector<double> &values);

// The chart data text dong1_graph writes for a daily series: row 1 the day numbers (3
// characters), row 2 the values (5 characters, one decimal; a NaN an empty cell), rows 3 to 5
// the centre (the mean of the values, rounded to one decimal), each in max(days, 31) cells.
// Every day of the period is charted, however many there are.
QString dong1GraphText(const std::vector<double> &values);

// The chart of a daily series on the screen, in the form's coordinates: a band 640 wide (x 40
// to 680) and 140 high from `bandTop`, white top and bottom edges, a red centre line at mid-
// height standing for the mean, day k at x = 40 + (k − 1) × 640 / (n − 1) and y = mid − (value −
// mean) × 140 / (2 × (largest − smallest)), joined by blue segments between consecutive days
// that both have a value. One day, or values all equal, lie on the centre line at x 40 (one
// day: no segment, no label). Every day but the last with a value carries its label "(0.8)",
// left edge at the day's x, the odd days' 15 below the top edge, the even days' 20 above the
// bottom edge.
struct ChartLabel {
    QPointF at;  // left edge, baseline
    QString text;
};
struct ScreenChart {
    QLineF top, bottom, centre;
    std::vector<QPointF> points;   // per day; NaN coordinates for a gap
    std::vector<QLineF> segments;
    std::vector<ChartLabel> labels;
};
inline constexpr double kWaterBandTop = 120;
inline constexpr double kCementBandTop = 490;
ScreenChart screenChart(const std::vector<double> &values, double bandTop);

// 그래프인쇄: the X-R chart of `means` (xxave of the points) and `ranges` (rr; the first point's
// NaN or 0), with `coefficient` (계수1). Centre X̄ = sum of means / n and R̄ = sum of ranges /
// (n − 1), each rounded to one decimal (one point: R̄ 0); limits X̄ ± coefficient × R̄, unrounded.
// Pages of 31 points, the last one partial; no point, no page. Each page's texts: the X chart's
// five rows (numbers, means, centre, upper, lower) and the R chart's three (numbers, ranges,
// R̄), as many cells as the page has points. Example: 31 points, means summing to 372.0,
// ranges to 36.0, coefficient 2.66 -> 12.0, 1.2, 15.192, 8.808 (written 15.2 and 8.8).
struct XrPage {
    int first = 1;  // point number of the page's first point
    int count = 0;
    QString xText, rText;
};
struct XrChart {
    double centre = 0, rbar = 0, upper = 0, lower = 0;
    std::vector<XrPage> pages;
};
XrChart xrChart(const std::vector<double> &means, const std::vector<double> &ranges, double coefficient);

// The moving ranges of a daily series, for its X-R chart: |x(k) − x(k − 1)| from the second day
// on, NaN for the first day and beside a day without a value. Example: 0.0, 0.5, 1.0 -> NaN, 0.5, 0.5.
std::vector<double> movingRanges(const std::vector<double> &values);
// The X-R chart coefficient of a moving range of two (the control chart's default 계수1).
inline constexpr double kMovingRangeCoefficient = 2.66;

}  // namespace vmz::weighing
