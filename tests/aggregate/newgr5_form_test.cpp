// The fine sieve analysis form `newgr5` driven offscreen: a document opened from its table,
// masses typed, passing percentages and totals typed for back-calculation, limits edited,
// the curve read with the mouse, and the certificate printed through the quick print.
#include "aggregate/GradingCurve.h"
#include "aggregate/Newgr5Form.h"
#include "aggregate/aggregate_forms.h"
#include "documents/HeaderPicker.h"
#include "documents/document_prompts.h"
#include "form_capture.h"
#include "newgr5_fixture.h"
#include "platform/report/sinks.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"
#include "shell/db_open.h"
#include "shell/form_registry.h"
#include "shell/pub_var.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

// The worked example: 0, 20, 130, 230, 240, 230, 110 g on the sieves and 40 g in the pan.
constexpr std::array<double, 8> kWorked{0, 20, 130, 230, 240, 230, 110, 40};
const QString kDoc = QStringLiteral("2026122601");

class Newgr5FormTest : public ::testing::Test {
protected:
    Newgr5FormTest() : fx(folder.path()) {}

    QStringList shownRow(const QString &prefix)
    {
        QStringList out;
        for (int i = 1; i <= 7; ++i)
            out << fx.shown(prefix + QString::number(i));
        return out;
    }
    QList<double> storedMasses(const QString &docuno = kDoc)
    {
        QList<double> out;
        for (int i = 1; i <= 8; ++i)
            out << fx.stored(docuno, QStringLiteral("jr%1").arg(i)).toDouble();
        return out;
    }
    QList<double> bufferedMasses()
    {
        QList<double> out;
        for (int i = 1; i <= 8; ++i)
            out << fx.form->table().number(QStringLiteral("jr%1").arg(i));
        return out;
    }
    // The worked example under its specification, the certificate's layout in the folder.
    Newgr5Form &openWorkedWithCertificate()
    {
        QDir().mkpath(folder.file(QStringLiteral("print")));
        EXPECT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/NEWGR5.json"),
                                folder.file(QStringLiteral("print/NEWGR5.json"))));
        fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
        fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
        return fx.openForm();
    }
    int errorLogs() { return int(QDir(folder.file(QStringLiteral("edbf"))).entryList(QDir::Files).size()); }

    vmz::test::TempFolder folder;
    Newgr5Folder fx;
    // What the form tells, instead of message boxes.
    TellingPrompter told;
    documents::ScopedDocumentPrompter scopedTold{&told};
};

TEST_F(Newgr5FormTest, OpensOnTheLastDocumentAndShowsItsGrading)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(QStringLiteral("2026122501"), QStringLiteral("0001"), QStringLiteral("잔골재"), {});
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    Newgr5Form &form = fx.openForm();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("잔골재입도"));
    EXPECT_EQ(pv().ddocuno.text(), kDoc);
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("1000.0"));
    EXPECT_EQ(shownRow(QStringLiteral("통과율")),
              (QStringList{"100.0", "98.0", "85.0", "62.0", "38.0", "15.0", "4.0"}));
    EXPECT_EQ(shownRow(QStringLiteral("통과량")),
              (QStringList{"1000.0", "980.0", "850.0", "620.0", "380.0", "150.0", "40.0"}));
    EXPECT_EQ(shownRow(QStringLiteral("잔류율")), (QStringList{"0.0", "2.0", "15.0", "38.0", "62.0", "85.0", "96.0"}));
    EXPECT_EQ(shownRow(QStringLiteral("상한")), (QStringList{"100.0", "100.0", "100.0", "85.0", "60.0", "30.0", "10.0"}));
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("2.98"));
    EXPECT_EQ(fx.shown(QStringLiteral("판정")), QStringLiteral("합   격"));
    auto *criterion = form.findChild<QLabel *>(QStringLiteral("조립율기준"));
    ASSERT_NE(criterion, nullptr);
    EXPECT_EQ(criterion->text(), QStringLiteral("조립율 합부판정기준:2.0이상-3.3이하"));

    // The print values the certificate prints.
    EXPECT_EQ(pv().var(QStringLiteral("fm")).text(), QStringLiteral("2.98"));
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), QStringLiteral("합   격"));
    EXPECT_EQ(pv().var(QStringLiteral("t3")).text(), QStringLiteral("  850.0"));
    EXPECT_EQ(pv().var(QStringLiteral("j4")).number(), 62.0);
    EXPECT_EQ(pv().var(QStringLiteral("p7")).number(), 96.0);
    EXPECT_EQ(pv().var(QStringLiteral("UPP")).numberAt(4), 85.0);
    EXPECT_EQ(pv().var(QStringLiteral("LOW4")).number(), 50.0);
    EXPECT_EQ(pv().var(QStringLiteral("체개수")).number(), 7.0);
    EXPECT_EQ(pv().var(QStringLiteral("jjong")).text(), kFineHeading);

    // The curve table holds the grading and the chart data; the scale runs 100 to 4.
    store::Cursor &curve = shell::session().slot(kCurveSlot);
    ASSERT_EQ(curve.count(), 7);
    curve.goPosition(3);
    EXPECT_EQ(curve.number(u"체크기"), 1.25);
    EXPECT_EQ(curve.number(u"통과율"), 62.0);
    EXPECT_EQ(curve.number(u"상한"), 85.0);
    curve.first();
    EXPECT_TRUE(curve.text(u"gen1").startsWith(QStringLiteral("\t 1.0\t 0.7\t 0.4\t 0.1\t-0.2\t-0.5\t-0.8\r\n")));
    EXPECT_EQ(pv().var(QStringLiteral("gen1")).text(), curve.text(u"gen1"));
    EXPECT_TRUE(form.curve()->hasDrawing());
    EXPECT_EQ(pv().var(QStringLiteral("Y축체한눈금크기")).number(), 96.0);

    // Tab runs down the mass column, then on to the passing percentages.
    EXPECT_EQ(fx.edit(QStringLiteral("남은량1"))->nextInFocusChain(), fx.edit(QStringLiteral("남은량2")));
    EXPECT_EQ(fx.edit(QStringLiteral("남은량8"))->nextInFocusChain(), fx.edit(QStringLiteral("통과율1")));

    // Opening recomputed and saved an unchanged document: nothing pending, nothing logged.
    EXPECT_FALSE(form.table().hasPending());
    EXPECT_EQ(errorLogs(), 0);
}

TEST_F(Newgr5FormTest, TheCurveTableKeepsExactlyItsSizedRows)
{
    // A curve table with a blank row behind the seven sieves and one between them.
    store::Session &s = shell::session();
    const QString grdbf = folder.file(QStringLiteral("GRDBF"));
    QDir().mkpath(grdbf);
    store::Database &db = s.openDatabase(grdbf, QStringLiteral("SA_CURVE"), store::OpenMode::CreateIfMissing);
    db.createTable(tables::tableSpec(u"SA_CURVE")->def);
    store::Cursor &c = s.open(kCurveSlot, db, QStringLiteral("SA_CURVE"));
    for (double size : {10.0, 5.0, 0.0, 2.5, 1.25, 0.6, 0.3, 0.15, 0.0}) {
        c.append();
        c.setValue(u"체크기", size);
    }
    s.close(kCurveSlot);
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    fx.openForm();

    store::Cursor &curve = s.slot(kCurveSlot);
    QList<double> sizes, passing;
    for (curve.first(); curve.onRow(); curve.next()) {
        sizes << curve.number(u"체크기");
        passing << curve.number(u"통과율");
    }
    EXPECT_EQ(sizes, (QList<double>{10, 5, 2.5, 1.25, 0.6, 0.3, 0.15}));
    EXPECT_EQ(passing, (QList<double>{100, 98, 85, 62, 38, 15, 4}));
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("2.98"));
}

TEST_F(Newgr5FormTest, TypedMassesRegradeAtOnceAndTheNextRecomputeCommitsThem)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), {});
    Newgr5Form &form = fx.openForm();

    // A document without masses: nothing was weighed, so there is no sample mass, no passing,
    // no FM, no verdict, no curve, and nothing logged at any recompute.
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QString());
    EXPECT_EQ(shownRow(QStringLiteral("통과율")), (QStringList{"", "", "", "", "", "", ""}));
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QString());
    EXPECT_EQ(fx.shown(QStringLiteral("판정")), QString());
    EXPECT_EQ(fx.shown(QStringLiteral("상한4")), QStringLiteral("85.0"));  // the limits stand
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), QString());
    EXPECT_FALSE(form.curve()->hasDrawing());
    EXPECT_TRUE(pv().var(QStringLiteral("gen1")).text().isEmpty());
    form.화면계산표시();
    EXPECT_EQ(errorLogs(), 0);

    for (int i = 0; i < 8; ++i)
        fx.type(QStringLiteral("남은량%1").arg(i + 1), QString::number(kWorked[size_t(i)]));
    EXPECT_EQ(fx.shown(QStringLiteral("남은량2")), QStringLiteral("20.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("1000.0"));
    EXPECT_EQ(shownRow(QStringLiteral("통과율")),
              (QStringList{"100.0", "98.0", "85.0", "62.0", "38.0", "15.0", "4.0"}));
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("2.98"));
    EXPECT_EQ(fx.shown(QStringLiteral("판정")), QStringLiteral("합   격"));
    EXPECT_TRUE(form.curve()->hasDrawing());

    // The mass boxes grade without saving: the masses are pending until the next recompute.
    EXPECT_TRUE(form.table().hasPending());
    EXPECT_EQ(storedMasses(), (QList<double>{0, 0, 0, 0, 0, 0, 0, 0}));
    form.화면계산표시();
    EXPECT_FALSE(form.table().hasPending());
    EXPECT_EQ(storedMasses(), (QList<double>{0, 20, 130, 230, 240, 230, 110, 40}));
}

// "입력" copies the document with its masses, as the document life does; the form says at
// once that the new document is a copy, until the tester weighs into it.
TEST_F(Newgr5FormTest, ANewDocumentShowsItIsACopyUntilItsFirstMass)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    Newgr5Form &form = fx.openForm();
    form.setToday([] { return QDate(2026, 12, 27); });
    auto *note = form.findChild<QLabel *>(QStringLiteral("복사표시"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isHidden());
    form.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    EXPECT_EQ(fx.shown(QStringLiteral("서류번호")), QStringLiteral("2026122701"));
    EXPECT_EQ(fx.shown(QStringLiteral("남은량4")), QStringLiteral("230.0"));
    EXPECT_FALSE(note->isHidden());
    fx.type(QStringLiteral("남은량4"), QStringLiteral("231"));
    EXPECT_TRUE(note->isHidden());
}

TEST_F(Newgr5FormTest, GridMovesRecomputeEachDocumentAgainstItsSpecification)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addSpec(QStringLiteral("0002"), QStringLiteral("부순모래"), kSandBand);
    // Passing 100, 95, 80, 50, 25, 10, 2 (every sieve on a limit of the band), FM 3.38:
    // outside 2.0-3.3 for a natural sand, inside 2.3-3.6 for a crushed one.
    const std::array<double, 8> coarse{0, 50, 150, 300, 250, 150, 80, 20};
    fx.addDocument(QStringLiteral("2026122501"), QStringLiteral("0002"), QStringLiteral("부순모래"), coarse);
    fx.addDocument(kDoc, QStringLiteral("0009"), QStringLiteral("잔골재"), kWorked);
    Newgr5Form &form = fx.openForm();

    // No JONG row for 0009: no limits shown, no sieve can be judged, so no verdict; the FM
    // stands.
    EXPECT_EQ(fx.shown(QStringLiteral("판정")), QString());
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("2.98"));
    EXPECT_EQ(fx.shown(QStringLiteral("상한1")), QString());

    form.grid()->setCurrentIndex(form.grid()->model()->index(0, 0));
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2026122501"));
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("3.38"));
    EXPECT_EQ(fx.shown(QStringLiteral("판정")), QStringLiteral("합   격"));
    auto *criterion = form.findChild<QLabel *>(QStringLiteral("조립율기준"));
    EXPECT_EQ(criterion->text(), QStringLiteral("조립율 합부판정기준:2.3이상-3.6이하"));
    EXPECT_EQ(fx.shown(QStringLiteral("상한4")), QStringLiteral("85.0"));

    // The same grading named as a natural sand fails on its FM alone.
    form.table().setValue(u"agg", QStringLiteral("강모래"));
    form.화면계산표시();
    EXPECT_EQ(fx.shown(QStringLiteral("판정")), QStringLiteral("불합격"));
    EXPECT_EQ(criterion->text(), QStringLiteral("조립율 합부판정기준:2.0이상-3.3이하"));
    EXPECT_EQ(fx.stored(QStringLiteral("2026122501"), QStringLiteral("tdate")).toString(),
              QStringLiteral("2026-12-25"));
}

TEST_F(Newgr5FormTest, PickingTheSpecificationRegradesAgainstIt)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    FineLimits crushed = kSandBand;
    crushed[3] = {60, 50};  // 1.25 mm passes 62.0: above this upper limit
    fx.addSpec(QStringLiteral("0002"), QStringLiteral("부순모래"), crushed);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    Newgr5Form &form = fx.openForm();
    ASSERT_EQ(fx.shown(QStringLiteral("판정")), QStringLiteral("합   격"));

    auto *picker = form.findChild<documents::HeaderPicker *>(QStringLiteral("규격명1"));
    ASSERT_NE(picker, nullptr);
    picker->codeBox()->setEditText(QStringLiteral("0002"));
    picker->pick();
    EXPECT_EQ(form.table().text(u"agg").trimmed(), QStringLiteral("부순모래"));
    EXPECT_EQ(fx.shown(QStringLiteral("상한4")), QStringLiteral("60.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("판정")), QStringLiteral("불합격"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("조립율기준"))->text(),
              QStringLiteral("조립율 합부판정기준:2.3이상-3.6이하"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("j_code")).toString(), QStringLiteral("0002"));
}

TEST_F(Newgr5FormTest, TabbingThroughTheSheetChangesNoTypedMass)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    const std::array<double, 8> weighed{0, 20.4, 129.7, 230.3, 240, 229.6, 110.1, 40};
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), weighed);
    Newgr5Form &form = fx.openForm();
    const QList<double> stored(weighed.begin(), weighed.end());

    // From the first mass down the masses, the passing, the retained percentages and the
    // limits, as the Tab order leads, with Enter on some boxes on the way.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit *first = fx.edit(QStringLiteral("남은량1"));
    first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), first);
    for (int step = 0; step < 42; ++step) {
        QWidget *at = QApplication::focusWidget();
        if (step % 5 == 3)
            QTest::keyClick(at, Qt::Key_Return);
        QTest::keyClick(at, Qt::Key_Tab);
    }
    EXPECT_NE(QApplication::focusWidget(), first);
    EXPECT_EQ(bufferedMasses(), stored);
    EXPECT_EQ(storedMasses(), stored);
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("SA4")).toDouble(), 85.0);
    EXPECT_EQ(fx.shown(QStringLiteral("남은량4")), QStringLiteral("230.3"));
    EXPECT_FALSE(form.table().hasPending());
}

TEST_F(Newgr5FormTest, TypedPercentagesRewriteTheMassesInWholeGrams)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"),
                   {0, 20.4, 129.7, 230.2, 240, 229.6, 110.1, 40});
    Newgr5Form &form = fx.openForm();
    TellingPrompter prompter;
    documents::ScopedDocumentPrompter scoped(&prompter);

    // The shown percentage typed again is no change: the weighed masses stay.
    fx.type(QStringLiteral("통과율2"), QStringLiteral("98.0"));
    EXPECT_EQ(bufferedMasses(), (QList<double>{0, 20.4, 129.7, 230.2, 240, 229.6, 110.1, 40}));
    // A typed percentage rewrites every mass in whole grams.
    fx.type(QStringLiteral("통과율2"), QStringLiteral("98"));
    EXPECT_EQ(bufferedMasses(), (QList<double>{0, 20, 130, 230, 240, 230, 110, 40}));

    // 85 typed as cumulative retained on 2.5 mm would leave 2.5 mm passing 15 above 1.25 mm
    // passing 62: a negative mass on the next sieve. Nothing is written, the tester is told
    // once, and the sheet shows the document's own percentages again.
    fx.type(QStringLiteral("잔류율3"), QStringLiteral("85"));
    EXPECT_EQ(prompter.told.size(), 1);
    EXPECT_EQ(bufferedMasses(), (QList<double>{0, 20, 130, 230, 240, 230, 110, 40}));
    EXPECT_EQ(fx.shown(QStringLiteral("통과율3")), QStringLiteral("85.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("잔류율3")), QStringLiteral("15.0"));

    // A sample mass typed first rescales the whole sheet.
    fx.type(QStringLiteral("시료량"), QStringLiteral("2000"));
    fx.type(QStringLiteral("통과율1"), QStringLiteral("100"));
    EXPECT_EQ(bufferedMasses(), (QList<double>{0, 40, 260, 460, 480, 460, 220, 80}));
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("2.98"));

    // The pan row has no passing percentage: 잔류율8 typed shows none and moves nothing.
    fx.type(QStringLiteral("잔류율8"), QStringLiteral("30"));
    EXPECT_EQ(fx.shown(QStringLiteral("통과율8")), QString());
    fx.type(QStringLiteral("통과율8"), QStringLiteral("50"));
    EXPECT_EQ(bufferedMasses(), (QList<double>{0, 40, 260, 460, 480, 460, 220, 80}));

    // Nothing on this path saved; the next recompute does.
    EXPECT_EQ(storedMasses(), (QList<double>{0, 20.4, 129.7, 230.2, 240, 229.6, 110.1, 40}));
    form.화면계산표시();
    EXPECT_EQ(storedMasses(), (QList<double>{0, 40, 260, 460, 480, 460, 220, 80}));
    EXPECT_EQ(prompter.told.size(), 1);
}

TEST_F(Newgr5FormTest, NegativeReadingsAndWrongLimitsAreRefused)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    Newgr5Form &form = fx.openForm();
    TellingPrompter prompter;
    documents::ScopedDocumentPrompter scoped(&prompter);

    // A sign, letters or more digits than the picture, typed into a mass, a percentage, the
    // sample mass, the total or a limit: refused naming the box, which shows its value again.
    const QList<double> before = bufferedMasses();
    EXPECT_EQ(before, QList<double>(kWorked.begin(), kWorked.end()));
    // The box is named by its sieve and its column, as the screen shows them.
    const std::pair<const char *, const char *> boxes[] = {
        {"남은량2", "5 mm 잔 류 량(g)"}, {"통과율2", "5 mm 통 과 율(%)"}, {"잔류율2", "5 mm 잔 류 율(%)"},
        {"시료량", "시료량"}, {"시료총량역산", "역산총량"}, {"상한2", "5 mm 상한값(%)"}, {"하한2", "5 mm 하한값(%)"}};
    for (const auto &[box, name] : boxes) {
        for (const char *typed : {"-5", "1O", "1234567"}) {
            prompter.told.clear();
            const QString was = fx.shown(QString::fromUtf8(box));
            fx.type(QString::fromUtf8(box), QString::fromUtf8(typed));
            ASSERT_EQ(prompter.told.size(), 1) << box << " " << typed;
            EXPECT_TRUE(prompter.told.first().contains(QString::fromUtf8(name))) << prompter.told.first().toStdString();
            EXPECT_EQ(fx.shown(QString::fromUtf8(box)), was) << box << " " << typed;
        }
    }
    EXPECT_EQ(bufferedMasses(), before);
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("SA2")).toDouble(), 100.0);
    prompter.told.clear();

    // A retained percentage that falls below the sieve above it needs a negative mass.
    fx.type(QStringLiteral("잔류율3"), QStringLiteral("1"));
    EXPECT_EQ(prompter.told.size(), 1);
    EXPECT_EQ(bufferedMasses(), before);

    const struct {
        const char *box;
        const char *typed;
        const char *field;
        double stored;  // the JONG value afterwards
        bool refused;
    } limits[] = {{"상한4", "101", "SA4", 85, true},     // above 100
                  {"상한4", "40", "SA4", 85, true},      // below the lower limit 50
                  {"하한4", "90", "HA4", 50, true},      // above the upper limit 85
                  {"하한4", "85", "HA4", 85, false},     // equal to the upper limit: written
                  {"상한4", "0", "SA4", 85, true},       // would cross the lower limit 85
                  {"하한4", "0", "HA4", 0, false},       // a row's limits are cleared lower first
                  {"상한4", "0", "SA4", 0, false},       // then upper: the row bears none
                  {"하한4", "60", "HA4", 60, false},     // an upper limit of 0 is none to cross
                  {"상한4", "-5", "SA4", 0, true},       // a negative limit
                  {"상한4", "50", "SA4", 0, true}};      // below the lower limit 60
    for (const auto &l : limits) {
        prompter.told.clear();
        fx.type(QString::fromUtf8(l.box), QString::fromUtf8(l.typed));
        EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QString::fromUtf8(l.field)).toDouble(), l.stored)
            << l.box << " " << l.typed;
        EXPECT_EQ(prompter.told.size(), l.refused ? 1 : 0) << l.box << " " << l.typed;
        if (l.refused) {
            EXPECT_EQ(fx.shown(QString::fromUtf8(l.box)), QString::number(l.stored, 'f', 1)) << l.box;
        }
    }
    EXPECT_EQ(bufferedMasses(), before);
    EXPECT_FALSE(shell::session().slot(4).hasPending());
    EXPECT_FALSE(form.table().hasPending());
}

// Every first-run document has no specification: a typed passing percentage cannot be turned
// into masses. Nothing is written (the masses are not moved into the pan), the tester is told
// once what is missing, and the certificate shows the FM of the masses and no verdict.
TEST_F(Newgr5FormTest, ABackCalculationWithoutASpecificationWritesNothingAndSaysWhatIsMissing)
{
    fx.addDocument(kDoc, QString(), QString(), kWorked);
    Newgr5Form &form = fx.openForm();
    for (const char *box : {"통과율3", "잔류율3"}) {
        told.told.clear();
        fx.type(QString::fromUtf8(box), QStringLiteral("20"));
        ASSERT_EQ(told.told.size(), 1) << box;
        EXPECT_TRUE(told.told.first().contains(QStringLiteral("골재규격"))) << told.told.first().toStdString();
        EXPECT_EQ(bufferedMasses(), QList<double>(kWorked.begin(), kWorked.end())) << box;
    }
    form.화면계산표시();
    EXPECT_EQ(storedMasses(), QList<double>(kWorked.begin(), kWorked.end()));
    EXPECT_EQ(fx.shown(QStringLiteral("통과율3")), QStringLiteral("85.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("2.98"));
    EXPECT_EQ(fx.shown(QStringLiteral("판정")), QString());

    PdfOutput output(folder.file(QStringLiteral("bare.pdf")));
    const QString text =
        quickPrintDense(form, folder.path(), QStringLiteral("NEWGR5"), output, folder.file(QStringLiteral("bare.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("2.98"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("합격"))) << text.toStdString();
}

TEST_F(Newgr5FormTest, BackCalculationZeroesRisingLimitsOfTheSpecification)
{
    FineLimits rising = kSandBand;
    rising[0] = {90, 100};  // upper 90 on 10 mm below 100 on 5 mm, lower 100 above 95
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), rising);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    fx.openForm();
    EXPECT_EQ(fx.shown(QStringLiteral("상한1")), QStringLiteral("90.0"));

    fx.type(QStringLiteral("통과율1"), QStringLiteral("100"));
    EXPECT_EQ(fx.shown(QStringLiteral("상한1")), QStringLiteral("0.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("하한1")), QStringLiteral("100.0"));
    // Buffered in slot 4 until JONG is committed.
    EXPECT_EQ(shell::session().slot(4).number(u"SA1"), 0.0);
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("SA1")).toDouble(), 90.0);

    // Leaving any limit box commits JONG (sj_save).
    fx.type(QStringLiteral("하한7"), QStringLiteral("2"));
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("SA1")).toDouble(), 0.0);
    EXPECT_FALSE(shell::session().slot(4).hasPending());
}

TEST_F(Newgr5FormTest, LimitEditsCommitTheSpecificationAndJudgeAtTheNextRecompute)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    Newgr5Form &form = fx.openForm();
    ASSERT_EQ(fx.shown(QStringLiteral("판정")), QStringLiteral("합   격"));

    // 1.25 mm passes 62.0: an upper limit of 61.9 fails it, 62.0 is inside.
    fx.type(QStringLiteral("상한4"), QStringLiteral("61.9"));
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("SA4")).toDouble(), 61.9);
    EXPECT_EQ(fx.shown(QStringLiteral("판정")), QStringLiteral("합   격"));  // judged at the next recompute
    form.화면계산표시();
    EXPECT_EQ(fx.shown(QStringLiteral("판정")), QStringLiteral("불합격"));
    fx.type(QStringLiteral("상한4"), QStringLiteral("62"));
    EXPECT_EQ(fx.shown(QStringLiteral("상한4")), QStringLiteral("62.0"));  // shown as stored, as its neighbours
    form.화면계산표시();
    EXPECT_EQ(fx.shown(QStringLiteral("판정")), QStringLiteral("합   격"));
}

TEST_F(Newgr5FormTest, BufferedLimitsNeverOverwriteAnotherWorkstationsChange)
{
    FineLimits rising = kSandBand;
    rising[0] = {90, 100};
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), rising);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    fx.openForm();
    fx.type(QStringLiteral("통과율1"), QStringLiteral("100"));  // SA1 0 buffered in slot 4
    ASSERT_TRUE(shell::session().slot(4).hasPending());

    // Meanwhile another workstation changes the same specification row and commits.
    store::Session other({.retries = 3, .retrySleepMs = 1});
    other.openDatabase(folder.path(), QStringLiteral("ZNQC_SDBF"));
    store::Cursor &jong = other.open(4, QStringLiteral("ZNQC_SDBF"), QStringLiteral("JONG"), {}, store::Buffering::Table);
    ASSERT_TRUE(jong.locate(QStringLiteral("code = ?"), {QStringLiteral("0001")}));
    jong.setValue(u"SA5", 55.0);
    ASSERT_TRUE(jong.commit().ok());

    // The next limit box commits JONG: the stale row is not written but re-read, silently.
    fx.type(QStringLiteral("하한7"), QStringLiteral("2"));
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("SA1")).toDouble(), 90.0);
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("SA5")).toDouble(), 55.0);
    EXPECT_FALSE(shell::session().slot(4).hasPending());
    fx.form->화면계산표시();
    EXPECT_EQ(fx.shown(QStringLiteral("상한1")), QStringLiteral("90.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("상한5")), QStringLiteral("55.0"));
}

TEST_F(Newgr5FormTest, AnEmptyTableShowsNothingAndWritesNothing)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    Newgr5Form &form = fx.openForm();
    EXPECT_FALSE(form.table().onRow());
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QString());
    EXPECT_EQ(fx.shown(QStringLiteral("판정")), QString());
    fx.type(QStringLiteral("남은량1"), QStringLiteral("100"));
    fx.type(QStringLiteral("통과율1"), QStringLiteral("90"));
    fx.type(QStringLiteral("시료총량역산"), QStringLiteral("1000"));
    fx.type(QStringLiteral("상한1"), QStringLiteral("50"));  // no specification row to take it: refused
    EXPECT_EQ(told.told.size(), 1);
    EXPECT_EQ(form.table().count(), 0);
    EXPECT_FALSE(form.table().hasPending());
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("SA1")).toDouble(), 100.0);
}

// Whenever the form's readings change underneath it (a deletion, another workstation's
// commit), what it shows is graded from the readings it now holds.
TEST_F(Newgr5FormTest, ResultsFollowDeletionsAndOtherWorkstationsChanges)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    Newgr5Form &form = fx.openForm();
    ASSERT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("2.98"));
    QLineEdit *typing = fx.edit(QStringLiteral("통과율3"));  // typed into, not left yet
    typing->setFocus();
    typing->selectAll();
    QTest::keyClicks(typing, QStringLiteral("8"));

    // Another workstation moves 40 g from the pan onto the 0.15 mm sieve and commits.
    store::Session other({.retries = 3, .retrySleepMs = 1});
    other.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"));
    store::Cursor &doc = other.open(1, QStringLiteral("ZNQC_KDBF"), QStringLiteral("NEWGR5"), {}, store::Buffering::Table);
    ASSERT_TRUE(doc.locate(QStringLiteral("docuno = ?"), {kDoc}));
    doc.setValue(u"jr7", 150.0);
    doc.setValue(u"jr8", 0.0);
    ASSERT_TRUE(doc.commit().ok());
    form.refreshFromDatabase();
    EXPECT_EQ(fx.shown(QStringLiteral("남은량7")), QStringLiteral("150.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("통과율7")), QStringLiteral("0.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("3.02"));
    EXPECT_EQ(pv().var(QStringLiteral("fm")).text(), QStringLiteral("3.02"));
    EXPECT_EQ(typing->text(), QStringLiteral("8"));
    typing->selectAll();  // the user thinks better of it: the shown value again, no edit
    QTest::keyClicks(typing, QStringLiteral("85.0"));

    // The shown document deleted: nothing of it stays on the screen or for a print.
    TellingPrompter prompter;
    documents::ScopedDocumentPrompter scoped(&prompter);
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton *>(QStringLiteral("삭제"))->click();
    });
    prompter.answer = documents::Answer::Yes;
    form.findChild<QPushButton *>(QStringLiteral("삭제"))->click();
    ASSERT_EQ(form.table().count(), 0);
    for (const char *box : {"조립율", "판정", "시료량", "통과율4", "상한4"})
        EXPECT_EQ(fx.shown(QString::fromUtf8(box)), QString()) << box;
    EXPECT_FALSE(form.curve()->hasDrawing());
    for (const char *value : {"fm", "ptot", "j4", "gen1"})
        EXPECT_EQ(pv().var(QString::fromUtf8(value)).text(), QString()) << value;
}

// The curve table pulled from under the form (another program replaced its file): the
// grading cannot be written, so nothing of it shows and the notice tells why, once.
TEST_F(Newgr5FormTest, ARecomputeThatFailsClearsItsResultsAndSaysSo)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    QDir().mkpath(folder.file(QStringLiteral("print")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/NEWGR5.json"),
                            folder.file(QStringLiteral("print/NEWGR5.json"))));
    Newgr5Form &form = fx.openForm();
    auto *notice = form.findChild<QLabel *>(QStringLiteral("계산실패"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());

    const QString file = shell::session().database(QStringLiteral("SA_CURVE"))->filePath();
    const QString copy = folder.file(QStringLiteral("copy.db"));
    ASSERT_TRUE(QFile::copy(file, copy));
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(copy, file));

    fx.type(QStringLiteral("남은량8"), QStringLiteral("35"));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(errorLogs(), 1);
    for (const char *box : {"조립율", "판정", "시료량", "통과율7"})
        EXPECT_EQ(fx.shown(QString::fromUtf8(box)), QString()) << box;
    for (const char *value : {"fm", "ptot", "시료량", "j7", "gen1"})
        EXPECT_EQ(pv().var(QString::fromUtf8(value)).text(), QString()) << value;
    EXPECT_FALSE(form.curve()->hasDrawing());
    // Nor does the certificate carry the results of the masses before (FM 2.98, 1000.0 g).
    printing::installPrinting();
    {
        PdfOutput output(folder.file(QStringLiteral("failed.pdf")));
        form.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
        ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
        const QString text = pdfText(folder.file(QStringLiteral("failed.pdf")));
        EXPECT_TRUE(text.contains(kDoc)) << text.toStdString();
        for (const char *stale : {"2.98", "1000.0", "합   격"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(stale))) << stale << "\n" << text.toStdString();
    }
    // The typed mass itself is kept and saved with the document.
    form.화면계산표시();
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("jr8")).toDouble(), 35.0);

    // Opened again, the form opens the curve table afresh and grades again.
    form.close();
    Newgr5Form &again = fx.openForm();
    EXPECT_FALSE(again.findChild<QLabel *>(QStringLiteral("계산실패"))->isVisible());
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("995.0"));
    EXPECT_TRUE(again.curve()->hasDrawing());
}

TEST_F(Newgr5FormTest, TotalBackCalculationKeepsTheGrading)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    fx.openForm();
    EXPECT_EQ(fx.shown(QStringLiteral("시료총량역산")), QStringLiteral("0"));

    fx.type(QStringLiteral("시료총량역산"), QStringLiteral("500"));
    EXPECT_EQ(bufferedMasses(), (QList<double>{0, 10, 65, 115, 120, 115, 55, 20}));
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("500.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("2.98"));
    EXPECT_EQ(fx.shown(QStringLiteral("시료총량역산")), QStringLiteral("500"));

    // 0 or nothing typed: nothing happens.
    fx.type(QStringLiteral("시료총량역산"), QStringLiteral("0"));
    EXPECT_EQ(bufferedMasses(), (QList<double>{0, 10, 65, 115, 120, 115, 55, 20}));
}

TEST_F(Newgr5FormTest, AClickReadsThePassingPercentageOffTheDrawnScale)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    Newgr5Form &form = fx.openForm();
    GradingCurve *curve = form.curve();
    const CurveMapping &m = curve->mapping();
    ASSERT_TRUE(m.scalable());
    auto *label = form.findChild<QLabel *>(QStringLiteral("통과율"));
    ASSERT_NE(label, nullptr);

    // The scale runs from 100 on the top line (P1_Y 488) to 4 at 170 pixels below it
    // (span 96): a click d pixels below the top reads 100 - d / 170 x 96.
    const struct {
        const char *name;
        int below;  // pixels below the top line
        const char *shown;
    } clicks[] = {{"the top grid line", 0, "통과율:100.0%"},
                  {"near the 38 % point of the 0.6 mm sieve", 110, "통과율: 37.9%"},
                  {"the lowest point, 4 %", 170, "통과율:  4.0%"},
                  {"below the last grid line", 180, "통과율: -1.6%"}};
    for (const auto &c : clicks) {
        const QPoint at = QPoint(int(m.left()) + 20, int(m.top()) + c.below) - curve->surfaceOrigin();
        QTest::mouseClick(curve, Qt::LeftButton, {}, at);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.shown)) << c.name;
        EXPECT_EQ(pv().var(QStringLiteral("YD")).number(), double(at.y() + curve->surfaceOrigin().y())) << c.name;
    }
    // Only the left button reads.
    QTest::mouseClick(curve, Qt::RightButton, {}, QPoint(int(m.left()) + 20, int(m.top()) + 50) - curve->surfaceOrigin());
    EXPECT_EQ(label->text(), QStringLiteral("통과율: -1.6%"));
}

TEST_F(Newgr5FormTest, TheLaunchersOpenTheFormByName)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    installAggregateForms();
    const shell::FormInfo *info = shell::findForm(QStringLiteral("NEWGR5"));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(bool(info->factory));
    std::unique_ptr<QWidget> opened(info->factory(nullptr));
    auto *form = dynamic_cast<Newgr5Form *>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pv().form_name.object(), form);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("NEWGR5"));
    EXPECT_EQ(form->edit(QStringLiteral("조립율"))->text(), QStringLiteral("2.98"));
    form->close();
}


TEST_F(Newgr5FormTest, QuickPrintRendersTheCertificateWithFmAndVerdict)
{
    Newgr5Form &form = openWorkedWithCertificate();
    printing::installPrinting();
    PdfOutput output(folder.file(QStringLiteral("certificate.pdf")));

    auto *quick = form.findChild<QPushButton *>(QStringLiteral("Qprint"));
    ASSERT_NE(quick, nullptr);
    quick->click();
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();

    // The text extraction does not keep the blanks inside words ("합   격"): compare
    // without blanks.
    const QString text = pdfText(folder.file(QStringLiteral("certificate.pdf")));
    QString dense = text;
    dense.remove(QRegularExpression(QStringLiteral("\\s")));
    for (const char *expected : {"잔골재 입도시험 성적서", "2026122601", "한빛건설", "조 립 율 2.98", "판    정 합   격",
                                 "조립율 합부판정기준:2.0이상-3.3이하", "시 료 량(g) 1000.0", "850.0", "62.0", "96.0",
                                 "작  성", "입 도 곡 선", "0.15 mm 110.0 40.0 4.0 96.0 10.0 2.0"}) {
        QString want = QString::fromUtf8(expected);
        want.remove(QLatin1Char(' '));
        EXPECT_TRUE(dense.contains(want)) << expected << "\n" << text.toStdString();
    }
    EXPECT_EQ(output.charts, 1);

    // A blank form keeps the form's own texts and drops the document's values and curve.
    auto *blanks = form.findChild<QLineEdit *>(QStringLiteral("빈양식"));
    ASSERT_NE(blanks, nullptr);
    blanks->setText(QStringLiteral("1"));
    quick->click();
    ASSERT_EQ(output.runs, 2);
    EXPECT_EQ(output.charts, 0);
    QString blank = pdfText(folder.file(QStringLiteral("certificate.pdf")));
    blank.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(blank.contains(QStringLiteral("잔골재입도시험성적서")));
    EXPECT_FALSE(blank.contains(QStringLiteral("2.98")));
    EXPECT_FALSE(blank.contains(QStringLiteral("2026122601")));
}

// A retained share typed into the pan's box shows no passing percentage for the pan: the
// recompute shows none, stores the masses as weighed, and the certificate prints none.
TEST_F(Newgr5FormTest, AShareTypedForThePanShowsNoPassingAndThePrintCarriesNone)
{
    Newgr5Form &form = openWorkedWithCertificate();
    const QStringList passing = shownRow(QStringLiteral("통과율"));
    fx.type(QStringLiteral("잔류율8"), QStringLiteral("1"));
    EXPECT_EQ(fx.shown(QStringLiteral("통과율8")), QString());
    EXPECT_EQ(shownRow(QStringLiteral("통과율")), passing);
    form.화면계산표시();
    EXPECT_EQ(fx.shown(QStringLiteral("통과율8")), QString());
    EXPECT_EQ(shownRow(QStringLiteral("통과율")), passing);
    EXPECT_EQ(storedMasses(), QList<double>(kWorked.begin(), kWorked.end()));

    printing::installPrinting();
    PdfOutput output(folder.file(QStringLiteral("pan.pdf")));
    form.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    const QString text = pdfText(folder.file(QStringLiteral("pan.pdf")));
    EXPECT_FALSE(text.contains(QStringLiteral("99.0"))) << text.toStdString();
    EXPECT_EQ(fx.shown(QStringLiteral("통과율8")), QString());
}

TEST_F(Newgr5FormTest, AfterPrintingAnotherDocumentTheFormShowsItsOwnResults)
{
    QDir().mkpath(folder.file(QStringLiteral("print")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/NEWGR5.json"),
                            folder.file(QStringLiteral("print/NEWGR5.json"))));
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    fx.addDocument(QStringLiteral("2026122602"), QStringLiteral("0001"), QStringLiteral("잔골재"),
                   {0, 0, 100, 200, 250, 250, 150, 50});
    Newgr5Form &form = fx.openForm();
    printing::installPrinting();
    PdfOutput output(folder.file(QStringLiteral("first.pdf")));
    const QString ownFm = form.edit(QStringLiteral("조립율"))->text();
    ASSERT_NE(ownFm, QStringLiteral("2.98"));

    // Print only the first document while the form stands on the second.
    form.findChild<QLineEdit *>(QStringLiteral("부터"))->setText(kDoc);
    form.findChild<QLineEdit *>(QStringLiteral("까지"))->setText(kDoc);
    form.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(pdfText(folder.file(QStringLiteral("first.pdf"))).contains(QStringLiteral("2.98")));

    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2026122602"));
    EXPECT_EQ(form.edit(QStringLiteral("조립율"))->text(), ownFm);
    EXPECT_EQ(form.lastGrading().fm, ownFm);
}

TEST_F(Newgr5FormTest, ACurveThatCannotBeScaledPrintsNoCurveOfAnEarlierDocument)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    fx.addDocument(QStringLiteral("2026122602"), QStringLiteral("0001"), QStringLiteral("잔골재"), {});
    Newgr5Form &form = fx.openForm();  // on the second document: no masses, no curve
    EXPECT_TRUE(pv().var(QStringLiteral("gen1")).text().isEmpty());
    form.grid()->setCurrentIndex(form.grid()->model()->index(0, 0));  // the worked example: a curve
    EXPECT_FALSE(pv().var(QStringLiteral("gen1")).text().isEmpty());
    form.grid()->setCurrentIndex(form.grid()->model()->index(1, 0));
    EXPECT_TRUE(pv().var(QStringLiteral("gen1")).text().isEmpty());
}

// Two copies of the program run from one program folder: this process, started first, and
// a second copy of the program started beside it. The second start must leave this copy's curve
// table alone, so that its grading and its certificate stay right.
TEST(Newgr5TwoCopies, ASecondCopyLeavesTheFirstCopysGradingAndCertificateRight)
{
    vmz::test::TempFolder root;
    const QString prog = root.file(QStringLiteral("prog"));
    ASSERT_TRUE(QDir().mkpath(prog));
    Newgr5Folder fx(prog);
    shell::resetChartTables(prog);  // this copy's start
    QDir().mkpath(fx.path(QStringLiteral("print")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/NEWGR5.json"),
                            fx.path(QStringLiteral("print/NEWGR5.json"))));
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addDocument(kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    Newgr5Form &form = fx.openForm();
    const QString curveFile = shell::session().database(QStringLiteral("SA_CURVE"))->filePath();
    EXPECT_EQ(QFileInfo(curveFile).canonicalFilePath(),
              QFileInfo(fx.path(QStringLiteral("GRDBF/SA_CURVE.db"))).canonicalFilePath());

    for (const char *name : {"test.txt", "config.Vmz"}) {
        QFile marker(fx.path(QString::fromLatin1(name)));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    QProcess second;
    second.setWorkingDirectory(prog);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(VMZ_SECOND_COPY), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    // The second copy's start has reset its own curve table.
    const QString own = fx.path(QStringLiteral("GRDBF/copy2/SA_CURVE.db"));
    for (int waited = 0; waited < 15000 && !QFileInfo::exists(own); waited += 50)
        QTest::qWait(50);
    EXPECT_TRUE(QFileInfo::exists(own)) << second.readAllStandardError().toStdString();

    // This copy goes on: 5 g less in the pan gives a sample of 995 g, graded and printed.
    fx.type(QStringLiteral("남은량8"), QStringLiteral("35"));
    EXPECT_FALSE(form.findChild<QLabel *>(QStringLiteral("계산실패"))->isVisible());
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("995.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("통과율7")), QStringLiteral("3.5"));
    const QString fm = fx.shown(QStringLiteral("조립율"));
    EXPECT_NE(fm, QStringLiteral("2.98"));
    EXPECT_EQ(QDir(fx.path(QStringLiteral("edbf"))).entryList(QDir::Files).size(), 0);

    printing::installPrinting();
    PdfOutput output(fx.path(QStringLiteral("certificate.pdf")));
    form.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    QString text = pdfText(fx.path(QStringLiteral("certificate.pdf")));
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QStringLiteral("시료량(g)995.0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("조립율") + fm)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1000.0"))) << text.toStdString();

    second.terminate();
    EXPECT_TRUE(second.waitForFinished(10000));
}

}  // namespace
