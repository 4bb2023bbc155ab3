// The computations of the fresh-concrete logs and equipment checks, headless, compared at
// their rounding (half away from zero). Worked by hand.
#include "concrete/air_log_calc.h"
#include "concrete/delivered_volume_calc.h"
#include "concrete/mixer_uniformity_calc.h"
#include "concrete/truck_mixer_calc.h"

#include <gtest/gtest.h>

using namespace vmz::concrete;

namespace {

// --- truck mixer ------------------------------------------------------------------------

TEST(TruckMixer, DifferenceAndTheFixedLimit)
{
    // The result text is right-aligned in four characters, so 30 is expected as "  30" and 998 as
    // " 998". The limit is on the absolute difference and includes 30 itself; 31 fails in either
    // order of the samples.
    const struct {
        double s1, s2;
        const char *och;
        bool pass;
    } cases[] = {
        {130, 100, "  30", true},   // exactly the limit passes
        {100, 130, "  30", true},   // the order of the samples does not matter
        {100, 131, "  31", false},
        {131, 100, "  31", false},
        {999, 1, " 998", false},
    };
    for (const auto &c : cases) {
        // The verdict is compared with the shared constants here, and the wording of those
        // constants is pinned separately at the end of the test. A changed text therefore shows up
        // there and not as a failure of the limit.
        const TruckMixerResult r = truckMixerRow(c.s1, c.s2);
        EXPECT_EQ(r.och, QString::fromUtf8(c.och)) << c.s1 << " " << c.s2;
        EXPECT_EQ(r.pan, c.pass ? kTruckPass : kTruckFail) << c.s1 << " " << c.s2;
    }
    // A row with a slump not measured has no result: a 0 is no slump to take a difference from.
    for (const auto &[s1, s2] : {std::pair{0.0, 0.0}, {999.0, 0.0}, {0.0, 1.0}}) {
        // One missing slump is enough to blank both texts, even when the other is as small as 1.
        // QString() compares equal to any empty string, so null and empty results are both
        // accepted.
        const TruckMixerResult none = truckMixerRow(s1, s2);
        EXPECT_EQ(none.och, QString()) << s1 << " " << s2;
        EXPECT_EQ(none.pan, QString()) << s1 << " " << s2;
    }
    // Both texts 10 bytes in the two-byte code page of the stored tables.
    EXPECT_EQ(kTruckPass, QStringLiteral("합      격"));
    // The blanks are part of the value. Three syllables take 6 bytes and two gaps of two blanks
    // take 4; the pass text has two syllables, 4 bytes, and one gap of six blanks.
    EXPECT_EQ(kTruckFail, QStringLiteral("불  합  격"));
}

// --- air, slump and temperature log -------------------------------------------------------

AirRow passingRow()
{
    // Baseline in which every item lies inside its window; the cases below change only the fields
    // they are about. A changed value here moves the bounds that those cases sit on.
    AirRow r;
    r.type = QStringLiteral("25-24-150");
    // Window of nominal 150 with tolerance 25, so 125 to 175, both ends passing.
    r.slump = 150, r.slisa = 150, r.slmi = 25;
    // Window of 4.5 with tolerance 1.5, so 3.0 to 6.0, both ends passing.
    r.air = 4.5, r.airisa = 4.5, r.airmi = 1.5;
    // Chloride has only an upper limit, and a reading equal to it still passes.
    r.yum = 0.2, r.yumisa = 0.3;
    // Temperature takes its two bounds directly, not as a nominal value and a tolerance: 5 passes,
    // 35 already fails.
    r.ondo = 20, r.conisa = 5, r.conmi = 35;
    return r;
}

// The expected values follow the last three characters once trailing blanks are gone. "25-24- 80"
// ends in " 80" and gives 80, while "25-24-80" ends in "-80" and gives -80. Text that is no
// number, or no text, gives 0.
TEST(AirLog, NominalSlumpFromTheEndOfTheSpecification)
{
    const struct {
        const char *type;
        double slump;
    } cases[] = {
        {"25-24-150", 150}, {"25-  24-150  ", 150}, {"25-24-200", 200}, {"25-24-500", 500},
        {"", 0},            {"25-24- 80", 80},      {"25-24-80", -80},  {"15", 15},
        {"abc", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nominalSlump(QString::fromUtf8(c.type)), c.slump) << c.type;
}

TEST(AirLog, EachItemOnItsWindowAndTheOverallVerdict)
{
    const QString good = QStringLiteral("합  격"), bad = QStringLiteral("불합격");
    // One case is a single departure from the passing row together with the words expected for all
    // four items and the overall verdict, so a side effect on another item is caught too.
    struct Case {
        const char *name;
        // A plain function pointer is enough because the lambdas capture nothing; adding a capture
        // would stop them converting to this type.
        void (*change)(AirRow &);
        // The order is slump, air, chloride, temperature, overall; the words in each case below
        // are read by position.
        const char *sl, *ar, *ym, *on, *jo;  // expected words, "" for none
    };
    // Three outcomes have a word: pass, fail and no standard given. The fourth, not judged, is the
    // empty string.
    const char *P = "합  격", *F = "불합격", *N = "기준없음";
    const Case cases[] = {
        {"all inside", [](AirRow &) {}, P, P, P, P, P},
        {"slump on the lower bound", [](AirRow &r) { r.slump = 125; }, P, P, P, P, P},
        {"slump on the upper bound", [](AirRow &r) { r.slump = 175; }, P, P, P, P, P},
        {"slump 1 mm below", [](AirRow &r) { r.slump = 124; }, F, P, P, P, F},
        {"slump 1 mm above", [](AirRow &r) { r.slump = 176; }, F, P, P, P, F},
        {"nominal 200: slump not judged", [](AirRow &r) { r.type = QStringLiteral("25-24-200"); r.slump = 300; },
         "", P, P, P, P},
        {"nominal 500, air fails", [](AirRow &r) { r.type = QStringLiteral("25-24-500"); r.slump = 0; r.air = 7; },
         "", F, P, P, F},
        {"no specification: judged", [](AirRow &r) { r.type.clear(); r.slump = 300; }, F, P, P, P, F},
        {"air on the lower bound", [](AirRow &r) { r.air = 3.0; }, P, P, P, P, P},
        {"air on the upper bound", [](AirRow &r) { r.air = 6.0; }, P, P, P, P, P},
        {"air below", [](AirRow &r) { r.air = 2.9; }, P, F, P, P, F},
        {"chloride on the limit", [](AirRow &r) { r.yum = 0.3; }, P, P, P, P, P},
        {"chloride above", [](AirRow &r) { r.yum = 0.300001; }, P, P, F, P, F},
        {"temperature on the lower bound", [](AirRow &r) { r.ondo = 5; }, P, P, P, P, P},
        {"temperature below", [](AirRow &r) { r.ondo = 4.9; }, P, P, P, F, F},
        {"temperature on the upper bound fails", [](AirRow &r) { r.ondo = 35; }, P, P, P, F, F},
        // An item not measured is not judged, and the overall verdict waits for it.
        {"air not measured", [](AirRow &r) { r.air = 0; }, P, "", P, P, ""},
        {"air not measured, a slump failed", [](AirRow &r) { r.air = 0; r.slump = 200; }, F, "", P, P, F},
        // A window not given judges nothing and says so; the overall goes by the others.
        {"no chloride limit", [](AirRow &r) { r.yumisa = 0; }, P, P, N, P, P},
        {"no air tolerance", [](AirRow &r) { r.airmi = 0; }, P, N, P, P, P},
        {"no upper temperature bound", [](AirRow &r) { r.conmi = 0; }, P, P, P, N, P},
        // Windows left at 0: nothing is judged against them.
        {"all windows 0", [](AirRow &r) {
             // The temperature reading stays at 20 from the baseline, so it alone has something to
             // judge and reports the missing standard. No item was really judged, so the overall
             // verdict stays empty.
             r.slump = r.slisa = r.slmi = r.air = r.airisa = r.airmi = r.yum = r.yumisa = 0;
             r.conisa = r.conmi = 0;
         }, "", "", "", N, ""},
        {"all windows 0, a slump", [](AirRow &r) {
             // The slump reading is kept at 150 here and the temperature cleared, the reverse of
             // the case before. The word for a missing standard moves with the reading that is
             // present.
             r.slisa = r.slmi = r.air = r.airisa = r.airmi = r.yum = r.yumisa = 0;
             r.ondo = r.conisa = r.conmi = 0;
         }, N, "", "", "", ""},
        // No reading at all: no verdict.
        {"no readings", [](AirRow &r) { r.slump = r.air = r.yum = r.ondo = 0; }, "", "", "", "", ""},
    };
    for (const Case &c : cases) {
        // A fresh baseline for each case, so that changes do not pile up from one case to the
        // next.
        AirRow row = passingRow();
        c.change(row);
        const AirJudgement j = judgeAirRow(row);
        EXPECT_EQ(j.SL_HAP, QString::fromUtf8(c.sl)) << c.name;
        EXPECT_EQ(j.AR_HAP, QString::fromUtf8(c.ar)) << c.name;
        EXPECT_EQ(j.YM_HAP, QString::fromUtf8(c.ym)) << c.name;
        EXPECT_EQ(j.ON_HAP, QString::fromUtf8(c.on)) << c.name;
        EXPECT_EQ(j.JO_HAP, QString::fromUtf8(c.jo)) << c.name;
        // The numeric flags are 1 for a fail only. Pass, not judged and no standard all give 0, so
        // a flag alone cannot tell them apart; the word has to be read.
        EXPECT_EQ(j.SL_PAN, j.SL_HAP == bad ? 1 : 0) << c.name;
        EXPECT_EQ(j.AR_PAN, j.AR_HAP == bad ? 1 : 0) << c.name;
        EXPECT_EQ(j.YM_PAN, j.YM_HAP == bad ? 1 : 0) << c.name;
        EXPECT_EQ(j.ON_PAN, j.ON_HAP == bad ? 1 : 0) << c.name;
        EXPECT_EQ(j.jo_pan, j.JO_HAP == bad ? 1 : 0) << c.name;
    }
    EXPECT_EQ(judgeAirRow(passingRow()).JO_HAP, good);
}

TEST(AirLog, BoundsOfTheWindows)
{
    // The bounds are handed back along with the verdicts. For slump, 150 - 25 = 125 and 150 + 25 =
    // 175.
    const AirJudgement j = judgeAirRow(passingRow());
    EXPECT_EQ(j.BE_SLMP, 150);
    EXPECT_EQ(j.BE_SLMP1, 125);
    EXPECT_EQ(j.BE_SLMP2, 175);
    // Exact comparison of doubles is sound here because 4.5, 1.5, 3.0 and 6.0 are all exact in
    // binary.
    EXPECT_EQ(j.BE_AIR1, 3.0);
    EXPECT_EQ(j.BE_AIR2, 6.0);
    EXPECT_EQ(j.BE_YUM, 0.3);
    EXPECT_EQ(j.BE_CON1, 5);
    EXPECT_EQ(j.BE_CON2, 35);
}

// --- mixer uniformity ---------------------------------------------------------------------

// V 7 L, A 4.5 %, C 16.5 kg, B 6.2 kg and the same with C 16.55, B 6.3; S 2.60.
const UniformitySample kFirst{7.0, 4.5, 16.5, 6.2};
// Differs from the first sample only in the two masses, so the air volume and air-free volume come
// out the same for both.
const UniformitySample kLast{7.0, 4.5, 16.55, 6.3};

TEST(MixerUniformity, EachStepCarriedAsItsText)
{
    const struct {
        const char *name;
        UniformitySample x;
        double s;
        // Expected texts in the order of the checks in the loop. Width matters: five blanks or six
        // blanks are not equal to an empty string, as the empty sample shows.
        const char *a, *f, *c, *j, *e, *k, *ty, *l, *o;
    } cases[] = {
        // 0.315; 6.685; 16.500; 6.2/2.6 = 2.3846 -> 2.385; 10.3 at width 5 -> 10.30; 6.685 - 2.385 = 4.300;
        // 10.30 / 4.3 x 1000 = 2395.3 -> 2395; 6.2 / 7 x 1000 = 885.7 -> 886
        {"first", kFirst, 2.6, "0.315", "6.685", "16.500", "2.385", "10.30", "4.300", "6.685", " 2395", "  886"},
        // 6.3/2.6 = 2.4231 -> 2.423; 10.25; 6.685 - 2.423 = 4.262; 10.25 / 4.262 x 1000 = 2404.97 -> 2405; 900
        {"last", kLast, 2.6, "0.315", "6.685", "16.550", "2.423", "10.25", "4.262", "6.685", " 2405", "  900"},
        // 12.7449 carried as 12.745, then 12.75: 12.75 / 10.00 x 1000 = 1275 (1274 from the raw mass)
        {"the text carry", {10.0, 0, 12.7449, 0}, 2.6, "0.000", "10.00", "12.745", "0.000", "12.75", "10.00", "10.00",
         " 1275", "    0"},
        // No density: no retained volume, the mortar volume is the whole air-free volume.
        {"density 0", kFirst, 0, "0.315", "6.685", "16.500", "", "10.30", "6.685", "6.685", " 1541", "  886"},
        // Nothing entered: no volume, mass or content of a sample not taken (V and C are 0).
        {"empty", {}, 2.6, "", "     ", "      ", "0.000", "", "", "", "", ""},
    };
    for (const auto &c : cases) {
        // The same sample is passed twice because only the steps of one sample are looked at here.
        // With density 0 the mortar volume stays 6.685, and 10.30 / 6.685 x 1000 = 1540.8 gives
        // 1541.
        const UniformityResult r = mixerUniformity({c.x, c.x}, c.s, {});
        const UniformitySampleTexts &t = r.samples[0];
        EXPECT_EQ(t.airVolume, QString::fromUtf8(c.a)) << c.name;
        EXPECT_EQ(t.withoutAir, QString::fromUtf8(c.f)) << c.name;
        EXPECT_EQ(t.mass, QString::fromUtf8(c.c)) << c.name;
        EXPECT_EQ(t.retainedVolume, QString::fromUtf8(c.j)) << c.name;
        EXPECT_EQ(t.mortarMass, QString::fromUtf8(c.e)) << c.name;
        EXPECT_EQ(t.mortarVolume, QString::fromUtf8(c.k)) << c.name;
        EXPECT_EQ(t.volume, QString::fromUtf8(c.ty)) << c.name;
        EXPECT_EQ(t.mortarUnitMass, QString::fromUtf8(c.l)) << c.name;
        EXPECT_EQ(t.coarseContent, QString::fromUtf8(c.o)) << c.name;
    }
}

TEST(MixerUniformity, DifferencesAndVerdictOfTwoSamples)
{
    // The differences are taken from the rounded texts of the previous test, 2395 against 2405 and
    // 886 against 900, not from the raw quotients.
    const struct {
        const char *name;
        UniformitySample first, last;
        const char *p1, *p2, *p;
    } cases[] = {
        // |2395 - 2405| / 4800 x 100 = 0.208 -> 0.21; 14 / 1786 x 100 = 0.784 -> 0.78
        {"both samples", kFirst, kLast, "0.21", "0.78", "합  격"},
        // Only the first sample: no difference to take, no verdict.
        {"only the first sample", kFirst, {}, "", "", ""},
        {"only the last sample", {}, kLast, "", "", ""},
        // Nothing to compare: no verdict.
        {"nothing entered", {}, {}, "", "", ""},
    };
    for (const auto &c : cases) {
        // A sample left empty gives empty content texts, and these in turn give an empty
        // difference.
        const UniformityResult r = mixerUniformity({c.first, c.last}, 2.6, {});
        EXPECT_EQ(r.P1, QString::fromUtf8(c.p1)) << c.name;
        EXPECT_EQ(r.P2, QString::fromUtf8(c.p2)) << c.name;
        EXPECT_EQ(r.P, QString::fromUtf8(c.p)) << c.name;
    }
}

TEST(MixerUniformity, TheLimitsAreJudgedOnTheTwoDecimalTexts)
{
    // The difference is |a - b| / (a + b) x 100, rounded to two decimals. 16 / 1990 is 0.804 but
    // reads 0.80, so it counts as being on the limit. A missing or zero value gives no text.
    const struct {
        const char *first, *last, *text;
    } differences[] = {
        {" 1008", "  992", "0.80"},  // 16 / 2000
        {" 1003", "  987", "0.80"},  // 16 / 1990 = 0.804
        {" 1059", " 1042", "0.81"},  // 17 / 2101 = 0.809
        {" 1050", "  950", "5.00"},
        {" 1048", "  948", "5.01"},  // 100 / 1996 = 5.010
        {"", "", ""},
        {" 1008", "", ""},
        {"    0", "  992", ""},
    };
    for (const auto &d : differences)
        EXPECT_EQ(uniformityDifference(QString::fromUtf8(d.first), QString::fromUtf8(d.last)), QString::fromUtf8(d.text))
            << d.first;

    // The limits are 0.80 for the first difference and 5.00 for the second, both included. With a
    // standard time of 60 and a tolerance of 10, mixing times from 50 to 70 pass.
    const struct {
        const char *p1, *p2;
        double t, stt, st1;
        const char *verdict;
    } cases[] = {
        {"0.80", "5.00", 0, 0, 0, "합  격"},  {"0.81", "1.00", 0, 0, 0, "불합격"}, {"0.10", "5.01", 0, 0, 0, "불합격"},
        {"0.10", "1.00", 50, 60, 10, "합  격"}, {"0.10", "1.00", 70, 60, 10, "합  격"},
        {"0.10", "1.00", 49, 60, 10, "불합격"}, {"0.10", "1.00", 71, 60, 10, "불합격"},
        // A failing difference fails whatever the time; stt 0 judges no time.
        {"0.81", "1.00", 60, 60, 10, "불합격"}, {"0.10", "1.00", 5, 0, 10, "합  격"},
        {"", "1.00", 60, 60, 10, ""},          {"0.10", "", 60, 60, 10, ""},
        // With a standard time the verdict waits for the mixing time; a failing difference does not.
        {"0.10", "1.00", 0, 60, 10, ""},       {"0.81", "1.00", 0, 60, 10, "불합격"},
        {"", "1.00", 71, 60, 10, "불합격"},
    };
    // The cases fix the precedence: a failing difference or time decides at once, even if another
    // value is missing, as with time 71 and no first difference. Only when nothing fails does a
    // missing value leave the verdict empty.
    for (const auto &c : cases)
        EXPECT_EQ(uniformityVerdict(QString::fromUtf8(c.p1), QString::fromUtf8(c.p2), {c.t, c.stt, c.st1}),
                  QString::fromUtf8(c.verdict))
            << c.p1 << " " << c.p2 << " t " << c.t;
}

// --- delivered volume -----------------------------------------------------------------------

TEST(DeliveredVolume, MassesExcessRateAndVerdict)
{
    // Traced for the first case: 30000 - 16200 = 13800 actual, 6 x 2290 = 13740 standard, excess
    // 60, and 60 / 13740 x 100 = 0.437, rounded to 0.4. The actual mass must exceed the standard;
    // equal masses fail.
    const struct {
        const char *name;
        DeliveryTrial trial;
        double yong;
        double sil, gijun, bu, buul;
        // The excess text has five places and the rate four. -13940 needs six and becomes
        // asterisks, while a rate that is too long loses its decimal. The rate is rounded twice:
        // -101.46 becomes -101.5, and that becomes -102.
        const char *silText, *gijunText, *buText, *buulText, *verdict;
    } cases[] = {
        {"30,000.0 / 16,200.0, 6 m3 at 2,290", {6, 30000.0, 16200.0}, 2290, 13800, 13740, 60, 0.4, "13,800", "13,740",
         "   60", " 0.4", "합  격"},
        {"actual equal to standard", {6, 30000.0, 16200.0}, 2300, 13800, 13800, 0, 0, "13,800", "13,800", "    0",
         " 0.0", "불합격"},
        {"another load volume", {5, 26000.0, 14500.0}, 2290, 11500, 11450, 50, 0.4, "11,500", "11,450", "   50",
         " 0.4", "합  격"},
        // 1230 short of 10000: -12.3 % shows without its decimal.
        {"a shortage", {5, 18770.0, 10000.0}, 2000, 8770, 10000, -1230, -12.3, " 8,770", "10,000", "-1230", " -12",
         "불합격"},
        {"empty truck heavier", {6, 16000.0, 16200.0}, 2290, -200, 13740, -13940, -101.5, "  -200", "13,740", "*****",
         "-102", "불합격"},
        // Not weighed: no actual mass, nothing to compare, no verdict.
        {"trial left empty", {}, 2290, 0, 0, 0, 0, "", "", "", "", ""},
        {"empty truck not weighed", {6, 30000.0, 0}, 2290, 0, 13740, 0, 0, "", "13,740", "", "", ""},
        // No standard mass: a weighed truck is not judged, and says so.
        {"unit mass not entered", {6, 30000.0, 16200.0}, 0, 13800, 0, 0, 0, "13,800", "", "", "", "기준없음"},
    };
    for (const auto &c : cases) {
        const DeliveryResult r = deliveredVolume(c.trial, c.yong);
        EXPECT_EQ(r.sil, c.sil) << c.name;
        EXPECT_EQ(r.gijun, c.gijun) << c.name;
        EXPECT_EQ(r.bu, c.bu) << c.name;
        // Compared exactly, so the rate must already be rounded to one decimal in the number and
        // not merely in its text.
        EXPECT_EQ(r.buul, c.buul) << c.name;
        EXPECT_EQ(r.silText, QString::fromUtf8(c.silText)) << c.name;
        EXPECT_EQ(r.gijunText, QString::fromUtf8(c.gijunText)) << c.name;
        EXPECT_EQ(r.buText, QString::fromUtf8(c.buText)) << c.name;
        EXPECT_EQ(r.buulText, QString::fromUtf8(c.buulText)) << c.name;
        EXPECT_EQ(r.verdict, QString::fromUtf8(c.verdict)) << c.name;
    }
}

TEST(DeliveredVolume, ThousandsPictureAndDateTexts)
{
    // The picture is six characters wide including comma and sign. 99,999 and -1,500 just fit;
    // 100,000 and -10,000 need seven and give asterisks. Rounding comes before grouping, so
    // 13799.5 shows as 13,800.
    const struct {
        double value;
        const char *text;
    } cases[] = {{999, "   999"}, {1000, " 1,000"}, {13799.5, "13,800"}, {99999, "99,999"},
                 {100000, "******"}, {-1500, "-1,500"}, {-10000, "******"}, {0, "     0"}};
    for (const auto &c : cases)
        EXPECT_EQ(thousandsPicture(c.value), QString::fromUtf8(c.text)) << c.value;

    // A single-digit month and day are padded with a blank, not a zero, and the year carries a
    // leading blank.
    const DateParts d = dateParts(QDate(2026, 1, 5));
    EXPECT_EQ(d.year, QStringLiteral(" 2026"));
    EXPECT_EQ(d.month, QStringLiteral(" 1"));
    EXPECT_EQ(d.day, QStringLiteral(" 5"));
    // A default QDate is invalid. The year is trimmed before the comparison, so blanks of any
    // width are accepted for it.
    const DateParts none = dateParts(QDate());
    EXPECT_EQ(none.year.trimmed(), QString());
}

}  // namespace
