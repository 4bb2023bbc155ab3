// Aggregate correction factor: Fs and Cs, the factor of each run from the water added, the
// mean of the rounded factors (always halved) and the whole-unit total of the mix.
#include "aggregate/gulgae_calc.h"

#include <gtest/gtest.h>

using namespace vmz::aggregate;

namespace {

TEST(Gulgae, MassesFactorsAndTheirMean)
{
    const struct {
        const char *name;
        GulgaeReadings r;
        double Fs, Cs;
        const char *f1, *f2, *mean;
    } cases[] = {
        // 7 / 30 x 840 = 196, x 1050 = 245; 1.02 x 50 / 70 = 0.7286, 1.02 x 55 / 70 = 0.8014; 0.75 -> 0.8
        {"the worked test", {7, 30, 840, 1050, {50, 55}}, 196.00, 245.00, "0.7", "0.8", " 0.8"},
        // A run not done has no factor, and there is no mean of one run.
        {"run 2 left at 0", {7, 30, 840, 1050, {55, 0}}, 196.00, 245.00, "0.8", "", ""},
        // S 10.2: the factor is m / 100; (1.2 + 1.5) / 2 = 1.35 -> 1.4 from the rounded factors
        {"the mean of rounded factors", {10.2, 30, 840, 1050, {120, 150}}, 285.60, 357.00, "1.2", "1.5", " 1.4"},
        // 1.15 -> 1.2 and 1.34 -> 1.3: 1.25 -> 1.3, where the unrounded 1.245 would give 1.2
        {"rounded before the mean", {10.2, 30, 840, 1050, {115, 134}}, 285.60, 357.00, "1.2", "1.3", " 1.3"},
        {"no batch volume", {7, 0, 840, 1050, {50, 55}}, 0, 0, "0.7", "0.8", " 0.8"},
        {"no fine aggregate", {7, 30, 0, 1050, {50, 55}}, 0, 245.00, "0.7", "0.8", " 0.8"},
        {"no coarse aggregate", {7, 30, 840, 0, {50, 55}}, 196.00, 0, "0.7", "0.8", " 0.8"},
        {"no sample volume", {0, 30, 840, 1050, {50, 55}}, 0, 0, "", "", ""},
        // 7 / 3 x 100 = 233.333 -> 233.33
        {"Fs at 2 decimals", {7, 3, 100, 0.5, {0, 0}}, 233.33, 1.17, "", "", ""},
    };
    for (const auto &c : cases) {
        const GulgaeResult r = computeGulgae(c.r);
        EXPECT_EQ(r.Fs, c.Fs) << c.name;
        EXPECT_EQ(r.Cs, c.Cs) << c.name;
        EXPECT_EQ(r.factor[0], QString::fromUtf8(c.f1)) << c.name;
        EXPECT_EQ(r.factor[1], QString::fromUtf8(c.f2)) << c.name;
        EXPECT_EQ(r.mean, QString::fromUtf8(c.mean)) << c.name;
    }
}

TEST(Gulgae, TheMixTotalIsRoundedToWholeUnits)
{
    const struct {
        std::array<double, 18> q;
        double total;
    } cases[] = {
        {{}, 0},
        {{500, 480, 0, 0, 820.5, 0, 320, 0, 0, 170, 0, 2.4, 0, 0, 0, 0, 0, 0}, 2293},  // 2292.9
        {{0.5}, 1},
        {{1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.25, 1.25, 0, 0, 0, 0, 0}, 1003},  // 1002.5 away from zero
    };
    for (const auto &c : cases)
        EXPECT_EQ(gulgaeMixTotal(c.q), c.total);
}

}  // namespace
