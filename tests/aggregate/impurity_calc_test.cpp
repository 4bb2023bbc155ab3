// The impurity computations as tables of cases; the numbers are the worked cases of the tests
// (clay lumps, 0.08 mm washing, abrasion, organic impurities) and the rounding rule: half away
// from zero at the shown decimals.
#include "aggregate/impurity_calc.h"
#include "aggregate/reading_checks.h"
#include "platform/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>

using namespace vmz::aggregate;
using vmz::text::roundHalfAway;

namespace {

TEST(ImpurityClay, RunsMeansAndVerdict)
{
    const struct {
        const char *name;
        ClayRuns runs;
        double limit;
        double K1, K2, C1, C2, meanBefore, meanAfter, meanK;
        QString verdict;
    } cases[] = {
        {"run 2 not done: its clay mass is minus its after-test mass", {500, 490, 0, 30}, 2.0,
         2.0, 0, 10, -30, 500, 490, 2.0, kImpurityPass},
        {"run 1 without a mass: the mean is half of run 2 and waits", {0, 0, 500, 490}, 1.0, 0, 2.0, 0, 10, 250, 245, 1.0,
         QString()},
        {"1.25 and 1.30 give 1.275, compared unrounded", {400, 395, 500, 493.5}, 1.27, 1.25, 1.3, 5, 6.5, 450,
         444.25, 1.275, kImpurityFail},
        {"a mean equal to the limit passes", {400, 395, 500, 493.5}, 1.275, 1.25, 1.3, 5, 6.5, 450, 444.25, 1.275,
         kImpurityPass},
        {"percentages are rounded to 2 before the mean", {500, 488.33, 0, 0}, 2.33, 2.33, 0, 11.67, 0, 500, 488.33,
         2.33, kImpurityPass},
        {"no masses at all: nothing to judge", {0, 0, 0, 0}, 2, 0, 0, 0, 0, 0, 0, 0, QString()},
        {"run 2 done without its after-test mass waits", {500, 490, 400, 0}, 2, 2.0, 100, 10, 400, 450, 245, 51.0,
         QString()},
        {"a blank limit judges nothing", {500, 490, 0, 0}, 0, 2.0, 0, 10, 0, 500, 490, 2.0, vmz::documents::kNoLimitWord},
        {"an after-test mass above the before-test one", {990, 995.5, 0, 0}, 2, -0.56, 0, -5.5, 0, 990, 995.5, -0.56,
         QString()},
        {"a 5 g run: after 995.5", {5, 995.5, 0, 0}, 2, -19810, 0, -990.5, 0, 5, 995.5, -19810, QString()},
    };
    for (const auto &c : cases) {
        const ClayResult r = judgeClay(c.runs, c.limit);
        EXPECT_EQ(r.K1, c.K1) << c.name;
        EXPECT_EQ(r.K2, c.K2) << c.name;
        EXPECT_EQ(roundHalfAway(r.C1, 2), c.C1) << c.name;
        EXPECT_EQ(roundHalfAway(r.C2, 2), c.C2) << c.name;
        EXPECT_EQ(r.meanBefore, c.meanBefore) << c.name;
        EXPECT_EQ(r.meanAfter, c.meanAfter) << c.name;
        EXPECT_EQ(roundHalfAway(r.meanK, 3), c.meanK) << c.name;
        EXPECT_EQ(r.verdict, c.verdict) << c.name;
    }
}

TEST(ReadingChecks, ContradictionsAndVerdicts)
{
    EXPECT_TRUE(contradicts(990, 995.5));
    EXPECT_FALSE(contradicts(990, 990));
    EXPECT_FALSE(contradicts(0, 30));  // a before-test mass of 0 was not weighed
    EXPECT_EQ(contradictionText(QStringLiteral("건조후 질량"), 995.5, QStringLiteral("건조전 질량"), 990, 1, QStringLiteral("g")),
              QStringLiteral("건조후 질량 995.5 g 이 건조전 질량 990.0 g 보다 큽니다."));
    const struct {
        bool measured;
        double limit;
        bool passes;
        QString verdict;
    } cases[] = {{false, 2, true, QString()}, {true, 0, true, vmz::documents::kNoLimitWord}, {true, 0, false, vmz::documents::kNoLimitWord},
                 {true, 2, true, kImpurityPass}, {true, 2, false, kImpurityFail}};
    for (const auto &c : cases)
        EXPECT_EQ(itemVerdict(c.measured, c.limit, c.passes, kImpurityPass, kImpurityFail), c.verdict)
            << c.measured << " " << c.limit << " " << c.passes;
}

TEST(ImpurityBackCalculation, MassAfterGivesTheTypedPercentage)
{
    const struct {
        double before, percent, after;  // after at 2 decimals
    } cases[] = {{500, 1.5, 492.5}, {500, 2.33, 488.35}, {2000, 0.85, 1983.0}, {500, 0.85, 495.75},
                 {0, 3, 0}, {5000, 25, 3750}};
    for (const auto &c : cases)
        EXPECT_EQ(roundHalfAway(massAfter(c.before, c.percent), 2), c.after) << c.before << " " << c.percent;
}

TEST(ImpurityWashing, RunsMeansTextsAndTheJudgedText)
{
    const struct {
        const char *name;
        WashRuns runs;
        double limit;
        double L1, L2, R1, R2, S1, S2;
        const char *P1, *P2, *P3, *P4, *P5, *P6;
        QString verdict;
    } cases[] = {
        {"two runs", {2000, 1983, 2000, 1980, 5.5, 6.5}, 1.0, 17, 20, 0.85, 1.0, 0.275, 0.325, " 2000.0", " 1981.5",
         "18.5", "0.93", " 6.0", "0.30", kImpurityPass},
        {"run 2 not done: zero whatever its fields hold", {1000, 990, 0, 30, 2, 9}, 1.0, 10, 0, 1.0, 0, 0.2, 0,
         " 1000.0", "  990.0", "10.0", "1.00", " 2.0", "0.20", kImpurityPass},
        {"run 1 without a mass: L1 is minus its after mass; no verdict", {0, 40, 2000, 1980, 0, 4}, 0.5, -40, 20, 0, 1.0,
         0, 0.2, " 1000.0", " 1010.0", " -10", "0.50", " 2.0", "0.10", QString()},
        {"1.004 shows 1.00 and passes 1.00", {1000, 989.96, 0, 0, 0, 0}, 1.0, 10.04, 0, 1.004, 0, 0, 0, " 1000.0",
         "  990.0", "10.0", "1.00", " 0.0", "0.00", kImpurityPass},
        {"1.006 shows 1.01 and fails 1.00", {1000, 989.94, 0, 0, 0, 0}, 1.0, 10.06, 0, 1.006, 0, 0, 0, " 1000.0",
         "  989.9", "10.1", "1.01", " 0.0", "0.00", kImpurityFail},
        {"12.345 % keeps one decimal", {1000, 876.55, 0, 0, 0, 0}, 20, 123.45, 0, 12.345, 0, 0, 0, " 1000.0",
         "  876.6", " 123", "12.3", " 0.0", "0.00", kImpurityPass},
        {"no masses: nothing to judge", {}, 1, 0, 0, 0, 0, 0, 0, "    0.0", "    0.0", " 0.0", "0.00", " 0.0", "0.00",
         QString()},
        {"a blank limit judges nothing", {1000, 989.96, 0, 0, 0, 0}, 0, 10.04, 0, 1.004, 0, 0, 0, " 1000.0", "  990.0",
         "10.0", "1.00", " 0.0", "0.00", vmz::documents::kNoLimitWord},
        {"an after-washing mass above the before-washing one", {2000, 2010, 0, 0, 0, 0}, 1, -10, 0, -0.5, 0, 0, 0,
         " 2000.0", " 2010.0", " -10", "-0.5", " 0.0", "0.00", QString()},
    };
    for (const auto &c : cases) {
        const WashResult r = judgeWashing(c.runs, c.limit);
        EXPECT_EQ(roundHalfAway(r.L1, 2), c.L1) << c.name;
        EXPECT_EQ(roundHalfAway(r.L2, 2), c.L2) << c.name;
        EXPECT_EQ(roundHalfAway(r.R1, 4), c.R1) << c.name;
        EXPECT_EQ(roundHalfAway(r.R2, 4), c.R2) << c.name;
        EXPECT_EQ(roundHalfAway(r.S1, 4), c.S1) << c.name;
        EXPECT_EQ(roundHalfAway(r.S2, 4), c.S2) << c.name;
        EXPECT_EQ(r.P1, QString::fromUtf8(c.P1)) << c.name;
        EXPECT_EQ(r.P2, QString::fromUtf8(c.P2)) << c.name;
        EXPECT_EQ(r.P3, QString::fromUtf8(c.P3)) << c.name;
        EXPECT_EQ(r.P4, QString::fromUtf8(c.P4)) << c.name;
        EXPECT_EQ(r.P5, QString::fromUtf8(c.P5)) << c.name;
        EXPECT_EQ(r.P6, QString::fromUtf8(c.P6)) << c.name;
        EXPECT_EQ(r.verdict, c.verdict) << c.name;
    }
}

// The grading classes A to G of the abrasion test (KS F 2508), fraction 1 the finest:
// 1 5-2.5, 2 10-5, 3 13-10, 4 20-13, 5 25-20, 6 40-25, 7 50-40, 8 65-50, 9 80-65 mm.
TEST(ImpurityLos, ClassesFillTheirFractions)
{
    const struct {
        const char *dung;
        std::array<std::pair<double, double>, kLosFractions> fractions;
        double totalTolerance;
        const char *printdung, *printspin;
    } cases[] = {
        {"A", {{{0, 0}, {0, 0}, {1250, 10}, {1250, 10}, {1250, 25}, {1250, 25}, {0, 0}, {0, 0}, {0, 0}}}, 10, "12", "500"},
        {"b", {{{0, 0}, {0, 0}, {2500, 10}, {2500, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, 10, "11", "500"},
        {"C", {{{2500, 10}, {2500, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, 10, "8", "500"},
        {"d", {{{5000, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, 10, "6", "500"},
        {"E", {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {5000, 50}, {2500, 50}, {2500, 50}}}, 100, "12", "1000"},
        {"f", {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {5000, 25}, {5000, 50}, {0, 0}, {0, 0}}}, 75, "12", "1000"},
        {"G", {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {5000, 25}, {5000, 25}, {0, 0}, {0, 0}, {0, 0}}}, 50, "12", "1000"},
    };
    for (const auto &c : cases) {
        const std::optional<LosClass> cls = losClass(QString::fromUtf8(c.dung));
        ASSERT_TRUE(cls) << c.dung;
        const LosFractions fill = losClassFill(QString::fromUtf8(c.dung));
        for (int k = 0; k < kLosFractions; ++k) {
            EXPECT_EQ(fill[size_t(k)].standard, c.fractions[size_t(k)].first) << c.dung << " fraction " << k + 1;
            EXPECT_EQ(fill[size_t(k)].tolerance, c.fractions[size_t(k)].second) << c.dung << " fraction " << k + 1;
        }
        EXPECT_EQ(cls->totalTolerance, c.totalTolerance) << c.dung;
        EXPECT_EQ(cls->printdung, QString::fromUtf8(c.printdung)) << c.dung;
        EXPECT_EQ(cls->printspin, QString::fromUtf8(c.printspin)) << c.dung;
    }
    for (const char *invalid : {"", " ", "H", "AB", "가", "1"}) {
        EXPECT_FALSE(losClass(QString::fromUtf8(invalid))) << invalid;
        for (const LosFraction &f : losClassFill(QString::fromUtf8(invalid)))
            EXPECT_EQ(f.standard + f.tolerance, 0) << invalid;
    }
}

TEST(ImpurityLos, BoxFillsClearTheirNeighbours)
{
    const struct {
        const char *name;
        const char *dung;
        int box;
        std::array<double, kLosFractions> standard;
    } cases[] = {
        {"box 1 of class A clears every fraction", "A", 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"box 2 of class A clears fractions 3 to 9", "A", 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"box 4 of class A refills fraction 4 only", "A", 4, {0, 0, 1250, 1250, 1250, 1250, 0, 0, 0}},
        {"box 9 of class A: no entry, fraction 9 becomes 0", "A", 9, {0, 0, 1250, 1250, 1250, 1250, 0, 0, 0}},
        {"box 2 of class C keeps fraction 1, the other of its class", "C", 2, {2500, 2500, 0, 0, 0, 0, 0, 0, 0}},
        {"box 1 of class C clears fraction 2 as for class D", "C", 1, {2500, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        const QString dung = QString::fromUtf8(c.dung);
        const LosFractions filled = losBoxFill(dung.toLower(), c.box, losClassFill(dung));
        for (int k = 0; k < kLosFractions; ++k)
            EXPECT_EQ(filled[size_t(k)].standard, c.standard[size_t(k)]) << c.name << " fraction " << k + 1;
    }
    // A typed mass of another fraction stays where boxes 3 to 9 act.
    LosFractions typed = losClassFill(QStringLiteral("A"));
    typed[6] = {777, 7};
    EXPECT_EQ(losBoxFill(QStringLiteral("A"), 5, typed)[6].standard, 777);
    EXPECT_EQ(losBoxFill(QStringLiteral("A"), 2, typed)[6].standard, 0);
    // Box 2 keeps fraction 1 with its tolerance.
    EXPECT_EQ(losBoxFill(QStringLiteral("C"), 2, losClassFill(QStringLiteral("C")))[0].tolerance, 10);
}

// A source that returns the numbers given, then 0.
std::function<double()> scripted(std::deque<double> numbers)
{
    auto queue = std::make_shared<std::deque<double>>(std::move(numbers));
    return [queue] {
        if (queue->empty())
            return 0.0;
        const double v = queue->front();
        queue->pop_front();
        return v;
    };
}

TEST(ImpurityLos, GenerationDrawsASideAndADistanceForEachUsedFraction)
{
    // Class E: fractions 1 to 6 draw a digit only; 7, 8 and 9 a digit and a distance.
    const auto masses = generateLosMasses(losClassFill(QStringLiteral("E")),
                                          scripted({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.35, 0.5, 0.2, 0.0, 0.99, 0.99}));
    // Compared at 6 places, which takes the binary noise of the products away.
    LosMasses rounded{};
    for (int k = 0; k < kLosFractions; ++k)
        rounded[size_t(k)] = roundHalfAway(masses[size_t(k)], 6);
    EXPECT_EQ(rounded, (LosMasses{0, 0, 0, 0, 0, 0, 5040.2, 2460, 2540.396}));

    // Class D with any source: 8.00 up to (not reaching) 8.08 g off 5000 on either side.
    for (const double u : {0.0, 0.25, 0.5, 0.999999}) {
        for (const double side : {0.0, 0.1}) {
            const auto d = generateLosMasses(losClassFill(QStringLiteral("D")), scripted({side, u}));
            const double off = std::abs(d[0] - 5000);
            EXPECT_GE(off, 8.0) << u;
            EXPECT_LT(off, 8.08) << u;
            EXPECT_EQ(d[0] > 5000, side == 0.1) << u;
        }
    }
}

TEST(ImpurityLos, LossVerdictSharesAndTotals)
{
    const auto record = [](const char *dung, double before, double after, double limit) {
        LosRecord r;
        r.dung = QString::fromUtf8(dung);
        r.fractions = losClassFill(r.dung);
        r.before[0] = before;
        r.after = after;
        r.limit = limit;
        r.agg = QStringLiteral("25mm 부순자갈");
        return r;
    };
    const struct {
        const char *name;
        LosRecord record;
        bool judged;
        double loss;
        QString verdict;
        const char *lossText;
    } cases[] = {
        {"5000.0 and 4000.0 give 20.0", record("A", 5000, 4000, 40), true, 20.0, kImpurityPass, "20.0"},
        {"40.04 is stored as 40.0 and passes 40", record("A", 5000, 2998, 40), true, 40.0, kImpurityPass, "40.0"},
        {"40.06 is stored as 40.1 and fails 40", record("A", 5000, 2997, 40), true, 40.1, kImpurityFail, "40.1"},
        {"without before-test masses: not judged", record("A", 0, 4000, 40), false, 0, QString(), " 0.0"},
        {"without the after-test mass: not judged", record("A", 5000, 0, 40), false, 0, QString(), " 0.0"},
        {"6000 after 5002.5 before: not judged", record("A", 5002.5, 6000, 40), false, 0, QString(), " 0.0"},
        {"a blank limit judges nothing", record("A", 5000, 4000, 0), true, 20.0, vmz::documents::kNoLimitWord, "20.0"},
    };
    for (const auto &c : cases) {
        const LosResult r = judgeLos(c.record);
        EXPECT_EQ(r.judged, c.judged) << c.name;
        EXPECT_EQ(r.v_G1, c.loss) << c.name;
        EXPECT_EQ(r.verdict, c.verdict) << c.name;
        EXPECT_EQ(r.lossText, QString::fromUtf8(c.lossText)) << c.name;
    }

    const LosResult a = judgeLos(record("a", 5000, 4000, 40));
    EXPECT_EQ(a.shares, (std::array<QString, kLosFractions>{"", "", "  25.0", "  25.0", "  25.0", "  25.0", "", "", ""}));
    EXPECT_EQ(a.share10, QStringLiteral(" 100.0"));
    EXPECT_EQ(a.totalMassText, QStringLiteral(" 5000"));
    EXPECT_EQ(a.totalToleranceText, QStringLiteral("10"));
    EXPECT_EQ(a.beforeText, QStringLiteral("5000.0"));
    EXPECT_EQ(a.printdung, QStringLiteral("12"));
    EXPECT_EQ(a.printspin, QStringLiteral("500"));
    EXPECT_EQ(a.v_G6, 25);

    const LosResult e = judgeLos(record("E", 10000, 9000, 40));
    EXPECT_EQ(e.totalMassText, QStringLiteral("10000"));
    EXPECT_EQ(e.W_10, 100);
    EXPECT_EQ(e.printspin, QStringLiteral("1000"));

    // No class: the totals are the typed fractions' sums, the print values empty.
    LosRecord typed = record("X", 5000, 4000, 40);
    typed.fractions[0] = {5000, 12};
    typed.fractions[1] = {0, 3};
    const LosResult x = judgeLos(typed);
    EXPECT_EQ(x.W_10, 15);
    EXPECT_EQ(x.printdung, QString());
    EXPECT_EQ(x.shares[0], QStringLiteral(" 100.0"));

    EXPECT_EQ(roundHalfAway(losAfterMass({2000, 3000}, 25), 2), 3750.0);
}

// A before-test mass outside its class's stated mass is told: the loss is computed all the
// same, and the fractions and the total outside are named (equal to a bound is inside).
TEST(ImpurityLos, ABeforeMassOutsideItsClassIsTold)
{
    const auto los = [](double before) {
        LosRecord r;
        r.dung = QStringLiteral("D");
        r.fractions = losClassFill(r.dung);
        r.before[0] = before;
        r.after = 3900;
        r.limit = 40;
        return judgeLos(r);
    };
    const LosResult low = los(4900);  // class D: 5,000 ± 10 g
    EXPECT_EQ(low.outside, QList<int>{0});
    EXPECT_TRUE(low.totalOutside);
    EXPECT_TRUE(low.judged);
    EXPECT_EQ(low.v_G1, 20.4);
    for (const double inside : {5000.0, 4990.0, 5010.0}) {
        EXPECT_EQ(los(inside).outside, QList<int>{}) << inside;
        EXPECT_FALSE(los(inside).totalOutside) << inside;
    }
    EXPECT_EQ(los(5010.01).outside, QList<int>{0});
    // Class A: 1,250 g on four fractions; one of them light, the total too.
    LosRecord a;
    a.dung = QStringLiteral("A");
    a.fractions = losClassFill(a.dung);
    a.before = {0, 0, 1250, 1250, 1200, 1250, 0, 0, 0};
    a.after = 4000;
    const LosResult ra = judgeLos(a);
    EXPECT_EQ(ra.outside, QList<int>{4});
    EXPECT_TRUE(ra.totalOutside);
}

TEST(ImpurityYugi, CodesTextsAndVerdict)
{
    const struct {
        const char *name;
        const char *code1, *code2;
        int option1, option2;
        std::optional<QString> text1, text2;
        QString pan3;
    } cases[] = {
        {"both lighter", "1", "1", 1, 1, kLighter, kLighter, kImpurityPass},
        {"run 2 darker", "1", "2", 1, 2, kLighter, kDarker, kImpurityFail},
        // The verdict waits for both runs: a run not recorded is not a darker one.
        {"run 2 blank keeps its text", "1", "", 1, 0, kLighter, std::nullopt, QString()},
        {"codes read by their number", " 2", "1 ", 2, 1, kDarker, kLighter, kImpurityFail},
        {"both blank", "", "", 0, 0, std::nullopt, std::nullopt, QString()},
        {"another number is blank", "3", "1", 0, 1, std::nullopt, kLighter, QString()},
    };
    for (const auto &c : cases) {
        const YugiResult r = judgeYugi(QString::fromUtf8(c.code1), QString::fromUtf8(c.code2));
        EXPECT_EQ(r.run1.option, c.option1) << c.name;
        EXPECT_EQ(r.run2.option, c.option2) << c.name;
        EXPECT_EQ(r.run1.text, c.text1) << c.name;
        EXPECT_EQ(r.run2.text, c.text2) << c.name;
        EXPECT_EQ(r.pan3, c.pan3) << c.name;
    }
}

TEST(ImpurityShownNumber, TheNumberTheTextShows)
{
    const struct {
        double value;
        int width, decimals;
        double shown;
    } cases[] = {{1.004, 4, 2, 1.0}, {1.006, 4, 2, 1.01}, {1.005, 4, 2, 1.01}, {12.345, 4, 2, 12.3}, {123.45, 4, 2, 123}};
    for (const auto &c : cases)
        EXPECT_EQ(shownNumber(c.value, c.width, c.decimals), c.shown) << c.value;
}

}  // namespace
