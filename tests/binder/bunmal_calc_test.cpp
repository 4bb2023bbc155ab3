// The cement fineness: bed volume, sample masses, both surface formulas, the means and the
// zero divisors.
#include "binder/bunmal_calc.h"
#include "binder/item_judgement.h"

#include <gtest/gtest.h>

using namespace vmz::binder;

namespace {

// Two complete runs with round masses, so that each expected figure can be worked by hand; only
// the kind varies. Cases change single readings from here.
BunmalReadings usual(const char *kind)
{
    BunmalReadings in;
    in.cell = {50, 50};
    in.mercury = {200, 200.2};
    in.bed = {60, 60};
    in.bedMercury = {150, 150.3};
    in.mercuryDensity = 13.534;
    in.standardDensity = 3.15;
    in.testDensity = 3.05;
    in.standardPorosity = 0.5;
    in.testPorosity = 0.53;
    in.standardTime = 50;
    in.testTime = {52, 53.5};
    in.standardSurface = 3320;
    in.kind = QString::fromUtf8(kind);
    return in;
}

TEST(BunmalCalc, BedVolumeSampleMassesAndBothSurfaceFormulas)
{
    // Run 1: 200 - 50 = 150 g of mercury fills the cell, 150 - 60 = 90 g lies over the bed, and
    // (150 - 90) / 13.534 = 4.4333. Run 2 gives 59.9 / 13.534 = 4.4259.
    const BunmalResult r = judgeBunmal(usual("보통 포틀랜드 1종"), 3000);
    EXPECT_EQ(r.fullMercury[0], 150.0);
    EXPECT_EQ(r.spaceMercury[0], 90.0);
    EXPECT_EQ(r.volume[0], 4.4333);
    EXPECT_EQ(r.volume[1], 4.4259);
    EXPECT_EQ(r.meanVolume, 4.4296);
    // Density x mean volume x (1 - porosity): 3.15 x 4.4296 x 0.5 = 6.9766, and 3.05 x 4.4296 x
    // 0.47 = 6.3498.
    EXPECT_EQ(r.standardMass, 6.9766);
    EXPECT_EQ(r.testMass, 6.3498);
    // 3320 x sqrt(52 / 50) = 3385.75, rounded to 3386; with 53.5 seconds it is 3434.
    EXPECT_EQ(r.surface[0], 3386.0);
    EXPECT_EQ(r.surface[1], 3434.0);
    EXPECT_EQ(r.meanSurface, 3410.0);
    EXPECT_EQ(r.verdict, kGood);

    // Without "포틀" in the kind: 3.31 x ppyo / smil.
    const BunmalResult slag = judgeBunmal(usual("고로슬래그 시멘트"), 3000);
    // The root is the same as above: 3385.75 x 3.31 / 3.05 = 3674.
    EXPECT_EQ(slag.surface[0], 3674.0);
    EXPECT_EQ(slag.surface[1], 3727.0);
    EXPECT_EQ(judgeBunmal(usual("슬래그포틀랜드"), 0).surface[0], 3386.0);  // "포틀" anywhere
}

TEST(BunmalCalc, OneRunZeroDivisorsAndTheLimit)
{
    // The limit is a minimum that is itself good: a mean of 3386 passes at 3386 and fails at 3387.
    // A limit of 0 is a real limit that is met, unlike the blank Limit(), which gives the no-limit
    // word.
    const struct {
        const char *name;
        // Alters the usual readings in place. The bed cases leave both surfaces as they were,
        // because the bed volume does not enter the surface formula.
        void (*change)(BunmalReadings &);
        Limit limit;
        double volume, surface1, surface2, mean;
        QString verdict;
    } cases[] = {
        {"one test run", [](BunmalReadings &in) { in.testTime[1] = 0; }, 3386, 4.4296, 3386, 0, 3386, kGood},
        {"one run below the limit", [](BunmalReadings &in) { in.testTime[1] = 0; }, 3387, 4.4296, 3386, 0, 3386, kNoGood},
        {"bed run 2 empty", [](BunmalReadings &in) { in.mercury[1] = 0, in.cell[1] = 0, in.bed[1] = 0, in.bedMercury[1] = 0; },
         0, 4.4333, 3386, 3434, 3410, kGood},
        {"bed run 2 negative", [](BunmalReadings &in) { in.bedMercury[1] = 300; }, 0, 4.4333, 3386, 3434, 3410, kGood},
        // A run not made is none of the mean's runs (half of run 2 was no mean).
        {"run 1 surface 0", [](BunmalReadings &in) { in.testTime[0] = 0; }, 3434, 4.4296, 0, 3434, 3434, kGood},
        {"bed run 1 empty", [](BunmalReadings &in) { in.mercury[0] = 0, in.cell[0] = 0, in.bed[0] = 0, in.bedMercury[0] = 0; },
         0, 4.4259, 3386, 3434, 3410, kGood},
        // No surface could be computed: nothing was measured to judge.
        {"no standard time", [](BunmalReadings &in) { in.standardTime = 0; }, 1, 4.4296, 0, 0, 0, QString()},
        {"a negative time ratio", [](BunmalReadings &in) { in.testTime = {-52, 0}; }, 0, 4.4296, 0, 0, 0, QString()},
        {"no mercury density", [](BunmalReadings &in) { in.mercuryDensity = 0; }, 0, 0, 3386, 3434, 3410, kGood},
        {"no standard surface", [](BunmalReadings &in) { in.standardSurface = 0; }, 2800, 4.4296, 0, 0, 0, QString()},
        {"a blank limit", [](BunmalReadings &) {}, Limit(), 4.4296, 3386, 3434, 3410, vmz::documents::kNoLimitWord},
        {"an empty document", [](BunmalReadings &in) { in = {}; }, 2800, 0, 0, 0, 0, QString()},
    };
    for (const auto &c : cases) {
        // Built anew for each case, so no change carries over to the next.
        BunmalReadings in = usual("보통 포틀랜드 1종");
        c.change(in);
        const BunmalResult r = judgeBunmal(in, c.limit);
        // Runs with no usable volume stay out of this mean: 300 g in bed run 2 makes its volume
        // negative, which leaves run 1's 4.4333 and not half of a sum.
        EXPECT_EQ(r.meanVolume, c.volume) << c.name;
        EXPECT_EQ(r.surface[0], c.surface1) << c.name;
        EXPECT_EQ(r.surface[1], c.surface2) << c.name;
        EXPECT_EQ(r.meanSurface, c.mean) << c.name;
        EXPECT_EQ(r.verdict, c.verdict) << c.name;
    }
    // A slag cement with no test density gives 0, never a division by zero.
    BunmalReadings in = usual("고로슬래그 시멘트");
    // The slag formula divides by the test density, and the sample mass multiplies by it, so both
    // results must come out as 0.
    in.testDensity = 0;
    const BunmalResult r = judgeBunmal(in, 0);
    EXPECT_EQ(r.surface[0], 0.0);
    EXPECT_EQ(r.testMass, 0.0);
}

}  // namespace
