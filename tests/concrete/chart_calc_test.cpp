// The X-Rs chart computations as tables of cases: specifications, matching, preparation,
// statistics, drawing pixels, moved points and the generator, with seeded random numbers.
#include "concrete/chart_calc.h"
#include "concrete/premium_factor.h"
#include "platform/text/cp949.h"
#include "platform/text/number_text.h"

#include <gtest/gtest.h>

#include <random>

using namespace vmz::concrete;
using vmz::text::roundHalfAway;

namespace {

// The given numbers in order; running out is a fault of the test.
Uniform sequence(std::vector<double> values)
{
    // The position is held by pointer because the lambda's call operator is const, and so that
    // copies of the callable go on from the same place instead of starting over.
    auto at = std::make_shared<size_t>(0);
    return [values = std::move(values), at] {
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns a number. The next line then hands out 0.0 instead of reading past
        // the end.
        EXPECT_LT(*at, values.size()) << "the computation drew more random numbers than the case gives";
        return *at < values.size() ? values[(*at)++] : 0.0;
    };
}

Uniform seeded(unsigned seed)
{
    // Shared for the same reason as the position above: a copied callable continues the one
    // series. The same seed gives the same run on every start, with draws from 0 up to but not
    // including 1.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
}

TEST(ChartSpecificationTest, NormalisedSpecifications)
{
    // The examples of the normalised specification; a blank is written as '.'.
    const struct {
        const char *type, *normalised;
    } cases[] = {
        {"25-21-120", "25-..21-120"},  {"25-..24-150", "25-..24-150"}, {"25-..24-.80", "25-..24-.80"},
        {"25-24-8", "25-..24-.80"},    {"25-24-12", "25-..24-120"},    {"25-24-80", "25-..24-80"},
        {"25-24", "25-..24"},  // no slump part
        {"", ""},
    };
    for (const auto &c : cases) {
        // Dots stand for blanks on both sides. A strength is padded to four characters, a slump of
        // 8 becomes " 80" and 12 becomes 120, but 80 stays two characters without a leading blank.
        // The matching cases below turn on that difference.
        const QString type = QString::fromUtf8(c.type).replace(QLatin1Char('.'), QLatin1Char(' '));
        EXPECT_EQ(normalisedSpecification(type), QString::fromUtf8(c.normalised).replace(QLatin1Char('.'), QLatin1Char(' ')))
            << c.type;
    }
}

TEST(ChartSpecificationTest, MatchingRulesTakeTheGroupingsResults)
{
    // Row and item pass through the same normalisation, so a grouping 2 case compares the forms
    // that are really matched. The items of groupings 3 to 7 are written out as bare parts without
    // dashes.
    const auto n = [](const char *t) { return normalisedSpecification(QString::fromUtf8(t)); };
    // Grouping 1 looks at s281 and not at the item: 25.1 is taken and 0 is not. The others ignore
    // s281 and compare parts of g: for 25-21-120 grouping 5 joins the first and last parts to
    // 25120, and grouping 6 the first two to 2521.
    const struct {
        int grouping;
        QString g;
        double s281;
        QString item;
        bool taken;
    } cases[] = {
        {1, n("25-21-120"), 25.1, QString(), true},
        {1, n("25-21-120"), 0, QString(), false},
        {2, n("25-21-120"), 0, n("25-21-120"), true},
        {2, n("25-21-120"), 0, n("25-24-120"), false},
        {2, n("25-21-120"), 0, n("25-21-80"), false},   // a two-digit slump item
        {2, n("25-21-80"), 0, n("25-21-80"), true},     // matches the two-character form only
        {2, n("25-21-8"), 0, n("25-21- 80"), true},     // a leading blank gives the three-character form
        {3, n("25-21-120"), 0, QStringLiteral("25"), true},
        {3, n("20-21-120"), 0, QStringLiteral("25"), false},
        {4, n("25-21-120"), 0, QStringLiteral("120"), true},
        {4, n("25-21-150"), 0, QStringLiteral("120"), false},
        {4, n("25-24-80"), 0, QStringLiteral("80"), false},  // "-80" reads as a negative slump
        {5, n("25-21-120"), 0, QStringLiteral("25120"), true},
        {5, n("25-24- 80"), 0, QStringLiteral("2580"), true},
        {5, n("25-24-80"), 0, QStringLiteral("2580"), false},
        {6, n("25-21-120"), 0, QStringLiteral("2521"), true},
        {6, n("25-24-120"), 0, QStringLiteral("2521"), false},
        {7, n("25-21-120"), 0, QStringLiteral("21"), true},
        {7, n("25-24-120"), 0, QStringLiteral("2"), true},  // a shorter item takes every strength it begins
        {7, n("25-24-120"), 0, QStringLiteral("21"), false},
    };
    for (const auto &c : cases) {
        const std::optional<MatchRule> rule = matchRuleOf(c.grouping);
        // The rule is dereferenced next, so an unknown grouping has to end the test here.
        ASSERT_TRUE(rule);
        EXPECT_EQ(resultMatches(*rule, c.g, c.s281, c.item), c.taken) << c.grouping << " " << c.g.toStdString()
                                                                        << " / " << c.item.toStdString();
    }
    // Numbers on either side of 1 to 7 have no rule.
    EXPECT_FALSE(matchRuleOf(0));
    EXPECT_FALSE(matchRuleOf(8));
}

TEST(ChartSpecificationTest, KindsGroupingsAndBarredPairs)
{
    // Counting over all 28 pairs catches a pair barred or freed by mistake, which the single
    // checks below could miss.
    int barred = 0;
    for (int kind = 1; kind <= 4; ++kind)
        for (int grouping = 1; grouping <= 7; ++grouping)
            barred += chartPairBarred(kind, grouping) ? 1 : 0;
    EXPECT_EQ(barred, 8);
    EXPECT_TRUE(chartPairBarred(kSlumpChart, 1));
    EXPECT_FALSE(chartPairBarred(kFinenessChart, 3));
    EXPECT_TRUE(chartPairBarred(kFinenessChart, 2));
    EXPECT_FALSE(chartPairBarred(kStrengthChart, 1));
    EXPECT_EQ(chartKindInfo(kFinenessChart)->unit, QStringLiteral(" "));
    EXPECT_EQ(groupingInfo(5)->title, QStringLiteral("골재/스럼프별"));
    // Numbers outside the tables, 0 for kinds and 8 for groupings, give an empty result that
    // callers have to test before using it.
    EXPECT_FALSE(chartKindInfo(0));
    EXPECT_FALSE(groupingInfo(8));
}

TEST(ChartPreparationTest, ChartedValuesByKindAndGrouping)
{
    // Starts from default readings with only the specification set, so each case names just the
    // readings it depends on.
    const auto row = [](const char *g) {
        ChartRowReadings r;
        r.g = normalisedSpecification(QString::fromUtf8(g));
        return r;
    };
    // An empty `charted` means the row gives no point; xxave is not compared then. xave is
    // expected in either case, as it comes from the strengths whatever the kind.
    struct Case {
        const char *name;
        int kind, grouping;
        ChartRowReadings r;
        double xave;
        std::optional<std::array<double, 3>> charted;
        double xxave;
    };
    std::vector<Case> cases;
    {
        ChartRowReadings r = row("25-21-120");
        // The sum 51.6 gives 51.6 / 3 = 17.2 for xave and 51.6 / 2 = 25.8 for xxave. A lone
        // strength, as in the cases below with just s281, is its own xave.
        r.s281 = 25.5, r.s282 = 26.1;
        cases.push_back({"two of three strengths by specification: xave divides by 3, xxave by 2", kStrengthChart, 2,
                         r, 17.2, std::array<double, 3>{25.5, 26.1, 0}, 25.8});
    }
    {
        ChartRowReadings r = row("25-24-150");
        // 25.5 / 24 is 106.25 % and 26.1 / 24 is 108.75 %, with the mean 107.5 over the two values
        // present. xave stays in the strength's own unit.
        r.s281 = 25.5, r.s282 = 26.1;
        cases.push_back({"strength by grouping 1 as a percentage of 24", kStrengthChart, 1, r, 17.2,
                         std::array<double, 3>{106.25, 108.75, 0}, 107.5});
    }
    {
        ChartRowReadings r = row("25-24");
        // The specification is cut to its first part by hand, leaving no strength to divide by;
        // the row then charts nothing instead of dividing by zero.
        r.g = QStringLiteral("25");
        r.s281 = 25.5;
        cases.push_back({"strength by grouping 1 without a nominal strength charts nothing", kStrengthChart, 1, r, 25.5,
                         std::nullopt, 0});
    }
    {
        ChartRowReadings r = row("25-24-150");
        // s1 takes the first place because sl is 0, and the mean is (150 + 155 + 145) / 3 = 150.
        r.sl = 0, r.s1 = 150, r.s2 = 155, r.s3 = 145;
        cases.push_back({"a stored slump row charts s1 where sl is 0", kSlumpChart, 2, r, 0,
                         std::array<double, 3>{150, 155, 145}, 150});
    }
    {
        ChartRowReadings r = row("25-24-150");
        // air stands in for a1, so the 9 must not show: (4.5 + 4.6 + 4.8) / 3 = 4.63, kept at one
        // decimal as 4.6. With a1 the mean would be 6.1.
        r.air = 4.5, r.a1 = 9, r.a2 = 4.6, r.a3 = 4.8;
        cases.push_back({"an imported air content keeps air over a1", kAirChart, 3, r, 0,
                         std::array<double, 3>{4.5, 4.6, 4.8}, 4.6});
    }
    {
        ChartRowReadings r = row("25-24-150");
        // The mean 8.51 / 3 = 2.837 is kept at two decimals as 2.84, where the air case above
        // keeps one.
        r.fm1 = 2.81, r.fm2 = 2.84, r.fm3 = 2.86;
        cases.push_back({"fineness moduli at 2 decimals", kFinenessChart, 3, r, 0,
                         std::array<double, 3>{2.81, 2.84, 2.86}, 2.84});
    }
    {
        ChartRowReadings r = row("25-24-150");
        // A slump reading is present, so it is the barred pair and not a missing value that leaves
        // the row uncharted.
        r.sl = 150, r.s281 = 24;
        cases.push_back({"a barred pair charts nothing", kSlumpChart, 1, r, 24, std::nullopt, 0});
    }
    {
        ChartRowReadings r = row("25-24-150");
        r.s281 = 24;
        cases.push_back({"all values of the kind 0 keep the former ones", kAirChart, 3, r, 24, std::nullopt, 0});
    }
    for (const Case &c : cases) {
        const PreparedChartRow p = prepareChartRow(c.kind, c.grouping, c.r);
        // Compared without rounding, so the preparation has to return means already rounded; the
        // charted values themselves are compared at two decimals.
        EXPECT_EQ(p.xave, c.xave) << c.name;
        // Has to stop the test on a mismatch, because the block below dereferences p.charted on
        // the strength of c.charted.
        ASSERT_EQ(p.charted.has_value(), c.charted.has_value()) << c.name;
        if (c.charted) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(roundHalfAway((*p.charted)[size_t(i)], 2), (*c.charted)[size_t(i)]) << c.name;
            EXPECT_EQ(p.xxave, c.xxave) << c.name;
        }
    }
}

TEST(ChartStatisticsTest, ClassesCountEveryMean)
{
    std::vector<double> means25, means24;
    // Rounded at each step so that the means are the tenths 20.0, 20.3 up to 27.2 and carry no
    // binary remainder that could tip one over a class bound.
    for (int i = 0; i < 25; ++i)
        means25.push_back(roundHalfAway(20 + 0.3 * i, 1));
    // Leaves out 27.2, so the range is 6.9 and three steps between four classes give the width
    // 2.3.
    means24.assign(means25.begin(), means25.end() - 1);
    // The width is the range over one less than the number of classes: 7.2 / 4 = 1.8, or 7.2 / 5 =
    // 1.44 with six typed. In the four-mean case the first class runs from 20 − 0.45 + 0.05 = 19.6
    // to 20.5 and takes 20.5 itself. In the fineness case that start, 2.80 − 0.015 + 0.05 = 2.835,
    // lies above all four means, and they still count in class 1.
    const struct {
        const char *name;
        int kind;
        std::vector<double> means;
        int typed;
        std::vector<int> counts;
        double width;
    } cases[] = {
                // 20.0 to 27.2 by 0.3: width 7.2 / 4, first lower bound 20 − 0.9 + 0.05 = 19.15
        {"25 subgroups: 5 classes", kStrengthChart, means25, 0, {4, 6, 6, 6, 3}, 1.8},
        {"24 subgroups: 4 classes", kStrengthChart, means24, 0, {5, 7, 8, 4}, 2.3},
        {"6 classes typed", kStrengthChart, means25, 6, {3, 5, 5, 4, 5, 3}, 1.44},
        {"a mean on a class's upper bound belongs to it", kStrengthChart, {20.0, 20.5, 20.9, 20.9}, 0, {2, 2}, 0.9},
        {"fineness means not above the first lower bound count in class 1", kFinenessChart, {2.80, 2.81, 2.82, 2.83}, 0,
         {4, 0}, 0.03},
        {"fewer than four subgroups: one class", kStrengthChart, {20, 22, 24}, 0, {3}, 0},
        {"all means equal: one class", kStrengthChart, {22, 22, 22, 22, 22}, 0, {5}, 0},
        {"one subgroup", kStrengthChart, {22}, 0, {1}, 0},
    };
    for (const auto &c : cases) {
        const ChartStatistics s = chartStatistics(c.kind, c.means, {});
        // A typed count of 0 means that the function chooses the number of classes itself.
        const ChartStatistics t = c.typed ? chartStatistics(c.kind, c.means, {}, c.typed) : s;
        EXPECT_EQ(t.counts, c.counts) << c.name;
        EXPECT_EQ(t.classWidth, c.width) << c.name;
        // Classes with no means are kept, as in the counts {4, 0}, so the list is as long as the
        // number of classes.
        EXPECT_EQ(t.classes, int(c.counts.size())) << c.name;
    }
}

TEST(ChartStatisticsTest, MeansRangesCpAndLimits)
{
    // Five subgroups, mean 24.04, moving ranges 0.8, 0.6, 1.4, 1.5: R̄ 4.3 / 4 at 1 decimal.
    const std::vector<double> means{23.5, 24.3, 23.7, 25.1, 23.6};
    // With s1 0.6 the Cp is (27 − 21) / (6 × 0.6) = 1.67 for both limits, (27 − 24.04) / (3 × 0.6)
    // = 1.64 for the upper alone and (24.04 − 22.2) / 1.8 = 1.02 for the lower alone. A limit of 0
    // counts as not given, while a negative one leaves no Cp even beside a valid upper limit.
    const struct {
        const char *name;
        ChartLimits limits;
        std::optional<double> cp;
        const char *text;
    } cases[] = {
        // s = 0.5987 -> s1 0.6
        {"both limits", {27, 21, 2.66, 3.27}, 1.67, "넘칠 정도로 충분하다"},
        {"upper only", {27, 0, 2.66, 3.27}, 1.64, "충   분   하   다   "},
        {"lower only", {0, 22.2, 2.66, 3.27}, 1.02, "그런데로  괜찮다    "},
        {"no limit", {0, 0, 2.66, 3.27}, std::nullopt, ""},
        {"a negative limit", {27, -1, 2.66, 3.27}, std::nullopt, ""},
    };
    for (const auto &c : cases) {
        const ChartStatistics s = chartStatistics(kStrengthChart, means, c.limits);
        std::vector<double> ranges;
        for (double r : s.ranges)
            ranges.push_back(roundHalfAway(r, 6));
        // The first subgroup has no predecessor, so its range is a 0 that keeps the list as long
        // as the means. It is not counted in R̄, which divides by 4 and not by 5.
        EXPECT_EQ(ranges, (std::vector<double>{0, 0.8, 0.6, 1.4, 1.5})) << c.name;
        EXPECT_EQ(roundHalfAway(s.mean, 2), 24.04) << c.name;
        // The squares sum to 1.792 and are divided by all five subgroups, not by four: √(1.792 /
        // 5) = 0.5987.
        EXPECT_EQ(roundHalfAway(s.deviation, 4), 0.5987) << c.name;
        EXPECT_EQ(s.rBar, 1.1) << c.name;
        EXPECT_EQ(s.cp, c.cp) << c.name;
        EXPECT_EQ(s.cpText, QString::fromUtf8(c.text)) << c.name;
        // The limits start from the mean rounded to one decimal, while shownUcl below starts from
        // the unrounded one: 24.04 + 2.926 = 26.966.
        EXPECT_EQ(roundHalfAway(s.ucl, 3), 26.926) << c.name;  // 24.0 + 2.66 × 1.1
        EXPECT_EQ(roundHalfAway(s.lcl, 3), 21.074) << c.name;
        EXPECT_EQ(roundHalfAway(s.shownUcl, 3), 26.966) << c.name;
        // 3.27 × 1.1, the last chart limit factor times the rounded R̄.
        EXPECT_EQ(roundHalfAway(s.rUcl, 3), 3.597) << c.name;
        // 0.5987 / 24.04 as a percentage is 2.49.
        EXPECT_EQ(roundHalfAway(*s.variation, 1), 2.5) << c.name;
    }

    // Zero divisors: one subgroup has no R̄; equal means have s1 0 and so no Cp; a mean of 0
    // has no variation coefficient and no premium factor.
    const ChartStatistics one = chartStatistics(kStrengthChart, {24}, {27, 21, 2.66, 3.27});
    EXPECT_EQ(one.rBar, 0);
    EXPECT_FALSE(one.cp);
    const ChartStatistics zero = chartStatistics(kAirChart, {0, 0, 0}, {5, 3, 2.66, 3.27});
    EXPECT_FALSE(zero.variation);
    EXPECT_FALSE(zero.premium);
    EXPECT_FALSE(zero.cp);
    // No subgroups at all is a valid input and gives a count of 0.
    EXPECT_EQ(chartStatistics(kStrengthChart, {}, {}).n, 0);
    // R̄ rounds to the kind's decimals: fineness moduli keep 2.
    EXPECT_EQ(chartStatistics(kFinenessChart, {2.80, 2.83, 2.81}, {}).rBar, 0.03);
}

TEST(ChartStatisticsTest, CpTextsAreTwentyBytesAndBandsCloseBelow)
{
    // Each band includes its lower bound, so the pairs 1.67 and 1.66, 1.00 and 0.99, and 0.67 and
    // 0.66 stand on either side of a change of text.
    const struct {
        double cp;
        const char *text;
    } cases[] = {
        {1.67, "넘칠 정도로 충분하다"}, {1.66, "충   분   하   다   "}, {1.33, "충   분   하   다   "},
        {1.00, "그런데로  괜찮다    "}, {0.99, "부  족   하  다     "}, {0.67, "부  족   하  다     "},
        {0.66, "대단히  부족하다    "},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(cpVerdictText(c.cp), QString::fromUtf8(c.text)) << c.cp;
        // In CP949 a Hangul syllable takes two bytes and a blank one, so the blanks inside and
        // after the texts are part of the fixed width and cannot be trimmed.
        EXPECT_EQ(vmz::text::cp949Length(cpVerdictText(c.cp)), 20) << c.cp;
    }
}

TEST(PremiumFactorTest, LargerTermOfTheVariationCoefficient)
{
    // The factor is the larger of 0.85 / (1 − 3V/100) and 1 / (1 − c·V/100). At V 5 these are 1.0
    // and 1.0948, so the second wins; at V 10 they are 1.2143 and 1.2095, and the first has taken
    // over. Decimals of −1 leave the terms unrounded.
    const struct {
        double v;
        double constant;
        int decimals;
        std::optional<double> factor;
    } cases[] = {
        {5, kChartPremiumConstant, -1, 1.0948},  {10, kChartPremiumConstant, -1, 1.2143},
        {15, kChartPremiumConstant, -1, 1.5455}, {20, kChartPremiumConstant, -1, 2.1250},
        {10.30, std::sqrt(3.0), 2, 1.23},         // the standard-deviation document's terms at 2 decimals
        {0, kChartPremiumConstant, -1, 1.0},      // 1/1 beats 0.85/1
        {34, kChartPremiumConstant, -1, std::nullopt},  // 1 − 3·V/100 is not above 0
    };
    for (const auto &c : cases) {
        const std::optional<double> f = premiumFactor(c.v, c.constant, c.decimals);
        ASSERT_EQ(f.has_value(), c.factor.has_value()) << c.v;
        if (f) {
            EXPECT_EQ(roundHalfAway(*f, 4), *c.factor) << c.v;
        }
    }
    // At V 10 the second term is the smaller one, so premiumFactor() does not show it and it is
    // checked here directly.
    const PremiumTerms t = premiumTerms(10, kChartPremiumConstant);
    EXPECT_EQ(roundHalfAway(*t.second, 4), 1.2095);
}

TEST(ChartDrawingTest, PixelsOfPointsLimitsAndHistogramAndTheirInverse)
{
    // The mean is 22, the range 4 and R̄ 2, which keeps the pixel numbers below easy to follow.
    const ChartStatistics s = chartStatistics(kStrengthChart, {20, 22, 24}, {30, 15, 2.66, 3.27});
    const ChartGeometry g = chartGeometry(s);
    // The three points spread evenly from x 10 to x 790, so the step is 780 / 2.
    EXPECT_EQ(g.step, 390);
    EXPECT_EQ(g.scale, 17.5);  // 140 / (2 × 4)
    // The centre line lies at y 80 and y grows downwards: 20 is 2 below the mean, so 80 + 2 × 17.5
    // = 115, and 24 stands as far above it at 45.
    EXPECT_EQ(chartPixel(g, 1, 20), QPointF(10, 115));
    EXPECT_EQ(chartPixel(g, 2, 22), QPointF(400, 80));
    EXPECT_EQ(chartPixel(g, 3, 24), QPointF(790, 45));
    EXPECT_EQ(limitOffset(g, 2.66, s.rBar), 2.66 * 2 * 17.5);

    const std::vector<HistogramRow> h = histogramRows(kStrengthChart, s);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].y, 315);
    EXPECT_EQ(h[0].midpoint, QStringLiteral("20.00"));
    EXPECT_EQ(h[0].count, QStringLiteral("(3)"));
    // Each mean counted adds 350 to the bar, on top of a fixed 5.
    EXPECT_EQ(h[0].barLength, 350.0 * 3 + 5);

    // A press is the inverse of chartPixel(): y 62.5 is 17.5 above the centre line and reads 22 +
    // 1 = 23.0. The third press gives (990 − 10) / 390 = 2.51, rounded to 3 and so point 4; the
    // caller has to check the point against its rows.
    const struct {
        QPointF press;
        int point;
        double mean;
    } presses[] = {
        {{400, 62.5}, 2, 23.0},
        {{10, 80}, 1, 22.0},
        {{990, 200}, 4, 15.1},  // right of the last point and below the box: no row has point 4
        {{200, 80}, 1, 22.0},   // (200 − 10)/390 = 0.49 rounds to 0
    };
    for (const auto &p : presses) {
        const std::optional<PressedPoint> hit = pressedPoint(g, p.press);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->point, p.point) << p.press.x();
        EXPECT_EQ(hit->mean, p.mean) << p.press.x();
    }
    // A geometry that was never computed has no step or scale to divide by, so there is no pressed
    // point.
    EXPECT_FALSE(pressedPoint(ChartGeometry{}, {100, 100}));

    // With the limits 2.66 · R̄ 2 = 5.32 past the range 4, the box holds 1.1 times the limits:
    // they stand 70/1.1 pixels from the centre line; the scale marks read the values there.
    const ChartGeometry limited = chartGeometry(s, 2.66);
    EXPECT_DOUBLE_EQ(limited.scale, 70 / (1.1 * 5.32));
    EXPECT_DOUBLE_EQ(limitOffset(limited, 2.66, s.rBar), 70 / 1.1);
    // Here the limits lie 1 × 2 = 2 from the centre line, less than the range of 4, so the scale
    // stays 70 / 4.
    EXPECT_EQ(chartGeometry(s, 1).scale, 17.5) << "limits inside the range leave the range's scale";
    const std::vector<ScaleMark> marks = scaleMarks(limited, kStrengthChart);
    ASSERT_EQ(marks.size(), 5u);
    // The marks run from the top of the box, 70 pixels above the centre line, downwards: 22 +
    // 5.852 reads 27.85, the third stands on the mean, and the last reads 16.15.
    EXPECT_EQ(marks[0].y, 10);
    EXPECT_EQ(marks[0].value, QString::number(22 + 1.1 * 5.32, 'f', 2));
    EXPECT_EQ(marks[2].value, QStringLiteral("22.00"));
    EXPECT_EQ(marks[4].value, QString::number(22 - 1.1 * 5.32, 'f', 2));

    // All means equal: the points lie on the centre line and a press still finds its point.
    const ChartGeometry flat = chartGeometry(chartStatistics(kStrengthChart, {22, 22}, {}));
    EXPECT_EQ(chartPixel(flat, 2, 22).y(), 80);
    EXPECT_EQ(pressedPoint(flat, {790, 10})->mean, 23.0);
}

TEST(ChartMoveTest, MovedPointValuesByCase)
{
    // The random numbers are consumed in the order listed, and a draw beyond them fails the case,
    // so the first three cases also show that no fallback draw takes place. Their offsets cancel
    // out, which is why the mean comes back as the X put in: 26 + 36 + 28 = 3 × 30.
    const struct {
        const char *name;
        int kind;
        double x;
        std::vector<double> random;
        std::array<double, 3> values;
        double mean;
    } cases[] = {
        // r1 0 (even), r2 5, c 4 (strength): X − 5 + 1, X + 5 + 1, X − 2
        {"strength, r1 even", kStrengthChart, 30, {0.0, 0.5, 0.4}, {26, 36, 28}, 30},
        // r1 1 (odd, not of 3), c 0.4: X + 1 − 0.1, X + 0.2, X − 1 − 0.1
        {"air, r1 odd", kAirChart, 4.5, {0.05, 0.0, 0.4}, {5.4, 4.7, 3.4}, 4.5},
        // r1 3, r2 2, c 0.2: X + 0.1, X + 2 − 0.05, X − 2 − 0.05 at 2 decimals
        {"fineness, r1 a multiple of 3", kFinenessChart, 2.8, {0.16, 0.25, 0.25}, {2.9, 4.75, 0.75}, 2.8},
        // r1 11: 150 + 11 − 0.075 lies more than 10 away: f = 4.7 gives 146.3, 148, 155.7,
        // lowered to 146, 148, 155.5; the mean 149.83 lowered to 149.5
        {"slump beyond 10: the fallback values, lowered to half steps", kSlumpChart, 150, {0.56, 0.0, 0.35, 0.27},
         {146, 148, 155.5}, 149.5},
    };
    for (const auto &c : cases) {
        const ChartValues v = movedPointValues(c.kind, c.x, sequence(c.random));
        // The values are compared at two decimals, but the mean exactly, so it has to come back
        // already rounded.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(roundHalfAway(v.values[size_t(i)], 2), c.values[size_t(i)]) << c.name << " value " << i + 1;
        EXPECT_EQ(v.mean, c.mean) << c.name;
    }
}

TEST(ChartGeneratorTest, DeviationsBalanceToZero)
{
    const struct {
        const char *name;
        std::vector<double> random;
        std::vector<double> deviations;
        bool balanced;
    } cases[] = {
        // A = 24 × 10/100 × 3/2 = 3.6
        {"already balanced", {0.5, 0.25, 0.75}, {-1.8, -0.9, 2.7}, true},
        {"negative sum moves the negatives toward 0", {0.5, 0.5, 0.5}, {-0.9, -0.9, 1.8}, true},
        {"positive sum lowers the positive", {0.1, 0.1, 0.99}, {-0.4, -0.4, 0.8}, true},
        // a deviation of 0 is neither below nor above 0 and takes no share of the balance
        {"zero draws", {0.0, 0.5, 0.0}, {0, -0.9, 0}, false},
    };
    for (const auto &c : cases) {
        // Each size is the draw times A at one decimal. Three draws of 0.5 start as −1.8, −1.8 and
        // 1.8; the sum of −1.8 is shared by the two negatives, which rise by 0.9 each. In the
        // third case −0.4, −0.4 and 3.6 sum to 2.8, all taken from the positive one, leaving 0.8.
        const std::vector<double> d = generatorDeviations(kStrengthChart, 24, 3, 10, sequence(c.random));
        ASSERT_EQ(d.size(), c.deviations.size()) << c.name;
        double sum = 0;
        for (size_t i = 0; i < d.size(); ++i) {
            EXPECT_EQ(roundHalfAway(d[i], 6), c.deviations[i]) << c.name << " " << i;
            sum += d[i];
        }
        // Rounded first, since sums of tenths seldom come to an exact binary zero.
        EXPECT_EQ(roundHalfAway(sum, 9) == 0, c.balanced) << c.name;
    }
    // No subgroups give an empty list, and the empty sequence shows that nothing is drawn for it
    // either.
    EXPECT_TRUE(generatorDeviations(kStrengthChart, 24, 0, 10, sequence({})).empty());
}

TEST(ChartGeneratorTest, SubgroupsSnapStrengthsAndFallBackBeyondThree)
{
    EXPECT_EQ(snappedStrength(24.0), 23.9);
    EXPECT_EQ(snappedStrength(23.9), 23.9);
    EXPECT_EQ(snappedStrength(24.1), 24.1);
    // Counts in whole tenths from 15.0 to 45.0 so that no error builds up in the argument.
    // Snapping twice has to equal snapping once; the check of generated sets below relies on that.
    for (int tenth = 150; tenth <= 450; ++tenth) {
        const double once = snappedStrength(tenth / 10.0);
        EXPECT_EQ(snappedStrength(once), once) << tenth;
    }
    // r1 0, c 0: three values of 24.0, each snapped to 23.9.
    const ChartValues s = generatedSubgroup(kStrengthChart, 24, 0, sequence({0.0, 0.0}));
    EXPECT_EQ(s.values, (std::array<double, 3>{23.9, 23.9, 23.9}));
    EXPECT_EQ(s.mean, 23.9);
    // Slump X 130 with D −20 would give 140: the fallback X − f + 1, X − 2, X + f + 1 (f 2.5).
    const ChartValues f = generatedSubgroup(kSlumpChart, 130, -20, sequence({0.0, 0.0, 0.5}));
    EXPECT_EQ(f.values, (std::array<double, 3>{128.5, 128, 133.5}));
    EXPECT_EQ(f.mean, 130);
    // r1 3, c 0.2 (air): X + 0.1, X + D/2 − 0.05, X − D/2 − 0.05 at 1 decimal.
    const ChartValues a = generatedSubgroup(kAirChart, 4.0, -0.5, sequence({0.21, 0.7}));
    // With D −0.5 the halves are ∓0.25: 4.0 + 0.1 = 4.1, 4.0 − 0.25 − 0.05 = 3.7 and 4.0 + 0.25 −
    // 0.05 = 4.2.
    EXPECT_EQ(a.values[0], 4.1);
    EXPECT_EQ(a.values[1], 3.7);
    EXPECT_EQ(a.values[2], 4.2);
}

TEST(ChartGeneratorTest, AcceptanceBoundsAndTries)
{
    // Both targets, 1.20 and 1.02, are themselves accepted. The deviation is also bounded above,
    // between 1.40 and 1.45 here, while a Cp of 1.5 is still taken. A set without a Cp is refused.
    const struct {
        double deviation;
        std::optional<double> cp;
        bool accepted;
    } cases[] = {
        {1.30, 1.10, true}, {1.20, 1.02, true}, {1.40, 1.5, true},  {1.19, 1.10, false},
        {1.45, 1.10, false}, {1.30, 1.01, false}, {1.30, std::nullopt, false},
    };
    for (const auto &c : cases) {
        ChartStatistics s;
        s.deviation = c.deviation;
        s.cp = c.cp;
        EXPECT_EQ(generatedSetAccepted(s, 1.20, 1.02), c.accepted) << c.deviation;
    }

    // A reachable target: the set that passes has the statistics it was accepted for.
    const ChartLimits limits{0, 21, 2.66, 3.27};
    const GeneratedChart ok = generateChart(kStrengthChart, 26, 25, 5, limits, 1.0, 1.02, seeded(7));
    ASSERT_TRUE(ok.accepted);
    ASSERT_EQ(ok.set.size(), 25u);
    // The statistics are worked out afresh from the returned means, to show that the set handed
    // back is the one that passed and not an earlier or later try.
    std::vector<double> means;
    for (const ChartValues &row : ok.set) {
        means.push_back(row.mean);
        for (double v : row.values)
            EXPECT_EQ(snappedStrength(v), v);
    }
    EXPECT_TRUE(generatedSetAccepted(chartStatistics(kStrengthChart, means, limits), 1.0, 1.02));
    // An unreachable one gives up after the tries, keeping the last set.
    const GeneratedChart none = generateChart(kStrengthChart, 26, 25, 5, limits, 9.0, 1.02, seeded(7), 50);
    EXPECT_FALSE(none.accepted);
    EXPECT_EQ(none.tries, 50);
    EXPECT_EQ(none.set.size(), 25u);
}

}  // namespace
