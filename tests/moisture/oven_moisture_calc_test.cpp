// Oven-drying moisture: the log's repetitions, means and deviations with the dry masses for a
// typed mean surface water; the coarse surface-water runs with their texts, and the dry
// masses that give typed results.
#include "moisture/oven_moisture_calc.h"

#include "platform/text/number_text.h"

#include <gtest/gtest.h>

using namespace vmz::moisture;
using vmz::text::roundHalfAway;

namespace {

TEST(OvenMoisture, RepetitionsMeansAndDeviations)
{
    const struct {
        const char *name;
        OvenRepetitions reps;
        double Q;
        OvenResult want;
    } cases[] = {
        // 20 / 480 = 4.17; (4.17 - 1.5) / 1.015 = 2.63
        {"one repetition", {{{500.0, 480.0}, {0, 0}}}, 1.5, {{4.17, 0}, 4.17, {0, 0}, {2.6, 0}, 2.6, {0, 0}}},
        // 22 / 488 = 4.51, (4.51 - 1.5) / 1.015 = 2.97
        {"two repetitions", {{{500.0, 480.0}, {510.0, 488.0}}}, 1.5,
         {{4.17, 4.51}, 4.34, {-0.17, 0.17}, {2.6, 3.0}, 2.8, {-0.2, 0.2}}},
        // a lone second repetition is its own mean, not half of it
        {"lone second repetition", {{{0, 0}, {510.0, 488.0}}}, 1.5, {{0, 4.51}, 4.51, {0, 0}, {0, 3.0}, 3.0, {0, 0}}},
        // a dry mass without a mass before drying is no repetition: no -100.00 in the mean
        {"second without mass before drying", {{{500.0, 480.0}, {0, 488.0}}}, 1.5,
         {{4.17, 0}, 4.17, {0, 0}, {2.6, 0}, 2.6, {0, 0}}},
        {"absorption 0", {{{500.0, 480.0}, {0, 0}}}, 0, {{4.17, 0}, 4.17, {0, 0}, {4.2, 0}, 4.2, {0, 0}}},
        {"nothing weighed", {{{0, 0}, {0, 0}}}, 1.5, {}},
    };
    for (const auto &c : cases) {
        const OvenResult r = ovenMoisture(c.reps, c.Q);
        EXPECT_EQ(r.Z, c.want.Z) << c.name;
        EXPECT_EQ(r.Zmean, c.want.Zmean) << c.name;
        EXPECT_EQ(r.Zdev, c.want.Zdev) << c.name;
        EXPECT_EQ(r.S, c.want.S) << c.name;
        EXPECT_EQ(r.Smean, c.want.Smean) << c.name;
        EXPECT_EQ(r.Sdev, c.want.Sdev) << c.name;
    }
}

TEST(OvenMoisture, DryMassesForATypedMeanSurfaceWater)
{
    // Z' = 2.0 x 1.015 + 1.5 = 3.53; 500 / 1.0353 = 482.95
    const std::optional<OvenBackCalc> one = ovenDryMasses({{{500.0, 480.0}, {0, 0}}}, 1.5, 2.0, {0, 0});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->Zprime, 3.53);
    EXPECT_EQ(one->mD[0], 483.0);
    EXPECT_FALSE(one->mD[1]);  // no mass before drying: its dry mass stays
    // ... and the recompute shows 17 / 483 = 3.52 and (3.52 - 1.5) / 1.015 = 1.99
    const OvenResult again = ovenMoisture({{{500.0, 483.0}, {0, 0}}}, 1.5);
    EXPECT_EQ(again.Z[0], 3.52);
    EXPECT_EQ(again.Smean, 2.0);

    // The deviations shown are added, a typed one too: 3.53 - 0.17 and 3.53 + 0.17; a second
    // repetition with a mass before drying but no dry mass gets one.
    const std::optional<OvenBackCalc> two = ovenDryMasses({{{500.0, 480.0}, {510.0, 0}}}, 1.5, 2.0, {-0.17, 0.17});
    ASSERT_TRUE(two);
    EXPECT_EQ(two->mD[0], 483.7);  // 500 / 1.0336 = 483.75
    EXPECT_EQ(two->mD[1], 491.8);  // 510 / 1.0370 = 491.80
    EXPECT_FALSE(ovenDryMasses({{{500.0, 480.0}, {0, 0}}}, 1.5, -200.0, {0, 0}));
}

TEST(CoarseSurfaceWater, RunsGiveAbsorptionMoistureAndSurfaceWater)
{
    const struct {
        const char *name;
        SurfaceWaterRun run;
        double a, m;
        const char *s;
    } cases[] = {
        // a = 12 / 1000 = 1.20, m = 70 / 2000 = 3.5; s = 2.3 / 1.012 = 2.27
        {"worked example", {1012.0, 1000.0, 2070.0, 2000.0}, 1.20, 3.5, " 2.3"},
        {"no masses", {0, 0, 0, 0}, 0, 0, " 0.0"},
        // no dry mass (2): a 0, so s is m
        {"no dry mass (2)", {1012.0, 0, 2070.0, 2000.0}, 0, 3.5, " 3.5"},
        // A 0 beside a weighed B: a = -100, no surface water
        {"absorption -100", {0, 1000.0, 2070.0, 2000.0}, -100, 3.5, "    "},
        {"drier than absorbed", {1030.0, 1000.0, 2020.0, 2000.0}, 3.0, 1.0, "-1.9"},
    };
    for (const auto &c : cases) {
        const SurfaceWaterResult r = surfaceWater(c.run);
        EXPECT_EQ(r.absorption, c.a) << c.name;
        EXPECT_EQ(r.moisture, c.m) << c.name;
        EXPECT_EQ(r.surfaceText, QString::fromUtf8(c.s)) << c.name;
    }
}

TEST(CoarseSurfaceWater, TheTextIsFourWideWithOneDecimalWhereItFits)
{
    const struct {
        double s;
        const char *text;
    } cases[] = {{2.27, " 2.3"}, {123.4, " 123"}, {-12.34, " -12"}, {-9.94, "-9.9"}, {9999.5, "****"},
                 {99.94, "99.9"}, {99.95, " 100"}, {0, " 0.0"}};
    for (const auto &c : cases)
        EXPECT_EQ(surfaceWaterText(c.s), QString::fromUtf8(c.text)) << c.s;
}

TEST(CoarseSurfaceWater, DryMassesForTypedResults)
{
    const struct {
        const char *name;
        double A, C, a, s;
        bool given;
        double B, D;  // at the fields' one decimal
    } cases[] = {
        // m = 2.0 x 1.015 + 1.50 = 3.53; B = 1000 / 1.015, D = 2000 / 1.0353
        {"worked example", 1000.0, 2000.0, 1.50, 2.0, true, 985.2, 1931.8},
        // an absorption of 0 leaves the mass itself, not a dry mass of 0
        {"absorption 0", 1000.0, 2000.0, 0, 2.0, true, 1000.0, 1960.8},
        {"absorption and surface water 0", 1000.0, 2000.0, 0, 0, true, 1000.0, 2000.0},
        {"no mass (1)", 0, 2000.0, 1.5, 2.0, true, 0, 1931.8},
        {"absorption -100", 1000.0, 2000.0, -100, 2.0, false, 0, 0},
        // m = -150 x 1.01 + 1 = -150.5
        {"moisture below -100", 1000.0, 2000.0, 1.0, -150.0, false, 0, 0},
    };
    for (const auto &c : cases) {
        const std::optional<DryMasses> d = dryMassesFor(c.A, c.C, c.a, c.s);
        ASSERT_EQ(d.has_value(), c.given) << c.name;
        if (d) {
            EXPECT_EQ(roundHalfAway(d->B, 1), c.B) << c.name;
            EXPECT_EQ(roundHalfAway(d->D, 1), c.D) << c.name;
        }
    }
    EXPECT_EQ(roundHalfAway(moistureFor(1.50, 2.0), 2), 3.53);
}

}  // namespace
