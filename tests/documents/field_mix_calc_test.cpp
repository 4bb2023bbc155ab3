// The field-mix correction on worked examples: the pair formula, the moisture and the water
// steps with their printed texts byte for byte, the recycled-water split and the sludge step
// chained as a host runs them, the clearing of absent materials, and the linear stage.
#include "documents/field_mix_calc.h"

#include "test_support.h"

using namespace vmz::documents::fieldmix;

namespace {

// One sand and one gravel: S1 800, G1 1000, a 3.0, b 5.0, ps 4.0, pg 1.0, W1 170.
Input onePair()
{
    Input in;
    in.mix.sand[0] = 800;
    in.mix.gravel[0] = 1000;
    in.mix.water = 170;
    in.settings.a[0][0] = 3.0;
    in.settings.b[0][0] = 5.0;
    in.settings.ps[0] = 4.0;
    in.settings.pg[0] = 1.0;
    return in;
}

// Two sands and two gravels: S1 500, S2 300, G1 600, G2 400; residues 4.0 (S1) and 2.0
// (S2) in every pair, passings 6.0 (G1) and 3.0 (G2).
Input twoByTwo()
{
    Input in;
    in.mix.sand = {500, 300, 0};
    in.mix.gravel = {600, 400, 0, 0};
    for (int q = 0; q < 2; ++q) {
        in.settings.a[q][0] = 4.0;
        in.settings.a[q][1] = 2.0;
    }
    for (int r = 0; r < 2; ++r) {
        in.settings.b[0][r] = 6.0;
        in.settings.b[1][r] = 3.0;
    }
    return in;
}

TEST(FieldMixCalc, OnePairCorrectsGradingMoistureAndWater)
{
    const Result r = compute(onePair());
    EXPECT_EQ(r.S[0][0], 772);
    EXPECT_EQ(r.G[0][0], 1028);
    EXPECT_EQ(r.sujung_s[0], 772);
    EXPECT_EQ(r.sujung_g[0], 1028);
    EXPECT_EQ(r.p_sujung_s[0], 803);
    EXPECT_EQ(r.p_sujung_g[0], 1038);
    EXPECT_EQ(r.J, 41);
    EXPECT_EQ(r.h1_sibang[11], 129);
    EXPECT_EQ(r.h1_sibang[12], 0);
    EXPECT_EQ(r.sano[8], 129);
    EXPECT_EQ(r.h1_sibang[1], 1038);
    EXPECT_EQ(r.h1_sibang[5], 803);
    EXPECT_EQ(r.S_BJ[0][0], QStringLiteral("100 x  800 -  5.0 x ( 800 + 1000)"));
    EXPECT_EQ(r.S_BM[0][0], QStringLiteral("100 - ( 3.0 +  5.0)"));
    EXPECT_EQ(r.G_BJ[0][0], QStringLiteral("100 x 1000 -  3.0 x ( 800 + 1000)"));
    EXPECT_EQ(r.s_fom_py[0], QStringLiteral("S1= 772.0 x (  4.0% + 100 ) / 100 "));
    EXPECT_EQ(r.g_fom_py[0], QStringLiteral("G1=  1028 x (  1.0% + 100 ) / 100 "));
    EXPECT_EQ(r.w2_fom1, QStringLiteral("W2=     0"));
    EXPECT_EQ(r.w1_fom1, QStringLiteral("W1=170.0 -(10.0+ 0.0+ 0.0+ 0.0+31.0+ 0.0+ 0.0) - 0.0"));
    EXPECT_EQ(r.d[4], QStringLiteral("  1028"));
    EXPECT_EQ(r.note2, QStringLiteral("※ W1,W2값은  170/170.0x100% 비율로 각각 계산 함"));
    EXPECT_EQ(r.sand_no, 0);
    EXPECT_EQ(r.gr, 0);
}

TEST(FieldMixCalc, TwoSandsAndTwoGravelsAddThePairChanges)
{
    const Result r = compute(twoByTwo());
    EXPECT_EQ(r.S[0][0], 482);
    EXPECT_EQ(r.S[0][1], 267);
    EXPECT_EQ(r.S[1][0], 509);
    EXPECT_EQ(r.S[1][1], 294);
    EXPECT_EQ(r.G[0][0], 618);
    EXPECT_EQ(r.G[0][1], 633);
    EXPECT_EQ(r.G[1][0], 391);
    EXPECT_EQ(r.G[1][1], 406);
    EXPECT_EQ(r.sujung_s[0], 491);
    EXPECT_EQ(r.sujung_s[1], 261);
    EXPECT_EQ(r.sujung_g[0], 651);
    EXPECT_EQ(r.sujung_g[1], 397);
    EXPECT_EQ(r.sujung_s[0] + r.sujung_s[1] + r.sujung_g[0] + r.sujung_g[1], 1800);
}

TEST(FieldMixCalc, RecycledWaterThenBothWatersThenSludge)
{
    Input in = onePair();
    in.mix.water = 160;
    in.mix.water2 = 15;
    in.mix.admixture[0] = 3.00;
    in.settings.hmult[0] = 1.1;
    in.hoysu = 30;
    const Result r = compute(in);
    EXPECT_EQ(r.o_sibang[11], 122);
    EXPECT_EQ(r.o_sibang[12], 53);
    EXPECT_EQ(r.uutw, 800 + 1000 + 175) << "the split leaves the unit mass alone";
    EXPECT_EQ(r.J, 41);
    EXPECT_NEAR(r.boad, 0.3, 1e-9);
    EXPECT_EQ(r.h1_sibang[11], 94);
    EXPECT_EQ(r.h1_sibang[12], 40);
    EXPECT_TRUE(r.im2.endsWith(QStringLiteral("]= 80.7"))) << r.im2.toStdString();
    EXPECT_EQ(r.im1, QStringLiteral("-[ ( 3.00x(1.1-1))+( 0.00x(0.0-1))"));
    EXPECT_EQ(r.w2_fom1, QStringLiteral("W2=   134- 94.0"));
    EXPECT_EQ(withSludge(r.h1_sibang[11], r.h1_sibang[12], 5.0, 30), 96);
}

TEST(FieldMixCalc, WaterCasesAndSlots)
{
    struct Case {
        const char *name;
        double water, water2, water3;
        double w1, w2;
        bool ratioNote;
        const char *im2End;
    } cases[] = {
        {"W2 alone: the note's value loses its decimal", 0, 175, 0, 0, 134, false, "]=  -41"},
        {"water 0 and water3 160 takes water3", 0, 0, 160, 119, 0, true, "]=  119"},
        {"no water at all", 0, 0, 0, 0, 0, false, nullptr},
    };
    for (const Case &c : cases) {
        Input in = onePair();
        in.mix.water = c.water;
        in.mix.water2 = c.water2;
        in.mix.water3 = c.water3;
        const Result r = compute(in);
        EXPECT_EQ(r.h1_sibang[11], c.w1) << c.name;
        EXPECT_EQ(r.h1_sibang[12], c.w2) << c.name;
        EXPECT_EQ(!r.note2.isEmpty(), c.ratioNote) << c.name;
        if (c.im2End)
            EXPECT_TRUE(r.im2.endsWith(QString::fromUtf8(c.im2End))) << c.name << ": " << r.im2.toStdString();
        else
            EXPECT_TRUE(r.note1.isEmpty() && r.w1_fom1.isEmpty() && r.w2_fom1.isEmpty() && r.w1_fom2.isEmpty())
                << c.name;
    }
}

TEST(FieldMixCalc, AbsentMaterialsLoseTheirSettings)
{
    Input in = twoByTwo();
    in.mix.gravel[1] = 0;  // no g40
    in.settings.pg[1] = 2.0;
    in.mix.sand[2] = 0;
    in.settings.a[0][2] = 1.5;
    in.settings.ps[2] = 3.0;
    const Result r = compute(in);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(r.used.a[1][s], 0) << s;
        EXPECT_EQ(r.used.b[1][s], 0) << s;
    }
    EXPECT_EQ(r.used.pg[1], 0);
    EXPECT_EQ(r.used.a[0][2], 0);
    EXPECT_EQ(r.used.ps[2], 0);
    EXPECT_EQ(r.used.a[0][0], 4.0) << "a present pair keeps its fraction";
}

TEST(FieldMixCalc, LayoutDecidesGravelCountAndWhetherTheStageRuns)
{
    struct Case {
        int layout;
        int gol_no, special;
        bool ran;
    } cases[] = {{1, 1, 0, true}, {3, 1, 0, true}, {2, 2, 1, true}, {4, 2, 0, false}};
    for (const Case &c : cases) {
        Input in = twoByTwo();
        in.layout = c.layout;
        const Result r = compute(in);
        EXPECT_EQ(r.gol_no, c.gol_no) << c.layout;
        EXPECT_EQ(r.특별양식, c.special) << c.layout;
        EXPECT_EQ(r.stageRan, c.ran) << c.layout;
        EXPECT_EQ(r.sand_no, 0) << c.layout;
    }
}

TEST(FieldMixCalc, EdgesOfThePairsAndAdmixtures)
{
    Input in = onePair();
    in.settings.a[0][0] = 60;
    in.settings.b[0][0] = 40;
    Result r = compute(in);
    EXPECT_EQ(r.S[0][0], 800) << "a + b at 100 corrects nothing";
    EXPECT_EQ(r.G[0][0], 1000);

    in = onePair();
    in.mix.admixture[9] = 1.2;  // adm9
    in.settings.hmult = {};     // every factor 0
    r = compute(in);
    EXPECT_EQ(r.o_sibang[22], 1.2);
    for (int k = 13; k <= 21; ++k)
        EXPECT_EQ(r.o_sibang[k], 0) << k;
    EXPECT_EQ(r.used.hmult[9], 1) << "a factor of 0 is stored as 1";
    EXPECT_EQ(r.boad, 0);
    EXPECT_EQ(r.pp_ad[0], 1.2);

    Slots o{};
    o[14] = 0.5;  // AD2
    o[17] = -0.2; // AD5: a negative quantity counts
    auto places = admixturePrintSlots(o);
    EXPECT_EQ(places[0].label, QStringLiteral("AD2"));
    EXPECT_EQ(places[1].label, QStringLiteral("AD5"));
    EXPECT_EQ(places[1].quantity, -0.2);
    EXPECT_EQ(places[2].label, QStringLiteral("AD"));
    EXPECT_EQ(places[3].quantity, 0);
    for (int k = 13; k <= 18; ++k)
        o[k] = k;
    places = admixturePrintSlots(o);
    EXPECT_EQ(places[3].label, QStringLiteral("AD4")) << "six admixtures: the first four print";

    EXPECT_EQ(withSludge(150, 50, 5.0, 10), 153);
    EXPECT_EQ(withSludge(150, 50, 0, 10), 150);
    EXPECT_EQ(withSludge(150, 0, 5.0, 10), 150);
}

TEST(FieldMixCalc, LinearStageSolvesEveryOverlapAtOnce)
{
    Input in = onePair();
    in.stage = Stage::Linear;
    Result r = compute(in);
    EXPECT_EQ(r.sujung_g[0], 1028.3);
    EXPECT_EQ(r.sujung_s[0], 771.7);
    EXPECT_EQ(r.gr, 1);
    EXPECT_EQ(r.trace.size(), 7);
    EXPECT_EQ(r.s_fom_py[0], QStringLiteral("S1:   772 x (  4.0% + 100 ) / 100 "));
    EXPECT_EQ(r.d[1], QStringLiteral("   772"));

    in = twoByTwo();
    in.stage = Stage::Linear;
    r = compute(in);
    EXPECT_EQ(r.sujung_g[0], 653.8);
    EXPECT_EQ(r.sujung_g[1], 399.3);
    EXPECT_EQ(r.sujung_s[0], 487.8);
    EXPECT_EQ(r.sujung_s[1], 259.2);
    EXPECT_FALSE(r.gol32_ip_disp.isEmpty());

    // G1's passings leave nothing of it in its own class: the pivot is 0.
    in = twoByTwo();
    in.stage = Stage::Linear;
    in.settings.b[0][0] = 60;
    in.settings.b[0][1] = 40;
    r = compute(in);
    EXPECT_TRUE(r.zeroPivot);
    EXPECT_EQ(r.sujung_g[0], 600) << "the masses stay uncorrected";
    EXPECT_EQ(r.sujung_s[1], 300);
    EXPECT_TRUE(r.d[4].isEmpty());
    EXPECT_TRUE(r.gol31_ip_disp.isEmpty());
    EXPECT_TRUE(r.trace.isEmpty());
}

// The linear stage's explanation texts by their report names, byte for byte: the check lines
// of each row equation, the grading texts against the paired gravel and the balances.
TEST(FieldMixCalc, LinearStageExplainsTheSolvedSystem)
{
    using Texts = std::vector<std::pair<const char *, const char *>>;
    const QString blanks14(14, u' ');

    Input linearPair = onePair();
    linearPair.stage = Stage::Linear;

    Input linearTwoByTwo = twoByTwo();
    linearTwoByTwo.stage = Stage::Linear;

    // G2 without G1, beside G3: G2 is the paired gravel and G3 counts in the gravel total.
    Input g2WithoutG1;
    g2WithoutG1.stage = Stage::Linear;
    g2WithoutG1.mix.sand[0] = 800;
    g2WithoutG1.mix.gravel = {0, 1000, 200, 0};
    g2WithoutG1.mix.water = 170;
    g2WithoutG1.settings.a[1][0] = 3.0;
    g2WithoutG1.settings.b[1][0] = 5.0;
    g2WithoutG1.settings.a[2][0] = 1.0;
    g2WithoutG1.settings.b[2][0] = 2.0;
    g2WithoutG1.settings.a[0][0] = 9.0;  // G1 is absent: its fractions are cleared, not paired

    // No sand: the sand shares of a total of 0 read 0.
    Input noSand;
    noSand.stage = Stage::Linear;
    noSand.mix.gravel[0] = 1000;

    struct Case {
        const char *name;
        Input input;
        Texts texts;
    } cases[] = {
        {"one sand and one gravel",
         linearPair,
         {{"S1_CHK_DISP1", " S1검산:    772-(   772x 3.0% +   772x 0.0% +   772x 0.0% +   772x 0.0% )/100]"},
          {"S1_CHK_DISP2", " + (  1028x 5.0% +      0x 0.0% +      0x 0.0%+      0x 0.0% )/100   =     800 Kg/㎥"},
          {"S2_CHK_DISP2", " + (  1028x 0.0% +      0x 0.0% +      0x 0.0%+      0x 0.0% )/100   =       0 Kg/㎥"},
          {"G1_CHK_DISP1", " G1 검산:  1028-(  1028x 5.0% +  1028x 0.0% +  1028x 0.0% )/100 "},
          {"G1_CHK_DISP2", "+ (   772x 3.0% +     0x 0.0%+     0x 0.0%)/100=1000.0 Kg/㎥"},
          {"S1_입도보정_분자", "100x 800- 5.0x ( 800+1000x1.00)"},
          {"S2_입도보정_분자", "100x   0- 0.0x (   0+1000x0.00)"},
          {"S1_입도보정_분모", "100 - ( 3.0+ 5.0)"},
          {"G_입도보정_분자", "100x1000-{ 3.0x( 800+1000x1.00)+ 0.0x(   0+1000x0.00)+ 0.0x(   0+1000x0.00)}"},
          {"G_입도보정_분모", "100- {( 3.0x1.00)+( 0.0x0.00)+( 0.0x0.00)}"},
          {"G_골재보정식", "0"},
          {"G1_골재보정식", "( 800+   0+1000) - ( 771.7+   0.0)"},
          {"G2_골재보정식", "0"}}},
        {"two sands and two gravels: no share in the gravel total, no balance",
         linearTwoByTwo,
         {{"S2_CHK_DISP1", " S2검산:    259-(   259x 2.0% +   259x 2.0% +   259x 0.0% +   259x 0.0% )/100]"},
          {"S2_CHK_DISP2", " + (   654x 6.0% +    399x 3.0% +      0x 0.0%+      0x 0.0% )/100   =     300 Kg/㎥"},
          {"G2_CHK_DISP1", " G2 검산:   399-(   399x 3.0% +   399x 3.0% +   399x 0.0% )/100 "},
          {"G2_CHK_DISP2", "+ (   488x 4.0% +   259x 2.0%+     0x 0.0%)/100= 400.0 Kg/㎥"},
          {"S1_입도보정_분자", "100x 500- 6.0x ( 500+1000)"},
          {"S2_입도보정_분자", "100x 300- 6.0x ( 300+1000)"},
          {"S2_입도보정_분모", "100 - ( 2.0+ 6.0)"},
          {"G_입도보정_분자", "100x1000-{ 4.0x( 500+1000)+ 2.0x( 300+1000)+ 0.0x(   0+1000)}"},
          {"G_입도보정_분모", "100- {( 4.0x0.63)+( 2.0x0.38)+( 0.0x0.00)}"},
          {"G_골재보정식", "0"},
          {"G1_골재보정식", "0"},
          {"G2_골재보정식", "0"}}},
        {"G2 without G1 pairs G2",
         g2WithoutG1,
         {{"S1_CHK_DISP1", " S1검산:    776-(   776x 0.0% +   776x 3.0% +   776x 1.0% +   776x 0.0% )/100]"},
          {"S1_CHK_DISP2", " + (     0x 0.0% +   1028x 5.0% +    196x 2.0%+      0x 0.0% )/100   =     800 Kg/㎥"},
          {"G3_CHK_DISP1", " G3 검산:   196-(   196x 2.0% +   196x 0.0% +   196x 0.0% )/100 "},
          {"G3_CHK_DISP2", "+ (   776x 1.0% +     0x 0.0%+     0x 0.0%)/100= 200.0 Kg/㎥"},
          {"S1_입도보정_분자", "100x 800- 5.0x ( 800+1200x1.00)"},
          {"S1_입도보정_분모", "100 - ( 3.0+ 5.0)"},
          {"G_입도보정_분자", "100x1200-{ 3.0x( 800+1200x1.00)+ 0.0x(   0+1200x0.00)+ 0.0x(   0+1200x0.00)}"},
          {"G_입도보정_분모", "100- {( 3.0x1.00)+( 0.0x0.00)+( 0.0x0.00)}"},
          {"G1_골재보정식", "0"},
          {"G2_골재보정식", "( 800+   0+1000) - ( 775.7+   0.0)"}}},
        {"no sand",
         noSand,
         {{"S1_입도보정_분자", "100x   0- 0.0x (   0+1000x0.00)"},
          {"G_입도보정_분모", "100- {( 0.0x0.00)+( 0.0x0.00)+( 0.0x0.00)}"},
          {"G1_골재보정식", "(   0+   0+1000) - (   0.0+   0.0)"}}},
    };
    for (const Case &c : cases) {
        const auto values = namedValues(compute(c.input));
        for (const auto &[name, expected] : c.texts) {
            QString want = QString::fromUtf8(expected);
            if (QByteArray(name).endsWith("_CHK_DISP2") && name[0] == 'G')
                want.prepend(blanks14);
            const auto it = std::find_if(values.begin(), values.end(),
                                         [&](const auto &v) { return v.first == QString::fromUtf8(name); });
            ASSERT_NE(it, values.end()) << c.name << ": " << name;
            EXPECT_EQ(it->second.toString(), want) << c.name << ": " << name;
        }
    }
}

// A zero pivot leaves the masses uncorrected and explains nothing; the closed form has none
// of these texts either.
TEST(FieldMixCalc, NoExplanationWithoutASolvedSystem)
{
    Input zeroPivot = twoByTwo();
    zeroPivot.stage = Stage::Linear;
    zeroPivot.settings.b[0][0] = 60;
    zeroPivot.settings.b[0][1] = 40;
    QStringList names;
    for (int i = 1; i <= 3; ++i)
        names << QStringLiteral("S%1_CHK_DISP1").arg(i) << QStringLiteral("S%1_CHK_DISP2").arg(i)
              << QStringLiteral("S%1_입도보정_분자").arg(i) << QStringLiteral("S%1_입도보정_분모").arg(i);
    for (int i = 1; i <= 4; ++i)
        names << QStringLiteral("G%1_CHK_DISP1").arg(i) << QStringLiteral("G%1_CHK_DISP2").arg(i);
    names << QStringLiteral("G_입도보정_분자") << QStringLiteral("G_입도보정_분모") << QStringLiteral("G_골재보정식")
          << QStringLiteral("G1_골재보정식") << QStringLiteral("G2_골재보정식");
    for (const Input &in : {zeroPivot, twoByTwo()}) {
        const Result r = compute(in);
        const auto values = namedValues(r);
        for (const QString &name : names) {
            const auto it =
                std::find_if(values.begin(), values.end(), [&](const auto &v) { return v.first == name; });
            ASSERT_NE(it, values.end()) << name.toStdString();
            EXPECT_TRUE(it->second.toString().isEmpty())
                << (r.zeroPivot ? "zero pivot: " : "closed form: ") << name.toStdString() << " = "
                << it->second.toString().toStdString();
        }
    }
}

TEST(FieldMixCalc, NamedValuesCarryTheReportNames)
{
    const auto values = namedValues(compute(onePair()));
    const auto find = [&](const char *name) {
        for (const auto &[k, v] : values)
            if (k == QString::fromUtf8(name))
                return v;
        return QVariant();
    };
    EXPECT_EQ(find("S11BO").toDouble(), 772);
    EXPECT_EQ(find("S11_FOM_BJ").toString(), QStringLiteral("100 x  800 -  5.0 x ( 800 + 1000)"));
    EXPECT_EQ(find("s1_fom_py").toString(), QStringLiteral("S1= 772.0 x (  4.0% + 100 ) / 100 "));
    EXPECT_EQ(find("p_sujung_g1").toDouble(), 1038);
    EXPECT_TRUE(find("IM_물_특기사항2").isValid());
}

}  // namespace
