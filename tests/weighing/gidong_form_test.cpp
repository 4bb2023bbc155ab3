// The weighing tolerance table kdbf/DONG and its editor GiDong, driven offscreen.
#include "documents/limit_tables.h"
#include "platform/store/store.h"
#include "platform/ui/title_bar.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "test_support.h"
#include "weighing/GiDongForm.h"
#include "weighing/weighing_tolerances.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vmz;
using namespace vmz::weighing;

namespace {

const QString kSeeds = QStringLiteral(VMZ_SOURCE_DIR "/data/seed");

class GiDongTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test::ProgramFolder folder{dir.path()};
    store::Session &session = shell::session();
    test::RecordingPrompter prompter;
    documents::ScopedDocumentPrompter prompts{&prompter};

    store::Cursor &dong1() { return openTolerances(session, dir.path(), kSeeds); }

    // The user types `text` into the cell of `column` (1-21) of `grid` and presses Enter.
    static void typeCell(QTableView *grid, int column, const QString &text)
    {
        const QModelIndex at = grid->model()->index(0, column - 1);
        grid->setFocus();
        grid->setCurrentIndex(at);
        grid->edit(at);
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        // The closed editor goes now, so that the next cell's editor is the one found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QString cell(QTableView *grid, int column)
    {
        return grid->model()->index(0, column - 1).data().toString();
    }
};

}  // namespace

// A missing table is made from the seed: KS F 4009's one-weighing errors by item.
TEST_F(GiDongTest, MissingTableIsMadeFromTheSeed)
{
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("kdbf/DONG.db"))));
    const Tolerances t = readTolerances(dong1());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("kdbf/DONG.db"))));
    EXPECT_EQ(session.slotOf(u"dong1"), kToleranceSlot);
    EXPECT_EQ(session.selected(), 1);
    const std::tuple<int, double, double> cases[] = {{1, 3, 3}, {7, 3, 3}, {8, 2, 1}, {9, 2, 2},
                                                     {11, 1, 2}, {12, 1, 2}, {13, 3, 3}, {23, 2, 2}};
    for (const auto &[item, upper, lower] : cases) {
        EXPECT_EQ(t.upper[size_t(item - 1)], upper) << item;
        EXPECT_EQ(t.lower[size_t(item - 1)], lower) << item;
    }
    // Opened again, the table keeps what the plant changed.
    store::Cursor &first = *session.find(u"dong1");
    first.setValue(u"ar1", 4.0);
    ASSERT_TRUE(first.commit().ok());
    EXPECT_EQ(readTolerances(dong1()).upper[0], 4.0);
}

TEST_F(GiDongTest, EmptyTableReadsNoLimits)
{
    store::Cursor &c = dong1();
    c.remove();
    ASSERT_TRUE(c.commit().ok());
    c.first();
    EXPECT_FALSE(readTolerances(c).present);
}

// C4 edits ar23, W2 and W3 are one field, a sign is refused in its cell.
TEST_F(GiDongTest, CellsEditTheirItemsFields)
{
    dong1();
    GiDongForm form(session);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("동하중 오차율 기준치"));
    QStringList captions;
    for (QLabel *l : form.findChildren<QLabel *>())
        captions << l->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("<<오차율 상한 기준값>>")));
    EXPECT_TRUE(captions.contains(QStringLiteral("<<오차율 하한 기준값>>")));
    QTableView *upper = form.upperGrid();
    EXPECT_EQ(upper->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("C4"));

    typeCell(upper, 11, QStringLiteral("2.5"));
    EXPECT_EQ(session.find(u"dong1")->number(u"ar23"), 2.5);
    typeCell(form.lowerGrid(), 13, QStringLiteral("1.5"));
    EXPECT_EQ(session.find(u"dong1")->number(u"al12"), 1.5);
    EXPECT_EQ(cell(form.lowerGrid(), 14), cell(form.lowerGrid(), 13));
    // A refused cell is named by the caption over its grid and its column heading.
    const struct {
        bool upper;
        int column;
        const char *typed;
        const char *field;
        const char *told;
    } refusals[] = {
        {true, 1, "-1", "ar1", "오차율 상한 기준값 G1: 음수는 입력할 수 없습니다 (입력한 값 -1)."},
        {true, 2, "abc", "ar2", "오차율 상한 기준값 G2: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {true, 3, "1234", "ar3", "오차율 상한 기준값 G3: 1234 은(는) 입력할 수 있는 자리수(999.9)를 넘습니다."},
        {false, 1, "-2", "al1", "오차율 하한 기준값 G1: 음수는 입력할 수 없습니다 (입력한 값 -2)."},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.typed);
        prompter.messages.clear();
        const double before = session.find(u"dong1")->number(QString::fromLatin1(r.field));
        typeCell(r.upper ? upper : form.lowerGrid(), r.column, QString::fromUtf8(r.typed));
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(r.told)});
        EXPECT_EQ(session.find(u"dong1")->number(QString::fromLatin1(r.field)), before);
    }
    EXPECT_EQ(session.find(u"dong1")->number(u"ar1"), 3.0);
    EXPECT_EQ(session.find(u"dong1")->number(u"ar2"), 3.0);
    EXPECT_EQ(session.find(u"dong1")->number(u"ar3"), 3.0);

    EXPECT_TRUE(form.save());
    EXPECT_FALSE(session.find(u"dong1")->hasPending());
    EXPECT_EQ(form.notice(), QString());
}

// Another copy of the program holding the lock of kdbf/DONG: the edits wait, "저장 대기".
TEST_F(GiDongTest, HeldLockLeavesTheEditsWaiting)
{
    dong1();
    GiDongForm form(session);
    form.show();
    typeCell(form.upperGrid(), 12, QStringLiteral("1.5"));
    auto other = store::Database::open(dir.filePath(QStringLiteral("kdbf")), kToleranceTable);
    ASSERT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.notice(), QStringLiteral("저장 대기"));
    other->backend().rollback();
    EXPECT_TRUE(form.save());
    EXPECT_EQ(form.notice(), QString());
    store::Cursor check(session.databasePtr(kToleranceTable), kToleranceTable);
    check.first();
    EXPECT_EQ(check.number(u"ar11"), 1.5);
}

// Closing the editor with no work form open gives the focus to nothing.
TEST_F(GiDongTest, ClosingWithoutAWorkFormIsQuiet)
{
    dong1();
    auto *form = new GiDongForm(session);
    form->show();
    shell::pv().form_name = QVariant();
    EXPECT_TRUE(form->close());
}

// "저장" sits in the title strip beside the title, not over it; "닫기" asks before typed limits
// go: Yes saves them, No drops them, Cancel keeps the editor open.
TEST_F(GiDongTest, TheSaveButtonAndClosingWithTypedLimits)
{
    dong1();
    for (const documents::Answer answer : {documents::Answer::Cancel, documents::Answer::No, documents::Answer::Yes}) {
        auto *form = new GiDongForm(session);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        QLabel *title = form->titleBar()->titleLabel();
        QPushButton *save = form->saveButton();
        const QRect saveAt(save->mapTo(form, QPoint()), save->size());
        EXPECT_TRUE(form->titleBar()->geometry().contains(saveAt)) << "inside the title strip";
        EXPECT_GE(saveAt.left(), title->mapTo(form, QPoint()).x() + title->fontMetrics().horizontalAdvance(title->text()))
            << "after the title's text";
        typeCell(form->upperGrid(), 1, QStringLiteral("4.5"));
        prompter.messages.clear();
        prompter.answer = answer;
        const QPointer<GiDongForm> alive(form);
        form->closeButton()->click();
        QApplication::processEvents();
        EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("변경한 기준치를 저장하시겠습니까?")});
        store::Cursor check(session.databasePtr(kToleranceTable), kToleranceTable);
        check.first();
        if (answer == documents::Answer::Cancel) {
            EXPECT_TRUE(alive && alive->isVisible());
            EXPECT_EQ(check.number(u"ar1"), 3.0);
            session.find(u"dong1")->revert();
            delete form;
        } else {
            EXPECT_EQ(check.number(u"ar1"), answer == documents::Answer::Yes ? 4.5 : 3.0);
            EXPECT_FALSE(session.find(u"dong1")->hasPending());
        }
    }
}
