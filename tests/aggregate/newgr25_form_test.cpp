// The coarse sieve analysis form `newgr25` driven offscreen: a document graded as it opens,
// the specification picked, masses and passing percentages typed, limits edited, and the
// certificate printed through the quick print.
#include "aggregate/GradingCurve.h"
#include "aggregate/Newgr25Form.h"
#include "aggregate/aggregate_forms.h"
#include "documents/HeaderPicker.h"
#include "documents/document_prompts.h"
#include "form_capture.h"
#include "newgr5_fixture.h"
#include "platform/report/sinks.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"
#include "shell/form_registry.h"
#include "shell/pub_var.h"
#include "shell/scratch_tables.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

// A 25 mm gravel band: limits on 40, 25, 13, 5 and 2.5 mm; none on 50, 20, 10, 1.25 mm and
// the pan.
constexpr CoarseLimits kGravelBand{
    {{0, 0}, {100, 100}, {100, 95}, {0, 0}, {60, 25}, {0, 0}, {10, 0}, {5, 0}, {0, 0}, {0, 0}}};
// 10000 g: cumulative retained 0, 0, 3, 3, 55, 55, 93, 98, 98 %.
constexpr CoarseMasses kGravel{0, 0, 300, 0, 5200, 0, 3800, 500, 0, 200};
const QString kDoc = QStringLiteral("2026122601");

class Newgr25FormTest : public ::testing::Test {
protected:
    Newgr25FormTest() : fx(folder.path()) {}

    QStringList shownRow(const QString &prefix, int rows = 9)
    {
        QStringList out;
        for (int i = 1; i <= rows; ++i)
            out << fx.shown(prefix + QString::number(i));
        return out;
    }
    QList<double> storedMasses()
    {
        QList<double> out;
        for (int i = 1; i <= 10; ++i)
            out << fx.stored(kDoc, QStringLiteral("JR%1").arg(i), QStringLiteral("NEWGR25")).toDouble();
        return out;
    }
    void pickSpec(Newgr25Form &form, const QString &code)
    {
        auto *picker = form.findChild<documents::HeaderPicker *>(QStringLiteral("규격명1"));
        ASSERT_NE(picker, nullptr);
        picker->codeBox()->setEditText(code);
        picker->pick();
    }

    vmz::test::TempFolder folder;
    Newgr5Folder fx;
    // What the form tells, instead of message boxes.
    TellingPrompter told;
    documents::ScopedDocumentPrompter scopedTold{&told};
};

}  // namespace

TEST_F(Newgr25FormTest, OpensOnTheLastDocumentAndShowsItsGrading)
{
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    fx.addCoarseDocument(kDoc, QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravel);
    Newgr25Form &form = fx.openCoarseForm();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("골재조립율"));
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("10000.0"));
    // Every row shows its passing values, those without limits too, as the certificate
    // prints them.
    EXPECT_EQ(shownRow(QStringLiteral("통과율")),
              (QStringList{"100.0", "100.0", "97.0", "97.0", "45.0", "45.0", "7.0", "2.0", "2.0"}));
    EXPECT_EQ(shownRow(QStringLiteral("통과량")),
              (QStringList{"10000.0", "10000.0", "9700.0", "9700.0", "4500.0", "4500.0", "700.0", "200.0", "200.0"}));
    EXPECT_EQ(shownRow(QStringLiteral("잔류율")),
              (QStringList{"0.0", "0.0", "3.0", "3.0", "55.0", "55.0", "93.0", "98.0", "98.0"}));
    // A sieve whose band is blank shows blank limits, as the certificate prints them.
    EXPECT_EQ(shownRow(QStringLiteral("상한")),
              (QStringList{"", "100.0", "100.0", "", "60.0", "", "10.0", "5.0", ""}));
    // The standard sieves: 0 (40) + 3 (20) + 55 (10) + 93 (5) + 98 (2.5) + 98 (1.25) + 300,
    // FM 6.47.
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("6.47"));
    // The verdict and the FM range show as the certificate prints them.
    EXPECT_EQ(fx.shown(QStringLiteral("판정")), kCoarseSievePass);
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("조립율기준"))->text(), QStringLiteral("조립율 판정기준: 6.00 이상 8.00 이하"));

    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), kCoarseSievePass);
    EXPECT_EQ(pv().var(QStringLiteral("fm")).text(), QStringLiteral("6.47"));
    EXPECT_TRUE(pv().var(QStringLiteral("JJong")).text().startsWith(QStringLiteral("25mm 자갈")));
    EXPECT_TRUE(pv().var(QStringLiteral("JJong")).text().endsWith(QStringLiteral("굵은 골재")));
    EXPECT_EQ(pv().var(QStringLiteral("AAGG")).text().trimmed(), QStringLiteral("25mm 자갈"));
    EXPECT_EQ(pv().var(QStringLiteral("t5")).text(), QStringLiteral(" 4500.0"));
    EXPECT_EQ(pv().var(QStringLiteral("j4")).number(), 97.0);  // the print value keeps it
    EXPECT_EQ(pv().var(QStringLiteral("체개수")).number(), 9.0);

    // The curve table is this copy's own GR_CURVE, with the chart of a "25" name leaving out
    // the 20 and 10 mm rows.
    EXPECT_TRUE(QFile::exists(QDir(shell::scratchFolder(QStringLiteral("GRDBF"))).filePath(QStringLiteral("GR_CURVE.db"))));
    store::Cursor &curve = shell::session().slot(kCurveSlot);
    ASSERT_EQ(curve.count(), 9);
    curve.first();
    EXPECT_TRUE(curve.text(u"gen1").startsWith(QStringLiteral("\t 1.6\t 1.4\t 1.1\t 0.7\t 0.4\r\n"))) << curve.text(u"gen1").toStdString();
    EXPECT_TRUE(form.curve()->hasDrawing());
    EXPECT_FALSE(form.table().hasPending());
}

TEST_F(Newgr25FormTest, TheSpecificationNameCaptionsTheThirdRow)
{
    // The name captions the row; the FM stays on the standard sieves whatever the name.
    const struct {
        const char *code, *name, *row, *axis;
        const char *fm;
    } cases[] = {
        {"0001", "부순 32mm", "30mm", "30", "6.47"},
        {"0002", "부순 25mm", "25mm", "25", "6.47"},
        {"0003", "32mm 자갈", "25mm", "25", "6.47"},
        {"0004", "부순 20-32", "30mm", "30", "6.47"},
    };
    for (const auto &c : cases)
        fx.addCoarseSpec(QString::fromUtf8(c.code), QString::fromUtf8(c.name), kGravelBand);
    fx.addCoarseDocument(kDoc, QStringLiteral("0002"), QStringLiteral("부순 25mm"), kGravel);
    Newgr25Form &form = fx.openCoarseForm();
    auto *row3 = form.findChild<QLabel *>(QStringLiteral("체크기3"));
    auto *axis = form.findChild<QLabel *>(QStringLiteral("label19"));
    ASSERT_NE(row3, nullptr);
    ASSERT_NE(axis, nullptr);
    for (const auto &c : cases) {
        pickSpec(form, QString::fromUtf8(c.code));
        EXPECT_EQ(row3->text(), QString::fromUtf8(c.row)) << c.name;
        EXPECT_EQ(axis->text(), QString::fromUtf8(c.axis)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QString::fromUtf8(c.fm)) << c.name;
    }
}

TEST_F(Newgr25FormTest, TypedMassesThePansTooRegradeAndCommit)
{
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    fx.addCoarseDocument(kDoc, QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravel);
    Newgr25Form &form = fx.openCoarseForm();

    fx.type(QStringLiteral("남은량3"), QStringLiteral("800"));
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("10500.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("통과율3")), QStringLiteral("92.4"));
    EXPECT_EQ(storedMasses(), (QList<double>{0, 0, 800, 0, 5200, 0, 3800, 500, 0, 200}));

    // The pan's mass is graded and stored as it is left, as every other mass is.
    fx.type(QStringLiteral("남은량10"), QStringLiteral("700"));
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("11000.0"));
    EXPECT_EQ(storedMasses(), (QList<double>{0, 0, 800, 0, 5200, 0, 3800, 500, 0, 700}));
    EXPECT_FALSE(form.table().hasPending());
    // A negative mass is refused naming its box by its sieve and column.
    fx.type(QStringLiteral("남은량1"), QStringLiteral("-5"));
    ASSERT_EQ(told.told.size(), 1);
    EXPECT_TRUE(told.told.first().startsWith(QStringLiteral("50mm 잔 류 량(g):"))) << told.told.first().toStdString();
    EXPECT_EQ(storedMasses().first(), 0.0);
}

TEST_F(Newgr25FormTest, TypedPercentagesRewriteTheMassesToATenthOfAGram)
{
    CoarseLimits open{};
    for (int i = 0; i < 9; ++i)
        open[size_t(i)] = {100, 0};
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("40mm 자갈"), open);
    // Cumulative retained 0, 5, 30, 50, 70, 80, 95, 98, 99 % of 10000 g.
    fx.addCoarseDocument(kDoc, QStringLiteral("0001"), QStringLiteral("40mm 자갈"),
                         {0, 500, 2500, 2000, 2000, 1000, 1500, 300, 100, 100});
    Newgr25Form &form = fx.openCoarseForm();
    TellingPrompter prompter;
    documents::ScopedDocumentPrompter scoped(&prompter);
    const QList<double> weighed{0, 500, 2500, 2000, 2000, 1000, 1500, 300, 100, 100};

    // Clicks into the passing boxes of rows 3 to 10 hand over nothing the tester did not type.
    for (int row : {3, 9, 10})
        QTest::mouseClick(fx.edit(QStringLiteral("통과율%1").arg(row)), Qt::LeftButton);
    EXPECT_EQ(storedMasses(), weighed);

    // A sample mass typed, then a percentage: every mass derived again to 0.1 g and committed.
    fx.type(QStringLiteral("시료량"), QStringLiteral("1234"));
    fx.type(QStringLiteral("통과율2"), QStringLiteral("95"));
    const QList<double> rescaled{0, 61.7, 308.5, 246.8, 246.8, 123.4, 185.1, 37.0, 12.4, 12.3};
    EXPECT_EQ(storedMasses(), rescaled);
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("1234.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("통과율4")), QStringLiteral("50.0"));

    // A value typed and then clicked runs the same as leaving the box.
    QLineEdit *row5 = fx.edit(QStringLiteral("통과율5"));
    row5->setFocus();
    row5->selectAll();
    QTest::keyClicks(row5, QStringLiteral("40"));
    QTest::mouseClick(row5, Qt::LeftButton);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("JR5"), QStringLiteral("NEWGR25")).toDouble(), 123.4);
    EXPECT_EQ(fx.shown(QStringLiteral("통과율5")), QStringLiteral("40.0"));

    // Passing that rises from one row to the next would need a negative mass: refused, told once.
    const QList<double> before = storedMasses();
    fx.type(QStringLiteral("통과율6"), QStringLiteral("60"));
    EXPECT_EQ(prompter.told.size(), 1);
    EXPECT_EQ(storedMasses(), before);
    EXPECT_EQ(fx.shown(QStringLiteral("통과율6")), QStringLiteral("20.0"));
    EXPECT_FALSE(form.table().hasPending());
}

// A gravel weighed on rows without limits too (20, 10 and 1.25 mm): 10000 g, passing 100, 100,
// 97, 82, 45, 22, 7, 2, 1.5.
const CoarseMasses kWeighedGravel{0, 0, 300, 1500, 3700, 2300, 1500, 500, 50, 150};

// A first-run document (no specification chosen): a typed passing percentage has nothing to
// be turned into masses by. Nothing is written, the tester is told what is missing, and no
// verdict is made up; the screen shows the passing and the FM (of the masses alone) the print
// prints.
TEST_F(Newgr25FormTest, ABackCalculationWithoutASpecificationWritesNothingAndSaysWhatIsMissing)
{
    fx.addCoarseDocument(kDoc, QString(), QString(), kWeighedGravel);
    Newgr25Form &form = fx.openCoarseForm();
    const QList<double> weighed(kWeighedGravel.begin(), kWeighedGravel.end());
    EXPECT_EQ(fx.shown(QStringLiteral("통과율4")), QStringLiteral("82.0"));  // 20 mm, no limits
    // 0 + 18 + 78 + 93 + 98 + 98.5 + 300 = 685.5.
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("6.86"));

    fx.type(QStringLiteral("통과율5"), QStringLiteral("45"));
    ASSERT_EQ(told.told.size(), 1);
    EXPECT_TRUE(told.told.first().contains(QStringLiteral("골재규격"))) << told.told.first().toStdString();
    EXPECT_EQ(storedMasses(), weighed);
    EXPECT_FALSE(form.table().hasPending());
    EXPECT_EQ(fx.shown(QStringLiteral("통과율5")), QStringLiteral("45.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("6.86"));

    PdfOutput output(folder.file(QStringLiteral("bare.pdf")));
    const QString text =
        quickPrintDense(form, folder.path(), QStringLiteral("NEWGR25"), output, folder.file(QStringLiteral("bare.pdf")));
    EXPECT_TRUE(text.contains(dense("20 mm 1500.0 18.0 8200.0 82.0"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("합격"))) << text.toStdString();
    EXPECT_TRUE(text.contains(dense("조 립 율 6.86"))) << text.toStdString();
    // The curve without limits is drawn: nothing for the error log.
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("edbf"))).entryList({QStringLiteral("*.err")}, QDir::Files).isEmpty());
}

// Without a specification the coarse sheet draws its passing curve without limit lines, on
// the screen and in the chart data the certificate prints, as the fine sheet does.
TEST_F(Newgr25FormTest, WithoutLimitsThePassingCurveIsDrawnOnScreenAndForThePrint)
{
    fx.addCoarseDocument(kDoc, QString(), QString(), kWeighedGravel);
    Newgr25Form &form = fx.openCoarseForm();
    ASSERT_TRUE(form.curve()->hasDrawing());
    EXPECT_EQ(form.curve()->pointY().size(), 8);
    store::Cursor &curve = shell::session().slot(kCurveSlot);
    ASSERT_TRUE(curve.first());
    const QStringList lines = curve.text(u"gen1").split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4) << curve.text(u"gen1").toStdString();
    EXPECT_EQ(lines[1].trimmed(), QString()) << "no upper limit line";
    EXPECT_EQ(lines[2].trimmed(), QString()) << "no lower limit line";
    EXPECT_TRUE(lines[3].contains(QStringLiteral(" 82.0"))) << lines[3].toStdString();  // 20 mm passing
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("edbf"))).entryList({QStringLiteral("*.err")}, QDir::Files).isEmpty());
}

// A typed passing percentage rewrites the masses of the rows with limits only: the 20, 10 and
// 1.25 mm rows keep what was weighed on them, and count in the cumulative masses below them.
TEST_F(Newgr25FormTest, RowsWithoutLimitsKeepTheirMassesWhenAPercentageIsTyped)
{
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    fx.addCoarseDocument(kDoc, QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kWeighedGravel);
    fx.openCoarseForm();
    fx.type(QStringLiteral("통과율5"), QStringLiteral("40"));
    EXPECT_TRUE(told.told.isEmpty()) << told.told.join(u'|').toStdString();
    // 13 mm: 60 % retained of 10000 g less the 1800 g above it; 5 mm: 93 % less 8300 g.
    EXPECT_EQ(storedMasses(), (QList<double>{0, 0, 300, 1500, 4200, 2300, 1000, 500, 50, 150}));
    EXPECT_EQ(fx.shown(QStringLiteral("통과율5")), QStringLiteral("40.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("통과율7")), QStringLiteral("7.0"));
}

// Every row of the sieve table shows what the certificate prints on its line: mass, retained,
// passing mass, passing and the limits, rows without limits too.
TEST_F(Newgr25FormTest, TheScreenShowsWhatTheCertificatePrints)
{
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    fx.addCoarseDocument(kDoc, QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kWeighedGravel);
    Newgr25Form &form = fx.openCoarseForm();
    PdfOutput output(folder.file(QStringLiteral("rows.pdf")));
    const QString text =
        quickPrintDense(form, folder.path(), QStringLiteral("NEWGR25"), output, folder.file(QStringLiteral("rows.pdf")));
    const QStringList sizes{"50", "40", "25", "20", "13", "10", "5", "2.5", "1.25"};
    for (int i = 1; i <= 9; ++i) {
        QString line = sizes[i - 1] + QStringLiteral("mm");
        for (const char *box : {"남은량", "잔류율", "통과량", "통과율", "상한", "하한"})
            line += fx.shown(QString::fromUtf8(box) + QString::number(i));
        EXPECT_TRUE(text.contains(line.remove(u' '))) << line.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("조립율") + fx.shown(QStringLiteral("조립율"))));
}

TEST_F(Newgr25FormTest, LimitEditsCommitTheSpecificationAndRefuseWrongValues)
{
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    fx.addCoarseDocument(kDoc, QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravel);
    fx.openCoarseForm();
    TellingPrompter prompter;
    documents::ScopedDocumentPrompter scoped(&prompter);

    fx.type(QStringLiteral("하한5"), QStringLiteral("50"));
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("HA5")).toDouble(), 50.0);
    // The pan's limits are kept too, though nothing judges them.
    fx.type(QStringLiteral("상한10"), QStringLiteral("1"));
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("SA10")).toDouble(), 1.0);
    // Lower above upper: reverted, told.
    fx.type(QStringLiteral("하한5"), QStringLiteral("70"));
    EXPECT_EQ(prompter.told.size(), 1);
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("HA5")).toDouble(), 50.0);
    EXPECT_EQ(fx.shown(QStringLiteral("하한5")), QStringLiteral("50.0"));
    // Judged at the next grading: 13 mm passes 45.0, below 50.
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), kCoarseSievePass);
    fx.type(QStringLiteral("남은량1"), QStringLiteral("0"));
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), kFail);
}

TEST_F(Newgr25FormTest, TheLaunchersOpenTheFormByName)
{
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    fx.addCoarseDocument(kDoc, QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravel);
    installAggregateForms();
    const shell::FormInfo *info = shell::findForm(QStringLiteral("newgr25"));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(bool(info->factory));
    std::unique_ptr<QWidget> opened(info->factory(nullptr));
    auto *form = dynamic_cast<Newgr25Form *>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("NEWGR25"));
    EXPECT_EQ(form->edit(QStringLiteral("조립율"))->text(), QStringLiteral("6.47"));
    form->close();
}

TEST_F(Newgr25FormTest, QuickPrintRendersTheCertificateWithItsChart)
{
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    fx.addCoarseDocument(kDoc, QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravel);
    Newgr25Form &form = fx.openCoarseForm();
    PdfOutput output(folder.file(QStringLiteral("certificate.pdf")));
    const QString text =
        quickPrintDense(form, folder.path(), QStringLiteral("NEWGR25"), output, folder.file(QStringLiteral("certificate.pdf")));
    for (const char *expected : {"굵은골재 조립율시험 성적서", "2026122601", "한빛건설", "조 립 율 6.47", "판    정 합  격",
                                 "골재규격 25mm 자갈", "골재구분 굵은골재", "시 료 량(g) 10000.0",
                                 "13mm 5200.0 55.0 4500.0 45.0 60.0 25.0", "PAN 200.0",
                                 "조립율 판정기준: 6.00 이상 8.00 이하", "입 도 곡 선"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
    // The name and the class word are no longer run together.
    EXPECT_FALSE(text.contains(dense("자갈굵은 골재"))) << text.toStdString();
    // The verdict as it is printed, its blanks kept: the coarse sieve analysis's two.
    EXPECT_TRUE(output.texts.contains(QStringLiteral("합  격"))) << output.texts.join(u'|').toStdString();
    EXPECT_FALSE(output.texts.contains(kPass));
    EXPECT_EQ(output.runs, 1);
    EXPECT_EQ(output.charts, 1);
}

// The certificate captions its third row and its curve's sieve lines as the screen does (a
// crushed 32 mm aggregate: 30mm and 30), and its curve's axis reads the sieve sizes, the
// coarsest on the left, never the logarithms the chart data hold.
TEST_F(Newgr25FormTest, TheCertificateCaptionsTheRowsAndTheCurveAsTheScreen)
{
    const struct {
        const char *code, *name, *row, *other;
    } cases[] = {{"0001", "25mm 자갈", "25mm", "30mm"}, {"0002", "부순 32mm", "30mm", "25mm"}};
    for (const auto &c : cases)
        fx.addCoarseSpec(QString::fromUtf8(c.code), QString::fromUtf8(c.name), kGravelBand);
    fx.addCoarseDocument(kDoc, QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravel);
    Newgr25Form &form = fx.openCoarseForm();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pickSpec(form, QString::fromUtf8(c.code));
        const QString row3 = form.findChild<QLabel *>(QStringLiteral("체크기3"))->text();
        ASSERT_EQ(row3, QString::fromUtf8(c.row));
        QStringList screenAxis;
        for (const QString &size : {"50", "40", "25", "20", "13", "10", "5.0", "2.5", "1.25"})
            screenAxis << (size == QStringLiteral("25") ? form.curve()->findChild<QLabel *>(QStringLiteral("label19"))->text()
                                                        : size);
        for (const QString &label : screenAxis) {
            bool onScreen = false;
            for (const QLabel *l : form.curve()->findChildren<QLabel *>())
                onScreen = onScreen || l->text() == label;
            EXPECT_TRUE(onScreen) << label.toStdString();
        }

        PdfOutput output(folder.file(QStringLiteral("rows.pdf")));
        const QString text =
            quickPrintDense(form, folder.path(), QStringLiteral("NEWGR25"), output, folder.file(QStringLiteral("rows.pdf")));
        EXPECT_TRUE(output.texts.contains(row3));
        EXPECT_FALSE(output.texts.contains(QString::fromUtf8(c.other)));
        EXPECT_TRUE(text.contains(row3 + fx.shown(QStringLiteral("남은량3")))) << text.toStdString();
        ASSERT_EQ(output.ticks.size(), 1);
        EXPECT_EQ(output.ticks.first(), screenAxis);
        // Read back from the page: the sizes left to right under the curve, no log values.
        const QString page = pdfText(folder.file(QStringLiteral("rows.pdf")));
        QString axisLine;
        for (const QString &line : page.split(u'\n'))
            if (line.contains(QStringLiteral("1.25")) && line.contains(QStringLiteral("13")) && !line.contains(u'%'))
                axisLine = line.simplified();
        EXPECT_EQ(axisLine, screenAxis.join(u' ')) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral(" 1.5 ")));
    }
}
