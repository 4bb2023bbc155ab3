// The fly-ash acceptance judgement: nineteen items, each against its limit column.
#include "binder/flyas_calc.h"

#include <gtest/gtest.h>

using namespace vmz::binder;
namespace documents = vmz::documents;

namespace {

// A document with only `item` measured (or every item at its limit when `item` is 0), judged
// against `limits` given by item (none: a row that leaves them blank).
ItemVerdicts judgeOnly(int item, double value, const QList<Limit> &limits)
{
    // judgeFlyas asks for readings and limits by name through two callbacks. Both turn the name
    // into a position in flyasItems(), so the limits passed in must follow that order.
    const QList<ItemDef> &items = flyasItems();
    const auto index = [&](const QString &name, bool field) {
        for (qsizetype i = 0; i < items.size(); ++i)
            if (QString::fromUtf8(field ? items[i].field : items[i].limitColumn) == name)
                return i;
        // QList::value accepts -1 and returns an empty Limit, so an unknown column has no limit
        // and an unknown field reads as 0, which means not measured.
        return qsizetype(-1);
    };
    return judgeFlyas(
        [&](const QString &field) {
            const qsizetype i = index(field, true);
            // For item 0 the limit itself is the reading and the value argument is ignored; a
            // blank limit then reads as 0.
            return item == 0 ? limits.value(i).value_or(0) : i == item - 1 ? value : 0.0;
        },
        [&](const QString &column) { return limits.value(index(column, false)); });
}

TEST(FlyasCalc, EachItemPassesAtItsLimitAndFailsBeyondItInItsDirection)
{
    // The loop dereferences each entry, so none may be empty. They are also above zero, because a
    // reading of 0 at its limit would not be judged.
    const QList<Limit> limits = {1.95, 10, 4500, 105, 90, 100, 45, 1, 3, 1.5, 10, 3.5, 5, 1.1, 200, 0.02, 1.5, 0.8, 10};
    ASSERT_EQ(flyasItems().size(), 19);
    for (int item = 1; item <= 19; ++item) {
        const bool atLeast = flyasItems()[item - 1].rule.sense == Sense::AtLeast;
        const double limit = *limits[item - 1];
        const ItemVerdicts at = judgeOnly(item, limit, limits);
        // One percent beyond the limit: item 1 tries 1.9305 against 1.95, item 2 tries 10.1
        // against 10. The direction is taken from the item's own rule, so a wrong sense would go
        // unnoticed here; the list of minimums below pins it.
        const ItemVerdicts out = judgeOnly(item, atLeast ? limit * 0.99 : limit * 1.01, limits);
        EXPECT_EQ(at.verdicts[item - 1], kGood) << item;
        EXPECT_EQ(at.overall, QString()) << item;  // eighteen items still to be measured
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
    EXPECT_EQ(judgeOnly(0, 0, limits).overall, kGood);  // all nineteen at their limits
}

TEST(FlyasCalc, OnlyValuesAboveZeroAreJudgedAndABlankLimitJudgesNothing)
{
    // These are nineteen empty limits, while the next list holds nineteen real limits of 0.
    // Comparing the two shows that blank and 0 are kept apart.
    const QList<Limit> none(19);
    QList<Limit> zero(19, 0.0);
    const struct {
        const char *name;
        int item;
        double value;
        // A reference, so both lists must outlive the table.
        const QList<Limit> &limits;
        QString verdict;
    } cases[] = {
        {"nothing entered", 1, 0, zero, QString()},
        {"a negative density is not judged", 1, -2, zero, QString()},
        {"density 1.0 against a blank limit", 1, 1.0, none, documents::kNoLimitWord},
        {"moisture 0.1 against a blank limit", 8, 0.1, none, documents::kNoLimitWord},
        {"soluble phosphate against a blank limit", 15, 1, none, documents::kNoLimitWord},
        {"density 1.0 against a limit typed as 0", 1, 1.0, zero, kGood},
        {"moisture 0.1 against a limit typed as 0", 8, 0.1, zero, kNoGood},
    };
    for (const auto &c : cases) {
        const ItemVerdicts r = judgeOnly(c.item, c.value, c.limits);
        EXPECT_EQ(r.verdicts[c.item - 1], c.verdict) << c.name;
        // Even the pass of 1.0 against 0 leaves the overall empty, because the other eighteen
        // items have limits and no readings. With the blank list no item is judged at all.
        EXPECT_EQ(r.overall, c.verdict == kNoGood ? kNoGood : QString()) << c.name;
    }
}

}  // namespace
