// The fly-ash acceptance judgement: nineteen items, each against its limit column.
#include "binder/flyas_calc.h"

#include <gtest/gtest.h>

using namespace vmz::binder;

namespace {

// A document with only `item` measured, judged against `limits` given by item.
ItemVerdicts judgeOnly(int item, double value, const QList<double> &limits)
{
    const QList<ItemDef> &items = flyasItems();
    return judgeFlyas(
        [&](const QString &field) { return field == QString::fromUtf8(items[item - 1].field) ? value : 0.0; },
        [&](const QString &column) {
            for (qsizetype i = 0; i < items.size(); ++i)
                if (QString::fromUtf8(items[i].limitColumn) == column)
                    return limits.value(i);
            return 0.0;
        });
}

TEST(FlyasCalc, EachItemPassesAtItsLimitAndFailsBeyondItInItsDirection)
{
    const QList<double> limits = {1.95, 10, 4500, 105, 90, 100, 45, 1, 3, 1.5, 10, 3.5, 5, 1.1, 200, 0.02, 1.5, 0.8, 10};
    ASSERT_EQ(flyasItems().size(), 19);
    for (int item = 1; item <= 19; ++item) {
        const bool atLeast = flyasItems()[item - 1].rule.sense == Sense::AtLeast;
        const double limit = limits[item - 1];
        const ItemVerdicts at = judgeOnly(item, limit, limits);
        const ItemVerdicts out = judgeOnly(item, atLeast ? limit * 0.99 : limit * 1.01, limits);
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
    // The minimums: density, fineness, flow, the two activity indices and silicon dioxide.
    QList<int> minimums;
    for (int i = 0; i < 19; ++i)
        if (flyasItems()[i].rule.sense == Sense::AtLeast)
            minimums << i + 1;
    EXPECT_EQ(minimums, (QList<int>{1, 3, 4, 5, 6, 7}));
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
        const ItemVerdicts r = judgeOnly(c.item, c.value, none);
        EXPECT_EQ(r.verdicts[c.item - 1], c.verdict) << c.name;
        EXPECT_EQ(r.overall, c.verdict == kNoGood ? kNoGood : kGood) << c.name;
    }
}

}  // namespace
