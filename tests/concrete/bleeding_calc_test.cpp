// The bleeding test's mix texts, bleeding per unit area and sample masses (the form
// `bltest`), compared exactly at their fixed-width texts.
#include "concrete/bleeding_calc.h"

#include <gtest/gtest.h>

using namespace vmz::concrete;

namespace {

TEST(BleedingCalc, TheWorkedExample)
{
    // 12.0 + 15.5 + 20.0 = 47.5, and 47.5 / 490.9 = 0.0968, shown as 0.097 in six characters. The
    // sample mass is 35.60 - 9.25 = 26.35.
    BleedingInput in;
    in.readings[0] = QStringLiteral("12.0");
    in.readings[1] = QStringLiteral("15.5");
    in.readings[2] = QStringLiteral("20.0");
    in.area = 490.9;
    in.l1 = 35.60;
    in.l2 = 9.25;
    const BleedingResult r = bleeding(in);
    EXPECT_EQ(r.v1, 47.5);
    EXPECT_EQ(r.l7, 47.5 / 490.9);
    EXPECT_EQ(r.l7Text, QStringLiteral(" 0.097"));
    EXPECT_EQ(r.l3Text, QStringLiteral("26.35"));
}

TEST(BleedingCalc, ReadingsAreaAndMasses)
{
    // In the first case 10 + 5.5 + 4.5 = 20 over an area of 500 gives 0.040, and the reference 30
    // / 500 gives 0.060. A blank reading and a typed 0 both add nothing to the sum, but the blank
    // leaves the figure empty where the 0 prints 0.000.
    const struct {
        const char *what;
        std::array<const char *, 3> readings;  // o1, o8, o16
        double gi_o, area, l1, l2;
        double v1;
        const char *l7, *l71, *l3;
    } cases[] = {
        {"readings anywhere in the sixteen", {"10", "5.5", "4.5"}, 30, 500, 30, 10, 20, " 0.040", " 0.060", "20.00"},
        {"all blank: no bleeding figure, the reference still follows", {"", "", ""}, 30, 500, 30, 10, 0, "", " 0.060",
         "20.00"},
        {"a typed 0 is a reading", {"0", "", ""}, 30, 500, 30, 10, 0, " 0.000", " 0.060", "20.00"},
        {"a reading counts by its leading number; no reference, no figure", {"12cc", "abc", " 3"}, 0, 500, 30, 10, 15,
         " 0.030", "", "20.00"},
        {"no top area: nothing per area", {"10", "", ""}, 30, 0, 30, 10, 10, "", "", "20.00"},
        {"a container heavier than the total stays negative", {"", "", ""}, 0, 500, 9.25, 10.5, 0, "", "", "-1.25"},
        {"masses not weighed: no sample mass", {"10", "", ""}, 30, 500, 0, 0, 10, " 0.020", " 0.060", ""},
    };
    for (const auto &c : cases) {
        BleedingInput in;
        // Indices 0, 7 and 15 are the first, a middle and the last reading, so a sum that stops
        // short of sixteen is caught.
        in.readings[0] = QString::fromUtf8(c.readings[0]);
        in.readings[7] = QString::fromUtf8(c.readings[1]);
        in.readings[15] = QString::fromUtf8(c.readings[2]);
        in.gi_o = c.gi_o;
        in.area = c.area;
        in.l1 = c.l1;
        in.l2 = c.l2;
        // The second container's total is one more than the first's, so mixing up the two pairs of
        // masses shows in `l31`.
        in.l11 = c.l1 + 1;
        in.l21 = c.l2;
        const BleedingResult r = bleeding(in);
        EXPECT_EQ(r.v1, c.v1) << c.what;
        EXPECT_EQ(r.l7Text, QString::fromUtf8(c.l7)) << c.what;
        EXPECT_EQ(r.l71Text, QString::fromUtf8(c.l71)) << c.what;
        EXPECT_EQ(r.l3Text, QString::fromUtf8(c.l3)) << c.what;
        EXPECT_EQ(r.l31, c.l1 + 1 - c.l2) << c.what;
        // Without an area the numbers themselves must be 0, not the infinity or NaN of a division
        // by zero.
        if (c.area == 0) {
            EXPECT_EQ(r.l7, 0.0) << c.what;
            EXPECT_EQ(r.l71, 0.0) << c.what;
        }
    }
}

TEST(BleedingCalc, MixTexts)
{
    BleedingMix m;
    m.wc = 48.25;
    m.sa = 46.0;
    m.water = 170;
    m.water2 = 5;
    m.cement = {300, 40, 20, 10, 0};
    m.sand = 500;
    m.sand2 = 300;
    m.sand3 = 20.4;
    m.g25 = 950;
    m.g40 = 12;
    m.adm = 2.4;
    m.adm1 = 12.345;
    // Water is 170 + 5 = 175, cement 300 + 40 + 20 + 10 = 370, sand 820.4 shown as 820. 48.25
    // rounds up to 48.3. 12.345 keeps one decimal where 2.4 has two, since 12.35 would not fit in
    // four characters.
    const std::array<QString, 12> want = {"25", "150", " 4.5", "48.3", "46.0", " 175", " 370", " 820", " 950", "  12",
                                          "2.40", "12.3"};
    // The spaces around the mix name must be dropped first, or the last three characters would not
    // be 150.
    EXPECT_EQ(bleedingMixTexts(QStringLiteral(" 25-24-150 "), m), want);

    // No mix: zeros, the air content still 4.5; the slump is the last three characters.
    const std::array<QString, 12> none = {"25", "-80", " 4.5", " 0.0", " 0.0", "   0", "   0", "   0", "   0", "   0",
                                          "0.00", "0.00"};
    EXPECT_EQ(bleedingMixTexts(QStringLiteral("25-24-80"), {}), none);
    // Six steps of 10 minutes and then steps of 30 meet these points: 60 + 30 = 90 at the seventh
    // reading, and nine more steps reach 360 at the sixteenth.
    EXPECT_EQ(bleedingMinutes().front(), 10);
    EXPECT_EQ(bleedingMinutes()[6], 90);
    EXPECT_EQ(bleedingMinutes().back(), 360);
}

}  // namespace
