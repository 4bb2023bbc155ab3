// Particle shape of crushed sand: water mass, container factor, unit volume mass and solid
// volume per specimen, the means decided pair by pair and the verdicts against the leading
// numbers of the limit texts. Worked by hand, half away from zero.
#include "aggregate/busunip_calc.h"

#include <gtest/gtest.h>

using namespace vmz::aggregate;

namespace {

// 2.000 - 1.000 = 1.000, 0.9982 / 1 = 0.9982, (2.650 - 1.000) x 0.9982 = 1.64703 -> 1.647,
// 1.647 / 2.60 x 100 = 63.3461...
const BusunipSpecimen kWorked{2.000, 1.000, 20.0, 0.9982, 2.650, 2.60};
// 2.100 - 1.100 = 1.000, 0.9980 / 1 = 0.998, (2.700 - 1.100) x 0.998 = 1.5968 -> 1.597, / 2.58 x 100 = 61.8992...
const BusunipSpecimen kSecond{2.100, 1.100, 21.0, 0.9980, 2.700, 2.58};

TEST(Busunip, TheWorkedSpecimen)
{
    const BusunipSpecimenResult r = busunipSpecimen(kWorked);
    EXPECT_NEAR(r.water, 1.0, 1e-12);
    EXPECT_EQ(r.factor, 0.9982);
    EXPECT_EQ(r.unit, 1.647);
    EXPECT_DOUBLE_EQ(r.solid, 1.647 / 2.60 * 100) << "not rounded";

    const struct {
        const char *name;
        BusunipSpecimen s;
        double factor, unit, solid;
    } zeros[] = {
        {"no water mass", {1.0, 1.0, 20.0, 0.9982, 2.650, 2.60}, 0, 0, 0},
        {"no density", {2.0, 1.0, 20.0, 0.9982, 2.650, 0}, 0.9982, 1.647, 0},
    };
    for (const auto &z : zeros) {
        const BusunipSpecimenResult s = busunipSpecimen(z.s);
        EXPECT_EQ(s.factor, z.factor) << z.name;
        EXPECT_EQ(s.unit, z.unit) << z.name;
        EXPECT_EQ(s.solid, z.solid) << z.name;
    }
}

TEST(Busunip, EachMeanDecidesOnItsOwnPair)
{
    // No second specimen, but its temperature fell back to 20 and its water unit mass is
    // stored: those two pairs average, every other mean is the first specimen's value.
    BusunipSpecimen none{};
    none.w_on = 20.0;
    none.wunit = 0.99821;
    const BusunipResult one = computeBusunip({kWorked, none}, QStringLiteral("1.60"), QStringLiteral("53"));
    const std::array<double, 10> want1 = {2.0, 1.0, 1.0, 20.0, (0.9982 + 0.99821) / 2, 0.9982, 2.65, 1.647, 2.60,
                                          1.647 / 2.60 * 100};
    for (size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(one.p[i], want1[i], 1e-12) << "p" << i + 1;
    EXPECT_EQ(one.P_U, QStringLiteral("합  격"));
    EXPECT_EQ(one.P_S, QStringLiteral("합  격"));

    const BusunipResult two = computeBusunip({kWorked, kSecond}, {}, {});
    EXPECT_DOUBLE_EQ(two.p[7], (1.647 + 1.597) / 2);
    EXPECT_DOUBLE_EQ(two.p[9], (1.647 / 2.60 * 100 + 1.597 / 2.58 * 100) / 2);
    EXPECT_DOUBLE_EQ(two.p[5], (0.9982 + 0.998) / 2);

    // Only the second density typed: p9 averages, p10 does not (specimen 2's solid volume is 0).
    BusunipSpecimen densityOnly{};
    densityOnly.density = 2.70;
    const BusunipResult partial = computeBusunip({kWorked, densityOnly}, {}, {});
    EXPECT_DOUBLE_EQ(partial.p[8], 2.65);
    EXPECT_DOUBLE_EQ(partial.p[9], 1.647 / 2.60 * 100);
}

TEST(Busunip, VerdictsReadTheLeadingNumberOfTheLimitTexts)
{
    // (2.3 - 1.0) x 1.0 = 1.300, 1.3 / 2.6 x 100 = 50.
    const BusunipSpecimen even{2.0, 1.0, 20.0, 1.0, 2.3, 2.6};
    const struct {
        const char *name;
        BusunipSpecimen s;
        const char *ubi, *sbi;
        const char *pu, *ps;
    } cases[] = {
        {"the worked example", kWorked, "1.60", "53", "합  격", "합  격"},
        {"means exactly at their limits", even, "1.3", "50", "합  격", "합  격"},
        {"limits 0.001 and 0.1 above", even, "1.301", "50.1", "불합격", "불합격"},
        {"limits above the means", kWorked, "1.648", "63.4 이상", "불합격", "불합격"},
        {"texts without a leading number are blank limits", kWorked, "이상", "", "기준 없음", "기준 없음"},
        {"a leading number with a unit", kWorked, "1.65kg/L", "63.3%", "불합격", "합  격"},
    };
    for (const auto &c : cases) {
        const BusunipResult r = computeBusunip({c.s, {}}, QString::fromUtf8(c.ubi), QString::fromUtf8(c.sbi));
        EXPECT_EQ(r.P_U, QString::fromUtf8(c.pu)) << c.name;
        EXPECT_EQ(r.P_S, QString::fromUtf8(c.ps)) << c.name;
    }
}

TEST(Busunip, WhatWasNotMeasuredIsNotJudged)
{
    const BusunipSpecimen even{2.0, 1.0, 20.0, 1.0, 2.3, 2.6};
    const struct {
        const char *name;
        BusunipSpecimen one, two;
        const char *pu, *ps;
    } cases[] = {
        {"nothing weighed", {}, {}, "", ""},
        {"the container not yet filled", {2.0, 1.0, 20.0, 1.0, 0, 2.6}, {}, "", ""},
        {"no density: the unit mass is judged", {2.0, 1.0, 20.0, 1.0, 2.3, 0}, {}, "합  격", ""},
        {"a second specimen begun and not filled waits", even, {2.0, 1.0, 20.0, 1.0, 0, 2.6}, "", ""},
        {"an empty container heavier than the filled one", {2.0, 2.5, 20.0, 1.0, 2.3, 2.6}, {}, "", ""},
    };
    for (const auto &c : cases) {
        const BusunipResult r = computeBusunip({c.one, c.two}, QStringLiteral("1.3"), QStringLiteral("50"));
        EXPECT_EQ(r.P_U, QString::fromUtf8(c.pu)) << c.name;
        EXPECT_EQ(r.P_S, QString::fromUtf8(c.ps)) << c.name;
    }
}

}  // namespace
