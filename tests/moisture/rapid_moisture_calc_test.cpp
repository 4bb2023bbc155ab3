// The rapid moisture log by pycnometer: a run's D, E, P1 and P2 with their texts and blanks, a
// test's spread and mean, the meter's half-days, and the back-calculation of a test worked
// through with known draws.
#include "moisture/rapid_moisture_calc.h"

#include <gtest/gtest.h>

using namespace vmz::moisture;

namespace {

QString textOf(const std::optional<Held> &h)
{
    return h ? h->text : QStringLiteral("<blank>");
}

TEST(RapidMoisture, RunsFromTheReadBackTexts)
{
    const struct {
        const char *name;
        PycnoReadings r;
        double density;
        const char *D, *E, *P1, *P2;
    } cases[] = {
        // the worked test: D 82.8 / 83.2, E 76.92; P1 5.88 / 117.2 and 6.28 / 116.8
        {"first run", {600.0, 200.0, 717.2}, 2.60, "  82.8", " 76.92", "   5.0", "   4.8"},
        {"second run", {600.0, 200.0, 716.8}, 2.60, "  83.2", " 76.92", "   5.4", "   5.1"},
        {"no density", {600.0, 200.0, 717.2}, 0, "  82.8", "<blank>", "<blank>", "<blank>"},
        // D = 200 = B: P1 has nothing to divide by, P2 goes on
        {"B equal to D", {600.0, 200.0, 600.0}, 2.60, " 200.0", " 76.92", "<blank>", " 100.0"},
        // density 1: E = B, P2 has nothing to divide by; P1 = -100 / 100
        {"B equal to E", {600.0, 200.0, 700.0}, 1.0, " 100.0", "200.00", "-100.0", "<blank>"},
        // a mass of 0 is a box left blank: no result from it
        {"empty run", {0, 0, 0}, 2.60, "<blank>", "<blank>", "<blank>", "<blank>"},
        {"sample only", {0, 200.0, 0}, 2.60, "<blank>", " 76.92", "<blank>", "<blank>"},
        {"C not weighed", {600.0, 200.0, 0}, 2.60, "<blank>", " 76.92", "<blank>", "<blank>"},
        {"no sample", {600.0, 0, 717.2}, 2.60, "<blank>", "<blank>", "<blank>", "<blank>"},
    };
    for (const auto &c : cases) {
        const PycnoResult r = computePycno(c.r, c.density);
        EXPECT_EQ(textOf(r.D), QString::fromUtf8(c.D)) << c.name;
        EXPECT_EQ(textOf(r.E), QString::fromUtf8(c.E)) << c.name;
        EXPECT_EQ(textOf(r.P1), QString::fromUtf8(c.P1)) << c.name;
        EXPECT_EQ(textOf(r.P2), QString::fromUtf8(c.P2)) << c.name;
    }
}

TEST(RapidMoisture, ATestNeedsBothItsRuns)
{
    const auto first = computePycno({600.0, 200.0, 717.2}, 2.60).P1;
    const auto second = computePycno({600.0, 200.0, 716.8}, 2.60).P1;
    const PycnoTest made = computePycnoTest(first, second);
    EXPECT_EQ(textOf(made.spread), QStringLiteral("   0.4"));
    EXPECT_EQ(textOf(made.mean), QStringLiteral("   5.2"));
    // the mean rounds the halves of the texts' numbers: (2.8 + 2.9) / 2 is 2.9
    const PycnoTest half = computePycnoTest(hold(2.8, 6, 1), hold(2.9, 6, 1));
    EXPECT_EQ(textOf(half.mean), QStringLiteral("   2.9"));
    EXPECT_EQ(textOf(half.spread), QStringLiteral("   0.1"));
    for (const auto &[a, b] : {std::pair{first, std::optional<Held>{}}, std::pair{std::optional<Held>{}, second}}) {
        const PycnoTest t = computePycnoTest(a, b);
        EXPECT_FALSE(t.spread);
        EXPECT_FALSE(t.mean);
    }
}

TEST(RapidMoisture, MeterHalfDays)
{
    const struct {
        double a, b;
        const char *spread, *mean;
    } cases[] = {{5.30, 5.10, " 0.20", " 5.20"}, {0, 0, "<blank>", "<blank>"},
                 {5.25, 5.20, " 0.05", " 5.23"}, {5.10, 5.30, " 0.20", " 5.20"},
                 {-5.0, -3.0, " 2.00", " 4.00"},
                 // one reading of the two: its own mean, no spread
                 {5.30, 0, "<blank>", " 5.30"}, {0, -4.1, "<blank>", " 4.10"}};
    for (const auto &c : cases) {
        const MeterResult m = computeMeter(c.a, c.b);
        EXPECT_EQ(textOf(m.spread), QString::fromUtf8(c.spread)) << c.a << " " << c.b;
        EXPECT_EQ(textOf(m.mean), QString::fromUtf8(c.mean)) << c.a << " " << c.b;
    }
    EXPECT_EQ(densityText(2.6), QStringLiteral("2.600"));
}

// The P1 that the host's recompute shows for a back-calculated run.
double shownP1(double A, const PycnoRunBack &run, double density)
{
    const PycnoResult r = computePycno({A, run.B, run.C}, density);
    return r.P1 ? r.P1->value : -999;
}

TEST(RapidMoisture, BackCalculationOfTheWorkedTest)
{
    const std::array<PycnoRunIn, 2> untimed{{{600.0, 200.0, false}, {600.0, 200.0, false}}};
    const PycnoBack b = backPycnoTest(untimed, 2.60, 5.0, 0.4, {0.9, 0.9});
    ASSERT_FALSE(b.refused);
    EXPECT_EQ(b.runs[0].B, 200.0);
    EXPECT_EQ(b.runs[1].B, 200.0);
    EXPECT_EQ(b.runs[0].C, 717.2);
    EXPECT_EQ(b.runs[1].C, 716.8);
    EXPECT_EQ(shownP1(600.0, b.runs[0], 2.60), 5.0);
    EXPECT_EQ(shownP1(600.0, b.runs[1], 2.60), 5.4);

    // the shown mean 5.2 typed again moves the targets up
    const PycnoBack again = backPycnoTest(untimed, 2.60, 5.2, 0.4, {0, 0});
    EXPECT_EQ(again.runs[0].C, 717.0);
    EXPECT_EQ(again.runs[1].C, 716.6);
}

TEST(RapidMoisture, TimedRunsGrowByTheirDrawsAndKeepTheirTargets)
{
    const struct {
        double u1, u2;
        double B1, B2;
    } cases[] = {{0.0, 0.0, 200.0, 200.0}, {0.5, 0.25, 215.0, 207.5},
                 {0.999, 0.37, 230.0, 211.1}, {0.123, 0.876, 203.7, 226.3}};
    const std::array<PycnoRunIn, 2> timed{{{600.0, 200.0, true}, {600.0, 200.0, true}}};
    for (const auto &c : cases) {
        const PycnoBack b = backPycnoTest(timed, 2.60, 5.0, 0.4, {c.u1, c.u2});
        ASSERT_FALSE(b.refused);
        EXPECT_EQ(b.runs[0].B, c.B1) << c.u1;
        EXPECT_EQ(b.runs[1].B, c.B2) << c.u2;
        EXPECT_EQ(shownP1(600.0, b.runs[0], 2.60), 5.0) << c.u1;
        EXPECT_EQ(shownP1(600.0, b.runs[1], 2.60), 5.4) << c.u2;
    }
    // only the timed run grows
    const std::array<PycnoRunIn, 2> one{{{600.0, 200.0, true}, {600.0, 200.0, false}}};
    const PycnoBack b = backPycnoTest(one, 2.60, 5.0, 0.0, {0.5, 0.5});
    EXPECT_EQ(b.runs[0].B, 215.0);
    EXPECT_EQ(b.runs[1].B, 200.0);
    EXPECT_EQ(shownP1(600.0, b.runs[1], 2.60), 5.0);
}

TEST(RapidMoisture, BackCalculationRefusals)
{
    const std::array<PycnoRunIn, 2> runs{{{600.0, 200.0, false}, {600.0, 200.0, false}}};
    const struct {
        const char *name;
        std::array<PycnoRunIn, 2> runs;
        double density, X, R;
        PycnoRefusal why;
    } cases[] = {
        {"no density", runs, 0, 5.0, 0.4, PycnoRefusal::NoDensity},
        {"first target -100", runs, 2.60, -100, 0.4, PycnoRefusal::NoSolution},
        {"second target -100", runs, 2.60, -99.6, -0.4, PycnoRefusal::NoSolution},
        {"sample past 9999.9 g", {{{600.0, 9990.0, true}, {600.0, 200.0, false}}}, 2.60, 5.0, 0.4,
         PycnoRefusal::OutOfRange},
        // a target near -100 % needs a C past what its box holds
        {"C past 9999.9 g", runs, 2.60, -99.0, 0.0, PycnoRefusal::OutOfRange},
        // 200 / 0.001: E' does not fit its six places
        {"E' too wide", runs, 0.001, 5.0, 0.4, PycnoRefusal::OutOfRange},
    };
    for (const auto &c : cases) {
        const PycnoBack b = backPycnoTest(c.runs, c.density, c.X, c.R, {0.9, 0.9});
        ASSERT_TRUE(b.refused) << c.name;
        EXPECT_EQ(*b.refused, c.why) << c.name;
    }
}

}  // namespace
