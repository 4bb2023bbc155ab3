// The chloride, lightweight pieces, soft stone and coal computations as tables of cases,
// compared at their rounding.
#include "aggregate/impurity_calc.h"
#include "aggregate/lot_tests_calc.h"
#include "aggregate/reading_checks.h"
#include "platform/text/number_text.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vmz::aggregate;
using vmz::text::roundHalfAway;

namespace {

// --- chloride ---------------------------------------------------------------------------

TEST(ChlorideCalc, RunsAreChosenByTheirMassAndJudgedStrictlyBelowTheLimit)
{
    // r = 0.005846 x ((A - B) x C / D) / W x 100: 500 g, 500 of 100 mL, 4.28 - 0.0 mL -> 0.025 %.
    const ChlorideRun full{500, 500, 100, 4.28, 0};
    const double r = 0.005846 * (4.28 * 500 / 100) / 500 * 100;
    const struct {
        const char *name;
        ChlorideRun run1, run2;
        double limit;
        double r1, r2, mean;
        QString verdict;
        const char *p6;
    } cases[] = {
        // A document with no readings shows no result and no verdict; nor does one whose
        // counted runs are not all titrated.
        {"blank document, limit above 0", {}, {}, 0.04, 0, 0, 0, QString(), ""},
        {"blank document, limit 0", {}, {}, 0, 0, 0, 0, QString(), ""},
        {"only A typed: nothing counts", {}, {0, 0, 0, 4.28, 0}, 0.04, 0, 0, 0, QString(), ""},
        {"both runs", full, full, 0.04, r, r, r, kImpurityPass, "0.0250"},
        {"mean equal to the limit fails", full, full, r, r, r, r, kImpurityFail, "0.0250"},
        {"only run 2: judged on r2, printed as half of it", {}, full, 0.04, 0, r, r, kImpurityPass, "0.0125"},
        {"W2 with D2 still 0: m is r1 / 2 and waits", full, {500, 500, 0, 4.28, 0}, 0.04, r, 0, r / 2, QString(), ""},
        {"W2 with C2 still 0 waits", full, {500, 0, 100, 4.28, 0}, 0.04, r, 0, r / 2, QString(), ""},
        {"run 2 without W is not computed", full, {0, 500, 100, 9, 0}, 0.04, r, 0, r, kImpurityPass, "0.0250"},
        {"a blank limit judges nothing", full, {}, 0, r, 0, r, vmz::documents::kNoLimitWord, "0.0250"},
        {"more water titrated than added: no verdict", {500, 100, 120, 4.28, 0}, {}, 0.04,
         0.005846 * (4.28 * 100 / 120) / 500 * 100, 0, 0.005846 * (4.28 * 100 / 120) / 500 * 100, QString(), ""},
    };
    for (const auto &c : cases) {
        const ChlorideResult got = judgeChloride(c.run1, c.run2, c.limit);
        EXPECT_DOUBLE_EQ(got.r1, c.r1) << c.name;
        EXPECT_DOUBLE_EQ(got.r2, c.r2) << c.name;
        EXPECT_DOUBLE_EQ(got.mean, c.mean) << c.name;
        EXPECT_EQ(got.HAPBU, c.verdict) << c.name;
        EXPECT_EQ(got.p6.trimmed(), QString::fromUtf8(c.p6)) << c.name;
        EXPECT_EQ(got.p6.size(), got.p6.isEmpty() ? 0 : 6) << c.name;
    }
}

TEST(ChlorideCalc, TheUnroundedMeanIsJudgedWhileTheTextShowsItRounded)
{
    // Two runs of 0.05003 % against 0.050: p6 reads 0.0500, the verdict fails.
    // r = 0.005846 x A x C / D / W x 100 with C = D = 100, W = 100: A = 0.05003 / 0.005846.
    const double A = 0.05003 / 0.005846;
    const ChlorideRun run{100, 100, 100, A, 0};
    const ChlorideResult got = judgeChloride(run, run, 0.050);
    EXPECT_EQ(roundHalfAway(got.mean, 6), 0.05003);
    EXPECT_EQ(got.p6, QStringLiteral("0.0500"));
    EXPECT_EQ(got.HAPBU, kImpurityFail);
}

TEST(ChlorideCalc, PrintTextsFollowTheRunTwoRule)
{
    const struct {
        const char *name;
        ChlorideRun run1, run2;
        const char *p1, *p2, *p3, *p4, *p5;
    } cases[] = {
        // Each mean is rounded once to the decimals its boxes show: W, C, D to 1, A and B to 2.
        {"means of W, C, D to 1, of A and B to 2", {500.04, 500, 100, 12.25, 0.15}, {499.9, 500, 100, 12.30, 0.2},
         "500.0", "500.0", "100.0", "12.28", " 0.18"},
        {"0.05 and 0.05 average 0.05", {500, 500, 100, 0.05, 0.05}, {500, 500, 100, 0.05, 0.05}, "500.0", "500.0",
         "100.0", " 0.05", " 0.05"},
        {"0.85 and 0.90 average 0.88 (0.875 half away from zero)", {500, 500, 100, 0.85, 0.85},
         {500, 500, 100, 0.90, 0.90}, "500.0", "500.0", "100.0", " 0.88", " 0.88"},
        {"W 500.05 and 500.1 average 500.1 (500.075)", {500.05, 500, 100, 1, 0}, {500.1, 500, 100, 1, 0}, "500.1",
         "500.0", "100.0", " 1.00", " 0.00"},
        {"run 2 at 0 keeps run 1's second decimal", {500, 500, 100, 12.25, 0.15}, {}, "500.0", "500.0", "100.0", "12.25",
         " 0.15"},
        {"run 1 at 0 halves run 2", {}, {500, 400, 100, 12.3, 0.2}, "250.0", "200.0", " 50.0", " 6.15", " 0.10"},
    };
    for (const auto &c : cases) {
        const ChlorideResult got = judgeChloride(c.run1, c.run2, 1);
        EXPECT_EQ(got.p1, QString::fromUtf8(c.p1)) << c.name;
        EXPECT_EQ(got.p2, QString::fromUtf8(c.p2)) << c.name;
        EXPECT_EQ(got.p3, QString::fromUtf8(c.p3)) << c.name;
        EXPECT_EQ(got.p4, QString::fromUtf8(c.p4)) << c.name;
        EXPECT_EQ(got.p5, QString::fromUtf8(c.p5)) << c.name;
    }
}

TEST(ChlorideCalc, TheCertificatePrintsTheTickedMethodUnlessOnlyTheOtherWasEntered)
{
    const ChlorideRun run{500, 500, 100, 4.28, 0};
    const std::array<double, 5> read{0.012, 0, 0, 0, 0};
    const std::array<double, 5> none{};
    const struct {
        const char *name;
        bool ticked;
        ChlorideRun run1, run2;
        std::array<double, 5> ion;
        bool titration;
    } cases[] = {
        {"titration ticked, both entered", true, run, run, read, true},
        {"electrode ticked, both entered", false, run, run, read, false},
        {"electrode ticked, only the titration entered", false, run, {}, none, true},
        {"electrode ticked, only run 2 titrated", false, {}, run, none, true},
        {"titration ticked, only the electrode read", true, {}, {}, read, false},
        {"nothing entered: the ticked method", true, {}, {}, none, true},
        {"nothing entered, electrode ticked", false, {}, {}, none, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chlorideCertificateIsTitration(c.ticked, c.run1, c.run2, c.ion), c.titration) << c.name;
}

TEST(ChlorideCalc, TheIonMeanIsTheMeanOfTheReadingsTaken)
{
    // A blank reading is a measurement not made: it neither adds nor divides.
    const struct {
        std::array<double, 5> readings;
        const char *p7;
    } cases[] = {
        {{0.010, 0, 0.020, 0, 0}, "0.0150"},
        {{0.012, 0, 0, 0, 0}, "0.0120"},
        {{0, 0, 0, 0, 0.020}, "0.0200"},
        {{0.010, 0.020, 0, 0, 0}, "0.0150"},
        {{0, 0, 0, 0, 0}, ""},  // no reading, no mean
        {{0.01, 0.01, 0.01, 0.01, 0.02}, "0.0120"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ionMeanText(c.readings), QString::fromUtf8(c.p7)) << c.p7;
}

// --- lightweight pieces -------------------------------------------------------------------

TEST(LightweightCalc, RunOneRoundedRunTwoNotAndTheMeanOfTheRunsThatHaveOne)
{
    const struct {
        const char *name;
        double w1a, w3a, w1b, w3b;
        double L1, L2;  // L2 compared at 6 decimals
        const char *kk;
    } cases[] = {
        {"the worked case", 12.3, 2500, 10.0, 2400, 0.49, 0.416667, "0.45"},
        {"run 2 without W3", 12.3, 2500, 10.0, 0, 0.49, 0, "0.49"},
        {"run 1 without W3", 5, 0, 10.0, 2400, 0, 0.416667, "0.42"},
        {"no run", 5, 0, 0, 0, 0, 0, ""},
    };
    for (const auto &c : cases) {
        const LightweightResult got = computeLightweight(c.w1a, c.w3a, c.w1b, c.w3b);
        EXPECT_EQ(got.L1, c.L1) << c.name;
        EXPECT_EQ(roundHalfAway(got.L2, 6), c.L2) << c.name;
        EXPECT_EQ(got.kk, QString::fromUtf8(c.kk)) << c.name;
    }
}

// --- soft stone ---------------------------------------------------------------------------

// The worked case, each fraction tested whole (no tested mass), and the same fractions with
// a portion of each tested: the ratios are then over the portions.
const SoftStoneRun kExample{{1000, 400, 1500, 1500, 600}, {}, {20, 10, 30, 15, 6}};
const SoftStoneRun kPortions{{1000, 400, 1500, 1500, 600}, {500, 200, 700, 700, 300}, {20, 10, 30, 15, 6}};

QStringList trimmed(const SoftTexts &texts)
{
    QStringList out;
    for (const QString &t : texts)
        out << t.trimmed();
    return out;
}

TEST(SoftStoneCalc, SharesRatiosTheSmallFractionRuleAndContributions)
{
    const struct {
        const char *name;
        SoftStoneRun run;
        QStringList shares, ratios, contributions;
        const char *F;
    } cases[] = {
        {"the worked case: fraction 2 takes the ratio of fraction 3", kExample,
         {"20.0", "8.0", "30.0", "30.0", "12.0"}, {"2.0", "2.0", "2.0", "1.0", "1.0"},
         {"0.4", "0.2", "0.6", "0.3", "0.1"}, "1.6"},
        {"a share of exactly 10.0 is not small; fraction 5 keeps its own",
         {{1000, 1000, 7000, 600, 400}, {}, {10, 20, 70, 6, 8}},
         {"10.0", "10.0", "70.0", "6.0", "4.0"}, {"1.0", "2.0", "1.0", "2.0", "2.0"},
         {"0.1", "0.2", "0.7", "0.1", "0.1"}, "1.2"},
        {"portions tested: 20 g in 500 g is 4.0; fraction 2 takes the 4.3 of fraction 3", kPortions,
         {"20.0", "8.0", "30.0", "30.0", "12.0"}, {"4.0", "4.3", "4.3", "2.1", "2.0"},
         {"0.8", "0.3", "1.3", "0.6", "0.2"}, "3.2"},
        {"1000 g of a 1500 g fraction tested with 20 g soft is 2.0, not 1.3",
         {{1500, 0, 0, 0, 0}, {1000, 0, 0, 0, 0}, {20, 0, 0, 0, 0}},
         {"100.0", "0.0", "0.0", "0.0", "0.0"}, {"2.0", "", "", "", ""}, {"2.0", "0.0", "0.0", "0.0", "0.0"}, "2.0"},
        {"an empty fraction 1 spends the rule and borrows no ratio: fraction 2 under 10 keeps its own",
         {{0, 300, 1500, 1500, 700}, {}, {0, 10, 30, 15, 7}},
         {"0.0", "7.5", "37.5", "37.5", "17.5"}, {"", "3.3", "2.0", "1.0", "1.0"},
         {"0", "0.3", "0.8", "0.4", "0.2"}, "1.7"},
        {"fraction 1 under 1 g reads 0.0 and takes fraction 2's ratio",
         {{0.5, 100, 0, 0, 0}, {}, {0, 2, 0, 0, 0}},
         {"0.5", "99.5", "0.0", "0.0", "0.0"}, {"2.0", "2.0", "", "", ""}, {"0.0", "2.0", "0.0", "0.0", "0.0"}, "2.0"},
        {"12.3 x 2.0 gives 0.246, 0.25, then 0.3",
         {{1230, 8770, 0, 0, 0}, {}, {24.6, 0, 0, 0, 0}},
         {"12.3", "87.7", "0.0", "0.0", "0.0"}, {"2.0", "0.0", "", "", ""}, {"0.3", "0.0", "0.0", "0.0", "0.0"}, "0.3"},
    };
    for (const auto &c : cases) {
        const SoftStoneResult got = computeSoftStone(c.run, 5);
        EXPECT_EQ(trimmed(got.shareText), c.shares) << c.name;
        EXPECT_EQ(trimmed(got.ratioText), c.ratios) << c.name;
        EXPECT_EQ(trimmed(got.contribText), c.contributions) << c.name;
        EXPECT_EQ(got.FText.trimmed(), QString::fromUtf8(c.F)) << c.name;
        EXPECT_TRUE(got.made) << c.name;
        for (const QString &t : got.ratioText)
            EXPECT_EQ(t.size(), 6) << c.name;
        EXPECT_EQ(got.contribText[0].size(), 4) << c.name;
    }
    // A run not made forms nothing to show or print.
    const SoftStoneResult empty = computeSoftStone({}, 5);
    EXPECT_FALSE(empty.made);
    EXPECT_EQ(empty.shareText, SoftTexts{});
    EXPECT_EQ(empty.ratioText, SoftTexts{});
    EXPECT_EQ(empty.contribText, SoftTexts{});
    EXPECT_EQ(empty.FText, QString());
    EXPECT_TRUE(computeSoftStone({{}, {}, {0, 0, 0, 0, 1}}, 5).made);
    const SoftStoneResult example = computeSoftStone(kPortions, 5);
    EXPECT_EQ(example.T, 5000);
    EXPECT_EQ(example.TT, 2400);
    EXPECT_EQ(roundHalfAway(example.shareSum, 1), 100.0);
    EXPECT_EQ(example.F, 3.2);
}

TEST(SoftStoneCalc, TheContentIsJudgedStrictlyBelowTheLimit)
{
    const struct {
        SoftStoneRun run;
        double limit;
        QString verdict;
    } cases[] = {
        {kExample, 5.0, kImpurityPass}, {kExample, 1.6, kImpurityFail}, {kExample, 1.7, kImpurityPass},
        // A run is judged once its fractions are weighed, against a limit typed; fractions
        // tested whole need no tested mass, and soft stones never found count as 0.
        {{}, 0.1, QString()}, {{}, 0, QString()},
        {{{}, {}, {0, 0, 5, 0, 0}}, 0.1, QString()},
        {{kExample.before, {}, {}}, 0.1, kImpurityPass},
        {{kExample.before, kPortions.tested, {}}, 0.1, kImpurityPass},
        {kPortions, 3.2, kImpurityFail}, {kPortions, 3.3, kImpurityPass},
        {kExample, 0, vmz::documents::kNoLimitWord},
        // Readings that contradict each other: a tested portion above its fraction, soft
        // stones above their tested portion.
        {{kExample.before, {500, 500, 700, 700, 300}, kExample.soft}, 5.0, QString()},
        {{kExample.before, kPortions.tested, {20, 210, 30, 15, 6}}, 5.0, QString()},
        {{kExample.before, {}, {20, 410, 30, 15, 6}}, 5.0, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(computeSoftStone(c.run, c.limit).verdict, c.verdict) << c.limit;
}

TEST(SoftStoneCalc, BackCalculations)
{
    // From the ratios shown: whole grams, 0 for a share under 10.
    EXPECT_EQ(softFromRatios(kExample, {2.0, 2.0, 2.04, 1.0, 1.0}), (SoftFive{20, 0, 31, 15, 6}));
    // From a typed content: 3.2 spreads as 0.8, 0.4, 1.2, 0.6 and 0.2.
    EXPECT_EQ(softFromResult(kExample, 3.2), (SoftFive{40, 0, 60, 30, 10}));
    const SoftStoneRun derived{kExample.before, kExample.tested, softFromResult(kExample, 3.2)};
    const SoftStoneResult again = computeSoftStone(derived, 5);
    EXPECT_EQ(trimmed(again.ratioText), (QStringList{"4.0", "4.0", "4.0", "2.0", "1.7"}));
    EXPECT_EQ(trimmed(again.contribText), (QStringList{"0.8", "0.3", "1.2", "0.6", "0.2"}));
    EXPECT_EQ(again.F, 3.1);
    // Nothing to spread over: the run's masses stay.
    // Over the tested portions: 4.3 % of 700 g is 30 g; 3.2 spreads as 0.8, 0.3, 1.3, 0.6, 0.2.
    EXPECT_EQ(softFromRatios(kPortions, {4.0, 4.3, 4.3, 2.1, 2.0}), (SoftFive{20, 0, 30, 15, 6}));
    EXPECT_EQ(softFromResult(kPortions, 3.2), (SoftFive{20, 0, 30.3, 14, 5}));
    const SoftStoneRun noSoft{kExample.before, kPortions.tested, {}};
    EXPECT_EQ(softFromResult(noSoft, 2.0), (SoftFive{}));
    const SoftStoneRun noBefore{{}, {}, {1, 2, 3, 4, 5}};
    EXPECT_EQ(softFromResult(noBefore, 2.0), (SoftFive{1, 2, 3, 4, 5}));
}

// --- coal and lignite ---------------------------------------------------------------------

TEST(CoalCalc, TheMeanOfTheRoundedPercentagesAgainstTheFixedLimit)
{
    const struct {
        const char *name;
        double f1, r1, f2, r2;
        bool computed;
        const char *pct1, *pct2, *kk;
        QString verdict;
    } cases[] = {
        {"0.3 and 0.7 give 0.50 and pass", 0.6, 200.0, 1.4, 200.0, true, "0.3", "0.7", "0.50", kImpurityPass},
        {"0.54 twice is 0.5 twice and passes", 1.08, 200.0, 1.08, 200.0, true, "0.5", "0.5", "0.50", kImpurityPass},
        {"0.3 and 0.8 give 0.55 and fail", 0.6, 200.0, 1.6, 200.0, true, "0.3", "0.8", "0.55", kImpurityFail},
        {"run 1 only is not computed", 0.6, 200.0, 0, 0, false, "", "", "", QString()},
        {"run 2 only is not computed", 0, 0, 1.4, 200.0, false, "", "", "", QString()},
        {"floating pieces heavier than the sample: no verdict", 250, 200.0, 1.4, 200.0, true, "125.0", "0.7", "62.9",
         QString()},
    };
    for (const auto &c : cases) {
        const CoalResult got = judgeCoal(c.f1, c.r1, c.f2, c.r2);
        EXPECT_EQ(got.computed, c.computed) << c.name;
        EXPECT_EQ(got.pct1Text.trimmed(), QString::fromUtf8(c.pct1)) << c.name;
        EXPECT_EQ(got.pct2Text.trimmed(), QString::fromUtf8(c.pct2)) << c.name;
        EXPECT_EQ(got.kk, QString::fromUtf8(c.kk)) << c.name;
        EXPECT_EQ(got.verdict, c.verdict) << c.name;
    }
}

}  // namespace
