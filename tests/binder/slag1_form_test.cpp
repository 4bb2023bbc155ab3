// The older slag powder test `slag1` offscreen: opened by its name, readings typed on the form
// and its two pages, means and verdicts following, the grade put right, and the certificate.
#include "binder/Slag1Form.h"
#include "binder/binder_forms.h"
#include "binder_fixture.h"
#include "shell/form_registry.h"

#include <QTabWidget>

using namespace vmz;
using namespace vmz::binder;
using namespace vmz::binder::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

using Slag1FormTest = BinderFormTest<Slag1Form>;

TEST_F(Slag1FormTest, OpenedByNameItAveragesJudgesAndPutsTheGradeRight)
{
    fx.addDocument(slag1TableDef(), kDoc, {});
    installBinderForms();
    const shell::FormInfo *info = shell::findForm(QStringLiteral("SLAG1"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->caption, QStringLiteral("슬래그미분말검사"));
    ASSERT_TRUE(bool(info->factory));
    auto *form = dynamic_cast<Slag1Form *>(info->factory(nullptr));
    ASSERT_NE(form, nullptr);
    fx.form.reset(form);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("SLAG1"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gubun")).toDouble(), 1.0);
    EXPECT_EQ(label(QStringLiteral("재령28")), QStringLiteral("  105 이상 "));
    EXPECT_EQ(fx.shown(QStringLiteral("평균4")), QString());  // no sample: no mean
    EXPECT_EQ(label(QStringLiteral("판정1")), QStringLiteral("     "));

    const struct {
        const char *box, *typed;
    } readings[] = {{"s41", "40"}, {"s42", "40"}, {"s43", "40"}, {"s51", "36"}, {"s53", "36.8"}};
    for (const auto &r : readings)
        fx.type(QString::fromUtf8(r.box), QString::fromUtf8(r.typed));
    // Sample 2 was not tested: no result, and the mean is over samples 1 and 3.
    EXPECT_EQ(fx.shown(QStringLiteral("재령72")), QString());
    EXPECT_EQ(fx.shown(QStringLiteral("평균7")), QStringLiteral("  91.0"));
    EXPECT_EQ(label(QStringLiteral("판정2")), QStringLiteral("불합격"));
    EXPECT_EQ(pv().var(QStringLiteral("JP")).text(), QStringLiteral("불합격"));
    // The density limit and the overall verdict show on the sheet as the certificate prints
    // them.
    EXPECT_EQ(fx.shown(QStringLiteral("밀도기준")), QStringLiteral("2.80 이상"));
    EXPECT_EQ(fx.shown(QStringLiteral("종합판정")), QStringLiteral("불합격"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("st73")).toDouble(), 92.0);

    // A number typed over a mean or a result goes when the box is left.
    fx.type(QStringLiteral("평균7"), QStringLiteral("99"));
    EXPECT_EQ(fx.shown(QStringLiteral("평균7")), QStringLiteral("  91.0"));
    fx.type(QStringLiteral("재령71"), QStringLiteral("12"));
    EXPECT_EQ(fx.shown(QStringLiteral("재령71")), QStringLiteral("90.00"));

    // The loss on ignition on the second page.
    auto *tabs = form->findChild<QTabWidget *>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("플로우값"));
    tabs->setCurrentIndex(1);
    fx.type(QStringLiteral("s121"), QStringLiteral("50"));
    fx.type(QStringLiteral("s131"), QStringLiteral("1.6"));
    EXPECT_EQ(fx.shown(QStringLiteral("평균19")), QStringLiteral("   3.2"));
    EXPECT_EQ(label(QStringLiteral("판정6")), QStringLiteral("불합격"));
    fx.type(QStringLiteral("s131"), QStringLiteral("1.5"));
    EXPECT_EQ(label(QStringLiteral("판정6")), QStringLiteral("합  격"));
}

TEST_F(Slag1FormTest, TheGradeOfTheDocumentChoosesItsLimits)
{
    const QVariantMap readings = {{"s81", "40"}, {"s91", "41.96"}};
    QVariantMap second = readings;
    second.insert(QStringLiteral("gubun"), 2);
    QVariantMap third = readings;
    third.insert(QStringLiteral("gubun"), 3);
    fx.addDocument(slag1TableDef(), QStringLiteral("2026122601"), second);
    fx.addDocument(slag1TableDef(), QStringLiteral("2026122602"), third);
    open();
    const struct {
        int row;
        const char *limit, *verdict;
    } cases[] = {{0, " 105 이상  ", "불합격"}, {1, " 95 이상  ", "합  격"}};
    for (const auto &c : cases) {
        chooseRow(c.row);
        EXPECT_EQ(fx.shown(QStringLiteral("평균13")), QStringLiteral(" 104.9")) << c.row;
        EXPECT_EQ(label(QStringLiteral("재령91")), QString::fromUtf8(c.limit)) << c.row;
        EXPECT_EQ(label(QStringLiteral("판정4")), QString::fromUtf8(c.verdict)) << c.row;
    }
}

TEST_F(Slag1FormTest, TheCertificatePrintsTheMeansLimitsAndVerdicts)
{
    fx.addDocument(slag1TableDef(), kDoc,
                   {{"s11", "56"}, {"s21", "0.4"}, {"s31", "20.4"}, {"s41", "40"}, {"s51", "38"}, {"s61", "40"},
                    {"s71", "44"}, {"s81", "40"}, {"s91", "44"}, {"s101", "200"}, {"s111", "190"}, {"s121", "50"},
                    {"s131", "1.5"}});
    open();
    ImpurityPdf output(folder.file(QStringLiteral("slag1.pdf")));
    fx.quickPrint(output, QStringLiteral("SLAG1"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    for (const char *expected :
         {"고로슬래그 미분말 시험 성적서", "2026122601", "밀 도 2.80 이상 2.80 합 격", "재령 7일 활성지수 (%) 95 이상 95.0 합 격",
          "플로우 값 비 (%) 95 이상 95.0 합 격", "강 열 감 량 (%) 3.0 이하 3.0 합 격", "종합판정 합 격", "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
}

// A line no sample was given for prints no mean (never 0.0) and no verdict; the 7-day index
// of samples 1 and 3 is their mean.
TEST_F(Slag1FormTest, ALineWithoutSamplesPrintsNoMean)
{
    fx.addDocument(slag1TableDef(), kDoc, {{"s41", "40"}, {"s43", "40"}, {"s51", "36"}, {"s53", "36.8"}});
    open();
    EXPECT_EQ(fx.shown(QStringLiteral("평균10")), QString());
    ImpurityPdf output(folder.file(QStringLiteral("slag1_blank.pdf")));
    fx.quickPrint(output, QStringLiteral("SLAG1"));
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    EXPECT_TRUE(text.contains(dense("재령 7일 활성지수 (%) 95 이상 91.0 불합격"))) << text.toStdString();
    expectNothingPrintedAfter(text, {"밀 도 2.80 이상", "재령 28일 활성지수 (%) 105 이상", "플로우 값 비 (%) 95 이상",
                                     "강 열 감 량 (%) 3.0 이하"});
}

}  // namespace
