// The slag cement test report: fifteen items, means over 3, the freshness and the slag
// content between its bounds.
#include "binder/gorocmnt_calc.h"
#include "binder/item_judgement.h"

#include <gtest/gtest.h>

using namespace vmz::binder;
namespace documents = vmz::documents;

namespace {

const QString kBlank = QString(6, QLatin1Char(' '));

GorocmntLimits firstKind()
{
    GorocmntLimits l;
    l.초결 = 60, l.종결 = 10, l.강도3일 = 10, l.강도7일 = 17.5, l.강도28일 = 42.5, l.비표면적 = 3000, l.안정도 = 0.8;
    l.수화열7일 = 70, l.수화열28일 = 80, l.몰탈공기량 = 12, l.MGO = 6, l.So3 = 3.5, l.강열감량 = 3;
    l.총함유량1 = 5, l.총함유량2 = 30;
    return l;
}

// A document passing items 14 and 15, with `change` applied.
GorocmntReadings passing()
{
    GorocmntReadings r;
    r.hn = 1;
    r.wt = QStringLiteral("20");
    return r;
}

// A document passing every item.
GorocmntReadings complete()
{
    GorocmntReadings r = passing();
    r.cho = QStringLiteral("150");
    r.jong = QStringLiteral("05:00");
    r.strengths = {"12", "12", "12", "20", "20", "20", "45", "45", "45"};
    r.bipyo = QStringLiteral("3800");
    r.ot = QStringLiteral("0.1");
    r.suwa7 = 60, r.suwa28 = 70, r.mortal = 8, r.m = 3, r.c = 2, r.k = 1;
    return r;
}

TEST(GorocmntCalc, EachItemAgainstItsLimit)
{
    const struct {
        const char *name;
        void (*change)(GorocmntReadings &);
        int item;
        QString verdict;
    } cases[] = {
        {"initial set at its limit", [](GorocmntReadings &r) { r.cho = "60"; }, 1, kGood},
        {"final set 12:30 reads 12.5 hours", [](GorocmntReadings &r) { r.jong = "12:30"; }, 2, kNoGood},
        {"final set 5:30 reads 5.5 hours", [](GorocmntReadings &r) { r.jong = "5:30"; }, 2, kGood},
        {"final set at its limit", [](GorocmntReadings &r) { r.jong = "10:00"; }, 2, kGood},
        {"30 + 33 + empty is 31.5 against 17.5", [](GorocmntReadings &r) { r.strengths[3] = "30", r.strengths[4] = "33"; }, 4,
         kGood},
        {"one specimen of 16.0 is its own mean, below 17.5", [](GorocmntReadings &r) { r.strengths[5] = "16.0"; }, 4,
         kNoGood},
        {"a mean equal to its limit", [](GorocmntReadings &r) { r.strengths = {"10", "10", "10"}; }, 3, kGood},
        {"no 28-day specimen: no mean, no verdict", [](GorocmntReadings &) {}, 5, kBlank},
        {"autoclave 0 was not measured", [](GorocmntReadings &) {}, 7, kBlank},
        {"MgO 0 was not measured", [](GorocmntReadings &) {}, 11, kBlank},
        {"heat of hydration 0 is blank", [](GorocmntReadings &) {}, 8, kBlank},
        {"mortar air 0 is blank", [](GorocmntReadings &) {}, 10, kBlank},
        {"SO3 above", [](GorocmntReadings &r) { r.c = 3.51; }, 12, kNoGood},
        {"no freshness chosen yet", [](GorocmntReadings &r) { r.hn = 0; }, 14, kBlank},
        {"below the limit sample", [](GorocmntReadings &r) { r.hn = 2; }, 14, kNoGood},
        {"slag content at the lower bound", [](GorocmntReadings &r) { r.wt = "5"; }, 15, kNoGood},
        {"slag content at the upper bound", [](GorocmntReadings &r) { r.wt = "30"; }, 15, kNoGood},
        {"no slag content yet", [](GorocmntReadings &r) { r.wt = ""; }, 15, kBlank},
        {"slag content inside", [](GorocmntReadings &r) { r.wt = "29.9"; }, 15, kGood},
    };
    for (const auto &c : cases) {
        GorocmntReadings r = passing();
        c.change(r);
        const GorocmntResult res = judgeGorocmnt(r, firstKind());
        EXPECT_EQ(res.verdicts[size_t(c.item - 1)], c.verdict) << c.name;
        // The other items are still to be measured: only a failure decides the document.
        EXPECT_EQ(res.overall, c.verdict == kNoGood ? kNoGood : QString()) << c.name;
    }
    EXPECT_EQ(judgeGorocmnt(complete(), firstKind()).overall, kGorocmntPass);
}

// The mean of an age is the mean of the specimens broken: a blank specimen is none of them.
TEST(GorocmntCalc, AMeanIsTheMeanOfTheSpecimensMeasured)
{
    const struct {
        std::array<QString, 9> strengths;
        const char *str3, *str7, *str28;
    } cases[] = {
        {{"15.2", "15.6", "", "", "", "", "44.0", "", ""}, " 15.4", "", " 44.0"},
        {{"", "", "", "30", "33", "", "", "", ""}, "", " 31.5", ""},
        {{"12", "13", "14", "", "", "", "", "45.5", ""}, " 13.0", "", " 45.5"},
        {{"", "", "0", "", "", "", "", "", ""}, "", "", ""},
    };
    for (const auto &c : cases) {
        GorocmntReadings r = passing();
        r.strengths = c.strengths;
        const GorocmntResult res = judgeGorocmnt(r, firstKind());
        EXPECT_EQ(res.str3, QString::fromUtf8(c.str3)) << c.str3;
        EXPECT_EQ(res.str7, QString::fromUtf8(c.str7)) << c.str7;
        EXPECT_EQ(res.str28, QString::fromUtf8(c.str28)) << c.str28;
    }
    // The verdict follows the mean: 44.0 alone passes 42.5, where a third of it failed.
    GorocmntReadings r = passing();
    r.strengths[6] = QStringLiteral("44.0");
    EXPECT_EQ(judgeGorocmnt(r, firstKind()).verdicts[4], kGood);
}

TEST(GorocmntCalc, FreshnessTextAndAKindWithoutARow)
{
    GorocmntReadings r = complete();
    EXPECT_EQ(judgeGorocmnt(r, firstKind()).freshness, QStringLiteral("한도견본이상"));
    r.hn = 2;
    EXPECT_EQ(judgeGorocmnt(r, firstKind()).freshness, QStringLiteral("한도견본이하"));
    EXPECT_EQ(judgeGorocmnt(r, firstKind()).overall, kNoGood);
    r.hn = 0;
    const GorocmntResult none = judgeGorocmnt(r, firstKind());
    EXPECT_EQ(none.freshness, QString());
    EXPECT_EQ(none.overall, QString());  // waits for the choice
    EXPECT_EQ(judgeGorocmnt({}, firstKind()).overall, QString());

    // No row: no limit is given; the measured items say so, the unmeasured stay blank.
    GorocmntReadings typed = passing();
    typed.cho = QStringLiteral("45");
    typed.bipyo = QStringLiteral("3500");
    typed.m = 1;
    GorocmntLimits noRow;
    noRow.found = false;
    const GorocmntResult res = judgeGorocmnt(typed, noRow);
    EXPECT_EQ(res.verdicts[0], documents::kNoLimitWord);
    EXPECT_EQ(res.verdicts[1], kBlank);
    EXPECT_EQ(res.verdicts[5], documents::kNoLimitWord);
    EXPECT_EQ(res.verdicts[10], documents::kNoLimitWord);
    EXPECT_EQ(res.verdicts[13], kGood);  // the freshness has its own limit
    EXPECT_EQ(res.verdicts[14], documents::kNoLimitWord);
    EXPECT_EQ(res.overall, QString());  // a kind without a row is never passed on the freshness alone
    EXPECT_EQ(res.str3, QString()) << "no specimen of 3 days: no mean";
}

}  // namespace
