/*
 * Reduces batch records to daily error rates and prepares them for charts in print and on the
 * screen. dong1_cal yields one row per day; series of such rates then go to seriesStats for the
 * statistics, to dong1GraphText or xrChart for chart text, and to screenChart for coordinates. NaN
 * marks a day without a value all along this path, and each series keeps its place so that
 * position and day number stay in step. The functions keep no state between calls.
 */
#include "weighing/dong_load_calc.h"

#include "platform/report/chart_paint.h"
#include "platform/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace vmz::weighing {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLeft = 40;
constexpr double kWidth = 640;
constexpr double kHeight = 140;
constexpr int kPagePoints = 31;

// The tally of one material over one day. A set total of 0 or less is skipped, which also keeps
// the division defined, and a day with nothing counted gives NaN rather than a perfect 0.
struct Running {
    double sum = 0;
    int count = 0;
    void add(double set, double weighed)
    {
        if (set > 0) {
            // Each error is rounded before it is summed: set 300 against 299 three times adds 0.3
            // each, 0.9 in all, not 1.0.
            sum += std::abs(text::roundHalfAway((set - weighed) / set * 100, 1));
            ++count;
        }
    }
    double rate() const { return count > 0 ? text::roundHalfAway(sum / count, 1) : kNaN; }
};

// The centre of a daily series: the mean of its values, one decimal.
double centreOf(const std::vector<double> &values)
{
    // With no value in the series the mean is 0, so the centre is 0 and not NaN.
    return text::roundHalfAway(seriesStats(values).mean, 1);
}

QStringList labelRow(int first, int count)
{
    QStringList row;
    for (int i = 0; i < count; ++i)
        row << report::chartLabelCell(first + i);
    return row;
}

// first is a point number counted from 1, so a page starting at point 32 reads from values[31].
// The caller must keep first - 1 + count within the series.
QStringList valueRow(const std::vector<double> &values, int first, int count)
{
    QStringList row;
    for (int i = 0; i < count; ++i)
        row << report::chartValueCell(values[std::size_t(first - 1 + i)]);
    return row;
}

QStringList lineRow(double value, int count)
{
    return QStringList(count, report::chartValueCell(value));
}

}  // namespace

// The rows must come in date order: a day is closed as soon as the next row has another date, so a
// date that returned later would get a second day row.
std::vector<DayRate> dong1_cal(const std::vector<BatchRow> &rows)
{
    std::vector<DayRate> days;
    std::optional<BatchRow> set;
    Running water, cement;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BatchRow &row = rows[i];
        // The set row stays current until another replaces it, so several weighed rows can count
        // against it. It also survives the end of a day, and the date comparison keeps it from
        // counting there.
        if (row.g3 == 2) {
            set = row;
        } else if (row.g3 == 1 && set && set->date == row.date && set->cno == row.cno && set->sno == row.sno) {
            // Totals are compared, not single scales: set 100 + 50 against weighed 98 + 52 is an
            // error of 0.
            water.add(set->w1 + set->w2, row.w1 + row.w2);
            cement.add(set->c1 + set->c2 + set->c3, row.c1 + row.c2 + row.c3);
        }
        if (i + 1 == rows.size() || rows[i + 1].date != row.date) {
            days.push_back({int(days.size()) + 1, row.date, water.rate(), water.sum, water.count, cement.rate(),
                            cement.sum, cement.count});
            water = {};
            cement = {};
        }
    }
    return days;
}

SeriesStats seriesStats(const std::vector<double> &values)
{
    SeriesStats s;
    double sum = 0;
    for (double v : values) {
        if (std::isnan(v))
            continue;
        // The first value seeds both extremes; starting from the initial 0 would give a wrong
        // maximum for a series of negative values.
        s.max = s.count == 0 ? v : std::max(s.max, v);
        s.min = s.count == 0 ? v : std::min(s.min, v);
        sum += v;
        ++s.count;
    }
    if (s.count == 0)
        return s;
    s.mean = sum / s.count;
    // The deviation needs the finished mean, hence a second pass over the values.
    double squares = 0;
    for (double v : values)
        if (!std::isnan(v))
            squares += (v - s.mean) * (v - s.mean);
    s.deviation = std::sqrt(squares / s.count);
    return s;
}

QString dong1GraphText(const std::vector<double> &values)
{
    const int n = int(values.size());
    const int lines = std::max(n, kPagePoints);
    const double centre = centreOf(values);
    return report::writeChartData({labelRow(1, n), valueRow(values, 1, n), lineRow(centre, lines),
                                   lineRow(centre, lines), lineRow(centre, lines)});
}

ScreenChart screenChart(const std::vector<double> &values, double bandTop)
{
    ScreenChart chart;
    const double mid = bandTop + kHeight / 2;
    const double bottom = bandTop + kHeight;
    chart.top = QLineF(kLeft, bandTop, kLeft + kWidth, bandTop);
    chart.bottom = QLineF(kLeft, bottom, kLeft + kWidth, bottom);
    chart.centre = QLineF(kLeft, mid, kLeft + kWidth, mid);
    const SeriesStats s = seriesStats(values);
    const int n = int(values.size());
    const double spread = s.max - s.min;
    for (int k = 1; k <= n; ++k) {
        const double v = values[std::size_t(k - 1)];
        if (std::isnan(v)) {
            // A gap still takes its place in points, because the segments below find a day's point
            // by its index.
            chart.points.emplace_back(kNaN, kNaN);
            continue;
        }
        const double x = n > 1 ? kLeft + (k - 1) * kWidth / (n - 1) : kLeft;
        // Screen y grows downwards, so larger values are subtracted from mid. No value lies
        // further from the mean than the spread, so points stay within 70 of mid. Values 0 and 1
        // in a band from 120 (mid 190) land at 225 and 155.
        const double y = spread > 0 ? mid - (v - s.mean) * kHeight / (2 * spread) : mid;
        chart.points.emplace_back(x, y);
        if (k > 1 && !std::isnan(values[std::size_t(k - 2)]))
            chart.segments.emplace_back(chart.points[std::size_t(k - 2)], chart.points.back());
        if (k < n)
            chart.labels.push_back({QPointF(x, k % 2 == 1 ? bandTop + 15 : bottom - 20),
                                    QLatin1Char('(') + QString::number(text::roundHalfAway(v, 1), 'f', 1)
                                        + QLatin1Char(')')});
    }
    return chart;
}

XrChart xrChart(const std::vector<double> &means, const std::vector<double> &ranges, double coefficient)
{
    XrChart chart;
    const int n = int(means.size());
    if (n == 0)
        return chart;
    double sumX = 0, sumR = 0;
    for (double v : means)
        sumX += std::isnan(v) ? 0 : v;
    for (double v : ranges)
        sumR += std::isnan(v) ? 0 : v;
    chart.centre = text::roundHalfAway(sumX / n, 1);
    // n points have only n - 1 moving ranges; a single point would divide by zero, so it gets 0.
    chart.rbar = n > 1 ? text::roundHalfAway(sumR / (n - 1), 1) : 0;
    chart.upper = chart.centre + coefficient * chart.rbar;
    chart.lower = chart.centre - coefficient * chart.rbar;
    // Brings the ranges to the length of the means, filling with NaN, so that valueRow can read
    // both series by the same point numbers.
    std::vector<double> r = ranges;
    r.resize(means.size(), kNaN);
    // 40 points give a page from 1 with 31 points and a page from 32 with 9.
    for (int first = 1; first <= n; first += kPagePoints) {
        const int k = std::min(kPagePoints, n - first + 1);
        XrPage page{first, k, {}, {}};
        page.xText = report::writeChartData({labelRow(first, k), valueRow(means, first, k),
                                             lineRow(chart.centre, k), lineRow(chart.upper, k),
                                             lineRow(chart.lower, k)});
        page.rText = report::writeChartData({labelRow(first, k), valueRow(r, first, k), lineRow(chart.rbar, k)});
        chart.pages.push_back(page);
    }
    return chart;
}

// A missing day blanks two ranges, its own and the next day's: 0.5, NaN, 0.7, 0.9 gives NaN, NaN,
// NaN, 0.2.
std::vector<double> movingRanges(const std::vector<double> &values)
{
    std::vector<double> r(values.size(), kNaN);
    for (size_t k = 1; k < values.size(); ++k)
        if (!std::isnan(values[k]) && !std::isnan(values[k - 1]))
            r[k] = std::abs(values[k] - values[k - 1]);
    return r;
}

}  // namespace vmz::weighing
