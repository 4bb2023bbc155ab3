#include "aggregate/grading_calc.h"
#include "sieve_fixtures.h"
#include "test_support.h"

#include <cmath>

// The grading of the coarse sieve analysis `newgr25`: its FM on the standard sieves, its
// verdict (FM 6 to 8 and the band), the rows its boxes and its chart show.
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

// Nothing weighed, or no specification to judge by: what cannot be formed is not shown, and
// nothing is judged.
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

    // Masses but no specification: the passing of every row and the FM stand (the masses
    // alone form it); the band has no limits and the verdict waits for it.
    const GradingResult bare = grade(coarseFromCumulative(kGraded), std::nullopt, QString());
    EXPECT_EQ(bare.통과율, listOf({100, 95, 70, 50, 30, 20, 5, 2, 1}));
    EXPECT_EQ(bare.fm, "7.27");
    EXPECT_FALSE(bare.bandJudged);
    EXPECT_EQ(bare.ptot, QString());
}

// The FM sums the cumulative retained percentages on the standard sieves 40, 20, 10, 5, 2.5
// and 1.2 mm (the 1.25 mm row), 100 for each of 0.6, 0.3 and 0.15 mm, and nothing of the 50,
// 25 and 13 mm rows, whatever the specification is named or which rows bear limits:
// 5 + 50 + 80 + 95 + 98 + 99 + 300 = 727.
TEST(Newgr25Grading, TheFmIsFormedOnTheStandardSievesWhateverTheSpecification)
{
    for (const char *agg : {"25mm 자갈", "20-25 부순", "부순 20mm", "40mm 자갈", ""}) {
        EXPECT_EQ(grade(coarseFromCumulative(kGraded), sparseSpec(agg), agg).fm, "7.27") << agg;
        EXPECT_EQ(grade(coarseFromCumulative(kGraded), openSpec(agg), agg).fm, "7.27") << agg;
    }
}

TEST(Newgr25Grading, FmFromSixToEightPassesBothBoundsIncluded)
{
    struct Case {
        Cumulative cumulative;
        const char *fm;
        bool passes;
    };
    const Case cases[] = {
        {{0, 0, 0, 10, 20, 30, 70, 95, 95}, "6.00", true},
        {{0, 0, 0, 10, 20, 30, 70, 94, 95}, "5.99", false},
        {{0, 10, 60, 90, 95, 100, 100, 100, 100}, "8.00", true},
        {{0, 11, 60, 90, 95, 100, 100, 100, 100}, "8.01", false},
    };
    for (const Case &c : cases) {
        const GradingResult r = grade(coarseFromCumulative(c.cumulative), openSpec("20mm 자갈"), "20mm 자갈");
        EXPECT_EQ(r.fm, c.fm);
        EXPECT_EQ(r.ptot, c.passes ? kCoarseSievePass : kFail) << c.fm;
    }
}

TEST(Newgr25Grading, TheBandJudgesEveryLimitBearingRowEqualLimitsInside)
{
    // Row 5 (13 mm) passes 80.0 %; the others lie in the open band; FM 6.00.
    const Cumulative passingFm{0, 0, 0, 10, 20, 30, 70, 95, 95};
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
        EXPECT_EQ(r.ptot, c.passes ? kCoarseSievePass : kFail) << c.upper << "-" << c.lower;
    }
}

TEST(Newgr25Grading, RowsWithoutLimitsShowTheirPassingLeaveTheCurveAndCountInTheFm)
{
    const GradingResult r = grade(coarseFromCumulative(kGraded), sparseSpec("25mm"), "25mm");
    // The boxes show every row as the certificate prints it; the curve holds the rows with
    // limits.
    EXPECT_EQ(r.통과율, listOf({100, 95, 70, 50, 30, 20, 5, 2, 1}));
    EXPECT_EQ(r.통과율, r.j);
    const QList<double> curve{0, 95, 0, 50, 0, 20, 5, 2, 0};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(r.curve[k].통과율, curve[k]) << "curve row " << k + 1;
    EXPECT_EQ(r.p[3], 50.0);  // the 20 mm row keeps its retained percentage for the FM
    EXPECT_EQ(r.fm, "7.27");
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

// The fineness modulus (KS F 2526) sums the cumulative retained percentages on the standard
// sieves 80, 40, 20, 10, 5, 2.5, 1.2, 0.6, 0.3 and 0.15 mm and divides by 100, on every sheet
// that forms a coarse FM; the fine FM keeps its seven sieves.
TEST(CoarseFineness, EverySheetSumsTheStandardSieves)
{
    // A 25 mm gravel: cumulative retained 0, 0, 3, 20, 50, 71, 95, 99, 100 on 50 ... 1.25 mm.
    // Standard: 0 + 20 + 71 + 95 + 99 + 100 + 300 = 685, FM 6.85 (the rows 40, 25, 13, 5, 2.5
    // mm with 400 gave 6.47).
    const QList<double> gravel = coarseFromCumulative({0, 0, 3, 20, 50, 71, 95, 99, 100});
    // The same lot weighed without the 20 and 10 mm sieves: what they would hold lies on the
    // 13 and 5 mm sieves, so their rows retain 0 g and read the 25 and 13 mm percentages:
    // 0 + 3 + 50 + 95 + 99 + 100 + 300 = 647.
    const QList<double> without20and10 = coarseFromCumulative({0, 0, 3, 3, 50, 50, 95, 99, 100});
    const struct {
        const char *name;
        GradingSheet sheet;
        QList<double> jr;
        const char *fm;
    } cases[] = {
        {"sieve analysis", GradingSheet::Newgr25, gravel, "6.85"},
        {"acceptance summary", GradingSheet::Grade25, gravel, "6.85"},
        {"a gravel of the blend", GradingSheet::Hapsun25, gravel, "6.85"},
        {"no 20 and 10 mm sieves", GradingSheet::Newgr25, without20and10, "6.47"},
        // What passes the 1.25 mm sieve is the pan: 0.6, 0.3 and 0.15 mm count 100 each.
        {"a pan", GradingSheet::Newgr25, coarseFromCumulative({0, 0, 3, 20, 50, 71, 95, 97, 98}), "6.81"},
        // The fine sheets: 10 ... 0.15 mm of the worked example, 2.98 as before.
        {"fine sieve analysis", GradingSheet::Newgr5, listOf(kWorkedFineMasses), "2.98"},
        {"fine summary", GradingSheet::Grade5, listOf(kWorkedFineMasses), "2.98"},
    };
    for (const auto &c : cases) {
        GradingInput in;
        in.sheet = c.sheet;
        in.jr = c.jr;
        in.spec = sieveCount(c.sheet) == 9 ? spec("25mm 자갈", {{0, 0}, {100, 100}, {100, 95}, {0, 0}, {60, 25},
                                                              {0, 0}, {10, 0}, {5, 0}, {0, 0}})
                                           : sandSpec();
        in.agg = sieveCount(c.sheet) == 9 ? QStringLiteral("25mm 자갈") : QStringLiteral("잔골재");
        in.curve = sieveCount(c.sheet) == 9 ? coarseCurveTemplate() : fineCurveTemplate();
        EXPECT_EQ(gradeSieves(in).fm, QString::fromUtf8(c.fm)) << c.name;
    }
}

// A curve table that lacks standard sieves: one between its rows reads the nearest coarser
// row (never an interpolation), one above its coarsest row 0, one below its finest 100.
TEST(CoarseFineness, StandardSievesTheRowsLack)
{
    const auto rows = [](std::initializer_list<double> sizes) {
        QList<CurveRow> out;
        for (double size : sizes)
            out << CurveRow{size, 0, 0, 0};
        return out;
    };
    const struct {
        const char *name;
        QList<CurveRow> walked;
        QList<double> p;
        std::optional<double> sum;
    } cases[] = {
        {"every row", coarseCurveTemplate(), listOf({0, 0, 3, 20, 50, 71, 95, 99, 100}), 685},
        // No 20 and 10 mm rows: 20 reads 25 mm (3), 10 reads 13 mm (50).
        {"no 20 and 10 mm rows", rows({50, 40, 25, 13, 5, 2.5, 1.25}), listOf({0, 0, 3, 50, 95, 99, 100}), 647},
        // Down to 5 mm: 2.5, 1.2, 0.6, 0.3 and 0.15 mm count 100.
        {"down to 5 mm", rows({40, 20, 10, 5}), listOf({2, 20, 71, 95}), 688},
        // Starting at 20 mm: 80 and 40 mm count 0.
        {"from 20 mm", rows({20, 10, 5, 2.5}), listOf({20, 71, 95, 99}), 685},
        {"no standard sieve", rows({50, 25, 13}), listOf({0, 3, 50}), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(standardFmSum(c.walked, c.p), c.sum) << c.name;
}
