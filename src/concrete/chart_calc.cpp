/*
 * Selects and reduces test readings to subgroup means, computes the statistics of an X-Rs chart
 * from them, and converts these to pixels and histogram rows. A second path generates random
 * subgroups around a mean and keeps a set once the same statistics meet the targets. Nothing is
 * stored between calls: results are passed on by value, and randomness comes from the caller's
 * function. The order of the means matters, because the ranges are differences between neighbours.
 */
#include "concrete/chart_calc.h"

#include "concrete/premium_factor.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vmz::concrete {

using text::fixedNumber;
using text::leadingNumber;
using text::prefixEquals;
using text::roundHalfAway;
using text::trimBoth;

namespace {

// Half away from zero at `decimals` (0 to 6) without the decimal text where the value is not
// near a tie: the generator rounds millions of values. The quotient of two exact integers is
// the double nearest the decimal, as reading its text gives; near a tie the decimal text of
// roundHalfAway decides.
double rounded(double value, int decimals)
{
    static constexpr double scale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // Must come before the table lookup, which holds only 0 to 6 decimals.
    if (decimals < 0 || decimals > 6 || !std::isfinite(value))
        return roundHalfAway(value, decimals);
    const double s = value * scale[decimals];
    const double fraction = std::fabs(s - std::trunc(s));
    // 2.26 at one decimal scales to 22.6 and takes the quick way to 2.3, while 2.25 scales to 22.5
    // and is left to roundHalfAway. Above 1e12 the fraction of a double is too coarse to tell a
    // tie.
    if (std::fabs(fraction - 0.5) < 1e-6 || std::fabs(s) > 1e12)
        return roundHalfAway(value, decimals);
    const double r = std::round(s) / scale[decimals];
    // Turns a negative zero, as from -0.04 at one decimal, into plain 0.
    return r == 0 ? 0.0 : r;
}

QString trimLeft(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// Lowers a value to a multiple of 0.5 (the slump reading's step).
double halfStepDown(double v)
{
    return v - std::fmod(v, 0.5);
}

// Class bounds are compared at 6 decimals so that a mean on a bound falls in the class it
// closes whatever the binary sum gives.
double bound(double v)
{
    return rounded(v, 6);
}

}  // namespace

std::optional<ChartKindInfo> chartKindInfo(int kind)
{
    switch (kind) {
    case kSlumpChart:
        return ChartKindInfo{QStringLiteral("슬럼프 관리도"), QStringLiteral("슬럼프"), QStringLiteral("mm"),
                             QStringLiteral("슬럼프 관리도")};
    case kAirChart:
        return ChartKindInfo{QStringLiteral("공기량 관리도"), QStringLiteral("공기량"), QStringLiteral("%"),
                             QStringLiteral("공기량 관리도")};
    case kFinenessChart:
        return ChartKindInfo{QStringLiteral("조립율 관리도"), QStringLiteral("조립율"), QStringLiteral(" "),
                             QStringLiteral("조립율 관리도")};
    case kStrengthChart:
        return ChartKindInfo{QStringLiteral("압축강도관리도"), QStringLiteral("압축강도"), QStringLiteral("MPa"),
                             QStringLiteral("압축강도관리도")};
    default:
        return std::nullopt;
    }
}

std::optional<GroupingInfo> groupingInfo(int grouping)
{
    switch (grouping) {
    case 1:
        return GroupingInfo{QStringLiteral("발현율"), QStringLiteral("1.발현율"), QStringLiteral("발현율"), QString(),
                            QStringLiteral("발현율")};
    case 2:
        return GroupingInfo{QStringLiteral("규격별"), QStringLiteral("2.규격별"), QStringLiteral("25-21-120"),
                            QStringLiteral("xx-xx-xxx"), QStringLiteral("규격별")};
    case 3:
        return GroupingInfo{QStringLiteral("골재별"), QStringLiteral("3.골재별"), QStringLiteral("25"),
                            QStringLiteral("xx"), QStringLiteral("골재별")};
    case 4:
        return GroupingInfo{QStringLiteral("슬럼프별"), QStringLiteral("4.슬럼프"), QStringLiteral("120"),
                            QStringLiteral("xxx"), QStringLiteral("슬럼프별")};
    case 5:
        return GroupingInfo{QStringLiteral("골재/슬럼프별"), QStringLiteral("5.골재/슬럼"), QStringLiteral("25120"),
                            QStringLiteral("xxxxx"), QStringLiteral("골재/스럼프별")};
    case 6:
        return GroupingInfo{QStringLiteral("골재강도별"), QStringLiteral("6.골재/강도"), QStringLiteral("2521"),
                            QStringLiteral("xxxx"), QStringLiteral("골재강도별")};
    case 7:
        return GroupingInfo{QStringLiteral("강  도  별"), QStringLiteral("7.강  도"), QStringLiteral("21"),
                            QStringLiteral("xx"), QStringLiteral("강  도  별")};
    default:
        return std::nullopt;
    }
}

// Leaves grouping 1 to the strength chart alone and gives the fineness chart grouping 3 only.
// prepareChartRow charts nothing for a barred pair.
bool chartPairBarred(int kind, int grouping)
{
    if ((kind == kSlumpChart || kind == kAirChart || kind == kFinenessChart) && grouping == 1)
        return true;
    return kind == kFinenessChart && grouping != 3;
}

int chartDecimals(int kind)
{
    return kind == kFinenessChart ? 2 : 1;
}

int classDecimals(int kind)
{
    return kind == kFinenessChart ? 3 : 2;
}

QString normalisedSpecification(const QString &type)
{
    if (type.isEmpty())
        return {};
    const QString size = type.left(2);
    const qsizetype first = type.indexOf(QLatin1Char('-'));
    const qsizetype second = first < 0 ? -1 : type.indexOf(QLatin1Char('-'), first + 1);
    const qsizetype strengthEnd = second < 0 ? type.size() : second;
    // The strength is the two characters before the second dash, padded to four, so that it fills
    // positions 3 to 6, where resultMatches and prepareChartRow read it. "25-21-12" becomes "25-
    // 21-120".
    const QString strength = trimLeft(type.mid(std::max<qsizetype>(0, strengthEnd - 2), 2)).rightJustified(4);
    if (second < 0)
        return size + QLatin1Char('-') + strength;
    QString slump = type.mid(second + 1, 3);
    // A slump below 25 is multiplied by ten, so 12 and 120 end up as the same text; 25 and above
    // stay as typed.
    const double value = leadingNumber(slump);
    if (value < 25)
        slump = fixedNumber(value * 10, 3, 0);
    return size + QLatin1Char('-') + strength + QLatin1Char('-') + slump;
}

std::optional<MatchRule> matchRuleOf(int grouping)
{
    if (grouping < 1 || grouping > 7)
        return std::nullopt;
    // Relies on the enumerators running from 0 in the order of the groupings; reordering them
    // would silently give a grouping another rule.
    return static_cast<MatchRule>(grouping - 1);
}

bool resultMatches(MatchRule rule, const QString &g, double s281, const QString &item)
{
    const QString G = trimBoth(g);
    const QString I = trimBoth(item);
    switch (rule) {
    case MatchRule::FirstStrength:
        // The item plays no part here: a row belongs to the chart as soon as it has a first
        // strength.
        return s281 > 0;
    case MatchRule::Specification:
        return prefixEquals(G, I);
    case MatchRule::AggregateSize:
        return prefixEquals(G.left(2), I.left(2));
    case MatchRule::Slump:
        // Compared as numbers, so padding in either text does not matter.
        return leadingNumber(G.right(3)) == leadingNumber(I.left(3));
    case MatchRule::SizeSlump:
        // Builds the same compact key as the item: "25-  21-120" gives "25120" here and "2521"
        // under the size and strength rule. Without trimLeft the padding would end up inside the
        // key.
        return prefixEquals(G.left(2) + trimLeft(G.right(3)), I);
    case MatchRule::SizeStrength:
        return prefixEquals(G.left(2) + trimLeft(G.mid(3, 4)), I);
    case MatchRule::Strength:
        return prefixEquals(trimBoth(G.mid(3, 4)), I);
    }
    return false;
}

PreparedChartRow prepareChartRow(int kind, int grouping, const ChartRowReadings &r)
{
    PreparedChartRow out;
    // A second strength of 0 means a single result, which is taken unrounded; otherwise the sum is
    // divided by three whatever the third value is.
    out.xave = r.s282 != 0 ? rounded((r.s281 + r.s282 + r.s283) / 3, 1) : r.s281;
    std::array<double, 3> v{0, 0, 0};
    if (!chartPairBarred(kind, grouping)) {
        switch (kind) {
        case kStrengthChart:
            if (grouping == 1) {
                // Expresses the strengths as percentages of the nominal one: 24 against 21 gives
                // about 114.3. Without a readable nominal strength the values stay 0 and the row
                // is not charted.
                const double nominal = leadingNumber(QStringView(r.g).mid(3, 4));
                if (nominal != 0)
                    v = {r.s281 / nominal * 100, r.s282 / nominal * 100, r.s283 / nominal * 100};
            } else {
                v = {r.s281, r.s282, r.s283};
            }
            break;
        case kFinenessChart:
            v = {r.fm1, r.fm2, r.fm3};
            break;
        case kAirChart:
            // The single reading takes precedence over the first of the three; the slump case
            // follows the same rule.
            v = {r.air != 0 ? r.air : r.a1, r.a2, r.a3};
            break;
        case kSlumpChart:
            v = {r.sl != 0 ? r.sl : r.s1, r.s2, r.s3};
            break;
        default:
            break;
        }
    }
    // With no value above 0 the charted values and their mean keep their defaults.
    if (const std::optional<double> mean = drawnMean(kind, v)) {
        out.charted = v;
        out.xxave = *mean;
    }
    return out;
}

// Values of 0 or less count as not measured and enter neither sum nor count: 24, 0 and 26 give 25,
// not 16.7.
std::optional<double> drawnMean(int kind, const std::array<double, 3> &values)
{
    int count = 0;
    double sum = 0;
    for (double v : values) {
        if (v > 0) {
            ++count;
            sum += v;
        }
    }
    if (count == 0)
        return std::nullopt;
    return rounded(sum / count, chartDecimals(kind));
}

// Tested from the highest grade down, each threshold belonging to the better grade.
// chartStatistics passes a value already rounded to 2 decimals, so 1.328 is graded as 1.33.
QString cpVerdictText(double cp)
{
    if (cp >= 1.67)
        return QStringLiteral("넘칠 정도로 충분하다");
    if (cp >= 1.33)
        return QStringLiteral("충   분   하   다   ");
    if (cp >= 1.00)
        return QStringLiteral("그런데로  괜찮다    ");
    if (cp >= 0.67)
        return QStringLiteral("부  족   하  다     ");
    return QStringLiteral("대단히  부족하다    ");
}

ChartStatistics chartStatistics(int kind, const std::vector<double> &means, const ChartLimits &limits,
                                int typedClasses)
{
    ChartStatistics s;
    s.n = int(means.size());
    if (s.n == 0)
        return s;
    const int d = chartDecimals(kind);
    // The first mean has no predecessor and keeps a range of 0, which is why rBar divides by n -
    // 1. Means 24, 26, 25 give ranges 0, 2, 1 and rBar 1.5.
    s.ranges.assign(means.size(), 0);
    for (size_t i = 1; i < means.size(); ++i)
        s.ranges[i] = std::fabs(means[i - 1] - means[i]);
    s.maximum = *std::max_element(means.begin(), means.end());
    s.minimum = *std::min_element(means.begin(), means.end());
    s.mean = std::accumulate(means.begin(), means.end(), 0.0) / s.n;
    double squares = 0;
    for (double m : means)
        squares += (m - s.mean) * (m - s.mean);
    // Divides by n, not n - 1: means 24, 26, 25 give about 0.816.
    s.deviation = std::sqrt(squares / s.n);
    if (s.n >= 2)
        s.rBar = rounded(std::accumulate(s.ranges.begin(), s.ranges.end(), 0.0) / (s.n - 1), d);

    // Without a typed number of classes, the root of n rounded down is used: 30 means give 5.
    const int classes = typedClasses > 0 ? typedClasses : int(std::floor(std::sqrt(double(s.n))));
    const double width =
        classes >= 2 ? rounded((s.maximum - s.minimum) / (classes - 1), classDecimals(kind)) : 0;
    // Equal means, or a spread that rounds to no width, go into one class holding them all.
    if (classes < 2 || !(width > 0)) {
        s.classes = 1;
        s.classWidth = 0;
        s.firstLower = s.minimum;
        s.counts = {s.n};
    } else {
        s.classes = classes;
        s.classWidth = width;
        // The first class starts about half a width below the minimum, so classes - 1 widths cover
        // the spread. From 20 to 28 in 5 classes the width is 2, the first lower bound 19.05 and
        // the upper bounds 21.05 to 29.05.
        s.firstLower = bound(s.minimum - width / 2 + 0.05);
        s.counts.assign(size_t(classes), 0);
        std::vector<double> upper(static_cast<size_t>(classes));
        for (int q = 1; q <= classes; ++q)
            upper[static_cast<size_t>(q - 1)] = bound(s.firstLower + width * q);
        for (double m : means) {
            int q = 1;
            // The search stops at the last class, which also takes a mean beyond its upper bound,
            // so the counts add up to n.
            while (q < classes && m > upper[static_cast<size_t>(q - 1)])
                ++q;
            ++s.counts[size_t(q - 1)];
        }
    }

    // Cp uses the deviation at chart decimals; one that rounds to 0 yields no Cp and no division
    // by zero.
    const double s1 = rounded(s.deviation, d);
    if (s1 > 0) {
        // A limit of 0 means none. One limit is measured from the mean over three deviations, two
        // limits from each other over six. Mean 25, lower limit 21 and s1 0.8 give 4 / 2.4,
        // rounded to 1.67, the top grade.
        std::optional<double> cp;
        if (limits.upper == 0 && limits.lower > 0)
            cp = (s.mean - limits.lower) / (3 * s1);
        else if (limits.upper > 0 && limits.lower == 0)
            cp = (limits.upper - s.mean) / (3 * s1);
        else if (limits.upper > 0 && limits.lower > 0)
            cp = (limits.upper - limits.lower) / (6 * s1);
        if (cp) {
            s.cp = rounded(*cp, 2);
            s.cpText = cpVerdictText(*s.cp);
        }
    }
    if (s.mean != 0) {
        s.variation = s.deviation / s.mean * 100;
        s.premium = premiumFactor(*s.variation);
    }
    const double spread = limits.coefficient1 * s.rBar;
    // These limits lie around the mean rounded to one decimal, the shown ones around the exact
    // mean: with mean 25.04 and spread 2 the upper ones are 27.0 and 27.04.
    s.ucl = rounded(s.mean, 1) + spread;
    s.lcl = rounded(s.mean, 1) - spread;
    s.rUcl = limits.coefficient2 * s.rBar;
    s.shownUcl = s.mean + spread;
    s.shownLcl = s.mean - spread;
    return s;
}

ChartGeometry chartGeometry(const ChartStatistics &stats, double coefficient1)
{
    ChartGeometry g;
    g.points = stats.n;
    // The points spread from x 10 to x 790; a single point has no step.
    g.step = g.points > 1 ? 780.0 / (g.points - 1) : 0;
    // Half the box (70 pixels) holds the farthest mean and, a tenth inside the border, the
    // control limits: a chart whose limits fall off its box shows no limits at all.
    const double half = std::max(stats.maximum - stats.minimum, 1.1 * std::abs(coefficient1) * stats.rBar);
    // Pixels per unit: a half range of 8 gives 8.75. Without any spread the fallback of 70 avoids
    // dividing by zero.
    g.scale = half > 0 ? 70 / half : 70;
    g.mean = stats.mean;
    return g;
}

std::vector<ScaleMark> scaleMarks(const ChartGeometry &geometry, int kind)
{
    if (geometry.scale <= 0)
        return {};
    const int decimals = classDecimals(kind);
    std::vector<ScaleMark> marks;
    // Inverts chartPixel at five fixed heights: y 80 is the mean itself, y 10 and y 150 lie 70
    // pixels away from it. At scale 8.75 the marks are 4 units apart.
    for (const double y : {10.0, 45.0, 80.0, 115.0, 150.0})
        marks.push_back({y, QString::number(geometry.mean + (80 - y) / geometry.scale, 'f', decimals)});
    return marks;
}

QPointF chartPixel(const ChartGeometry &geometry, int k, double value)
{
    // k counts from 1. Pixels grow downwards, hence the minus: mean 25 at scale 8.75 puts 27 at y
    // 62.5. pressedPoint must stay the inverse of this.
    return {10 + (k - 1) * geometry.step, 80 - (value - geometry.mean) * geometry.scale};
}

double limitOffset(const ChartGeometry &geometry, double coefficient1, double rBar)
{
    // A distance from the mean line, not a position. With the coefficient and rBar the geometry
    // was built from, it stays within about 63.6 pixels, 70 / 1.1.
    return coefficient1 * rBar * geometry.scale;
}

std::vector<HistogramRow> histogramRows(int kind, const ChartStatistics &stats)
{
    std::vector<HistogramRow> rows;
    // With 30 means a count is worth about 24.1 pixels, so a class of 6 gets a bar of about 150,
    // including the fixed 5.
    const double perCount = stats.n > 1 ? 700.0 / (stats.n - 1) : 700.0;
    for (int q = 1; q <= int(stats.counts.size()); ++q) {
        HistogramRow row;
        row.y = 300 + 15 * q;
        row.midpoint =
            fixedNumber(stats.firstLower + stats.classWidth * (q - 1) + stats.classWidth / 2, 5, classDecimals(kind));
        const int count = stats.counts[size_t(q - 1)];
        row.count = QStringLiteral("(%1)").arg(count);
        row.barLength = count > 0 ? perCount * count + 5 : 0;
        rows.push_back(row);
    }
    return rows;
}

std::optional<PressedPoint> pressedPoint(const ChartGeometry &geometry, QPointF pixel)
{
    if (geometry.points == 0 || !(geometry.scale > 0))
        return std::nullopt;
    PressedPoint p;
    // Picks the nearest point: with a step of 195, x 210 gives point 2. The number is not limited
    // to the points that exist.
    p.point = geometry.step > 0 ? int(rounded((pixel.x() - 10) / geometry.step, 0)) + 1 : 1;
    p.mean = rounded((80 - pixel.y()) / geometry.scale + geometry.mean, 1);
    return p;
}

ChartValues movedPointValues(int kind, double x, const Uniform &random)
{
    const int d = chartDecimals(kind);
    const int r1 = int(std::floor(20 * random()));
    const int r2 = int(std::floor(10 * random()));
    const double c = kind == kStrengthChart ? std::floor(10 * random()) : std::floor(10 * random()) / 10;
    // In all three patterns below the offsets cancel, so the values average x before rounding.
    // With x 25, r2 3 and c 6 the first gives 23.5, 29.5 and 22.
    std::array<double, 3> v;
    if (r1 % 2 == 0)
        v = {rounded(x - r2 + c / 4, d), rounded(x + r2 + c / 4, d), rounded(x - c / 2, 1)};
    else if (r1 % 3 != 0)
        v = {rounded(x + r1 - c / 4, d), rounded(x + c / 2, 1), rounded(x - r1 - c / 4, d)};
    else
        v = {rounded(x + c / 2, 1), rounded(x + r2 - c / 4, d), rounded(x - r2 - c / 4, d)};
    // A value more than 10 from x discards the pattern. The replacement's offsets also sum to 0,
    // whatever f is.
    if (std::any_of(v.begin(), v.end(), [x](double value) { return std::fabs(value - x) > 10; })) {
        const double f = 10 * random() + 2;
        v = {x - f + 1, x - 2, x + f + 1};
    }
    for (double &value : v) {
        if (kind == kSlumpChart)
            value = halfStepDown(value);
        else if (kind == kStrengthChart)
            value = rounded(value, 0);
    }
    // Taken again from the stepped values, since stepping shifts them: 23.5, 29.5 and 22 become
    // 24, 30 and 22 for strength, with mean 25.
    const double mean = (v[0] + v[1] + v[2]) / 3;
    ChartValues out{v, 0};
    if (kind == kStrengthChart)
        out.mean = rounded(mean, 0);
    else if (kind == kSlumpChart)
        out.mean = rounded(halfStepDown(mean), 1);
    else
        out.mean = rounded(mean, d);
    return out;
}

std::vector<double> generatorDeviations(int kind, double m, int n, double b, const Uniform &random)
{
    const int d = chartDecimals(kind);
    // The largest deviation is one and a half times b percent of m: 3.75 for m 25 and b 10.
    const double amplitude = m * b / 100 * 3 / 2;
    std::vector<double> dev;
    dev.reserve(size_t(std::max(n, 0)));
    double total = 0;
    int positive = 0;
    for (int i = 1; i <= n; ++i) {
        const double r = rounded(random() * amplitude, d);
        dev.push_back(i % 3 == 0 ? r : -r);
        total += dev.back();
        positive += i % 3 == 0 ? 1 : 0;
    }
    const int negative = n - positive;
    // Spreads the surplus over the side that caused it so that the deviations cancel out. Draws 1,
    // 2 and 1.5 become -1, -2 and 1.5, total -1.5; each negative gains 0.75, leaving -0.25, -1.25
    // and 1.5.
    if (total > 0 && positive > 0) {
        for (double &v : dev)
            if (v > 0)
                v -= total / positive;
    } else if (total <= 0 && negative > 0) {
        for (double &v : dev)
            if (v < 0)
                v -= total / negative;
    }
    return dev;
}

double snappedStrength(double s)
{
    constexpr double area = 100 * 3.14159 / 4;
    // Goes through the load at one decimal, so only strengths such a load can give remain: 24.9
    // becomes load 19.6 and returns as 25.0.
    const double load = rounded(s * area / 100, 1);
    return rounded(load / area * 100, 1);
}

ChartValues generatedSubgroup(int kind, double x, double d, const Uniform &random)
{
    const int dec = chartDecimals(kind);
    const int r1 = int(std::floor(15 * random()));
    double c = 0;
    switch (kind) {
    case kSlumpChart:
        c = std::floor(5 * random()) / 10;
        break;
    case kAirChart:
        c = std::floor(3 * random()) / 10;
        break;
    case kFinenessChart:
        c = std::floor(6 * random()) / 10;
        break;
    default:
        c = rounded(random(), 1);
        break;
    }
    std::array<double, 3> v;
    // Half of d goes to either side of x and the parts of c cancel, so the mean stays near x while
    // the spread follows d. With x 25, d 2 and c 0.4 this gives 24.1, 26.1 and 24.8.
    if (r1 % 2 == 0)
        v = {rounded(x - d / 2 + c / 4, dec), rounded(x + d / 2 + c / 4, dec), rounded(x - c / 2, 1)};
    else if (r1 != 3 && r1 != 9)
        v = {rounded(x + d / 2 - c / 4, dec), rounded(x + c / 2, 1), rounded(x - d / 2 - c / 4, dec)};
    else
        v = {rounded(x + c / 2, 1), rounded(x + d / 2 - c / 4, dec), rounded(x - d / 2 - c / 4, dec)};
    if (std::any_of(v.begin(), v.end(), [x](double value) { return std::fabs(value - x) > 3; })) {
        const double f = random() + 2;
        v = {x - f + 1, x - 2, x + f + 1};
    }
    ChartValues out{v, rounded((v[0] + v[1] + v[2]) / 3, dec)};
    // Snapping moves the values, so the mean must be taken again afterwards.
    if (kind == kStrengthChart) {
        for (double &value : out.values)
            value = snappedStrength(value);
        out.mean = rounded((out.values[0] + out.values[1] + out.values[2]) / 3, 1);
    }
    return out;
}

std::vector<ChartValues> generatedSet(int kind, double m, int n, double b, const Uniform &random,
                                      std::vector<double> *deviations)
{
    std::vector<ChartValues> set;
    // All deviations are drawn before any subgroup, because balancing needs the whole set. Each
    // one then both shifts its subgroup's centre and sets its spread.
    const std::vector<double> balanced = generatorDeviations(kind, m, n, b, random);
    for (double d : balanced)
        set.push_back(generatedSubgroup(kind, m + d, d, random));
    if (deviations)
        *deviations = balanced;
    return set;
}

bool generatedSetAccepted(const ChartStatistics &stats, double targetDeviation, double targetCp)
{
    // Without a limit, or with a deviation that rounds to 0, there is no Cp and the set is
    // refused.
    if (!stats.cp)
        return false;
    const double sd = rounded(stats.deviation, 2);
    const double low = rounded(targetDeviation, 2);
    // A target of 1.5 accepts deviations from 1.50 to 1.70; rounding the sum keeps binary
    // remainders from moving the upper end.
    return sd >= low && sd <= rounded(low + 0.2, 2) && *stats.cp >= rounded(targetCp, 2);
}

GeneratedChart generateChart(int kind, double m, int n, double b, const ChartLimits &limits, double targetDeviation,
                             double targetCp, const Uniform &random, int tries)
{
    GeneratedChart out;
    std::vector<double> means;
    // When no try succeeds, the last set is returned with accepted still unset, so the flag must
    // be read before the set is used. With tries at 0 or below the set is empty.
    while (out.tries < tries) {
        ++out.tries;
        out.set = generatedSet(kind, m, n, b, random, &out.deviations);
        means.clear();
        for (const ChartValues &row : out.set)
            means.push_back(row.mean);
        if (generatedSetAccepted(chartStatistics(kind, means, limits), targetDeviation, targetCp)) {
            out.accepted = true;
            break;
        }
    }
    return out;
}

}  // namespace vmz::concrete
