// The loss on ignition over three ignitions and the moisture content.
#include "binder/gang_calc.h"
#include "binder/item_judgement.h"

#include "platform/text/number_text.h"

#include <gtest/gtest.h>

using namespace vmz::binder;
using vmz::text::roundHalfAway;

namespace {

// The loss runs from the first mass before ignition to the last mass after it, so the ignitions
// between do not enter it: (1.0 - 0.9694) / 1.0 x 100 = 3.06, given as 3.1.
TEST(GangCalc, MassesLostLossOnIgnitionAndVerdict)
{
    // A plain number in the limit column is a limit that was typed, 0 included, while Limit() is a
    // blank one that gives the no-limit word.
    const struct {
        const char *name;
        GangMasses masses;
        Limit limit;
        double g1, g2, g3, loss;  // the differences as shown (1 decimal); 0 for an ignition not weighed
        QString verdict;
    } cases[] = {
        {"the worked figures", {{1.0, 0.97, 0.9695}, {0.97, 0.9695, 0.9694}}, 5, 30.0, 0.5, 0.1, 3.1, kGood},
        {"no masses", {}, 5, 0, 0, 0, 0, QString()},
        {"third ignition missing", {{1.0, 0.97, 0.9695}, {0.97, 0.9695, 0}}, 5, 30.0, 0.5, 0, 0, QString()},
        {"no loss at all", {{1.0, 0, 0}, {0, 0, 1.0}}, 5, 0, 0, 0, 0, kGood},
        {"a blank limit", {{1.0, 0, 0}, {0, 0, 0.999}}, Limit(), 0, 0, 0, 0.1, vmz::documents::kNoLimitWord},
        {"loss at its limit", {{2.0, 0, 0}, {0, 0, 1.9}}, 5, 0, 0, 0, 5.0, kGood},
        {"loss above", {{2.0, 0, 0}, {0, 0, 1.898}}, 5, 0, 0, 0, 5.1, kNoGood},
        {"a limit typed as 0 fails any loss", {{1.0, 0, 0}, {0, 0, 0.999}}, 0, 0, 0, 0, 0.1, kNoGood},
    };
    for (const auto &c : cases) {
        const GangResult r = judgeGang(c.masses, c.limit);
        EXPECT_EQ(roundHalfAway(r.lost[0], 1), c.g1) << c.name;
        EXPECT_EQ(roundHalfAway(r.lost[1], 1), c.g2) << c.name;
        EXPECT_EQ(roundHalfAway(r.lost[2], 1), c.g3) << c.name;
        // Compared without rounding here, unlike the differences above: judgeGang itself returns
        // the loss at one decimal.
        EXPECT_EQ(r.loss, c.loss) << c.name;
        EXPECT_EQ(r.verdict, c.verdict) << c.name;
        // A loss of 0 is ambiguous on its own. This flag separates "no loss at all", which is
        // judged, from masses not weighed, which get no verdict.
        EXPECT_EQ(r.lossMeasured, c.masses.before[0] != 0 && c.masses.after[2] != 0) << c.name;
    }
}

TEST(GangCalc, MoistureOnlyWithADryingSampleMass)
{
    // 0.01 / 3 x 100 = 0.333 comes back as 0.33, at two decimals. With a sample mass of 0 both
    // results stay 0, so nothing is divided by it.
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
