// The mixing-water judgements and the sludge runs, compared at their rounding.
#include "admixture_water/water_calc.h"
#include "test_support.h"

using namespace vmz::admixture_water;
using vmz::documents::kNoLimitWord;

namespace {

// In order: the largest difference in initial set and in final set, the smallest strength ratio,
// then the most solids, chloride and residue. Six limits serve seven items because the 7-day and
// 28-day ratios share the 90. A value equal to its limit passes on either side.
const MixingWaterLimits kN{30, 60, 90, 2, 250, 1};

// Readings that pass every item; a case changes what it tests.
MixingWaterReadings passing()
{
    MixingWaterReadings r;
    // Both setting times differ by 10 and both strength ratios come to 100.0, so a case can move
    // one reading without disturbing another item.
    r.c1 = 120, r.c2 = 130, r.c3 = 240, r.c4 = 250;
    r.k1 = 40, r.k2 = 40, r.k3 = 50, r.k4 = 50;
    // These three have two special values each: 0 is not typed yet, while 9.9, 999 and 9.9 in this
    // order mean not measured.
    r.pi = 1, r.cl = 100, r.yo = 0.5;
    return r;
}

}  // namespace

// Each case starts from passing readings and disturbs one item, so the total shows what that item
// alone does to it: a failure fails it, a blank leaves it blank, and an item not measured lets it
// pass.
TEST(MixingWater, ItemsAgainstTheLimitsOfWaterOtherThanTapWater)
{
    const QString pass = kPass, fail = kFail, blank = QString(), none = kNotMeasured;
    struct Case {
        const char *name;
        void (*change)(MixingWaterReadings &);
        int item;  // 0..6
        // Setting times show the difference without its sign: 240 against 179 is 61. Ratios are
        // judged as shown, after rounding to a tenth: 35 over 38.9 is 89.97 and passes as 90.0, 25
        // over 27.8 is 89.93 and fails as 89.9.
        const char *shown;  // the result text of items 0..3
        QString verdict, total;
    } cases[] = {
        {"initial set 30 later", [](MixingWaterReadings &r) { r.c1 = 120, r.c2 = 150; }, 0, "  30", pass, pass},
        {"initial set 31 later", [](MixingWaterReadings &r) { r.c1 = 120, r.c2 = 151; }, 0, "  31", fail, fail},
        {"initial set 30 earlier", [](MixingWaterReadings &r) { r.c1 = 120, r.c2 = 90; }, 0, "  30", pass, pass},
        {"final set 60", [](MixingWaterReadings &r) { r.c3 = 240, r.c4 = 300; }, 1, "  60", pass, pass},
        {"final set 61 earlier", [](MixingWaterReadings &r) { r.c3 = 240, r.c4 = 179; }, 1, "  61", fail, fail},
        {"7 days 90.0, at the limit", [](MixingWaterReadings &r) { r.k1 = 40, r.k2 = 36; }, 2, " 90.0", pass, pass},
        {"7 days 89.97 shows 90.0", [](MixingWaterReadings &r) { r.k1 = 38.9, r.k2 = 35; }, 2, " 90.0", pass, pass},
        {"7 days 89.93 shows 89.9", [](MixingWaterReadings &r) { r.k1 = 27.8, r.k2 = 25; }, 2, " 89.9", fail, fail},
        // A ratio needs both strengths; until then the report waits for it.
        {"7 days without distilled", [](MixingWaterReadings &r) { r.k1 = 0; }, 2, "", blank, blank},
        {"7 days without test water", [](MixingWaterReadings &r) { r.k2 = 0; }, 2, "", blank, blank},
        {"28 days 89.9", [](MixingWaterReadings &r) { r.k3 = 27.8, r.k4 = 25; }, 3, " 89.9", fail, fail},
        {"28 days without distilled", [](MixingWaterReadings &r) { r.k3 = 0; }, 3, "", blank, blank},
        {"28 days without test water", [](MixingWaterReadings &r) { r.k4 = 0; }, 3, "", blank, blank},
        {"initial set of the test water not in", [](MixingWaterReadings &r) { r.c2 = 0; }, 0, "", blank, blank},
        {"solids not typed", [](MixingWaterReadings &r) { r.pi = 0; }, 4, "", blank, blank},
        {"solids 2.0", [](MixingWaterReadings &r) { r.pi = 2.0; }, 4, "", pass, pass},
        {"solids 2.1", [](MixingWaterReadings &r) { r.pi = 2.1; }, 4, "", fail, fail},
        {"solids not measured", [](MixingWaterReadings &r) { r.pi = 9.9; }, 4, "", none, pass},
        {"chloride 250", [](MixingWaterReadings &r) { r.cl = 250; }, 5, "", pass, pass},
        {"chloride 251", [](MixingWaterReadings &r) { r.cl = 251; }, 5, "", fail, fail},
        {"chloride not measured", [](MixingWaterReadings &r) { r.cl = 999; }, 5, "", none, pass},
        {"residue 1.0", [](MixingWaterReadings &r) { r.yo = 1.0; }, 6, "", pass, pass},
        {"residue 1.1", [](MixingWaterReadings &r) { r.yo = 1.1; }, 6, "", fail, fail},
        {"residue not measured", [](MixingWaterReadings &r) { r.yo = 9.9; }, 6, "", none, pass},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MixingWaterReadings r = passing();
        c.change(r);
        const MixingWaterJudgement j = judgeMixingWater(r, kN);
        const QString shown[] = {j.v_G1, j.v_G2, j.v_G3, j.v_G4};
        // Only the first four items have a result text; for items 4 to 6 the index would run past
        // the array.
        if (c.item < 4) {
            EXPECT_EQ(shown[c.item], QString::fromUtf8(c.shown));
        }
        EXPECT_EQ(j.p[size_t(c.item)], c.verdict);
        // The other six must still pass, which catches a reading or limit wired to the wrong item.
        for (size_t i = 0; i < 7; ++i)
            if (int(i) != c.item) {
                EXPECT_EQ(j.p[i], pass) << "item " << i;
            }
        EXPECT_EQ(j.jp, c.total);
    }
}

// Here all seven items are set at once, to tell apart limits that are blank from limits typed as
// 0, and a document not begun from one whose water was not measured.
TEST(MixingWater, WholeDocuments)
{
    const QString pass = kPass, fail = kFail, none = kNotMeasured;
    struct Case {
        const char *name;
        MixingWaterReadings readings;
        // Default limits are blank, and measured items then answer with the no-limit word and
        // leave the total empty. Zeros are real limits: a difference of 10 exceeds 0 and fails,
        // while a ratio of 100 is at least 0 and passes.
        MixingWaterLimits limits;
        // An empty initializer stands for seven empty texts, the state of a document without
        // readings.
        std::array<QString, 7> p;
        QString jp;
    } cases[] = {
        {"a new document: nothing measured", {}, kN, {}, QString()},
        {"nothing of the water measured", [] { auto r = passing(); r.pi = 9.9, r.cl = 999, r.yo = 9.9; return r; }(), kN,
         {pass, pass, pass, pass, none, none, none}, pass},
        {"every limit blank", passing(), {}, std::array<QString, 7>{kNoLimitWord, kNoLimitWord, kNoLimitWord, kNoLimitWord,
                                                                    kNoLimitWord, kNoLimitWord, kNoLimitWord},
         QString()},
        {"every limit typed as 0", passing(), {0, 0, 0, 0, 0, 0}, {fail, fail, pass, pass, fail, fail, fail}, fail},
        {"limits typed as 0, same times, nothing of the water measured",
         [] { auto r = passing(); r.c2 = r.c1, r.c4 = r.c3, r.pi = 9.9, r.cl = 999, r.yo = 9.9; return r; }(),
         {0, 0, 0, 0, 0, 0}, {pass, pass, pass, pass, none, none, none}, pass},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MixingWaterJudgement j = judgeMixingWater(c.readings, c.limits);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(j.p[i], c.p[i]) << "item " << i;
        EXPECT_EQ(j.jp, c.jp);
    }
}

// Unlike the mixing-water report, the setting differences and strength ratios are readings here,
// typed as finished figures, so nothing is derived before judging.
TEST(RecycledWater, ItemsAndTotal)
{
    const QString pass = kPass, fail = kFail, blank;
    // In order: solids, chloride, initial set, final set, and one strength ratio for both ages.
    // The first four are upper limits and the last a lower one, each met by an equal value.
    const RecycledWaterLimits h{3, 350, 60, 60, 90};
    const RecycledWaterReadings ok{2.0, 100, 30, 30, 95, 95};
    struct Case {
        const char *name;
        void (*change)(RecycledWaterReadings &);
        RecycledWaterLimits limits;
        std::array<QString, 6> items;
        // A failure outranks a missing ratio: with the 28-day ratio at 0 the total is blank, but
        // it is a failure once solids reach 3.1. A blank chloride reading stays blank even where
        // its limit is blank too.
        QString total;
    } cases[] = {
        {"all within", [](RecycledWaterReadings &) {}, h, {pass, pass, pass, pass, pass, pass}, pass},
        {"solids 3.0", [](RecycledWaterReadings &r) { r.고형분율 = 3.0; }, h, {pass, pass, pass, pass, pass, pass}, pass},
        {"solids 3.1", [](RecycledWaterReadings &r) { r.고형분율 = 3.1; }, h, {fail, pass, pass, pass, pass, pass}, fail},
        {"chloride 350", [](RecycledWaterReadings &r) { r.염소이온량 = 350; }, h, {pass, pass, pass, pass, pass, pass}, pass},
        {"chloride 351 fails the total alone", [](RecycledWaterReadings &r) { r.염소이온량 = 351; }, h,
         {pass, fail, pass, pass, pass, pass}, fail},
        {"initial set 60", [](RecycledWaterReadings &r) { r.초결 = 60; }, h, {pass, pass, pass, pass, pass, pass}, pass},
        {"initial set 61", [](RecycledWaterReadings &r) { r.초결 = 61; }, h, {pass, pass, fail, pass, pass, pass}, fail},
        {"initial set -5", [](RecycledWaterReadings &r) { r.초결 = -5; }, h, {pass, pass, pass, pass, pass, pass}, pass},
        {"final set 61", [](RecycledWaterReadings &r) { r.종결 = 61; }, h, {pass, pass, pass, fail, pass, pass}, fail},
        {"7 days 90", [](RecycledWaterReadings &r) { r.몰탈7일 = 90; }, h, {pass, pass, pass, pass, pass, pass}, pass},
        {"7 days 89", [](RecycledWaterReadings &r) { r.몰탈7일 = 89; }, h, {pass, pass, pass, pass, fail, pass}, fail},
        {"7 days not in", [](RecycledWaterReadings &r) { r.몰탈7일 = 0; }, h, {pass, pass, pass, pass, blank, pass}, blank},
        {"28 days 90", [](RecycledWaterReadings &r) { r.몰탈28일 = 90; }, h, {pass, pass, pass, pass, pass, pass}, pass},
        {"28 days 89", [](RecycledWaterReadings &r) { r.몰탈28일 = 89; }, h, {pass, pass, pass, pass, pass, fail}, fail},
        // The certificate waits for its 28-day ratio; a failure needs nothing more.
        {"28 days not in", [](RecycledWaterReadings &r) { r.몰탈28일 = 0; }, h, {pass, pass, pass, pass, pass, blank}, blank},
        {"28 days not in, solids failed", [](RecycledWaterReadings &r) { r.몰탈28일 = 0, r.고형분율 = 3.1; }, h,
         {fail, pass, pass, pass, pass, blank}, fail},
        {"28 days not in, 7 days failed", [](RecycledWaterReadings &r) { r.몰탈28일 = 0, r.몰탈7일 = 50; }, h,
         {pass, pass, pass, pass, fail, blank}, fail},
        {"limits blank: nothing is judged", [](RecycledWaterReadings &r) { r.고형분율 = 0.1, r.염소이온량 = 0; }, {},
         {kNoLimitWord, blank, kNoLimitWord, kNoLimitWord, kNoLimitWord, kNoLimitWord}, blank},
        {"limits typed as 0", [](RecycledWaterReadings &r) { r.고형분율 = 0.1; }, {0, 0, 0, 0, 0},
         {fail, fail, fail, fail, pass, pass}, fail},
        {"a new certificate", [](RecycledWaterReadings &r) { r = {}; }, h, {}, blank},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecycledWaterReadings r = ok;
        // A change may replace the whole set, as the new certificate does, so each case works on
        // its own copy of the good readings.
        c.change(r);
        const RecycledWaterVerdicts v = judgeRecycledWater(r, c.limits);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(v.items[i], c.items[i]) << "item " << i;
        EXPECT_EQ(v.total, c.total);
    }
}

// The results form a chain, and a missing input empties only what depends on it: without binder
// just P is absent, without sludge water in the mix S1 and P are, and without a dried weight S,
// C1, S1 and P are.
TEST(Sludge, Runs)
{
    struct Case {
        const char *name;
        // In order: the empty container, the container with sludge water, the container after
        // drying, then the sludge water and the binder of the mix.
        SludgeRun run;
        // S is the dried weight less the container, 130.0 - 100.0 = 30.0, and W the filled weight
        // less the container, 500.0. A W of 0.0 is still a result, but it cannot divide, so C1 and
        // what follows are absent.
        std::optional<double> S, W;
        // C1 is S over W in per cent less 0.2: 6.0 - 0.2 = 5.8. S1 is that share of the 160, 9.28
        // or 9.3, and P is S1 over the 350 in per cent, 2.66 or 2.7. P takes the rounded S1: -0.2
        // over 350 is -0.057 and gives -0.1, where the unrounded -0.16 would give zero.
        std::optional<double> C1, S1, P;
    } cases[] = {
        {"run 1 of the example", {100.0, 600.0, 130.0, 160, 350}, 30.0, 500.0, 5.8, 9.3, 2.7},
        {"run 2 of the example", {102.3, 612.8, 133.9, 160, 350}, 31.6, 510.5, 6.0, 9.6, 2.7},
        {"concentration below 0.2 %", {100, 1100, 101, 160, 350}, 1.0, 1000.0, -0.1, -0.2, -0.1},
        {"no sludge water", {100, 100, 130, 160, 350}, 30.0, 0.0, std::nullopt, std::nullopt, std::nullopt},
        {"a blank run", {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"not dried yet", {100.0, 600.0, 0, 160, 350}, std::nullopt, 500.0, std::nullopt, std::nullopt, std::nullopt},
        {"no sludge water in the mix", {100.0, 600.0, 130.0, 0, 350}, 30.0, 500.0, 5.8, std::nullopt, std::nullopt},
        {"no binder", {100.0, 600.0, 130.0, 160, 0}, 30.0, 500.0, 5.8, 9.3, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SludgeResult r = sludgeRun(c.run);
        // These comparisons have no tolerance, so each result must be the very double of its
        // literal, free of the residue a subtraction such as 133.9 - 102.3 can leave.
        EXPECT_EQ(r.S, c.S);
        EXPECT_EQ(r.W, c.W);
        EXPECT_EQ(r.C1, c.C1);
        EXPECT_EQ(r.S1, c.S1);
        EXPECT_EQ(r.P, c.P);
    }
}

TEST(Sludge, MeansVerdictsAndLabels)
{
    const auto mean = sludgeMean(5.8, 6.0);
    EXPECT_EQ(mean, 5.9);
    EXPECT_EQ(sludgeMean(2.7, 2.7), 2.7);
    EXPECT_EQ(sludgeMean(2.7, 2.8), 2.8);  // 2.75 half away from zero
    EXPECT_EQ(sludgeMean(2.8, 2.9), 2.9);  // 2.85, though 2.8 + 2.9 is 5.6999... in binary
    EXPECT_EQ(sludgeMean(-2.8, -2.9), -2.9);
    // The half, -0.15, goes away from zero below it as well; rounding upwards would give -0.1.
    EXPECT_EQ(sludgeMean(-0.1, -0.2), -0.2);
    // A run not made is none of the runs: the other is the mean.
    EXPECT_EQ(sludgeMean(2.7, std::nullopt), 2.7);
    // A negative result is a run that was made, so it must not be taken for a missing one.
    EXPECT_EQ(sludgeMean(std::nullopt, -0.2), -0.2);
    EXPECT_EQ(sludgeMean(std::nullopt, std::nullopt), std::nullopt);

    struct Case {
        std::optional<double> mean;
        // The mean must be below the limit, so 2.7 against 2.7 fails. Unlike the limits above, 0
        // here means no limit given, even for a negative mean. With a limit but no mean the
        // verdict is not measured.
        double limit;
        QString verdict;
    } cases[] = {{2.7, 3.0, kPass},        {2.7, 2.7, kFail},         {0, 0.1, kPass},
                 {0, 0, kNoLimitWord},     {-0.1, 0, kNoLimitWord},  {std::nullopt, 3.0, kNotMeasured}};
    for (const Case &c : cases)
        EXPECT_EQ(sludgeVerdict(c.mean, c.limit), c.verdict) << c.limit;

    // Labels are six characters wide with one decimal, the sign included; an absent result is an
    // empty text, not six spaces.
    EXPECT_EQ(sludgeLabel(2.7), QStringLiteral("   2.7"));
    EXPECT_EQ(sludgeLabel(-0.2), QStringLiteral("  -0.2"));
    EXPECT_EQ(sludgeLabel(510.5), QStringLiteral(" 510.5"));
    EXPECT_EQ(sludgeLabel(std::nullopt), QString());
}
