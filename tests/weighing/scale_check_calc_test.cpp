// The scale checks as tables of cases: the static-load step texts and verdicts, the
// reliability check's items on both plant lines and the fields of a batch-record import.
#include "weighing/scale_check_calc.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace vmz::weighing;

namespace {

struct ErrorCase {
    const char *name;
    double set, reading;
    const char *text;
};

// The step texts of the static-load test: worked examples (0.85 %, -1.2 %, 12.5 %,
// -12.34 %), an equal reading, a set load of 0, and errors too wide for five characters.
TEST(StaticLoadTest, ErrorTexts)
{
    const ErrorCase cases[] = {
        {"0.85 percent", 100, 100.85, " 0.85"},
        {"-1.2 percent", 1000, 988, "-1.20"},
        {"12.5 percent", 200, 225, "12.50"},
        {"-12.34 percent keeps one decimal", 1000, 876.6, "-12.3"},
        {"equal reading", 500, 500, " 0.00"},
        {"set load 0: a step not loaded has no error", 0, 35, ""},
        {"rounded to two decimals first", 3, 3.0001, " 0.00"},
        {"-100 percent and beyond", 10, 0.0001, " -100"},
        {"too wide", 1, 1001, "*****"},
    };
    for (const ErrorCase &c : cases)
        EXPECT_EQ(stepErrorText(c.set, c.reading), QString::fromLatin1(c.text)) << c.name;
}

struct VerdictCase {
    const char *name;
    double set, reading, limit;
    bool water;
    const char *verdict;
};

TEST(StaticLoadTest, StepVerdicts)
{
    const VerdictCase cases[] = {
        {"equal to the limit passes", 1000, 1005, 0.5, false, "합격"},
        {"above the limit fails", 1000, 1005.1, 0.5, false, "불합"},
        {"a negative error by its size", 1000, 994, 0.5, false, "불합"},
        {"no permitted error entered is not judged", 1000, 1000.5, 0, false, "기준없음"},
        {"no permitted error entered, no error", 1000, 1000, 0, true, "기준없음"},
        {"a small limit fails a larger error", 1000, 1000.5, 0.01, false, "불합"},
        {"compared as the one-decimal text", 1000, 876.6, 12.3, false, "합격"},
        {"water passes with its own words", 100, 100.2, 0.5, true, "합  격"},
        {"water fails with its own words", 100, 101, 0.5, true, "불합격"},
        {"too wide fails whatever the limit", 1, 1001, 1e9, false, "불합"},
        {"set load 0 is not judged", 0, 35, 1, false, ""},
        {"a reading not entered is not judged", 1000, 0, 100, false, ""},
    };
    for (const VerdictCase &c : cases) {
        const QString text = stepErrorText(c.set, c.reading);
        EXPECT_EQ(stepVerdict(c.set, c.reading, text, c.limit, c.water), QString::fromUtf8(c.verdict)) << c.name;
    }
}

// The scales in the order of the recompute, cement 4 on the gravel-named fields and row 4 of
// og/pg, judged against GIC4; step 6 judged like the others.
TEST(StaticLoadTest, EveryScaleReadsItsOwnFields)
{
    const auto &s = staticScales();
    QStringList order;
    for (const StaticScale &scale : s)
        order << scale.code;
    EXPECT_EQ(order.join(u' '), QStringLiteral("G1 G2 G3 C4 S1 S2 S3 C1 C2 C3 W1 W2 AD1 AD2 AD3 AD4 AD5 AD6"));
    QMap<QString, double> doc{{"SG41", 500}, {"G41", 510}, {"GIC4", 1.5}, {"GIG1", 5}, {"SG16", 100}, {"G16", 101},
                              {"SW26", 100}, {"W26", 100}, {"GIW2", 0}, {"SA66", 10}, {"A66", 9}, {"GIA6", 5}};
    const StaticSteps steps = judgeStaticLoad([&](const QString &f) { return doc.value(f); });
    EXPECT_EQ(s[3].errorArray, QStringLiteral("og"));
    EXPECT_EQ(s[3].row, 4);
    EXPECT_EQ(steps[3][0].error, QStringLiteral(" 2.00"));
    EXPECT_EQ(steps[3][0].verdict, QStringLiteral("불합"));
    EXPECT_EQ(steps[0][5].error, QStringLiteral(" 1.00"));   // G1 step 6
    EXPECT_EQ(steps[0][5].verdict, QStringLiteral("합격"));
    EXPECT_EQ(steps[11][5].verdict, QStringLiteral("기준없음"));  // W2 step 6: no permitted error
    EXPECT_EQ(steps[17][5].error, QStringLiteral("-10.0"));  // AD6 step 6
    EXPECT_EQ(steps[17][5].verdict, QStringLiteral("불합"));
    // A step not loaded shows no error and no verdict.
    EXPECT_EQ(steps[1][0].error, QString());
    EXPECT_EQ(steps[1][0].verdict, QString());
}

// --- reliability ---------------------------------------------------------------------------

struct ItemCase {
    const char *name;
    int item;
    double monitor, recorded, allowed;
    int bp;
    const char *oc;
    const char *pa;
};

// The worked cases and the edge list of the reliability check, on both plant lines.
TEST(ReliabilityTest, ItemsOnBothLines)
{
    const ItemCase cases[] = {
        {"G1 difference 4 within 5", 1, 1234, 1230, 5, 1, "   4", "합 격"},
        {"C1 line 1: 0.6 rounds to 1 against 0.5", 8, 350.4, 349.8, 0.5, 1, "  0.6", "불 합"},
        {"C1 line 2: shows 1", 8, 350.4, 349.8, 0.5, 2, "    1", "불 합"},
        {"AD1: 0.05 rounds to 0", 15, 3.25, 3.20, 0.5, 1, " 0.05", "합 격"},
        {"below half a kilogram passes", 12, 160.4, 160.0, 0.5, 1, "  0.4", "합 격"},
        {"line 1: 0.5 kg rounds to 1 and fails", 9, 100.5, 100.0, 0.5, 1, "  0.5", "불 합"},
        {"line 2: 0.5 kg shows 1 and fails", 9, 100.5, 100.0, 0.5, 2, "    1", "불 합"},
        {"aggregate values rounded to whole kg first", 5, 800.4, 799.6, 0.5, 1, "   0", "합 격"},
        {"a negative difference by its size", 2, 990, 1000, 5, 1, " -10", "불 합"},
        {"equal to the allowed error passes", 2, 1005, 1000, 5, 1, "   5", "합 격"},
        {"an item not in use gets no verdict", 6, 0, 0, 0, 1, "", ""},
        // no allowed error given: measured, but judged against nothing
        {"an allowed error never given judges nothing", 8, 350.4, 340.0, 0, 1, " 10.4", "기준없음"},
        {"10,000 kg is compared as a number", 1, 10000, 9990, 5, 1, "  10", "불 합"},
    };
    for (const ItemCase &c : cases) {
        ReliabilityInput in;
        in.bp = c.bp;
        const size_t i = size_t(c.item - 1);
        in.monitor[i] = c.monitor;
        in.recorded[i] = c.recorded;
        in.allowed[i] = c.allowed;
        const ReliabilityResult r = judgeReliability(in);
        EXPECT_EQ(r.items[i].oc, QString::fromLatin1(c.oc)) << c.name;
        EXPECT_EQ(r.items[i].pa, QString::fromUtf8(c.pa)) << c.name;
    }
}

TEST(ReliabilityTest, TextsRatesAndOverall)
{
    ReliabilityInput in;
    in.monitor[0] = 10000;  // too wide for four characters
    in.recorded[0] = 10000;
    in.monitor[7] = 350.44;
    in.recorded[7] = 349.85;
    in.allowed[7] = 1;
    in.allowed[0] = 5;
    const ReliabilityResult r = judgeReliability(in);
    EXPECT_EQ(r.items[0].su, QStringLiteral("****"));
    EXPECT_EQ(r.items[0].pa, QStringLiteral("합 격"));  // 10,000 against 10,000, not 0 against 0
    EXPECT_EQ(r.items[7].su, QStringLiteral("350.4"));
    EXPECT_EQ(r.items[7].ge, QStringLiteral("349.9"));
    EXPECT_EQ(r.items[7].oc, QStringLiteral("  0.5"));
    EXPECT_DOUBLE_EQ(r.items[7].er, -0.1);  // the sign of recorded - monitor is kept
    EXPECT_EQ(r.jpan, QStringLiteral("합 격"));

    // Failing G3, G4, W3, AD3 or AD4 leaves the overall verdict; a counted item decides it.
    for (const int uncounted : {3, 4, 14, 17, 18}) {
        ReliabilityInput f = in;
        f.monitor[size_t(uncounted - 1)] = 90;
        f.recorded[size_t(uncounted - 1)] = 10;
        f.allowed[size_t(uncounted - 1)] = 5;
        EXPECT_EQ(judgeReliability(f).jpan, QStringLiteral("합 격")) << uncounted;
    }
    in.monitor[12] = 50;  // W2, without an allowed error: not judged, and the overall stands
    EXPECT_EQ(judgeReliability(in).items[12].pa, QStringLiteral("기준없음"));
    EXPECT_EQ(judgeReliability(in).jpan, QStringLiteral("합 격"));
    in.allowed[12] = 5;
    EXPECT_EQ(judgeReliability(in).jpan, QStringLiteral("불합격"));
    EXPECT_EQ(judgeReliability(ReliabilityInput{}).jpan, QString());  // nothing measured
    // Items measured but none with an allowed error: no overall verdict.
    ReliabilityInput unlimited;
    for (int k : {0, 7, 12}) {
        unlimited.monitor[size_t(k)] = 100;
        unlimited.recorded[size_t(k)] = 90;
    }
    EXPECT_EQ(judgeReliability(unlimited).jpan, QString());
}

// --- import --------------------------------------------------------------------------------

QVariantMap batch(const char *time, double c1, double sms4, double g3)
{
    return {{"date", QDate(2026, 12, 26)}, {"time", time},  {"sno", " 12"},   {"type", " 25-24-150 "},
            {"cno", " 1234 "},             {"m3", 3},       {"g1", 1000},     {"g2", 500},
            {"g3", g3},                    {"s1", 800},     {"s3", 10},       {"c1", c1},
            {"c4", 20},                    {"w1", 160},     {"w2", 5},        {"ad1", 2.5},
            {"ad4", 0.25},                 {"sms1", 4.5},   {"smg3", 1.5},    {"s1g1", 2.0},
            {"g1s1", 8.0},                 {"sms4", sms4}};
}

// Two ticked rows at 0815 and 0822, cement 1050 and 1049.5.
TEST(BatchImportTest, SumsAndFirstRowValues)
{
    const QVariantMap r = importedBatchFields({batch("0815", 1050, 1.0, 1), batch("0822", 1049.5, 2.5, 1)}, true, true);
    EXPECT_EQ(r.value("tdate").toDate(), QDate(2026, 12, 26));
    EXPECT_EQ(r.value("ti").toString(), QStringLiteral("08:15"));
    EXPECT_EQ(r.value("type").toString(), QStringLiteral("25-24-150"));
    EXPECT_EQ(r.value("cno").toString(), QStringLiteral("1234"));
    EXPECT_EQ(r.value("sno").toDouble(), 12);
    EXPECT_EQ(r.value("hon").toInt(), 1);
    EXPECT_EQ(r.value("ce1").toDouble(), 2099.5);
    EXPECT_EQ(r.value("su8").toDouble(), 2099.5);
    EXPECT_EQ(r.value("m3").toDouble(), 6);
    EXPECT_EQ(r.value("go1").toDouble(), 2000);
    EXPECT_EQ(r.value("go3").toDouble(), 0);  // whatever the records' third gravel column holds
    EXPECT_EQ(r.value("su3").toDouble(), 0);
    EXPECT_EQ(r.value("sa3").toDouble(), 20);
    EXPECT_EQ(r.value("ce4").toDouble(), 40);
    EXPECT_EQ(r.value("su11").toDouble(), 40);
    EXPECT_EQ(r.value("wa2").toDouble(), 10);
    EXPECT_EQ(r.value("su13").toDouble(), 10);
    EXPECT_EQ(r.value("ae4").toDouble(), 0.5);
    EXPECT_EQ(r.value("su18").toDouble(), 0.5);
    EXPECT_FALSE(r.contains("su4"));   // G4 and W3 keep the copied row's monitor values
    EXPECT_FALSE(r.contains("su14"));
    EXPECT_FALSE(r.contains("go4"));
    EXPECT_EQ(r.value("slug").toDouble(), 2.5);  // the last row's sludge
    EXPECT_EQ(r.value("ps1").toDouble(), 4.5);
    EXPECT_EQ(r.value("pg3").toDouble(), 1.5);
    EXPECT_EQ(r.value("s3g2").toDouble(), 2.0);  // each the first row's s1g1
    EXPECT_EQ(r.value("g2s3").toDouble(), 8.0);  // each the first row's g1s1
}

TEST(BatchImportTest, OneRowNoMonitorsNoSlug)
{
    const QVariantMap r = importedBatchFields({batch("930", 300, 1.0, 7)}, false, false);
    EXPECT_EQ(r.value("ti").toString(), QStringLiteral("09:30"));
    EXPECT_EQ(r.value("ce1").toDouble(), 300);
    EXPECT_EQ(r.value("go3").toDouble(), 0);
    EXPECT_FALSE(r.contains("su1"));
    EXPECT_FALSE(r.contains("slug"));
    EXPECT_TRUE(importedBatchFields({}, true, true).isEmpty());
}

}  // namespace
