// The 5 mm sieve test: retained shares, the means over the samples that count, and the
// retained mass a typed share stands for.
#include "moisture/sieve5_calc.h"

#include "platform/text/number_text.h"

#include <gtest/gtest.h>

using namespace vmz::moisture;

namespace {

TEST(Sieve5, SharesAndMeansOverTheSamplesThatCount)
{
    const struct {
        const char *name;
        SieveSample first, second;
        double share1, share2;
        const char *mean;
    } cases[] = {
        // 12.34 / 500 = 2.468 -> 2.5; 13.5 / 500 = 2.7; (2.5 + 2.7) / 2 = 2.6
        {"two samples", {500.0, 12.34}, {500.0, 13.5}, 2.5, 2.7, "    2.6"},
        {"second retained 0 counts as missing", {500.0, 12.34}, {500.0, 0}, 2.5, 0.0, "    2.5"},
        {"second without mass", {500.0, 12.34}, {0, 13.5}, 2.5, 0.0, "    2.5"},
        // a lone second sample is its own mean, not half of it
        {"lone second sample", {0, 0}, {500.0, 20.0}, 0.0, 4.0, "    4.0"},
        {"nothing weighed", {0, 0}, {0, 0}, 0.0, 0.0, ""},  // no sample: no mean
        // 2.5 and 2.6: the decimal mean 2.55 rounds up
        {"mean half away", {500.0, 12.5}, {500.0, 13.0}, 2.5, 2.6, "    2.6"},
        {"all retained", {500.0, 500.0}, {500.0, 500.0}, 100.0, 100.0, "  100.0"},
        {"share rounds half away", {400.0, 0.2}, {0, 0}, 0.1, 0.0, "    0.1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(retainedShare(c.first), c.share1) << c.name;
        EXPECT_EQ(retainedShare(c.second), c.share2) << c.name;
        EXPECT_EQ(meanText(c.first, c.second), QString::fromUtf8(c.mean)) << c.name;
    }
}

TEST(Sieve5, ATypedShareGivesItsRetainedMass)
{
    const struct {
        double mass, share, retained;  // retained at the field's two decimals
    } cases[] = {{600.0, 4.5, 27.00}, {500.0, 2.5, 12.50}, {0, 3.0, 0}, {333.3, 3.0, 10.00}, {1234.5, 0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(vmz::text::roundHalfAway(retainedFor(c.mass, c.share), 2), c.retained) << c.mass << " " << c.share;
}

}  // namespace
