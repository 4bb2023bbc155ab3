// The W/C estimation form's own mix calculation, headless: the spec text, the rule rows and
// their fallbacks with the messages in order, the formula check, the required strength and a
// worked mix (the numbers worked by hand below from the rows of `worked()`).
#include "mix/wc_mix_calc.h"

#include <gtest/gtest.h>

namespace vmz::test {
namespace {

using mix::SeriesTable;

QVariantMap rule(QVariantMap values, double size = 25)
{
    values.insert(QStringLiteral("msx"), QStringLiteral("001"));
    values.insert(QStringLiteral("size"), size);
    values.insert(QStringLiteral("ihgd"), 0);
    values.insert(QStringLiteral("mhgd"), 50);
    return values;
}

// Series 001 of size 25: base W/C 55, F.M 2.8, slump 80; building formula 0.34, 0.61, K 32.
mix::WcMixInput worked()
{
    mix::WcMixInput in;
    in.msx = QStringLiteral("001");
    in.type = QStringLiteral("25-24-150");
    in.sno = 1;
    in.giwa = 175;
    in.gisa = 45;
    in.chwc = 50;
    in.series.ssfm = 2.9;
    in.series.ssbiju = 2.58;
    in.series.ccbij = {3.15, 2.90, 0, 0};
    in.series.sspro = {100, 0, 0};
    in.ggjong = {25, 0, 0, 0};
    in.ggbiju = {2.60, 0, 0, 0};
    in.tables[SeriesTable::Mixdata] = {rule({{"pwc", 55}, {"pfm", 2.80}, {"psl", 80}, {"ssj", 0.2}, {"ss", 1.2},
                                             {"mfm", 0.5}, {"air1", 0.75}, {"air", 3}, {"mul", 1}, {"jan", 1.5}})};
    in.tables[SeriesTable::Bdgs] = {rule({{"hjgs", 1.15}})};
    in.tables[SeriesTable::Fly] = {rule({{"flyc2", 20}})};
    in.tables[SeriesTable::Dewcip] = {rule({{"aa", 0.34}, {"bb", 0.61}, {"cc", 32}, {"gun", 1}})};
    in.tables[SeriesTable::Tewcip] = {rule({{"aa", -7.4}, {"bb", 16.2}, {"tom", 0}})};
    in.tables[SeriesTable::Deslw2] = {rule({{"aa", 0}})};
    in.tables[SeriesTable::Teslw2] = {rule({{"aa", 100}})};
    in.tables[SeriesTable::Deairon] = {rule({{"aa", 0.5}, {"bb", 4.5}})};
    in.tables[SeriesTable::Teairon] = {rule({{"aa", 0}})};
    in.constants = std::array<double, 4>{0, 0, 0.61, 0.34};  // 토목a, 토목b, 분자, 분모
    in.mixes.rows = {{{"code", 1}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}, {"water", 170}, {"water2", 5}}};
    return in;
}

TEST(WcMixCalc, WorkedMix)
{
    const mix::WcMixResult r = mix::wcMixCalc(worked());
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join(u'|').toStdString();
    EXPECT_FALSE(r.ended);
    const struct {
        const char *name;
        double expected;
    } values[] = {
        {"BGADO", 27.6},   // 24 x 1.15 + 0
        {"WCP", 50.7},     // 0.61 / (27.6 / 32 + 0.34) x 100 = 50.73
        {"SAFM", 0.5},     // (2.9 - 2.8) / 0.1 x 0.5
        {"SASL", 1.4},     // (150 + 0 - 80) / 10 x 0.2
        {"SAWC", -0.86},   // (50.7 - 55) / 5 x 1
        {"SAAR", -0.38},   // -0.75 x 0.5 = -0.375, 2 decimals
        {"PYSA", 45.7},    // 45 + 0.5 + 1.4 - 0.86 - 0.38 = 45.66
        {"WASL", 14.7},    // 70 x 1.2 / 1000 x 175
        {"WAAR", -2.63},   // -0.5 x 3 / 100 x 175 = -2.625
        {"WASA", 1.05},    // (45.7 - 45) x 1.5
        {"PYWA", 188},     // 175 + 14.7 - 2.63 + 1.05 = 188.12
        {"TCEM", 371},     // 188 / 50.7 x 100 = 370.8
        {"FLY", 74},       // 371 x 20 %
        {"CEM", 297},
        {"MM", 28.16},     // (0.61 / 50 x 100 - 0.34) x 32, the rule row's constants
        {"WWATER1", 170},
        {"WWATER2", 5},
    };
    for (const auto &v : values)
        EXPECT_NEAR(r.value(QString::fromLatin1(v.name)), v.expected, 1e-9) << v.name;
    EXPECT_DOUBLE_EQ(r.moslmp, 150);
    EXPECT_DOUBLE_EQ(r.wcsa, 2.9);
    EXPECT_EQ(r.ttype, QStringLiteral("25- 24-150"));
}

TEST(WcMixCalc, SpecTexts)
{
    const struct {
        const char *type;
        double strength, slump;
    } cases[] = {{"25-24-150", 24, 150}, {"25-24.0-150", 24, 150}, {"25-  24-150", 24, 150}, {"25-27-180", 27, 180}};
    for (const auto &c : cases) {
        mix::WcMixInput in = worked();
        in.type = QString::fromLatin1(c.type);
        const mix::WcMixResult r = mix::wcMixCalc(in);
        EXPECT_DOUBLE_EQ(r.moslmp, c.slump) << c.type;
        EXPECT_EQ(r.ttype.section(u'-', 1, 1).trimmed().toDouble(), c.strength) << c.type;
        EXPECT_FALSE(r.typeChanged) << c.type;
    }
    EXPECT_EQ(mix::mixSpecText({{"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}}), QStringLiteral("25-  24-150"));
    EXPECT_EQ(mix::mixSpecText({{"gmax", "25"}, {"hcgd", 2400}, {"slmp", 150}}), QStringLiteral("25-  24-150"));
    EXPECT_EQ(mix::mixSpecText({{"gmax", "5"}, {"hcgd", 3.5}, {"slmp", 80}}), QStringLiteral("5- 3.5- 80"));

    // An empty text is built from the document's mix.
    mix::WcMixInput built = worked();
    built.type.clear();
    const mix::WcMixResult r = mix::wcMixCalc(built);
    EXPECT_TRUE(r.typeChanged);
    EXPECT_EQ(r.type, QStringLiteral("25-  24-150"));
    EXPECT_DOUBLE_EQ(r.moslmp, 150);

    // A mortar walks the series' mixes once: the first that reads as concrete, or none.
    mix::WcMixInput mortar = worked();
    mortar.type = QStringLiteral("5-3.5-80");
    mortar.mixes.rows = {{{"code", 1}, {"gmax", "5"}, {"hcgd", 3.5}, {"slmp", 80}},
                         {{"code", 2}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}}};
    EXPECT_EQ(mix::wcMixCalc(mortar).type, QStringLiteral("25-  24-150"));
    mortar.mixes.rows.removeLast();
    const mix::WcMixResult none = mix::wcMixCalc(mortar);
    EXPECT_FALSE(none.typeChanged);
    EXPECT_EQ(none.type, QStringLiteral("5-3.5-80"));
}

TEST(WcMixCalc, MissingRowsAreToldInOrderAndCopiedFromSize25)
{
    mix::WcMixInput in = worked();
    in.type = QStringLiteral("20-24-150");
    in.ggjong = {20, 0, 0, 0};
    in.tables[SeriesTable::Teslw2] << rule({{"aa", 100}}, 20);
    const mix::WcMixResult r = mix::wcMixCalc(in);
    const QString band = QStringLiteral("20mm골재-강도 24의 ");
    EXPECT_EQ(r.messages, (QStringList{QStringLiteral("[S/A,물]에서") + band + QStringLiteral("DATA입력를 확인 하십시오 "),
                                       band + QStringLiteral("할증계수입력을 확인 하십시오 "),
                                       band + QStringLiteral("C2,C3사용량을 확인 하십시오 "),
                                       band + QStringLiteral("SLUMP보정을 확인 하십시오 "),
                                       band + QStringLiteral("공기량 보정을 확인 하십시오 "),
                                       band + QStringLiteral("온도보정을 확인 하십시오 ")}));
    // The copies of size 25 take the size; the formula row carries only it.
    int copies = 0;
    for (const auto &[table, row] : r.addedRows) {
        EXPECT_DOUBLE_EQ(row.value("size").toDouble(), 20);
        if (table == SeriesTable::Dewcip)
            EXPECT_FALSE(row.contains("aa"));
        else
            ++copies;
    }
    EXPECT_EQ(copies, 6);
    EXPECT_DOUBLE_EQ(r.value("HJS"), 0);  // read before the fallback
    EXPECT_DOUBLE_EQ(r.value("WCP"), 179.4);  // HJS 0 gives Fcr 0: 0.61 / (0 / 32 + 0.34) x 100
}

TEST(WcMixCalc, NoGravelShareRowEndsAfterTheFormulaCheck)
{
    mix::WcMixInput in = worked();
    in.tables[SeriesTable::Teslw2] = {rule({{"aa", 100}}, 40)};
    in.tables[SeriesTable::Deairon].clear();
    in.tables[SeriesTable::Teairon].clear();
    const mix::WcMixResult r = mix::wcMixCalc(in);
    EXPECT_TRUE(r.ended);
    EXPECT_TRUE(r.messages.isEmpty());
    EXPECT_DOUBLE_EQ(r.moslmp, 150);
    EXPECT_DOUBLE_EQ(r.wcsa, 2.9);
    EXPECT_DOUBLE_EQ(r.value("BGADO"), 0);
    EXPECT_DOUBLE_EQ(r.value("WCP"), 0);
}

TEST(WcMixCalc, FormulaCheckAndRequiredStrength)
{
    // Civil A and B both 0: the message and gun stored, although the building row is whole.
    mix::WcMixInput civil = worked();
    civil.tables[SeriesTable::Tewcip] = {rule({{"aa", 0}, {"bb", 0}, {"tom", 0}})};
    mix::WcMixResult r = mix::wcMixCalc(civil);
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("25mm골재-강도 24의 W/C비 공식을 확인 하십시오 ")});
    EXPECT_TRUE(r.gunStored);
    EXPECT_DOUBLE_EQ(r.value("GGUN"), 1);

    // Both flags 0 and an empty building row: the defaults, for this calculation only.
    mix::WcMixInput none = worked();
    none.tables[SeriesTable::Dewcip] = {rule({{"gun", 0}})};
    r = mix::wcMixCalc(none);
    EXPECT_TRUE(r.gunStored);
    EXPECT_NEAR(r.value("MM"), (0.61 / 50 * 100 - 0.34) * 320, 1e-9);

    // A deviation of 3.0: the larger candidate, 2 decimals, no temperature term.
    mix::WcMixInput deviation = worked();
    deviation.pjpc = 3.0;
    deviation.tables[SeriesTable::Teairon] = {rule({{"aa", 2}})};
    EXPECT_DOUBLE_EQ(mix::wcMixCalc(deviation).value("BGADO"), 28.02);

    // No document constants: the W/C divides by nothing and gives 0, and so do the binders.
    mix::WcMixInput bare = worked();
    bare.constants.reset();
    r = mix::wcMixCalc(bare);
    EXPECT_DOUBLE_EQ(r.value("WCP"), 0);
    EXPECT_DOUBLE_EQ(r.value("TCEM"), 0);
}

TEST(WcMixCalc, AirClassesBySize)
{
    // 32: the air rule's value sits in the middle class, the s/a and water take the small one.
    mix::WcMixInput in = worked();
    in.type = QStringLiteral("32-24-150");
    in.ggjong = {32, 0, 0, 0};
    for (auto &[table, rows] : in.tables)
        for (QVariantMap &row : rows)
            row.insert(QStringLiteral("size"), 32);
    const mix::WcMixResult r = mix::wcMixCalc(in);
    EXPECT_DOUBLE_EQ(r.value("AAIR25"), 0.5);
    EXPECT_DOUBLE_EQ(r.value("SAAR"), 0);
    EXPECT_DOUBLE_EQ(r.value("WAAR"), 0);
    // No gravel kind of the size: G and its density 1, told.
    mix::WcMixInput noKind = worked();
    noKind.ggjong = {20, 0, 0, 0};
    const mix::WcMixResult g = mix::wcMixCalc(noKind);
    EXPECT_DOUBLE_EQ(g.value("G"), 1);
    EXPECT_EQ(g.messages.last(), QStringLiteral("25mm에 대한 밀도이 없습니다. 확인하고 필요하면 계산을 다시 하십시오!!! "));
}

}  // namespace
}  // namespace vmz::test
