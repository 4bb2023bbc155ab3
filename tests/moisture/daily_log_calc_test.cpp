// The daily surface-moisture log: the time rule, the fine, coarse and 5 mm results with their
// texts, and the three back-calculations worked through with known draws.
#include "moisture/daily_log_calc.h"

#include <gtest/gtest.h>

using namespace vmz::moisture;

namespace {

TEST(DailyLog, ARunIsEmptyOnlyWhenItsTimeHoldsNoDigit)
{
    const struct {
        const char *time;
        bool empty;
    } cases[] = {{"", true}, {"  :  ", true}, {"ab:cd", true}, {"00:40", false}, {"00:00", false},
                 {"09:30", false}, {" 8:15", false}, {"x9:00", false}};
    for (const auto &c : cases)
        EXPECT_EQ(timeIsEmpty(QString::fromUtf8(c.time)), c.empty) << c.time;
}

TEST(DailyLog, FineRunsByTheirBasis)
{
    const struct {
        const char *name;
        FineReadings r;
        int hon;
        const char *D, *E, *P;
        double p;
    } cases[] = {
        // D = 500 + 650 - 950 = 200.0, E = 500 / 2.6 = 192.31; wet 7.69 / 307.69 = 2.50,
        // saturated-surface-dry 7.69 / 300 = 2.56
        {"wet basis", {500, 650.0, 950.0, 2.6}, 0, " 200.0", "192.31", " 2.5", 2.5},
        {"saturated-surface-dry basis", {500, 650.0, 950.0, 2.6}, 1, " 200.0", "192.31", " 2.6", 2.6},
        {"hon 2 is the wet basis", {500, 650.0, 950.0, 2.6}, 2, " 200.0", "192.31", " 2.5", 2.5},
        {"no sample", {0, 650.0, 950.0, 2.6}, 0, "-300.0", "  0.00", " 0.0", 0},
        // E = 0: (200 - 0) / (500 - 0) x 100 = 40.0
        {"no density", {500, 650.0, 950.0, 0}, 0, " 200.0", "  0.00", "40.0", 40.0},
        // B = D on the saturated-surface-dry basis: nothing to divide by
        {"B equal to D", {200, 650.0, 650.0, 2.6}, 1, " 200.0", " 76.92", " 0.0", 0},
        // 100 % and over: the text keeps what fits, the number stays whole
        {"100 % shows without its decimal", {500, 650.0, 750.0, 5.0}, 1, " 400.0", "100.00", " 300", 300.0},
        {"1000 % overflows", {500, 650.0, 650.5, 100}, 1, " 499.5", "  5.00", "****", 98900.0},
    };
    for (const auto &c : cases) {
        const FineResult r = computeFine(c.r, c.hon);
        EXPECT_EQ(r.D.text, QString::fromUtf8(c.D)) << c.name;
        EXPECT_EQ(r.E.text, QString::fromUtf8(c.E)) << c.name;
        EXPECT_EQ(r.P.text, QString::fromUtf8(c.P)) << c.name;
        EXPECT_EQ(r.P.value, c.p) << c.name;
    }
}

TEST(DailyLog, CoarseRunsFromTheSaturatedSurfaceDryMass)
{
    const struct {
        const char *name;
        CoarseReadings r;
        const char *N, *P;
        double p;
    } cases[] = {
        // N = 1850 x 2.65 / 1.65 = 2971.21 -> 2971.2; 48.8 / 2971.2 x 100 = 1.64
        {"the worked run", {3020.0, 1850.0, 2.65}, "2971.2", " 1.6", 1.6},
        {"no density", {3020.0, 1850.0, 0}, "   0.0", "   0.0", 0},
        {"no mass in water", {3020.0, 0, 2.65}, "   0.0", "   0.0", 0},
        {"density 1", {3020.0, 1850.0, 1}, "   0.0", "   0.0", 0},
        // 1800 x 2.5 / 1.5 = 3000.0; -1000 / 3000 = -33.3: four places show " -33", the field
        // keeps the decimal
        {"drier than surface-dry", {2000.0, 1800.0, 2.5}, "3000.0", " -33", -33.3},
    };
    for (const auto &c : cases) {
        const CoarseResult r = computeCoarse(c.r);
        EXPECT_EQ(r.N.text, QString::fromUtf8(c.N)) << c.name;
        EXPECT_EQ(r.P.text, QString::fromUtf8(c.P)) << c.name;
        EXPECT_EQ(r.P.value, c.p) << c.name;
    }
}

TEST(DailyLog, FiveMmPercentagesFollowTheMasses)
{
    const struct {
        const char *name;
        double jax, jbx;
        const char *passing, *residue;
        double cho;
    } cases[] = {
        {"both masses", 497.9, 17.5, " 96.6", "  3.4", 515.4},
        {"nothing passing", 0, 20.0, "  0.0", "100.0", 20.0},
        {"nothing retained", 515.4, 0, "100.0", "  0.0", 515.4},
        {"no sample", 0, 0, "  0.0", "  0.0", 0},
        {"gravel", 217.3, 4955.9, "  4.2", " 95.8", 5173.2},
    };
    for (const auto &c : cases) {
        const FiveMmResult r = computeFiveMm(c.jax, c.jbx);
        EXPECT_EQ(r.passing.text, QString::fromUtf8(c.passing)) << c.name;
        EXPECT_EQ(r.residue.text, QString::fromUtf8(c.residue)) << c.name;
        EXPECT_EQ(r.cho, c.cho) << c.name;
    }
}

TEST(DailyLog, FiveMmBackCalculationSplitsADrawnSample)
{
    const struct {
        const char *name;
        int item;
        double jp, r;
        double cho, jax, jbx;
        double stored;  // the percentage the recompute then gives back
    } cases[] = {
        // drawn 515.37, held 515.4: 515.4 x 3.4 / 100 = 17.52 -> 17.5 retained, 497.9 passing
        {"sand residue", 1, 3.4, 0.537, 515.4, 497.9, 17.5, 3.4},
        // drawn 5173.2: 217.27 -> 217.3 passing, 4955.9 retained
        {"gravel passing", 5, 4.2, 0.488, 5173.2, 217.3, 4955.9, 4.2},
        {"G2 draws from 5200", 7, 10.0, 0, 5200.0, 520.0, 4680.0, 10.0},
        {"sand residue 0", 9, 0, 0.5, 515.0, 515.0, 0, 0},
        {"sand residue 100", 2, 100, 0.5, 515.0, 0, 515.0, 100},
        {"gravel passing 0", 6, 0, 0.5, 5175.0, 0, 5175.0, 0},
    };
    for (const auto &c : cases) {
        const auto b = backFiveMm(c.item, c.jp, c.r);
        ASSERT_TRUE(b) << c.name;
        EXPECT_EQ(b->cho, c.cho) << c.name;
        EXPECT_EQ(b->jax, c.jax) << c.name;
        EXPECT_EQ(b->jbx, c.jbx) << c.name;
        const FiveMmResult back = computeFiveMm(b->jax, b->jbx);
        EXPECT_EQ(itemIsSand(c.item) ? back.residue.value : back.passing.value, c.stored) << c.name;
    }
    EXPECT_FALSE(backFiveMm(1, -0.1, 0.5));
    EXPECT_FALSE(backFiveMm(5, 100.1, 0.5));
}

TEST(DailyLog, FineBackCalculationSolvesForTheWetMass)
{
    const struct {
        const char *name;
        double typedC, G, P;
        int hon;
        double B, C, E, D, W;
        double back;  // what the recompute finds on the written masses
    } cases[] = {
        // the worked example: r1 0.5, r2 0.2; 413.0 x 0.05 + 158.85 = 179.5 / 1.05 = 171.0
        {"saturated-surface-dry", 650.7, 2.6, 5.0, 1, 413.0, 650.3, 158.85, 171.0, 892.3, 5.0},
        // 5 x 254.15 / 100 + 158.85 = 171.56 -> 171.6
        {"wet", 650.7, 2.6, 5.0, 0, 413.0, 650.3, 158.85, 171.6, 891.7, 5.0},
        {"no density", 650.7, 0, 5.0, 1, 413.0, 650.3, 0, 19.7, 1043.6, 5.0},
        {"typed 4.26 counts as 4.3", 650.7, 2.6, 4.26, 1, 413.0, 650.3, 158.85, 169.3, 894.0, 4.3},
        {"typed 0", 650.7, 2.6, 0, 1, 413.0, 650.3, 158.85, 158.9, 904.4, 0},
        {"C never typed", 0, 2.6, 5.0, 1, 413.0, 0.3, 158.85, 171.0, 242.3, 5.0},
    };
    for (const auto &c : cases) {
        const auto b = backFine(c.typedC, c.G, c.P, c.hon, 0.5, 0.2);
        ASSERT_TRUE(b) << c.name;
        EXPECT_EQ(b->B, c.B) << c.name;
        EXPECT_EQ(b->C, c.C) << c.name;
        EXPECT_EQ(b->E, c.E) << c.name;
        EXPECT_EQ(b->D, c.D) << c.name;
        EXPECT_EQ(b->W, c.W) << c.name;
        EXPECT_EQ(computeFine({b->B, b->C, b->W, c.G}, c.hon).P.value, c.back) << c.name;
    }
    EXPECT_FALSE(backFine(650.7, 2.6, -100, 1, 0.5, 0.2));
    EXPECT_TRUE(backFine(650.7, 2.6, -100, 0, 0.5, 0.2));
}

TEST(DailyLog, CoarseBackCalculationGivesTheTypedValueBack)
{
    for (int tenths = -50; tenths <= 200; ++tenths) {
        const double typed = tenths / 10.0;
        for (const double r : {0.0, 0.37, 0.999}) {
            const auto b = backCoarse(2.65, typed, r);
            ASSERT_TRUE(b) << typed;
            EXPECT_EQ(computeCoarse({b->gbx, b->gcx, 2.65}).P.value, typed) << typed << " r " << r;
        }
    }
    // 3020.0 x 1.65 / 2.65 = 1880.4: moisture 0 gives the mass in water of a surface-dry sample
    EXPECT_EQ(backCoarse(2.65, 0, 0.5)->gcx, 1880.4);
    EXPECT_FALSE(backCoarse(0, 5.0, 0.5));
    EXPECT_FALSE(backCoarse(2.65, -100, 0.5));
    EXPECT_FALSE(backCoarse(2.65, -120, 0.5));
}

// --- the value that holds at a batch time ---------------------------------------------------

int minutes(const char *hhmm)
{
    return *timeMinutes(QString::fromUtf8(hhmm));
}

TEST(BatchTime, EachHostFormsItFromItsOwnMixingTime)
{
    EXPECT_EQ(mixingTimeFields(QStringLiteral("HJBHAP")), (QStringList{"t_hh", "t_mm"}));
    for (const char *host : {"nhjbhap", "wcon"})
        EXPECT_EQ(mixingTimeFields(QString::fromUtf8(host)), QStringList{"time"}) << host;
    for (const char *host : {"dong", "dongj"})
        EXPECT_EQ(mixingTimeFields(QString::fromUtf8(host)), QStringList{"ti"}) << host;
    EXPECT_TRUE(mixingTimeFields(QStringLiteral("grade5")).isEmpty());

    const struct {
        const char *name;
        QStringList texts;
        std::optional<int> minutes;
    } cases[] = {
        {"hours and minutes apart", {"09", "30"}, 570},
        {"one-digit hours", {" 9", "30"}, 570},
        {"HH:MM", {"09:30"}, 570},
        {"HH:MM padded", {" 09:30 "}, 570},
        {"midnight is a time", {"00:00"}, 0},
        {"hours only", {"09", ""}, 540},
        {"blank", {""}, std::nullopt},
        {"blank mask", {"  :  "}, std::nullopt},
        {"both parts blank", {"", "  "}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(batchMinutes(c.texts), c.minutes) << c.name;
}

TEST(BatchTime, TheLatestTimedEntryAtOrBeforeTheBatchIsChosen)
{
    // The worked example: S1 runs at 08:00, 10:30 and 13:00, run 4 empty.
    const QStringList s1{"08:00", "10:30", "13:00", ""};
    const struct {
        const char *name;
        QStringList times;
        const char *batch;
        int chosen;
    } cases[] = {
        {"before the first run", s1, "07:50", 0},
        {"at run 1", s1, "08:00", 1},
        {"a minute before run 2", s1, "10:29", 1},
        {"at run 2", s1, "10:30", 2},
        {"at run 3", s1, "13:00", 3},
        {"after the last timed run", s1, "17:45", 3},
        // Run 2 empty does not hide run 3.
        {"run 2 empty, at run 3", {"08:00", "", "13:00", ""}, "13:00", 3},
        {"run 2 empty, between", {"08:00", "", "13:00", ""}, "12:59", 1},
        {"out of order: latest at or before", {"13:00", "08:00", "10:30", ""}, "11:00", 3},
        {"out of order: the earlier time", {"13:00", "08:00", "10:30", ""}, "09:00", 2},
        {"equal times: the later run", {"08:00", "08:00", "", ""}, "09:00", 2},
        {"pair with only its second item timed, before", {"", "10:00"}, "09:59", 0},
        {"pair with only its second item timed, from it", {"", "10:00"}, "10:00", 2},
        {"a run at 00:00", {"00:00", "", "", ""}, "00:00", 1},
        {"a run at 00:00, later batch", {"00:00", "", "", ""}, "08:00", 1},
        {"nothing timed", {"", "  :  ", "", ""}, "12:00", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chosenEntry(c.times, minutes(c.batch)), c.chosen) << c.name;
}

TEST(BatchTime, SettingsTakeTheChosenResultsAndZeroTheThirdAndFourthGravel)
{
    // S1 runs at 08:00 (p1 4.1) and 10:30 (p2 4.6); S2 run 5 at 09:00 (p5 3.2); S3 untimed;
    // G1 run 1 at 08:00 (gp1 1.1); G2 run 5 at 11:00 (gp5 0.7); 5 mm S1 items at 08:00 (jp1 5.5)
    // and 13:00 (jp2 6.5), S2 item 4 at 08:00 (jp4 7.0), G1 item 5 at 08:00 (jp5 2.0), G2 items
    // untimed, S3 item 9 at 08:00 (jp9 8.8).
    const QVariantMap row{{"time1", "08:00"}, {"p1", 4.1},     {"time2", "10:30"}, {"p2", 4.6}, {"time5", "09:00"},
                          {"p5", 3.2},        {"p9", 9.9},     {"gtime1", "08:00"}, {"gp1", 1.1},
                          {"gtime5", "11:00"}, {"gp5", 0.7},   {"jtime1", "08:00"}, {"jp1", 5.5},
                          {"jtime2", "13:00"}, {"jp2", 6.5},   {"jtime4", "08:00"}, {"jp4", 7.0},
                          {"jtime5", "08:00"}, {"jp5", 2.0},   {"jp7", 3.0},        {"jtime9", "08:00"},
                          {"jp9", 8.8}};
    const auto settings = moistureSettings(row, minutes("10:45"));
    QStringList order;
    QVariantMap got;
    for (const auto &[field, value] : settings) {
        order << field;
        got.insert(field, value);
    }
    EXPECT_EQ(order, (QStringList{"ps1",  "ps2",  "ps3",  "g1s1", "g2s1", "g3s1", "g4s1", "g1s2", "g2s2", "g3s2",
                                  "g4s2", "g1s3", "g2s3", "g3s3", "g4s3", "s1g1", "s2g1", "s3g1", "s1g2", "s2g2",
                                  "s3g2", "s1g3", "s2g3", "pg1",  "pg2",  "pg3",  "pg4"}));
    const QVariantMap expected{{"ps1", 4.6},  {"ps2", 3.2},  {"ps3", 0.0},  {"g1s1", 5.5}, {"g2s1", 5.5}, {"g3s1", 5.5},
                               {"g4s1", 5.5}, {"g1s2", 7.0}, {"g2s2", 7.0}, {"g3s2", 7.0}, {"g4s2", 7.0},
                               {"g1s3", 8.8}, {"g2s3", 8.8}, {"g3s3", 8.8}, {"g4s3", 8.8}, {"s1g1", 2.0},
                               {"s2g1", 2.0}, {"s3g1", 2.0}, {"s1g2", 0.0}, {"s2g2", 0.0}, {"s3g2", 0.0},
                               {"s1g3", 0.0}, {"s2g3", 0.0}, {"pg1", 1.1},  {"pg2", 0.0},  {"pg3", 0.0},
                               {"pg4", 0.0}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(got.value(it.key()).toDouble(), it.value().toDouble()) << it.key().toStdString();
    // Before every measurement everything is 0.
    for (const auto &[field, value] : moistureSettings(row, minutes("07:00")))
        EXPECT_EQ(value, 0) << field.toStdString();
}

}  // namespace
