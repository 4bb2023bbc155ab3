// The soft stone form `yunsuk` driven offscreen: both runs computed and judged, the
// back-calculations from typed ratios (ctrla) and typed contents (ctrla1) over both runs,
// boxes passed through rewriting nothing, and the certificate with both runs.
#include "aggregate/YunsukForm.h"
#include "aggregate/impurity_calc.h"
#include "aggregate/reading_checks.h"
#include "impurity_fixture.h"

#include <QLabel>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");
const char *const kSuffix[] = {"40", "25", "19", "10", "4"};

// Masses of a run ("n", "nn", "w" for run 1; "c", "cc", "l" for run 2).
void addRun(QVariantMap &v, const char *before, const char *tested, const char *soft, const SoftStoneRun &run)
{
    for (int k = 0; k < 5; ++k) {
        v.insert(QString::fromUtf8(before) + QString::fromUtf8(kSuffix[k]), run.before[size_t(k)]);
        v.insert(QString::fromUtf8(tested) + QString::fromUtf8(kSuffix[k]), run.tested[size_t(k)]);
        v.insert(QString::fromUtf8(soft) + QString::fromUtf8(kSuffix[k]), run.soft[size_t(k)]);
    }
}

QVariantMap softStone(const SoftStoneRun &run1, const SoftStoneRun &run2, double limit)
{
    QVariantMap v{{"gijun", limit}};
    addRun(v, "n", "nn", "w", run1);
    addRun(v, "c", "cc", "l", run2);
    return v;
}

// The worked case with its fractions tested whole, and with a portion of each tested.
const SoftStoneRun kExample{{1000, 400, 1500, 1500, 600}, {}, {20, 10, 30, 15, 6}};
const SoftStoneRun kPortions{{1000, 400, 1500, 1500, 600}, {500, 200, 700, 700, 300}, {20, 10, 30, 15, 6}};

class YunsukFormTest : public ImpurityFormTest<YunsukForm> {
protected:
    QStringList shownRow(const char *prefix, int base) const
    {
        QStringList out;
        for (int k = 0; k < 5; ++k)
            out << fx.shown(QString::fromUtf8(prefix) + QString::number(base + k));
        return out;
    }
    QList<double> soft(const char *prefix) const
    {
        QList<double> out;
        for (const char *s : kSuffix)
            out << fx.value(QString::fromUtf8(prefix) + QString::fromUtf8(s)).toDouble();
        return out;
    }
};

TEST_F(YunsukFormTest, EachRunIsComputedAndJudgedOnItsOwn)
{
    const struct {
        const char *name;
        QVariantMap values;
        QStringList shares, ratios, contributions;
        double content;
        QString verdict1, verdict2;
    } cases[] = {
        {"the worked case passes 5.0; an empty run 2 shows no verdict", softStone(kExample, {}, 5.0),
         {"20.0", "8.0", "30.0", "30.0", "12.0"}, {"2.0", "2.0", "2.0", "1.0", "1.0"}, {"0.4", "0.2", "0.6", "0.3", "0.1"},
         1.6, kImpurityPass, QString()},
        {"a content equal to the limit fails", softStone(kExample, kExample, 1.6), {"20.0", "8.0", "30.0", "30.0", "12.0"},
         {"2.0", "2.0", "2.0", "1.0", "1.0"}, {"0.4", "0.2", "0.6", "0.3", "0.1"}, 1.6, kImpurityFail, kImpurityFail},
        {"no masses: no results, no verdict, even against a limit of 0", softStone({}, {}, 0), {"", "", "", "", ""},
         {"", "", "", "", ""}, {"", "", "", "", ""}, 0, QString(), QString()},
        {"a blank limit judges nothing", softStone(kExample, {}, 0), {"20.0", "8.0", "30.0", "30.0", "12.0"},
         {"2.0", "2.0", "2.0", "1.0", "1.0"}, {"0.4", "0.2", "0.6", "0.3", "0.1"}, 1.6, documents::kNoLimitWord, QString()},
        {"fractions tested whole without soft stones: 0.0 passes",
         softStone({{1000, 400, 1500, 1500, 600}, {}, {}}, {}, 5.0), {"20.0", "8.0", "30.0", "30.0", "12.0"},
         {"0.0", "0.0", "0.0", "0.0", "0.0"}, {"0.0", "0.0", "0.0", "0.0", "0.0"}, 0, kImpurityPass, QString()},
        {"an older document testing more than its fraction: no verdict",
         softStone({{1000, 400, 1500, 1500, 600}, {1200, 200, 700, 700, 300}, {20, 10, 30, 15, 6}}, {}, 5.0),
         {"20.0", "8.0", "30.0", "30.0", "12.0"}, {"1.7", "4.3", "4.3", "2.1", "2.0"}, {"0.3", "0.3", "1.3", "0.6", "0.2"},
         2.7, QString(), QString()},
        {"portions tested: each ratio over its tested mass", softStone(kPortions, {}, 5.0),
         {"20.0", "8.0", "30.0", "30.0", "12.0"}, {"4.0", "4.3", "4.3", "2.1", "2.0"}, {"0.8", "0.3", "1.3", "0.6", "0.2"},
         3.2, kImpurityPass, QString()},
    };
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(yunsukTableDef(), QStringLiteral("202612260%1").arg(++n), c.values);
    open();
    for (int row = 0; row < n; ++row) {
        const auto &c = cases[row];
        chooseRow(row);
        EXPECT_EQ(shownRow("A", 1), c.shares) << c.name;
        EXPECT_EQ(shownRow("v_G", 1), c.ratios) << c.name;
        EXPECT_EQ(shownRow("h", 1), c.contributions) << c.name;
        EXPECT_EQ(label("판정"), c.verdict1) << c.name;
        EXPECT_EQ(label("판정1"), c.verdict2) << c.name;
        EXPECT_EQ(pv().var(QStringLiteral("PF")).text(), c.verdict1) << c.name;
        EXPECT_EQ(pv().var(QStringLiteral("PF1")).text(), c.verdict2) << c.name;
        const QString docuno = QStringLiteral("202612260%1").arg(row + 1);
        EXPECT_EQ(fx.stored(docuno, QStringLiteral("YUNSUK")).toDouble(), c.content) << c.name;
    }
    // The print values of the worked case, run 1 and run 2.
    chooseRow(1);
    EXPECT_EQ(pv().var(QStringLiteral("T1")).number(), 5000);
    EXPECT_EQ(pv().var(QStringLiteral("tt11")).number(), 0);  // tested whole
    EXPECT_EQ(pv().var(QStringLiteral("TOT_WT1")).number(), 100);
    EXPECT_EQ(pv().var(QStringLiteral("A12")).text(), QStringLiteral("   8.0"));
    EXPECT_EQ(pv().var(QStringLiteral("B15")).text(), QStringLiteral("   6.0"));
    EXPECT_EQ(pv().var(QStringLiteral("v_G2")).text(), QStringLiteral("   2.0"));
    EXPECT_EQ(pv().var(QStringLiteral("h5")).text(), QStringLiteral(" 0.1"));
    EXPECT_EQ(pv().var(QStringLiteral("F1")).text(), QStringLiteral("  1.6"));
    EXPECT_EQ(fx.shown(QStringLiteral("T11")), QStringLiteral("5000.0"));
    EXPECT_EQ(pv().var(QStringLiteral("시험실시1")).text(), QStringLiteral("1"));
    // A run not made shows no sums and hands the print none.
    chooseRow(n - 1);
    EXPECT_EQ(pv().var(QStringLiteral("tt1")).number(), 2400);
    for (const char *box : {"T11", "TOT_WT1", "tt11", "A11", "v_G11", "h11"})
        EXPECT_EQ(fx.shown(QString::fromUtf8(box)), QString()) << box;
    EXPECT_EQ(pv().var(QStringLiteral("T11")).text(), QString());
    EXPECT_EQ(pv().var(QStringLiteral("F1")).text(), QString());
    EXPECT_EQ(pv().var(QStringLiteral("시험실시1")).text(), QString());
}

TEST_F(YunsukFormTest, PassingThroughResultBoxesRewritesNoMass)
{
    fx.addDocument(yunsukTableDef(), kDoc, softStone(kExample, kExample, 5.0));
    open();
    for (const char *box : {"v_G1", "v_G2", "h2", "T1", "tt1", "YUNSUK", "A2", "TOT_WT", "v_G12", "YUNSUK1"})
        fx.passThrough(QString::fromUtf8(box));
    EXPECT_EQ(soft("w"), (QList<double>{20, 10, 30, 15, 6}));
    EXPECT_EQ(soft("l"), (QList<double>{20, 10, 30, 15, 6}));
    // The contributions and the sums only show: what is typed there moves no mass.
    for (const char *box : {"h2", "T1", "tt11"})
        fx.type(QString::fromUtf8(box), QStringLiteral("9"));
    EXPECT_EQ(soft("w"), (QList<double>{20, 10, 30, 15, 6}));
    EXPECT_EQ(soft("l"), (QList<double>{20, 10, 30, 15, 6}));
    EXPECT_EQ(fx.shown(QStringLiteral("T1")), QStringLiteral("5000.0"));
}

TEST_F(YunsukFormTest, ATestedMassAboveItsFractionOrSoftStonesAboveTheTestedMassAreRefused)
{
    fx.addDocument(yunsukTableDef(), kDoc, softStone(kPortions, kPortions, 5.0));
    open();
    NoticeLog notices;
    const struct {
        const char *box, *typed;
        double kept;
        const char *told;
    } cases[] = {
        {"nn40", "1200", 500, "시험한 각무더기질량 65㎜ 1200 g 이 시험전 각무더기질량 65㎜ 1000.0 g 보다 큽니다."},
        {"n40", "400", 1000, "시험한 각무더기질량 65㎜ 500.0 g 이 시험전 각무더기질량 65㎜ 400 g 보다 큽니다."},
        {"w40", "600", 20, "시험후 연석질량 65㎜ 600 g 이 시험한 각무더기질량 65㎜ 500.0 g 보다 큽니다."},
        {"nn40", "10", 500, "시험후 연석질량 65㎜ 20.0 g 이 시험한 각무더기질량 65㎜ 10 g 보다 큽니다."},
    };
    for (const auto &c : cases) {
        notices.told.clear();
        fx.type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(fx.stored(kDoc, QString::fromUtf8(c.box)).toDouble(), c.kept) << c.box << " " << c.typed;
        EXPECT_EQ(notices.told, QStringList{QString::fromUtf8(c.told)}) << c.box << " " << c.typed;
    }
}

TEST_F(YunsukFormTest, ATypedRatioRewritesItsOwnFractionsSoftStoneMassOnly)
{
    fx.addDocument(yunsukTableDef(), kDoc, softStone(kExample, kExample, 5.0));
    open();
    fx.type(QStringLiteral("v_G3"), QStringLiteral("2.4"));
    // 2.4 % of 1500 g in whole grams; every other weighed mass of both runs stays.
    EXPECT_EQ(soft("w"), (QList<double>{20, 10, 36, 15, 6}));
    EXPECT_EQ(soft("l"), (QList<double>{20, 10, 30, 15, 6}));
    EXPECT_EQ(fx.shown(QStringLiteral("v_G3")), QStringLiteral("2.4"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("w19")).toDouble(), 36.0);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("YUNSUK")).toDouble(), 1.7);  // 0.4 + 0.2 + 0.7 + 0.3 + 0.1
}

TEST_F(YunsukFormTest, ATypedContentSpreadsOverItsOwnRunsContributionsOnly)
{
    const struct {
        const char *name;
        QVariantMap values;
        const char *box, *typed;
        QList<double> run1, run2;
        double content1, content2;
    } cases[] = {
        {"3.2 typed for run 1 is stored as 3.1; run 2 keeps its masses", softStone(kExample, kExample, 5.0), "YUNSUK",
         "3.2", {40, 0, 60, 30, 10}, {20, 10, 30, 15, 6}, 3.1, 1.6},
        {"a content typed for a run without masses leaves it", softStone(kExample, {}, 5.0), "YUNSUK1", "2.0",
         {20, 10, 30, 15, 6}, {0, 0, 0, 0, 0}, 1.6, 0},
    };
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(yunsukTableDef(), QStringLiteral("202612260%1").arg(++n), c.values);
    open();
    for (int row = 0; row < n; ++row) {
        const auto &c = cases[row];
        chooseRow(row);
        fx.type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(soft("w"), c.run1) << c.name;
        EXPECT_EQ(soft("l"), c.run2) << c.name;
        const QString docuno = QStringLiteral("202612260%1").arg(row + 1);
        EXPECT_EQ(fx.stored(docuno, QStringLiteral("YUNSUK")).toDouble(), c.content1) << c.name;
        EXPECT_EQ(fx.stored(docuno, QStringLiteral("YUNSUK1")).toDouble(), c.content2) << c.name;
    }
    chooseRow(0);
    EXPECT_EQ(shownRow("v_G", 1), (QStringList{"4.0", "4.0", "4.0", "2.0", "1.7"}));
    EXPECT_EQ(shownRow("h", 1), (QStringList{"0.8", "0.3", "1.2", "0.6", "0.2"}));
}

TEST_F(YunsukFormTest, MassesAndTheLimitRecomputeAndAVerdictLabelClickToo)
{
    fx.addDocument(yunsukTableDef(), kDoc, softStone(kExample, {}, 5.0));
    YunsukForm &form = open();
    fx.type(QStringLiteral("gijun"), QStringLiteral("1.6"));
    EXPECT_EQ(label("판정"), kImpurityFail);
    fx.type(QStringLiteral("w40"), QStringLiteral("10"));
    EXPECT_EQ(fx.shown(QStringLiteral("v_G1")), QStringLiteral("1.0"));
    EXPECT_EQ(label("판정"), kImpurityPass);  // 0.2 + 0.2 + 0.6 + 0.3 + 0.1 = 1.4
    // A limit changed underneath shows at the next click on a verdict label.
    form.table().setValue(u"gijun", 1.0);
    QTest::mouseClick(form.findChild<QLabel *>(QStringLiteral("판정1")), Qt::LeftButton);
    EXPECT_EQ(label("판정"), kImpurityFail);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gijun")).toDouble(), 1.0);
}

TEST_F(YunsukFormTest, TheCertificatePrintsBothRuns)
{
    SoftStoneRun second = kExample;
    second.soft = {40, 0, 60, 30, 10};
    fx.addDocument(yunsukTableDef(), kDoc, softStone(kExample, second, 5.0));
    open();
    expectPrinted(fx.printedText(QStringLiteral("YUNSUK"), folder.file(QStringLiteral("yunsuk.pdf"))),
                  {"골재 연석량 시험 성적서", "2026122601", "1 회 시험", "2 회 시험",
                   "시험전 각무더기질량(g) 1000.0 400.0 1500.0 1500.0 600.0 5000.0 결과%",
                   "각무더기질량 백분율(%) 20.0 8.0 30.0 30.0 12.0 100.0 1.6", "각무더기의 연석률 (%) 2.0 2.0 2.0 1.0 1.0",
                   "각골재에대한 연석률(%) 0.4 0.2 0.6 0.3 0.1 1.6", "각골재에대한 연석률(%) 0.8 0.3 1.2 0.6 0.2 3.1",
                   "판 정", "합 격", "기준% 5.0", "작 성"});
}

TEST_F(YunsukFormTest, TheCertificatePrintsTheTestedPortionsRatiosAndNoTableForARunNotMade)
{
    fx.addDocument(yunsukTableDef(), kDoc, softStone(kPortions, {}, 5.0));
    open();
    const QString text = fx.printedText(QStringLiteral("YUNSUK"), folder.file(QStringLiteral("yunsuk.pdf")));
    expectPrinted(text, {"1 회 시험", "시험한 각무더기질량(g) 500.0 200.0 700.0 700.0 300.0 2400.0 판 정",
                         "각무더기의 연석률 (%) 4.0 4.3 4.3 2.1 2.0", "각골재에대한 연석률(%) 0.8 0.3 1.3 0.6 0.2 3.2",
                         "기준% 5.0"});
    EXPECT_FALSE(text.contains(dense("2 회 시험"))) << text.toStdString();
    EXPECT_EQ(text.count(dense("시험전 각무더기질량(g)")), 1) << text.toStdString();
}

}  // namespace
