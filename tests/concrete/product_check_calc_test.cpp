// The product inspection row, the process log with three daily samples and the mortar
// strength, as tables of cases: the worked examples of each document, the rulings that no
// reading is judged when none was measured, and strengths compared in exact tenths.
#include "concrete/product_check_calc.h"
#include "documents/item_verdict.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace vmz::concrete;

namespace {

// N is a null QString, which compares equal to an empty one, so an unjudged item is expected to
// have no text at all.
const QString P = kItemPass, F = kItemFail, N;  // pass, fail, not judged
const QString K = vmz::documents::kNoLimitWord;                  // measured against no limit

TEST(SpecificationText, NominalValues)
{
    // An empty optional and 0 mean different things: a type with fewer than two hyphens yields no
    // value, while a flexural type yields strength 0.
    struct Case {
        const char *type;
        std::optional<double> strength, slump, logSlump;
    } cases[] = {
        {"25-24-150", 24, 150, 150},
        {"25-  24-180", 24, 180, 180},
        {"25-h4.5-150", 0, 150, 150},   // flexural: no compressive strength
        {"25-24-80", 24, 80, 80},       // the log's last three characters hold "-80"
        {"25-24", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const QString type = QString::fromUtf8(c.type);
        // The optionals are compared whole, so a 0 returned in place of no value would fail here.
        EXPECT_EQ(nominalStrengthOfType(type), c.strength);
        EXPECT_EQ(nominalSlumpOfType(type), c.slump);
        EXPECT_EQ(logSlumpOfType(type), c.logSlump);
    }
}

TEST(ProductInspection, ItemVerdicts)
{
    struct Case {
        const char *name;
        InspectionRow row;
        // pan is the overall verdict. Its pass is spelled with three spaces, unlike the items' P,
        // while its failure and its unjudged state are the same F and N.
        QString slump, air, strength, chloride, pan;
    };
    // Fills in the tolerances shared by the cases, so a case states just its readings. The 7-day
    // strengths are left at their defaults.
    const auto row = [](double sl, double air, double yum, std::array<double, 3> s28,
                        const char *type = "25-24-150", double z3 = 0.3) {
        InspectionRow r;
        r.type = QString::fromUtf8(type);
        r.sl = sl;
        r.air = air;
        r.yum = yum;
        r.sh1 = 25;
        r.z2 = 4.5;
        r.sh2 = 1.5;
        r.z3 = z3;
        r.s28 = s28;
        return r;
    };
    // Strength is judged on the mean as displayed: 24.0, 23.9, 24.0 average 23.97, shown as 24.0,
    // and pass; 23.9, 23.9, 24.0 average 23.93, shown as 23.9, and fail. An empty third specimen
    // still divides by 3, so 48 / 3 = 16 fails. Overall, one failure decides at once, a missing
    // reading that has a limit leaves the verdict open, and an item without a limit does not hold
    // it back.
    const Case cases[] = {
        {"bounds pass", row(125, 3.0, 0.300, {24, 24, 24}), P, P, P, P, "합   격"},
        {"upper bounds pass", row(175, 6.0, 0.1, {24, 24, 24}), P, P, P, P, "합   격"},
        {"slump 124", row(124, 4.5, 0.1, {24, 24, 24}), F, P, P, P, F},
        {"slump 176", row(176, 4.5, 0.1, {24, 24, 24}), F, P, P, P, F},
        {"air 2.9", row(150, 2.9, 0.1, {24, 24, 24}), P, F, P, P, F},
        {"air 6.1", row(150, 6.1, 0.1, {24, 24, 24}), P, F, P, P, F},
        {"chloride 0.301", row(150, 4.5, 0.301, {24, 24, 24}), P, P, P, F, F},
        // a limit of 0 is none: measured, not judged, and said so
        {"chloride limit 0", row(150, 4.5, 0.01, {24, 24, 24}, "25-24-150", 0), P, P, P, K, "합   격"},
        {"mean text 24.0 passes", row(150, 4.5, 0.1, {24.0, 23.9, 24.0}), P, P, P, P, "합   격"},
        {"mean text 23.9 fails", row(150, 4.5, 0.1, {23.9, 23.9, 24.0}), P, P, F, P, F},
        {"empty third specimen counts 0", row(150, 4.5, 0.1, {24, 24, 0}), P, P, F, P, F},
        // the overall verdict waits for every item with a limit
        {"no 28-day strengths", row(150, 4.5, 0.1, {0, 0, 0}), P, P, N, P, N},
        {"no air", row(150, 0, 0.1, {24, 24, 24}), P, N, P, P, N},
        {"no air but a failed slump", row(100, 0, 0.1, {24, 24, 24}), F, N, P, P, F},
        {"flexural: no compressive strength to judge by", row(150, 4.5, 0.1, {3, 3, 3}, "25-h4.5-150"), P, P, K, P, "합   격"},
        {"slump follows the type", row(180, 4.5, 0.1, {24, 24, 24}, "25-24-180"), P, P, P, P, "합   격"},
        {"nothing measured", row(0, 0, 0, {0, 0, 0}), N, N, N, N, N},
        {"fewer than two hyphens", row(150, 4.5, 0.1, {10, 10, 10}, "25-24"), K, P, K, P, "합   격"},
    };
    for (const Case &c : cases) {
        // The cases share the same expectation lines, so the trace is what names the failing case.
        SCOPED_TRACE(c.name);
        const InspectionResult r = inspectProductRow(c.row);
        EXPECT_EQ(r.slump, c.slump);
        EXPECT_EQ(r.air, c.air);
        EXPECT_EQ(r.strength, c.strength);
        EXPECT_EQ(r.chloride, c.chloride);
        EXPECT_EQ(r.pan, c.pan);
    }
}

TEST(ProductInspection, MeansAndNominalSlump)
{
    InspectionRow row;
    row.type = QStringLiteral("25-24-180");
    // The mean is 15.1 / 3 = 5.03, shown as 5.0 and padded to five characters; the padding is part
    // of the expected text.
    row.s7 = {5, 5, 5.1};  // low 7-day strengths change no verdict
    row.s28 = {24.0, 23.9, 24.0};
    const InspectionResult r = inspectProductRow(row);
    EXPECT_EQ(r.z1, 180);
    EXPECT_EQ(r.av7, QStringLiteral("  5.0"));
    EXPECT_EQ(r.av28, QStringLiteral(" 24.0"));
    EXPECT_EQ(r.strength, P);
}

// A log in which the judged items pass, so that a test can spoil one value and see its effect
// alone. The temperatures and their bounds are left at their defaults.
ProcessLogInput logOf(const char *type = "25-24-150")
{
    ProcessLogInput in;
    in.type = QString::fromUtf8(type);
    in.sh1 = 25;
    in.z2 = 4.5;
    in.sh2 = 1.5;
    in.z3 = 0.3;
    in.sl = {150, 150, 150};
    in.air = {4.5, 4.5, 4.5};
    in.yum = {0.1, 0.1, 0.1};
    in.s7 = {16.8, 16.8, 16.8};
    in.s28 = {{{24, 24, 24}, {24, 24, 24}, {24, 24, 24}}};
    return in;
}

// pan11 and pan12 are the slump verdicts of samples 1 and 2; pan41 and pan51 are the 28-day
// strength and chloride of the first. Temperature has no column here, so its effect is seen in
// jpan. The passes of pan3 and jpan have their own spellings, without a space and with two.
TEST(ProcessLog, Verdicts)
{
    struct Case {
        const char *name;
        ProcessLogInput in;
        QString pan11, pan12, pan3, pan41, pan51, jpan;
    };
    // The three values are equal, so their mean is the number in the case name; 16.8 is the lowest
    // passing tenth for strength 24.
    auto seven = [](double mean) {
        ProcessLogInput in = logOf();
        in.s7 = {mean, mean, mean};
        return in;
    };
    auto sample2 = logOf();
    sample2.sl[1] = 180;
    auto set28 = logOf();
    set28.s28[0] = {23.9, 23.9, 23.9};
    auto chloride = logOf();
    chloride.yum[0] = 0.3;
    // sh4 is the lower and z4 the upper temperature bound, and readings of exactly 5 and 35 still
    // pass.
    auto hot = logOf();
    hot.sh4 = 5;
    hot.z4 = 35;
    hot.ondo = {35, 5, 20};
    auto tooHot = hot;
    tooHot.ondo[2] = 35.1;
    // With sh4 left unset, 36 fails against the upper bound of 35 alone. In the boundless case
    // below, 50 passes because neither bound is set.
    auto upperOnly = logOf();
    upperOnly.z4 = 35;
    upperOnly.ondo = {36, 0, 0};
    auto boundless = logOf();
    boundless.ondo = {50, 50, 50};
    auto emptySet = logOf();
    emptySet.s28[2] = {0, 0, 0};
    // Compare this with noType: neither has a type, but here nothing was measured, so the items
    // stay unjudged. Once there are readings without a limit, they get K instead, and the overall
    // verdict can still pass.
    auto empty = ProcessLogInput{};
    auto noType = logOf("");
    noType.s7 = {1, 1, 1};
    noType.s28[0] = {1, 1, 1};
    const Case cases[] = {
        {"7-day 16.8 passes", seven(16.8), P, P, "합격", P, P, "합  격"},
        {"7-day 16.7 fails", seven(16.7), P, P, F, P, P, F},
        {"sample 2 off its slump", sample2, P, F, "합격", P, P, F},
        {"28-day set 23.9", set28, P, P, "합격", F, P, F},
        {"chloride on its limit", chloride, P, P, "합격", P, P, "합  격"},
        {"temperatures on the bounds", hot, P, P, "합격", P, P, "합  격"},
        {"temperature above z4", tooHot, P, P, "합격", P, P, F},
        {"only the upper bound", upperOnly, P, P, "합격", P, P, F},
        {"no temperature bounds", boundless, P, P, "합격", P, P, "합  격"},
        {"an empty set is not judged, and the overall waits for it", emptySet, P, P, "합격", P, P, N},
        {"nothing measured", empty, N, N, N, N, N, N},
        {"empty type: no slump, no strength to judge by", noType, K, K, K, K, P, "합  격"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessLogResult r = judgeProcessLog(c.in);
        EXPECT_EQ(r.pan1[0], c.pan11);
        EXPECT_EQ(r.pan1[1], c.pan12);
        EXPECT_EQ(r.pan3, c.pan3);
        EXPECT_EQ(r.pan4[0], c.pan41);
        EXPECT_EQ(r.pan5[0], c.pan51);
        EXPECT_EQ(r.jpan, c.jpan);
    }
}

TEST(ProcessLog, MeansAndCounters)
{
    ProcessLogInput in = logOf();
    in.sl = {150, 0, 125};
    in.air = {4.5, 0, 0};
    in.yum = {0, 0, 0};
    // The first set gives 60 / 3 = 20.0, which fails against 24; the second is empty and stays
    // unjudged; so av28_pyung counts two sets.
    in.s28 = {{{30, 30, 0}, {0, 0, 0}, {24, 24, 24}}};
    const ProcessLogResult r = judgeProcessLog(in);
    EXPECT_EQ(r.z1, 150);
    EXPECT_EQ(r.av28[0], QStringLiteral(" 20.0"));  // the divisor stays 3
    EXPECT_EQ(r.av28[1], QStringLiteral("  0.0"));
    EXPECT_EQ(r.av7, QStringLiteral(" 16.8"));
    // The counters hold the samples measured, not those passed; a reading of 0 counts as not
    // measured.
    EXPECT_EQ(r.sl_pyung, 2);
    EXPECT_EQ(r.air_pyung, 1);
    EXPECT_EQ(r.yum_pyung, 0);
    EXPECT_EQ(r.av28_pyung, 2);
    EXPECT_EQ(r.pan1[1], N);  // sample 2 has no slump
    EXPECT_EQ(r.pan4[0], F);
    EXPECT_EQ(r.pan4[1], N);
}

TEST(MortarStrength, WorkedExamples)
{
    MortarInput in;
    // The diameter is entered in centimetres and the strength computed in millimetres, so 5
    // becomes 50.
    in.gguy1 = 5;
    in.h = {40000, 41000, 0, 0, 0, 0};
    in.k = {QStringLiteral("4.2"), QStringLiteral("4.5"), QStringLiteral("4.8"), QStringLiteral("10"),
            QStringLiteral("11"), QStringLiteral("12")};
    in.cdate = QDate(2024, 5, 5);
    const MortarResult r = mortarStrength(in);
    EXPECT_EQ(r.kf[0], 20.4);  // 40000 / (π/4 × 50²) = 20.37…
    EXPECT_EQ(r.kfText[0], QStringLiteral("  20.4"));
    EXPECT_EQ(r.kf[1], 20.9);
    EXPECT_EQ(r.kfText[2], QString());  // not broken: no strength
    // The mean is taken from the strengths already rounded. From the raw loads it would be 40500 /
    // 1963.5 = 20.63 and give 20.6, so changing the order of rounding breaks this line.
    EXPECT_EQ(r.ave1, 20.7);   // (20.4 + 20.9) / 2 = 20.65, at the strengths' decimal
    EXPECT_EQ(r.ave2, 0);      // no positive load: no mean
    EXPECT_EQ(r.h8, QStringLiteral("40500.0"));  // over the two specimens broken
    EXPECT_EQ(r.h9, QString());
    // k arrives as text and is averaged in two groups of three: 13.5 / 3 = 4.5 and 33 / 3 = 11.
    EXPECT_EQ(r.k8, QStringLiteral("4.5"));
    EXPECT_EQ(r.k9, QStringLiteral(" 11"));  // 11.0 has no room for its decimal in three characters
    // The three dates are the given day, 7 days later and 28 days later; the last crosses the
    // month end, 5 May + 28 days = 2 June. Year, month and day are padded separately.
    EXPECT_EQ(r.cal, (std::array<QString, 3>{QStringLiteral(" 2024"), QStringLiteral(" 5"), QStringLiteral(" 5")}));
    EXPECT_EQ(r.cbl, (std::array<QString, 3>{QStringLiteral(" 2024"), QStringLiteral(" 5"), QStringLiteral("12")}));
    EXPECT_EQ(r.ccl, (std::array<QString, 3>{QStringLiteral(" 2024"), QStringLiteral(" 6"), QStringLiteral(" 2")}));
}

// The diameter is left at 0, so there is no area to divide by: strengths and their means are 0 and
// the strength text is empty, while the mean loads, which need no area, are still given.
TEST(MortarStrength, ZeroDiameterAndNoDate)
{
    MortarInput in;
    in.h = {40000, 40000, 40000, 50000, 50000, 50000};
    // The unlisted entries of k are empty strings. In the first group just 4.5 is a number, so the
    // mean is 4.5 over one value.
    in.k = {QStringLiteral("x"), QStringLiteral("4.5"), QString()};  // a text without a number is none
    const MortarResult r = mortarStrength(in);
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(r.kf[n], 0);
    EXPECT_EQ(r.ave1, 0);
    EXPECT_EQ(r.ave2, 0);
    EXPECT_EQ(r.h9, QStringLiteral("50000.0"));
    EXPECT_EQ(r.k8, QStringLiteral("4.5"));
    EXPECT_EQ(r.k9, QString());
    EXPECT_TRUE(r.kfText[0].isEmpty());
    EXPECT_TRUE(r.cal[0].isEmpty());
}

// Every mean of the mortar specimens is over the specimens measured, at the decimal the
// sheet shows the strengths with.
TEST(MortarStrength, MeansAreOverTheSpecimensMeasured)
{
    // Cross-section of a 50 mm specimen in mm², about 1963.5. Multiplying a wanted strength by it
    // gives the load that yields that strength, as in the second case.
    const double area = std::numbers::pi / 4.0 * 50 * 50;
    const struct {
        const char *name;
        std::array<double, 3> loads;
        double ave;
        const char *meanLoad;  // nullptr: not checked
    } cases[] = {
        {"38000 and 39000 N", {38000, 39000, 0}, 19.7, "38500.0"},
        {"strengths 25.5 and 26.7", {25.5 * area, 26.7 * area, 0}, 26.1, nullptr},
        {"one specimen", {0, 0, 41000}, 20.9, "41000.0"},
        {"none", {0, 0, 0}, 0, ""},
    };
    for (const auto &c : cases) {
        MortarInput in;
        in.gguy1 = 5;
        in.h = {c.loads[0], c.loads[1], c.loads[2], 0, 0, 0};
        const MortarResult r = mortarStrength(in);
        EXPECT_DOUBLE_EQ(r.ave1, c.ave) << c.name;
        // An empty expected text is still compared, as in the last case; just a null pointer skips
        // the check.
        if (c.meanLoad)
            EXPECT_EQ(r.h8, QString::fromUtf8(c.meanLoad)) << c.name;
    }
}

}  // namespace
