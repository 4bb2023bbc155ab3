// The chloride content by titration and by ion electrode (the form `conjil`), compared
// exactly at 3 decimals.
#include "concrete/chloride_calc.h"

#include <gtest/gtest.h>

using namespace vmz::concrete;

namespace {

// Verdicts are compared character for character: the pass text has two spaces inside it and the
// unjudged one is six spaces, not an empty string, so a change of spacing fails these tests.
const char *const kPass = "합  격";
const char *const kFail = "불합격";
const char *const kBlank = "      ";

// Q = (A - B) x F x 1000 / V x 0.5: 250 and 300; with W 175, C = 0.04375 and 0.0525.
constexpr TitrationRun kRun1{5.2, 0.2, 1.0, 10, 0.5};
// Differs from the first run only in its first reading: (6.2 - 0.2) x 1000 / 10 x 0.5 = 300.
constexpr TitrationRun kRun2{6.2, 0.2, 1.0, 10, 0.5};

// Each run is rounded to 3 decimals before the mean is taken: 0.044 and 0.053 average to 0.0485,
// expected as 0.049, where 0.04375 and 0.0525 would give 0.048. A run that is left out shows 0 and
// does not count in the divisor.
TEST(ChlorideCalc, Titration)
{
    // The c values follow from yum x water / 1,000,000, so 250 with water 175 gives 0.04375,
    // expected as 0.044.
    const struct {
        const char *what;
        double water;
        TitrationRun run1, run2;
        double gicl;
        double yum1, yum2, c1, c2, ave;
        const char *pa1;
    } cases[] = {
        {"two runs: the mean of both", 175, kRun1, kRun2, 0.3, 250, 300, 0.044, 0.053, 0.049, kPass},
        {"no second run: the first alone", 175, kRun1, {0, 0.2, 1.0, 10, 0.5}, 0.3, 250, 0, 0.044, 0, 0.044, kPass},
        {"an incomplete second run does not halve the first", 175, kRun1, {6.2, 0.2, 0, 10, 0.5}, 0.3, 250, 0, 0.044, 0,
         0.044, kPass},
        {"a blank volume of 0 leaves the run out", 175, {5.2, 0, 1.0, 10, 0.5}, kRun2, 0.3, 0, 300, 0, 0.053, 0.053, kPass},
        {"no sample quantity leaves the run out", 175, {5.2, 0.2, 1.0, 0, 0.5}, kRun2, 0.3, 0, 300, 0, 0.053, 0.053, kPass},
        // 0 and 0.0525: the mean 0.02625 -> 0.026
        {"a factor of 0 is a complete run of 0", 175, {5.2, 0.2, 1.0, 10, 0}, kRun2, 0.3, 0, 300, 0, 0.053, 0.027, kPass},
        {"A below B: a negative content passes", 175, {0.2, 5.2, 1.0, 10, 0.5}, {0, 0, 0, 0, 0}, 0.3, -250, 0, -0.044, 0,
         -0.044, kPass},
        {"a mean equal to the limit passes", 175, kRun1, {}, 0.044, 250, 0, 0.044, 0, 0.044, kPass},
        {"a mean above the limit fails", 175, kRun1, {}, 0.043, 250, 0, 0.044, 0, 0.044, kFail},
        {"no mix: the concentrations without a verdict", 0, kRun1, kRun2, 0.3, 250, 300, 0, 0, 0, kBlank},
        {"no limit: measured, not judged", 175, kRun1, {}, 0, 250, 0, 0.044, 0, 0.044, "기준없음"},
        {"no readings: no verdict", 175, {}, {}, 0.3, 0, 0, 0, 0, 0, kBlank},
    };
    for (const auto &c : cases) {
        ChlorideInput in;
        in.water = c.water;
        in.runs = {c.run1, c.run2};
        in.gicl = c.gicl;
        const ChlorideResult r = chloride(in);
        EXPECT_EQ(r.yum[0], c.yum1) << c.what;
        EXPECT_EQ(r.yum[1], c.yum2) << c.what;
        EXPECT_EQ(r.c[0], c.c1) << c.what;
        EXPECT_EQ(r.c[1], c.c2) << c.what;
        EXPECT_EQ(r.ave, c.ave) << c.what;
        EXPECT_EQ(r.pa1, QString::fromUtf8(c.pa1)) << c.what;
    }
}

// A reading is converted as cl x water / 100, so 0.1 with water 175 gives 0.175. Only positive
// readings among the first four enter the mean, and the verdict goes by the rounded mean: 1.201 /
// 4 = 0.30025 still passes as 0.3.
TEST(ChlorideCalc, IonElectrode)
{
    const struct {
        const char *what;
        double water;
        std::array<double, 5> cl;
        std::array<double, 4> kg;
        double ave1;
        const char *pa2;
    } cases[] = {
        {"four readings", 175, {0.1, 0.1, 0.2, 0.2, 0}, {0.175, 0.175, 0.35, 0.35}, 0.263, kPass},
        {"run 3 empty: three readings", 175, {0.1, 0.1, 0, 0.2, 0}, {0.175, 0.175, 0, 0.35}, 0.233, kPass},
        {"only run 3", 175, {0, 0, 0.2, 0, 0}, {0, 0, 0.35, 0}, 0.35, kFail},
        {"only run 1", 175, {0.1, 0, 0, 0, 0}, {0.175, 0, 0, 0}, 0.175, kPass},
        {"1.201 over four is 0.300 and passes", 100, {0.3, 0.3, 0.3, 0.301, 0}, {0.3, 0.3, 0.3, 0.301}, 0.3, kPass},
        {"0.301 fails", 100, {0.301, 0, 0, 0, 0}, {0.301, 0, 0, 0}, 0.301, kFail},
        {"a negative reading is converted, not counted", 100, {-0.1, 0.1, 0, 0, 0}, {-0.1, 0.1, 0, 0}, 0.1, kPass},
        {"the fifth reading is no part of the mean", 100, {0.1, 0, 0, 0, 1.0}, {0.1, 0, 0, 0}, 0.1, kPass},
        {"no mix: no verdict", 0, {0.1, 0.1, 0, 0, 0}, {0, 0, 0, 0}, 0, kBlank},
        {"no readings: no verdict", 175, {0, 0, 0, 0, 0}, {0, 0, 0, 0}, 0, kBlank},
    };
    for (const auto &c : cases) {
        // The limit gicl is left at its default, yet 0.3 passes and 0.301 fails: these verdicts do
        // not depend on a limit set by the test.
        ChlorideInput in;
        in.water = c.water;
        in.cl = c.cl;
        const ChlorideResult r = chloride(in);
        // The table expects values for four readings; the conversion of the fifth is checked on
        // its own below.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(r.clKg[i], c.kg[i]) << c.what << " run " << i + 1;
        EXPECT_EQ(r.ave1, c.ave1) << c.what;
        EXPECT_EQ(r.pa2, QString::fromUtf8(c.pa2)) << c.what;
    }
    ChlorideInput fifth;
    fifth.water = 100;
    fifth.cl[4] = 1.0;
    EXPECT_EQ(chloride(fifth).clKg[4], 1.0);
}

TEST(ChlorideCalc, UnitWaterText)
{
    ChlorideInput in;
    // One decimal, padded on the left to five characters: a water of 0 gets two leading spaces,
    // while 175.04 fills the width.
    EXPECT_EQ(chloride(in).waterText, QStringLiteral("  0.0"));
    in.water = 175.04;
    EXPECT_EQ(chloride(in).waterText, QStringLiteral("175.0"));
}

}  // namespace
