// The 5 mm sieve test `jno4` driven offscreen, opened from the group form as a user does:
// shares and means from weighed masses, a typed share rewriting its own sample only, refusals,
// and the certificate read back from its PDF.
#include "moisture/Jno4Form.h"
#include "moisture_form_test.h"

#include "report_capture.h"

using namespace vmz;
using namespace vmz::moisture;

namespace {

class Jno4FormTest : public moisture::test::MoistureFormTest<Jno4Form> {
protected:
    Jno4FormTest() : MoistureFormTest(jno4TableDef(), QStringLiteral("5mm잔유량/통과량")) {}
};

TEST_F(Jno4FormTest, WeighedMassesGiveTheSharesAndTheMeans)
{
    addDocument({});
    open();
    EXPECT_EQ(shell::pv().finame.text(), QStringLiteral("JNO4"));
    // Nothing weighed: no share and no mean.
    for (const char *mean : {"Text5", "Text10", "Text17", "Text24"})
        EXPECT_EQ(shown(mean), QString()) << mean;
    EXPECT_EQ(shown("Text3"), QString());
    EXPECT_EQ(shell::pv().var(QStringLiteral("kk1")).text(), QString());
    EXPECT_EQ(shell::pv().var(QStringLiteral("v_g1")).text(), QString());

    type("잔중량1", "500");
    type("잔류량1", "12.34");
    type("잔중량2", "500");
    EXPECT_EQ(shown("Text3"), QStringLiteral("2.5"));
    EXPECT_EQ(shown("Text5"), QStringLiteral("2.5"));  // sample 2 holds no retained mass yet
    type("잔류량2", "13.5");
    EXPECT_EQ(shown("Text4"), QStringLiteral("2.7"));
    EXPECT_EQ(shown("Text5"), QStringLiteral("2.6"));
    EXPECT_EQ(shell::pv().var(QStringLiteral("kk1")).text(), QStringLiteral("    2.6"));
    EXPECT_EQ(stored(QStringLiteral("gcsw1")), 12.34);
    // G2's second sample alone is its mean: 20.0 of 500.0 is 4.0.
    type("Text23", "500");
    type("Text22", "20");
    EXPECT_EQ(shown("Text21"), QStringLiteral("4.0"));
    EXPECT_EQ(shown("Text24"), QStringLiteral("4.0"));
    // A mean typed over shows the computed one again and writes nothing.
    type("Text5", "9.9");
    EXPECT_EQ(shown("Text5"), QStringLiteral("2.6"));
    EXPECT_FALSE(form->table().hasPending());
}

TEST_F(Jno4FormTest, ATypedShareRewritesItsOwnSampleOnly)
{
    addDocument({{"gswt1", 500.0}, {"gcsw1", 12.34}, {"gswt3", 600.0}, {"gcsw3", 20.0}});
    open();
    type("Text2", "4.5");
    EXPECT_EQ(field(QStringLiteral("gcsw3")), 27.0);
    EXPECT_EQ(stored(QStringLiteral("gcsw3")), 27.0);
    EXPECT_EQ(shown("Text2"), QStringLiteral("4.5"));
    EXPECT_EQ(shown("Text10"), QStringLiteral("4.5"));
    // Sample 1, shown 2.5, keeps its weighed 12.34 g.
    EXPECT_EQ(stored(QStringLiteral("gcsw1")), 12.34);
    EXPECT_EQ(shell::pv().var(QStringLiteral("GG3")).number(), 4.5);
    EXPECT_EQ(shell::pv().var(QStringLiteral("GG1")).number(), 2.5);

    // Passing through a share box, Tab or Enter, rewrites nothing.
    auto *box = form->findChild<QLineEdit *>(QStringLiteral("Text3"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(field(QStringLiteral("gcsw1")), 12.34);
}

TEST_F(Jno4FormTest, WhatCannotBeAReadingIsRefusedAndTold)
{
    addDocument({{"gswt1", 500.0}, {"gcsw1", 12.34}, {"gcsw4", 3.0}});
    open();
    const struct {
        const char *box, *typed, *told;
    } cases[] = {
        {"Text3", "120", "S1 측정치 1"},  // a share above 100
        {"Text7", "2.0", "S2 측정치 2"},  // a share for a sample without mass
        {"잔중량1", "-500", "잔 골 재 질 량 (g) 측 정 치 1:"},  // a mass takes no sign, named as shown
        {"Text3", "-1", "5mm 체 잔류율 (%) 측 정 치 1:"},     // nor a share
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        fx.prompter.messages.clear();
        type(c.box, c.typed);
        ASSERT_EQ(fx.prompter.messages.size(), 1);
        EXPECT_TRUE(fx.prompter.messages[0].contains(QString::fromUtf8(c.told))) << fx.prompter.messages[0].toStdString();
    }
    EXPECT_EQ(shown("Text3"), QStringLiteral("2.5"));
    EXPECT_EQ(stored(QStringLiteral("gswt1")), 500.0);
    EXPECT_EQ(stored(QStringLiteral("gcsw1")), 12.34);
    EXPECT_EQ(stored(QStringLiteral("gcsw4")), 3.0);
}

TEST_F(Jno4FormTest, TheCertificatePrintsTheSharesAndMeans)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("JNO4.json")));
    addDocument({{"gswt1", 500.0}, {"gcsw1", 12.34}, {"gswt2", 500.0}, {"gcsw2", 13.5}, {"gswt7", 5000.0},
                 {"gcsw7", 250.0}});
    open();
    vmz::test::PdfOutput pdf(folder.file(QStringLiteral("jno4.pdf")));
    QString failure;
    ASSERT_TRUE(vmz::test::quickPrintInto(*form, pdf, &failure)) << failure.toStdString();
    const QString text = vmz::test::pdfText(pdf.path());
    EXPECT_TRUE(text.contains(QStringLiteral("5㎜체 잔류량 및 통과량 시험 성적서"))) << text.toStdString();
    const auto row = [&](const QString &after, const QString &caption) {
        return text.section(after, 1, 1).section(caption, 1, 1).section(u'\n', 0, 0).simplified();
    };
    EXPECT_EQ(row(QStringLiteral("S1"), QStringLiteral("잔류량 (g)")), QStringLiteral("12.34 13.50 2.6"));
    EXPECT_EQ(row(QStringLiteral("S1"), QStringLiteral("잔류율 (%)")), QStringLiteral("2.5 2.7"));
    // Sample 8 was not weighed: no share printed for it.
    EXPECT_EQ(row(QStringLiteral("G2"), QStringLiteral("잔류율 (%)")), QStringLiteral("5.0"));
    // S2 was not weighed at all: no share and no mean.
    EXPECT_EQ(row(QStringLiteral("S2"), QStringLiteral("잔류율 (%)")), QString());
    // G2's mean stands beside its retained masses: one weighed sample, its own share.
    EXPECT_EQ(row(QStringLiteral("G2"), QStringLiteral("잔류량 (g)")), QStringLiteral("250.00 0.00 5.0"));
}

}  // namespace
