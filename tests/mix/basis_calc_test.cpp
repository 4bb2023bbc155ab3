/*
 * Feeds basisCalc a hand-built engine result and input, and compares the texts and numbers it
 * derives with literals. Each basisCalc test starts from fixtureResult or an empty MixResult and
 * works on its own copy, so no test prepares data for another. Texts are compared with their
 * padding, because a changed width moves a column of the report. gravelDensity is also called by
 * itself, for the choice that basisCalc then shows among its conditions.
 */
#include "mix/basis_calc.h"

#include "test_support.h"

#include <vector>

namespace vmz::mix {
namespace {

// Long padding is written as a count, so an expected width such as 36 or 49 can be read and
// changed without counting spaces in a literal.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A 25-24-150 mix of an architectural-formula series, as gaesan1 leaves it: s 3 MPa,
// K 32, W/C 50.2, base s/a 45 and water 175, s/a 44.6, water 185, C1 300, G1 700.
MixResult fixtureResult()
{
    MixResult r;
    // Appends without looking for the name, so each name is set once here: with() replaces the
    // first match and would leave a second one behind.
    auto set = [&](const char *name, const QVariant &v) { r.values.emplace_back(QString::fromLatin1(name), v); };
    set("vvv", 4.5);
    set("kkgd1", 32.0);
    set("aaod", 0.0);
    set("hhvgs", 3.0);
    set("hjs", 1.15);
    set("ggun", 1.0);
    set("bbja", 0.61);
    set("bbmo", 0.34);
    set("wcp", 50.2);
    set("sso", 0.0);
    set("ppsl", 80.0);
    set("sssj", 0.2);
    set("ppwc", 55.0);
    set("mmul", 1.0);
    set("ppfm", 2.8);
    set("mmfm", 0.5);
    set("aair1", 0.75);
    set("aair25", 0.5);
    set("prwair", 0.5);
    set("saar", -0.38);
    set("smp", QStringLiteral("   1.4"));
    set("wpc", QStringLiteral("  -1.0"));
    set("fmj", QStringLiteral("   0.5"));
    set("psa", 45.0);
    set("pwa", 175.0);
    set("dds1", 44.6);
    set("pysa", 44.6);
    set("sss", 1.2);
    set("aair", 3.0);
    set("jjan", 1.5);
    set("wasa", -0.6);
    set("waar", -2.6);
    set("wsmp", QStringLiteral("   14.7"));
    set("ddc1", 185.0);
    set("cem", 300.0);
    set("fly", 69.0);
    set("ccbij", 3.15);
    set("ssbiju", 2.58);
    set("g1", 700.0);
    set("g2", 0.0);
    set("ccsy1", 0.7);
    set("s1", 500.0);
    set("bowat1", 183.0);
    set("admp", 2.8);
    set("tcem", 369.0);
    return r;
}

// Zeros leave places unused: there is one gravel, size 25 with density 2.60, and one binder
// density. The 60 in sspro comes back as the 60.0% of the first sand line.
BasisInput fixtureInput()
{
    BasisInput in;
    in.ggm = "25";
    in.hc = 24;
    in.sslmp = 150;
    in.series.ssfm = 2.9;
    in.series.sspro = {60, 40, 0};
    in.series.ccbij = {3.15, 0, 0, 0};
    in.ggjong = {25, 0, 0, 0};
    in.ggbiju = {2.60, 0, 0, 0};
    return in;
}

// Takes the result by value, so the caller's copy stays as it was and calls can be nested. A name
// already present keeps its place and gets the new value; an absent one is appended.
MixResult with(MixResult r, const char *name, const QVariant &value)
{
    for (auto &entry : r.values)
        if (entry.first == QLatin1String(name)) {
            entry.second = value;
            return r;
        }
    r.values.emplace_back(QString::fromLatin1(name), value);
    return r;
}

// The required strength of the basis' worked cases: Fck 24, correction 0.
TEST(BasisCalc, RequiredStrengthTakesTheLargerLineOrThePremiumFactor)
{
    struct Case {
        const char *name;
        double s;
        QString ss1, ss2, ms;
        double bgado;
    };
    // With s 3 the lines give 24 + 1.34 x 3 = 28.02 and 20.5 + 2.33 x 3 = 27.49, so the first
    // wins; with s 4 they give 29.36 and 29.82, so the second does. They cross near s 3.54, which
    // is why both sides are tried.
    const Case cases[] = {
        {"s 3: 28.0 over 27.5", 3, " 28.0", " 27.5", " 28.0", 28.0},
        {"s 4: 29.8 over 29.4", 4, " 29.4", " 29.8", " 29.8", 29.8},
        {"s 0: 24 x 1.15", 0, "", "", "", 27.6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Just hhvgs changes, so wcp and the masses still belong to s 3; the checks below keep to
        // the strength for that reason.
        const MixBasis b = basisCalc(with(fixtureResult(), "hhvgs", c.s), fixtureInput());
        EXPECT_EQ(b.ss1, c.ss1);
        EXPECT_EQ(b.ss2, c.ss2);
        EXPECT_EQ(b.ms, c.ms);
        EXPECT_DOUBLE_EQ(b.bgado, c.bgado);
        // s 0 means no deviation to work with: one line is filled, the other two stay empty and
        // kk1 shrinks to three blanks. Otherwise kk1 ends with the chosen value.
        if (c.s == 0) {
            EXPECT_EQ(b.strengthLines[0],
                      QStringLiteral("배합강도 Fcr=Fck x 할증계수+온도보정= 24.0 x1.15+ 0.0= 27.6MPa "));
            EXPECT_EQ(b.strengthLines[1], QString());
            EXPECT_EQ(b.strengthLines[2], QString());
            EXPECT_EQ(b.kk1, blanks(3));
        } else {
            EXPECT_FALSE(b.strengthLines[1].isEmpty());
            EXPECT_TRUE(b.kk1.endsWith(QStringLiteral("Fcr =") + c.ms + QStringLiteral("MPa ")));
        }
    }
}

TEST(BasisCalc, ReportLinesOfEachTableAreByteForByte)
{
    const MixBasis b = basisCalc(fixtureResult(), fixtureInput());
    EXPECT_EQ(b.kk, QStringLiteral("배합강도 Fcr=Fck+1.34s+온도보정=24.0+1.34x3.00+ 0.0= 28.0MPa "));
    EXPECT_EQ(b.kk1, QStringLiteral("Fcr=(Fck-3.5)+2.33s+온도보정=(24.0-3.5)+2.33x3.00+ 0.0= 27.5MPa "
                                    "배합강도:위값중 큰값적용 Fcr = 28.0MPa "));
    EXPECT_EQ(b.kkk, QStringLiteral("W / C = 61 / [ Fcr/k + 0.34 ] = 61 / [ (  28.0 ) /  32.0 + 0.34 ] = 50.2 %"));
    EXPECT_EQ(b.wcLine, QStringLiteral("W/C=61/[Fcr/k+0.34]=61/[( 28.0)/ 32+0.34]=50.2 %"));
    EXPECT_EQ(b.slumpLine, QStringLiteral("S=So+s= 150+   0= 150 mm"));
    EXPECT_EQ(b.sandRows[1].report,
              QStringLiteral("(  150 - 80.0) /10 x  0.2       %") + blanks(36) + QStringLiteral("   1.4   % "));
    // The same 0.75 is printed with two decimals here and as 0.8 in the caption below, while the
    // stored -0.38 shows as -0.4 in both.
    EXPECT_EQ(b.sandRows[7].report,
              QStringLiteral("- 0.75 x  0.50   %") + blanks(49) + QStringLiteral(" -0.4   %"));
    EXPECT_EQ(b.sandRows[7].caption,
              QStringLiteral("공기량  1% 에 대한보정    0.8 x  0.50 % ") + blanks(18) + QStringLiteral(" -0.4 % "));
    EXPECT_EQ(b.waterRows[1].report, QStringLiteral("(  150 -   80 )/10 x  1.2 % x 175.0 ㎏") + blanks(24)
                                         + QStringLiteral("   14.7  ㎏") + blanks(3));
    EXPECT_EQ(b.waterRows[3].report, QStringLiteral("+/- ( 45.0 - 44.6 ) x  1.5") + blanks(4) + QStringLiteral("㎏")
                                         + blanks(30) + QStringLiteral(" -0.6  ㎏") + blanks(3));
    EXPECT_EQ(b.kkk8, QStringLiteral(" 단위시멘트량 ( Cw = W / ( W / C )  =    185 / 50.2   x 100 =  369  ㎏/㎥"));
    EXPECT_EQ(b.binderLines[0], QStringLiteral("   185 / 50.2 x 100.0%   x 100 =  300  ㎏/㎥"));
    // The closing 700 is g1 as the result holds it. Multiplying out the printed factors, 675 x
    // 0.554 x 2.60 x 0.70, gives about 681, so the line quotes the engine's mass and does not
    // evaluate itself; the sand line does the same with s1.
    EXPECT_EQ(b.gravelLines[0],
              QStringLiteral(" { 1000 - (  95+  0+  0+  0+   185 + 45.0)}  x 55.4% x 2.60 x  70.0% =   700  ㎏/㎥ "));
    EXPECT_EQ(b.gravelLines[1], QString()) << "a gravel of mass 0 prints no line";
    EXPECT_EQ(b.sandLines[0],
              QStringLiteral(" {1000-(  95+  0+  0+  0+   185 + 45.0 }  x 44.6% x 2.58 x  60.0% =   500  ㎏/㎥ "));
    EXPECT_EQ(b.ccv[1], QStringLiteral("  0")) << "a binder without density has no volume";
    EXPECT_EQ(b.result("CTW"), QStringLiteral("50.2"));
    EXPECT_EQ(b.result("CTS"), QStringLiteral("44.6"));
    EXPECT_EQ(b.result("D2"), QStringLiteral(" 700"));
    EXPECT_EQ(b.result("WAD"), QStringLiteral("2.80"));
    // The values come from both arguments: 4.5, 32.0 and 2.58 stand in the result, 24 and 2.60 in
    // the input. The last is the input's ssfm 2.9, not the result's ppfm 2.8.
    const std::array<QString, 7> conditions{"4.5", " 24", " 32.0", "3.15", "2.58", "2.60", "2.90"};
    EXPECT_EQ(b.conditions, conditions);
    EXPECT_DOUBLE_EQ(b.wc_wa, -0.6);
}

TEST(BasisCalc, CivilFormulaLineCarriesTheRatio)
{
    // ggun 0 switches to the other formula. It replaces a fixture value, while bbjat and bbmot are
    // new names that with() appends.
    MixResult r = with(with(with(fixtureResult(), "ggun", 0.0), "bbjat", -13.8), "bbmot", 22.9);
    const MixBasis b = basisCalc(r, fixtureInput());
    EXPECT_EQ(b.wcLine, QStringLiteral("W/C= --13.8+ 22.9x C/W  에서  W/C="));
    EXPECT_EQ(b.kkk, QStringLiteral("W/C= --13.8+ 22.9x C/W에서 W/C=50.2 %"));
}

// Which gravel kind's density stands for the mix's size.
TEST(BasisCalc, GravelDensityOfTheMatchingKind)
{
    struct Case {
        const char *name;
        QString ggm;
        double density;
    };
    // 25 stands last, so taking the first kind blindly would fail; the four densities differ, so
    // the result tells which kind was picked. 40 matches none and falls back to 2.61.
    const std::array<double, 4> sizes{19, 20, 13, 25}, densities{2.61, 2.62, 2.63, 2.64};
    const Case cases[] = {{"only kind 4 has 25", "25", 2.64}, {"kind 1", "19", 2.61}, {"none: kind 1", "40", 2.61}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(gravelDensity(c.ggm, sizes, densities), c.density);
    }
    BasisInput in = fixtureInput();
    in.ggjong = sizes;
    in.ggbiju = densities;
    EXPECT_EQ(basisCalc(fixtureResult(), in).conditions[5], QStringLiteral("2.64"));
}

TEST(BasisCalc, AdmixtureSlotsTakeTheFirstFourWithAMultiplier)
{
    struct Case {
        const char *name;
        std::vector<int> diluted;  // admixtures (0-based) with a multiplier
        std::array<QString, 4> names;
        std::array<double, 4> quantities;
    };
    // A quantity is tcem 369 x aadq / 100 x multiplier, to two decimals: AD2 gives 369 x 0.5 / 100
    // = 1.845, shown as 1.85, and AD5 with multiplier 2 gives 1.476, shown as 1.48. Slots fill in
    // admixture order, so with six diluted the fifth and tenth drop out; a free slot reads AD with
    // quantity 0.
    const Case cases[] = {
        {"second and fifth", {1, 4}, {"AD2", "AD5", "AD", "AD"}, {1.85, 1.48, 0, 0}},
        {"six of them", {0, 1, 2, 3, 4, 9}, {"AD1", "AD2", "AD3", "AD4"}, {0.37, 1.85, 1.11, 1.11}},
        {"none", {}, {"AD", "AD", "AD", "AD"}, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BasisInput in = fixtureInput();
        in.series.aadq = {0.1, 0.5, 0.3, 0.3, 0.2, 0, 0, 0, 0, 0.4};
        for (int i : c.diluted)
            in.series.mmult[size_t(i)] = i == 4 ? 2 : 1;
        const MixBasis b = basisCalc(fixtureResult(), in);
        EXPECT_EQ(b.slotNames, c.names);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_DOUBLE_EQ(b.slotQuantities[k], c.quantities[k]) << k;
    }
}

// A result without any value (no mix to show) gives empty texts, never an earlier mix's.
TEST(BasisCalc, EngineTextsTheResultLacksStayEmpty)
{
    const MixBasis b = basisCalc(MixResult{}, fixtureInput());
    EXPECT_EQ(b.sandRows[1].box, QString());
    EXPECT_EQ(b.waterRows[1].box, QString());
    EXPECT_EQ(b.sandRows[4].box, QString());
    // Checks that three sample names are listed, not that the list is complete.
    EXPECT_TRUE(basisNames().contains("KKK18"));
    EXPECT_TRUE(basisNames().contains("CTW"));
    EXPECT_TRUE(basisNames().contains("P_AD4"));
}

}  // namespace
}  // namespace vmz::mix
