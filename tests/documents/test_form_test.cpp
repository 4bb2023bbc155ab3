// The test-form base driven through a small test form: one table, two number boxes, one
// computed field and a verdict.
#include "documents/ApprovalDialog.h"
#include "documents/EditableGridModel.h"
#include "documents/TestForm.h"
#include "documents/document_hooks.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"
#include "ink_rows.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLocale>
#include <QScopeGuard>
#include <QImage>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <set>
#include <thread>

using namespace vmz;
using namespace vmz::documents;
using store::FieldDef;
using shell::pv;

namespace {

// Drives a small sum form as a user would, typing into boxes and clicking buttons, and compares
// the form's table, the shared variables and the stored rows. An edit passes the box's check,
// enters the table, runs compute() and is saved. Tests disturb that path by holding a write lock
// through a second handle, committing from a second session, or making compute() throw. Questions
// and messages go to a scripted prompter, and modal dialogs are driven by a timer armed before the
// click. Derived forms add boxes with special bindings, and the form is destroyed before the
// session closes.
const QDate kDay(2026, 12, 26);

// The width of tno is a parameter because opening a form may widen that column. Other tests copy
// the definition and change its name to get a table for another kind of form.
store::TableDef sumTable(int tnoWidth = 20)
{
    return store::TableDef(QStringLiteral("sumtest"),
                           {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::date("cdate"),
                            FieldDef::date("ndate"), FieldDef::date("ndate1"), FieldDef::date("bdate"),
                            FieldDef::character("tno", tnoWidth), FieldDef::character("nap", 40),
                            FieldDef::character("type", 30), FieldDef::character("agg", 20),
                            FieldDef::numeric("a", 8, 2), FieldDef::numeric("b", 8, 2),
                            FieldDef::numeric("total", 9, 2), FieldDef::character("pan", 6)});
}

store::TableDef seoTable()
{
    return store::TableDef(QStringLiteral("SEO"),
                           {FieldDef::character("seo", 20), FieldDef::numeric("no1", 1), FieldDef::character("man1", 10),
                            FieldDef::character("man2", 10), FieldDef::character("man3", 10),
                            FieldDef::character("man4", 10), FieldDef::character("man5", 10),
                            FieldDef::character("seono", 20)});
}

FormSpec sumSpec()
{
    FormSpec spec;
    spec.name = QStringLiteral("sumtest");
    spec.caption = QStringLiteral("합계시험");
    spec.title = QStringLiteral("합계 시험");
    spec.multiRow = true;
    return spec;
}

// The test form: total = a + b, judged "합  격" up to 10.
class SumForm : public TestForm {
public:
    // A binding without named() gives its box the field's name, which is how edit("a") and
    // edit("total") find them. The second argument is the caption that messages use for the box.
    explicit SumForm(store::Session &session, const FormSpec &spec = sumSpec())
        : TestForm(spec, session)
    {
        bind(BoxBinding::input("a", "시료1").withMask("999.99"));
        bind(BoxBinding::input("b", "시료2"));
        bind(BoxBinding::result("total", "합계"));
        bind(BoxBinding::result("pan", "판정"));
        // The lambda reads the member at each call, so a test can move the day on while the form
        // is open.
        setToday([this] { return today; });
    }

    QDate today = kDay;
    // Counted before a forced failure is thrown, so a failed run counts too.
    int computed = 0;
    bool fail = false;

protected:
    // Declared variables live as long as the form is open: the closing test finds 합계값 before
    // close() and no longer after it.
    void declareReportVariables() override { declareReportVariable(QStringLiteral("합계값")); }

    // Works from the table's fields and not from the text of the boxes, so a typed value must be
    // in the table before this runs. 3.5 and 4.25 give 7.75 and a pass; 6 and 5.12 give 11.12 and
    // a fail. A total of exactly 10 passes.
    void compute() override
    {
        ++computed;
        if (fail)
            throw std::runtime_error("계산 실패");
        const double total = table().number(u"a") + table().number(u"b");
        // The print variable takes the unrounded sum, while the field keeps two decimals.
        pv().var(QStringLiteral("합계값")) = total;
        setField(u"total", total);
        setField(u"pan", total <= 10 ? QStringLiteral("합  격") : QStringLiteral("불합격"));
    }
};

// Answers are used up in order. With none left the reply is Cancel, so an unexpected question
// declines. Questions and plain messages both go into told, so its size counts everything the user
// was shown.
class ScriptedPrompter final : public DocumentPrompter {
public:
    QList<Answer> answers;
    QStringList told;
    Answer ask(QWidget *, const QString &, const QString &text, Answer) override
    {
        told << text;
        return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
    }
    void inform(QWidget *, const QString &, const QString &text) override { told << text; }
};

// Runs `drive` on the next modal dialog once it is up.
void whenModal(std::function<void(QWidget *)> drive)
{
    // Must be called before the click that opens the dialog, because that click does not return
    // until the dialog closes. The lambda may capture the test's locals by reference for the same
    // reason.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, drive] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // Stopped first, so that a tick during drive() cannot run it on the dialog a second
            // time. The timer is deleted later because it is still delivering this signal.
            timer->stop();
            timer->deleteLater();
            drive(w);
        }
    });
    timer->start();
}

class TestFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pv().reset();
        // Three tries a millisecond apart, so a test that holds a lock on purpose fails over to
        // the waiting state quickly.
        session.setLockSettings({.retries = 3, .retrySleepMs = 1});
        QDir::setCurrent(folder.path());  // error logs go to edbf here
        kdbf = &session.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        if (!kdbf->hasTable(u"sumtest"))
            kdbf->createTable(sumTable(tnoWidth));
        auto &tdbf = session.openDatabase(folder.path(), QStringLiteral("ZNQC_TDBF"), store::OpenMode::CreateIfMissing);
        tdbf.createTable(seoTable());
        // The approval dialog's settings are read and written through this slot, so it is opened
        // here before any form exists.
        session.open(kPrintSettingsSlot, tdbf, QStringLiteral("SEO"), QStringLiteral("SEO"), store::Buffering::Table);
    }

    void TearDown() override
    {
        // The form goes first because it works on cursors that closeAll() ends.
        form.reset();
        session.closeAll();
    }

    SumForm &openForm()
    {
        // The assignment destroys an earlier form before the new one is opened, so a reference
        // from an earlier openForm() must not be used afterwards.
        form = std::make_unique<SumForm>(session);
        form->open();
        return *form;
    }

    // A second workstation on the same files.
    std::unique_ptr<store::Session> otherWorkstation()
    {
        // A session of its own, with its own cursors, sees just what has been committed. Keep it
        // alive as long as a cursor taken from it is in use.
        auto other = std::make_unique<store::Session>(store::LockSettings{.retries = 3, .retrySleepMs = 1});
        other->openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"));
        other->openDatabase(folder.path(), QStringLiteral("ZNQC_TDBF"));
        return other;
    }

    QLineEdit *edit(const QString &name) { return form->findChild<QLineEdit *>(name); }

    // The user types into a box and leaves it.
    void type(const QString &box, const QString &text)
    {
        // Enter counts as leaving the box, so this one call runs check, write, recompute and save.
        // The key events go straight to the box, which therefore needs no focus or visible window.
        QLineEdit *e = edit(box);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(e, nullptr) << box.toStdString();
        // Selecting first makes the keys replace the shown value instead of adding to it.
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }

    void click(const QString &button)
    {
        auto *b = form->findChild<QPushButton *>(button);
        ASSERT_NE(b, nullptr) << button.toStdString();
        b->click();
    }

    // Changing the grid's current index is what moves the form to another document, as a click on
    // the row would.
    void chooseRow(int row) { form->grid()->setCurrentIndex(form->grid()->model()->index(row, 0)); }

    QString docuno() { return form->table().text(u"docuno"); }

    // Asks the database rather than the form's cursor, and repeats a number when several rows
    // share it.
    QStringList storedNumbers()
    {
        QStringList out;
        for (const auto &row : session.fetch(QStringLiteral("SELECT docuno FROM sumtest ORDER BY docuno")).rows)
            out << row[0].toString();
        return out;
    }

    test::TempFolder folder;
    store::Session session;
    store::Database *kdbf = nullptr;
    int tnoWidth = 20;
    std::unique_ptr<SumForm> form;
    ScriptedPrompter prompter;
    // Declared after prompter, so it is destroyed first and the scripted prompter is uninstalled
    // while it still exists.
    ScopedDocumentPrompter scopedPrompter{&prompter};
};

TEST_F(TestFormTest, ButtonsWithTheirTooltips)
{
    // The form is not opened: the buttons are there from construction.
    SumForm f(session);
    const struct {
        const char *name;
        const char *caption;
        const char *tooltip;
    } buttons[] = {{"입력", "입력", "여기를 누르면 신규서류가 작성 됩니다"},
                   {"출력", "출력", ""},
                   {"닫기", "닫기", ""},
                   {"삭제", "삭제", ""},
                   {"결제란", "결제란", ""},
                   {"Qprint", "Q/프린트", "누르면 프린트를 합니다"},
                   {"Qmenu", "Q/메 뉴", "누르면 메뉴가 표시 됩니다"},
                   {"연속입력", "연속입력", ""}};
    for (const auto &b : buttons) {
        auto *button = f.findChild<QPushButton *>(QString::fromUtf8(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.tooltip)) << b.name;
    }
    // The limits button is absent on this form.
    EXPECT_EQ(f.findChild<QPushButton *>(QStringLiteral("기준치")), nullptr);
}

// The document-number box of the forms (every form has one, named 서류번호).
class NumberedSumForm : public SumForm {
public:
    // The box is named differently from its field: tests look it up as 서류번호, while the value goes
    // to docuno.
    explicit NumberedSumForm(store::Session &session) : SumForm(session)
    {
        bind(BoxBinding::input("docuno").named(QStringLiteral("서류번호")));
    }
};

TEST_F(TestFormTest, PrintWithoutAPrintDialogSaysSoInTheStatusBar)
{
    openForm();
    ASSERT_FALSE(bool(documentHooks().printDialog));
    // Emptied first, so that the text found afterwards can come only from the click.
    shell::statusNotice(QString());
    click(QStringLiteral("출력"));
    EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral("아직 준비되지 않은 화면입니다: 인쇄 대화상자"));

    int opened = 0;
    documentHooks().printDialog = [&](TestForm &) { ++opened; };
    shell::statusNotice(QString());
    click(QStringLiteral("출력"));
    // The hook is global and refers to the local counter, so it is cleared before the test ends.
    documentHooks().printDialog = nullptr;
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(shell::lastStatusNotice(), QString());
}

// A document number typed into its box is a real number of the form, and no other
// document's: two documents of one number would print as one.
TEST_F(TestFormTest, TypedDocumentNumbersAreCheckedBeforeTheyAreWritten)
{
    form = std::make_unique<NumberedSumForm>(session);
    SumForm &f = *form;
    f.open();
    click(QStringLiteral("입력"));
    click(QStringLiteral("입력"));  // 2026122602, current
    const struct {
        const char *typed;
        const char *stored;  // the current document's number afterwards
        bool refused;
    } cases[] = {
        {"abc", "2026122602", true},
        {"2026133101", "2026122602", true},  // no 13th month
        {"2026022901", "2026122602", true},  // 2026 is no leap year
        {"20261226", "2026122602", true},    // no serial
        {"2026122600", "2026122602", true},  // serial 00
        {"20261226-3", "2026122602", true},
        {"2026122601", "2026122602", true},  // the other document's
        {"2026122607", "2026122607", false},
        {" 2026122608 ", "2026122608", false},
    };
    // The cases build on one another: the refusals leave 2026122602, then 07 and at last 08 take
    // its place. Surrounding blanks are dropped before the check.
    for (const auto &c : cases) {
        prompter.told.clear();
        type(QStringLiteral("서류번호"), QString::fromUtf8(c.typed));
        EXPECT_EQ(f.table().text(u"docuno").trimmed(), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(prompter.told.size(), c.refused ? 1 : 0) << c.typed;
        EXPECT_EQ(edit(QStringLiteral("서류번호"))->text(), QString::fromUtf8(c.stored)) << c.typed;
        // Neither a refused nor an accepted number may leave an unsaved edit behind.
        EXPECT_FALSE(f.table().hasPending()) << c.typed;
    }
    // A refused number left the dates alone.
    EXPECT_EQ(f.table().date(u"tdate"), kDay);
    // The first document kept its number through the attempt to reuse it, and the second was
    // renumbered in place, so there are still two rows.
    EXPECT_EQ(storedNumbers(), QStringList({"2026122601", "2026122608"}));
}

// "입력" copies the document it stands on (readings and all); the copy says so until the
// user changes something in it or moves to another document.
TEST_F(TestFormTest, ACopyIsMarkedUntilItsFirstEdit)
{
    SumForm &f = openForm();
    auto *note = f.findChild<QLabel *>(QStringLiteral("복사표시"));
    ASSERT_NE(note, nullptr);
    click(QStringLiteral("입력"));  // from an empty table: nothing copied
    EXPECT_TRUE(note->isHidden());
    type(QStringLiteral("a"), QStringLiteral("3"));
    type(QStringLiteral("b"), QStringLiteral("4"));

    click(QStringLiteral("입력"));
    EXPECT_EQ(docuno(), QStringLiteral("2026122602"));
    EXPECT_EQ(edit(QStringLiteral("a"))->text(), QStringLiteral("3.00"));  // the copy stays
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), QStringLiteral("이전 서류에서 복사"));
    f.화면계산표시();                             // recomputing is no edit
    // Focus and Enter leave the box with its text unchanged, which recomputes but does not count
    // as an edit.
    edit(QStringLiteral("a"))->setFocus();
    QTest::keyClick(edit(QStringLiteral("a")), Qt::Key_Return);  // nor is Enter on a box
    EXPECT_FALSE(note->isHidden());
    type(QStringLiteral("a"), QStringLiteral("5"));
    EXPECT_TRUE(note->isHidden());
    type(QStringLiteral("a"), QStringLiteral("3"));  // typed back: still edited
    EXPECT_TRUE(note->isHidden());

    click(QStringLiteral("입력"));
    EXPECT_FALSE(note->isHidden());
    chooseRow(0);  // another document shown
    EXPECT_TRUE(note->isHidden());
    // Row 2 is the copy itself: once the user has moved away, coming back does not bring the note
    // back.
    chooseRow(2);
    EXPECT_TRUE(note->isHidden());
}

TEST_F(TestFormTest, LoadOnAnEmptyTable)
{
    SumForm &f = openForm();
    EXPECT_EQ(pv().finame.text(), QStringLiteral("SUMTEST"));
    EXPECT_EQ(pv().form_name.object(), &f);
    EXPECT_EQ(pv().ddocuno.text(), QString());
    // The work slot's alias is the table name in capitals, and the grid's object name matches it.
    EXPECT_EQ(session.slot(1).alias(), QStringLiteral("SUMTEST"));
    EXPECT_EQ(session.slot(1).buffering(), store::Buffering::Table);
    ASSERT_NE(f.findChild<QTableView *>(QStringLiteral("SUMTEST")), nullptr);
    EXPECT_EQ(f.grid()->model()->rowCount(), 0);
    EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("부터"))->text(), QString());
    // compute() would read from a row that does not exist, so opening an empty table skips it.
    EXPECT_EQ(f.computed, 0);  // no document: nothing to compute
    EXPECT_FALSE(f.table().hasPending());
}

TEST_F(TestFormTest, NewDocumentsNumberedByDayFromTheStoredTable)
{
    SumForm &f = openForm();
    click(QStringLiteral("입력"));
    EXPECT_EQ(docuno(), QStringLiteral("2026122601"));
    for (const char16_t *field : {u"tdate", u"cdate", u"ndate", u"ndate1", u"bdate"})
        EXPECT_EQ(f.table().date(field), kDay);
    // A fresh lot number is the day without a serial, so it is two digits shorter than the
    // document number.
    EXPECT_EQ(f.table().text(u"tno"), QStringLiteral("20261226"));

    click(QStringLiteral("입력"));
    EXPECT_EQ(docuno(), QStringLiteral("2026122602"));
    // The serial restarts at 01 because the search for the highest number covers one day's
    // documents.
    f.today = kDay.addDays(1);
    click(QStringLiteral("입력"));
    EXPECT_EQ(docuno(), QStringLiteral("2026122701"));
    EXPECT_EQ(f.table().date(u"tdate"), kDay.addDays(1));

    EXPECT_EQ(storedNumbers(), QStringList({"2026122601", "2026122602", "2026122701"}));
    EXPECT_EQ(f.grid()->model()->rowCount(), 3);
    // The form moves to the document just added; row 2 is the third one.
    EXPECT_EQ(f.grid()->currentIndex().row(), 2);
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2026122701"));
    EXPECT_FALSE(f.table().hasPending());
}

TEST_F(TestFormTest, NumbersFollowRowsAnotherWorkstationAddedMeanwhile)
{
    SumForm &f = openForm();
    click(QStringLiteral("입력"));
    auto other = otherWorkstation();
    // Slot 1 here belongs to the other session and has nothing to do with the form's own slot 1.
    store::Cursor &theirs = other->open(1, *other->database(u"ZNQC_KDBF"), QStringLiteral("sumtest"), QString(), store::Buffering::Table);
    theirs.append();
    theirs.setValue(u"docuno", QStringLiteral("2026122602"));
    ASSERT_TRUE(theirs.commit().ok());

    click(QStringLiteral("입력"));  // this workstation's cursor has not seen ...02
    // Had the number been taken from the form's own view, ...02 would have been given out twice.
    EXPECT_EQ(docuno(), QStringLiteral("2026122603"));
    // The new document also brings the other workstation's row into the grid: 01, 02 and 03.
    EXPECT_EQ(f.grid()->model()->rowCount(), 3);
}

TEST_F(TestFormTest, NewDocumentCopiesEveryFieldOfTheCurrentRow)
{
    SumForm &f = openForm();
    click(QStringLiteral("입력"));
    click(QStringLiteral("입력"));
    click(QStringLiteral("입력"));
    chooseRow(0);  // the copy comes from the row the user stands on, not the last one
    ASSERT_EQ(docuno(), QStringLiteral("2026122601"));
    type(QStringLiteral("a"), QStringLiteral("3.5"));
    type(QStringLiteral("b"), QStringLiteral("4.25"));
    // Written straight into the table, since these fields have no boxes on this form. Nothing is
    // recomputed by that, so s_save() is needed to store them.
    f.table().setValue(u"nap", QStringLiteral("한국건설"));
    f.table().setValue(u"type", QStringLiteral("25-24-150"));
    f.table().setValue(u"agg", QStringLiteral("25mm"));
    f.table().setValue(u"tno", QStringLiteral("20261226-A7"));
    f.s_save();

    click(QStringLiteral("입력"));
    store::Cursor &c = f.table();
    EXPECT_EQ(docuno(), QStringLiteral("2026122604"));
    EXPECT_EQ(c.number(u"a"), 3.5);
    EXPECT_EQ(c.number(u"b"), 4.25);
    EXPECT_EQ(c.number(u"total"), 7.75);
    EXPECT_EQ(c.text(u"pan"), QStringLiteral("합  격"));
    EXPECT_EQ(c.text(u"nap"), QStringLiteral("한국건설"));
    EXPECT_EQ(c.text(u"type"), QStringLiteral("25-24-150"));
    EXPECT_EQ(c.text(u"agg"), QStringLiteral("25mm"));
    // The tail "-A7" survives because the copy is of the same day; only the date part of a lot
    // number follows the document number.
    EXPECT_EQ(c.text(u"tno"), QStringLiteral("20261226-A7"));
    EXPECT_EQ(edit(QStringLiteral("total"))->text(), QStringLiteral("7.75"));
}

TEST_F(TestFormTest, EditsRecomputeSaveAndShowTheVerdict)
{
    SumForm &f = openForm();
    click(QStringLiteral("입력"));
    type(QStringLiteral("a"), QStringLiteral("6"));
    type(QStringLiteral("b"), QStringLiteral("5.12"));
    EXPECT_EQ(edit(QStringLiteral("total"))->text(), QStringLiteral("11.12"));
    EXPECT_EQ(edit(QStringLiteral("pan"))->text(), QStringLiteral("불합격"));
    // The variable holds the plain binary sum of 6 and 5.12, so it is rounded to two places before
    // the comparison.
    EXPECT_EQ(text::roundHalfAway(pv().var(QStringLiteral("합계값")).number(), 2), 11.12);
    EXPECT_TRUE(edit(QStringLiteral("total"))->isReadOnly());
    EXPECT_FALSE(f.table().hasPending());

    // Read through a second session, which proves that the edit was committed and does not just
    // sit in the form's buffer.
    auto other = otherWorkstation();
    const auto rows = other->fetch(QStringLiteral("SELECT a, b, total, pan FROM sumtest")).rows;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][2].toDouble(), 11.12);
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("불합격"));

    // Focus colouring of an input box.
    QLineEdit *b = edit(QStringLiteral("b"));
    // The event is sent directly because the form is not shown and its boxes get no real focus.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(b, &in);
    EXPECT_TRUE(b->styleSheet().contains(QStringLiteral("rgb(128, 255, 255)")));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(b, &out);
    EXPECT_TRUE(b->styleSheet().contains(QStringLiteral("rgb(255, 255, 255)")));

    // A number wider than the mask "999.99" or the field's two decimals is refused, not cut:
    // the user is told which box, and the stored reading stays.
    for (const char *wide : {"12345", "5.125"}) {
        prompter.told.clear();
        type(QStringLiteral("a"), QString::fromUtf8(wide));
        EXPECT_EQ(edit(QStringLiteral("a"))->text(), QStringLiteral("6.00")) << wide;
        EXPECT_EQ(f.table().number(u"a"), 6.0) << wide;
        ASSERT_EQ(prompter.told.size(), 1) << wide;
        EXPECT_TRUE(prompter.told[0].contains(QStringLiteral("시료1"))) << prompter.told[0].toStdString();
    }
}

// One edit is one leave: typing, Enter and then a click elsewhere recompute and save once; each
// Enter is a leave of its own, and a text changed after Enter is a new edit.
TEST_F(TestFormTest, TypingEnterAndAClickElsewhereLeaveTheBoxOnce)
{
    SumForm &f = openForm();
    // Shown, because this test depends on real focus moving between two boxes.
    f.show();
    click(QStringLiteral("입력"));
    QLineEdit *a = edit(QStringLiteral("a"));
    QLineEdit *b = edit(QStringLiteral("b"));
    a->setFocus();
    QApplication::processEvents();
    const struct {
        const char *keys;
        int enters;
        int recomputes;
    } cases[] = {{"6", 1, 1}, {"7", 2, 2}, {"", 1, 1}};
    // With "6" the Enter recomputes once and the click elsewhere adds nothing. With "7" each of
    // the two Enters counts. In the last case nothing is typed, and Enter still recomputes once.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        QTest::mouseClick(a, Qt::LeftButton);
        QApplication::processEvents();
        // Taken after the click into the box, so that leaving the other box is not counted.
        const int before = f.computed;
        if (*c.keys) {
            a->selectAll();
            QTest::keyClicks(a, QString::fromUtf8(c.keys));
        }
        for (int i = 0; i < c.enters; ++i)
            QTest::keyClick(a, Qt::Key_Return);
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(f.computed - before, c.recomputes);
    }
    EXPECT_EQ(f.table().number(u"a"), 7.0);
    // Typing again after Enter is a new edit, left when the focus goes.
    QTest::mouseClick(a, Qt::LeftButton);
    // Enter ends one edit. The 8 typed next belongs to a new one, so the later loss of focus must
    // save it once.
    QTest::keyClick(a, Qt::Key_Return);
    a->selectAll();
    QTest::keyClicks(a, QStringLiteral("8"));
    const int before = f.computed;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f.computed - before, 1);
    EXPECT_EQ(f.table().number(u"a"), 8.0);
    EXPECT_FALSE(f.table().hasPending());
}

TEST_F(TestFormTest, RecomputeDerivesDatesAndLotNumberFromTheDocumentNumber)
{
    SumForm &f = openForm();
    click(QStringLiteral("입력"));
    // Set in the table directly, so the number box's check is not involved and an impossible
    // number can be tried further down.
    f.table().setValue(u"docuno", QStringLiteral("2026010305"));
    f.table().setValue(u"tdate", QDate(2020, 1, 1));
    f.table().setValue(u"tno", QStringLiteral("19990101-B2"));
    // The first eight digits of the number give the date, here 3 January 2026. That date
    // overwrites the wrong tdate and the first eight characters of the lot number, whose tail
    // "-B2" is kept.
    f.화면계산표시();
    EXPECT_EQ(pv().v_date.text(), QStringLiteral("2026.01.03"));
    EXPECT_EQ(f.table().date(u"tdate"), QDate(2026, 1, 3));
    EXPECT_EQ(f.table().date(u"cdate"), QDate(2026, 1, 3));
    EXPECT_EQ(f.table().text(u"tno"), QStringLiteral("20260103-B2"));

    f.table().setValue(u"docuno", QStringLiteral("2026023001"));  // no such day
    f.화면계산표시();
    // 30 February gives an empty date, not the nearest valid one and not the earlier value.
    EXPECT_EQ(f.table().date(u"tdate"), QDate());
}

TEST_F(TestFormTest, LoadingAndMovingThroughDocumentsLeavesNothingPending)
{
    {
        SumForm &f = openForm();
        click(QStringLiteral("입력"));
        type(QStringLiteral("a"), QStringLiteral("1"));
        click(QStringLiteral("입력"));
        type(QStringLiteral("a"), QStringLiteral("2"));
        f.close();
    }
    // The sum of the revision counters serves as a fingerprint of the table: if it is the same
    // afterwards, opening and browsing stored no row again.
    const qint64 before = session.fetch(QStringLiteral("SELECT sum(_rev) FROM sumtest")).rows[0][0].toLongLong();
    SumForm &f = openForm();
    // The form opens on the last document, which is the one holding 2.
    EXPECT_EQ(edit(QStringLiteral("a"))->text(), QStringLiteral("2.00"));
    EXPECT_FALSE(f.table().hasPending());
    chooseRow(0);
    EXPECT_EQ(edit(QStringLiteral("a"))->text(), QStringLiteral("1.00"));
    chooseRow(1);
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(session.fetch(QStringLiteral("SELECT sum(_rev) FROM sumtest")).rows[0][0].toLongLong(), before);
}

// The cyan row of a highlighting grid is the document the form shows, after every move.
TEST_F(TestFormTest, TheHighlightedRowFollowsTheDocumentShown)
{
    FormSpec spec = sumSpec();
    spec.highlightRow = true;
    form = std::make_unique<SumForm>(session, spec);
    SumForm &f = *form;
    f.open();
    click(QStringLiteral("입력"));
    click(QStringLiteral("입력"));
    click(QStringLiteral("입력"));
    // Collects the row numbers painted cyan, so a second highlighted row or a missing one shows up
    // as well as a wrong one.
    const auto cyanRows = [&] {
        QList<int> rows;
        QAbstractItemModel *m = f.grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data(Qt::BackgroundRole).value<QColor>() == QColor(0, 255, 255))
                rows << r;
        return rows;
    };
    EXPECT_EQ(cyanRows(), QList<int>{2}) << "the new document";
    chooseRow(0);
    EXPECT_EQ(cyanRows(), QList<int>{0});
    chooseRow(1);
    EXPECT_EQ(cyanRows(), QList<int>{1});
    click(QStringLiteral("입력"));
    EXPECT_EQ(cyanRows(), QList<int>{3});
    // The standard set-up by name paints no row.
    ui::callFormMethod(&f, QStringLiteral("docu_disp"));
    // The grid was set up anew without the highlight, so moving must no longer colour a row
    // although highlightRow is still set in the spec.
    chooseRow(0);
    EXPECT_EQ(cyanRows(), QList<int>());
}

TEST_F(TestFormTest, QuickPrintRangeFollowsTheCurrentDocument)
{
    SumForm &f = openForm();
    click(QStringLiteral("입력"));
    click(QStringLiteral("입력"));
    click(QStringLiteral("입력"));
    auto *from = f.findChild<QLineEdit *>(QStringLiteral("부터"));
    auto *to = f.findChild<QLineEdit *>(QStringLiteral("까지"));
    auto *chk = f.findChild<QCheckBox *>(QStringLiteral("CHK"));
    ASSERT_TRUE(from && to && chk);

    chooseRow(0);  // A
    EXPECT_EQ(from->text(), QStringLiteral("2026122601"));
    // While ticked, a move changes just the upper end. That lets the user pick a range by choosing
    // its first document, ticking, and choosing its last.
    chk->setChecked(true);
    chooseRow(1);  // B: the first end stays on A
    EXPECT_EQ(from->text(), QStringLiteral("2026122601"));
    EXPECT_EQ(to->text(), QStringLiteral("2026122602"));
    chk->setChecked(false);
    // With the tick gone, both ends follow the current document again.
    chooseRow(2);  // C
    EXPECT_EQ(from->text(), QStringLiteral("2026122603"));
    EXPECT_EQ(to->text(), QStringLiteral("2026122603"));
}

TEST_F(TestFormTest, RefusedLockLeavesTheEditPendingUntilALaterSave)
{
    SumForm &f = openForm();
    click(QStringLiteral("입력"));
    auto *notice = f.findChild<QLabel *>(QStringLiteral("저장대기"));
    ASSERT_NE(notice, nullptr);

    // A separate handle on the same file takes the write lock, as another workstation in the
    // middle of a save would.
    auto holder = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    type(QStringLiteral("a"), QStringLiteral("4"));
    // The edit is kept in the buffer, and the form goes on instead of waiting for the lock.
    EXPECT_EQ(f.saveState(), SaveState::Waiting);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_TRUE(f.table().hasPending());
    EXPECT_TRUE(prompter.told.isEmpty());  // a small notice, no box
    EXPECT_EQ(f.grid()->model()->data(f.grid()->model()->index(0, 0), Qt::ToolTipRole).toString(),
              QStringLiteral("저장 대기"));

    holder->backend().rollback();
    // Leaving another box saves again, and that save carries the waiting edit too: 4 and 2 are
    // stored together with a total of 6.
    type(QStringLiteral("b"), QStringLiteral("2"));
    EXPECT_EQ(f.saveState(), SaveState::Saved);
    EXPECT_TRUE(notice->isHidden());
    EXPECT_FALSE(f.table().hasPending());
    const auto rows = otherWorkstation()->fetch(QStringLiteral("SELECT a, b, total FROM sumtest")).rows;
    EXPECT_EQ(rows[0][0].toDouble(), 4.0);
    EXPECT_EQ(rows[0][2].toDouble(), 6.0);
}

TEST_F(TestFormTest, ChangeByAnotherWorkstationIsNotOverwritten)
{
    SumForm &f = openForm();
    click(QStringLiteral("입력"));
    type(QStringLiteral("a"), QStringLiteral("1"));

    auto other = otherWorkstation();
    store::Cursor &theirs = other->open(1, *other->database(u"ZNQC_KDBF"), QStringLiteral("sumtest"), QString(), store::Buffering::Table);
    // There is a single row and the cursor stands on it after opening, so nothing has to be
    // located first.
    theirs.setValue(u"a", 9.0);
    ASSERT_TRUE(theirs.commit().ok());

    // The form still holds the row as it was before the 9 was stored, so this save meets a changed
    // row. The typed 2 is given up and the row is read again.
    type(QStringLiteral("b"), QStringLiteral("2"));
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told[0].contains(QStringLiteral("다른 작업자")));
    EXPECT_EQ(f.table().number(u"a"), 9.0);  // re-read
    EXPECT_EQ(edit(QStringLiteral("a"))->text(), QStringLiteral("9.00"));
    // The results are those of the re-read readings, not of the dropped edit (1 + 2).
    EXPECT_EQ(edit(QStringLiteral("total"))->text(), QStringLiteral("9.00"));
    // 9 plus the stored 0 of b. The print variable has to be recomputed as well, or a printout
    // would carry the total of the dropped edit.
    EXPECT_EQ(pv().var(QStringLiteral("합계값")).number(), 9.0);
    EXPECT_FALSE(f.table().hasPending());
    theirs.refresh();
    EXPECT_EQ(theirs.number(u"a"), 9.0);
    // Zero proves that the typed 2 never reached the file.
    EXPECT_EQ(theirs.number(u"b"), 0.0);
}

TEST_F(TestFormTest, ClosingWithPendingEditsTriesOnceMoreThenAsks)
{
    SumForm &f = openForm();
    f.show();
    click(QStringLiteral("입력"));
    auto holder = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    type(QStringLiteral("a"), QStringLiteral("4"));
    ASSERT_TRUE(f.table().hasPending());

    // A marker for the release: it must survive a refused close and be zero after a real one.
    pv().work = 1;
    // One scripted answer: the No refuses the closing, so the form stays open with its edit still
    // waiting.
    prompter.answers = {Answer::No};
    EXPECT_FALSE(f.close());
    EXPECT_EQ(prompter.told.size(), 1);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("SUMTEST"));
    EXPECT_EQ(pv().work.integer(), 1) << "a form that stays open is not released";

    holder->backend().rollback();  // the lock is free at the next try: closes without asking
    EXPECT_TRUE(pv().exists(QStringLiteral("합계값")));
    // The retry now gets the lock and saves the 4, so no second question is added to told.
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(pv().exists(QStringLiteral("합계값")));
    EXPECT_EQ(prompter.told.size(), 1);
    EXPECT_EQ(pv().finame.text(), QString());
    EXPECT_EQ(pv().form_name.object(), nullptr);
    EXPECT_EQ(pv().work.integer(), 0) << "the release sets work to 0";
    EXPECT_EQ(otherWorkstation()->fetch(QStringLiteral("SELECT a FROM sumtest")).rows[0][0].toDouble(), 4.0);
}

TEST_F(TestFormTest, ClosingTheWindowKeepsAValueTypedIntoTheBoxNotYetLeft)
{
    SumForm &f = openForm();
    f.show();
    click(QStringLiteral("입력"));
    QLineEdit *a = edit(QStringLiteral("a"));
    a->selectAll();
    // No Enter and no change of focus follows, so the typed text is still just in the box when
    // close() is called.
    QTest::keyClicks(a, QStringLiteral("3"));  // then the window is closed, not the box left
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(prompter.told.isEmpty());
    const auto rows = otherWorkstation()->fetch(QStringLiteral("SELECT a, total FROM sumtest")).rows;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toDouble(), 3.0);
    // The total is 3 as well, so closing ran the whole path of an edit and not merely the write of
    // the field.
    EXPECT_EQ(rows[0][1].toDouble(), 3.0);
}

TEST_F(TestFormTest, ErrorInTheComputationIsLoggedAndTheSaveStillRuns)
{
    // The error log goes to this folder under the current directory, and it has to exist for the
    // log to be written.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("edbf")));
    SumForm &f = openForm();
    click(QStringLiteral("입력"));
    // Switched on after the document was made, so that just the edit below fails.
    f.fail = true;
    type(QStringLiteral("a"), QStringLiteral("3"));
    EXPECT_TRUE(prompter.told.isEmpty());
    EXPECT_FALSE(f.table().hasPending());
    // The typed 3 is stored although compute() threw: saving the reading does not depend on the
    // results.
    EXPECT_EQ(otherWorkstation()->fetch(QStringLiteral("SELECT a, tdate FROM sumtest")).rows[0][0].toDouble(), 3.0);
    const QStringList logs = QDir(folder.file(QStringLiteral("edbf"))).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].startsWith(QStringLiteral("SUMTEST_")));
    EXPECT_EQ(edit(QStringLiteral("a"))->text(), QStringLiteral("3.00"));
    // The failure shows as the small notice, with the error behind it, until a recompute works.
    auto *notice = f.findChild<QLabel *>(QStringLiteral("계산실패"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_TRUE(notice->toolTip().contains(QStringLiteral("계산 실패")));
    f.fail = false;
    type(QStringLiteral("a"), QStringLiteral("4"));
    EXPECT_TRUE(notice->isHidden());
}

TEST_F(TestFormTest, AnErrorTheLogCannotTakeStillLetsTheSaveRunFirst)
{
    SumForm &f = openForm();  // no folder edbf: the log cannot be written
    click(QStringLiteral("입력"));
    f.fail = true;
    f.table().setValue(u"a", 5.0);
    // Called directly, so that the exception reaches the test; thrown while a key event is being
    // handled, it would have to pass through Qt's event delivery.
    EXPECT_THROW(f.화면계산표시(), std::exception);
    // The save comes before the log's own error is passed on, so the reading is already stored
    // when the exception arrives.
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(otherWorkstation()->fetch(QStringLiteral("SELECT a FROM sumtest")).rows[0][0].toDouble(), 5.0);
}

TEST_F(TestFormTest, LotNumberWidthsOnLoad)
{
    const struct {
        int width;
        int expected;
    } cases[] = {{1, 1}, {2, 20}, {14, 20}, {15, 15}, {20, 20}};
    // Width 1 is left as it is, 2 and 14 are widened to 20, and 15 and 20 stay.
    for (const auto &c : cases) {
        // The form and its slot have to let go of the table before it can be dropped and built
        // again at another width.
        form.reset();
        session.close(1);
        if (kdbf->hasTable(u"sumtest"))
            kdbf->dropTable(u"sumtest");
        kdbf->createTable(sumTable(c.width));
        store::Cursor &seed = session.open(2, *kdbf, QStringLiteral("sumtest"), QStringLiteral("seed"), store::Buffering::Table);
        seed.append();
        seed.setValue(u"docuno", QStringLiteral("2026122601"));
        seed.setValue(u"tno", QStringLiteral("20261226-1"));
        ASSERT_TRUE(seed.commit().ok());
        // Read back after the commit, because a narrow column may hold less than the text that was
        // set. Widening must keep what was really stored.
        const QString stored = seed.text(u"tno");
        session.close(2);

        openForm();
        EXPECT_EQ(kdbf->definition(u"sumtest").field(u"tno")->width, c.expected) << c.width;
        EXPECT_EQ(session.slot(1).definition().field(u"tno")->width, c.expected) << c.width;
        EXPECT_TRUE(form->table().text(u"tno").startsWith(stored)) << c.width;
    }
}

TEST_F(TestFormTest, LotNumberIsWidenedAtALaterOpeningWhenTheTableIsLocked)
{
    form.reset();
    session.close(1);
    kdbf->dropTable(u"sumtest");
    kdbf->createTable(sumTable(10));
    {
        auto holder = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"));
        ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
        openForm();
        // The lock stops the widening, but the form opens all the same with the old width.
        EXPECT_EQ(kdbf->definition(u"sumtest").field(u"tno")->width, 10);
        holder->backend().rollback();
    }
    // The first form was replaced without any repair in between: each opening checks the width
    // afresh.
    openForm();
    EXPECT_EQ(kdbf->definition(u"sumtest").field(u"tno")->width, 20);
}

TEST_F(TestFormTest, DeleteARangeInEitherOrder)
{
    SumForm &f = openForm();
    for (int i = 0; i < 5; ++i)
        click(QStringLiteral("입력"));
    chooseRow(2);
    // Makes six rows for five numbers, so the deletion also has to take both rows of one document.
    click(QStringLiteral("연속입력"));  // document ...03 gets a second row
    chooseRow(2);
    bool shownOnCurrent = false;
    // The answer to the question whether the range should really go; without it the prompter would
    // reply Cancel.
    prompter.answers = {Answer::Yes};
    whenModal([&](QWidget *dialog) {
        auto *from = dialog->findChild<QComboBox *>(QStringLiteral("몇번부터"));
        auto *to = dialog->findChild<QComboBox *>(QStringLiteral("몇번까지"));
        // The lists hold one entry per row, so the doubled number counts twice and makes six.
        shownOnCurrent = from->currentText() == QStringLiteral("2026122603") && to->count() == 6;
        // The ends are given the wrong way round. The rows of 02, 03, 03 and 04 must go even so,
        // which leaves 01 and 05.
        from->setEditText(QStringLiteral("2026122604"));
        to->setEditText(QStringLiteral("2026122602"));
        dialog->findChild<QPushButton *>(QStringLiteral("삭제"))->click();
    });
    click(QStringLiteral("삭제"));
    EXPECT_TRUE(shownOnCurrent);
    EXPECT_EQ(storedNumbers(), QStringList({"2026122601", "2026122605"}));
    EXPECT_EQ(f.grid()->model()->rowCount(), 2);
    EXPECT_FALSE(f.table().hasPending());
    // The current document went with the range: the state names the one now shown.
    ASSERT_TRUE(f.table().onRow());
    // The shared number and record position must name a row that still exists, since other code
    // reads them as the current document.
    EXPECT_EQ(pv().ddocuno.text(), docuno());
    EXPECT_EQ(qint64(pv().현레코드위치.number()), f.table().recno());
    EXPECT_EQ(otherWorkstation()->fetch(QStringLiteral("SELECT count(*) FROM sumtest")).rows[0][0].toInt(), 2);
}

TEST_F(TestFormTest, ChartDocumentsTakeTheirChartRowsAlong)
{
    store::TableDef def = sumTable();
    def.name = QStringLiteral("xrschart");
    kdbf->createTable(def);
    kdbf->createTable(store::TableDef(QStringLiteral("chartrows"), {FieldDef::character("docuno", 10)}));
    // The rows of the chart are reached through their own slot, so it must be open before the
    // deletion.
    store::Cursor &rows = session.open(kChartDataSlot, *kdbf, QStringLiteral("chartrows"), {}, store::Buffering::Table);
    // Two rows for ...02, the document deleted below, and one each for its neighbours.
    for (const char *n : {"2026122601", "2026122602", "2026122602", "2026122603"}) {
        rows.append();
        rows.setValue(u"docuno", QString::fromLatin1(n));
    }
    ASSERT_TRUE(rows.commit().ok());
    FormSpec spec;
    spec.name = QStringLiteral("xrschart");
    TestForm chart(spec, session);
    chart.setToday([] { return kDay; });
    chart.open();
    for (int i = 0; i < 3; ++i)
        chart.서류입력();
    prompter.answers = {Answer::Yes};
    whenModal([](QWidget *dialog) {
        auto *from = dialog->findChild<QComboBox *>(QStringLiteral("몇번부터"));
        from->setCurrentIndex(1);
        // Qt emits textActivated just for a choice made by the user, not for setCurrentIndex(), so
        // the test has to emit it itself.
        emit from->textActivated(from->currentText());  // the last number follows the choice
        dialog->findChild<QPushButton *>(QStringLiteral("삭제"))->click();
    });
    // Looked up on chart directly, since the click() helper searches the fixture's own form.
    chart.findChild<QPushButton *>(QStringLiteral("삭제"))->click();
    EXPECT_EQ(session.fetch(QStringLiteral("SELECT docuno FROM xrschart ORDER BY docuno")).rows.size(), 2);
    const auto left = session.fetch(QStringLiteral("SELECT docuno FROM chartrows ORDER BY docuno")).rows;
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0][0].toString(), QStringLiteral("2026122601"));
    EXPECT_EQ(left[1][0].toString(), QStringLiteral("2026122603"));
}

TEST_F(TestFormTest, RowsOtherWorkstationsAddAppearAfterTheChangeNotice)
{
    SumForm &f = openForm();
    click(QStringLiteral("입력"));
    // Refreshing with nothing new must change nothing; it also fixes the count of one row that the
    // next refresh is compared with.
    f.refreshFromDatabase();
    EXPECT_EQ(f.grid()->model()->rowCount(), 1);
    auto other = otherWorkstation();
    store::Cursor &theirs = other->open(1, *other->database(u"ZNQC_KDBF"), QStringLiteral("sumtest"), QString(),
                                        store::Buffering::Table);
    theirs.append();
    theirs.setValue(u"docuno", QStringLiteral("2026122602"));
    ASSERT_TRUE(theirs.commit().ok());
    f.refreshFromDatabase();
    EXPECT_EQ(f.grid()->model()->rowCount(), 2);
    // The new row appears in the grid without moving the user to it.
    EXPECT_EQ(docuno(), QStringLiteral("2026122601"));  // the user stays on the document
    EXPECT_FALSE(f.table().hasPending());
}

TEST_F(TestFormTest, ADocumentDeletedElsewhereLeavesTheCurrentDocumentStateTrue)
{
    SumForm &f = openForm();
    for (int i = 0; i < 3; ++i)
        click(QStringLiteral("입력"));
    ASSERT_EQ(pv().ddocuno.text(), QStringLiteral("2026122603"));
    auto other = otherWorkstation();
    store::Cursor &theirs = other->open(1, *other->database(u"ZNQC_KDBF"), QStringLiteral("sumtest"), QString(),
                                        store::Buffering::Table);
    // The other session opens on another row, so it first has to find the document it is to
    // delete.
    ASSERT_TRUE(theirs.locate(QStringLiteral("docuno = ?"), {QStringLiteral("2026122603")}));
    theirs.remove();
    ASSERT_TRUE(theirs.commit().ok());
    QLineEdit *a = edit(QStringLiteral("a"));
    a->selectAll();
    QTest::keyClicks(a, QStringLiteral("8"));  // meant for the document that went

    f.refreshFromDatabase();
    // The typed 8 is thrown away because its document no longer exists; kept, it would be written
    // into whichever document took its place.
    EXPECT_EQ(a->text(), QStringLiteral("0.00"));  // shows the document the form now stands on
    // Enter after the refresh must not bring the dropped text back.
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(f.table().number(u"a"), 0.0);
    EXPECT_EQ(f.grid()->model()->rowCount(), 2);
    ASSERT_TRUE(f.table().onRow());
    EXPECT_EQ(pv().ddocuno.text(), docuno());  // what the form shows is the current document
    EXPECT_EQ(qint64(pv().현레코드위치.number()), f.table().recno());
    EXPECT_FALSE(f.table().hasPending());
}

TEST_F(TestFormTest, ApprovalBoxesAreStoredInTheprintSettings)
{
    openForm();
    // Filled inside the dialog and checked after it has closed, since the dialog's boxes are not
    // kept beyond it.
    ApprovalBoxes shown;
    whenModal([&](QWidget *dialog) {
        shown.no1 = dialog->findChild<QLineEdit *>(QStringLiteral("no1"))->text().toInt();
        for (int i = 0; i < 5; ++i)
            shown.man[i] = dialog->findChild<QLineEdit *>(QStringLiteral("man%1").arg(i + 1))->text();
        dialog->findChild<QLineEdit *>(QStringLiteral("man2"))->setText(QStringLiteral("확  인"));
        dialog->findChild<QLineEdit *>(QStringLiteral("seono"))->setText(QStringLiteral("QF-01"));
        dialog->findChild<QPushButton *>(QStringLiteral("완료"))->click();
    });
    click(QStringLiteral("결제란"));
    // No settings were stored for this form yet, so the dialog starts with three boxes and the
    // standard captions.
    EXPECT_EQ(shown.no1, 3);
    EXPECT_EQ(shown.man[0], QStringLiteral("작  성"));
    EXPECT_EQ(shown.man[2], QStringLiteral("승  인"));
    // The dialog works on the print settings' slot, and the form's own slot must be the selected
    // one again afterwards.
    EXPECT_EQ(session.selected(), 1);

    const QString read = QStringLiteral("SELECT seo, no1, man1, man2, seono FROM SEO");
    auto rows = otherWorkstation()->fetch(read).rows;
    ASSERT_EQ(rows.size(), 1);
    // The settings are kept per kind of document, with the form's name in capitals as the key.
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("SUMTEST"));
    EXPECT_EQ(rows[0][1].toInt(), 3);
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("확  인"));
    EXPECT_EQ(rows[0][4].toString(), QStringLiteral("QF-01"));

    // "C:취 소" takes back what was typed: nothing stays pending in the print settings.
    whenModal([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("man1"))->setText(QStringLiteral("바뀜"));
        dialog->findChild<QPushButton *>(QStringLiteral("취소"))->click();
    });
    click(QStringLiteral("결제란"));
    EXPECT_FALSE(session.slot(kPrintSettingsSlot).hasPending());
    rows = otherWorkstation()->fetch(read).rows;
    ASSERT_EQ(rows.size(), 1);
    // Cancelling keeps the stored caption and adds no second row for the form.
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("작  성"));
}

TEST_F(TestFormTest, ApprovalBoxesNotSavedUnderAHeldLockAreTold)
{
    openForm();
    whenModal([](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("완료"))->click(); });
    click(QStringLiteral("결제란"));  // the row of the document type exists from here on
    ASSERT_TRUE(prompter.told.isEmpty());

    // The lock is on the database of the print settings, not on the one that holds the documents.
    auto holder = store::Database::open(folder.path(), QStringLiteral("ZNQC_TDBF"));
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    whenModal([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("seono"))->setText(QStringLiteral("QF-02"));
        dialog->findChild<QPushButton *>(QStringLiteral("완료"))->click();
    });
    click(QStringLiteral("결제란"));
    // Released before the checks, so that a failing one does not leave the database locked.
    holder->backend().rollback();
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told[0].contains(QStringLiteral("결재란")));
    // Unlike a reading, which waits for the next save, a refused approval change is dropped once
    // the user has been told.
    EXPECT_FALSE(session.slot(kPrintSettingsSlot).hasPending());  // nothing left to go unseen
    EXPECT_EQ(session.selected(), 1);
}

TEST_F(TestFormTest, AConflictAmongWaitingEditsIsToldBeforeANewDocument)
{
    SumForm &f = openForm();
    click(QStringLiteral("입력"));
    auto holder = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    type(QStringLiteral("a"), QStringLiteral("4"));
    ASSERT_EQ(f.saveState(), SaveState::Waiting);
    // The lock is freed without a new save, so the 4 is still waiting when the other workstation
    // stores its 9.
    holder->backend().rollback();

    auto other = otherWorkstation();
    store::Cursor &theirs = other->open(1, *other->database(u"ZNQC_KDBF"), QStringLiteral("sumtest"), QString(),
                                        store::Buffering::Table);
    theirs.setValue(u"a", 9.0);
    ASSERT_TRUE(theirs.commit().ok());

    // A new document first stores what is waiting. That save meets the changed row, so the user is
    // told, the 4 is given up, and the copy is made from the row as stored.
    click(QStringLiteral("입력"));
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told[0].contains(QStringLiteral("다른 작업자")));
    EXPECT_EQ(storedNumbers(), QStringList({"2026122601", "2026122602"}));
    EXPECT_EQ(f.table().number(u"a"), 9.0);  // the copy is of the document as stored
}

TEST_F(TestFormTest, ContinuedInputAddsARowOfTheSameDocument)
{
    SumForm &f = openForm();
    click(QStringLiteral("입력"));
    type(QStringLiteral("a"), QStringLiteral("2"));
    click(QStringLiteral("연속입력"));
    // The number is shared on purpose here, while the new document button gives out the next one.
    EXPECT_EQ(storedNumbers(), QStringList({"2026122601", "2026122601"}));
    EXPECT_EQ(f.grid()->model()->rowCount(), 2);
    EXPECT_EQ(f.table().number(u"a"), 2.0);
    // The number alone cannot tell the two rows apart, so the shared position must hold the record
    // number of the new row.
    EXPECT_EQ(qint64(pv().현레코드위치.number()), f.table().recno());
    EXPECT_GT(f.table().recno(), 0);
}

TEST_F(TestFormTest, TwoWorkstationsAddingAtOnceGetDistinctNumbers)
{
    constexpr int perWorkstation = 15;
    std::atomic<int> failures = 0;
    const auto add = [&] {
        // Both threads keep asking for the same lock, so they get far more retries than the other
        // tests. Each thread has a session and a cursor of its own.
        store::Session s({.retries = 2000, .retrySleepMs = 1});
        s.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"));
        store::Cursor &c = openFormTable(s, QStringLiteral("ZNQC_KDBF"), QStringLiteral("sumtest"));
        for (int i = 0; i < perWorkstation; ++i) {
            // The copy values come from the cursor's current row. The number is chosen inside
            // addDocument(), where the two threads compete.
            const NewDocument made = addDocument(c, kDay, rowValues(c));
            if (made.status != NewDocument::Status::Added)
                ++failures;
        }
    };
    std::thread one(add), two(add);
    one.join();
    two.join();
    // The threads just count failures; the assertions run here after both have ended.
    EXPECT_EQ(failures.load(), 0);
    const QStringList numbers = storedNumbers();
    ASSERT_EQ(numbers.size(), 2 * perWorkstation);
    const std::set<QString> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(int(distinct.size()), 2 * perWorkstation);
    // Thirty distinct numbers of which the last is 30 also mean that no serial was skipped.
    EXPECT_EQ(numbers.last(), QStringLiteral("2026122630"));
}

TEST_F(TestFormTest, TheHundredthDocumentOfADayIsRefused)
{
    store::Cursor &seed = session.open(2, *kdbf, QStringLiteral("sumtest"), QStringLiteral("seed"), store::Buffering::Table);
    seed.append();
    // The serial has two digits, so 99 is the last one a day can have.
    seed.setValue(u"docuno", QStringLiteral("2026122699"));
    ASSERT_TRUE(seed.commit().ok());
    session.close(2);
    openForm();
    click(QStringLiteral("입력"));
    EXPECT_EQ(storedNumbers(), QStringList({"2026122699"}));
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told[0].contains(QStringLiteral("99")));
    // The form stays on the existing document instead of standing on a half-made one.
    EXPECT_EQ(docuno(), QStringLiteral("2026122699"));
}

TEST_F(TestFormTest, StandardGridColumnsAndMethodsByName)
{
    SumForm &f = openForm();
    // Called by hand to replace the test form's own columns with the standard set.
    f.docu_disp();
    QStringList headers;
    for (int c = 0; c < f.grid()->model()->columnCount(); ++c)
        headers << f.grid()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, QStringList({"서류번호", "시험일자", "규격명", "납품처"}));
    EXPECT_EQ(f.grid()->columnWidth(3), 200);
    EXPECT_TRUE(f.grid()->verticalHeader()->isHidden());
    const int before = f.computed;
    click(QStringLiteral("입력"));
    EXPECT_TRUE(ui::callFormMethod(&f, QStringLiteral("화면계산표시")));
    // The click recomputes at least once and the call by name adds another run, so the count rises
    // by more than one.
    EXPECT_GT(f.computed, before + 1);
}

TEST_F(TestFormTest, AcceptanceSummaryWithoutAttachedTestsCountsNone)
{
    store::TableDef def = sumTable();
    def.name = QStringLiteral("grade5");
    kdbf->createTable(def);
    FormSpec spec;
    spec.name = QStringLiteral("grade5");
    TestForm summary(spec, session);
    summary.open();
    summary.서류입력();
    auto *list = summary.findChild<QComboBox *>(QStringLiteral("PMess"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 1);
    // The last line of the list is the number of sheets, and it is there even with no test
    // attached.
    EXPECT_EQ(list->currentText(), QStringLiteral("인쇄매수:0"));

    pv().인수.dimension(11);
    pv().인쇄명.dimension(11);
    // Places 2 and 7 are marked. The list numbers the marked ones without gaps, as 1 and 2, and
    // leaves their places out.
    pv().인수.setAt(2, QVariant(1));
    pv().인수.setAt(7, QVariant(1));
    pv().인쇄명.setAt(2, "잔골재 밀도 ");
    pv().인쇄명.setAt(7, "유기불순물");
    // Saving rebuilds the list and selects its last line, so the new count shows without reopening
    // the form.
    summary.s_save();
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    EXPECT_EQ(items, QStringList({"1.잔골재 밀도 ", "2.유기불순물", "인쇄매수:2"}));
    EXPECT_EQ(list->currentText(), QStringLiteral("인쇄매수:2"));
}

// A form with a back-calculation: a total typed over the shown one rewrites the first
// reading so that the computation gives it.
class BackCalcForm : public SumForm {
public:
    explicit BackCalcForm(store::Session &session) : SumForm(session)
    {
        // A second box on the field total, which already has a read-only result box. The name 역산
        // keeps the two apart, and typing is allowed in this one.
        bind(BoxBinding::backCalc("total", [this] { ctrla(); }).named("역산").tip("이곳에 값을 넣으면 ctrl+A와 같이 계산됨"));
    }
    void ctrla()
    {
        // The typed total is in the table by the time this runs. With 9 typed and b at 2.5, a
        // becomes 6.5, and the recompute then arrives at 9 again.
        setField(u"a", table().number(u"total") - table().number(u"b"));
        화면계산표시();
    }
};

TEST_F(TestFormTest, BackCalculationFromATypedResult)
{
    // Held by the fixture's pointer to SumForm, so that type() and edit() find this form's boxes.
    form = std::make_unique<BackCalcForm>(session);
    SumForm &f = *form;
    f.open();
    f.서류입력();
    type(QStringLiteral("b"), QStringLiteral("2.5"));
    QLineEdit *back = f.findChild<QLineEdit *>(QStringLiteral("역산"));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isReadOnly());
    back->selectAll();
    QTest::keyClicks(back, QStringLiteral("9"));
    QTest::keyClick(back, Qt::Key_Return);
    EXPECT_EQ(f.table().number(u"a"), 6.5);
    EXPECT_EQ(f.table().number(u"total"), 9.0);
    EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("a"))->text(), QStringLiteral("6.50"));
    EXPECT_FALSE(f.table().hasPending());
}

// Each kind of box as the focus meets it: input boxes turn light cyan, result boxes (those a
// typed value back-calculates from too) keep their colour. An input box with an action of its
// own runs it only for a typed change.
class EveryKindForm : public SumForm {
public:
    explicit EveryKindForm(store::Session &session) : SumForm(session)
    {
        // A second box on field b with an action of its own. The action has to call the recompute
        // itself, which is why both are counted.
        bind(BoxBinding::input("b", "시료2 재계산").named("b역산").whenTyped([this] {
            ++regraded;
            화면계산표시();
        }));
        bind(BoxBinding::backCalc("total", [this] {
                 setField(u"a", table().number(u"total") - table().number(u"b"));
                 화면계산표시();
             }).named("역산"));
    }
    int regraded = 0;
};

TEST_F(TestFormTest, OnlyInputBoxesTakeTheFocusColour)
{
    form = std::make_unique<EveryKindForm>(session);
    auto &f = static_cast<EveryKindForm &>(*form);
    f.open();
    f.서류입력();
    const struct {
        const char *box;
        bool lit;
    } cases[] = {{"a", true}, {"b역산", true}, {"역산", false}, {"total", false}};
    // The last two boxes show the same field, one open to typing and one read-only, and neither
    // may light up.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit *e = edit(QString::fromUtf8(c.box));
        ASSERT_NE(e, nullptr);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(e, &in);
        EXPECT_EQ(e->styleSheet().contains(QStringLiteral("128, 255, 255")), c.lit) << e->styleSheet().toStdString();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &out);
        EXPECT_FALSE(e->styleSheet().contains(QStringLiteral("128, 255, 255")));
    }
    const int computed = f.computed;
    // Enter on the unchanged box leaves regraded at zero while the ordinary recompute still runs.
    QTest::keyClick(edit(QStringLiteral("b역산")), Qt::Key_Return);  // left unchanged: a recompute only
    EXPECT_EQ(f.regraded, 0);
    EXPECT_GT(f.computed, computed);
    type(QStringLiteral("b역산"), QStringLiteral("4"));
    EXPECT_EQ(f.regraded, 1);
    EXPECT_EQ(f.table().number(u"b"), 4.0);
    // The new document's a is 0, so the total equals the typed 4: the action's recompute already
    // saw the new b.
    EXPECT_EQ(f.table().number(u"total"), 4.0);
}

// A back-calculation from the shown (rounded) result, as the sieve sheets' percentage
// boxes do: run on an unchanged box it would replace the reading by a rounded one.
class ShownBackCalcForm : public SumForm {
public:
    explicit ShownBackCalcForm(store::Session &session) : SumForm(session)
    {
        // One decimal where the field keeps two, so the box shows 3.7 for a stored 3.73.
        bind(BoxBinding::backCalc("total", [this] { ctrla(); }).named("역산").withDecimals(1));
    }
    void ctrla()
    {
        // Reads the box and not the field. Run on an untouched box, it would turn a reading of
        // 1.23 into 3.7 less 2.5, which is 1.2.
        const double shown = text::leadingNumber(findChild<QLineEdit *>(QStringLiteral("역산"))->text());
        setField(u"a", shown - table().number(u"b"));
        화면계산표시();
    }
};

TEST_F(TestFormTest, PassingThroughABackCalculationBoxRewritesNoReading)
{
    form = std::make_unique<ShownBackCalcForm>(session);
    SumForm &f = *form;
    f.open();
    f.서류입력();
    type(QStringLiteral("a"), QStringLiteral("1.23"));
    type(QStringLiteral("b"), QStringLiteral("2.5"));
    QLineEdit *back = f.findChild<QLineEdit *>(QStringLiteral("역산"));
    ASSERT_NE(back, nullptr);
    back->setFocus();
    QTest::keyClick(back, Qt::Key_Return);  // Enter on the unchanged box
    edit(QStringLiteral("a"))->setFocus();  // and the focus leaving it
    EXPECT_EQ(f.table().number(u"a"), 1.23);
    EXPECT_EQ(f.table().number(u"total"), 3.73);

    back->selectAll();  // a typed result still back-calculates
    QTest::keyClicks(back, QStringLiteral("4"));
    QTest::keyClick(back, Qt::Key_Return);
    // A typed 4 less the stored 2.5. The value had to change in the box for the action to run.
    EXPECT_EQ(f.table().number(u"a"), 1.5);
}

// Limits a document keeps in its own fields take the same check as those of a shared limit
// row: the partner bound is a field of the document.
class DocumentLimitForm : public SumForm {
public:
    explicit DocumentLimitForm(store::Session &session) : SumForm(session)
    {
        // Each bound names the other's field, so a change on either side is compared with the
        // stored partner. The boxes get their own names because a and b are already bound by the
        // base form.
        bind(BoxBinding::input("a", "하한 기준").named("하한").limitedBy(LimitRule::percentage().lowerOf("b")));
        bind(BoxBinding::input("b", "상한 기준").named("상한").limitedBy(LimitRule::percentage().upperOf("a")));
    }
};

TEST_F(TestFormTest, LimitsADocumentKeepsAreCheckedAgainstItsOtherBound)
{
    form = std::make_unique<DocumentLimitForm>(session);
    SumForm &f = *form;
    f.open();
    f.서류입력();
    type(QStringLiteral("하한"), QStringLiteral("20"));
    type(QStringLiteral("상한"), QStringLiteral("60"));
    ASSERT_TRUE(prompter.told.isEmpty()) << prompter.told.join(u'\n').toStdString();
    const struct {
        const char *box, *typed, *told;
    } cases[] = {
        {"하한", "70", "하한 기준 70 이(가) 상한 기준"},
        {"상한", "10", "상한 기준 10 이(가) 하한 기준"},
        {"상한", "101", "백분율"},
        {"하한", "-5", "하한"},
    };
    // The stored pair is 20 and 60: 70 would pass the upper bound, 10 would fall below the lower
    // one, and 101 and -5 lie outside a percentage. Each refusal must leave both fields as they
    // were.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(f.table().number(u"a"), 20.0);
        EXPECT_EQ(f.table().number(u"b"), 60.0);
        ASSERT_EQ(prompter.told.size(), 1);
        EXPECT_TRUE(prompter.told[0].contains(QString::fromUtf8(c.told))) << prompter.told[0].toStdString();
    }
    type(QStringLiteral("하한"), QStringLiteral("60"));  // equal bounds may stand
    EXPECT_EQ(f.table().number(u"a"), 60.0);
}

// Numbers the form shows in boxes of its own, each at the box's decimals with '.' for the
// point, the sign costing no decimal.
class ShownNumberForm : public SumForm {
public:
    explicit ShownNumberForm(store::Session &session) : SumForm(session)
    {
        // An empty field name makes a box without a table field. The form fills it by
        // showNumber(), which is protected and is made public here for the test.
        bind(BoxBinding::result({}).named("백분율").withMask("999.99"));
        bind(BoxBinding::result({}).named("한자리").withMask("999.99").withDecimals(1));
        bind(BoxBinding::result({}).named("질량").withMask("99,999.9"));
        bind(BoxBinding::result({}).named("그대로"));
    }
    using TestForm::showNumber;
};

TEST_F(TestFormTest, NumbersTheFormShowsKeepTheirBoxsDecimalsAndPoint)
{
    QLocale::setDefault(QLocale(QLocale::German));  // a comma for the point, were it asked
    // The default locale is shared by the process, so the guard sets it back to Korean even when
    // an assertion ends the test early.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea)); });
    form = std::make_unique<ShownNumberForm>(session);
    auto &f = static_cast<ShownNumberForm &>(*form);
    f.open();
    const struct {
        const char *box;
        double value;
        const char *shown;
    } cases[] = {
        {"백분율", -0.56, "-0.56"},  {"백분율", 2.675, "2.68"},    {"백분율", -0.001, "0.00"},
        {"한자리", -0.56, "-0.6"},   {"질량", 12345.67, "12,345.7"}, {"질량", -1234.5, "-1,234.5"},
        {"그대로", 0.125, "0.125"}, {"백분율", std::nan(""), ""},
    };
    // The value 2.675 gives 2.68, so halves go away from zero although the binary number lies a
    // little below. A result that rounds to zero loses its sign, and a NaN leaves the box empty.
    // The box without a mask shows 0.125 in full.
    for (const auto &c : cases) {
        f.showNumber(QString::fromUtf8(c.box), c.value);
        EXPECT_EQ(edit(QString::fromUtf8(c.box))->text(), QString::fromUtf8(c.shown)) << c.box << " " << c.value;
    }
}

// The program's Korean font (NanumBarunGothic at 9 pt) as the application's while it lives.
class ProgramFontScope {
public:
    ProgramFontScope() : before_(QApplication::font())
    {
        // The application's font must be changed before a form is built and restored after it is
        // gone, so tests declare this scope first.
        QFont korean(QStringLiteral("NanumBarunGothic"));
        korean.setPointSize(9);
        QApplication::setFont(korean);
    }
    ~ProgramFontScope() { QApplication::setFont(before_); }

private:
    QFont before_;
};

// With the Korean font the program uses (NanumBarunGothic at 9 pt), the decimal point of a box
// stands on the line of the digits whatever hinting the desktop asks for; a point drawn below
// them reads as a comma ("1000,00").
TEST_F(TestFormTest, TheDecimalPointOfABoxStandsOnTheLineOfTheDigits)
{
    if (!QFontDatabase::families().contains(QStringLiteral("NanumBarunGothic")))
        GTEST_SKIP() << "NanumBarunGothic (fonts-nanum) is not installed";
    const ProgramFontScope programFont;
    SumForm &f = openForm();
    QLineEdit *box = edit(QStringLiteral("total"));
    // Guards against a silent fallback: with another font the pixel check would pass or fail for
    // the wrong reason.
    ASSERT_EQ(box->font().family(), QStringLiteral("NanumBarunGothic"));
    // The first and last pixel row with ink in the box showing `text`.
    const auto ink = [box](const QString &text) {
        // The text is put into the box directly and not into its field, so there is nothing to
        // save or to take back at the end.
        box->setText(text);
        return test::inkRows(box->grab().toImage(), 200, 4);
    };
    test::expectPointOnTheLine(*box, ink);
    f.close();
}

// The same in each kind of grid a form shows: the document list (its own model, "2026.12.28"),
// and an editable grid placed on the form (the control charts' readings, "25.20").
TEST_F(TestFormTest, TheDecimalPointOfAGridCellStandsOnTheLineOfTheDigits)
{
    if (!QFontDatabase::families().contains(QStringLiteral("NanumBarunGothic")))
        GTEST_SKIP() << "NanumBarunGothic (fonts-nanum) is not installed";
    const ProgramFontScope programFont;
    SumForm &f = openForm();
    f.서류입력();
    f.show();
    QTableView *grid = f.grid();
    ASSERT_NE(grid, nullptr);
    // The document list comes first, since the set-up for the editable grid replaces the model in
    // the same view.
    for (const bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable grid" : "document list");
        if (editable) {
            GridSetup setup;
            setup.columns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80}};
            // The model is handed over inside the set-up, which is then moved into the form.
            setup.model = new EditableGridModel;
            setup.editable = true;
            f.setGridSetup(std::move(setup));
        }
        ASSERT_GT(grid->model()->rowCount(), 0);
        const QModelIndex cell = grid->model()->index(0, 0);
        // The first and last pixel row with ink in the cell showing `text`.
        const auto ink = [&](const QString &text) {
            // The cell paints what the table holds, so the sample text is written into docuno
            // without being saved.
            f.table().setValue(u"docuno", text);
            // A selected cell has a coloured background, which would disturb the search for ink.
            grid->clearSelection();
            grid->viewport()->update();
            // Two pixels are cut off on each side so that the grid lines are not taken for ink.
            return test::inkRows(grid->viewport()->grab(grid->visualRect(cell).adjusted(2, 2, -2, -2)).toImage(), 160);
        };
        test::expectPointOnTheLine(*grid, ink);
    }
    // Drops the sample text from docuno; otherwise closing would try to store it as a document
    // number.
    f.table().revert();
    f.close();
}

// A box that shows its field with fewer decimals than the field keeps.
class RoundedBoxForm : public SumForm {
public:
    explicit RoundedBoxForm(store::Session &session) : SumForm(session)
    {
        // A second box on field b with one decimal, next to the base form's box that shows two.
        bind(BoxBinding::input("b", "시료2 (소수 1자리)").withDecimals(1).named("b1"));
    }
};

TEST_F(TestFormTest, LeavingABoxWithoutTypingKeepsTheStoredValue)
{
    form = std::make_unique<RoundedBoxForm>(session);
    SumForm &f = *form;
    f.open();
    f.서류입력();
    type(QStringLiteral("b"), QStringLiteral("1.25"));
    ASSERT_FALSE(f.table().hasPending());
    QLineEdit *shown = edit(QStringLiteral("b1"));
    ASSERT_NE(shown, nullptr);
    // 1.25 is shown as 1.3. Writing the shown text back would therefore change the reading by
    // 0.05.
    EXPECT_EQ(shown->text(), QStringLiteral("1.3"));
    const qint64 before = session.fetch(QStringLiteral("SELECT sum(_rev) FROM sumtest")).rows[0][0].toLongLong();

    QTest::keyClick(shown, Qt::Key_Return);  // passing through the box, nothing typed
    EXPECT_EQ(f.table().number(u"b"), 1.25);
    EXPECT_EQ(f.table().number(u"total"), 1.25);
    // The revisions have not moved, so leaving the box unchanged did not even store the same
    // values again.
    EXPECT_EQ(session.fetch(QStringLiteral("SELECT sum(_rev) FROM sumtest")).rows[0][0].toLongLong(), before);

    type(QStringLiteral("b1"), QStringLiteral("2.5"));  // what is typed is written
    EXPECT_EQ(f.table().number(u"b"), 2.5);
    EXPECT_EQ(edit(QStringLiteral("b"))->text(), QStringLiteral("2.50"));
}

class SignFreeForm : public SumForm {
public:
    explicit SignFreeForm(store::Session &session) : SumForm(session)
    {
        bind(BoxBinding::input("b").named("질량").withoutSign());
        // A box without a field that still accepts typing. Its action is empty, so the test sees
        // just what the mask and the sign rule let through.
        bind(BoxBinding::backCalc({}, [] {}).named("백분율").withMask("99.9").withoutSign());
        bind(BoxBinding::backCalc({}, [] {}).named("손실").withMask("99.9"));
        bind(BoxBinding::backCalc({}, [] {}).named("비고"));
    }
};

TEST_F(TestFormTest, NumberBoxesRefuseWhatTheirPictureCannotHoldNamingTheBox)
{
    form = std::make_unique<SignFreeForm>(session);
    form->open();
    form->서류입력();
    const struct {
        const char *box;
        const char *typed;
        const char *shows;   // what the box holds after Enter
        bool refused;
    } cases[] = {
        {"질량", "-12.5", "0.00", true},    // bound: no sign
        {"질량", "12.5", "12.50", false},
        {"질량", "1.2x", "12.50", true},    // letters
        {"질량", "abc", "12.50", true},
        {"질량", "1234567", "12.50", true},  // wider than the field
        {"a", "-12.5", "-12.50", false},    // bound, a sign allowed
        {"백분율", "-12.4", "", true},       // unbound: its picture, no sign
        {"백분율", "123.4", "", true},       // three digits before the point of "99.9"
        {"백분율", "12.45", "", true},       // two after it
        {"백분율", "12.40", "12.40", false},  // a trailing zero is no digit more
        {"손실", "-1.5", "-1.5", false},     // unbound, a sign allowed
        {"비고", "-x1", "-x1", false},       // unbound without a picture: any text
    };
    // A refused entry gives way to what the box held before: the stored value for a box with a
    // field, and the last accepted text, at first none, for one without. That is why 12.50 stays
    // through three refusals.
    for (const auto &c : cases) {
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(edit(QString::fromUtf8(c.box))->text(), QString::fromUtf8(c.shows)) << c.box << " " << c.typed;
        ASSERT_EQ(prompter.told.size(), c.refused ? 1 : 0) << c.box << " " << c.typed;
        if (c.refused)
            EXPECT_TRUE(prompter.told[0].contains(QString::fromUtf8(c.box))) << prompter.told[0].toStdString();
    }
    // The last accepted reading is in the table, and none of the later refusals reached it.
    EXPECT_EQ(form->table().number(u"b"), 12.5);
}

// Two runs of a reading under their headings, with the row's caption on the left: the boxes
// have no caption of their own.
class RunsForm final : public SumForm {
public:
    explicit RunsForm(store::Session &session) : SumForm(session)
    {
        QWidget *one = bind(BoxBinding::input("a").named("gbx1").withoutSign());
        QWidget *two = bind(BoxBinding::input("b").named("gbx2").withoutSign());
        // The messages depend on this geometry: the run heading lies straight above its box at the
        // same x, and the row caption lies to the left on the same line.
        one->setGeometry(300, 400, 100, 24);
        two->setGeometry(410, 400, 100, 24);
        // The labels are placed on the boxes' own parent, so all positions share one coordinate
        // system.
        const auto label = [on = one->parentWidget()](const char *text, const QRect &at) {
            (new QLabel(QString::fromUtf8(text), on))->setGeometry(at);
        };
        label("측정치1", QRect(300, 370, 100, 24));
        label("측정치2", QRect(410, 370, 100, 24));
        label("2. 시험후 시료건조질량 (g)", QRect(10, 400, 280, 24));
    }
};

TEST_F(TestFormTest, ARefusalNamesTheBoxByItsRowCaptionAndRunHeading)
{
    form = std::make_unique<RunsForm>(session);
    form->open();
    form->서류입력();
    const struct {
        const char *box, *typed, *told;
    } cases[] = {
        {"gbx2", "-500", "2. 시험후 시료건조질량 (g) 측정치2: 음수는 입력할 수 없습니다 (입력한 값 -500)."},
        {"gbx1", "abc", "2. 시험후 시료건조질량 (g) 측정치1: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
    };
    for (const auto &c : cases) {
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        ASSERT_EQ(prompter.told.size(), 1) << c.box;
        // The whole text is compared, so the order matters too: row caption, then run heading,
        // then the reason with the value typed.
        EXPECT_EQ(prompter.told[0], QString::fromUtf8(c.told));
    }
}

TEST_F(TestFormTest, TabGoesPastTheComputedBoxes)
{
    SumForm &f = openForm();
    f.서류입력();
    f.show();
    // Qt reports a focus widget only for an active window, so the form is made active before the
    // first Tab.
    QApplication::setActiveWindow(&f);
    QLineEdit *from = edit(QStringLiteral("b"));
    from->setFocus(Qt::TabFocusReason);
    QStringList reached;
    // Twelve steps are recorded by name before each Tab, and the two computed boxes must not be
    // among them.
    for (int i = 0; i < 12; ++i) {
        QWidget *at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        reached << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
    }
    EXPECT_FALSE(reached.contains(QStringLiteral("total"))) << reached.join(u' ').toStdString();
    EXPECT_FALSE(reached.contains(QStringLiteral("pan"))) << reached.join(u' ').toStdString();
    // A click still gives a computed box the focus, to select its value.
    QTest::mouseClick(edit(QStringLiteral("total")), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), edit(QStringLiteral("total")));
    f.close();
}

// A before- and an after-mass that must agree: each box checks the other's stored reading.
class CheckedReadingForm final : public SumForm {
public:
    explicit CheckedReadingForm(store::Session &session) : SumForm(session)
    {
        // A check gets the typed text and returns the reason for a refusal, or an empty string to
        // accept. It runs before the write, so it must compare the text with the other box's
        // stored field and not with its own.
        bind(BoxBinding::input("a", "건조전").named("전").withoutSign().checkedBy([this](const QString &typed) {
            return text::leadingNumber(typed) < table().number(u"b") ? QStringLiteral("건조전 질량이 건조후 질량보다 작습니다.")
                                                                     : QString();
        }));
        bind(BoxBinding::input("b", "건조후").named("후").withoutSign().checkedBy([this](const QString &typed) {
            return text::leadingNumber(typed) > table().number(u"a") ? QStringLiteral("건조후 질량이 건조전 질량보다 큽니다.")
                                                                     : QString();
        }));
    }
};

TEST_F(TestFormTest, AReadingTheBoxCheckRefusesIsNeitherWrittenNorRecomputed)
{
    form = std::make_unique<CheckedReadingForm>(session);
    form->open();
    form->서류입력();
    // The order of entry matters: the first mass is checked against a stored 0 and passes, and the
    // second, 980, is then below 990.
    type(QStringLiteral("전"), QStringLiteral("990"));
    type(QStringLiteral("후"), QStringLiteral("980"));
    ASSERT_TRUE(prompter.told.isEmpty());
    const int computed = form->computed;
    type(QStringLiteral("후"), QStringLiteral("995.5"));
    EXPECT_EQ(form->table().number(u"b"), 980.0);
    EXPECT_EQ(edit(QStringLiteral("후"))->text(), QStringLiteral("980.00"));
    // A refusal ends the edit before compute(), so the count stands still.
    EXPECT_EQ(form->computed, computed);
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told[0].contains(QStringLiteral("건조후 질량이 건조전 질량보다")));
    // The same rule from the other side: 970 is below the stored 980 and is refused, which makes
    // the second message.
    type(QStringLiteral("전"), QStringLiteral("970"));
    EXPECT_EQ(form->table().number(u"a"), 990.0);
    EXPECT_EQ(prompter.told.size(), 2);
}

TEST_F(TestFormTest, AChangeNoticeDoesNotWipeWhatTheUserIsTyping)
{
    SumForm &f = openForm();
    click(QStringLiteral("입력"));
    QLineEdit *a = edit(QStringLiteral("a"));
    a->selectAll();
    // No Enter follows, so the 7 exists in the box alone when the other workstation's row arrives.
    QTest::keyClicks(a, QStringLiteral("7"));  // typed, the box not left yet

    auto other = otherWorkstation();
    store::Cursor &theirs = other->open(1, *other->database(u"ZNQC_KDBF"), QStringLiteral("sumtest"), QString(),
                                        store::Buffering::Table);
    theirs.append();
    theirs.setValue(u"docuno", QStringLiteral("2026122602"));
    ASSERT_TRUE(theirs.commit().ok());
    f.refreshFromDatabase();
    EXPECT_EQ(f.grid()->model()->rowCount(), 2);
    // The document is still there, so the typed text is kept; it is dropped when the document
    // itself was deleted elsewhere.
    EXPECT_EQ(a->text(), QStringLiteral("7"));

    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(docuno(), QStringLiteral("2026122601"));
    // The later Enter writes the 7 into the document it was typed for, not into the row that has
    // just appeared.
    EXPECT_EQ(f.table().number(u"a"), 7.0);
    EXPECT_FALSE(f.table().hasPending());
}

// A form whose result label and result box act on a click: the label shows the total and a
// click on it recomputes; a click on the total's box counts.
class ClickForm : public SumForm {
public:
    explicit ClickForm(store::Session &session) : SumForm(session)
    {
        // bindLabel() returns the label so that compute() can write into it. The second call gives
        // no action, which makes a label that ignores clicks.
        label = bindLabel(QStringLiteral("합계표시"), [this] { 화면계산표시(); });
        plain = bindLabel(QStringLiteral("설명"));
        bind(BoxBinding::result("total").named("합계칸").clicked([this] { ++boxClicks; }));
    }
    QLabel *label = nullptr;
    QLabel *plain = nullptr;
    int boxClicks = 0;

protected:
    void compute() override
    {
        // The base computation runs first, because the label shows the total it stores.
        SumForm::compute();
        label->setText(QString::number(table().number(u"total"), 'f', 2));
    }
};

TEST_F(TestFormTest, ClickedLabelsAndBoxesRunTheirAction)
{
    auto owned = std::make_unique<ClickForm>(session);
    // The reference is taken with the full type before the pointer moves into form, which knows
    // just SumForm and not label or boxClicks.
    ClickForm &f = *owned;
    form = std::move(owned);
    f.open();
    f.show();
    f.서류입력();
    type(QStringLiteral("a"), QStringLiteral("2"));
    EXPECT_EQ(f.label->text(), QStringLiteral("2.00"));
    ASSERT_EQ(f.findChild<QLabel *>(QStringLiteral("합계표시")), f.label);

    // A click on the label recomputes, here from a reading changed without a recompute.
    store::Cursor &c = f.table();
    const int before = f.computed;
    QTest::mouseClick(f.label, Qt::LeftButton);
    EXPECT_EQ(f.computed, before + 1);
    // Written straight into the table, so the label keeps its old 2.00 until something recomputes.
    c.setValue(u"b", 3.0);
    QTest::mouseClick(f.label, Qt::RightButton);  // only the left button acts
    EXPECT_EQ(f.label->text(), QStringLiteral("2.00"));
    QTest::mouseClick(f.label, Qt::LeftButton);
    EXPECT_EQ(f.label->text(), QStringLiteral("5.00"));
    EXPECT_FALSE(f.table().hasPending());

    // A value typed and not yet left is written before the click's recompute, not dropped.
    QLineEdit *a = edit(QStringLiteral("a"));
    a->setFocus();
    a->selectAll();
    QTest::keyClicks(a, QStringLiteral("4"));
    // The label takes the click while the 4 is still just in the box. It has to be written first,
    // and then 4 and 3 give 7.00.
    QTest::mouseClick(f.label, Qt::LeftButton);
    EXPECT_EQ(f.table().number(u"a"), 4.0);
    EXPECT_EQ(f.label->text(), QStringLiteral("7.00"));
    EXPECT_EQ(a->text(), QStringLiteral("4.00"));

    // A label without an action does nothing when clicked.
    const int computedBefore = f.computed;
    QTest::mouseClick(f.plain, Qt::LeftButton);
    EXPECT_EQ(f.computed, computedBefore);

    // A result box with a click action: the click runs it, nothing is written or recomputed.
    QLineEdit *box = edit(QStringLiteral("합계칸"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isReadOnly());
    QTest::mouseClick(box, Qt::LeftButton);
    // Moves the focus away from the clicked box, so that leaving a result box is covered too: it
    // must neither write nor recompute.
    edit(QStringLiteral("b"))->setFocus();
    EXPECT_EQ(f.boxClicks, 1);
    EXPECT_EQ(f.computed, computedBefore);
}

// The specimen register: rows of the local shipping database, stored as the pointer leaves them.
class RegisterTest : public TestFormTest {
protected:
    // Seeds the local shipping database with the given numbers and opens the register on it. The
    // caller owns the form. It is not the fixture's form, so edit() and click() do not reach it.
    std::unique_ptr<TestForm> openRegister(const QStringList &numbers)
    {
        auto &local = session.openDatabase(folder.path(), QStringLiteral("Qorv출하"), store::OpenMode::CreateIfMissing);
        local.createTable(store::TableDef(QStringLiteral("공시체대장"),
                                          {FieldDef::character("docuno", 10), FieldDef::date("cdate"),
                                           FieldDef::character("nap", 40), FieldDef::numeric("slump", 5, 1)}));
        store::Cursor &seed = session.open(2, local, QStringLiteral("공시체대장"), QStringLiteral("seed"), store::Buffering::Table);
        for (const QString &n : numbers) {
            seed.append();
            seed.setValue(u"docuno", n);
            seed.setValue(u"nap", QStringLiteral("현장"));
        }
        EXPECT_TRUE(seed.commit().ok());
        // The seeding slot is closed before the form opens the same table in slot 1.
        session.close(2);
        // The first day of use becomes the start of the register's period, and today's date
        // becomes its end.
        pv().최초사용일자 = QDate(2020, 3, 1);
        FormSpec spec;
        spec.name = QStringLiteral("gcre");
        // With both rules off, the form does not derive dates or a lot number from the document
        // number. The register table has neither tdate nor tno.
        spec.datesFromNumber = false;
        spec.lotFromNumber = false;
        auto registerForm = std::make_unique<TestForm>(spec, session);
        registerForm->setToday([] { return kDay; });
        registerForm->open();
        return registerForm;
    }
};

TEST_F(RegisterTest, NewRowCopiesNothing)
{
    auto f = openRegister({"2026122601", "2026122602"});
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GCRE"));
    EXPECT_EQ(pv().start_date.text(), QStringLiteral("2020.03.01"));
    EXPECT_EQ(pv().end_date.text(), QStringLiteral("2026.12.26"));
    // Row buffering, where the other forms of these tests use table buffering.
    EXPECT_EQ(session.slot(1).buffering(), store::Buffering::Row);
    f->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    store::Cursor &c = session.slot(1);
    EXPECT_EQ(c.text(u"docuno"), QStringLiteral("2026122603"));
    EXPECT_EQ(c.date(u"cdate"), kDay);
    // The seeded rows all have 현장 here, so a blank shows that the register's new row takes nothing
    // from the current one, unlike the sum form.
    EXPECT_EQ(c.text(u"nap"), QString());
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(f->grid()->currentIndex().row(), 2);
}

TEST_F(RegisterTest, ThePeriodOfTheRegisterGoesWithIt)
{
    auto f = openRegister({"2026122601"});
    ASSERT_TRUE(pv().start_date.isSet());
    // The period is set by opening the register, so closing must take it away again or the next
    // form would find it.
    f->close();
    EXPECT_FALSE(pv().start_date.isSet());
    EXPECT_FALSE(pv().end_date.isSet());
    EXPECT_EQ(pv().start_date.text(), QString());
}

TEST_F(RegisterTest, EmptyRegisterGetsTodaysFirstNumber)
{
    auto f = openRegister({});
    // Called directly instead of by the button. With no row to continue from, the serial starts at
    // 01.
    f->서류입력1();
    EXPECT_EQ(session.fetch(QStringLiteral("SELECT docuno FROM 공시체대장")).rows.size(), 1);
    EXPECT_EQ(session.slot(1).text(u"docuno"), QStringLiteral("2026122601"));
}

}  // namespace

namespace {

// A form whose print value is an array, as the grading forms' sieve rows are.
class ArrayValueForm final : public SumForm {
public:
    using SumForm::SumForm;

protected:
    void declareReportVariables() override
    {
        // The base variable is declared as well. The array is then given its three places, after
        // its name has been registered with the form.
        SumForm::declareReportVariables();
        declareReportVariable(QStringLiteral("통과율값"));
        pv().declareArray(QStringLiteral("통과율값"), 3);
    }
    void compute() override
    {
        SumForm::compute();
        // Writes one place and leaves the others alone, so a variable that had lost its array form
        // would show up at once.
        pv().var(QStringLiteral("통과율값")).setAt(2, table().number(u"a"));
    }
    // Lets the form empty its print values after a failed computation, so that results of the
    // earlier reading are not printed beside the new one.
    void clearResults() override { clearShownResults(); }
};

TEST_F(TestFormTest, AFailedRecomputeEmptiesAnArrayPrintValueAndKeepsItAnArray)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("edbf")));  // the failure is logged there
    form = std::make_unique<ArrayValueForm>(session);
    form->open();
    form->서류입력();
    type(QStringLiteral("a"), QStringLiteral("7"));
    EXPECT_EQ(pv().var(QStringLiteral("통과율값")).numberAt(2), 7.0);
    form->fail = true;
    type(QStringLiteral("a"), QStringLiteral("8"));
    shell::Var &v = pv().var(QStringLiteral("통과율값"));
    // Emptying must go place by place: replacing the variable with a plain blank would break the
    // next write to place 2.
    ASSERT_TRUE(v.isArray());
    EXPECT_EQ(v.textAt(2), QString());
    // The next recompute writes its places again.
    form->fail = false;
    type(QStringLiteral("a"), QStringLiteral("9"));
    EXPECT_EQ(pv().var(QStringLiteral("통과율값")).numberAt(2), 9.0);
}

}  // namespace
