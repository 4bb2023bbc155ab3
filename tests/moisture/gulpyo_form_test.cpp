// The coarse-aggregate surface-water test `gulpyo` driven offscreen from its group button:
// results of each run, the dry masses rewritten only from a typed result, refusals, the cyan
// row of the document shown, and the certificate read back from its PDF.
#include "moisture/GulpyoForm.h"
#include "moisture_form_test.h"

#include "report_capture.h"

#include <QLabel>
#include <QTableView>

using namespace vmz;
using namespace vmz::moisture;

namespace {

class GulpyoFormTest : public moisture::test::MoistureFormTest<GulpyoForm> {
protected:
    GulpyoFormTest() : MoistureFormTest(gulpyoTableDef(), QStringLiteral("굵은골재표면수")) {}
};

TEST_F(GulpyoFormTest, EachRunShowsItsAbsorptionMoistureAndSurfaceWater)
{
    addDocument({{"gswt11", 0.0}, {"gcsw11", 1000.0}, {"gswt21", 2070.0}, {"gcsw21", 2000.0}});
    open();
    EXPECT_EQ(shell::pv().finame.text(), QStringLiteral("GULPYO"));
    type("ti1", "09:30");
    type("표건시료중량", "1012");
    type("건조시료중량", "1000");
    type("골재중량", "2070");
    type("건조후시료중량", "2000");
    // 1.20 and 3.5: 2.3 / 1.012 = 2.27
    EXPECT_EQ(shown("TEXT1"), QStringLiteral("1.20"));
    EXPECT_EQ(shown("TEXT2"), QStringLiteral("3.5"));
    EXPECT_EQ(shown("TEXT3"), QStringLiteral("2.3"));
    EXPECT_EQ(shell::pv().var(QStringLiteral("v_g4")).text(), QStringLiteral(" 2.3"));
    EXPECT_EQ(form->labelText(QStringLiteral("표면수율1")), QStringLiteral("2.3"));
    EXPECT_EQ(stored(QStringLiteral("gcsw2")), 2000.0);
    // Run 2 has mass (2) without (1): absorption -100 and no surface water.
    EXPECT_EQ(shown("text11"), QStringLiteral("-100.00"));
    EXPECT_EQ(shown("text31"), QString());
    EXPECT_EQ(shell::pv().var(QStringLiteral("v_g41")).text(), QStringLiteral("    "));
    // Run 3 was not weighed: no result.
    EXPECT_EQ(shown("text12"), QString());
    EXPECT_EQ(shown("text32"), QString());
    // A surface water beyond four characters shows its asterisks, not 0.
    type("gswt13", "100");
    type("gswt23", "9000");
    type("gcsw23", "50");
    EXPECT_EQ(shown("text33"), QStringLiteral("****"));
    // A moisture content typed over is not kept.
    type("TEXT2", "9.9");
    EXPECT_EQ(shown("TEXT2"), QStringLiteral("3.5"));
    EXPECT_FALSE(form->table().hasPending());
}

TEST_F(GulpyoFormTest, TypedResultsRewriteTheDryMassesOfTheirRunOnly)
{
    addDocument({{"gswt1", 1000.0}, {"gcsw1", 990.0}, {"gswt2", 2000.0}, {"gcsw2", 1950.0}, {"gswt11", 1000.0},
                 {"gcsw11", 980.0}, {"gswt21", 2000.0}, {"gcsw21", 1900.0}});
    open();
    type("TEXT1", "1.50");
    type("TEXT3", "2.0");
    // m = 2.0 x 1.015 + 1.50 = 3.53: B = 985.2, D = 1931.8; shown again 1.50, 3.5 and 2.0
    EXPECT_EQ(stored(QStringLiteral("gcsw1")), 985.2);
    EXPECT_EQ(stored(QStringLiteral("gcsw2")), 1931.8);
    EXPECT_EQ(shown("TEXT1"), QStringLiteral("1.50"));
    EXPECT_EQ(shown("TEXT2"), QStringLiteral("3.5"));
    EXPECT_EQ(shown("TEXT3"), QStringLiteral("2.0"));
    EXPECT_EQ(stored(QStringLiteral("gcsw11")), 980.0);  // run 2 keeps its weighings
    EXPECT_EQ(stored(QStringLiteral("gcsw21")), 1900.0);

    // Passing through the result boxes rewrites nothing.
    type("gcsw11", "981");
    for (const char *name : {"text11", "text31"}) {
        auto *box = form->findChild<QLineEdit *>(QString::fromUtf8(name));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    EXPECT_EQ(stored(QStringLiteral("gcsw11")), 981.0);
    EXPECT_EQ(stored(QStringLiteral("gcsw21")), 1900.0);

    // An absorption of 0: the dry mass is the mass itself.
    type("text11", "0");
    EXPECT_EQ(stored(QStringLiteral("gcsw11")), 1000.0);
    EXPECT_EQ(shown("text11"), QStringLiteral("0.00"));
}

TEST_F(GulpyoFormTest, WhatCannotBeAReadingIsRefusedAndTold)
{
    addDocument({{"gswt1", 1000.0}, {"gcsw1", 990.0}, {"gswt2", 2000.0}, {"gcsw2", 1950.0}});
    open();
    const struct {
        const char *box, *typed, *told;
    } cases[] = {
        {"건조시료중량", "1010", "표건상태 시료 질량(1) 1회"},  // dry above saturated-surface-dry
        {"건조후시료중량", "2100", "공기중 질량(4) 1회"},
        {"표건시료중량", "-1000", "(1) 표건상태의 시료 질량 (g) 1 회:"},  // a mass takes no sign
        {"ti1", "-9:00", "측정시간 1"},            // nor does a time
        {"TEXT3", "-150", "1회"},                  // a moisture of -100 % or below
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        fx.prompter.messages.clear();
        type(c.box, c.typed);
        ASSERT_EQ(fx.prompter.messages.size(), 1);
        EXPECT_TRUE(fx.prompter.messages[0].contains(QString::fromUtf8(c.told))) << fx.prompter.messages[0].toStdString();
    }
    EXPECT_EQ(stored(QStringLiteral("gswt1")), 1000.0);
    EXPECT_EQ(stored(QStringLiteral("gcsw1")), 990.0);
    EXPECT_EQ(stored(QStringLiteral("gcsw2")), 1950.0);
    EXPECT_EQ(shown("TEXT1"), QStringLiteral("1.01"));
}

TEST_F(GulpyoFormTest, TheRowOfTheDocumentShownIsCyanAndTheCertificatePrintsTheRuns)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("GULPYO.json")));
    addDocument({{"ti1", "09:30"}, {"gswt1", 1012.0}, {"gcsw1", 1000.0}, {"gswt2", 2070.0}, {"gcsw2", 2000.0}});
    open();
    const QModelIndex row = form->grid()->model()->index(0, 0);
    EXPECT_EQ(row.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 255));
    vmz::test::PdfOutput pdf(folder.file(QStringLiteral("gulpyo.pdf")));
    QString failure;
    ASSERT_TRUE(vmz::test::quickPrintInto(*form, pdf, &failure)) << failure.toStdString();
    const QString text = vmz::test::pdfText(pdf.path());
    EXPECT_TRUE(text.contains(QStringLiteral("굵은 골재 표면수 시험 성적서"))) << text.toStdString();
    const auto row_ = [&](const QString &caption) { return text.section(caption, 1, 1).section(u'\n', 0, 0).simplified(); };
    // Runs 2 to 4 were not weighed: their results stay blank.
    EXPECT_EQ(row_(QStringLiteral("x 100")), QStringLiteral("1.20")) << text.toStdString();
    EXPECT_EQ(row_(QStringLiteral("x 100%")), QStringLiteral("3.5"));
    EXPECT_EQ(row_(QStringLiteral("(3)/100]%")), QStringLiteral("2.3"));
    EXPECT_TRUE(text.contains(QStringLiteral("09:30")));
}

}  // namespace
