// The wash-out analysis (the form `wash`): the reference texts, the forward computation of
// the recompute and of the click preview, and the back-calculation of the readings from
// typed deviations, compared exactly at their rounding.
#include "concrete/washout_calc.h"

#include <gtest/gtest.h>

using namespace vmz::concrete;

namespace {

// Cement 300, sand 800, gravel 1000, water 170 over several columns each.
WashMix exampleMix()
{
    // The split columns have to be summed before anything is compared: cement 250 + 50 = 300, sand
    // 500 + 280 + 20 = 800, gravel 900 + 100 = 1000, water 160 + 10 = 170. A calculation that took
    // just the first column of a material would fail the first reference text it meets.
    WashMix m;
    m.cement = 250;
    m.cement3 = 50;
    m.sand = 500;
    m.sand2 = 280;
    m.sand3 = 20;
    m.g25 = 900;
    m.g13 = 100;
    m.water = 160;
    m.water2 = 10;
    m.adm = {2.4, 0.35};
    m.sa = 44.45;
    m.wc = 56.66;
    m.gmax = QStringLiteral("25");
    return m;
}

// The values fill m1, m2, m3, m4, m6, m9, m10, m12 and m13 in that order; the numbers missing from
// the sequence are results. By hand: m5 = 15.834 × 1000 / 7 = 2262, m7 = 7.035 × 1000 / 7 = 1005,
// m8 = 2262 − 1005 = 1257 and m11 = 5000 − 2200 = 2800.
constexpr WashReadings kExample{3.15, 2.60, 7, 15.834, 7.035, 5000, 2200, 1535, 1080};

struct Expected {
    double m5, m7, m8, m11, m14, m15, m16, mc, ms, mg, mw, mwc, msa;
    const char *oc, *os, *og, *ow, *od;
};

// Exact equality works for the doubles because the results are already rounded, so a changed
// rounding step shows up here and is not absorbed by a tolerance. The deviations are compared as
// texts, padding included, and `what` names the table row in a failure.
void expectResult(const WashResult &r, const Expected &e, const std::string &what)
{
    EXPECT_EQ(r.m5, e.m5) << what;
    EXPECT_EQ(r.m7, e.m7) << what;
    EXPECT_EQ(r.m8, e.m8) << what;
    EXPECT_EQ(r.m11, e.m11) << what;
    EXPECT_EQ(r.m14, e.m14) << what;
    EXPECT_EQ(r.m15, e.m15) << what;
    EXPECT_EQ(r.m16, e.m16) << what;
    EXPECT_EQ(r.mc, e.mc) << what;
    EXPECT_EQ(r.ms, e.ms) << what;
    EXPECT_EQ(r.mg, e.mg) << what;
    EXPECT_EQ(r.mw, e.mw) << what;
    EXPECT_EQ(r.mwc, e.mwc) << what;
    EXPECT_EQ(r.msa, e.msa) << what;
    EXPECT_EQ(r.oc.text, QString::fromUtf8(e.oc)) << what;
    EXPECT_EQ(r.os.text, QString::fromUtf8(e.os)) << what;
    EXPECT_EQ(r.og.text, QString::fromUtf8(e.og)) << what;
    EXPECT_EQ(r.ow.text, QString::fromUtf8(e.ow)) << what;
    EXPECT_EQ(r.od.text, QString::fromUtf8(e.od)) << what;
}

TEST(WashoutCalc, ReferenceTexts)
{
    const WashReference r = washReference(exampleMix());
    // The unit mass is the sum 300 + 800 + 1000 + 170 = 2270. The admixtures (2.4 + 0.35 = 2.75)
    // get their own text and stay out of it. The leading blanks are part of the expected values.
    EXPECT_EQ(r.UUTW, QStringLiteral(" 2270"));
    EXPECT_EQ(r.C1, QStringLiteral(" 300"));
    EXPECT_EQ(r.S1, QStringLiteral(" 800"));
    EXPECT_EQ(r.g1, QStringLiteral("1000"));
    EXPECT_EQ(r.W1, QStringLiteral(" 170"));
    EXPECT_EQ(r.AAD, QStringLiteral(" 2.75"));
    EXPECT_EQ(r.SSA, QStringLiteral("44.5"));
    EXPECT_EQ(r.wwc, QStringLiteral("56.7"));
    EXPECT_EQ(r.t1, QStringLiteral("800"));
    EXPECT_EQ(r.t2, QStringLiteral(" 900"));
    // Neither the further materials nor the stored unit mass count; a 40 mm mix names g40.
    WashMix m = exampleMix();
    m.gmax = QStringLiteral("40");
    m.g40 = 30;
    const WashReference other = washReference(m);
    EXPECT_EQ(other.UUTW, QStringLiteral(" 2300"));
    EXPECT_EQ(other.t2, QStringLiteral("  30"));
    const WashReference none = washReference({});
    EXPECT_EQ(none.UUTW, QStringLiteral("    0"));
    EXPECT_EQ(none.AAD, QStringLiteral(" 0.00"));
    EXPECT_EQ(none.SSA, QStringLiteral(" 0.0"));
}

TEST(WashoutCalc, ForwardComputation)
{
    const WashReference ref = washReference(exampleMix());
    const WashReference noMix = washReference({});
    // The readings come in by value, so each case alters its own copy of the worked example and
    // the cases stay independent of their order.
    const auto with = [](WashReadings r, auto change) {
        change(r);
        return r;
    };
    // The example by hand: m14 = 3.15 / 2.15 × (1535 − 1080) = 667, m15 = 2.60 / 1.60 × 1080 =
    // 1755, m16 = 2800 − 667 − 1755 = 378. Scaled by m8 / m11 = 1257 / 2800 these give 299, 788
    // and 170 per cubic metre. A density of 1 would divide by zero in d / (d − 1), which is why it
    // is expected to behave as 0.
    const struct {
        const char *what;
        WashReadings readings;
        const WashReference *ref;
        int decimals;
        Expected e;
    } cases[] = {
        {"the worked example", kExample, &ref, 2,
         {2262, 1005, 1257, 2800, 667, 1755, 378, 299, 788, 1005, 170, 56.7, 43.9, "-0.33", "-1.50", " 0.50", " 0.00", "   -8"}},
        {"the click preview: 1 decimal", kExample, &ref, 1,
         {2262, 1005, 1257, 2800, 667, 1755, 378, 299, 788, 1005, 170, 56.7, 43.9, " -0.3", " -1.5", "  0.5", "  0.0", "   -8"}},
        {"every reading 0: no result", {}, &ref, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", ""}},
        {"no mortar: the container still counts", with(kExample, [](WashReadings &r) { r.m10 = 5000; }), &ref, 2,
         {2262, 1005, 1257, 0, 667, 1755, -2422, 0, 0, 1005, 0, -363.1, 0, "", "", " 0.50", "", "   -8"}},
        {"no cement density: no cement, nor the water that needs it", with(kExample, [](WashReadings &r) { r.m1 = 0; }), &ref, 2,
         {2262, 1005, 1257, 2800, 0, 1755, 0, 0, 788, 1005, 0, 0, 43.9, "", "-1.50", " 0.50", "", "   -8"}},
        {"a cement density of 1 as 0", with(kExample, [](WashReadings &r) { r.m1 = 1; }), &ref, 2,
         {2262, 1005, 1257, 2800, 0, 1755, 0, 0, 788, 1005, 0, 0, 43.9, "", "-1.50", " 0.50", "", "   -8"}},
        {"a sand density of 1 as 0", with(kExample, [](WashReadings &r) { r.m2 = 1; }), &ref, 2,
         {2262, 1005, 1257, 2800, 667, 0, 0, 299, 0, 1005, 0, 0, 0, "-0.33", "", " 0.50", "", "   -8"}},
        {"no container volume: nothing per cubic metre", with(kExample, [](WashReadings &r) { r.m3 = 0; }), &ref, 2,
         {0, 0, 0, 2800, 667, 1755, 378, 0, 0, 0, 0, 56.7, 0, "", "", "", "", ""}},
        {"no mix: no deviations", kExample, &noMix, 2,
         {2262, 1005, 1257, 2800, 667, 1755, 378, 299, 788, 1005, 170, 56.7, 43.9, "", "", "", "", ""}},
    };
    for (const auto &c : cases)
        expectResult(washOut(c.readings, *c.ref, c.decimals), c.e, c.what);
}

TEST(WashoutCalc, ADeviationKeepsTheDecimalsItsTextHolds)
{
    WashReference ref;
    ref.C1 = QStringLiteral(" 300");
    ref.S1 = QStringLiteral(" 800");
    // mc 263 against 300: -12.333 -> "-12.3"; ms 845.42 -> 845 against 800: 5.625 -> " 5.63"
    WashReadings r;
    // Densities of 2 make d / (d − 1) exactly 2, so the immersed masses 131.5 and 422.5 become 263
    // and 845. The mortar factor 2999 / 3000 is too close to 1 to change either after rounding.
    r.m1 = 2;  // m14 = 2 x (m12 - m13)
    r.m2 = 2;  // m15 = 2 x m13
    r.m3 = 1;
    r.m4 = 3.0;
    r.m6 = 0.001;  // m7 = 1, m8 = 2999
    r.m9 = 3000;
    r.m12 = 422.5 + 131.5;
    r.m13 = 422.5;
    const WashResult w = washOut(r, ref, 2);
    EXPECT_EQ(w.m8, 2999.0);
    EXPECT_EQ(w.mc, 263.0);
    EXPECT_EQ(w.ms, 845.0);
    EXPECT_EQ(w.oc.text, QStringLiteral("-12.3"));
    // The number is the one its text holds, not the unrounded −12.333. Five characters leave room
    // for one decimal here, while 5.625 keeps two.
    EXPECT_EQ(w.oc.value, -12.3);
    EXPECT_EQ(w.os.text, QStringLiteral(" 5.63"));
    EXPECT_EQ(w.os.value, 5.63);
}

TEST(WashoutCalc, BackCalculation)
{
    // Just the densities, the container volume and the two masses m9 and m10 are given; the zeros
    // stand where the four readings to be rebuilt go.
    const WashReadings apparatus{3.15, 2.60, 7, 0, 0, 5000, 2200, 0, 0};
    // First case: the contents become 306, 792, 1010 and 167, in total 2275, so m4 = 2275 × 7 /
    // 1000 = 15.925 and m6 = 7.070. The mortar is 1265, m15 = 792 × 2800 / 1265 = 1753 and m13 =
    // 1753 × 1.60 / 2.60 = 1079. Rounding m15 first matters in the second case: 1764 leads to
    // 1086, the unrounded 1763.78 would lead to 1085.
    const struct {
        const char *what;
        WashTargets t;
        WashReadings in;
        double m4, m6, m12, m13;
    } cases[] = {
        {"the worked example", {2, -1, 1, -2, 300, 800, 1000, 170}, apparatus, 15.925, 7.070, 1541, 1079},
        {"no deviations: the mix's own totals", {0, 0, 0, 0, 300, 800, 1000, 170}, apparatus, 15.890, 7.000, 1537, 1086},
        {"no mortar", {2, -1, 1, -2, 300, 800, 1000, 170}, {3.15, 2.60, 7, 0, 0, 5000, 5000, 0, 0}, 15.925, 7.070, 0, 0},
        {"a mix without cement", {2, -1, 1, -2, 0, 800, 1000, 170}, apparatus, 13.783, 7.070, 1423, 1423},
        {"no container volume", {2, -1, 1, -2, 300, 800, 1000, 170}, {3.15, 2.60, 0, 0, 0, 5000, 2200, 0, 0}, 0, 0, 857,
         600},
        {"no densities", {2, -1, 1, -2, 300, 800, 1000, 170}, {0, 0, 7, 0, 0, 5000, 2200, 0, 0}, 15.925, 7.070, 0, 0},
    };
    for (const auto &c : cases) {
        const std::optional<WashBackCalc> r = washBackCalc(c.t, c.in);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->m4, c.m4) << c.what;
        EXPECT_EQ(r->m6, c.m6) << c.what;
        EXPECT_EQ(r->m12, c.m12) << c.what;
        EXPECT_EQ(r->m13, c.m13) << c.what;
    }
    // A deviation below -100 % (a negative content) or one that needs a negative reading
    // rebuilds nothing.
    EXPECT_FALSE(washBackCalc({-150, 0, 0, 0, 300, 800, 1000, 170}, apparatus));
    EXPECT_FALSE(washBackCalc({0, 0, -200, 0, 300, 800, 1000, 170}, apparatus));
    // Exactly −100 % is the limit still accepted: the cement content becomes 0, not negative.
    EXPECT_TRUE(washBackCalc({-100, 0, 0, 0, 300, 800, 1000, 170}, apparatus));
}

TEST(WashoutCalc, TheBackCalculationIsUndoneByTheRecompute)
{
    // The worked example of the back-calculation, then the recompute over its readings.
    WashReadings in{3.15, 2.60, 7, 0, 0, 5000, 2200, 0, 0};
    const std::optional<WashBackCalc> back = washBackCalc({2, -1, 1, -2, 300, 800, 1000, 170}, in);
    ASSERT_TRUE(back);
    in.m4 = back->m4;
    in.m6 = back->m6;
    in.m12 = back->m12;
    in.m13 = back->m13;
    // The water deviation returns as −1.76, not the −2 typed: 170 × 0.98 = 166.6 was rounded to
    // 167, and (167 − 170) / 170 = −1.76 %. The other three targets give whole kilograms and come
    // back unchanged.
    expectResult(washOut(in, washReference(exampleMix()), 2),
                 {2275, 1010, 1265, 2800, 677, 1753, 370, 306, 792, 1010, 167, 54.7, 44.0, " 2.00", "-1.00", " 1.00",
                  "-1.76", "    5"},
                 "after the back-calculation");
}

}  // namespace
