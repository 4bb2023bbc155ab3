// The fly-ash acceptance judgement: nineteen items, each against its limit column.
#include "binder/flyas_calc.h"
#include "binder/item_judgement.h"

#include <gtest/gtest.h>

using namespace vmz::binder;

namespace {

QList<double> only(int item, double value)
{
    QList<double> v(19, 0.0);
    v[item - 1] = value;
    return v;
}

TEST(FlyasCalc, EachItemPassesAtItsLimitAndFailsBeyondItInItsDirection)
{
    const QList<double> limits = {1.95, 10, 4500, 105, 90, 100, 45, 1, 3, 1.5, 10, 3.5, 5, 1.1, 200, 0.02, 1.5, 0.8, 10};
    for (int item = 1; item <= 19; ++item) {
        const bool atLeast = flyasItems()[item - 1].atLeast;
        const double limit = limits[item - 1];
        const double beyond = atLeast ? limit * 0.99 : limit * 1.01;
        const FlyasResult at = judgeFlyas(only(item, limit), limits);
        const FlyasResult out = judgeFlyas(only(item, beyond), limits);
        EXPECT_EQ(at.verdicts[item - 1], kGood) << item;
        EXPECT_EQ(at.overall, kGood) << item;
        EXPECT_EQ(out.verdicts[item - 1], kNoGood) << item;
        EXPECT_EQ(out.overall, kNoGood) << item;
        for (int other = 0; other < 19; ++other) {
            if (other != item - 1) {
                EXPECT_EQ(out.verdicts[other], QString()) << item << " leaves " << other + 1;
            }
        }
    }
}

TEST(FlyasCalc, OnlyValuesAboveZeroAreJudgedAndNoRowJudgesAgainstZero)
{
    const QList<double> none(19, 0.0);
    const struct {
        const char *name;
        int item;
        double value;
        QString verdict;
    } cases[] = {
        {"nothing entered", 1, 0, QString()},
        {"a negative density is not judged", 1, -2, QString()},
        {"density 1.0 against 0", 1, 1.0, kGood},
        {"moisture 0.1 against 0", 8, 0.1, kNoGood},
        {"fineness against 0", 3, 3000, kGood},
        {"soluble phosphate against 0", 15, 1, kNoGood},
    };
    for (const auto &c : cases) {
        const FlyasResult r = judgeFlyas(only(c.item, c.value), none);
        EXPECT_EQ(r.verdicts[c.item - 1], c.verdict) << c.name;
        EXPECT_EQ(r.overall, c.verdict == kNoGood ? kNoGood : kGood) << c.name;
    }
    const QList<FlyasItem> &items = flyasItems();
    ASSERT_EQ(items.size(), 19);
    EXPECT_STREQ(items[14].field, "수용인산염");
    EXPECT_STREQ(items[16].limitColumn, "알카리");
    EXPECT_STREQ(items[17].limitColumn, "안정도");
}

}  // namespace
