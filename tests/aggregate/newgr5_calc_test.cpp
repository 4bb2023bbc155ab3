#include "aggregate/newgr5_calc.h"
#include "platform/text/number_text.h"
#include "sieve_fixtures.h"
#include "test_support.h"

#include <optional>

using namespace vmz::aggregate;
using namespace vmz::aggregate::test;

namespace {

Newgr5Record record(const std::array<double, 8> &jr, const QString &agg = QStringLiteral("잔골재"))
{
    Newgr5Record r;
    r.jr = jr;
    r.agg = agg;
    r.j_code = QStringLiteral("0001");
    return r;
}

// Passing and cumulative retained percentages are compared at their one decimal.
QList<double> atOneDecimal(const QList<double> &values)
{
    QList<double> out;
    for (double v : values)
        out.append(vmz::text::roundHalfAway(v, 1));
    return out;
}

// The worked example of the sieve analysis: the values of every box and print value.
TEST(Newgr5Grading, WorkedExample)
{
    const GradingResult r = gradeNewgr5(record(kWorkedFineMasses), sandSpec());
    EXPECT_EQ(r.시료량, 1000);
    EXPECT_EQ(r.t, (QList<QString>{" 1000.0", "  980.0", "  850.0", "  620.0", "  380.0", "  150.0",
                                   "   40.0"}));
    EXPECT_EQ(r.j, listOf({100.0, 98.0, 85.0, 62.0, 38.0, 15.0, 4.0}));
    EXPECT_EQ(r.p, listOf({0, 2, 15, 38, 62, 85, 96}));
    EXPECT_EQ(r.통과율, r.j);
    EXPECT_EQ(r.fm, QStringLiteral("2.98"));
    EXPECT_EQ(r.ptot, QStringLiteral("합   격"));
    EXPECT_EQ(r.fmCriterion, QStringLiteral("조립율 합부판정기준:2.0이상-3.3이하"));
    EXPECT_EQ(r.jjong, QStringLiteral("잔        골          재"));
    EXPECT_EQ(r.UPP, listOf({100, 100, 100, 85, 60, 30, 10}));
    EXPECT_EQ(r.LOW, listOf({100, 95, 80, 50, 25, 10, 2}));
}

// The edge list of the sieve analysis as one table: sample mass, FM text, verdict and, where
// the rule is about them, the passing percentages.
TEST(Newgr5Grading, EdgeTable)
{
    const std::optional<std::array<double, 7>> none;
    const struct {
        const char *name;
        std::array<double, 8> jr;
        QString agg;
        std::optional<SpecRow> spec;
        double sampleMass;
        const char *fm;
        const char *ptot;
        std::optional<std::array<double, 7>> passing;
    } cases[] = {
        // All eight masses 0: nothing was weighed, nothing is graded or judged.
        {"no masses", {0, 0, 0, 0, 0, 0, 0, 0}, "잔골재", sandSpec(), 0, "", "", none},
        {"all in the pan", {0, 0, 0, 0, 0, 0, 0, 1000}, "잔골재", sandSpec(), 1000, "0.00", "불합격",
         std::array<double, 7>{100, 100, 100, 100, 100, 100, 100}},
        {"all on 10 mm", {1000, 0, 0, 0, 0, 0, 0, 0}, "잔골재", sandSpec(), 1000, "7.00", "불합격",
         std::array<double, 7>{0, 0, 0, 0, 0, 0, 0}},
        // FM bounds belong to the range; the FM is judged as its two-decimal text reads.
        {"FM 2.00 passes", fineFromCumulative({0, 0, 100, 300, 500, 500, 600}), "잔골재",
         openSandSpec(), 1000, "2.00", "합   격", none},
        {"FM 1.99 fails", fineFromCumulative({0, 0, 100, 300, 500, 500, 590}), "잔골재",
         openSandSpec(), 1000, "1.99", "불합격", none},
        {"FM 3.30 passes", fineFromCumulative({0, 100, 300, 500, 700, 800, 900}), "잔골재",
         openSandSpec(), 1000, "3.30", "합   격", none},
        {"raw FM 3.299 shows 3.30 and passes", fineFromCumulative({0, 100, 300, 500, 700, 800, 899}),
         "잔골재", openSandSpec(), 1000, "3.30", "합   격", none},
        {"raw FM 3.305 rounds half away to 3.31 and fails",
         fineFromCumulative({0, 100, 300, 500, 700, 805, 900}), "잔골재", openSandSpec(), 1000,
         "3.31", "불합격", none},
        {"raw FM 3.306 shows 3.31 and fails", fineFromCumulative({0, 100, 300, 500, 700, 806, 900}),
         "잔골재", openSandSpec(), 1000, "3.31", "불합격", none},
        // "부순" anywhere in the name selects 2.3 to 3.6.
        {"crushed FM 2.30 passes", fineFromCumulative({0, 0, 100, 300, 500, 600, 800}), "부순모래",
         openSandSpec(), 1000, "2.30", "합   격", none},
        {"crushed FM 2.29 fails", fineFromCumulative({0, 0, 100, 300, 500, 600, 790}), "부순모래",
         openSandSpec(), 1000, "2.29", "불합격", none},
        {"crushed FM 3.60 passes", fineFromCumulative({0, 100, 300, 600, 800, 900, 900}),
         "강모래+부순모래", openSandSpec(), 1000, "3.60", "합   격", none},
        {"crushed FM 3.61 fails", fineFromCumulative({0, 100, 300, 600, 800, 900, 910}), "부순모래",
         openSandSpec(), 1000, "3.61", "불합격", none},
        {"natural FM 3.60 fails", fineFromCumulative({0, 100, 300, 600, 800, 900, 900}), "강모래",
         openSandSpec(), 1000, "3.60", "불합격", none},
        {"natural FM 2.29 passes", fineFromCumulative({0, 0, 100, 300, 500, 600, 790}), "강모래",
         openSandSpec(), 1000, "2.29", "합   격", none},
        // A passing percentage equal to a limit is inside the band, 0.1 beyond it is not.
        {"passing equal to the upper limit", kWorkedFineMasses, "잔골재",
         spec("잔골재", {{100, 100}, {100, 95}, {100, 80}, {62, 50}, {60, 25}, {30, 10}, {10, 2}}),
         1000, "2.98", "합   격", none},
        {"passing 0.1 above the upper limit", kWorkedFineMasses, "잔골재",
         spec("잔골재", {{100, 100}, {100, 95}, {100, 80}, {61.9, 50}, {60, 25}, {30, 10}, {10, 2}}),
         1000, "2.98", "불합격", none},
        {"passing equal to the lower limit", kWorkedFineMasses, "잔골재",
         spec("잔골재", {{100, 100}, {100, 95}, {100, 80}, {85, 50}, {60, 25}, {30, 10}, {10, 4}}),
         1000, "2.98", "합   격", none},
        {"passing 0.1 below the lower limit", kWorkedFineMasses, "잔골재",
         spec("잔골재", {{100, 100}, {100, 95}, {100, 80}, {85, 50}, {60, 25}, {30, 10}, {10, 4.1}}),
         1000, "2.98", "불합격", none},
        // A sieve without limits has nothing to be judged by.
        {"a sieve without limits passing anything", kWorkedFineMasses, "잔골재",
         spec("잔골재", {{100, 100}, {100, 95}, {100, 80}, {85, 50}, {60, 25}, {30, 10}, {0, 0}}),
         1000, "2.98", "합   격", none},
        // No specification row: no sieve can be judged, so the verdict waits; the FM stands.
        {"no specification row", kWorkedFineMasses, "잔골재", std::nullopt, 1000, "2.98", "", none},
        // Passing masses are rounded to 1 decimal before the percentage: 38.5 g of 1000 g is
        // 3.85 %, which shows 3.9 (half away from zero).
        {"a half percentage goes away from zero", {0, 0, 0, 0, 0, 0, 961.5, 38.5}, "잔골재",
         openSandSpec(), 1000, "0.96", "불합격", std::array<double, 7>{100, 100, 100, 100, 100, 100, 3.9}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const GradingResult r = gradeNewgr5(record(c.jr, c.agg), c.spec);
        EXPECT_EQ(vmz::text::roundHalfAway(r.시료량, 1), c.sampleMass);
        EXPECT_EQ(r.fm, QString::fromUtf8(c.fm));
        EXPECT_EQ(r.ptot, QString::fromUtf8(c.ptot));
        if (c.passing) {
            EXPECT_EQ(atOneDecimal(r.j), listOf(*c.passing));
        }
        for (int i = 0; i < r.p.size(); ++i)
            EXPECT_EQ(vmz::text::roundHalfAway(r.p[i], 1), vmz::text::roundHalfAway(100 - r.j[i], 1));
    }
}

TEST(Newgr5Grading, CrushedSandLabelAndHeadingOfASizedName)
{
    const GradingResult r = gradeNewgr5(record(kWorkedFineMasses, QStringLiteral("부순모래")),
                                        sandSpec(QStringLiteral("05부순모래")));
    EXPECT_EQ(r.fmCriterion, QStringLiteral("조립율 합부판정기준:2.3이상-3.6이하"));
    // A name whose first two characters read as a number is headed as a coarse aggregate.
    EXPECT_EQ(r.jjong, QStringLiteral("05부순모래굵은 골재"));
}

// The retained-percentage boxes: a value above 0 becomes 100 minus it in the passing box;
// 0 or an empty box does nothing.
TEST(Newgr5Entry, RetainedBoxGivesThePassingBox)
{
    EXPECT_EQ(passingForRetained(85), std::optional<double>(15));
    EXPECT_EQ(passingForRetained(2.3), std::optional<double>(97.7));
    EXPECT_EQ(passingForRetained(0), std::nullopt);
    EXPECT_EQ(passingForRetained(-5), std::nullopt);
}

// Total back-calculation: the worked example from its cumulative retained percentages.
TEST(Newgr5TotalBackCalculation, WorkedExample)
{
    const auto masses = totalBackCalculation(1000, {0, 2, 15, 38, 62, 85, 96});
    ASSERT_TRUE(masses.has_value());
    EXPECT_EQ(listOf(*masses), listOf(kWorkedFineMasses));
    EXPECT_EQ(totalBackCalculation(0, {0, 2, 15, 38, 62, 85, 96}), std::nullopt);
    EXPECT_EQ(totalBackCalculation(-10, {0, 2, 15, 38, 62, 85, 96}), std::nullopt);
}

// Round trip: grade, rewrite the masses to a total from the shown cumulative retained
// percentages, grade again: the percentages and the FM are the same, and the masses add
// up to the new total at 0.1 g.
TEST(Newgr5TotalBackCalculation, RoundTripKeepsTheGrading)
{
    const struct {
        const char *name;
        std::array<double, 8> jr;
        double total;  // 0: the present sample mass
    } cases[] = {
        {"worked example, same total", kWorkedFineMasses, 0},
        {"masses with decimals, same total", {12.3, 45.6, 150.4, 233.3, 240.1, 228.8, 99.9, 40.2}, 0},
        {"masses with decimals, rescaled to 2000 g", {12.3, 45.6, 150.4, 233.3, 240.1, 228.8, 99.9, 40.2},
         2000},
        {"odd sample rescaled to 777.7 g", {0, 31.7, 88.2, 141.9, 160.4, 121.3, 62.5, 23.9}, 777.7},
        {"worked example to 500 g", kWorkedFineMasses, 500},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const GradingResult before = gradeNewgr5(record(c.jr), sandSpec());
        const double total = c.total > 0 ? c.total : before.시료량;
        std::array<double, 7> shown{};
        for (size_t i = 0; i < shown.size(); ++i)
            shown[i] = before.p[qsizetype(i)];
        const auto masses = totalBackCalculation(total, shown);
        ASSERT_TRUE(masses.has_value());
        double sum = 0;
        for (double m : *masses)
            sum += m;
        EXPECT_EQ(vmz::text::roundHalfAway(sum, 1), vmz::text::roundHalfAway(total, 1));
        const GradingResult after = gradeNewgr5(record(*masses), sandSpec());
        EXPECT_EQ(atOneDecimal(after.p), atOneDecimal(before.p));
        EXPECT_EQ(after.fm, before.fm);
        EXPECT_EQ(after.ptot, before.ptot);
    }
}

}  // namespace
