// Particle shape of coarse aggregate: sample mass, unit volume mass T, the particle-shape
// percentage, their means and the verdict on both specimens. Worked by hand, half away
// from zero.
#include "aggregate/iptest_calc.h"

#include <gtest/gtest.h>

using namespace vmz::aggregate;

namespace {

// V 10 L, 16.25 - 1.3 = 14.95 kg -> T 1495, P 2.60 -> 1495 / 2600 x 100 = 57.50 -> 57.5
const IptestSpecimen kOne{10.0, 16.25, 1.3, 2.60};
// V 10 L, 16.6 - 1.3 = 15.3 kg -> T 1530, P 2.65 -> 57.74 -> 57.7
const IptestSpecimen kTwo{10.0, 16.6, 1.3, 2.65};

TEST(Iptest, ComputesEachSpecimenAndTheMeans)
{
    struct Case {
        const char *name;
        IptestSpecimen one, two;
        double m1, T1, pct1, m2, T2, pct2, SILPAN, IPAN;
    } cases[] = {
        {"both specimens", kOne, kTwo, 14.95, 1495, 57.5, 15.3, 1530, 57.7, 1513, 57.6},
        // 12.375 counts as 12.38: 12.38 - 1.3 = 11.08 -> T 1108 -> 1108 / 2600 x 100 = 42.62 -> 42.6
        {"syong at 2 decimals", {10.0, 12.375, 1.3, 2.60}, kTwo, 11.08, 1108, 42.6, 15.3, 1530, 57.7, 1319, 50.2},
        // 2.50 - 0.999 = 1.501 in 1 L and 2.50 - 0.998 = 1.502: the mean 1501.5 rounds away from zero.
        {"T 1501 and 1502", {1.0, 2.50, 0.999, 2.60}, {1.0, 2.50, 0.998, 2.60}, 1.501, 1501, 57.7, 1.502, 1502, 57.8, 1502,
         57.8},
        // Specimen 2 weighed empty is no measurement: the means are specimen 1's, not half of them.
        {"syong2 = yong2", kOne, {10.0, 1.3, 1.3, 2.65}, 14.95, 1495, 57.5, 0, 0, 0, 1495, 57.5},
        {"no container volume", kOne, {0.0, 16.6, 1.3, 2.65}, 14.95, 1495, 57.5, 15.3, 0, 0, 1495, 57.5},
        // Without its volume or its density a specimen has neither T nor a percentage.
        {"no density", kOne, {10.0, 16.6, 1.3, 0.0}, 14.95, 1495, 57.5, 15.3, 0, 0, 1495, 57.5},
        {"only specimen 2", {}, kTwo, 0, 0, 0, 15.3, 1530, 57.7, 1530, 57.7},
        {"nothing measured", {}, {}, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const IptestResult r = computeIptest({c.one, c.two}, 0);
        EXPECT_EQ(r.specimen[0].m, c.m1) << c.name;
        EXPECT_EQ(r.specimen[0].T, c.T1) << c.name;
        EXPECT_EQ(r.specimen[0].percent, c.pct1) << c.name;
        EXPECT_EQ(r.specimen[1].m, c.m2) << c.name;
        EXPECT_EQ(r.specimen[1].T, c.T2) << c.name;
        EXPECT_EQ(r.specimen[1].percent, c.pct2) << c.name;
        EXPECT_EQ(r.SILPAN, c.SILPAN) << c.name;
        EXPECT_EQ(r.IPAN, c.IPAN) << c.name;
    }
}

TEST(Iptest, PassesOnlyWhenEverySpecimenMeasuredReachesTheLimit)
{
    const struct {
        const char *name;
        IptestSpecimen one, two;
        double ip;
        const char *verdict;
    } cases[] = {
        {"specimen 1 equal to the limit", kOne, kTwo, 57.5, "합  격"},
        {"specimen 1 0.1 below, specimen 2 and the mean above", kOne, kTwo, 57.6, "불합격"},
        {"specimen 2 0.1 below", kTwo, kOne, 57.6, "불합격"},
        // A specimen not measured is not judged: the verdict is that of the specimens measured;
        // none measured, none; a blank limit judges nothing.
        {"a second specimen weighed empty", kOne, {10.0, 1.3, 1.3, 2.65}, 0.1, "합  격"},
        {"a second specimen without its density", kOne, {kTwo.volume, kTwo.syong, kTwo.yong, 0}, 57.6, "불합격"},
        {"no second specimen", kOne, {}, 57.5, "합  격"},
        {"no specimen", {}, {}, 57.5, ""},
        {"a blank limit", kOne, kTwo, 0, "기준없음"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(computeIptest({c.one, c.two}, c.ip).verdict, QString::fromUtf8(c.verdict)) << c.name;
}

}  // namespace
