// The standard-deviation document's figures and its generator, as tables of cases.
#include "concrete/stdev_calc.h"

#include <gtest/gtest.h>

#include <random>

using namespace vmz::concrete;

namespace {

TEST(StdevCalcTest, FiguresOfTheSets)
{
    const struct {
        const char *name;
        std::vector<StrengthSet> sets;
        double mean;
        std::optional<double> s, v, hj1, hj2, premium;
    } cases[] = {
        // Σ 138, Q 3202: s = √(28/5) = 2.37; v = 2.37/23 × 100 = 10.30; 0.85/0.691, 1/0.8216
        {"two sets", {{20, 21, 22}, {24, 25, 26}}, 23.0, 2.37, 10.30, 1.23, 1.22, 1.23},
        {"equal values", {{24, 24, 24}}, 24.0, 0, 0, 0.85, 1, 1},
        {"no sets", {}, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        // a blank set (the row a new document gets to type into) is no set: no figures
        {"zero strengths", {{0, 0, 0}}, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        // blank specimens are no values: 20 21 and 24 25 26 are five strengths, means 20.5
        // and 25; Σ 116, Q 2718: s = √((2718 − 116²/5)/4) = 2.59; v = 2.59/22.75 × 100
        {"blank specimens", {{20, 21, 0}, {24, 25, 26}, {0, 0, 0}}, 22.75, 2.59, 11.38, 1.29, 1.25, 1.29},
        {"one strength", {{24, 0, 0}}, 24.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        const StdevResult r = stdevResult(c.sets);
        EXPECT_EQ(r.mean, c.mean) << c.name;
        EXPECT_EQ(r.deviation, c.s) << c.name;
        EXPECT_EQ(r.variation, c.v) << c.name;
        EXPECT_EQ(r.hj1, c.hj1) << c.name;
        EXPECT_EQ(r.hj2, c.hj2) << c.name;
        EXPECT_EQ(r.premium, c.premium) << c.name;
    }
    const StdevResult two = stdevResult({{20, 21, 22}, {24, 25, 26}});
    EXPECT_EQ(two.sum, 138);
    EXPECT_EQ(two.squares, 3202);
    // The mean is of the set means at 1 decimal, unrounded itself.
    EXPECT_EQ(stdevResult({{20, 20, 21}, {20, 20, 20}}).mean, 20.15);
}

TEST(StdevCalcTest, GeneratorByTargetMean)
{
    EXPECT_EQ(stdevAmplitude(22.0), 2.0 / 3.0);
    EXPECT_EQ(stdevAmplitude(21.9), 0.4);
    EXPECT_EQ(stdevAmplitude(30.0), 1.0);
    EXPECT_EQ(stdevAmplitude(29.9), 2.0 / 3.0);

    // A = 24, S = 2.4 (B = 10), k = 1: set 1 c = 0.5 × 10 = 5 -> 22, 29, 20; set 2 c = 2.5 -> 25, 22, 25.5.
    std::vector<double> draws{0.5, 0.25};
    size_t at = 0;
    const auto sets = stdevTry(24, 2.4, 2, 1, [&] { return draws.at(at++); });
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0], (StrengthSet{22, 29, 20}));
    EXPECT_EQ(sets[1], (StrengthSet{25, 22, 25.5}));
    EXPECT_TRUE(stdevTry(0, 2, 3, 1, [] { return 0.5; }).empty());
}

TEST(StdevCalcTest, GenerationMeetsTheTargetOrGivesUp)
{
    std::mt19937 engine(11);
    const Uniform random = [&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); };
    const std::optional<StdevGenerated> made = stdevGenerate(24, 1.5, 10, stdevAmplitude(24), random);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->sets.size(), 10u);
    EXPECT_EQ(stdevResult(made->sets).deviation, 1.5);
    // Amplitude 0.4 cannot reach a deviation of 9 around 20.
    EXPECT_FALSE(stdevGenerate(20, 9, 10, stdevAmplitude(20), random));
    EXPECT_FALSE(stdevGenerate(24, 1.5, 0, 1, random));
}

}  // namespace
