// Unit volume mass and solid volume: per run B, F, M, Ms, solid volume and voids; the texts
// P1-P14 at their one-run and two-run widths; the verdicts on the numbers those texts read;
// the temperature fall-back and the back-calculation of the sample mass. Expected values
// worked by hand (decimal arithmetic, half away from zero).
#include "aggregate/gunit_calc.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vmz::aggregate;

namespace {

// Run 1: B 12.345 - 2.345 = 10.000, F 0.99821 / 10 = 0.0998, M 15.155 x 0.0998 = 1.51247 -> 1.512,
//   Ms 1.512 x 1.012 = 1.5301 -> 1.530, solid 1.512 / 2.65 x 101.2 = 57.74 -> 57.7, voids 42.3.
// Run 2: B 10.000, F 0.0998, M 15.2 x 0.0998 = 1.51696 -> 1.517, Ms 1.517 x 1.013 = 1.5367 -> 1.537,
//   solid 1.517 / 2.66 x 101.3 = 57.77 -> 57.8, voids 42.2.
const GunitRun kRun1{12.345, 2.345, 20.0, 0.99821, 17.5, 1.2, 2.65};
const GunitRun kRun2{12.4, 2.4, 22.0, 0.99780, 17.6, 1.3, 2.66};
const GunitRun kNoRun{};

TEST(GunitRun, ComputesEachQuantityAtItsRounding)
{
    struct Case {
        const char *name;
        GunitRun run;
        GunitRunResult want;
    } cases[] = {
        {"run 1", kRun1, {10.0, 0.0998, 1.512, 1.530, 57.7, 42.3}},
        {"run 2", kRun2, {10.0, 0.0998, 1.517, 1.537, 57.8, 42.2}},
        // The container filled with water weighs what the empty one does: nothing to divide by.
        {"no water mass", {5.0, 5.0, 20.0, 0.99821, 17.5, 1.2, 2.65}, {0.0, 0.0, 0.0, 0.0, 0.0, 100.0}},
        {"no SSD density", {12.345, 2.345, 20.0, 0.99821, 17.5, 1.2, 0.0}, {10.0, 0.0998, 1.512, 1.530, 0.0, 100.0}},
    };
    for (const Case &c : cases) {
        const GunitRunResult r = gunitRun(c.run);
        EXPECT_NEAR(r.B, c.want.B, 1e-12) << c.name;  // B is not rounded
        EXPECT_EQ(r.F, c.want.F) << c.name;
        EXPECT_EQ(r.M, c.want.M) << c.name;
        EXPECT_EQ(r.Ms, c.want.Ms) << c.name;
        EXPECT_EQ(r.solid, c.want.solid) << c.name;
        EXPECT_EQ(r.voids, c.want.voids) << c.name;
    }
}

TEST(GunitTexts, TakeTheOneRunOrTheTwoRunWidths)
{
    struct Case {
        const char *name;
        GunitRun second;
        bool twoRuns;
        std::array<const char *, 14> P;
    } cases[] = {
        {"one run: run 1's values", kNoRun, false,
         {"12.345", " 2.345", "10.000", "20.0", "  1.00", "    0.10", " 17.50", "   1.5", "1.20", "   1.5", "2.65",
          "  1.0", "57.7", "42.3"}},
        // A second run with its readings but cwwt2 0 is still a one-run document.
        {"cwwt2 0 with other readings", {0.0, 2.4, 22.0, 0.99780, 17.6, 1.3, 2.66}, false,
         {"12.345", " 2.345", "10.000", "20.0", "  1.00", "    0.10", " 17.50", "   1.5", "1.20", "   1.5", "2.65",
          "  1.0", "57.7", "42.3"}},
        {"two runs: plain means", kRun2, true,
         {"12.373", " 2.373", "10.000", "21.0", "0.99801", "  0.0998", " 17.55", " 1.515", "1.25", " 1.534", "2.66",
          "  1.0", "57.8", "42.3"}},
    };
    for (const Case &c : cases) {
        const GunitResult r = computeGunit({kRun1, c.second}, 0, 0);
        EXPECT_EQ(r.twoRuns, c.twoRuns) << c.name;
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(r.P[size_t(i)], QString::fromUtf8(c.P[size_t(i)])) << c.name << " P" << i + 1;
        if (!c.twoRuns) {
            EXPECT_EQ(r.run[1].F, 0.0) << c.name;
            EXPECT_EQ(r.run[1].Ms, 0.0) << c.name;
            EXPECT_EQ(r.run[1].voids, 0.0) << c.name;
        }
    }
}

TEST(GunitVerdicts, JudgeTheNumbersTheTextsReadAs)
{
    // Ms 1.46 per run: F 1 / 10 = 0.1, M 14.6 x 0.1 = 1.46, no absorption; solid 1.46 / 2.6 x 100 = 56.15 -> 56.2.
    const GunitRun ms146{10.0, 0.0, 20.0, 1.0, 14.6, 0.0, 2.6};
    struct Case {
        const char *name;
        GunitRun first, second;
        double gibiju, gihub;
        const char *pan, *pan1;
    } cases[] = {
        {"one run: P10 reads 1.5", ms146, kNoRun, 1.5, 56.2, "합  격", "합  격"},
        {"two runs: P10 reads 1.460", ms146, ms146, 1.5, 56.2, "불합격", "합  격"},
        {"solid volume 0.1 short", ms146, kNoRun, 1.4, 56.3, "합  격", "불합격"},
        // What was not measured is not judged; a blank limit judges nothing.
        {"no water mass", {5.0, 5.0, 20.0, 1.0, 14.6, 0.0, 2.6}, kNoRun, 0.1, 0.1, "", ""},
        {"no sample mass", {10.0, 0.0, 20.0, 1.0, 0.0, 0.0, 2.6}, kNoRun, 1.5, 56.2, "", ""},
        {"no density: the unit mass is judged, the solid volume not", {10.0, 0.0, 20.0, 1.0, 14.6, 0.0, 0.0}, kNoRun, 1.5,
         56.2, "합  격", ""},
        {"run 2 begun, not filled", ms146, {10.0, 0.0, 20.0, 1.0, 0.0, 0.0, 2.6}, 1.5, 56.2, "", ""},
        {"blank limits", ms146, kNoRun, 0, 0, "기준 없음", "기준 없음"},
    };
    for (const Case &c : cases) {
        const GunitResult r = computeGunit({c.first, c.second}, c.gibiju, c.gihub);
        EXPECT_EQ(r.PAN, QString::fromUtf8(c.pan)) << c.name;
        EXPECT_EQ(r.PAN1, QString::fromUtf8(c.pan1)) << c.name;
    }
}

TEST(GunitTemperature, OutsideFourToThirtyBecomesTwenty)
{
    const struct {
        double typed, stored;
    } cases[] = {{3.9, 20.0}, {4.0, 4.0}, {30.0, 30.0}, {30.1, 20.0}, {0.0, 20.0}, {-1.0, 20.0}, {18.5, 18.5}};
    for (const auto &c : cases)
        EXPECT_EQ(gunitFallbackTemperature(c.typed), c.stored) << c.typed;
}

TEST(GunitBackCalc, GivesTheSampleMassThatYieldsTheTypedMs)
{
    for (double ms : {1.530, 1.6, 1.45, 0.0}) {
        const std::optional<double> gcsw = gunitSampleBackCalc(kRun1, ms);
        ASSERT_TRUE(gcsw) << ms;
        GunitRun again = kRun1;
        again.gcsw = *gcsw;
        EXPECT_EQ(gunitRun(again).Ms, ms) << ms;
    }
    // 1.6 / 1.012 / 0.0998 + 2.345, unrounded.
    EXPECT_NEAR(*gunitSampleBackCalc(kRun1, 1.6), 1.6 / 1.012 / 0.0998 + 2.345, 1e-12);

    const struct {
        const char *name;
        GunitRun run;
        double ms;
    } refused[] = {
        {"no water mass", {5.0, 5.0, 20.0, 0.99821, 17.5, 1.2, 2.65}, 1.5},
        {"a factor of 0 (no water unit mass)", {12.345, 2.345, 20.0, 0.0, 17.5, 1.2, 2.65}, 1.5},
        {"a negative mass", {12.345, 2.345, 20.0, 0.99821, 17.5, 1.2, 2.65}, -1.0},
    };
    for (const auto &r : refused)
        EXPECT_FALSE(gunitSampleBackCalc(r.run, r.ms)) << r.name;
}

}  // namespace
