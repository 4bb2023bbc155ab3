#include "aggregate/newgr5_calc.h"
#include "aggregate/sieve_backcalc_calc.h"
#include "platform/text/number_text.h"
#include "sieve_fixtures.h"
#include "test_support.h"

#include <cmath>
#include <limits>

using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using vmz::text::roundHalfAway;

namespace {

// Coarse limits on rows 2, 3, 5, 7 and 8 (40, 25, 13, 5 and 2.5 mm) that never rise.
SpecRow coarseSpec()
{
    return spec("25mm 자갈",
                {{0, 0}, {100, 100}, {100, 95}, {0, 0}, {60, 25}, {0, 0}, {10, 0}, {5, 0}, {0, 0}});
}

// Passing typed on the coarse rows 2, 3, 5, 7 and 8; the other rows hold values that are
// never read.
const QList<double> kCoarseTyped = listOf({55, 100, 95.0, 77, 40.0, 66, 5.0, 2.0, 33});

const QList<double> kWorkedFinePassing = listOf({100, 98, 85, 62, 38, 15, 4});

// The sheet as the back-calculation reads it: the sample mass, every passing box shown and
// the document's masses (all 0 unless given).
BackCalcInput input(double sampleMass, const QList<double> &passing, std::optional<SpecRow> s,
                    const QList<double> &masses = {})
{
    BackCalcInput in;
    in.시료량 = sampleMass;
    for (double p : passing)
        in.통과율 << std::optional<double>(p);
    in.남은량 = masses;
    in.spec = std::move(s);
    return in;
}

// A 25 mm gravel of 10000 g with masses on rows without limits (20, 10 and 1.25 mm): 0, 0,
// 300, 1500, 3700, 2300, 1500, 500, 50 and 150 in the pan; passing as shown 100, 100, 97,
// 82, 45, 22, 7, 2, 1.5.
const QList<double> kWeighedGravel = listOf({0, 0, 300, 1500, 3700, 2300, 1500, 500, 50, 150});

// The masses of the family: one row per case, named after the rule behind its numbers.
TEST(SieveBackCalculation, MassTable)
{
    const struct {
        const char *name;
        SieveSheet sheet;
        double sampleMass;
        QList<double> passing;
        std::optional<SpecRow> spec;
        QList<double> masses;  // rows 1..n, then the pan
        QList<double> before = {};  // the document's masses; none: all 0
    } cases[] = {
        // T 1000, c = 0, 5, 60, 95, 98 on the limit-bearing rows; the pan takes the rest.
        {"coarse sheet to 0.1 g", SieveSheet::Newgr25, 1000, kCoarseTyped, coarseSpec(),
         listOf({0, 0, 50, 0, 550, 0, 350, 30, 0, 20})},
        {"coarse summary, same input", SieveSheet::Grade25, 1000, kCoarseTyped, coarseSpec(),
         listOf({0, 0, 50, 0, 550, 0, 350, 30, 0, 20})},
        // T 1234: 61.7, 678.7, 431.9, 37.0 at 0.1 g; rounded cumulative sums, so the
        // roundings do not add up.
        {"coarse sheet keeps 0.1 g", SieveSheet::Newgr25, 1234, kCoarseTyped, coarseSpec(),
         listOf({0, 0, 61.7, 0, 678.7, 0, 431.9, 37, 0, 24.7})},
        {"coarse summary rounds to whole grams", SieveSheet::Grade25, 1234, kCoarseTyped, coarseSpec(),
         listOf({0, 0, 62, 0, 678, 0, 432, 37, 0, 25})},
        {"fine sheet, worked example", SieveSheet::Newgr5, 1000, kWorkedFinePassing, sandSpec(),
         listOf({0, 20, 130, 230, 240, 230, 110, 40})},
        {"fine summary, worked example", SieveSheet::Grade5, 1000, kWorkedFinePassing, sandSpec(),
         listOf({0, 20, 130, 230, 240, 230, 110, 40})},
        // A sample mass typed over the box rescales the whole sheet.
        {"typed sample mass 500 g", SieveSheet::Newgr5, 500, kWorkedFinePassing, sandSpec(),
         listOf({0, 10, 65, 115, 120, 115, 55, 20})},
        // 500 x (100 - 85.7) / 100 - 10 is 61.5 as a decimal: it goes to 62, not 61.
        {"a half gram goes away from zero", SieveSheet::Newgr5, 500, listOf({100, 98, 85.7, 62, 38, 15, 4}),
         sandSpec(), listOf({0, 10, 62, 118, 120, 115, 55, 20})},
        // 13 mm typed 40: the rows without limits keep their masses and count in the
        // cumulative masses of the rows below them (93 % retained down to 5 mm: 9300 - 8300).
        {"rows without limits keep their masses", SieveSheet::Newgr25, 10000,
         listOf({100, 100, 97, 82, 40, 22, 7, 2, 1.5}), coarseSpec(),
         listOf({0, 0, 300, 1500, 4200, 2300, 1000, 500, 50, 150}), kWeighedGravel},
        {"a blank passing box keeps its row's mass", SieveSheet::Newgr5, 1000, {}, sandSpec(),
         listOf({0, 20, 130, 230, 240, 230, 110, 40}), listOf({0, 20, 130, 230, 240, 230, 110, 40})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BackCalcInput in = input(c.sampleMass, c.passing, c.spec, c.before);
        if (c.passing.isEmpty()) {
            // Only 2.5 mm shows a passing percentage (85): the other boxes are empty.
            in.통과율 = {std::nullopt, std::nullopt, 85.0};
        }
        const BackCalcResult r = backCalculate(c.sheet, in);
        ASSERT_FALSE(r.refusal.has_value()) << r.refusal->toStdString();
        ASSERT_EQ(r.남은량.size(), c.masses.size());
        for (qsizetype i = 0; i < c.masses.size(); ++i)
            EXPECT_EQ(roundHalfAway(r.남은량[i], 1), c.masses[i]) << "box 남은량" << i + 1;
        double sum = 0;
        for (double m : r.남은량)
            sum += m;
        EXPECT_EQ(roundHalfAway(sum, 1), roundHalfAway(c.sampleMass, 1));
        EXPECT_TRUE(r.limitEdits.isEmpty());
    }
}

// After the back-calculation the grading shows the typed percentages again on every row
// that bears limits.
TEST(SieveBackCalculation, GradingGivesBackTheTypedPercentages)
{
    const BackCalcResult coarse = ga_grade25(input(1000, kCoarseTyped, coarseSpec()));
    GradingInput in;
    in.sheet = GradingSheet::Grade25;
    in.jr = coarse.남은량;
    in.spec = coarseSpec();
    in.curve = coarseCurveTemplate();
    const GradingResult graded = gradeSieves(in);
    EXPECT_EQ(graded.통과율, listOf({100, 100, 95, 95, 40, 40, 5, 2, 2}));

    const BackCalcResult fine = ga_newgr5(input(1000, kWorkedFinePassing, sandSpec()));
    Newgr5Record record;
    for (size_t i = 0; i < record.jr.size(); ++i)
        record.jr[i] = fine.남은량[qsizetype(i)];
    const GradingResult fineGraded = gradeNewgr5(record, sandSpec());
    EXPECT_EQ(fineGraded.j, kWorkedFinePassing);
    EXPECT_EQ(fineGraded.fm, QStringLiteral("2.98"));
}

// Limits that rise towards the finer rows lose the coarser row's limit, in the specification
// itself: the result says which fields the form writes into `JONG`.
TEST(SieveBackCalculation, RisingLimitsAreZeroedInTheSpecification)
{
    // Upper 90 on 40 mm and 100 on 25 mm: SA2 becomes 0; the lower limits never rise
    // (a rise after a lower limit of 0 does not count).
    const SpecRow rising = spec("40mm 자갈", {{100, 100}, {90, 85}, {100, 60}, {70, 0}, {50, 10}, {0, 0},
                                             {5, 0}, {0, 0}, {0, 0}});
    const BackCalcResult r = ga_newgr25(input(1000, listOf({100, 90, 80, 50, 30, 0, 2, 0, 0}), rising));
    EXPECT_EQ(r.limitEdits, (QList<LimitEdit>{{2, true, 0}}));
    EXPECT_EQ(r.limitEdits.first().field(), QStringLiteral("SA2"));
    ASSERT_TRUE(r.spec.has_value());
    EXPECT_EQ(r.spec->SA[1], 0);
    EXPECT_EQ(r.UPP, listOf({100, 0, 100, 70, 50, 0, 5, 0, 0}));
    EXPECT_EQ(r.LOW, listOf({100, 85, 60, 0, 10, 0, 0, 0, 0}));
    // Row 2 still bears its lower limit and keeps its mass: 1000 x 10 / 100.
    EXPECT_EQ(roundHalfAway(r.남은량[1], 1), 100);

    // Upper and lower limits rising on the same rows, each pair judged on its own.
    const SpecRow both = spec("잔골재", {{90, 80}, {100, 90}, {100, 80}, {85, 50}, {60, 25}, {30, 10}, {10, 2}});
    EXPECT_EQ(ga_newgr5(input(1000, kWorkedFinePassing, both)).limitEdits,
              (QList<LimitEdit>{{1, true, 0}, {1, false, 0}}));

    // A specification whose limits never rise is left as it is.
    const BackCalcResult kept = ga_newgr5(input(1000, kWorkedFinePassing, sandSpec()));
    EXPECT_TRUE(kept.limitEdits.isEmpty());
    EXPECT_EQ(kept.spec->SA, sandSpec().SA);
    EXPECT_EQ(kept.spec->HA, sandSpec().HA);
}

TEST(SieveBackCalculation, MembersOfTheFamily)
{
    const struct {
        SieveSheet sheet;
        int rows, decimals;
        bool commits, refreshes;
    } cases[] = {
        {SieveSheet::Newgr25, 9, 1, true, true},
        {SieveSheet::Grade25, 9, 0, true, false},
        {SieveSheet::Grade5, 7, 0, false, false},
        {SieveSheet::Newgr5, 7, 0, false, false},
    };
    for (const auto &c : cases) {
        const BackCalcMember m = backCalcMember(c.sheet);
        EXPECT_EQ(m.rows, c.rows);
        EXPECT_EQ(m.massDecimals, c.decimals);
        EXPECT_EQ(m.commitsFirst, c.commits);
        EXPECT_EQ(m.refreshesForm, c.refreshes);
    }
}

// A back-calculation that lacks what it needs, or would write a negative mass, writes
// nothing and says why, in one message: it never moves the masses into the pan or to 0.
TEST(SieveBackCalculation, WhatCannotBeDerivedIsRefusedWhole)
{
    const SpecRow noLimits = spec("잔골재", {});
    const struct {
        const char *name;
        SieveSheet sheet;
        BackCalcInput in;
        const char *told;  // a word of the message
    } cases[] = {
        {"no specification (a first-run document)", SieveSheet::Newgr5, input(1000, kWorkedFinePassing, std::nullopt),
         "골재규격"},
        {"no sample mass", SieveSheet::Grade5, input(0, kWorkedFinePassing, sandSpec()), "시료량"},
        {"a specification without limits", SieveSheet::Newgr5, input(1000, kWorkedFinePassing, noLimits), "상한·하한"},
        {"no passing shown on a row with limits", SieveSheet::Newgr5, input(1000, {}, sandSpec()), "통과율"},
        // Typing 85 into 잔류율3 gives 통과율3 = 15, below the next sieve's 62: -470 g.
        {"a rising percentage", SieveSheet::Newgr5, input(1000, listOf({100, 98, 15, 62, 38, 15, 4}), sandSpec()),
         "음수"},
        // 2.5 mm typed 0: everything is retained down to it, and the 50 g kept on 1.25 mm
        // (no limits) would leave the pan -50 g.
        {"a kept mass below a sieve retaining everything", SieveSheet::Newgr25,
         input(10000, listOf({100, 100, 97, 82, 45, 22, 7, 0, 1.5}), coarseSpec(), kWeighedGravel), "음수"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const BackCalcResult r = backCalculate(c.sheet, c.in);
        ASSERT_TRUE(r.refusal.has_value());
        EXPECT_TRUE(r.refusal->contains(QString::fromUtf8(c.told))) << r.refusal->toStdString();
        EXPECT_TRUE(r.limitEdits.isEmpty());
    }
}

// The masses a back-calculation may write are readings: a negative or unreadable one is
// refused whole.
TEST(SieveBackCalculation, NegativeOrUnreadableMassesAreRefused)
{

    const struct {
        const char *name;
        QList<double> masses;
        bool refused;
    } cases[] = {
        {"all zero", {0, 0, 0, 0, 0, 0, 0, 1000}, false},
        {"a negative pan", {0, 20, 130, 230, 240, 230, 200, -50}, true},
        {"minus a tenth", {0, -0.1, 0, 0, 0, 0, 0, 1000.1}, true},
        {"infinite", {0, 20, std::numeric_limits<double>::infinity(), 0, 0, 0, 0, 0}, true},
        {"not a number", {std::nan(""), 0, 0, 0, 0, 0, 0, 0}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(massRefusal(c.masses).has_value(), c.refused) << c.name;
}

}  // namespace
