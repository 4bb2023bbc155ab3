/*
 * Checks proportion(), which turns a MixInput into a MixResult, without opening a database or a
 * window. One complete worked mix is the base, and the cases copy it and change the few fields
 * that steer one branch. The case table compares named results at a stated number of decimals and
 * the log lines in order, so a change in rounding or in the order of steps shows as a wrong digit
 * or a shifted line. The remaining tests cover the row written in mode 1, the air value returned
 * in mode 0, refusals, names left unset and the text helpers.
 */
#include "mix/mix_engine.h"

#include "test_support.h"

#include <functional>
#include <vector>

namespace vmz::mix {
namespace {

// A column left out stays absent from the map instead of being stored as 0, which some cases use
// to test a missing column. The keys go through fromLatin1, so they must not hold Korean text.
RuleValues row(std::initializer_list<std::pair<const char *, double>> values)
{
    QVariantMap m;
    for (const auto &[k, v] : values)
        m.insert(QString::fromLatin1(k), v);
    return RuleValues::fromRow(true, true, m);
}

// The plant's worked example: 25-24-150, mode 1, series "1", by volume.
MixInput workedExample()
{
    MixInput in;
    in.msx1 = "1";
    in.ggm = "25";
    in.hc = 24;
    in.sslmp = 150;
    in.gubun = 1;
    SeriesConditions &s = in.series;
    s.ggbiju1 = 2.60;
    s.ssbiju = 2.58;
    s.ssbijuN = {2.58, 2.60, 0};
    // Shares of the sands in percent. By volume S1 is 607.436 × 0.504 × 0.60 × 2.58 = 473.916, and
    // S2 is the same volume × 0.40 × 2.60 = 318.393.
    s.sspro = {60, 40, 0};
    s.ssfm = 2.90;
    s.ccbij = {3.15, 2.90, 0, 0};
    s.aadq[0] = 0.8;
    s.mmult[0] = 0;
    // A dose of 0.5 % of the binder 426 is 2.13 (aj); at dilution 2 it weighs 4.26 (admj). The
    // diluted weight comes off the mixing water: 210 - 4.26 = 205.74 (bowat1).
    s.aadq[1] = 0.5;
    s.mmult[1] = 2;
    s.ww2 = 0;
    // 1 shares the sands out by volume, 2 by mass.
    s.yyj = 1;
    // The s/a starts at psa 45. Corrections: fineness (2.90 - 2.80) / 0.1 × 0.5 = 0.5, slump (150
    // - 80) / 10 × 0.2 = 1.4, W/C (49.3 - 55) / 5 × 1 = -1.1, air -0.38, then nc1 + sc1 = 5,
    // together 50.4. The water is 175 + 14.7 (slump) - 2.6 (air) + 8.1 (s/a) + 15 (nc + sc), a
    // whole 210.
    in.rules[RuleTable::Mixdata] = row({{"pwc", 55}, {"pfm", 2.80}, {"psa", 45}, {"pwa", 175}, {"psl", 80},
                                        {"ssj", 0.2}, {"ss", 1.2}, {"mfm", 0.5}, {"air1", 0.75}, {"air", 3},
                                        {"mul", 1}, {"jan", 1.5}, {"nc1", 3}, {"nc", 9}, {"sc1", 2}, {"sc", 6}});
    in.gun = 1;
    // At strength 28.7 the building formula gives 0.61 / (28.7 / 32 + 0.34) × 100 = 49.3 %, and
    // the binder is 210 / 0.493 = 426.
    in.rules[RuleTable::Dewcip] = row({{"aa", 0.34}, {"bb", 0.61}, {"cc", 32}, {"gun", 1}});
    // 24 × 1.15 = 27.6 is the target strength without a deviation; hvgs 3.5 lifts it to 28.7.
    in.rules[RuleTable::Bdgs] = row({{"hjgs", 1.15}, {"hvgs", 3.5}});
    // 20 % of the binder 426 is 85 of C2, which leaves 341 of cement.
    in.rules[RuleTable::Fly] = row({{"flyc2", 20}});
    in.rules[RuleTable::Teslw2] = row({{"aa", 70}, {"bb", 0}, {"cc", 30}, {"dd", 0}});
    // bb is the air content in percent, here 45 litres per cubic metre. After water 210, cement
    // 341 / 3.15 and C2 85 / 2.90 are taken off too, 607.436 litres remain for the aggregates.
    in.rules[RuleTable::Deairon] = row({{"aa", 0.5}, {"bb", 4.5}});
    in.rules[RuleTable::Deslw2] = row({{"aa", 0}});
    in.rules[RuleTable::Teairon] = row({{"aa", 0}});
    return in;
}

// No rule row in any table; every fallback row added (zeros).
MixInput withoutRules()
{
    MixInput in = workedExample();
    in.rules.clear();
    in.gun = 0;
    in.tom = 0;
    // The two strength formulas get no fallback row because gun and tom switch both off. The other
    // tables get an empty row marked as not found, so the log can name what was missing.
    for (RuleTable t : ruleTablesInOrder())
        if (t != RuleTable::Dewcip && t != RuleTable::Tewcip)
            in.rules[t] = RuleValues::fromRow(false, true, {});
    return in;
}

// The result called `name`, rounded to `decimals` places, must equal `value` exactly, so `value`
// may not carry more places than that.
struct Expect {
    const char *name;
    int decimals;
    double value;
};

// The input is a function, so each run builds its own MixInput and no case can alter another's.
struct Case {
    const char *label;
    std::function<MixInput()> input;
    std::vector<Expect> values;
    std::vector<const char *> logWords;  // one per line, in order: a part of the line
    // Null leaves the type text unchecked.
    const char *ttype = nullptr;
};

const std::vector<Case> &cases()
{
    static const std::vector<Case> all{
        {"worked example by volume", workedExample,
         {{"bgado", 1, 28.7}, {"wcp", 1, 49.3}, {"gwcp", 1, 49.3}, {"safm", 1, 0.5}, {"sasl", 1, 1.4},
          {"sawc", 1, -1.1}, {"saar", 2, -0.38}, {"pysa", 1, 50.4}, {"wasl", 1, 14.7}, {"waar", 1, -2.6},
          {"wasa", 1, 8.1}, {"pywa", 0, 210}, {"tcem", 0, 426}, {"fly", 0, 85}, {"cem", 0, 341},
          {"admp", 2, 3.41}, {"admj", 2, 4.26}, {"ap", 2, 3.41}, {"aj", 2, 2.13}, {"bowat1", 2, 205.74},
          {"bowat2", 0, 0}, {"골재체적", 3, 607.436}, {"s1", 3, 473.916}, {"s2", 3, 318.393}, {"s3", 3, 0},
          {"g", 0, 783}, {"g1", 0, 548}, {"g2", 0, 0}, {"g3", 0, 235}, {"g4", 0, 0}, {"utw1", 3, 2211.309},
          {"ggjong1", 0, 25}, {"aair25", 2, 0.5}, {"aair19", 2, 0}, {"vvv", 2, 4.5}, {"err_flag", 0, 0}},
         {},
         "25-24.0-150"},
        {"worked example by mass",
         [] {
             // By mass the total sand comes first, from the combined density ssbiju and rounded to
             // three places: 607.436 × 0.504 × 2.58 = 789.861. S1 is 60 % of that rounded total,
             // 473.9166, and S2 40 %, 315.9444; S2's own density 2.60 plays no part.
             MixInput in = workedExample();
             in.series.yyj = 2;
             return in;
         },
         {{"ts", 3, 789.861}, {"s1", 4, 473.9166}, {"s2", 4, 315.9444}, {"pysa", 1, 50.4}, {"g1", 0, 548}},
         {}},
        {"civil formula wins over the building one",
         [] {
             // gun stays 1, so both formulas are on. The civil one decides, 16.2 / (28.7 - 7.4) ×
             // 100 = 76.1, and the building result gwcp is 0.
             MixInput in = workedExample();
             in.tom = 1;
             in.rules[RuleTable::Tewcip] = row({{"aa", -7.4}, {"bb", 16.2}, {"tom", 1}});
             return in;
         },
         {{"wcp", 1, 76.1}, {"twcp", 1, 76.1}, {"gwcp", 1, 0}, {"bunja", 1, -7.4}, {"bunmo", 1, 16.2}},
         {}},
        {"no standard deviation: nominal times premium",
         [] {
             // The lower strength 27.6 raises the W/C: 0.61 / (27.6 / 32 + 0.34) × 100 = 50.7.
             MixInput in = workedExample();
             in.rules[RuleTable::Bdgs] = row({{"hjgs", 1.15}, {"hvgs", 0}});
             return in;
         },
         {{"bgado", 1, 27.6}, {"wcp", 1, 50.7}},
         {}},
        {"no rule rows",
         withoutRules,
         {{"wcp", 1, 60}, {"psa", 1, 49}, {"pysa", 1, 49}, {"pwa", 0, 188}, {"pywa", 0, 188}, {"tcem", 0, 313},
          {"ccsy1", 2, 1}, {"err_flag", 0, 1}},
         {"번 설계기본데이타(S/A,물 입력)에25mm 강도 24.0에 해당하는 데이타 없음(25- 24.0-150)",
          "번 변동계수 데이타에", "번 혼화재(FLYASH)데이타에25mm  0.0~  0.0사이 데이타 없음(25- 24.0-150)",
          "슬럼프보정 데이타", "G1,G2,G3 사용량 데이타", "공기량데이타", "온도보정 데이타",
          "WC비가 0임(WC비 60%로 임의설정함)!", "S/A 기준값없슴!", "물 기준값없슴!"}},
        {"second call finds the fallback rows",
         [] {
             // The rows now count as found but still hold no values. The lines about missing
             // tables go away, the three about zero values stay, and the numbers do not change:
             // 188 / 0.60 = 313.
             MixInput in = withoutRules();
             for (auto &[t, v] : in.rules)
                 v.found = true;
             return in;
         },
         {{"wcp", 1, 60}, {"tcem", 0, 313}},
         {"WC비가 0임", "S/A 기준값없슴!", "물 기준값없슴!"}},
        {"building formula on without K",
         [] {
             // cc divides the strength, so the formula cannot run with 0. That logs one line, and
             // the W/C left at 0 logs a second one when 60 replaces it.
             MixInput in = workedExample();
             in.rules[RuleTable::Dewcip] = row({{"aa", 0.34}, {"bb", 0.61}, {"cc", 0}});
             return in;
         },
         {{"wcp", 1, 60}},
         {"번 건축공식25mm 강도 24.0에 해당하는  시멘트강도 또는 분모값 없음(25- 24.0-150)", "WC비가 0임"}},
        {"civil formula on and its row missing adds -10/10",
         [] {
             MixInput in = workedExample();
             in.gun = 0;
             in.tom = 1;
             QVariantMap fallback{{"aa", -10.0}, {"bb", 10.0}};
             in.rules[RuleTable::Tewcip] = RuleValues::fromRow(false, true, fallback);
             return in;
         },
         // 10 / (28.7 - 10) x 100 = 53.47...
         {{"wcp", 1, 53.5}},
         {"토목공식 데이타"}},
        {"size 32 gets no air terms",
         [] {
             // The air difference is still worked out, but its terms for s/a and water are 0 at
             // this size.
             MixInput in = workedExample();
             in.ggm = "32";
             return in;
         },
         {{"aair25", 2, 0.5}, {"saar", 2, 0}, {"waar", 1, 0}, {"prsair", 2, 0}},
         {},
         "32-24.0-150"},
        {"dilution 1 weighs as dilution 0",
         [] {
             // A dilution of 1 neither multiplies the dose nor comes off the water, so the full
             // 210 remains.
             MixInput in = workedExample();
             in.series.mmult[1] = 1;
             return in;
         },
         {{"admj", 2, 2.13}, {"bowat1", 2, 210}},
         {}},
        {"fineness term over stored decimals rounds as its decimal value",
         [] {
             // (2.54 - 2.75) / 0.1 × 0.5 is -1.05 in decimals and rounds away from zero to -1.1.
             // 2.54 has no exact binary form, so plain double arithmetic could fall just short of
             // the half and give -1.0.
             MixInput in = workedExample();
             in.series.ssfm = 2.54;
             in.rules[RuleTable::Mixdata].values["pfm"] = 2.75;
             return in;
         },
         {{"safm", 1, -1.1}},
         {}},
        {"s/a above 100: sands keep it, gravel and s/a use 50",
         [] {
             // The corrections add 5.4 to 140. Capping the s/a before the sands are weighed would
             // break s1.
             MixInput in = workedExample();
             in.rules[RuleTable::Mixdata].values["psa"] = 140;
             return in;
         },
         // the sands of 145.4 %, the gravel of 50 %: 607.436 x 50 x 2.60 / 100
         {{"pysa", 1, 50}, {"s1", 3, 1367.211}, {"g", 0, 790}},
         {"표준Sa가 100보다 큼!"}},
        {"gravel shares all zero: G1 takes all",
         [] {
             MixInput in = workedExample();
             in.rules[RuleTable::Teslw2] = row({{"aa", 0}});
             return in;
         },
         {{"g1", 0, 783}, {"g3", 0, 0}, {"ccsy1", 2, 1}},
         {}},
        {"aggregate volume below zero becomes 650",
         [] {
             // Air at 80 % takes 800 litres: 1000 - 210 - 800 - 137.6 (binder) is about -148, so
             // the fixed 650 steps in.
             MixInput in = workedExample();
             in.rules[RuleTable::Deairon] = row({{"aa", 0.5}, {"bb", 80}});
             return in;
         },
         {{"골재체적", 3, 650}},
         {"골재체적이 0보다 작음!"}},
        {"mode 0 takes the document's base values and deviation",
         [] {
             // The deviation comes from pjpc1 here, so the 3.5 in the Bdgs row has no effect and
             // the strength stays 27.6.
             MixInput in = workedExample();
             in.gubun = 0;
             in.giwc = 55;
             in.gisa = 45;
             in.giwa = 175;
             in.pjpc1 = 0;
             return in;
         },
         {{"bgado", 1, 27.6}, {"hhvgs", 1, 0}, {"wcp", 1, 50.7}, {"ppsa", 1, 45}},
         {}},
    };
    return all;
}

TEST(MixEngine, TableOfCases)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.label);
        const MixResult r = proportion(c.input());
        for (const Expect &e : c.values) {
            SCOPED_TRACE(e.name);
            // err_flag is a field of the result, not a named value, so it bypasses num() and
            // has().
            const double got = QString(e.name) == u"err_flag" ? r.err_flag : r.num(QString::fromUtf8(e.name));
            if (QString(e.name) != u"err_flag") {
                // Ensures that an expected 0 is a value the engine set and not an absent name.
                EXPECT_TRUE(r.has(QString::fromUtf8(e.name)));
            }
            EXPECT_EQ(round15(got, e.decimals), e.value);
        }
        // A fatal check, because the loop below indexes the log by the expected lines. It ends the
        // whole test, so later cases do not run after a mismatch.
        ASSERT_EQ(r.log.size(), qsizetype(c.logWords.size())) << r.log.join('\n').toStdString();
        for (size_t i = 0; i < c.logWords.size(); ++i)
            EXPECT_TRUE(r.log[qsizetype(i)].contains(QString::fromUtf8(c.logWords[i]))) << r.log[qsizetype(i)].toStdString();
        // The flag is raised exactly when the case expects log lines.
        EXPECT_EQ(r.err_flag, c.logWords.empty() ? 0 : 1);
        if (c.ttype) {
            EXPECT_EQ(r.text("ttype"), QString::fromUtf8(c.ttype));
        }
    }
}

TEST(MixEngine, LogLineByteForByte)
{
    const MixResult r = proportion(withoutRules());
    ASSERT_FALSE(r.log.isEmpty());
    EXPECT_EQ(r.log.first(), QStringLiteral("1번 설계기본데이타(S/A,물 입력)에25mm 강도 24.0에 해당하는 데이타 없음(25- 24.0-150)"));
}

TEST(MixEngine, ModeOneWritesTheSpecifiedMixRow)
{
    const MixResult r = proportion(workedExample());
    auto column = [&](const char *name) {
        for (const auto &[k, v] : r.mixRow)
            if (k == QString::fromLatin1(name))
                return v;
        return QVariant();
    };
    EXPECT_EQ(r.gravels[0], 548);
    EXPECT_EQ(r.gravels[2], 235);
    EXPECT_EQ(round15(column("sand").toDouble(), 3), 473.916);
    EXPECT_EQ(column("cement").toDouble(), 341);
    EXPECT_EQ(column("cement2").toDouble(), 85);
    EXPECT_EQ(round15(column("water").toDouble(), 2), 205.74);
    // The diluted weight, not the 2.13 of the undiluted dose.
    EXPECT_EQ(column("adm1").toDouble(), 4.26);
    EXPECT_EQ(column("sa").toDouble(), 50.4);
    EXPECT_EQ(column("psa").toDouble(), 45);
    EXPECT_EQ(column("wc").toDouble(), 49.3);
    EXPECT_EQ(column("bdgs").toDouble(), 1.15);
    // This column takes the dose of 0.5 %, not the dilution 2 that the input's mmult holds.
    EXPECT_EQ(column("mmult1").toDouble(), 0.5);
    EXPECT_EQ(column("type").toString(), QStringLiteral("25-24.0-150"));
    EXPECT_FALSE(column("sand4").isValid());
    EXPECT_FALSE(r.documentAair.has_value());

    // Mode 0 returns no mix row; it hands back an air value for the caller's document instead.
    MixInput zero = workedExample();
    zero.gubun = 0;
    zero.giwc = 55;
    zero.gisa = 45;
    zero.giwa = 175;
    const MixResult m0 = proportion(zero);
    EXPECT_TRUE(m0.mixRow.empty());
    ASSERT_TRUE(m0.documentAair.has_value());
    EXPECT_EQ(*m0.documentAair, 3);
}

// Where no fallback value makes a mix, the call is refused: it names what is missing or
// which value is negative, with its terms, and leaves nothing to write.
TEST(MixEngine, RefusalsNameWhatIsMissingOrNegativeAndWriteNothing)
{
    const struct {
        const char *label;
        std::function<MixInput()> input;
        const char *refusal;  // the whole log line, or the words it holds
    } cases[] = {
        {"mode 0 without the caller's record",
         [] {
             MixInput in = workedExample();
             in.gubun = 0;
             return in;
         },
         "1번 25mm 강도 24.0에 해당하는  기준값 없음: 기준 W/C(giwc), 기준 S/a(gisa), 기준 단위수량(giwa) - 계산하지 "
         "않음!(25- 24.0-150)"},
        {"mode 0 with only the base W/C",
         [] {
             MixInput in = workedExample();
             in.gubun = 0;
             in.giwc = 55;
             return in;
         },
         "기준값 없음: 기준 S/a(gisa), 기준 단위수량(giwa) - 계산하지 않음!"},
        // A new series: no combined fineness modulus, and the start row of the S/a,W page
        // (pfm 2.80, mfm 6): the fineness term is (0 - 2.8) / 0.1 × 6 = -168; s/a = 50 - 168
        // + 0 (slump) - 1.1 (W/C 49.3) - 0.5 (air) + 10 (crushed) = -109.6.
        {"a new series' start values make the s/a negative",
         [] {
             MixInput in = workedExample();
             in.series.ssfm = 0;
             in.rules[RuleTable::Mixdata] =
                 row({{"pwc", 55}, {"pfm", 2.80}, {"psa", 50}, {"pwa", 155}, {"psl", 80}, {"par", 4}, {"ssj", 0},
                      {"ss", 1.2}, {"air1", 1}, {"air", 3}, {"mfm", 6}, {"mul", 1}, {"jan", 1}, {"nc1", 5},
                      {"sc1", 5}, {"sc", 5}});
             return in;
         },
         "1번 25mm 강도 24.0에 해당하는  S/a가 0 이하임(-109.6%: 기준 50.0, 조립율 -168.0, 슬럼프 0.0, W/C -1.1, "
         "공기량 -0.5, 부순골재·작업성 10.0, 슬럼프(mm) 0.0), 모래합성조립율 없음 - 저장하지 않음!(25- 24.0-150)"},
        // Base water 20 with a slump rate of -100 %: 20 - 140 (slump) - 0.3 (air) + 8.1 (s/a
        // 50.4 over 45 × 1.5) + 15 (crushed) = -97.2, a whole -97.
        {"a unit water of 0 or below",
         [] {
             MixInput in = workedExample();
             in.rules[RuleTable::Mixdata].values["pwa"] = 20;
             in.rules[RuleTable::Mixdata].values["ss"] = -100;
             return in;
         },
         "단위수량이 0 이하임(-97.0: 기준 20.0, 슬럼프 -140.0, 공기량 -0.3, S/a 8.1, 부순골재·작업성 15.0) - 저장하지 "
         "않음!"},
        // C2 at 120 % of the binder 426: 511 of C2 leaves -85 of cement.
        {"replacement binders above the whole binder",
         [] {
             MixInput in = workedExample();
             in.rules[RuleTable::Fly] = row({{"flyc2", 120}});
             return in;
         },
         "시멘트(C1)가 0보다 작음(-85.0: 결합재 426.0, C2 120.0%, C3 0.0%, C4 0.0%) - 저장하지 않음!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const MixResult r = proportion(c.input());
        ASSERT_TRUE(r.refused());
        const QString refusal = QString::fromUtf8(c.refusal);
        // Texts that begin with the series number are whole lines and must match exactly; the
        // others are parts of a line.
        if (refusal.startsWith(u"1번"))
            EXPECT_EQ(r.refusal, refusal);
        else
            EXPECT_TRUE(r.refusal.contains(refusal)) << r.refusal.toStdString();
        ASSERT_FALSE(r.log.isEmpty());
        // The refusal closes the log, after the lines of the steps that ran before it.
        EXPECT_EQ(r.log.last(), r.refusal);
        EXPECT_EQ(r.err_flag, 1);
        EXPECT_TRUE(r.mixRow.empty());
        EXPECT_FALSE(r.documentAair.has_value());
        EXPECT_FALSE(r.teslw2Full);
        EXPECT_EQ(r.gravels, (std::array<double, 4>{}));
    }
    // Refused before any step: no result at all.
    EXPECT_TRUE(proportion(cases[0].input()).values.empty());
}

TEST(MixEngine, StepsThatDidNotRunSetNothing)
{
    // Civil formula off: bunja and bunmo stay the caller's; no deviation: ss1, ss2 likewise.
    MixInput in = workedExample();
    // hvgs is left out of this row, so there is no deviation to compute with.
    in.rules[RuleTable::Bdgs] = row({{"hjgs", 1.15}});
    const MixResult r = proportion(in);
    for (const char *name : {"bunja", "bunmo", "bbjat", "bbmot", "ss1", "ss2", "ms"})
        EXPECT_FALSE(r.has(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(r.has(QStringLiteral("twcp")));
    // Guards the name list: a result stored under a name that resultNames() lacks fails here.
    for (const auto &[name, value] : r.values)
        EXPECT_TRUE(resultNames().contains(name)) << name.toStdString();
}

TEST(MixEngine, TextsAndSeries)
{
    // The spec text gives the strength four characters, so 4.5 becomes 4.50 but 13.5 stays. The
    // bracket uses one decimal padded to five. Both pad the slump to three.
    struct {
        const char *ggm;
        double hc, slump;
        const char *spec, *bracket;
    } texts[] = {{"25", 24, 150, "25-24.0-150", "(25- 24.0-150)"},
                 {"25", 4.5, 80, "25-4.50- 80", "(25-  4.5- 80)"},
                 {"19", 13.5, 120, "19-13.5-120", "(19- 13.5-120)"}};
    for (const auto &t : texts) {
        EXPECT_EQ(engineSpecText(t.ggm, t.hc, t.slump), QString::fromLatin1(t.spec));
        EXPECT_EQ(logBracket(t.ggm, t.hc, t.slump), QString::fromLatin1(t.bracket));
    }
    // Padding does not matter when series are compared as numbers, and an empty text counts as 0.
    EXPECT_EQ(seriesNumber(u"001"), 1);
    EXPECT_EQ(seriesNumber(u" 1"), 1);
    EXPECT_EQ(seriesNumber(u""), 0);
    EXPECT_EQ(seriesText(13), QStringLiteral("013"));

    const QList<QVariantMap> md = fallbackRows(RuleTable::Mixdata, "1", "25");
    ASSERT_EQ(md.size(), 4);
    EXPECT_EQ(md[3].value("msx").toString(), QStringLiteral("1"));
    EXPECT_EQ(md[3].value("mhgd").toDouble(), 50);
    const QList<QVariantMap> dw = fallbackRows(RuleTable::Dewcip, "001", "40");
    ASSERT_EQ(dw.size(), 1);
    EXPECT_EQ(dw[0].value("size").toDouble(), 40);
    EXPECT_EQ(dw[0].value("cc").toDouble(), 32);
    // The same -10 that the case with the missing civil row feeds in by hand.
    EXPECT_EQ(fallbackRows(RuleTable::Tewcip, "1", "25")[0].value("aa").toDouble(), -10);
}

}  // namespace
}  // namespace vmz::mix
