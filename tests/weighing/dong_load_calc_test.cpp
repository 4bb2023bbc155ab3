/*
 * Checks the calculations behind the daily dynamic-load screens with hand-worked numbers, without
 * a database or window. Batch rows are reduced to one rate row a day, and plain series of such
 * rates are then fed to the statistics, the chart text, the screen coordinates and the paged
 * charts with limits. The calls are tested separately, so a failure points at one step. A NaN
 * stands for a day without a value throughout, and the tests pin how each step carries or skips
 * it.
 */
#include "weighing/dong_load_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vmz::weighing;

namespace {

// NaN compares unequal even to itself, so an expected gap has to be tested with std::isnan;
// EXPECT_EQ would fail on a correct result.
const double gap = std::numeric_limits<double>::quiet_NaN();

// Rows with g3 2 hold the set amounts and rows with g3 1 the weighed ones. Leaving c1 at 0 gives
// cement no set total, so its mean is expected as a gap and its count as 0.
BatchRow row(int day, int g3, const char *cno, double w1, double c1 = 0, const char *sno = "12")
{
    return {QDate(2026, 3, day), g3, QString::fromUtf8(cno), QString::fromUtf8(sno), w1, 0, c1, 0, 0};
}

// Splitting text that ends in CR LF leaves one empty string after the last row. It is checked and
// dropped, so the size of the list is the true number of rows.
QStringList rowsOf(const QString &text)
{
    QStringList rows = text.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(rows.last().isEmpty()) << "the last row ends with CR LF";
    rows.removeLast();
    return rows;
}

// A tab leads each cell, empty ones included, so tabs count cells: "\t  0.8\t\t  1.3" has three.
int cellsOf(const QString &row)
{
    return int(row.count(QLatin1Char('\t')));
}

// The values climb in steps of 0.1 and start again after seven, from 1.0 to 1.6 by default, so a
// longer series keeps the same small spread.
std::vector<double> series(int n, double from = 1.0)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(from + 0.1 * (i % 7));
    return v;
}

}  // namespace

// Each case one day's rows and the day row it gives; water and cement are counted apart.
TEST(DongCal, DailyRatesFromSetAndWeighedRows)
{
    struct Case {
        const char *name;
        std::vector<BatchRow> rows;
        // w1ge is the sum of the absolute percentage errors and w1sul their number; w1ave is the
        // quotient rounded to one decimal.
        double w1ave, w1ge;
        int w1sul;
        double c1ave;
        int c1sul;
    };
    // In the first case water errs by 1.0, 1.0 and 0.5 %, which sum to 2.5 and give 2.5 / 3 = 0.8.
    // Cement, set at 300, errs by 1, 0 and 1 %, giving 0.7 over three weighings.
    const Case cases[] = {
        // The worked example: set water 200, weighed 198, 202, 201.
        {"three weighings", {row(1, 2, "7", 200, 300), row(1, 1, "7", 198, 297), row(1, 1, "7", 202, 300), row(1, 1, "7", 201, 303)},
         0.8, 2.5, 3, 0.7, 3},
        {"another truck is not counted", {row(1, 2, "7", 200), row(1, 1, "8", 100), row(1, 1, "7", 198)}, 1.0, 1.0, 1, gap, 0},
        {"another mix is not counted", {row(1, 2, "7", 200), row(1, 1, "7", 100, 0, "13")}, gap, 0, 0, gap, 0},
        {"a weighed row before any set row", {row(1, 1, "7", 198), row(1, 2, "7", 200)}, gap, 0, 0, gap, 0},
        {"set rows only", {row(1, 2, "7", 200), row(1, 2, "8", 200)}, gap, 0, 0, gap, 0},
        {"a set total of 0 leaves the material out", {row(1, 2, "7", 0, 300), row(1, 1, "7", 5, 294)}, gap, 0, 0, 2.0, 1},
        {"errors rounded before their absolute value: 1/3 % and 2/3 %", {row(1, 2, "7", 300), row(1, 1, "7", 299), row(1, 1, "7", 298)},
         0.5, 1.0, 2, gap, 0},
        {"other kinds only group", {row(1, 2, "7", 200), row(1, 3, "7", 0), row(1, 1, "7", 202)}, 1.0, 1.0, 1, gap, 0},
    };
    for (const Case &c : cases) {
        const std::vector<DayRate> days = dong1_cal(c.rows);
        // The assertion must come before days[0], which would be read out of bounds if no day came
        // back.
        ASSERT_EQ(days.size(), 1u) << c.name;
        const DayRate &d = days[0];
        EXPECT_EQ(d.no, 1) << c.name;
        EXPECT_EQ(d.tdate, QDate(2026, 3, 1)) << c.name;
        if (std::isnan(c.w1ave))
            EXPECT_TRUE(std::isnan(d.w1ave)) << c.name << " " << d.w1ave;
        else
            EXPECT_EQ(d.w1ave, c.w1ave) << c.name;
        EXPECT_DOUBLE_EQ(d.w1ge, c.w1ge) << c.name;
        EXPECT_EQ(d.w1sul, c.w1sul) << c.name;
        if (std::isnan(c.c1ave))
            EXPECT_TRUE(std::isnan(d.c1ave)) << c.name << " " << d.c1ave;
        else
            EXPECT_EQ(d.c1ave, c.c1ave) << c.name;
        EXPECT_EQ(d.c1sul, c.c1sul) << c.name;
    }
}

// Days are numbered in order; a set row of one day serves no weighed row of the next.
TEST(DongCal, EachDateEndsInItsOwnRowAndSetRowsDoNotCrossDays)
{
    // Numbers count the days that have rows, not calendar days: 5 March is number 3. If the 200
    // set on 1 March carried over, the 190 of 2 March would count as a 5 % error.
    const std::vector<DayRate> days =
        dong1_cal({row(1, 2, "7", 200), row(1, 1, "7", 198), row(2, 1, "7", 190), row(5, 2, "7", 100), row(5, 1, "7", 99)});
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].no, 1);
    EXPECT_EQ(days[1].no, 2);
    EXPECT_EQ(days[2].no, 3);
    EXPECT_EQ(days[1].tdate, QDate(2026, 3, 2));
    EXPECT_EQ(days[1].w1sul, 0);
    EXPECT_EQ(days[2].w1ave, 1.0);
    EXPECT_TRUE(dong1_cal({}).empty());
}

// Population form (divided by the count), unrounded; gaps left out.
TEST(DongStats, MeanCountDeviationLargestSmallest)
{
    // For 1 to 4 the squared distances sum to 5, and 5 / 4 = 1.25; dividing by count less one
    // would give 5 / 3. A series with no values yields zeros throughout, so only the count tells
    // it from a real mean of 0.
    struct Case {
        std::vector<double> values;
        double mean;
        int count;
        double deviation, max, min;
    } const cases[] = {
        {{1, 2, 3, 4}, 2.5, 4, std::sqrt(1.25), 4, 1},
        {{0.8, gap, 1.2}, 1.0, 2, 0.2, 1.2, 0.8},  // a gap would pull the mean down as 0
        {{0.7}, 0.7, 1, 0, 0.7, 0.7},
        {{gap}, 0, 0, 0, 0, 0},
        {{}, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const SeriesStats s = seriesStats(c.values);
        EXPECT_DOUBLE_EQ(s.mean, c.mean);
        EXPECT_EQ(s.count, c.count);
        EXPECT_NEAR(s.deviation, c.deviation, 1e-12);
        // The largest and smallest are taken unchanged from the input, so they compare exactly,
        // while the deviation needs a tolerance.
        EXPECT_EQ(s.max, c.max);
        EXPECT_EQ(s.min, c.min);
    }
}

// The chart text charts every day: rows 1 and 2 one cell a day, rows 3 to 5 max(n, 31) cells
// (45 and 70 days chart all their days, where one rewritten page would drop some).
TEST(DongGraph, TextHoldsEveryDayWithThirtyOneLineCellsAtLeast)
{
    struct Case {
        int days, lineCells;
    } const cases[] = {{1, 31}, {20, 31}, {31, 31}, {45, 45}, {70, 70}};
    for (const Case &c : cases) {
        const QStringList rows = rowsOf(dong1GraphText(series(c.days)));
        ASSERT_EQ(rows.size(), 5) << c.days;
        EXPECT_EQ(cellsOf(rows[0]), c.days) << c.days;
        EXPECT_EQ(cellsOf(rows[1]), c.days) << c.days;
        for (int r = 2; r < 5; ++r)
            EXPECT_EQ(cellsOf(rows[r]), c.lineCells) << c.days;
        // The last heading cell must carry the last day's number, so 45 days end in "\t 45" and
        // numbering does not restart after 31.
        EXPECT_TRUE(rows[0].endsWith(QStringLiteral("\t") + QString::number(c.days).rightJustified(3))) << c.days;
    }
}

TEST(DongGraph, CellsAreRightAlignedAndTheCentreIsTheMeanOfTheValues)
{
    const QStringList rows = rowsOf(dong1GraphText({0.8, gap, 1.3}));
    // The day without a value still gets its number, which keeps the headings in step with the
    // cells below.
    EXPECT_EQ(rows[0], QStringLiteral("\t  1\t  2\t  3"));
    EXPECT_EQ(rows[1], QStringLiteral("\t  0.8\t\t  1.3"));  // the empty day is a gap
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("\t  1.1\t  1.1")));  // (0.8 + 1.3) / 2 = 1.05
    EXPECT_EQ(rows[3], rows[2]);
    EXPECT_EQ(rows[4], rows[2]);
}

// Coordinates of the screen chart (water band 120 to 260, centre 190).
TEST(DongScreenChart, PointsSegmentsAndLabelsWhereComputed)
{
    // Points spread evenly over the 640 between x 40 and 680, here 320 apart. No value lies
    // further from the mean than the spread, so dividing by twice the spread keeps every point
    // inside the band.
    const ScreenChart c = screenChart({1.0, 2.0, 3.0}, kWaterBandTop);
    EXPECT_EQ(c.top, QLineF(40, 120, 680, 120));
    EXPECT_EQ(c.bottom, QLineF(40, 260, 680, 260));
    EXPECT_EQ(c.centre, QLineF(40, 190, 680, 190));
    // mean 2, spread 2: y = 190 - (v - 2) * 140 / 4
    EXPECT_EQ(c.points, (std::vector<QPointF>{{40, 225}, {360, 190}, {680, 155}}));
    ASSERT_EQ(c.segments.size(), 2u);
    ASSERT_EQ(c.labels.size(), 2u);  // none for the last day
    EXPECT_EQ(c.labels[0].text, QStringLiteral("(1.0)"));
    // A label takes the x of its point but not its y: the first stands near the band's upper edge,
    // the second near its lower one.
    EXPECT_EQ(c.labels[0].at, QPointF(40, 135));
    EXPECT_EQ(c.labels[1].text, QStringLiteral("(2.0)"));
    EXPECT_EQ(c.labels[1].at, QPointF(360, 240));

    const ScreenChart cement = screenChart({0.5, 0.5, 0.5}, kCementBandTop);
    for (const QPointF &p : cement.points)
        EXPECT_EQ(p.y(), 560);  // equal rates lie on the centre line, no division by zero
    EXPECT_EQ(cement.segments.size(), 2u);

    // A single day has no interval to divide the width by; its point stays at the left edge on the
    // centre line.
    const ScreenChart one = screenChart({0.9}, kWaterBandTop);
    EXPECT_TRUE(one.segments.empty());
    EXPECT_TRUE(one.labels.empty());
    EXPECT_EQ(one.points, (std::vector<QPointF>{{40, 190}}));

    // A gap leaves the line open on both sides and carries no label.
    const ScreenChart gapped = screenChart({1.0, gap, 3.0, 2.0}, kWaterBandTop);
    // The gap keeps its place in points as NaN, so an index there is still the day's index.
    EXPECT_TRUE(std::isnan(gapped.points[1].x()));
    EXPECT_EQ(gapped.segments.size(), 1u);
    EXPECT_EQ(gapped.segments[0], QLineF(QPointF(640.0 * 2 / 3 + 40, 155), QPointF(680, 190)));
    // Days 1 and 3 are labelled; day 2 is a gap and day 4 is the last.
    EXPECT_EQ(gapped.labels.size(), 2u);
    EXPECT_TRUE(screenChart({}, kWaterBandTop).points.empty());
}

// Pages of 31 points; the line rows hold as many cells as the page's points.
TEST(XrChart, PagesOfThirtyOnePoints)
{
    struct Case {
        // Full pages leave no empty one behind: 62 points give two pages, and 0 points give none.
        int points;
        std::vector<int> pageCounts;
    } const cases[] = {{62, {31, 31}}, {40, {31, 9}}, {20, {20}}, {31, {31}}, {1, {1}}, {0, {}}};
    for (const Case &c : cases) {
        const XrChart chart = xrChart(series(c.points, 10), series(c.points, 1), 2.66);
        ASSERT_EQ(chart.pages.size(), c.pageCounts.size()) << c.points;
        // Point numbers are 1-based and run on across pages, so the second page of 40 points
        // starts at 32.
        int first = 1;
        for (std::size_t p = 0; p < chart.pages.size(); ++p) {
            const XrPage &page = chart.pages[p];
            EXPECT_EQ(page.first, first);
            EXPECT_EQ(page.count, c.pageCounts[p]);
            const QStringList x = rowsOf(page.xText);
            const QStringList r = rowsOf(page.rText);
            // The x text holds numbers, means, centre, upper and lower limit; in the r text the
            // ranges are row 1 and their mean row 2.
            ASSERT_EQ(x.size(), 5);
            ASSERT_EQ(r.size(), 3);
            for (const QString &row : x + r)
                EXPECT_EQ(cellsOf(row), page.count) << c.points << " page " << p;
            EXPECT_TRUE(x[0].startsWith(QStringLiteral("\t") + QString::number(first).rightJustified(3)));
            first += page.count;
        }
    }
}

// 31 points whose means sum to 372.0 and ranges to 36.0 (the first point carries none).
TEST(XrChart, MovingRangesOfADailySeries)
{
    const struct {
        const char *name;
        // A range is the absolute difference from the value just before, so the fall from 1.0 to
        // 0.0 gives 1.0. A gap is not bridged: 2.0 is not compared with the 1.0 two days earlier.
        std::vector<double> values, ranges;
    } cases[] = {
        {"by turns", {0.0, 0.5, 1.0, 0.0}, {gap, 0.5, 0.5, 1.0}},
        {"a day without a value breaks the ranges beside it", {1.0, gap, 2.0, 2.5}, {gap, gap, gap, 0.5}},
        {"one day", {3.0}, {gap}},
        {"none", {}, {}},
    };
    for (const auto &c : cases) {
        const std::vector<double> r = movingRanges(c.values);
        // The result is as long as the input, so range k belongs to point k and both can be paged
        // together.
        ASSERT_EQ(r.size(), c.ranges.size()) << c.name;
        for (size_t k = 0; k < r.size(); ++k) {
            if (std::isnan(c.ranges[k]))
                EXPECT_TRUE(std::isnan(r[k])) << c.name << " " << k;
            else
                EXPECT_DOUBLE_EQ(r[k], c.ranges[k]) << c.name << " " << k;
        }
    }
}

TEST(XrChart, CentreMeanRangeAndLimitsOfTheWorkedExample)
{
    std::vector<double> means(31, 12.0);
    means[0] = 11.0;
    means[1] = 13.0;
    std::vector<double> ranges(31, 1.2);
    // Only 30 ranges count, so the mean is 36.0 / 30 = 1.2; dividing by all 31 points would narrow
    // the limits.
    ranges[0] = gap;
    const XrChart chart = xrChart(means, ranges, 2.66);
    EXPECT_EQ(chart.centre, 12.0);
    EXPECT_EQ(chart.rbar, 1.2);
    // The limits are 12.0 plus and minus 2.66 * 1.2 = 3.192. They are kept unrounded here, and
    // only the chart text shows 15.2 and 8.8.
    EXPECT_NEAR(chart.upper, 15.192, 1e-12);
    EXPECT_NEAR(chart.lower, 8.808, 1e-12);
    const QStringList x = rowsOf(chart.pages.at(0).xText);
    EXPECT_TRUE(x[1].startsWith(QStringLiteral("\t 11.0\t 13.0\t 12.0")));
    EXPECT_TRUE(x[2].startsWith(QStringLiteral("\t 12.0\t")));
    EXPECT_TRUE(x[3].startsWith(QStringLiteral("\t 15.2\t")));
    EXPECT_TRUE(x[4].startsWith(QStringLiteral("\t  8.8\t")));
    const QStringList r = rowsOf(chart.pages.at(0).rText);
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("\t\t  1.2")));  // no range for the first point
    EXPECT_TRUE(r[2].startsWith(QStringLiteral("\t  1.2\t")));

    const XrChart one = xrChart({12.5}, {gap}, 2.66);  // one point: no divisor, R̄ 0
    EXPECT_EQ(one.rbar, 0);
    // With a mean range of 0 the upper limit falls on the single value itself.
    EXPECT_EQ(one.upper, 12.5);
    EXPECT_EQ(one.pages.size(), 1u);
}
