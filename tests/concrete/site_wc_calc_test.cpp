// The site water-cement analysis as tables of cases: one load's water correction and errors,
// the period's statistics and strength-C/W line, the chart's points and axes, the import.
#include "concrete/site_wc_calc.h"

#include "platform/text/number_text.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace vmz::concrete;
using vmz::text::roundHalfAway;

namespace {

// Slots by their names on the page, 1-based as the fields su1 to su13.
SiteSlots slotsOf(std::initializer_list<std::pair<int, double>> values)
{
    SiteSlots s{};
    for (const auto &[k, v] : values)
        s[size_t(k - 1)] = v;
    return s;
}

TEST(SiteWcCalcTest, WaterCorrection)
{
    const struct {
        const char *name;
        SiteLoad load;
        WaterCorrection mode;
        double nominal, q;  // q at 3 decimals
    } cases[] = {
        // d = 30, b = 150 / 1.05 = 142.857: q = 3 × 0.012 × 142.857
        {"by slump", {"25-24-150", 6, 180, 5, 0, 0, 0, slotsOf({{3, 800}, {9, 150}}), {}}, WaterCorrection::BySlump,
         150, 5.143},
        // a slump of two digits padded to three characters; 70 against 80 takes water away
        {"two-digit slump", {"25-24- 80", 6, 70, 0, 0, 0, 0, slotsOf({{9, 100}}), {}}, WaterCorrection::BySlump, 80,
         -1.2},
        // both waters, each over its own sand's moisture: 100/1.04 + 50/1.02 = 145.171; d = -20
        {"both waters", {"25-24-150", 6, 130, 4, 2, 0, 0, slotsOf({{9, 100}, {10, 50}}), {}},
         WaterCorrection::BySlump, 150, -3.484},
        // a slump not measured makes no slump correction
        {"slump not measured", {"25-24-150", 6, 0, 5, 0, 0, 0, slotsOf({{3, 800}, {9, 150}}), {}},
         WaterCorrection::BySlump, 150, 0},
        {"by moisture", {"25-24-150", 6, 180, 4, 0, 6, 0, slotsOf({{3, 800}, {9, 150}}), {}},
         WaterCorrection::ByMoisture, 150, 16},
        // S2 drier than the panel assumed gives water back to the sand
        {"by moisture, S2", {"25-24-150", 6, 180, 4, 5, 4, 3, slotsOf({{3, 800}, {4, 400}}), {}},
         WaterCorrection::ByMoisture, 150, -8},
    };
    for (const auto &c : cases) {
        const auto r = siteRecompute(c.load, c.mode, 48);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->nominalSlump, c.nominal) << c.name;
        EXPECT_EQ(roundHalfAway(r->correction, 3), c.q) << c.name;
        // the correction water leaves the sand slot for the water slot
        const SiteSlots w{c.load.su[0] + c.load.su[1], 0, c.load.su[2] + c.load.su[3] + c.load.su[4]};
        EXPECT_DOUBLE_EQ(r->actual[2], w[2] - r->correction) << c.name;
        EXPECT_DOUBLE_EQ(r->actual[8], c.load.su[8] + c.load.su[9] + r->correction) << c.name;
        EXPECT_EQ(r->sa1, 48) << c.name;
    }
    EXPECT_FALSE(siteRecompute({"25-24-150", 0, 180, 5, 0, 0, 0, slotsOf({{9, 150}}), {}}, WaterCorrection::BySlump, 48));
}

TEST(SiteWcCalcTest, SlotsErrorsAndRatios)
{
    // Binders set 300 + 100 and weighed 296 + 100; water set 160, weighed 150 + 10, no
    // correction (measured slump equals the nominal one).
    SiteLoad load{"25-24-150", 6, 150, 0, 0, 0, 0,
                  slotsOf({{1, 500}, {2, 400}, {6, 296}, {7, 100}, {9, 150}, {10, 10}, {11, 2.5}}),
                  slotsOf({{6, 300}, {7, 100}, {9, 160}, {11, 2.4}})};
    const auto r = siteRecompute(load, WaterCorrection::BySlump, 47.25);
    ASSERT_TRUE(r);
    const auto &c6 = r->rows[5];
    EXPECT_EQ(c6.set, 400);
    EXPECT_EQ(c6.weighed, 396);
    EXPECT_EQ(c6.actual, 396);
    EXPECT_EQ(c6.error, 4);
    EXPECT_EQ(c6.errorPercent, 1.00);
    // merged away: the second binder's row is all 0
    EXPECT_EQ(r->rows[6].set, 0);
    EXPECT_EQ(r->rows[6].weighed, 0);
    EXPECT_EQ(r->rows[6].error, 0);
    EXPECT_EQ(r->rows[8].weighed, 160);
    EXPECT_EQ(r->rows[8].error, 0);
    // a gravel weighed without a set quantity shows its weight, nothing actual and no error
    EXPECT_EQ(r->rows[0].weighed, 900);
    EXPECT_EQ(r->rows[0].actual, 0);
    EXPECT_EQ(r->rows[0].errorPercent, 0);
    EXPECT_EQ(r->actual[0], 900);
    // more admixture than set: a negative error, (2.4 − 2.5) / 2.4 × 100 = −4.17, −0.1 kg -> 0
    EXPECT_EQ(r->rows[10].errorPercent, -4.17);
    EXPECT_EQ(r->rows[10].error, 0);
    EXPECT_EQ(r->setWc, 40);
    EXPECT_DOUBLE_EQ(*r->actualWc, 160.0 / 396 * 100);
    EXPECT_EQ(r->wc1, 40.4);
    EXPECT_EQ(r->sa1, 47.3);

    // Without binder the quotients have no value and wc1 is 0.
    load.su = slotsOf({{9, 150}});
    load.si = slotsOf({{9, 160}});
    const auto none = siteRecompute(load, WaterCorrection::BySlump, 0);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->setWc);
    EXPECT_FALSE(none->actualWc);
    EXPECT_EQ(none->wc1, 0);
}

TEST(SiteWcCalcTest, SpecifiedMixAndStrengthMean)
{
    const QList<SpecifiedMix> mixes{{1, "A1", 50, 48}, {2, "B1", 45, 46}, {2, "B2", 42, 44}};
    EXPECT_EQ(specifiedMix(mixes, 2, "B2")->wc, 42);
    EXPECT_EQ(specifiedMix(mixes, 2, "X9")->wc, 45);  // first of the series
    EXPECT_EQ(specifiedMix(mixes, 3, "B2"), nullptr);
    // Over the specimens tested: a blank specimen is none.
    EXPECT_EQ(siteStrengthMean(30, 33, 0), 31.5);
    EXPECT_EQ(siteStrengthMean(24, 0, 0), 24.0);
    EXPECT_EQ(siteStrengthMean(0, 28.8, 28.9), 28.9);  // 28.85, half away
    EXPECT_EQ(siteStrengthMean(0, 0, 0), 0.0);
    EXPECT_EQ(siteStrengthMean(24.1, 24.2, 24.2), 24.2);  // 24.1666...
}

TEST(SiteWcCalcTest, PeriodAnalysis)
{
    using R = QList<SitePeriodRow>;
    const struct {
        const char *name;
        R rows;
        double avr, stDev;
        std::optional<double> v, hal1, hal2;  // at 4 decimals
    } cases[] = {
        {"strengths 20 and 30", R{{0, 20}, {0, 30}}, 25, 5, 20, 2.125, 1.5300},
        // 0.85 / 0.7 beats 1 / 0.8268
        {"V 10", R{{0, 18}, {0, 22}}, 20, 2, 10, 1.2143, 1.2095},
        {"no strength", R{{50, 0}, {40, 0}}, 0, 0, std::nullopt, std::nullopt, std::nullopt},
        // V 100: neither denominator is above 0
        {"V 100", R{{0, 0}, {0, 30}}, 15, 15, 100, std::nullopt, std::nullopt},
        // V 40: only the first term lacks a value, which leaves HAL1 empty
        {"V 40", R{{0, 12}, {0, 28}}, 20, 8, 40, std::nullopt, 3.2552},
    };
    for (const auto &c : cases) {
        const auto a = siteAnalysis(c.rows);
        ASSERT_TRUE(a) << c.name;
        EXPECT_EQ(a->n, c.rows.size()) << c.name;
        EXPECT_DOUBLE_EQ(a->avr, c.avr) << c.name;
        EXPECT_DOUBLE_EQ(a->stDev, c.stDev) << c.name;
        EXPECT_EQ(a->variation ? std::optional(roundHalfAway(*a->variation, 6)) : std::nullopt, c.v) << c.name;
        EXPECT_EQ(a->hal1 ? std::optional(roundHalfAway(*a->hal1, 4)) : std::nullopt, c.hal1) << c.name;
        EXPECT_EQ(a->hal2 ? std::optional(roundHalfAway(*a->hal2, 4)) : std::nullopt, c.hal2) << c.name;
    }
    EXPECT_FALSE(siteAnalysis({}));
}

TEST(SiteWcCalcTest, StrengthOverCementWaterRatio)
{
    // x = 2.000 and 2.500: B 20.000, x̄ 2.250, ȳ 30.000, A −15; a row without strength counts
    // in the mean but not in the fit.
    const auto a = siteAnalysis({{50, 25}, {40, 35}, {45, 0}});
    ASSERT_TRUE(a && a->fit);
    EXPECT_EQ(a->fit->n, 2);
    EXPECT_EQ(a->fit->slope, 20.000);
    EXPECT_EQ(a->fit->meanX, 2.250);
    EXPECT_EQ(a->fit->meanY, 30.000);
    EXPECT_EQ(a->fit->intercept, -15.0);
    EXPECT_EQ(a->formula, QStringLiteral("W/C비공식:F28= 20.0x C/W + -15.0"));
    EXPECT_DOUBLE_EQ(a->avr, 20);

    // The intermediate rounding: 100/30 = 3.333, 100/45 = 2.222, x² 11.109 and 4.937, x·y
    // 116.655 and 55.550 -> Sxx 0.6169875, Sxy 5.555 -> B 9.003 (9.000 unrounded), x̄ 2.778
    // (2.7775 half away), ȳ 30.000, A = 30 − 2.778 × 9.003.
    const auto b = siteAnalysis({{30, 35}, {45, 25}});
    ASSERT_TRUE(b && b->fit);
    EXPECT_EQ(b->fit->slope, 9.003);
    EXPECT_EQ(b->fit->meanX, 2.778);
    EXPECT_DOUBLE_EQ(b->fit->intercept, 30.0 - 2.778 * 9.003);
    EXPECT_EQ(b->formula, QStringLiteral("W/C비공식:F28=  9.0x C/W +   5.0"));

    // One qualifying row, or all at one W/C: no line and no formula.
    for (const QList<SitePeriodRow> &rows : {QList<SitePeriodRow>{{50, 25}, {0, 30}},
                                             QList<SitePeriodRow>{{50, 25}, {50, 35}}}) {
        const auto none = siteAnalysis(rows);
        ASSERT_TRUE(none);
        EXPECT_FALSE(none->fit);
        EXPECT_TRUE(none->formula.isEmpty());
    }
    EXPECT_EQ(siteFormula(5.25, 3), QStringLiteral("W/C비공식:F28=  5.3x C/W +   3.0"));
}

TEST(SiteWcCalcTest, ChartPointsAxesAndDataText)
{
    const auto c = siteChart({{50, 25}, {40, 35}});
    ASSERT_TRUE(c);
    ASSERT_EQ(c->points.size(), 2);
    EXPECT_EQ(c->points[0].wc, 40);
    EXPECT_EQ(c->points[1].rr, 25);
    EXPECT_EQ(c->dataText, QByteArray("\t40.00\t50.00\r\n\t 35.0\t 25.0\r\n"));
    EXPECT_EQ(c->x.min, 35);
    EXPECT_EQ(c->x.max, 55);
    EXPECT_EQ(c->y.min, 20);
    EXPECT_EQ(c->y.max, 40);
    EXPECT_EQ(c->x.major, 5);
    EXPECT_EQ(c->y.minor, 1);

    // A row without W/C is a point at 0, and the axis starts at −5; strengths are lowered to a
    // multiple of 5 (38.7 -> 35, 27.9 -> 25) and W/C cut to whole numbers (47.9 -> 47).
    const auto z = siteChart({{47.9, 27.9}, {0, 38.7}});
    ASSERT_TRUE(z);
    EXPECT_EQ(z->points[0].wc, 0);
    EXPECT_EQ(z->x.min, -5);
    EXPECT_EQ(z->x.max, 52);
    EXPECT_EQ(z->y.max, 40);
    EXPECT_EQ(z->y.min, 20);
    EXPECT_EQ(z->dataText, QByteArray("\t 0.00\t47.90\r\n\t 38.7\t 27.9\r\n"));
    EXPECT_FALSE(siteChart({}));
}

TEST(SiteWcCalcTest, TrendLine)
{
    const auto t = siteTrend({{40, 35}, {50, 25}, {45, 31}});
    ASSERT_TRUE(t);
    // x̄ 45, ȳ 91/3: Sxy = −5·(14/3) + 5·(−16/3) = −50, Sxx 50: slope −1, intercept 91/3 + 45
    EXPECT_DOUBLE_EQ(t->slope, -1);
    EXPECT_DOUBLE_EQ(t->intercept, 91.0 / 3 + 45);
    EXPECT_FALSE(siteTrend({{40, 35}}));
    EXPECT_FALSE(siteTrend({{40, 35}, {40, 25}}));
}

TEST(SiteWcCalcTest, RegisterTimeWindow)
{
    const struct {
        const char *time;
        int from, to;
    } cases[] = {{"0930", 565, 575}, {"9:30", 565, 575}, {" 0930 ", 565, 575}, {"0002", -3, 7}, {"", -5, 5}};
    for (const auto &c : cases) {
        const MinuteWindow w = registerWindow(QString::fromUtf8(c.time));
        EXPECT_EQ(w.from, c.from) << c.time;
        EXPECT_EQ(w.to, c.to) << c.time;
    }
}

QVariantMap batch(bool chk, int bno, const QString &time, double m3, double g1, double w1)
{
    return {{"chk", chk},   {"bno", bno},   {"date", QDate(2026, 3, 4)}, {"time", time}, {"msx", 1},
            {"sno", "A1"},  {"type", "25-24-150"}, {"cno", "1234"}, {"m3", m3},  {"g1", g1},
            {"g2", 10},     {"s1", 300},    {"s2", 200},  {"c1", 120},   {"c2", 20},   {"c3", 0},
            {"w1", w1},     {"w2", 5},      {"ad1", 1.2}, {"ad2", 0},    {"ad3", 0},
            {"sms1", 4.5 + bno}, {"sms2", 3.0}, {"smg1", 0.5}, {"smg2", 0.7},
            {"s1g1", 3.5},  {"s2g2", 2.5},  {"g1s1", 8.0}, {"g2s2", 6.0}};
}

TEST(SiteWcCalcTest, ImportOfTickedBatches)
{
    const RegisterRow reg{"현장A ", "홍길동", 170, 30, 33, 0};
    // The first and third of three ticked: those two are summed, the header is the first's.
    const QList<QVariantMap> weighed{batch(true, 11, "0931", 3, 600, 80), batch(false, 12, "0933", 3, 999, 99),
                                     batch(true, 13, "0935", 2.5, 400, 70)};
    QVariantMap set11 = batch(false, 11, "0931", 3, 610, 82);
    QVariantMap set13 = batch(false, 13, "0935", 2.5, 390, 71);
    const auto doc = siteImport(weighed, {set13, batch(false, 12, "0933", 3, 1, 1), set11}, reg);
    ASSERT_TRUE(doc);
    const QVariantMap &d = *doc;
    EXPECT_EQ(d["cdate"].toDate(), QDate(2026, 3, 4));
    EXPECT_EQ(d["time"].toString(), "0931");
    EXPECT_EQ(d["cno"].toString(), "1234");
    EXPECT_EQ(d["nap"].toString(), "현장A");
    EXPECT_EQ(d["cman"].toString(), "홍길동");
    EXPECT_EQ(d["sl"].toDouble(), 170);
    EXPECT_EQ(d["m3"].toDouble(), 5.5);
    EXPECT_EQ(d["xave"].toDouble(), 31.5);  // the register's two 28-day specimens
    EXPECT_EQ(d["su1"].toDouble(), 1000);
    EXPECT_EQ(d["su3"].toDouble(), 600);
    EXPECT_EQ(d["su5"].toDouble(), 0);  // no S3 in the batch records
    EXPECT_EQ(d["su9"].toDouble(), 150);
    EXPECT_EQ(d["su11"].toDouble(), 2.4);
    EXPECT_EQ(d["si1"].toDouble(), 1000);  // 610 + 390 by batch number
    EXPECT_EQ(d["si9"].toDouble(), 153);
    EXPECT_EQ(d["pyo"].toDouble(), 15.5);  // the first ticked batch's panel setting
    EXPECT_EQ(d["ps1"].toDouble(), 15.5);
    EXPECT_EQ(d["ipa"].toDouble(), 3.0);
    EXPECT_EQ(d["pg2"].toDouble(), 0.7);
    // crossed names: the sand's residue is the gravel's share in the sand and back
    EXPECT_EQ(d["g1s1"].toDouble(), 3.5);
    EXPECT_EQ(d["g2s2"].toDouble(), 2.5);
    EXPECT_EQ(d["s1g1"].toDouble(), 8.0);
    EXPECT_EQ(d["s2g2"].toDouble(), 6.0);

    // Plant line 2 has no set records: the set sums stay 0, the rest as line 1.
    const auto two = siteImport(weighed, {}, reg);
    ASSERT_TRUE(two);
    EXPECT_EQ((*two)["si1"].toDouble(), 0);
    EXPECT_EQ((*two)["si9"].toDouble(), 0);
    EXPECT_EQ((*two)["sl"].toDouble(), 170);
    EXPECT_EQ((*two)["ps2"].toDouble(), 3.0);

    EXPECT_FALSE(siteImport({batch(false, 1, "0930", 3, 1, 1)}, {}, reg));
    EXPECT_FALSE(siteImport({}, {}, reg));
}

}  // namespace

TEST(SiteWcCalcTest, RepeatedValuesKeepTheirOwnTerms)
{
    // A period repeats W/C and strengths: each row's terms are its own pair's. 100/30 = 3.333
    // and 100/45 = 2.222, x² 11.109 and 4.937, x·y 116.655, 83.325 and 55.550 -> Σx 14.443,
    // Σx² 43.201, Σxy 427.735, Sxx 1.4809502, Sxy 8.888 -> B 6.002, x̄ 2.889, ȳ 29.000.
    const auto a = siteAnalysis({{30, 35}, {30, 25}, {45, 25}, {45, 25}, {30, 35}});
    ASSERT_TRUE(a && a->fit);
    EXPECT_EQ(a->fit->n, 5);
    EXPECT_EQ(a->fit->slope, 6.002);
    EXPECT_EQ(a->fit->meanX, 2.889);
    EXPECT_EQ(a->fit->meanY, 29.000);
    EXPECT_DOUBLE_EQ(a->fit->intercept, 29.0 - 2.889 * 6.002);

    const auto c = siteChart({{50, 25}, {40, 35}, {50, 25.5}, {40, 35}});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->dataText, QByteArray("\t40.00\t40.00\t50.00\t50.00\r\n\t 35.0\t 35.0\t 25.0\t 25.5\r\n"));
}
