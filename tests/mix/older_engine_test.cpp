/*
 * Runs the two calculation entry points, gaesan11 and gaesan2, on one made-up mix series and
 * compares the outcome with figures worked out by hand. The rules reach them as tables of rows
 * keyed by aggregate size and strength band; a test starts from series(), swaps single tables and
 * reads the result by field name. The row search, bandLookup, is checked alone first. Each test
 * builds its own input, so no state is shared and the order of the tests does not matter. gaesan11
 * works from the rules alone and fills a row to write, while gaesan2 also takes base values and a
 * prompt callback from its caller.
 */
#include "mix/older_engine.h"

#include "test_support.h"

#include <vector>

namespace vmz::mix {
namespace {

// The band 0 to 1000 holds the strengths 24 and 240 used here, so a row built by this helper is
// found by its size alone.
QVariantMap band(std::initializer_list<std::pair<const char *, QVariant>> values, double size = 25)
{
    // The defaults go in first because insert replaces a key that is already there; a caller can
    // thus pass its own ihgd or mhgd.
    QVariantMap m{{"size", size}, {"ihgd", 0}, {"mhgd", 1000}};
    for (const auto &[k, v] : values)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

// A complete 25 mm series: s 3 MPa, architectural formula A 0.34, B 0.61, K 32, no
// corrections but the air, G1 70 % and G3 30 %, two sands, one diluted admixture.
OlderInput series()
{
    // Input and rules are matched so that differences cancel: slump 150 against psl 150 and
    // fineness 2.80 against pfm 2.80. What is left to correct is the W/C distance from pwc 55 and
    // the air. Changing one of these values shifts the expected figures of several tests.
    OlderInput in;
    in.msx = "1";
    in.ggm = "25";
    in.hc = 24;
    in.sslmp = 150;
    in.series.ssbiju = 2.58;
    in.series.sspro = {60, 40, 0};
    in.series.ssfm = 2.80;
    in.series.ccbij = {3.15, 2.90, 0, 0};
    in.series.aadq[0] = 0.8;
    in.series.mmult[0] = 1;
    in.series.aadq[1] = 0.5;
    in.series.mmult[1] = 0;  // a multiplier of 0 weighs nothing
    // Only the first gravel slot has a size, and it equals ggm "25"; the gravel match in the
    // specification test depends on that.
    in.ggjong = {25, 0, 0, 0};
    in.ggbiju = {2.60, 0, 0, 0};
    in.tables[SeriesTable::Mixdata] = {band({{"pwc", 55}, {"pfm", 2.80}, {"psa", 45}, {"pwa", 175}, {"psl", 150},
                                             {"air1", 0.75}, {"air", 3}, {"mul", 1}, {"jan", 1.5}})};
    in.tables[SeriesTable::Bdgs] = {band({{"hjgs", 3}})};
    in.tables[SeriesTable::Fly] = {band({{"flyc2", 20}})};
    // gun 1 here and tom 0 in the next table put the architectural formula in use and leave the
    // civil one out.
    in.tables[SeriesTable::Dewcip] = {band({{"gun", 1}, {"aa", 0.34}, {"bb", 0.61}, {"cc", 32}})};
    in.tables[SeriesTable::Tewcip] = {band({{"tom", 0}})};
    in.tables[SeriesTable::Deslw2] = {band({{"aa", 0}})};
    in.tables[SeriesTable::Teslw2] = {band({{"aa", 70}, {"cc", 30}})};
    in.tables[SeriesTable::Deairon] = {band({{"aa", 0.5}, {"bb", 4.5}})};
    in.tables[SeriesTable::Teairon] = {band({{"aa", 0}})};
    return in;
}

// Takes the input by value, so the caller's copy stays as it was and calls can be nested to swap
// several tables. The rows given replace the whole table; an empty list makes a table without
// rows.
OlderInput with(OlderInput in, SeriesTable table, const QList<QVariantMap> &rows)
{
    in.tables[table] = rows;
    return in;
}

// A band runs from ihgd inclusive to mhgd exclusive: strength 30 belongs to the row 30 to 60, and
// 60 belongs to neither row. On a miss the lookup hands back a row to add, and still reads from
// the first row whose band holds the strength, whatever that row's size.
TEST(BandLookup, FindsTheBandRowOrAddsTheFallbackRow)
{
    struct Case {
        const char *name;
        QList<QVariantMap> rows;
        QString ggm;
        double strength;
        bool missed;
        // Index of the row read. It stays empty when even the added row, 0 to 50, does not hold
        // the strength, as with 60; columns then read 0.
        std::optional<int> found;
        double value;  // aa of the row read
    };
    // The two rows differ in size and band alike, and their aa of 1 and 2 tells which one was
    // read.
    const QVariantMap r19{{"size", 19}, {"ihgd", 0}, {"mhgd", 30}, {"aa", 1}};
    const QVariantMap r25{{"size", 25}, {"ihgd", 30}, {"mhgd", 60}, {"aa", 2}};
    const Case cases[] = {
        {"band row", {r19, r25}, "25", 35, false, 1, 2},
        {"lower bound inclusive", {r19, r25}, "25", 30, false, 1, 2},
        {"upper bound exclusive: a copy of the 25 row, band 0 to 50", {r19, r25}, "25", 60, true, std::nullopt, 0},
        {"a size without rows: the first row holding the strength", {r19, r25}, "40", 20, true, 0, 1},
        {"empty table: a blank row of the size", {}, "25", 20, true, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BandLookup b = bandLookup(c.rows, c.ggm, c.strength);
        EXPECT_EQ(b.missed, c.missed);
        EXPECT_EQ(b.found, c.found);
        EXPECT_DOUBLE_EQ(b["aa"], c.value);
        if (c.missed) {
            ASSERT_TRUE(b.added);
            EXPECT_DOUBLE_EQ(b.added->value("size").toDouble(), c.ggm.toDouble());
            EXPECT_DOUBLE_EQ(b.added->value("ihgd").toDouble(), 0);
            EXPECT_DOUBLE_EQ(b.added->value("mhgd").toDouble(), 50);
        }
    }
    // With no row to copy from, the added row holds no coefficients, so a column such as aa is
    // absent and reads as 0.
    const BandLookup empty = bandLookup({}, "25", 20);
    EXPECT_EQ(empty.added->size(), 3) << "only size and band";
}

// The older engine's worked cases.
TEST(OlderEngine, RequiredStrengthAndWcOfTheWorkedCase)
{
    // Strength, s and K are all ten times the values of series(), but the constant 3.5 is not
    // scaled: str13 is 240 + 1.34 x 30 = 280.2 and str14 is 240 - 3.5 + 2.33 x 30 = 306.4. The
    // larger of the two becomes bgado.
    OlderInput in = series();
    in.hc = 240;  // s 30 in the same units
    in.tables[SeriesTable::Bdgs] = {band({{"hjgs", 30}})};
    in.tables[SeriesTable::Dewcip] = {band({{"gun", 1}, {"aa", 0.34}, {"bb", 0.61}, {"cc", 320}})};
    const MixResult r = gaesan11(in).result;
    EXPECT_DOUBLE_EQ(r.num("str13"), 280.2);
    EXPECT_DOUBLE_EQ(r.num("str14"), 306.4);
    EXPECT_DOUBLE_EQ(r.num("bgado"), 306.4);
    EXPECT_DOUBLE_EQ(r.num("wcp"), 47.0);  // 0.61 / (306.4 / 320 + 0.34) x 100
}

TEST(OlderEngine, FormulaFallbackAndTheCivilFormulaWinning)
{
    // Each case replaces both formula tables at once, since the choice depends on the flags gun
    // and tom together. switched tells whether the engine reports that it fell back to its
    // built-in coefficients.
    struct Case {
        const char *name;
        QList<QVariantMap> dewcip, tewcip;
        bool switched;
        double wcp;
    };
    const Case cases[] = {
        // Fcr = max(24 + 4.02, 20.5 + 6.99) = 28.0; 0.61 / (28 / 320 + 0.34) = 142.7 %.
        {"both flags 0: A 0.34, B 0.61, K 320 and the series switched", {band({{"gun", 0}})}, {band({{"tom", 0}})}, true,
         142.7},
        {"empty formula tables", {}, {}, true, 142.7},
        // Civil: 16.2 / (28 - 7.4) = 78.6 %, over the architectural 50.2 %.
        {"both in use: the civil result holds", {band({{"gun", 1}, {"aa", 0.34}, {"bb", 0.61}, {"cc", 32}})},
         {band({{"tom", 1}, {"aa", -7.4}, {"bb", 16.2}})}, false, 78.6},
        // K 0 and A 0: the quotient is 0, never infinity.
        {"zero divisor", {band({{"gun", 1}, {"aa", 0}, {"bb", 0.61}, {"cc", 0}})}, {}, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OlderResult r = gaesan11(with(with(series(), SeriesTable::Dewcip, c.dewcip), SeriesTable::Tewcip, c.tewcip));
        EXPECT_EQ(r.formulaSwitched, c.switched);
        EXPECT_DOUBLE_EQ(r.result.num("wcp"), c.wcp);
        // With a W/C of 0 there is nothing to divide the water by, so the binder must come out as
        // 0 as well.
        if (c.wcp == 0)
            EXPECT_DOUBLE_EQ(r.result.num("tcem"), 0);
    }
}

// The W/C-dependent water: Fcr max(28.0, 27.5), wcp 0.61 / (28 / 32 + 0.34) = 50.2 against wc1;
// s/a 45 + (50.2 - 55) / 5 x 1 - 0.75 x 0.5 = 43.6 (-1.0, -0.38 at 2 decimals).
TEST(OlderEngine, WcsaBranchesTurnTheSignOfTheSandRatioDifference)
{
    // The limits 50.2 and 50.3 lie on both sides of the comparison with wcp 50.2. Branch one uses
    // sa1 and wa1 and gives 4 x (-1.4) / 2 = -2.8; branch two uses sa2 and wa2 and gives 6 x 1.4 /
    // 3 = 2.8, the same amount with the other sign.
    struct Case {
        const char *name;
        double wc1;
        double wc_wa;
    };
    const Case cases[] = {
        {"wcp equal to wc1: first branch", 50.2, 4 * (43.6 - 45) / 2},
        {"wcp below wc1: second branch", 50.3, 6 * (45 - 43.6) / 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap wcsa{{"wc1", c.wc1}, {"sa1", 2}, {"wa1", 4}, {"sa2", 3}, {"wa2", 6}};
        const MixResult r = gaesan11(with(series(), SeriesTable::Wcsa, {wcsa})).result;
        EXPECT_DOUBLE_EQ(r.num("pysa"), 43.6);
        // Both sides are rounded to one decimal because 43.6 - 45 is not exact in binary.
        EXPECT_DOUBLE_EQ(round15(r.num("wc_wa"), 1), round15(c.wc_wa, 1));
        EXPECT_DOUBLE_EQ(r.num("sasl"), 0) << "the slump enters only through WCSA";
    }
}

TEST(OlderEngine, SpecificationTextAndTheRowToWrite)
{
    OlderInput in = series();
    // A one-digit slump shows the padding: 8 is written as " 8" and 24 as " 24" between the
    // hyphens.
    in.sslmp = 8;
    const OlderResult r = gaesan11(in);
    EXPECT_EQ(r.result.text("ttype"), QStringLiteral("25- 24- 8"));
    ASSERT_TRUE(r.gravelMatched);
    // Looks a field up in the list of name and value pairs. A missing field gives -1, which none
    // of the columns checked below expects, so it cannot pass for a stored 0.
    auto column = [&](const char *name) {
        for (const auto &[field, value] : r.result.mixRow)
            if (field == QLatin1String(name))
                return value.toDouble();
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(column("gol1"), r.result.gravels[0]);
    EXPECT_DOUBLE_EQ(column("gol3"), r.result.gravels[2]);
    // The shares are 70 % for G1 and 30 % for G3, so the first must outweigh the third.
    EXPECT_GT(r.result.gravels[0], r.result.gravels[2]);
    EXPECT_DOUBLE_EQ(column("adm1"), 0) << "admixture 2's multiplier is 0";
    // The row's mmult1 receives the dosage aadq[1] = 0.5, not the input's multiplier mmult[1] = 0.
    EXPECT_DOUBLE_EQ(column("mmult1"), 0.5) << "the dosages go into mmult..";
    EXPECT_DOUBLE_EQ(column("wc"), 50.2);

    // No gravel slot has the size 25 any more. The calculation then stops short of a row: mixRow
    // is empty and utw1 is not set at all, so has() is asked instead of reading a 0.
    in.ggjong = {19, 0, 0, 0};
    const OlderResult none = gaesan11(in);
    EXPECT_FALSE(none.gravelMatched);
    EXPECT_TRUE(none.result.mixRow.empty());
    EXPECT_FALSE(none.result.has("utw1"));
}

// The missing row is reported in addedRows with its table, so a caller can store it. Its band is 0
// to 50 and holds the series' strength 24, but without coefficients the slump correction sso reads
// 0.
TEST(OlderEngine, AnEmptyRuleTableGetsOneBandRowAndReadsZero)
{
    const OlderResult r = gaesan11(with(series(), SeriesTable::Deslw2, {}));
    ASSERT_EQ(r.addedRows.size(), 1u);
    EXPECT_EQ(r.addedRows[0].first, SeriesTable::Deslw2);
    EXPECT_EQ(r.addedRows[0].second, (QVariantMap{{"size", 25.0}, {"ihgd", 0}, {"mhgd", 50}}));
    EXPECT_DOUBLE_EQ(r.result.num("sso"), 0);
}

TEST(PromptedEngine, CallersBaseValuesCutOffBindersAndPrompts)
{
    std::vector<QString> prompts;
    PromptedSettings settings;
    // Both base values differ from the table's pwa 170 and psa 40 below, so the results show which
    // source was used.
    settings.baseWater = 185;
    settings.baseSandRatio = 45;
    settings.prompt = [&](const QString &line) { prompts.push_back(line); };

    OlderInput in = series();
    // The row carries no correction rates, and the air row below no aa; the sand ratio therefore
    // stays at the caller's 45, while the table's 40 is still reported as ppsa.
    in.tables[SeriesTable::Mixdata] = {band({{"pwc", 55}, {"psa", 40}, {"pwa", 170}, {"psl", 150}})};
    in.tables[SeriesTable::Deairon] = {band({{"bb", 4.5}})};
    const MixResult r = gaesan2(in, settings).result;
    EXPECT_TRUE(prompts.empty()) << "complete rules ask nothing";
    EXPECT_DOUBLE_EQ(r.num("pwa"), 185);
    EXPECT_DOUBLE_EQ(r.num("ppsa"), 40);
    EXPECT_DOUBLE_EQ(r.num("psa"), 45);
    EXPECT_TRUE(r.mixRow.empty()) << "no row is written";

    // Civil formula 1 / (28 + bunja) = 50 %: water 175 gives a binder of 350; 15 % is 52.5, cut to 52.
    in.tables[SeriesTable::Tewcip] = {band({{"tom", 1}, {"aa", -26}, {"bb", 1}})};
    in.tables[SeriesTable::Fly] = {band({{"flyc2", 15}})};
    // Water is set to 175 for both engines, here for gaesan2 and in the Mixdata row for gaesan11,
    // so that both reach a binder of 350 and only the treatment of 52.5 differs.
    settings.baseWater = 175;
    in.tables[SeriesTable::Mixdata] = {band({{"pwc", 55}, {"psa", 45}, {"pwa", 175}, {"psl", 150}})};
    const MixResult cut = gaesan2(in, settings).result;
    EXPECT_DOUBLE_EQ(cut.num("tcem"), 350);
    EXPECT_DOUBLE_EQ(cut.num("fly"), 52);
    EXPECT_DOUBLE_EQ(gaesan11(in).result.num("fly"), 53) << "the series engine rounds";

    // For msx "0" the strength is written with one decimal and 150 with a leading blank, unlike
    // the "25- 24- 8" pattern that gaesan11 gave for msx "1".
    in.msx = "0";
    EXPECT_EQ(gaesan2(in, settings).result.text("ttype"), QStringLiteral("25-24.0- 150"));
}

// Nine tables are emptied but eight lines are expected: the two formula tables Dewcip and Tewcip
// share the W/C prompt. The comparison covers the order and each character, blanks at both ends
// included.
TEST(PromptedEngine, OnePromptPerMissingRuleRow)
{
    std::vector<QString> prompts;
    PromptedSettings settings{185, 45, [&](const QString &line) { prompts.push_back(line); }};
    OlderInput in = series();
    for (SeriesTable t : {SeriesTable::Mixdata, SeriesTable::Bdgs, SeriesTable::Fly, SeriesTable::Dewcip,
                          SeriesTable::Tewcip, SeriesTable::Deslw2, SeriesTable::Teslw2, SeriesTable::Deairon,
                          SeriesTable::Teairon})
        in.tables[t] = {};
    const OlderResult r = gaesan2(in, settings);
    const std::vector<QString> expected{
        " [S/A,물]에서25골재-강도 24의 DATA입력를 확인 하싶시요 ",
        " 25골재-강도 24의 할증계수입력을 확인 하싶시요 ",
        " 25골재-강도 24의 C2,C3사용량을 확인 하싶시요 ",
        " 25골재-강도 24의 W/C비 공식을 확인 하싶시요 ",
        " 25골재-강도 24의 SLUMP보정을 확인 하싶시요 ",
        " 25골재-강도 24의 G1,G2,G3,G4 사용량을 확인 하싶시요 ",
        " 25골재-강도 24의 공기량 보정을 확인 하싶시요 ",
        " 25골재-강도 24의 온도보정을 확인 하싶시요 ",
    };
    EXPECT_EQ(prompts, expected);
    // gaesan11 reports a switch when both formula tables are empty; here the user is prompted
    // instead.
    EXPECT_FALSE(r.formulaSwitched) << "the series' formula stays as stored";
}

}  // namespace
}  // namespace vmz::mix
