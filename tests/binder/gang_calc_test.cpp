// The loss on ignition over three ignitions and the moisture content.
#include "binder/gang_calc.h"
#include "binder/item_judgement.h"

#include "platform/text/number_text.h"

#include <gtest/gtest.h>

using namespace vmz::binder;
using vmz::text::roundHalfAway;

namespace {

TEST(GangCalc, MassesLostLossOnIgnitionAndVerdict)
{
    const struct {
        const char *name;
        GangMasses masses;
        double limit;
        double g1, g2, g3, loss;  // the differences as shown (1 decimal)
        QString verdict;
    } cases[] = {
        {"the worked figures", {{1.0, 0.97, 0.9695}, {0.97, 0.9695, 0.9694}}, 5, 30.0, 0.5, 0.1, 3.1, kGood},
        {"no masses", {}, 5, 0, 0, 0, 0, kGood},
        {"third ignition missing", {{1.0, 0.97, 0.9695}, {0.97, 0.9695, 0}}, 5, 30.0, 0.5, 969.5, 0, kGood},
        {"loss at its limit", {{2.0, 0, 0}, {0, 0, 1.9}}, 5, 2000.0, 0, 0, 5.0, kGood},
        {"loss above", {{2.0, 0, 0}, {0, 0, 1.898}}, 5, 2000.0, 0, 0, 5.1, kNoGood},
        {"no row: any loss fails", {{1.0, 0, 0}, {0, 0, 0.999}}, 0, 1000.0, 0, 0, 0.1, kNoGood},
        {"a heavier sample loses a negative mass and passes", {{1.0, 0, 0}, {1.002, 0, 1.01}}, 0, -2.0, 0, 0, -1.0,
         kGood},
    };
    for (const auto &c : cases) {
        const GangResult r = judgeGang(c.masses, c.limit);
        EXPECT_EQ(roundHalfAway(r.lost[0], 1), c.g1) << c.name;
        EXPECT_EQ(roundHalfAway(r.lost[1], 1), c.g2) << c.name;
        EXPECT_EQ(roundHalfAway(r.lost[2], 1), c.g3) << c.name;
        EXPECT_EQ(r.loss, c.loss) << c.name;
        EXPECT_EQ(r.verdict, c.verdict) << c.name;
    }
}

TEST(GangCalc, MoistureOnlyWithADryingSampleMass)
{
    const struct {
        double wei, cwei, lost, moisture;
    } cases[] = {{50, 49.8, 0.2, 0.4}, {3, 2.99, 0.01, 0.33}, {0, 12, 0, 0}, {10, 10, 0, 0}};
    for (const auto &c : cases) {
        GangMasses m;
        m.wei = c.wei;
        m.cwei = c.cwei;
        const GangResult r = judgeGang(m, 5);
        EXPECT_EQ(roundHalfAway(r.moistureLost, 4), c.lost) << c.wei;
        EXPECT_EQ(r.moisture, c.moisture) << c.wei;
    }
}

}  // namespace
