// The lightweight pieces form `gyong` driven offscreen: run 1 rounded, run 2 stored
// unrounded, the mean of the runs that have a percentage, typed percentages replaced, and
// the certificate.
#include "aggregate/GyongForm.h"
#include "impurity_fixture.h"
#include "platform/text/number_text.h"

#include <QLineEdit>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

QVariantMap pieces(double w1a, double w3a, double w1b, double w3b, double remark = 0)
{
    return {{"gswt1", w1a}, {"dswt1", w3a}, {"gswt2", w1b}, {"dswt2", w3b}, {"gibiju", remark}, {"chae", QStringLiteral("여주")}};
}

using GyongFormTest = ImpurityFormTest<GyongForm>;

TEST_F(GyongFormTest, EachDocumentShowsItsRunsAndTheMeanOfThoseDone)
{
    const struct {
        const char *name;
        QVariantMap values;
        const char *shown1, *shown2, *mean;
        double gCsw1, gCsw2;  // gCsw2 compared at 6 decimals
    } cases[] = {
        {"12.3 of 2500 and 10.0 of 2400", pieces(12.3, 2500, 10.0, 2400), "0.49", "0.42", "0.45", 0.49, 0.416667},
        {"a remark changes nothing", pieces(12.3, 2500, 10.0, 2400, 9.9), "0.49", "0.42", "0.45", 0.49, 0.416667},
        {"run 2 with W3 0", pieces(12.3, 2500, 10.0, 0), "0.49", "", "0.49", 0.49, 0},
        {"run 1 with W3 0", pieces(12.3, 0, 10.0, 2400), "", "0.42", "0.42", 0, 0.416667},
        {"no run", pieces(0, 0, 0, 0), "", "", "", 0, 0},
    };
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(gyongTableDef(), QStringLiteral("202612260%1").arg(++n), c.values);
    open();
    for (int row = 0; row < n; ++row) {
        const auto &c = cases[row];
        chooseRow(row);
        EXPECT_EQ(fx.shown(QStringLiteral("백분율1")), QString::fromUtf8(c.shown1)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("백분율2")), QString::fromUtf8(c.shown2)) << c.name;
        EXPECT_EQ(label("평균"), QString::fromUtf8(c.mean)) << c.name;
        EXPECT_EQ(pv().var(QStringLiteral("kk")).text(), QString::fromUtf8(c.mean)) << c.name;
        const QString docuno = QStringLiteral("202612260%1").arg(row + 1);
        EXPECT_EQ(fx.stored(docuno, QStringLiteral("gCsw1")).toDouble(), c.gCsw1) << c.name;
        EXPECT_EQ(text::roundHalfAway(fx.stored(docuno, QStringLiteral("gCsw2")).toDouble(), 6), c.gCsw2) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("생산공장")), QStringLiteral("여주")) << c.name;
    }
}

TEST_F(GyongFormTest, TypedMassesRecomputeAndATypedPercentageIsReplaced)
{
    fx.addDocument(gyongTableDef(), kDoc, pieces(0, 0, 0, 0));
    open();
    fx.type(QStringLiteral("건조질량1"), QStringLiteral("12.3"));
    fx.type(QStringLiteral("남은시료1"), QStringLiteral("2500"));
    EXPECT_EQ(label("평균"), QStringLiteral("0.49"));
    fx.type(QStringLiteral("건조질량2"), QStringLiteral("10"));
    fx.type(QStringLiteral("Embossedfield1"), QStringLiteral("2400"));
    EXPECT_EQ(label("평균"), QStringLiteral("0.45"));
    fx.type(QStringLiteral("백분율1"), QStringLiteral("1.00"));
    EXPECT_EQ(fx.shown(QStringLiteral("백분율1")), QStringLiteral("0.49"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gCsw1")).toDouble(), 0.49);
    fx.type(QStringLiteral("비고"), QStringLiteral("5.5"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gibiju")).toDouble(), 5.5);
    EXPECT_EQ(label("평균"), QStringLiteral("0.45"));
    fx.type(QStringLiteral("생산공장"), QStringLiteral("Paju"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("chae")).toString().trimmed(), QStringLiteral("Paju"));
}

TEST_F(GyongFormTest, TheCertificatePrintsRunsAndMeanAsShownAndNothingForARunNotDone)
{
    const struct {
        const char *name;
        QVariantMap values;
        QStringList present, absent;
    } cases[] = {
        {"both runs", pieces(12.3, 2500, 10.0, 2400),
         {"굵은골재 경량편 시험 성적서", "2026122601", "뜬골재의 건조 질량(g) : W1 12.3 10.0", "W3 2500 2400",
          "경량 골재편의 백분율(굵은골재) (%) 0.49 0.42 0.45", "비고", "산 지 여주", "작 성"},
         {}},
        {"run 2 not done", pieces(12.3, 2500, 0, 0), {"경량 골재편의 백분율(굵은골재) (%) 0.49 0.49 비고"}, {"0.00"}},
        {"run 1 not done", pieces(0, 0, 10.0, 2400), {"경량 골재편의 백분율(굵은골재) (%) 0.42 0.42 비고"}, {"0.00"}},
    };
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(gyongTableDef(), QStringLiteral("202612260%1").arg(++n), c.values);
    open();
    for (int row = 0; row < n; ++row) {
        SCOPED_TRACE(cases[row].name);
        chooseRow(row);
        fx.form->findChild<QLineEdit *>(QStringLiteral("부터"))->setText(pv().ddocuno.text());
        fx.form->findChild<QLineEdit *>(QStringLiteral("까지"))->setText(pv().ddocuno.text());
        expectPrinted(fx.printedText(QStringLiteral("GYONG"), folder.file(QStringLiteral("gyong%1.pdf").arg(row))),
                      cases[row].present, cases[row].absent);
    }
}

}  // namespace
