// The cement acceptance report's judgement: the shared item judgement, the final-set
// reading and the eleven items against their limits.
#include "binder/cereport_calc.h"
#include "binder/item_judgement.h"

#include <gtest/gtest.h>

using namespace vmz::binder;
namespace documents = vmz::documents;

namespace {

// judgeItem is called directly, with rows on and just beside each boundary. Its checks have an
// order: a value that the rule does not count as measured gives the blank text first, then a
// missing limit gives the no-limit word, and only then is the value compared. So 0 with no limit
// stays blank, while 2.3 with no limit says that it has none.
TEST(ItemJudgement, LimitsPassOnTheirValueAndOnlyMeasuredItemsWithALimitAreJudged)
{
    // The caller supplies the text for an unmeasured item. A dash differs from an empty string, so
    // the rows show that exactly this text comes back.
    const QString blank = QStringLiteral("-");
    const Limit none;
    const struct {
        double value;
        // A Limit can be empty, which is not the same as 0. The second one matters to the
        // two-sided senses, Within and Between; the one-sided rows pass none.
        Limit limit, upper;
        // NonZero takes a negative value as a reading and Positive does not: -1 against at least 5
        // fails under the first and is blank under the second. Within includes both bounds, so 4
        // passes in 2 to 4, while Between rejects 2 in the same range.
        ItemRule rule;
        QString expected;
    } cases[] = {
        {60, 60, none, {Sense::AtLeast, JudgedWhen::NonZero}, kGood},
        {59.99, 60, none, {Sense::AtLeast, JudgedWhen::NonZero}, kNoGood},
        {10, 10, none, {Sense::AtMost, JudgedWhen::NonZero}, kGood},
        {10.01, 10, none, {Sense::AtMost, JudgedWhen::NonZero}, kNoGood},
        {0, 5, none, {Sense::AtMost, JudgedWhen::NonZero}, blank},       // 0: nothing was measured
        {0, 5, none, {Sense::AtLeast, JudgedWhen::NonZero}, blank},      // never passed as met
        {-1, 5, none, {Sense::AtLeast, JudgedWhen::NonZero}, kNoGood},  // judged: only 0 is blank
        {-1, 5, none, {Sense::AtLeast, JudgedWhen::Positive}, blank},
        {3, 2, 4, {Sense::Within, JudgedWhen::NonZero}, kGood},
        {4, 2, 4, {Sense::Within, JudgedWhen::NonZero}, kGood},
        {4.01, 2, 4, {Sense::Within, JudgedWhen::NonZero}, kNoGood},
        {1.99, 2, 4, {Sense::Within, JudgedWhen::NonZero}, kNoGood},
        {2, 2, 4, {Sense::Between, JudgedWhen::NonZero}, kNoGood},  // the bounds themselves fail
        {0.1, 0, none, {Sense::AtMost, JudgedWhen::NonZero}, kNoGood},  // a limit typed as 0 is a limit
        {0.1, 0, none, {Sense::AtLeast, JudgedWhen::NonZero}, kGood},
        // A blank limit judges nothing and says so; a blank bound of two does too.
        {2.3, none, none, {Sense::AtMost, JudgedWhen::NonZero}, documents::kNoLimitWord},
        {1.35, none, none, {Sense::AtLeast, JudgedWhen::Positive}, documents::kNoLimitWord},
        {3, 2, none, {Sense::Within, JudgedWhen::NonZero}, documents::kNoLimitWord},
        {0, none, none, {Sense::AtMost, JudgedWhen::NonZero}, blank},
    };
    // An empty limit appears as -999 in the failure message only; it takes no part in the
    // comparison.
    for (const auto &c : cases)
        EXPECT_EQ(judgeItem(c.value, c.limit, c.rule, blank, c.upper), c.expected)
            << c.value << " against " << c.limit.value_or(-999);
}

// A failure settles the overall at once. Otherwise an item with a limit but no reading keeps it
// empty, and a pass needs at least one judged item. Readings 1 and 0 against limits 2 and 4 stay
// open, but 3 and 0 against the same limits already fail, since 3 exceeds 2.
TEST(ItemJudgement, TheOverallVerdictWaitsForEveryItemWithALimit)
{
    // The rows share one at-most rule. In each ItemCase the reading follows the rule, then its
    // limit, then the unused upper bound: {rule, 1, 2, {}} is 1 against at most 2.
    const ItemRule rule{Sense::AtMost, JudgedWhen::NonZero};
    const struct {
        const char *name;
        QList<ItemCase> items;
        QString overall;
    } cases[] = {
        {"every item passed", {{rule, 1, 2, {}}, {rule, 3, 4, {}}}, kGood},
        {"one item not measured yet", {{rule, 1, 2, {}}, {rule, 0, 4, {}}}, QString()},
        {"a failure needs no more readings", {{rule, 3, 2, {}}, {rule, 0, 4, {}}}, kNoGood},
        {"an item without a limit does not count", {{rule, 1, 2, {}}, {rule, 9, {}, {}}}, kGood},
        {"nor keeps the others waiting", {{rule, 1, 2, {}}, {rule, 0, {}, {}}}, kGood},
        {"nothing measured", {{rule, 0, 2, {}}, {rule, 0, 4, {}}}, QString()},
        {"only items without a limit", {{rule, 1, {}, {}}}, QString()},
        {"no items", {}, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(judgeItems(c.items, QStringLiteral("-")).overall, c.overall) << c.name;
}

// The result is a decimal number of hours, so it can be compared with the limit of 10. Minutes are
// divided by 60: 5:30 is 5.5, and 10:01 lies just above 10. A missing part counts as 0, text
// without a colon is whole hours, and a leading space does no harm.
TEST(CereportCalc, FinalSetReadsHoursBeforeTheColonAndMinutesAfterIt)
{
    const struct {
        const char *text;
        double hours;
    } cases[] = {{"10:00", 10}, {"10:01", 10 + 1 / 60.0}, {"09:59", 9 + 59 / 60.0}, {"00:00", 0},
                 {"5:30", 5.5},  {"9", 9},              {"", 0},                {" 7:15", 7.25},
                 {"12:", 12},   {":30", 0.5}};
    // Sixtieths such as 59 / 60.0 have no exact binary form, so the comparison must allow a
    // difference in the last places.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(setHours(QString::fromUtf8(c.text)), c.hours) << c.text;
}

CereportLimits ordinary()
{
    // No setting times are given here. They are judged against fixed limits of 60 minutes and 10
    // hours, which is why they still get a verdict when an empty row is passed.
    CereportLimits l;
    l.str3 = 12.5;
    l.str7 = 22.5;
    l.str28 = 42.5;
    l.비표면적 = 2800;
    l.안정도 = 0.8;
    l.MGO = 5;
    l.So3 = 3.5;
    l.르샤틀리에 = 10;
    l.강열감량 = 3;
    return l;
}

// One item's reading set on an otherwise empty document.
CereportReadings only(int item, const QString &text, double number = 0)
{
    CereportReadings r;
    // Array order is item order: items 1 to 7 are texts and 8 to 11 are numbers, so item 9 sets
    // numbers[1], which is c. Callers must pass 1 to 11, as the index is not checked.
    QString *texts[] = {&r.cho, &r.jong, &r.str31, &r.str71, &r.str281, &r.bipyo, &r.ot};
    double *numbers[] = {&r.m, &r.c, &r.a, &r.k};
    if (item <= 7)
        *texts[item - 1] = text;
    else
        *numbers[item - 8] = number;
    return r;
}

// Strengths are rounded to one decimal before they are compared: 42.46 becomes 42.5 and passes,
// 42.44 becomes 42.4 and fails. The autoclave value gets no such rounding, since 0.8001 fails
// against 0.8. The initial set is read as plain minutes, not as a clock time, so 1:30 stops at the
// colon and 1 is below 60.
TEST(CereportCalc, EachItemAgainstItsLimitOrTheFixedSettingLimits)
{
    const struct {
        const char *name;
        int item;
        const char *text;
        double number;
        QString expected;
    } cases[] = {
        {"initial set of 60", 1, "60", 0, kGood},
        {"initial set of 59", 1, "59", 0, kNoGood},
        {"1:30 reads 1 minute", 1, "1:30", 0, kNoGood},
        {"final set 10:00", 2, "10:00", 0, kGood},
        {"final set 10:01", 2, "10:01", 0, kNoGood},
        {"final set 09:59", 2, "09:59", 0, kGood},
        {"final set 00:00", 2, "00:00", 0, kBlankVerdict},
        {"3 days at its limit", 3, "12.5", 0, kGood},
        {"7 days below", 4, "22.4", 0, kNoGood},
        {"28 days 42.46 rounds to 42.5", 5, "42.46", 0, kGood},
        {"28 days 42.44 rounds to 42.4", 5, "42.44", 0, kNoGood},
        {"28 days negative is blank", 5, "-3", 0, kBlankVerdict},
        {"fineness at its limit", 6, "2800", 0, kGood},
        {"fineness below", 6, "2799", 0, kNoGood},
        {"autoclave above", 7, "0.8001", 0, kNoGood},
        {"autoclave at its limit", 7, "0.8", 0, kGood},
        {"MgO of 0 is blank", 8, "", 0, kBlankVerdict},
        {"MgO at its limit", 8, "", 5, kGood},
        {"SO3 above", 9, "", 3.51, kNoGood},
        {"Le Chatelier at its limit", 10, "", 10, kGood},
        {"loss on ignition above", 11, "", 3.01, kNoGood},
    };
    for (const auto &c : cases) {
        const CereportResult r = judgeCereport(only(c.item, QString::fromUtf8(c.text), c.number), ordinary());
        EXPECT_EQ(r.verdicts[size_t(c.item - 1)], c.expected) << c.name;
        // The other items are still to be measured: only a failure decides the document.
        EXPECT_EQ(r.overall, c.expected == kNoGood ? kNoGood : QString()) << c.name;
        // Checking the remaining items catches a reading that also reaches a neighbour's verdict,
        // which the check on the item itself would miss.
        for (int i = 0; i < 11; ++i) {
            if (i != c.item - 1) {
                EXPECT_EQ(r.verdicts[size_t(i)], kBlankVerdict) << c.name << " item " << i + 1;
            }
        }
    }
}

TEST(CereportCalc, AnEmptyDocumentHasNoVerdictAndABlankLimitJudgesNothing)
{
    // The default document holds no readings, so nothing is judged although the limits exist.
    const CereportResult empty = judgeCereport({}, ordinary());
    // Strengths not measured print blank, as their boxes show them.
    EXPECT_EQ(empty.str3, QString());
    EXPECT_EQ(empty.str7, QString());
    EXPECT_EQ(empty.str28, QString());
    EXPECT_EQ(empty.overall, QString());
    for (const QString &v : empty.verdicts)
        EXPECT_EQ(v, kBlankVerdict);

    // Every item measured and passing: the document passes.
    CereportReadings all;
    // Each reading lies on the passing side of ordinary(): 05:30 is 5.5 hours against 10, 45.0 is
    // above 42.5, and 0.05 is below 0.8. Leaving one out would make the overall empty instead of a
    // pass.
    all.cho = QStringLiteral("185");
    all.jong = QStringLiteral("05:30");
    all.str31 = QStringLiteral("24.1");
    all.str71 = QStringLiteral("31.2");
    all.str281 = QStringLiteral("45.0");
    all.bipyo = QStringLiteral("3350");
    all.ot = QStringLiteral("0.05");
    all.m = 2.5, all.c = 2.1, all.a = 0.5, all.k = 1.8;
    EXPECT_EQ(judgeCereport(all, ordinary()).overall, kGood);
    // A blank Le Chatelier limit: that item says so and the others decide.
    CereportLimits noLeChatelier = ordinary();
    // The limit must be emptied, not set to 0: a limit of 0 is a real one, and the reading of 0.5
    // would fail it.
    noLeChatelier.르샤틀리에.reset();
    const CereportResult blankLimit = judgeCereport(all, noLeChatelier);
    EXPECT_EQ(blankLimit.verdicts[9], documents::kNoLimitWord);
    EXPECT_EQ(blankLimit.overall, kGood);

    // Without a limit row no limit is given: the setting times keep their fixed limits, every
    // other measured item says it has no limit.
    CereportReadings r;
    r.cho = QStringLiteral("45");
    r.jong = QStringLiteral("06:30");
    r.str281 = QStringLiteral("30.04");
    r.bipyo = QStringLiteral("3000");
    r.m = 1;
    const CereportResult none = judgeCereport(r, {});
    EXPECT_EQ(none.verdicts[0], kNoGood);
    EXPECT_EQ(none.verdicts[1], kGood);
    EXPECT_EQ(none.verdicts[4], documents::kNoLimitWord);
    // The strength is still rounded for printing, 30.04 to 30.0, although it has no limit to meet.
    EXPECT_EQ(none.str28, QStringLiteral("30.0"));
    EXPECT_EQ(none.verdicts[5], documents::kNoLimitWord);
    EXPECT_EQ(none.verdicts[7], documents::kNoLimitWord);
    // The 3-day strength has neither a reading nor a limit, and the blank for an unmeasured item
    // comes before the no-limit word.
    EXPECT_EQ(none.verdicts[2], kBlankVerdict);
    EXPECT_EQ(none.overall, kNoGood);
}

}  // namespace
