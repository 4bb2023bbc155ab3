// The moisture-content and surface-water log `gulpyo2` driven offscreen from its group button:
// repetitions, means and deviations on the pages of one class, the dry masses rewritten only
// from a typed mean surface water, refusals, and both certificates read back from their PDFs.
#include "moisture/Gulpyo2Form.h"
#include "moisture_form_test.h"

#include "report_capture.h"

#include <QComboBox>
#include <QTabWidget>

using namespace vmz;
using namespace vmz::moisture;

namespace {

class Gulpyo2FormTest : public moisture::test::MoistureFormTest<Gulpyo2Form> {
protected:
    Gulpyo2FormTest() : MoistureFormTest(gulpyo2TableDef(), QStringLiteral("골재함수율")) {}

    QWidget *page(int i) { return form->pages()->widget(i); }
    QLineEdit *box(int i, const char *name) { return page(i)->findChild<QLineEdit *>(QString::fromUtf8(name)); }
    void typeOn(int i, const char *name, const char *text)
    {
        QLineEdit *e = box(i, name);
        ASSERT_NE(e, nullptr) << name;
        form->pages()->setCurrentIndex(i);
        vmz::test::typeInto(e, QString::fromUtf8(text));
    }
    QString shownOn(int i, const char *name)
    {
        QLineEdit *e = box(i, name);
        return e ? e->text() : QStringLiteral("<no box>");
    }
};

TEST_F(Gulpyo2FormTest, RepetitionsMeansAndDeviationsOnEachPage)
{
    addDocument({{"s1_hub", 1.5}, {"g2_hub", 1.5}, {"g2_gswt32", 510.0}, {"g2_gcsw32", 488.0}});
    open();
    EXPECT_EQ(shell::pv().finame.text(), QStringLiteral("GULPYO2"));
    ASSERT_EQ(form->pages()->count(), 4);
    EXPECT_EQ(form->pages()->tabText(2), QStringLiteral("G1"));
    typeOn(0, "s1_gswt11", "500");
    typeOn(0, "s1_gcsw11", "480");
    EXPECT_EQ(shownOn(0, "함수11"), QStringLiteral("4.17"));
    EXPECT_EQ(shownOn(0, "표면11"), QStringLiteral("2.6"));
    EXPECT_EQ(shownOn(0, "표면평균1"), QStringLiteral("2.6"));
    EXPECT_EQ(shownOn(0, "함수12"), QString());  // repetition 2 not weighed
    typeOn(0, "s1_gswt12", "510");
    typeOn(0, "s1_gcsw12", "488");
    EXPECT_EQ(shownOn(0, "함수12"), QStringLiteral("4.51"));
    EXPECT_EQ(shownOn(0, "함수평균1"), QStringLiteral("4.34"));
    EXPECT_EQ(shownOn(0, "함수정밀11"), QStringLiteral("-0.17"));
    EXPECT_EQ(shownOn(0, "함수정밀12"), QStringLiteral("0.17"));
    EXPECT_EQ(shownOn(0, "표면평균1"), QStringLiteral("2.8"));
    EXPECT_EQ(shownOn(0, "표면정밀11"), QStringLiteral("-0.2"));
    EXPECT_EQ(shell::pv().var(QStringLiteral("s1_표면평균1")).number(), 2.8);
    EXPECT_EQ(stored(QStringLiteral("s1_gcsw12")), 488.0);
    // G2 time 3: a lone second repetition is its own mean.
    EXPECT_EQ(shownOn(3, "함수평균3"), QStringLiteral("4.51"));
    EXPECT_EQ(shownOn(3, "표면평균3"), QStringLiteral("3.0"));
    // The coarse pages have no time 4.
    EXPECT_EQ(box(2, "함수평균4"), nullptr);
    EXPECT_EQ(box(2, "g1_ti4"), nullptr);
    EXPECT_NE(box(1, "s2_ti4"), nullptr);
    // A result typed over is not kept.
    typeOn(0, "함수평균1", "9.99");
    EXPECT_EQ(shownOn(0, "함수평균1"), QStringLiteral("4.34"));
    EXPECT_FALSE(form->table().hasPending());
}

TEST_F(Gulpyo2FormTest, ATypedMeanSurfaceWaterRewritesThatTimesDryMasses)
{
    addDocument({{"s2_hub", 1.5}, {"s2_gswt21", 500.0}, {"s2_gcsw21", 480.0}, {"s2_gswt11", 500.0}, {"s2_gcsw11", 490.0}});
    open();
    typeOn(1, "표면평균2", "2.0");
    // Z' = 3.53: 500 / 1.0353 = 483.0; shown again 3.52 and 2.0
    EXPECT_EQ(stored(QStringLiteral("s2_gcsw21")), 483.0);
    EXPECT_EQ(stored(QStringLiteral("s2_gcsw22")), 0.0);  // no mass before drying: stays
    EXPECT_EQ(shownOn(1, "함수21"), QStringLiteral("3.52"));
    EXPECT_EQ(shownOn(1, "표면평균2"), QStringLiteral("2.0"));
    EXPECT_EQ(stored(QStringLiteral("s2_gcsw11")), 490.0);  // time 1 keeps its weighing
    // Passing through the mean box rewrites nothing.
    typeOn(1, "s2_gcsw21", "480");
    QLineEdit *mean = box(1, "표면평균2");
    mean->setFocus();
    QTest::keyClick(mean, Qt::Key_Return);
    QTest::keyClick(mean, Qt::Key_Tab);
    EXPECT_EQ(stored(QStringLiteral("s2_gcsw21")), 480.0);
}

TEST_F(Gulpyo2FormTest, WhatCannotBeAReadingIsRefusedAndTold)
{
    addDocument({{"s1_hub", 1.5}, {"s1_gswt11", 500.0}, {"s1_gcsw11", 480.0}});
    open();
    const struct {
        const char *box, *typed, *told;
    } cases[] = {
        {"s1_gcsw11", "520", "S1 1회 건조전 질량(1)"},  // dry above wet
        {"s1_gswt11", "-500", "(1) 건조전 시료의 질량(g) (m)"},  // a mass takes no sign
        {"s1_ti1", "-9:00", "S1 측정시간 1"},           // nor does a time
        {"표면평균1", "-200", "S1 1회"},                 // a moisture of -100 % or below
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        fx.prompter.messages.clear();
        typeOn(0, c.box, c.typed);
        ASSERT_EQ(fx.prompter.messages.size(), 1);
        EXPECT_TRUE(fx.prompter.messages[0].contains(QString::fromUtf8(c.told))) << fx.prompter.messages[0].toStdString();
    }
    EXPECT_EQ(stored(QStringLiteral("s1_gswt11")), 500.0);
    EXPECT_EQ(stored(QStringLiteral("s1_gcsw11")), 480.0);
}

TEST_F(Gulpyo2FormTest, TheQuickPrintTakesTheFineOrTheCoarseSheet)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("GULPYO2.json")));
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("GULPYO21.json")));
    addDocument({{"s1_hub", 1.5}, {"s1_ti1", "09:00"}, {"s1_gswt11", 500.0}, {"s1_gcsw11", 480.0}, {"g1_hub", 0.8},
                 {"g1_ti1", "10:00"}, {"g1_gswt11", 3000.0}, {"g1_gcsw11", 2940.0}});
    open();
    auto *guljan = form->findChild<QComboBox *>(QStringLiteral("GulJan"));
    ASSERT_NE(guljan, nullptr);
    EXPECT_EQ(guljan->currentText(), QStringLiteral("잔골재 표면수"));
    {
        vmz::test::PdfOutput pdf(folder.file(QStringLiteral("fine.pdf")));
        QString failure;
        ASSERT_TRUE(vmz::test::quickPrintInto(*form, pdf, &failure)) << failure.toStdString();
        const QString text = vmz::test::pdfText(pdf.path());
        EXPECT_TRUE(text.contains(QStringLiteral("잔골재 표면수 시험 성적서"))) << text.toStdString();
        // S1 time 1, repetition 1: 4.17, deviation 0.00, 2.6, 0.0; the means beside the time.
        const QStringList lines = text.section(QStringLiteral("정밀도"), 2).split(u'\n');
        EXPECT_EQ(lines.value(1).simplified(), QStringLiteral("1 500.0 480.0 4.17 0.00 2.6 0.0")) << text.toStdString();
        EXPECT_EQ(lines.value(2).simplified(), QStringLiteral("09:00 4.17 2.6")) << text.toStdString();
        // The times not measured print no masses: no 0.0 for a run not made.
        for (const QString &line : lines)
            EXPECT_FALSE(line.simplified().split(u' ').contains(QStringLiteral("0.0")) &&
                         !line.simplified().startsWith(u'1'))
                << line.toStdString() << "\n" << text.toStdString();
        // On the screen too: time 2 of S1 shows its masses blank.
        EXPECT_EQ(shownOn(0, "s1_gswt21"), QString());
    }
    guljan->setCurrentIndex(1);
    vmz::test::PdfOutput pdf(folder.file(QStringLiteral("coarse.pdf")));
    QString failure;
    ASSERT_TRUE(vmz::test::quickPrintInto(*form, pdf, &failure)) << failure.toStdString();
    const QString text = vmz::test::pdfText(pdf.path());
    EXPECT_TRUE(text.contains(QStringLiteral("굵은골재 표면수 시험 성적서"))) << text.toStdString();
    // G1 time 1: 60 / 2940 = 2.04; (2.04 - 0.8) / 1.008 = 1.23
    EXPECT_TRUE(text.contains(QStringLiteral("2.04"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1.2"))) << text.toStdString();
}

}  // namespace
