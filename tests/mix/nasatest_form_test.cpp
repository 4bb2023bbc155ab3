// The W/C estimation form nasatest over the mix tables' worked series 001, offscreen, driven
// as a user would: its recompute on an empty table, the series of a document without one, the
// batch generator, the drag of a chart point, bad input and a refused lock.
#include "mix/MixDesignForm.h"
#include "mix/NasatestForm.h"
#include "mix/StrengthChartView.h"
#include "mix/TrialBatchPage.h"

#include "documents/generated_values.h"
#include "documents/mix_spec_text.h"
#include "form_steps.h"
#include "nasatest_fixture.h"
#include "shell/form_switch.h"
#include "shell/group_forms.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <memory>

namespace vmz::test {
namespace {

TEST_F(NasatestFormTest, EmptyTableRunsNoEngine)
{
    // Taken before the form opens, because opening is what could run the engine and store rows.
    const int before = ruleRows();
    mix::NasatestForm &f = open();
    EXPECT_EQ(ruleRows(), before);  // no fallback rows for size 0
    EXPECT_FALSE(f.chart()->drawn());
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("Text28"))->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("w1"))->text().isEmpty());
}

// The references W/C, S/a and unit water not given show blank, not 0.0; given, they show.
TEST_F(NasatestFormTest, ReferencesNotGivenShowBlank)
{
    QVariantMap fields = design();
    for (const char *field : {"giwc", "gisa", "giwa"})
        fields.remove(QString::fromLatin1(field));
    addDocument(fields);
    mix::NasatestForm &f = open();
    for (const char *box : {"giwc", "gisa", "giwa"})
        EXPECT_EQ(child<QLineEdit>(QString::fromLatin1(box))->text(), QString()) << box;
    // The same box must still accept a value after starting blank, and show it with one decimal.
    typeAndEnter(f, QStringLiteral("gisa"), QStringLiteral("45"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("gisa"))->text().trimmed(), QStringLiteral("45.0"));
    EXPECT_EQ(f.table().number(u"gisa"), 45);
}

TEST_F(NasatestFormTest, WithoutASpecificationNothingIsComputedAndTheStatusBarSaysWhy)
{
    QVariantMap fields = design();
    // Inserting a map replaces the keys already there, so the empty type overrides design()'s
    // "25-24-150". The W/C values and strengths are given so that only the missing specification
    // can be what leaves the result boxes blank.
    fields.insert({{"type", ""}, {"wc1", 45}, {"wc2", 50}, {"wc3", 55}, {"s11", 36}, {"s21", 31}, {"s31", 27}});
    addDocument(fields);
    open();
    EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral("규격이 선택되지 않아 계산하지 않았습니다."));
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("Text28"))->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("wc"))->text().isEmpty());
}

// The target W/C box shows the stored value or nothing, never a mask's "0 ."; a text typed
// into a number of the trial batch page is refused with a message naming the box.
TEST_F(NasatestFormTest, TheTrialBatchPagesNumbersRefuseText)
{
    QVariantMap fields = design();
    fields.insert({{"wc1", 45}, {"wc2", 50}, {"wc3", 55}});
    addDocument(fields);
    mix::NasatestForm &f = open();
    QLineEdit *chwc = child<QLineEdit>(QStringLiteral("chwc"));
    EXPECT_EQ(chwc->text(), QStringLiteral("50.0"));
    EXPECT_TRUE(chwc->inputMask().isEmpty());
    // Each row is a box, the text typed and the text the box must return to. A number can be
    // refused too: 123.4 for the target W/C and -5 for a batch's W/C. s21 was never given, so it
    // goes back to "0" and not to a former entry.
    for (const auto &[box, typed, kept] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"chwc", "abc", "50.0"}, {"chwc", "123.4", "50.0"}, {"wc2", "-5", "50"}, {"s21", "abc", "0"}}) {
        prompter.told.clear();
        typeAndEnter(f, QString::fromLatin1(box), QString::fromLatin1(typed));
        ASSERT_EQ(prompter.told.size(), 1) << box << " " << typed;
        EXPECT_EQ(boxText(f, QString::fromLatin1(box)), QString::fromLatin1(kept)) << box;
    }
    // The list is cleared before each entry, so the last message belongs to s21: batch 2, specimen
    // 1.
    EXPECT_TRUE(prompter.told.last().contains(QStringLiteral("2 배치 28일 강도 1"))) << prompter.told.last().toStdString();
    // The refused entries must not have reached the table either, which the box texts alone would
    // not show.
    EXPECT_DOUBLE_EQ(saved("chwc").toDouble(), 50);
    EXPECT_DOUBLE_EQ(saved("wc2").toDouble(), 50);
}

TEST_F(NasatestFormTest, DocumentWithoutSeriesTakesSeriesOne)
{
    QVariantMap fields = design();
    fields.remove("msx");
    addDocument(fields);
    open();
    // The form writes the series into the document on opening, with no entry made. It is the plain
    // text "1", not the "001" the fixture's rows carry.
    EXPECT_EQ(saved("msx").toString().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("1"));
}

TEST_F(NasatestFormTest, GeneratorWritesThreeBatchesAroundTheEngineWc)
{
    addDocument(design());
    mix::NasatestForm &f = open();
    // The marks start hidden, so finding them shown later proves that the click did it.
    EXPECT_TRUE(child<QLabel>(QStringLiteral("생성값표시"))->isHidden());
    EXPECT_TRUE(child<QLabel>(QStringLiteral("생성값공기1"))->isHidden());
    child<QPushButton>(QStringLiteral("배치생성"))->click();
    // The expected W/C is read from the engine's own variable, so the test follows the rule rows
    // instead of a fixed figure. At a wcp of 50 the batches would be 45, 50 and 55. The check
    // above 0 keeps an engine that did not run from passing.
    const double wcp = pv().var(QStringLiteral("wcp")).number();
    ASSERT_GT(wcp, 0);
    EXPECT_DOUBLE_EQ(saved("wc1").toDouble(), wcp - 5);
    EXPECT_DOUBLE_EQ(saved("wc2").toDouble(), wcp);
    EXPECT_DOUBLE_EQ(saved("wc3").toDouble(), wcp + 5);
    EXPECT_EQ(saved("sl1").toDouble(), 180);  // 183 taken down to 5
    EXPECT_EQ(saved("bi3").toString().trimmed(), QStringLiteral("양호"));
    // One flag stands for the generated air values together: with gen_air at 1 the marks of batch
    // 1 and batch 2 both show.
    EXPECT_EQ(saved("gen_air").toInt(), 1);
    EXPECT_FALSE(child<QLabel>(QStringLiteral("생성값공기1"))->isHidden());
    EXPECT_FALSE(child<QLabel>(QStringLiteral("생성값공기2"))->isHidden());
    EXPECT_FALSE(child<QLabel>(QStringLiteral("생성값표시"))->isHidden());
    EXPECT_EQ(pv().var(QStringLiteral("생성값")).text(), documents::kGeneratedNotice);
    // The batches, the required strength, the decided mix and the chart.
    EXPECT_DOUBLE_EQ(saved("mostr").toDouble(), pv().var(QStringLiteral("bgado")).number());
    EXPECT_FALSE(child<QLineEdit>(QStringLiteral("w1"))->text().isEmpty());
    EXPECT_TRUE(f.chart()->drawn());
    EXPECT_FALSE(pv().var(QStringLiteral("PRT3021")).text().isEmpty());
    // The report lines and the print copy of this running copy, whole.
    store::Cursor &lines = session().slot(mix::kReportLinesSlot);
    EXPECT_TRUE(lines.text(u"prt511").trimmed().startsWith(QStringLiteral("골재의절대용적=1000 -")));
    EXPECT_TRUE(lines.text(u"prt511").trimmed().endsWith(QStringLiteral(" ℓ")));
    store::Cursor &copy = session().slot(mix::kPrintCopySlot);
    EXPECT_EQ(copy.alias(), QStringLiteral("nasatest_p"));
    EXPECT_EQ(copy.text(u"docuno").trimmed(), kDoc);
    // The copy's wa3 is compared with the document's guwa3, not with the document's own wa3.
    EXPECT_EQ(copy.number(u"wa3"), saved("guwa3").toDouble());
}

TEST_F(NasatestFormTest, DraggedPointReleasedInPlaceKeepsItsMean)
{
    QVariantMap fields = design();
    fields.insert({{"wc1", 45}, {"wc2", 50}, {"wc3", 55}, {"s11", 36.2}, {"s12", 35.8}, {"s13", 36.0}, {"s21", 31.4},
                   {"s22", 30.6}, {"s23", 31.0}, {"s31", 27.3}, {"s32", 26.7}, {"s33", 27.0}});
    addDocument(fields);
    mix::NasatestForm &f = open();
    ASSERT_TRUE(f.chart()->drawn());
    const auto points = f.chart()->drawnPoints();

    // A press between the points holds none: nothing changes.
    mouse(QEvent::MouseButtonPress, (*points[0] + *points[1]) / 2);
    EXPECT_EQ(f.chart()->held(), 0);
    mouse(QEvent::MouseButtonRelease, *points[0] - QPointF(0, 40));
    EXPECT_DOUBLE_EQ(saved("s11").toDouble(), 36.2);
    EXPECT_FALSE(f.table().hasPending());

    // Fixed draws make the new specimens exact. Batch 3 goes from 27.3, 26.7, 27.0 to 26.9, 27.1,
    // 27.0; both sum to 81.0, so the mean stays 27.0.
    draws = {0.25, 0.5, 0.35, 0.9};
    mouse(QEvent::MouseButtonPress, *points[2] + QPointF(2, -2));
    // The press lands 2 pixels off in each direction and still catches the point. held() counts
    // batches from 1, while drawnPoints() counts from 0, so index 2 is batch 3.
    EXPECT_EQ(f.chart()->held(), 3);
    mouse(QEvent::MouseButtonRelease, *points[2]);
    EXPECT_DOUBLE_EQ(saved("s31").toDouble(), 26.9);
    EXPECT_DOUBLE_EQ(saved("s32").toDouble(), 27.1);
    EXPECT_DOUBLE_EQ(saved("s33").toDouble(), 27.0);
    // Three bits to a batch: bits 6 to 8 mark s31 to s33 as generated, and the typed strengths of
    // batches 1 and 2 stay unmarked.
    EXPECT_EQ(saved(mix::kGeneratedStrengths).toInt(), 0b111000000);
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_FALSE(child<QLabel>(QStringLiteral("생성값s31"))->isHidden());
}

// "1 배치 28일 강도" 35 and 36 with the third specimen left blank: the batch's mean is 35.5, on
// the page, in the stored row and in the worked regression the report prints (a third of
// their sum was 23.7).
TEST_F(NasatestFormTest, ABatchMeanIsOverTheSpecimensBroken)
{
    QVariantMap fields = design();
    fields.insert({{"wc1", 45}, {"wc2", 50}, {"wc3", 55}, {"s11", 35}, {"s12", 36}, {"s21", 31}, {"s22", 31},
                   {"s23", 31}, {"s31", 27}, {"s32", 27}, {"s33", 27}});
    addDocument(fields);
    mix::NasatestForm &f = open();
    f.화면계산표시();
    // Batch 1 has the highest of the three means, 35.5 against 31 and 27, so max_str shows its
    // mean.
    EXPECT_DOUBLE_EQ(saved("max_str").toDouble(), 35.5);
    EXPECT_TRUE(shell::pv().var(QStringLiteral("nn")).text().contains(QStringLiteral("[M]  = 35.5 + 31.0 + 27.0")))
        << shell::pv().var(QStringLiteral("nn")).text().toStdString();
}

// A new user opens "W/B추정산출식" on "배합분석", adds a document, picks series 001's mix, types
// the targets, slumps and volumes, generates the batches, types the strengths and drags batch
// 2's point up.
TEST_F(NasatestFormTest, FromTheGroupFormToADraggedBatch)
{
    QPointer<shell::GroupForm> group = shell::openGroupForm(QStringLiteral("배합설계1"));
    ASSERT_TRUE(group);
    for (QPushButton *b : group->buttons())
        if (b->text() == QStringLiteral("W/B추정산출식"))
            b->click();
    // The button opens the form through the program, so the fixture's own `form` stays null.
    // child(), mouse() and saved by way of open() do not apply here; the test finds children on f
    // and builds its mouse events itself.
    auto *f = qobject_cast<mix::NasatestForm *>(pv().form_name.object());
    ASSERT_TRUE(f);
    // Set before "입력" is clicked, so the new document is made under a fixed day.
    f->setToday([] { return QDate(2026, 12, 28); });
    f->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    const int rulesBefore = ruleRows();
    ASSERT_TRUE(f->table().onRow());
    auto *series = f->findChild<QComboBox *>(QStringLiteral("mda_cbo"));
    ASSERT_TRUE(series);
    const int at = series->findText(QStringLiteral("001"));
    ASSERT_GE(at, 0);
    series->setCurrentIndex(at);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent
    // by hand.
    emit series->activated(at);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    typeAndEnter(*f, QStringLiteral("순번"), QStringLiteral("1"));
    QTest::keyClick(f->findChild<QLineEdit *>(QStringLiteral("순번")), Qt::Key_Tab);  // leaving it looks the mix up
    EXPECT_EQ(ruleRows(), rulesBefore);  // the blank document ran no engine
    EXPECT_EQ(f->table().text(u"type").trimmed(), documents::mixSpecificationText(QStringLiteral("25"), 24, 150));
    // The figures of design(), this time entered through the boxes. Some box names are Korean, so
    // they are read as UTF-8 and not Latin-1.
    for (const auto &[box, value] : std::initializer_list<std::pair<const char *, const char *>>{
             {"giwc", "55"}, {"gisa", "45"}, {"giwa", "175"}, {"chwc", "50"}, {"pyosa", "44"}, {"pyowa", "175"},
             {"pyar", "4.5"}, {"배치량1", "30"}, {"배치량2", "30"}, {"배치량3", "30"}, {"슬럼프1", "183"}, {"슬럼프3", "150"}})
        typeAndEnter(*f, QString::fromUtf8(box), QString::fromUtf8(value));
    f->findChild<QPushButton *>(QStringLiteral("배치생성"))->click();

    const QString docuno = f->table().text(u"docuno").trimmed();
    const double wcp = pv().var(QStringLiteral("wcp")).number();
    EXPECT_DOUBLE_EQ(f->table().number(u"wc1"), wcp - 5);
    EXPECT_DOUBLE_EQ(f->table().number(u"wc3"), wcp + 5);
    EXPECT_GT(f->table().number(u"mostr"), 0);
    EXPECT_FALSE(f->findChild<QLineEdit *>(QStringLiteral("w1"))->text().isEmpty());
    EXPECT_FALSE(f->findChild<QLabel *>(QStringLiteral("생성값표시"))->isHidden());

    const char *strengths[] = {"36.2", "35.8", "36.0", "31.4", "30.6", "31.0", "27.3", "26.7", "27.0"};
    // The index gives batch and specimen: i = 5 becomes s23 and takes "31.0".
    for (int i = 0; i < 9; ++i)
        typeAndEnter(*f, QStringLiteral("s%1%2").arg(i / 3 + 1).arg(i % 3 + 1), QString::fromLatin1(strengths[i]));
    EXPECT_FALSE(f->findChild<QLineEdit *>(QStringLiteral("Text28"))->text().trimmed().isEmpty());
    EXPECT_FALSE(f->findChild<QLineEdit *>(QStringLiteral("Text29"))->text().trimmed().isEmpty());
    EXPECT_FALSE(f->findChild<QLineEdit *>(QStringLiteral("wc"))->text().trimmed().isEmpty());
    ASSERT_TRUE(f->chart()->drawn());

    // Copied, because the chart moves its points once the drag is released.
    const QPointF second = *f->chart()->drawnPoints()[1];
    // Screen y grows downward, so 20 pixels less is a higher strength. Batch 2 starts at (31.4 +
    // 30.6 + 31.0) / 3 = 31.0, which the new mean must exceed.
    const double mean = f->chart()->strengthAt(second.y() - 20);
    EXPECT_GT(mean, 31.0);
    QMouseEvent press(QEvent::MouseButtonPress, second, f->chart()->mapToGlobal(second), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->chart(), &press);
    const QPointF to = second - QPointF(0, 20);
    QMouseEvent release(QEvent::MouseButtonRelease, to, f->chart()->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(f->chart(), &release);
    EXPECT_FALSE(f->table().hasPending());
    double sum = 0;
    for (int k = 1; k <= 3; ++k)
        sum += f->table().number(QStringLiteral("s2%1").arg(k));
    // The single specimens may scatter, but their sum must equal three times the mean read off the
    // chart.
    EXPECT_NEAR(sum, 3 * mean, 1e-9);
    EXPECT_NEAR(f->chart()->drawnPoints()[1]->y(), to.y(), 1.0);  // the chart follows
    EXPECT_EQ(f->table().text(u"docuno").trimmed(), docuno);
    // The fixture owns neither form, so both are deleted here, before TearDown takes the tables
    // away.
    f->close();
    delete f;
    delete group.data();
}

TEST_F(NasatestFormTest, BadInputAndRefusedLock)
{
    addDocument(design());
    mix::NasatestForm &f = open();
    // "출력" opens the report's page chooser beside the form.
    child<QPushButton>(QStringLiteral("출력"))->click();
    QPointer<QWidget> chooser = shell::openFormNamed(QStringLiteral("인쇄_NASA"));
    ASSERT_TRUE(chooser);
    chooser->close();

    typeAndEnter(f, QStringLiteral("배치량1"), QStringLiteral("-5"));
    EXPECT_DOUBLE_EQ(saved("mi1").toDouble(), 30);
    EXPECT_EQ(boxText(f, QStringLiteral("배치량1")), QStringLiteral("30"));
    EXPECT_FALSE(prompter.told.isEmpty());

    // A second connection to the same database takes the write lock, so the form's next save is
    // refused.
    auto holder = store::Database::open(folder.path(), tables::kTestDb);
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    // The entry is kept, not lost: the waiting label shows while the table still reads 30.
    typeAndEnter(f, QStringLiteral("배치량1"), QStringLiteral("25"));
    EXPECT_FALSE(child<QLabel>(QStringLiteral("저장대기"))->isHidden());
    EXPECT_DOUBLE_EQ(saved("mi1").toDouble(), 30);
    holder->backend().rollback();
    // With the lock released, saving another box also stores the waiting one: mi1 becomes 25
    // although only "배치량2" was typed.
    typeAndEnter(f, QStringLiteral("배치량2"), QStringLiteral("20"));
    EXPECT_TRUE(child<QLabel>(QStringLiteral("저장대기"))->isHidden());
    EXPECT_DOUBLE_EQ(saved("mi1").toDouble(), 25);
}

}  // namespace
}  // namespace vmz::test
