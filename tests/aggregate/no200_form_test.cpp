// The 0.08 mm washing form `no200` driven offscreen: runs, residues, the verdict on the shown
// mean, back-calculation from typed percentages only, and the certificate.
#include "aggregate/No200Form.h"
#include "impurity_fixture.h"
#include "platform/text/number_text.h"

#include <QLabel>
#include <QTableView>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

QVariantMap washing(double b1, double a1, double b2, double a2, double j1, double j2, double limit)
{
    return {{"GSWT1", b1}, {"GCSW1", a1}, {"GSWT2", b2}, {"GCSW2", a2}, {"JAN1", j1}, {"JAN2", j2}, {"GIBIJU", limit}};
}

using No200FormTest = ImpurityFormTest<No200Form>;

TEST_F(No200FormTest, EachDocumentIsJudgedOnItsShownMean)
{
    const struct {
        const char *name;
        QVariantMap values;
        const char *loss1, *loss2, *text1, *text2, *residue1, *residue2, *mean, *meanResidue, *verdict;
        double no2001, no2002;
    } cases[] = {
        // A run not weighed shows no result; the summary still reads its 0.
        {"run 2 not done, whatever its fields hold", washing(2000, 1983, 0, 30, 5, 9, 1), "17.0", "", "0.85", "",
         "0.25", "", "0.85", "0.25", "합  격", 0.85, 0},
        {"run 1 without a mass: no mean, no verdict", washing(0, 40, 2000, 1980, 0, 4, 0.5), "", "20.0", "", "1.00", "",
         "0.20", "", "", "", 0, 1},
        // Without the residue weighed the check on it shows nothing (no 0.00).
        {"1.004 shows 1.00 and passes 1.00", washing(1000, 989.96, 0, 0, 0, 0, 1), "10.0", "", "1.00", "", "", "",
         "1.00", "", "합  격", 1.004, 0},
        {"1.006 shows 1.01 and fails 1.00", washing(1000, 989.94, 0, 0, 0, 0, 1), "10.1", "", "1.01", "", "", "",
         "1.01", "", "불합격", 1.006, 0},
        {"no masses: nothing to judge", washing(0, 0, 0, 0, 0, 0, 1), "", "", "", "", "", "", "", "", "", 0, 0},
        {"a blank limit judges nothing", washing(1000, 989.96, 0, 0, 0, 0, 0), "10.0", "", "1.00", "", "", "", "1.00",
         "", "기준없음", 1.004, 0},
        // An older document stored with an after-washing mass above the before-washing one.
        {"after above before gives no verdict", washing(2000, 2010, 0, 0, 0, 0, 1), " -10", "", "-0.5", "", "", "",
         "-0.5", "", "", -0.5, 0},
    };
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(no200TableDef(), QStringLiteral("202612260%1").arg(++n), c.values);
    open();
    for (int row = 0; row < n; ++row) {
        const auto &c = cases[row];
        chooseRow(row);
        EXPECT_EQ(label("손실1"), QString::fromUtf8(c.loss1)) << c.name;
        EXPECT_EQ(label("손실2"), QString::fromUtf8(c.loss2)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("Text1")), QString::fromUtf8(c.text1)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("Text2")), QString::fromUtf8(c.text2)) << c.name;
        EXPECT_EQ(label("잔재백분1"), QString::fromUtf8(c.residue1)) << c.name;
        EXPECT_EQ(label("잔재백분2"), QString::fromUtf8(c.residue2)) << c.name;
        EXPECT_EQ(label("통과평균"), QString::fromUtf8(c.mean)) << c.name;
        EXPECT_EQ(label("잔재백분평"), QString::fromUtf8(c.meanResidue)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("Text4")), QString::fromUtf8(c.verdict)) << c.name;
        // The acceptance summary reads the stored, unrounded percentages passing.
        const QString docuno = QStringLiteral("202612260%1").arg(row + 1);
        EXPECT_EQ(text::roundHalfAway(fx.stored(docuno, QStringLiteral("NO2001")).toDouble(), 6), c.no2001) << c.name;
        EXPECT_EQ(fx.stored(docuno, QStringLiteral("NO2002")).toDouble(), c.no2002) << c.name;
    }
}

TEST_F(No200FormTest, TypedPercentagesRewriteTheAfterWashingMassesAndNothingElseDoes)
{
    fx.addDocument(no200TableDef(), kDoc, washing(2000, 1990, 0, 0, 2, 0, 1));
    No200Form &form = open();
    fx.type(QStringLiteral("Text1"), QStringLiteral("0.85"));
    EXPECT_EQ(fx.value(QStringLiteral("GCSW1")).toDouble(), 1983.0);
    EXPECT_EQ(fx.value(QStringLiteral("GSWT1")).toDouble(), 2000.0);
    EXPECT_EQ(fx.shown(QStringLiteral("Text1")), QStringLiteral("0.85"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("GCSW1")).toDouble(), 1983.0);

    // Run 2 not done: a percentage typed for it gives no mass and is put back to 0.
    fx.type(QStringLiteral("후무게2"), QStringLiteral("30"));
    fx.type(QStringLiteral("Text2"), QStringLiteral("2"));
    EXPECT_EQ(fx.value(QStringLiteral("GCSW2")).toDouble(), 0.0);
    EXPECT_EQ(fx.value(QStringLiteral("NO2002")).toDouble(), 0.0);

    // A mass that gives 1.004 % is kept when the focus passes through every result box.
    {
        // Two decimals do not fit the box's picture: refused, not cut.
        NoticeLog notices;
        fx.type(QStringLiteral("후무게1"), QStringLiteral("1979.92"));
        EXPECT_EQ(fx.value(QStringLiteral("GCSW1")).toDouble(), 1983.0);
        EXPECT_EQ(notices.told.size(), 1);
    }
    fx.type(QStringLiteral("후무게1"), QStringLiteral("1979.9"));
    for (const char *box : {"Text1", "Text2", "Text3", "Text4"})
        fx.passThrough(QString::fromUtf8(box));
    EXPECT_EQ(fx.value(QStringLiteral("GCSW1")).toDouble(), 1979.9);
    // A limit typed re-judges the mean as weighed: 1.00 % fails 0.9, and no mass moves.
    fx.type(QStringLiteral("Text3"), QStringLiteral("0.9"));
    fx.type(QStringLiteral("Text4"), QStringLiteral("X"));
    EXPECT_EQ(fx.shown(QStringLiteral("Text4")), QStringLiteral("불합격"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("GCSW1")).toDouble(), 1979.9);

    // A click on a mean label recomputes: a mass changed underneath shows at once.
    form.table().setValue(u"GCSW1", 1980.0);
    auto *mean = form.findChild<QLabel *>(QStringLiteral("통과평균"));
    QTest::mouseClick(mean, Qt::LeftButton);
    EXPECT_EQ(mean->text(), QStringLiteral("1.00"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("GCSW1")).toDouble(), 1980.0);
}

TEST_F(No200FormTest, AnAfterWashingMassAboveItsBeforeWashingMassIsRefusedNamingBothBoxes)
{
    fx.addDocument(no200TableDef(), kDoc, washing(2000, 1983, 2000, 1980, 5.5, 6.5, 1));
    open();
    NoticeLog notices;
    const struct {
        const char *box, *typed, *field;
        double kept;
        const char *told;
    } cases[] = {
        {"후무게1", "2010", "GCSW1", 1983, "씻은후의 시료건조질량 1 2010 g 이 씻기전의 시료건조질량 1 2000.00 g 보다 큽니다."},
        {"전무게2", "1900", "GSWT2", 2000, "씻은후의 시료건조질량 2 1980.00 g 이 씻기전의 시료건조질량 2 1900 g 보다 큽니다."},
    };
    for (const auto &c : cases) {
        notices.told.clear();
        fx.type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(fx.stored(kDoc, QString::fromUtf8(c.field)).toDouble(), c.kept) << c.box;
        EXPECT_EQ(notices.told, QStringList{QString::fromUtf8(c.told)}) << c.box;
    }
    EXPECT_EQ(fx.shown(QStringLiteral("Text4")), QStringLiteral("합  격"));
}

TEST_F(No200FormTest, TheCertificatePrintsRunsMeansAndVerdict)
{
    fx.addDocument(no200TableDef(), kDoc, washing(2000, 1983, 2000, 1980, 5.5, 6.5, 1));
    open();
    ImpurityPdf output(folder.file(QStringLiteral("no200.pdf")));
    fx.quickPrint(output, QStringLiteral("NO200"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    for (const char *expected : {"0.08mm체 통과량 시험 성적서", "2026122601", "씻기전의 시료건조질량(g) 2000.0 2000.0 2000.0",
                                 "손실된 시료의 질량(g) 17.0 20.0 18.5", "0.08mm체통과잔입자율(%) 0.85 1.00 0.93",
                                 "검사한 잔입자 백분율(%) 0.28 0.33 0.30", "기 준 1.00", "합 격", "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
}

// A loss too large for the four places of its box shows whole, as the certificate prints it,
// never as asterisks.
TEST_F(No200FormTest, ALargeLossShowsAndPrintsWhole)
{
    fx.addDocument(no200TableDef(), kDoc, washing(0, 0, 0, 0, 0, 0, 80));
    open();
    fx.type(QStringLiteral("전무게1"), QStringLiteral("20000"));
    fx.type(QStringLiteral("후무게1"), QStringLiteral("5000"));
    EXPECT_EQ(label("손실1"), QStringLiteral("15000.0"));
    EXPECT_EQ(label("손실평균"), QStringLiteral("15000.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("Text1")), QStringLiteral("75.0"));
    const QString text = fx.printedText(QStringLiteral("NO200"), folder.file(QStringLiteral("no200_large.pdf")));
    expectPrinted(text, {"손실된 시료의 질량(g) 15000.0 15000.0"}, {"****"});
}

}  // namespace
