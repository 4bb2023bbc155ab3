#include "aggregate/grading_calc.h"
#include "sieve_fixtures.h"
#include "test_support.h"

#include <cmath>

// The grading of the coarse sieve analysis `newgr25`: its own FM rule, its verdict (FM 6 to 8
// and the band), the rows its boxes and its chart show.
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;

namespace {

using Cumulative = std::array<double, 9>;

// Masses (nine sieves and the pan) of a 10000 g sample from the cumulative retained
// percentages of the nine sieves: each 0.1 % is 10 g.
QList<double> coarseFromCumulative(const Cumulative &cumulative)
{
    QList<double> masses;
    double before = 0;
    for (double c : cumulative) {
        masses << std::round((c - before) * 100);
        before = c;
    }
    masses << std::round((100 - before) * 100);
    return masses;
}

// Upper 100, lower 0 on every row: only the FM judges.
SpecRow openSpec(const QString &name)
{
    return spec(name, {{100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}});
}

// Limits on the 40, 20, 10, 5 and 2.5 mm rows only.
SpecRow sparseSpec(const QString &name)
{
    return spec(name, {{0, 0}, {100, 0}, {0, 0}, {100, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 0}, {0, 0}});
}

GradingResult grade(const QList<double> &jr, std::optional<SpecRow> s, const QString &agg)
{
    GradingInput in;
    in.sheet = GradingSheet::Newgr25;
    in.jr = jr;
    in.spec = std::move(s);
    in.agg = agg;
    in.curve = coarseCurveTemplate();
    return gradeSieves(in);
}

// Cumulative retained 0, 5, 30, 50, 70, 80, 95, 98, 99 % on the nine sieves.
const Cumulative kGraded{0, 5, 30, 50, 70, 80, 95, 98, 99};

}  // namespace

// Nothing weighed, or no specification to choose the FM sieves by: what cannot be formed is
// not shown, and nothing is judged.
TEST(Newgr25Grading, WhatWasNotWeighedOrHasNoLimitsIsNeitherShownNorJudged)
{
    const GradingResult empty = grade(listOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), sparseSpec("25mm 자갈"), "25mm 자갈");
    EXPECT_FALSE(empty.weighed);
    EXPECT_EQ(empty.시료량, 0);
    EXPECT_TRUE(empty.통과율.isEmpty());
    EXPECT_EQ(empty.fm, QString());
    EXPECT_EQ(empty.ptot, QString());
    EXPECT_FALSE(empty.chartData.has_value());
    EXPECT_EQ(empty.UPP, listOf({0, 100, 0, 100, 0, 100, 100, 100, 0}));  // the limits stand

    // Masses but no specification: the passing of every row stands; the FM has no sieves to
    // add (the text names neither 25 nor 20) and nothing is judged.
    const GradingResult bare = grade(coarseFromCumulative(kGraded), std::nullopt, QString());
    EXPECT_EQ(bare.통과율, listOf({100, 95, 70, 50, 30, 20, 5, 2, 1}));
    EXPECT_EQ(bare.fm, QString());
    EXPECT_FALSE(bare.bandJudged);
    EXPECT_EQ(bare.ptot, QString());
    // A text naming 25 fixes the FM rows without limits: the FM stands, the verdict waits
    // for the band.
    const GradingResult named = grade(coarseFromCumulative(kGraded), std::nullopt, QStringLiteral("25mm 자갈"));
    EXPECT_EQ(named.fm, "6.98");
    EXPECT_EQ(named.ptot, QString());
}

TEST(Newgr25Grading, TheSpecificationTextChoosesTheRowsTheFmAdds)
{
    // Sums of the cumulative retained percentages: rows 2, 3, 5, 7, 8 = 298; rows 3, 4, 6,
    // 7, 8 = 353; the limit-bearing rows of 40, 20, 10, 5 and 2.5 mm = 328. Rows 3 and 5
    // bear no limits and still count under the first rule.
    struct Case {
        const char *agg;
        const char *fm;
    };
    const Case cases[] = {
        {"25mm 자갈", "6.98"},
        {"20-25 부순", "6.98"},   // "25" before "20"
        {"부순 20mm", "7.53"},
        {"40mm 자갈", "7.28"},
        {"", "7.28"},
    };
    for (const Case &c : cases) {
        const GradingResult r = grade(coarseFromCumulative(kGraded), sparseSpec(c.agg), c.agg);
        EXPECT_EQ(r.fm, c.fm) << c.agg;
    }
}

TEST(Newgr25Grading, FmFromSixToEightPassesBothBoundsIncluded)
{
    // "20" rule: rows 3, 4, 6, 7, 8.
    struct Case {
        Cumulative cumulative;
        const char *fm;
        bool passes;
    };
    const Case cases[] = {
        {{0, 0, 0, 10, 20, 30, 70, 90, 95}, "6.00", true},
        {{0, 0, 0, 10, 20, 30, 70, 89, 95}, "5.99", false},
        {{0, 0, 60, 70, 75, 80, 95, 95, 99}, "8.00", true},
        {{0, 0, 60, 70, 75, 80, 95, 96, 99}, "8.01", false},
    };
    for (const Case &c : cases) {
        const GradingResult r = grade(coarseFromCumulative(c.cumulative), openSpec("20mm 자갈"), "20mm 자갈");
        EXPECT_EQ(r.fm, c.fm);
        EXPECT_EQ(r.ptot, c.passes ? kPass : kFail) << c.fm;
    }
}

TEST(Newgr25Grading, TheBandJudgesEveryLimitBearingRowEqualLimitsInside)
{
    // Row 5 (13 mm) passes 80.0 %; the others lie in the open band; FM 6.00.
    const Cumulative passingFm{0, 0, 0, 10, 20, 30, 70, 90, 95};
    struct Case {
        double upper, lower;
        bool passes;
    };
    const Case cases[] = {
        {80, 70, true},    // on the upper limit
        {90, 80, true},    // on the lower limit
        {79.9, 0, false},  // above the upper limit
        {100, 80.1, false},
        {0, 10, false},    // an upper limit of 0 with a lower one above 0
        {0, 0, true},      // no limits: not judged
    };
    for (const Case &c : cases) {
        SpecRow s = openSpec("20mm 자갈");
        s.SA[4] = c.upper;
        s.HA[4] = c.lower;
        const GradingResult r = grade(coarseFromCumulative(passingFm), s, "20mm 자갈");
        EXPECT_EQ(r.fm, "6.00");
        EXPECT_EQ(r.ptot, c.passes ? kPass : kFail) << c.upper << "-" << c.lower;
    }
}

TEST(Newgr25Grading, RowsWithoutLimitsShowTheirPassingLeaveTheCurveAndCountInTheFixedRules)
{
    const GradingResult r = grade(coarseFromCumulative(kGraded), sparseSpec("25mm"), "25mm");
    // The boxes show every row as the certificate prints it; the curve holds the rows with
    // limits.
    EXPECT_EQ(r.통과율, listOf({100, 95, 70, 50, 30, 20, 5, 2, 1}));
    EXPECT_EQ(r.통과율, r.j);
    const QList<double> curve{0, 95, 0, 50, 0, 20, 5, 2, 0};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(r.curve[k].통과율, curve[k]) << "curve row " << k + 1;
    EXPECT_EQ(r.p[2], 30.0);  // row 3 keeps its retained percentage for the FM
    EXPECT_EQ(r.fm, "6.98");
}

TEST(Newgr25Grading, TheFirstRowIsNeverAPointTheScaleRunsFromTheFirstPositivePassing)
{
    const GradingResult r = grade(coarseFromCumulative(kGraded), openSpec("40mm"), "40mm");
    EXPECT_EQ(r.pointRows, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(r.scaleMax, 100.0);
    EXPECT_EQ(r.scaleMin, 1.0);
    EXPECT_TRUE(r.scalable);
}

TEST(Newgr25Grading, TheChartOfATwentyFiveSpecificationLeavesOutTheTwentyAndTenMillimetreRows)
{
    const QList<double> jr = coarseFromCumulative(kGraded);
    struct Case {
        const char *agg;
        QList<int> rows;  // curve rows the chart takes
    };
    const Case cases[] = {
        {"25mm 자갈", {0, 1, 2, 4, 6, 7, 8}},
        {" 25 부순", {0, 1, 2, 4, 6, 7, 8}},
        {"부순 25", {0, 1, 2, 3, 4, 5, 6, 7, 8}},  // "25" elsewhere keeps them
        {"40mm 자갈", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case &c : cases) {
        const GradingResult r = grade(jr, openSpec(c.agg), c.agg);
        QList<CurveRow> rows;
        for (int k : c.rows)
            rows << r.curve[k];
        ASSERT_TRUE(r.chartData.has_value());
        EXPECT_EQ(*r.chartData, chartDataText(rows)) << c.agg;
    }
    const GradingResult r = grade(jr, openSpec("25mm"), "25mm");
    EXPECT_TRUE(r.chartData->startsWith("\t 1.7\t 1.6\t 1.4\t 1.1\t 0.7\t 0.4\t 0.1\r\n")) << r.chartData->toStdString();
}
