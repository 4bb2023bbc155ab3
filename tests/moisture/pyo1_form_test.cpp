// The daily surface-moisture log `pyo1` driven offscreen: runs entered from readings and from
// a typed result (drawn readings, their marks, tabbing through), refusals, the time rule, the
// plant line, a deletion and a save refused by another connection's write lock.
#include "moisture_fixture.h"

#include "form_steps.h"
#include "modal_driver.h"
#include "report_capture.h"
#include "platform/store/backend.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace vmz;
using namespace vmz::moisture;

namespace {

const QString kDoc = QStringLiteral("2026122801");

class Pyo1FormTest : public ::testing::Test {
protected:
    Pyo1FormTest() : fx(folder.path()) {}

    void type(const QString &box, const QString &text) { vmz::test::typeAndEnter(*fx.form, box, text); }
    QString shown(const QString &box) { return vmz::test::boxText(*fx.form, box); }
    double field(const char *name) { return fx.form->table().number(QString::fromUtf8(name)); }
    bool marked(const QString &box)
    {
        auto *mark = fx.form->findChild<QLabel *>(QStringLiteral("생성값") + box);
        return mark && !mark->isHidden();
    }

    vmz::test::TempFolder folder;
    moisture::test::MoistureFolder fx;
};

TEST_F(Pyo1FormTest, FineReadingsGiveTheDisplacedWaterAndTheMoisture)
{
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}});
    Pyo1Form &f = fx.openPyo1();
    ASSERT_NE(f.page(QStringLiteral("표면수s1")), nullptr);
    type(QStringLiteral("time1"), QStringLiteral("09:30"));
    type(QStringLiteral("bx1"), QStringLiteral("500"));
    type(QStringLiteral("cx1"), QStringLiteral("650"));
    type(QStringLiteral("dx1"), QStringLiteral("950"));
    type(QStringLiteral("bi1"), QStringLiteral("2.6"));
    // wet basis: (200.0 - 192.31) / (500 - 192.31) x 100 = 2.5
    EXPECT_EQ(shown(QStringLiteral("Text1")), QStringLiteral("200.0"));
    EXPECT_EQ(shown(QStringLiteral("Text5")), QStringLiteral("2.5"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("p1")).toDouble(), 2.5);
    EXPECT_EQ(shell::pv().var(QStringLiteral("CEX1")).text(), QStringLiteral("192.31"));
    EXPECT_FALSE(marked(QStringLiteral("bx1")));
    // The run on S2's page is run 5: its boxes are Text25 and Text37.
    type(QStringLiteral("time5"), QStringLiteral("13:00"));
    type(QStringLiteral("bx5"), QStringLiteral("500"));
    type(QStringLiteral("cx5"), QStringLiteral("650"));
    type(QStringLiteral("dx5"), QStringLiteral("900"));
    EXPECT_EQ(shown(QStringLiteral("Text25")), QStringLiteral("250.0"));
    EXPECT_EQ(shown(QStringLiteral("Text37")), QStringLiteral("50.0"));  // no density: E 0
}

TEST_F(Pyo1FormTest, ATypedMoistureDrawsMarkedMassesThatTabbingThroughKeeps)
{
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}, {"gtime1", "10:00"}, {"gdx1", 2.65}});
    Pyo1Form &f = fx.openPyo1();
    fx.draws = {0.5};
    type(QStringLiteral("Text9"), QStringLiteral("1.6"));
    // gbx 3020.0; 3020 x 100 / 101.6 / 2.65 x 1.65 = 1850.76 -> 1850.8; back: N 2972.5, 1.6
    EXPECT_EQ(field("gbx1"), 3020.0);
    EXPECT_EQ(field("gcx1"), 1850.8);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gp1")).toDouble(), 1.6);
    EXPECT_TRUE(marked(QStringLiteral("gbx1")));
    EXPECT_TRUE(marked(QStringLiteral("gcx1")));
    EXPECT_NE(fx.stored(kDoc, QStringLiteral("gen_mask")).toDouble(), 0);

    // Passing through the box again draws nothing.
    fx.draws = {0.9};
    auto *box = f.findChild<QLineEdit *>(QStringLiteral("Text9"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(field("gbx1"), 3020.0);

    // A mass weighed over the drawn one is a reading again.
    type(QStringLiteral("gbx1"), QStringLiteral("3030"));
    EXPECT_FALSE(marked(QStringLiteral("gbx1")));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gen_mask")).toDouble(), 0);
}

TEST_F(Pyo1FormTest, FineAndFiveMmBackCalculations)
{
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}, {"hon", 1}, {"time1", "09:00"}, {"cx1", 650.7}, {"bi1", 2.6},
                    {"jtime1", "08:00"}, {"jtime5", "08:10"}});
    fx.openPyo1();
    fx.draws = {0.5, 0.2};
    type(QStringLiteral("Text5"), QStringLiteral("5.0"));
    EXPECT_EQ(field("bx1"), 413.0);
    EXPECT_EQ(field("cx1"), 650.3);
    EXPECT_EQ(field("dx1"), 892.3);
    EXPECT_EQ(shown(QStringLiteral("Text1")), QStringLiteral("171.0"));
    EXPECT_EQ(field("p1"), 5.0);

    fx.draws = {0.537};
    type(QStringLiteral("Text29"), QStringLiteral("3.4"));
    EXPECT_EQ(field("jbx1"), 17.5);
    EXPECT_EQ(field("jax1"), 497.9);
    EXPECT_EQ(field("cho1"), 515.4);
    EXPECT_EQ(shown(QStringLiteral("Text17")), QStringLiteral("96.6"));
    EXPECT_TRUE(marked(QStringLiteral("jax1")));

    fx.draws = {0.488};
    type(QStringLiteral("Text21"), QStringLiteral("4.2"));
    EXPECT_EQ(field("jax5"), 217.3);
    EXPECT_EQ(field("jbx5"), 4955.9);
    EXPECT_EQ(shown(QStringLiteral("Text33")), QStringLiteral("95.8"));
}

TEST_F(Pyo1FormTest, BadInputIsRefusedNamingTheBoxAndDrawsNothing)
{
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}, {"hon", 1}, {"time1", "09:00"}, {"bx1", 500.0},
                    {"gtime1", "10:00"}, {"jtime1", "08:00"}, {"jax1", 490.0}, {"jbx1", 10.0}});
    fx.openPyo1();
    const struct {
        const char *box, *typed, *told;
    } cases[] = {
        {"Text29", "120", "S1 1회"},      // a 5 mm percentage above 100
        {"Text5", "-100", "S1 1회"},      // no sample mass solves it on the SSD basis
        {"Text9", "2.0", "G1 1회"},       // a coarse run without density
        {"bx1", "-5", nullptr},           // a mass takes no sign
        {"time1", "-9:00", "S1 1회"},     // nor does a time
        {"time1", "0900", "시:분"},       // a time is hours and minutes, as the other logs take it
        {"Text29", "-1", nullptr},        // nor a 5 mm percentage
        {"gcx2", "abc", nullptr},         // a mass on the G1 page is a number
        {"gcx2", "1234567", nullptr},     // of its width
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        fx.prompter.messages.clear();
        fx.draws = {0.1, 0.1};
        const QString before = shown(QString::fromUtf8(c.box));
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        ASSERT_EQ(fx.prompter.messages.size(), 1);
        if (c.told) {
            EXPECT_TRUE(fx.prompter.messages[0].contains(QString::fromUtf8(c.told)))
                << fx.prompter.messages[0].toStdString();
        }
        EXPECT_EQ(shown(QString::fromUtf8(c.box)), before);
        EXPECT_EQ(fx.draws.size(), 2u);  // nothing drawn
    }
    EXPECT_EQ(field("bx1"), 500.0);
    EXPECT_EQ(field("jax1"), 490.0);
}

// The G1 page as a user meets it: its tab shown, text typed into a mass and the box left by
// Tab; refused with a message, the mass as it was on the screen and in the row.
TEST_F(Pyo1FormTest, ATextInAMassOfTheGravelPageIsRefusedWhenTabbedOut)
{
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}, {"gtime2", "10:00"}, {"gcx2", 300.0}});
    Pyo1Form &f = fx.openPyo1();
    auto *strip = f.findChild<QTabWidget *>(QStringLiteral("측정"));
    ASSERT_NE(strip, nullptr);
    strip->setCurrentIndex(0);
    auto *box = f.findChild<QLineEdit *>(QStringLiteral("gcx2"));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(fx.prompter.messages.size(), 1);
    EXPECT_TRUE(fx.prompter.messages[0].contains(QStringLiteral("abc"))) << fx.prompter.messages[0].toStdString();
    EXPECT_EQ(shown(QStringLiteral("gcx2")), QStringLiteral("300.0"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gcx2")).toDouble(), 300.0);
}

// The one-step density boxes: a density typed once goes into the runs of its material, which
// are computed with it (a run not made keeps no reading, its density neither); a sign is
// refused.
TEST_F(Pyo1FormTest, OneDensityForEveryRunOfItsMaterial)
{
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}, {"gtime1", "10:00"}, {"gbx1", 1000.0}, {"gcx1", 630.0},
                    {"time1", "09:00"}});
    fx.openPyo1();
    for (const char *box : {"골재밀도일괄", "모래밀도일괄"})
        EXPECT_TRUE(fx.form->findChild<QLineEdit *>(QString::fromUtf8(box))->isVisible()) << box;
    type(QStringLiteral("골재밀도일괄"), QStringLiteral("2.65"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gdx1")).toDouble(), 2.65);
    EXPECT_NE(fx.stored(kDoc, QStringLiteral("gp1")).toDouble(), 0) << "run 1 computed with the density";
    type(QStringLiteral("모래밀도일괄"), QStringLiteral("2.6"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("bi1")).toDouble(), 2.6);
    // A run without its time keeps what the box gave it, as its density box shows.
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("bi2")).toDouble(), 2.6);
    fx.prompter.messages.clear();
    type(QStringLiteral("골재밀도일괄"), QStringLiteral("-2.6"));
    EXPECT_EQ(fx.prompter.messages.size(), 1);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gdx1")).toDouble(), 2.65);
}

// A run without a digit in its time keeps the readings the user typed, shows and stores no
// result, and the status bar names the time that is missing; the time typed, the run counts.
TEST_F(Pyo1FormTest, ARunWithoutADigitInItsTimeKeepsItsReadingsAndSaysWhatIsMissing)
{
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}, {"time1", "00:40"}, {"bx1", 500.0}, {"time2", "09:00"},
                    {"bx2", 500.0}, {"cx2", 650.0}, {"dx2", 950.0}, {"gtime3", "10:00"}, {"gbx3", 3000.0}});
    Pyo1Form &f = fx.openPyo1();
    EXPECT_EQ(field("bx1"), 500.0);  // a run at 00:40 is a run
    EXPECT_EQ(shell::lastStatusNotice(), QString());
    auto *time = f.findChild<QLineEdit *>(QStringLiteral("time2"));
    time->setFocus();
    time->selectAll();
    QTest::keyClick(time, Qt::Key_Delete);  // the user empties the time
    QTest::keyClick(time, Qt::Key_Return);
    EXPECT_EQ(field("bx2"), 500.0);
    EXPECT_EQ(shown(QStringLiteral("bx2")), QStringLiteral("500.0"));
    EXPECT_EQ(shown(QStringLiteral("Text2")), QString()) << "a run not made shows no result";
    EXPECT_EQ(field("p2"), 0.0);
    EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral("측정 시간이 없어 계산하지 않았습니다: S1 2회 측정 시간"));

    // The case: G1, 1회, masses typed without a time.
    type(QStringLiteral("gbx1"), QStringLiteral("500"));
    type(QStringLiteral("gcx1"), QStringLiteral("312"));
    EXPECT_EQ(shown(QStringLiteral("gbx1")), QStringLiteral("500.0"));
    EXPECT_EQ(shown(QStringLiteral("gcx1")), QStringLiteral("312.0"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gbx1")).toDouble(), 500.0);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gcx1")).toDouble(), 312.0);
    EXPECT_EQ(shell::lastStatusNotice(),
              QStringLiteral("측정 시간이 없어 계산하지 않았습니다: S1 2회 측정 시간, G1 1회 측정 시간"));

    // The times typed: both runs are computed and the notice goes.
    type(QStringLiteral("time2"), QStringLiteral("09:10"));
    type(QStringLiteral("gtime1"), QStringLiteral("09:20"));
    EXPECT_EQ(shown(QStringLiteral("Text2")), QStringLiteral("200.0"));
    EXPECT_EQ(shell::lastStatusNotice(), QString());
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gbx3")).toDouble(), 3000.0);
}

TEST_F(Pyo1FormTest, ThePlantLineShowsTheDocumentsAndAChoiceIsSaved)
{
    fx.addDocument({{"docuno", kDoc}});
    Pyo1Form &f = fx.openPyo1();
    // A log without its line takes line 1 at opening, saved with the first recompute.
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("bp")).toDouble(), 1.0);
    EXPECT_EQ(f.plantLine()->currentText(), QStringLiteral("1호기"));
    f.plantLine()->setCurrentIndex(1);
    emit f.plantLine()->activated(1);  // the user's choice
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("bp")).toDouble(), 2.0);
    EXPECT_FALSE(f.table().hasPending());
}

TEST_F(Pyo1FormTest, ALogWithoutDocumentsShowsTheSecondLine)
{
    Pyo1Form &f = fx.openPyo1();
    EXPECT_EQ(f.plantLine()->currentText(), QStringLiteral("2호기"));
}

TEST_F(Pyo1FormTest, FiveMmTimeBoxesMarkTheFocusButTheFirstS3Time)
{
    QVariantMap doc{{"docuno", kDoc}, {"bp", 1}};
    for (int k = 1; k <= 10; ++k)
        doc.insert(QStringLiteral("jtime%1").arg(k), QStringLiteral("09:00"));
    fx.addDocument(doc);
    Pyo1Form &log = fx.openPyo1();
    log.findChild<QTabWidget *>(QStringLiteral("측정"))->setCurrentWidget(log.page(kFiveMmPage));
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        auto *box = log.findChild<QLineEdit *>(QStringLiteral("jtime%1").arg(k));
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::TabFocusReason);
        QTest::qWait(0);
        const bool marks = k != 9;
        EXPECT_EQ(box->selectedText() == box->text(), marks) << box->selectedText().toStdString();
        EXPECT_EQ(box->styleSheet().contains(QStringLiteral("rgb(128, 255, 255)")), marks);
        log.findChild<QLineEdit *>(QStringLiteral("jax1"))->setFocus(Qt::TabFocusReason);
        QTest::qWait(0);
    }
}

TEST_F(Pyo1FormTest, ADeletionShowsTheRemainingDocumentRecomputed)
{
    fx.addDocument({{"docuno", QStringLiteral("2026122701")}, {"bp", 1}, {"time1", "09:00"}, {"bx1", 500.0},
                    {"cx1", 650.0}, {"dx1", 950.0}});
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}, {"time1", "09:00"}, {"bx1", 500.0}, {"cx1", 650.0}, {"dx1", 1000.0}});
    Pyo1Form &f = fx.openPyo1();
    EXPECT_EQ(shown(QStringLiteral("Text1")), QStringLiteral("150.0"));
    fx.prompter.answer = documents::Answer::Yes;
    vmz::test::whenModal([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("삭제"))->click(); });
    f.findChild<QPushButton *>(QStringLiteral("삭제"))->click();
    ASSERT_EQ(f.table().count(), 1);
    EXPECT_EQ(f.table().text(u"docuno").trimmed(), QStringLiteral("2026122701"));
    EXPECT_EQ(shown(QStringLiteral("Text1")), QStringLiteral("200.0"));
}

TEST_F(Pyo1FormTest, ASaveRefusedByTheLockWaitsAndLosesNothing)
{
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}, {"time1", "09:00"}});
    Pyo1Form &f = fx.openPyo1();
    auto holder = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    type(QStringLiteral("bx1"), QStringLiteral("500"));
    auto *notice = f.findChild<QLabel *>(QStringLiteral("저장대기"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(field("bx1"), 500.0);
    holder->backend().rollback();
    type(QStringLiteral("cx1"), QStringLiteral("650"));
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("bx1")).toDouble(), 500.0);
}

}  // namespace

namespace {

TEST_F(Pyo1FormTest, TheLogPrintsItsResultsAndTellsOfDrawnReadings)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("PYO1.json")));
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}, {"time1", "09:30"}, {"bx1", 500.0}, {"cx1", 650.0}, {"dx1", 950.0},
                    {"bi1", 2.6}, {"gtime1", "10:00"}, {"gdx1", 2.65}, {"jtime1", "08:00"}, {"jax1", 497.9},
                    {"jbx1", 17.5}});
    fx.openPyo1();
    fx.draws = {0.5};
    type(QStringLiteral("Text9"), QStringLiteral("1.6"));
    vmz::test::PdfOutput pdf(folder.file(QStringLiteral("pyo1.pdf")));
    QString failure;
    ASSERT_TRUE(vmz::test::quickPrintInto(*fx.form, pdf, &failure)) << failure.toStdString();
    const QString text = vmz::test::pdfText(pdf.path());
    EXPECT_TRUE(text.contains(QStringLiteral("표면수 및 잔류율/통과율 측정"))) << text.toStdString();
    // S1 run 1: D 200.0, E 192.31, P 2.5; G1 run 1: N 2972.5, P 1.6; item 1: 96.6 and 3.4
    const QStringList row = text.section(QStringLiteral("S1 1회"), 1, 1).section(u'\n', 0, 0).simplified().split(u' ');
    EXPECT_TRUE(row.contains(QStringLiteral("200.0"))) << row.join(u'|').toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("2.5"))) << row.join(u'|').toStdString();
    const QStringList gravel = text.section(QStringLiteral("G1 1회"), 1, 1).section(u'\n', 0, 0).simplified().split(u' ');
    EXPECT_TRUE(gravel.contains(QStringLiteral("1.6"))) << gravel.join(u'|').toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("96.6")));
    EXPECT_TRUE(text.contains(documents::kGeneratedNotice));
    // A run not made prints no result.
    EXPECT_EQ(text.section(QStringLiteral("S1 2회"), 1, 1).section(u'\n', 0, 0).simplified(), QString());
    EXPECT_EQ(text.section(QStringLiteral("G2 4회"), 1, 1).section(u'\n', 0, 0).simplified(), QString());
}

}  // namespace
