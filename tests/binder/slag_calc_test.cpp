// The slag powder judgement: eleven items, each judged once measured, the specific surface
// between two limits.
#include "binder/slag_calc.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace vmz::binder;
namespace documents = vmz::documents;

namespace {

using Values = QMap<QString, double>;

// The limits of `limits` (a column it lacks is blank in the row).
ItemVerdicts judge(const Values &values, const Values &limits)
{
    return judgeSlag([&](const QString &f) { return values.value(f); },
                     [&](const QString &c) { return limits.contains(c) ? Limit(limits.value(c)) : Limit(); });
}

const Values kFirstKind = {{"밀도", 2.8},      {"비표면적1", 8000}, {"비표면적2", 10000}, {"활성7일", 95},
                           {"활성28일", 105},  {"활성91일", 105},   {"플로우값", 95},     {"mgo", 10},
                           {"SO3", 4},         {"강열감량", 3},     {"염화물", 0.02},     {"염기도", 1.6}};

TEST(SlagCalc, EachItemAgainstTheLimitsOfItsKind)
{
    const struct {
        const char *name;
        int item;
        double value;
        QString verdict;
    } cases[] = {
        {"density at its limit", 1, 2.8, kGood},
        {"density below", 1, 2.79, kNoGood},
        {"density 0 was not measured", 1, 0, QString()},
        {"surface at the lower end", 2, 8000, kGood},
        {"surface at the upper end", 2, 10000, kGood},
        {"surface below", 2, 7999, kNoGood},
        {"surface above", 2, 10001, kNoGood},
        {"surface negative", 2, -1, QString()},
        {"7 days at its limit", 3, 95, kGood},
        {"91 days below", 5, 104.9, kNoGood},
        {"flow below", 6, 94, kNoGood},
        {"MgO at its limit", 7, 10, kGood},
        {"SO3 above", 8, 4.01, kNoGood},
        {"loss on ignition at its limit", 9, 3, kGood},
        {"chloride above", 10, 0.021, kNoGood},
        {"basicity at its limit", 11, 1.6, kGood},
        {"basicity below", 11, 1.59, kNoGood},
    };
    for (const auto &c : cases) {
        Values values{{"bij1", 2.9}};  // a passing density beside the item
        values[QString::fromUtf8(slagItems()[c.item - 1].field)] = c.value;
        const ItemVerdicts r = judge(values, kFirstKind);
        EXPECT_EQ(r.verdicts[c.item - 1], c.verdict) << c.name;
        // Nine items are still to be measured: only a failure decides the document.
        EXPECT_EQ(r.overall, c.verdict == kNoGood ? kNoGood : QString()) << c.name;
    }
}

TEST(SlagCalc, AnEmptyDocumentAndAKindWithoutARow)
{
    // Nothing typed: nothing judged, no overall verdict.
    const ItemVerdicts empty = judge({}, kFirstKind);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(empty.verdicts[i], QString()) << i + 1;
    EXPECT_EQ(empty.overall, QString());

    // Every item at its limit: the document passes.
    const Values typed = {{"bij1", 2.8},  {"pyom1", 8000}, {"st71", 95},  {"st281", 105}, {"st911", 105}, {"flow1", 95},
                          {"mgo1", 10},   {"so31", 4},     {"gam1", 3},   {"yum1", 0.02}, {"염기도", 1.6}};
    EXPECT_EQ(judge(typed, kFirstKind).overall, kGood);

    // No row: no limit is given, every measured item says so and the document gets no verdict.
    const ItemVerdicts none = judge(typed, {});
    EXPECT_EQ(none.verdicts, QList<QString>(11, documents::kNoLimitWord));
    EXPECT_EQ(none.overall, QString());
    // An empty upper end judges no surface.
    Values noUpper = kFirstKind;
    noUpper.remove(QStringLiteral("비표면적2"));
    EXPECT_EQ(judge({{"bij1", 2.9}, {"pyom1", 9000}}, noUpper).verdicts[1], documents::kNoLimitWord);
}

}  // namespace
