#include "aggregate/blend_calc.h"
#include "aggregate/sieve_backcalc_calc.h"
#include "sieve_fixtures.h"
#include "test_support.h"

// The blends: each aggregate graded alone, the two passing percentages combined in the
// shares, the blend's FM and verdict; the fine blend (seven sieves) and the coarse one
// (nine sieves, limit-bearing rows only).
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;

namespace {

// Upper 100, lower 0 on the seven fine sieves: only the FM judges.
SpecRow openSand()
{
    return spec("잔골재", {{100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}});
}

GradingResult blendSands(const QList<double> &first, const QList<double> &second, double bi, double bi1,
                         const SpecRow &s = openSand())
{
    BlendInput in;
    in.sheet = GradingSheet::Hapsung;
    in.first = first;
    in.second = second;
    in.BI = bi;
    in.BI1 = bi1;
    in.spec = s;
    in.curve = fineCurveTemplate();
    return blendGradings(in);
}

// The gravel of the worked example: 5000 g, passing 100, 100, 95, 75, 45, 25, 5, 1, 1.
const QList<double> kGravel = listOf({0, 0, 250, 1000, 1500, 1000, 1000, 200, 0, 50});

// Limits 100-100 on 40 mm, 95-100 on 25 mm, 25-60 on 13 mm, 0-10 on 5 mm, 0-5 on 2.5 mm.
SpecRow gravelSpec(const QString &name = QStringLiteral("25mm 자갈"))
{
    return spec(name, {{0, 0}, {100, 100}, {100, 95}, {0, 0}, {60, 25}, {0, 0}, {10, 0}, {5, 0}, {0, 0}});
}

GradingResult gradeGravel(const QList<double> &masses, const std::optional<SpecRow> &s)
{
    return *gradeBlendPart(GradingSheet::Hapsun25, masses, s, coarseCurveTemplate());
}

GradingResult blendGravels(const QList<double> &first, const QList<double> &second, double bi, double bi1,
                           const std::optional<SpecRow> &s)
{
    BlendInput in;
    in.sheet = GradingSheet::Hapsun25;
    in.first = first;
    in.second = second;
    in.BI = bi;
    in.BI1 = bi1;
    in.spec = s;
    in.curve = coarseCurveTemplate();
    return blendGradings(in);
}

}  // namespace

TEST(SandBlend, EachSandIsGradedOnItsOwnMasses)
{
    const GradingResult r =
        *gradeBlendPart(GradingSheet::Hapsung, listOf({0, 10, 65, 100, 125, 110, 65, 25}), openSand(), fineCurveTemplate());
    EXPECT_EQ(r.시료량, 500);
    EXPECT_EQ(r.t, (QList<QString>{"  500.0", "  490.0", "  425.0", "  325.0", "  200.0", "   90.0", "   25.0"}));
    EXPECT_EQ(r.j, listOf({100, 98, 85, 65, 40, 18, 5}));
    EXPECT_EQ(r.p, listOf({0, 2, 15, 35, 60, 82, 95}));
    EXPECT_EQ(r.fm, "2.89");
    // A sand whose masses add up to 0 is not graded at all.
    EXPECT_FALSE(gradeBlendPart(GradingSheet::Hapsung, listOf({0, 0, 0, 0, 0, 0, 0, 0}), openSand(),
                                fineCurveTemplate()));
}

TEST(SandBlend, TheSharesCombineThePassingAndTheFmJudgesTheBlend)
{
    const GradingResult r = blendSands(listOf({100, 98, 85, 65, 40, 18, 5}), listOf({100, 90, 70, 50, 30, 12, 3}), 60, 40);
    EXPECT_EQ(r.j, listOf({100, 94.8, 79, 59, 36, 15.6, 4.2}));
    EXPECT_EQ(r.p, listOf({0, 5.2, 21, 41, 64, 84.4, 95.8}));
    EXPECT_EQ(r.fm, "3.11");
    EXPECT_EQ(r.bandFailures, 0);
    EXPECT_EQ(r.ptot, kFail);
    ASSERT_TRUE(r.chartData.has_value());
    EXPECT_EQ(*r.chartData, chartDataText(r.curve));

    // The FM bounds 2.30 and 3.10 belong to the range.
    struct Case {
        QList<double> passing;
        const char *fm;
        bool passes;
    };
    const Case cases[] = {
        {listOf({100, 100, 90, 70, 50, 40, 20}), "2.30", true},
        {listOf({100, 100, 90, 70, 50, 40, 21}), "2.29", false},
        {listOf({100, 95, 80, 60, 35, 15, 5}), "3.10", true},
        {listOf({100, 95, 80, 60, 35, 15, 4}), "3.11", false},
    };
    for (const Case &c : cases) {
        const GradingResult b = blendSands(c.passing, {}, 100, 0);
        EXPECT_EQ(b.fm, c.fm);
        EXPECT_EQ(b.ptot, c.passes ? kBlendPass : kFail) << c.fm;
    }
}

TEST(SandBlend, TheBandTakesEqualLimitsInsideAndJudgesOnlySievesWithLimits)
{
    const QList<double> passing = listOf({100, 95, 80, 60, 35, 15, 5});  // FM 3.10
    struct Case {
        int sieve;  // 0-based
        double upper, lower;
        bool passes;
    };
    const Case cases[] = {
        {2, 80, 70, true}, {2, 90, 80, true}, {2, 79.9, 0, false}, {2, 100, 80.1, false},
        {6, 0, 0, true},  // passes 5 % with no limits: nothing to judge it by
    };
    for (const Case &c : cases) {
        SpecRow s = openSand();
        s.SA[size_t(c.sieve)] = c.upper;
        s.HA[size_t(c.sieve)] = c.lower;
        EXPECT_EQ(blendSands(passing, {}, 100, 0, s).ptot, c.passes ? kBlendPass : kFail)
            << c.sieve << " " << c.upper << "-" << c.lower;
    }
    // Shares of 50 and 60 stand as typed: the blend may pass more than 100 %.
    const GradingResult over = blendSands(passing, passing, 50, 60);
    EXPECT_EQ(over.j.first(), 110.0);
    EXPECT_EQ(over.ptot, kFail);
}

TEST(SandBlend, TheBackCalculationGivesTheTypedPassingBack)
{
    const QList<double> typed = listOf({100, 95, 80, 60, 35, 15, 5});
    BackCalcInput in;
    in.시료량 = 500;
    for (double p : typed)
        in.통과율 << std::optional<double>(p);
    in.spec = spec("잔골재", {{100, 100}, {100, 90}, {100, 80}, {85, 50}, {60, 25}, {30, 10}, {10, 2}});
    const BackCalcResult out = backCalculate(SieveSheet::Hapsung, in);
    EXPECT_EQ(out.남은량, listOf({0, 25, 75, 100, 125, 100, 50, 25}));
    EXPECT_TRUE(out.limitEdits.isEmpty());
    const GradingResult graded = *gradeBlendPart(GradingSheet::Hapsung, out.남은량, out.spec, fineCurveTemplate());
    EXPECT_EQ(graded.j, typed);
    EXPECT_EQ(graded.fm, "3.10");

    // An upper limit on 2.5 mm above a non-zero one on 5 mm zeroes the 5 mm one.
    in.spec->SA[1] = 90;
    in.spec->SA[2] = 100;
    EXPECT_EQ(backCalculate(SieveSheet::Hapsung, in).limitEdits, (QList<LimitEdit>{{2, true, 0}}));
}

// A gravel's FM counts the standard sieves 40, 20, 10, 5, 2.5 and 1.2 mm, limits or not, and
// 100 for each of 0.6, 0.3 and 0.15 mm: 0 + 25 + 75 + 95 + 99 + 99 + 300.
TEST(GravelBlend, TheGravelFmCountsTheStandardSievesWhateverTheirLimits)
{
    const GradingResult g = gradeGravel(kGravel, gravelSpec());
    EXPECT_EQ(g.j, listOf({100, 100, 95, 75, 45, 25, 5, 1, 1}));
    EXPECT_EQ(g.p, listOf({0, 0, 5, 25, 55, 75, 95, 99, 99}));
    EXPECT_EQ(g.통과율, g.j);  // the panel shows every sieve, as the certificate prints it
    EXPECT_EQ(g.fm, "6.93");
    // Limits on 20 and 10 mm as well, or another name: the same sieves, the same FM.
    SpecRow s = gravelSpec();
    s.SA[3] = 90;
    s.SA[5] = 40;
    EXPECT_EQ(gradeGravel(kGravel, s).fm, "6.93");
    EXPECT_EQ(gradeGravel(kGravel, gravelSpec(QStringLiteral("40mm 자갈"))).fm, "6.93");
}

TEST(GravelBlend, TheBlendCombinesEverySieveAndIsJudgedOnItsOwnFm)
{
    const GradingResult g1 = gradeGravel(kGravel, gravelSpec());
    const QList<double> g2 = listOf({100, 100, 100, 90, 30, 10, 2, 0, 0});
    const GradingResult b = blendGravels(g1.j, g2, 60, 40, gravelSpec());
    // Every sieve, limits or not, as the sieve analyses show them.
    EXPECT_EQ(b.j, listOf({100, 100, 97, 81, 39, 19, 3.8, 0.6, 0.6}));
    EXPECT_EQ(b.p, listOf({0, 0, 3, 19, 61, 81, 96.2, 99.4, 99.4}));
    // 0 + 19 + 81 + 96.2 + 99.4 + 99.4 + 300 = 695.
    EXPECT_EQ(b.fm, "6.95");
    EXPECT_EQ(b.ptot, kBlendPass);
    EXPECT_EQ(b.pointRows, (QList<int>{1, 2, 4, 6, 7}));
    ASSERT_TRUE(b.chartData.has_value());
    EXPECT_TRUE(b.chartData->startsWith("\t 1.6\t 1.4\t 1.1\t 0.7\t 0.4\r\n"));

    // 60 and 60 of two gravels passing 100 % at 40 mm: 120 %, out of a 100-100 band.
    const GradingResult over = blendGravels(g1.j, g1.j, 60, 60, gravelSpec());
    EXPECT_EQ(over.j[1], 120.0);
    EXPECT_EQ(over.ptot, kFail);
}

TEST(GravelBlend, WithoutASpecificationTheFmAndThePassingStandUnjudgedAndTheCurveHasNoLimits)
{
    const GradingResult g1 = gradeGravel(kGravel, std::nullopt);
    const GradingResult g2 = gradeGravel(kGravel, std::nullopt);
    const GradingResult b = blendGravels(g1.j, g2.j, 60, 40, std::nullopt);
    for (const GradingResult *r : {&g1, &g2, &b}) {
        EXPECT_EQ(r->fm, "6.93");
        EXPECT_FALSE(r->bandJudged);
        EXPECT_EQ(r->ptot, QString());
    }
    EXPECT_EQ(g1.j, listOf({100, 100, 95, 75, 45, 25, 5, 1, 1}));  // the passing stands
    // The blend's passing and its curve stand too: every sieve, without limit lines.
    EXPECT_EQ(b.j, listOf({100, 100, 95, 75, 45, 25, 5, 1, 1}));
    EXPECT_EQ(b.pointRows, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(b.scalable);
    ASSERT_TRUE(b.chartData.has_value());
    const QStringList lines = b.chartData->split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral("\t 1.7\t 1.6\t 1.4\t 1.3\t 1.1\t 1.0\t 0.7\t 0.4\t 0.1"));
    EXPECT_EQ(lines[1], QStringLiteral("\t\t\t\t\t\t\t\t\t"));
    EXPECT_EQ(lines[2], QStringLiteral("\t\t\t\t\t\t\t\t\t"));
}

// The shares of a blend: a typed share is refused outside 0 to 100 or when the two would
// pass 100; a document is blended only with shares adding up to 100 and every aggregate with
// a share weighed.
TEST(BlendShares, ATypedShareIsCheckedAgainstTheOtherOne)
{
    const struct {
        const char *name;
        double typed, other;
        bool typedFirst;
        const char *told;  // "" when accepted
    } cases[] = {
        {"60 beside 40", 60, 40, true, ""},
        {"60 beside nothing yet", 60, 0, true, ""},
        {"100 : 0", 100, 0, false, ""},
        {"60 : 70 passes 100", 60, 70, true, "S1 60.0 : S2 70.0"},
        {"S2 70 beside S1 60", 70, 60, false, "S1 60.0 : S2 70.0"},
        {"above 100 alone", 100.5, 0, true, "S1"},
        {"negative", -5, 0, false, "S2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString typedName = c.typedFirst ? QStringLiteral("S1") : QStringLiteral("S2");
        const QString otherName = c.typedFirst ? QStringLiteral("S2") : QStringLiteral("S1");
        const std::optional<QString> r = shareRefusal(c.typed, c.other, typedName, otherName, c.typedFirst);
        EXPECT_EQ(r.has_value(), *c.told != 0);
        if (r) {
            EXPECT_TRUE(r->contains(QString::fromUtf8(c.told))) << r->toStdString();
        }
    }
}

TEST(BlendShares, ADocumentIsBlendedOnlyWhenItsSharesAndAggregatesAreThere)
{
    const struct {
        const char *name;
        double bi, bi1;
        bool first, second;
        const char *told;  // "" when it can be blended
    } cases[] = {
        {"60 : 40, both weighed", 60, 40, true, true, ""},
        {"100 : 0 without the second", 100, 0, true, false, ""},
        {"a new document: 0 : 0, nothing weighed", 0, 0, false, false, "시료량 또는 잔류량을 입력 하세요!"},
        {"0 : 0 of two weighed sands", 0, 0, true, true, "합이 100 이 아니어서"},
        {"60 : 30", 60, 30, true, true, "60.0 : 30.0"},
        {"the second empty with a share", 60, 40, true, false, "S2: 시료량 또는 잔류량을 입력 하세요!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> r =
            blendShortfall(c.bi, c.bi1, c.first, c.second, QStringLiteral("S1"), QStringLiteral("S2"));
        EXPECT_EQ(r.has_value(), *c.told != 0);
        if (r) {
            EXPECT_TRUE(r->contains(QString::fromUtf8(c.told))) << r->toStdString();
        }
    }
}
