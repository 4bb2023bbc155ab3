// The rule-table pages of both hosts, offscreen, driven through their buttons and grids.
#include "mix/CivilFormulaList.h"
#include "mix/MixDataPage.h"
#include "mix/MixDesignForm.h"
#include "mix/RuleTableBlock.h"
#include "mix/mix_data.h"

#include "mix_fixture.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "shell/prompts.h"
#include "shell/status_notice.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace vmz::test {
namespace {

using shell::pv;
using shell::session;

// The last digit of a name decides which blocks specsOf() builds and the "nasa" prefix decides the
// look. Keep the order in mind: page3 and nasa_page5 work on one set of tables and page4 and
// nasa_page6 on another, so loops over this list must separate neighbours by series number or by
// emptying the tables.
const QStringList kClasses{"page3", "nasa_page5", "page4", "nasa_page6"};

// Fixture that puts one page at a time into a real, active window and drives it by object names: a
// block is named after its table, its buttons after table plus caption, its grid "grid". Checks
// then compare three places that may differ: what the grid shows, what the database holds, and
// what the prompter was asked or told.
class RulePages : public MixTables {
protected:
    void SetUp() override
    {
        // The base sets up first; the two registrations must then run before open(), which creates
        // pages by class name from the registry.
        MixTables::SetUp();
        mix::registerRuleTablePages();
        mix::registerMixDataPages();
    }
    void TearDown() override
    {
        // The page goes before the base fixture is torn down, so no widget outlives the tables it
        // shows.
        host.reset();
        MixTables::TearDown();
    }

    // The page of `className` in a window of its own, shown on series `msx`.
    QWidget *open(const QString &className, const QString &msx)
    {
        // Assigning a new window destroys the former one with its page, so page, grid and box
        // pointers from an earlier open() are dead after this line and have to be fetched again.
        host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(host.get());
        QWidget *page = ui::RibbonPageRegistry::create(className, host.get());
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_TRUE(page) << className.toStdString();
        layout->addWidget(page);
        // The series has to be in place before the refresh, which fills the page from it. Its text
        // may be "1" or "001"; both mean the same series.
        pv().mmsx = msx;
        ui::callFormMethod(page, QStringLiteral("refresh"));
        host->show();
        host->activateWindow();
        // Keyboard focus exists only in an active window. Without this wait, focusWidget() in
        // typeCell() could be null and typed keys would miss their editor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
        return page;
    }
    void refresh(QWidget *page) { ui::callFormMethod(page, QStringLiteral("refresh")); }
    // The user types `text` into `box` over what it shows and leaves it with Tab.
    static void typeAndTab(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        // With the old text selected the first key replaces it; otherwise the new characters would
        // be mixed into the old value.
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    static QWidget *block(QWidget *page, const QString &table)
    {
        auto *b = page->findChild<QWidget *>(table);
        EXPECT_TRUE(b) << table.toStdString();
        return b;
    }
    // Finds the button by table plus caption, for example "DEWCIP" and "추가" give "DEWCIP추가". A
    // missing button fails the test but leaves just this helper, so the caller's next lines still
    // run.
    static void click(QWidget *page, const QString &table, const QString &button)
    {
        auto *b = block(page, table)->findChild<QPushButton *>(table + button);
        ASSERT_TRUE(b) << button.toStdString();
        b->click();
    }
    static QTableView *grid(QWidget *page, const QString &table)
    {
        return block(page, table)->findChild<QTableView *>(QStringLiteral("grid"));
    }
    static QStringList headers(QTableView *g)
    {
        QStringList out;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            out << g->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // Looks the column up by caption because the two looks order and name their columns
    // differently. Gives -1 when no column carries the caption.
    static int column(QTableView *g, const QString &header) { return int(headers(g).indexOf(header)); }
    static double cell(QTableView *g, int row, const QString &header)
    {
        return g->model()->index(row, column(g, header)).data().toDouble();
    }
    // Types into a cell as a user does: the cell, F2, the text, Enter.
    static void typeCell(QTableView *g, int row, const QString &header, const QString &text)
    {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(row, column(g, header)));
        QTest::keyClick(g, Qt::Key_F2);
        // F2 opens the cell's editor and moves the focus to it, so the focus widget is the way to
        // reach it. If the focus is still on the grid, no editor opened, and the check below stops
        // before keys are sent to the wrong widget.
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != g);
        // Selects the editor's whole text so that the typed text replaces the old value instead of
        // extending it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the delegate commits the editor from the event loop
    }
    // Stored values of a series' rows in entry order.
    QList<QVariantList> seriesRows(const QString &table, const QStringList &fields, double series)
    {
        // The series is compared as a number, so 1 finds rows stored under "001" as well as "1".
        // Ordering by _recno makes the result positional: callers rely on first(), last() and
        // whole-list comparison.
        return stored(QStringLiteral("SELECT %1 FROM %2 WHERE vmz_val(msx) = ? ORDER BY _recno")
                          .arg(fields.join(u','), table),
                      {series});
    }
    static QList<mix::RuleBlockSpec> specsOf(const QString &className)
    {
        const mix::GridLook look = className.startsWith(u"nasa") ? mix::GridLook::Estimation : mix::GridLook::Workspace;
        // A name ending in 3 or 5 gets the W/C and deviation blocks, one ending in 4 or 6 the
        // aggregate blocks: "nasa_page5" gives wcDeviationBlocks with the Estimation look, "page4"
        // gives aggregateUseBlocks with the Workspace look. A new class in kClasses must fit this
        // scheme.
        return className.endsWith(u'3') || className.endsWith(u'5') ? mix::wcDeviationBlocks(look)
                                                                    : mix::aggregateUseBlocks(look);
    }
    // The stored fields in the order of the spec's columns. That order depends on the look, so
    // lists to be compared with seriesRows() results must be built from the same spec, as
    // startOf() does.
    static QStringList fieldsOf(const mix::RuleBlockSpec &spec)
    {
        QStringList out;
        for (const mix::RuleColumn &c : spec.columns)
            out << c.field;
        return out;
    }
    static QVariantList startOf(const mix::RuleBlockSpec &spec)
    {
        QVariantList out;
        for (const mix::RuleColumn &c : spec.columns)
            out << spec.start.value(c.field).toDouble();
        return out;
    }

    // Changes stored rows past every slot's buffer, then lets the slots read them again.
    void storedRows(const QString &table, const std::function<void(store::Cursor &)> &change)
    {
        // A cursor of its own writes straight to the table, so open slots still hold what they
        // read before; the loop below makes them read again. Slot numbers 50 to 69 are both
        // included, and closed slots are skipped because they have nothing to reread.
        store::Cursor c(session().databasePtr(tables::kMixDb), table);
        change(c);
        for (int slot = 50; slot <= 69; ++slot)
            if (session().isOpen(slot))
                session().slot(slot).refresh();
    }
    // Empties the table for all series, not just the one shown, so that a following pass starts
    // with no rows.
    void wipe(const QString &table)
    {
        storedRows(table, [](store::Cursor &c) {
            c.first();
            // There is no step to a next row: the loop relies on remove() leaving the cursor on
            // the following row, or off the rows after the last one. An added step would skip
            // rows.
            while (c.onRow())
                c.remove();
        });
    }

    // Owns the window and, through Qt's parent chain, the page and its widgets. Tests reset it
    // early when they want the page closed before they change tables behind it.
    std::unique_ptr<QWidget> host;
};

TEST_F(RulePages, StartRowsOfAnEmptySeriesAndTheirCopies)
{
    // The start values each block gives, by table (every field not named is 0).
    const QHash<QString, QVariantMap> expected{
        {"DEWCIP", {{"aa", 0.34}, {"bb", 0.61}, {"cc", 32.0}}}, {"TEWCIP", {{"aa", -7.4}, {"bb", 16.2}}},
        {"BDGS", {{"hjgs", 1.15}, {"hvgs", 3.0}}},           {"DEAIRON", {{"aa", 4.5}, {"bb", 4.0}}},
        {"FLY", {}}, {"DESLW2", {}}, {"TESLW2", {}}, {"TEAIRON", {}},
    };
    for (const QString &className : kClasses) {
        // Gives the classes series 10, 11, 12 and 13. Pages sharing a table thus do not see each
        // other's rows, and the grid is empty at the start of each pass.
        const double series = 10 + kClasses.indexOf(className);
        QWidget *page = open(className, QString::number(series));
        for (const mix::RuleBlockSpec &spec : specsOf(className)) {
            SCOPED_TRACE((className + u' ' + spec.table).toStdString());
            EXPECT_EQ(grid(page, spec.table)->model()->rowCount(), 0);
            click(page, spec.table, "추가");
            // Size 25 and the band 0 to 50 lead each row; the rest is looked up by field name
            // because the looks order it differently. For DEWCIP, page3 expects 25, 0, 50, 32,
            // 0.61, 0.34 and nasa_page5 expects 25, 0, 50, 32, 0.34, 0.61.
            QVariantList want{25.0, 0.0, 50.0};
            for (int i = 3; i < spec.columns.size(); ++i)
                want << expected.value(spec.table).value(spec.columns[i].field, 0.0).toDouble();
            EXPECT_EQ(seriesRows(spec.table, fieldsOf(spec), series), (QList<QVariantList>{want}));
            // The second add copies the last row, which here equals the start row, so two equal
            // rows are expected. The next test uses differing rows to tell a copy from a fresh
            // start row.
            click(page, spec.table, "추가");
            EXPECT_EQ(seriesRows(spec.table, fieldsOf(spec), series), (QList<QVariantList>{want, want}));
            EXPECT_EQ(grid(page, spec.table)->model()->rowCount(), 2);
            // The flag is not a column of the grid, so fieldsOf() does not cover it and it is read
            // separately. Neither the start row nor its copy may carry it.
            if (spec.table == u"DEWCIP" || spec.table == u"TEWCIP") {
                const QString flag = spec.table == u"DEWCIP" ? "gun" : "tom";
                EXPECT_EQ(seriesRows(spec.table, {flag}, series), (QList<QVariantList>{{0.0}, {0.0}}));
            }
        }
    }
}

TEST_F(RulePages, SecondAddCopiesTheLastRowWithoutItsFlag)
{
    // Both rows are flagged and differ in band and coefficients. The copy must therefore show the
    // second row's values, 18 to 24 with 0.3, 0.6 and 34, while its own flag is 0 although its
    // source has 1.
    rows("DEWCIP", {{{"msx", "001"}, {"size", 25}, {"ihgd", 0}, {"mhgd", 18}, {"cc", 30}, {"gun", 1}},
                    {{"msx", "001"}, {"size", 25}, {"ihgd", 18}, {"mhgd", 24}, {"aa", 0.3}, {"bb", 0.6}, {"cc", 34},
                     {"gun", 1}}});
    QWidget *page = open("page3", "1");  // "1" shows the rows of "001"
    EXPECT_EQ(grid(page, "DEWCIP")->model()->rowCount(), 2);
    click(page, "DEWCIP", "추가");
    // The new row stores the series as the page was given it, "1", although the rows it joins are
    // stored as "001". Reading by number keeps them together.
    EXPECT_EQ(seriesRows("DEWCIP", {"msx", "size", "ihgd", "mhgd", "aa", "bb", "cc", "gun"}, 1).last(),
              (QVariantList{"1", 25.0, 18.0, 24.0, 0.3, 0.6, 34.0, 0.0}));
}

TEST_F(RulePages, DeleteAllLeavesOneStartRowAndOtherSeriesAlone)
{
    for (const QString &className : kClasses) {
        SCOPED_TRACE(className.toStdString());
        for (const mix::RuleBlockSpec &spec : specsOf(className)) {
            // "001" and "1" are two spellings of one series, so the question must count 2 rows and
            // both must go. The row of "002" shows that the deletion stops at the series.
            rows(spec.table, {{{"msx", "001"}, {"size", 40}, {"ihgd", 18}}, {{"msx", "1"}, {"size", 20}},
                              {{"msx", "002"}, {"size", 13}}});
        }
        QWidget *page = open(className, "001");
        for (const mix::RuleBlockSpec &spec : specsOf(className)) {
            // Enter on the question takes its preselected answer, which deletes nothing.
            prompter.enter = true;
            // From the second class on, prompter.answer is still Yes from the pass before; the
            // enter setting has to win over it for the rows to survive this click.
            click(page, spec.table, "일괄삭제");
            prompter.enter = false;
            EXPECT_EQ(prompter.asked.last(), QStringLiteral("배합 001의 %1 2 행을 모두 삭제합니까?\n"
                                                            "(삭제한 자리에 기본값 1 행을 넣습니다)")
                                                 .arg(spec.title));
            EXPECT_EQ(prompter.defaults.last(), documents::Answer::No);
            EXPECT_EQ(countOf(spec.table, "1"), 2);
            prompter.answer = documents::Answer::Yes;
            click(page, spec.table, "일괄삭제");
            EXPECT_EQ(seriesRows(spec.table, fieldsOf(spec), 1), (QList<QVariantList>{startOf(spec)}));
            EXPECT_EQ(seriesRows(spec.table, {"size"}, 2), (QList<QVariantList>{{13.0}}));
            EXPECT_EQ(grid(page, spec.table)->model()->rowCount(), 1);
        }
        // The page is closed before its tables are emptied. page3 and nasa_page5 use the same
        // tables, as do page4 and nasa_page6, so leftover rows would otherwise reach the next
        // class.
        host.reset();
        for (const mix::RuleBlockSpec &spec : specsOf(className))
            wipe(spec.table);
    }
}

// The question is compared letter by letter: page3 words it with "삭제 합니까", the other three with
// "삭제가 합니까". Unifying the texts in the pages would break this test.
TEST_F(RulePages, DeleteAsksEachClassesQuestionAndNoChangesNothing)
{
    const struct {
        const char *className;
        const char *table;
        const char *question;
    } cases[] = {
        {"page3", "BDGS", "데이타를 삭제 합니까?"},
        {"nasa_page5", "BDGS", "데이타를 삭제가 합니까?"},
        {"page4", "FLY", "데이타를 삭제가 합니까?"},
        {"nasa_page6", "FLY", "데이타를 삭제가 합니까?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.className);
        rows(c.table, {{{"msx", "005"}, {"size", 25}}, {{"msx", "005"}, {"size", 40}}});
        QWidget *page = open(c.className, "5");
        QTableView *g = grid(page, c.table);
        prompter.answer = documents::Answer::No;
        // The second row, size 40, is made current. The refused deletion must leave that choice in
        // place, because the confirmed one below has no new selection and still has to remove 40
        // and keep 25.
        g->setCurrentIndex(g->model()->index(1, 0));
        click(page, c.table, "삭제");
        EXPECT_EQ(prompter.asked.last(), QString::fromUtf8(c.question));
        EXPECT_EQ(countOf(c.table, "5"), 2);
        prompter.answer = documents::Answer::Yes;
        click(page, c.table, "삭제");
        EXPECT_EQ(seriesRows(c.table, {"size"}, 5), (QList<QVariantList>{{25.0}}));  // the chosen row went
        // One row is left here, so the first click empties the series and the second one meets an
        // empty block.
        click(page, c.table, "삭제");
        click(page, c.table, "삭제");  // nothing left: nothing happens
        EXPECT_EQ(countOf(c.table, "5"), 0);
        host.reset();
    }
}

// An edit lives in the grid as pending until something stores it. Adding or deleting a row stores
// pending cells of the block on the way, even when they belong to a row other than the one copied
// or deleted.
TEST_F(RulePages, AnUnsavedCellIsStoredByTheNextAddOrDelete)
{
    rows("TEWCIP", {{{"msx", "003"}, {"size", 25}, {"aa", -7.4}, {"bb", 16.2}},
                    {{"msx", "003"}, {"size", 40}, {"aa", -7.4}, {"bb", 16.2}}});
    QWidget *page = open("nasa_page5", "3");
    QTableView *g = grid(page, "TEWCIP");
    typeCell(g, 0, "A", "-9.5");
    EXPECT_EQ(cell(g, 0, "A"), -9.5);
    EXPECT_EQ(g->model()->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("저장 대기"));
    // The grid already shows -9.5 while the table still holds -7.4; this gap is what the pending
    // tooltip announces.
    EXPECT_EQ(seriesRows("TEWCIP", {"aa"}, 3).first().first(), -7.4);
    click(page, "TEWCIP", "추가");
    // The add first stored -9.5 and then appended a copy of the last row. The third value is -7.4
    // because the copy comes from the row of size 40, not from the edited one.
    EXPECT_EQ(seriesRows("TEWCIP", {"aa"}, 3), (QList<QVariantList>{{-9.5}, {-7.4}, {-7.4}}));

    typeCell(g, 0, "B", "17");
    // The edit is in row 0 but the row deleted is the copy at index 2. What remains is the stored
    // 17 and the untouched 16.2.
    g->setCurrentIndex(g->model()->index(2, 0));
    click(page, "TEWCIP", "삭제");
    EXPECT_EQ(seriesRows("TEWCIP", {"bb"}, 3), (QList<QVariantList>{{17.0}, {16.2}}));
}

TEST_F(RulePages, BlockOneShowsNumeratorAndDenominatorInEachClassesOrder)
{
    const struct {
        const char *className;
        QStringList headers;
        QList<int> widths;
    } cases[] = {
        {"page3", {"골재", "이상", "미만", "K강도", "분자", "분모"}, {55, 55, 55, 55, 60, 60}},
        {"nasa_page5", {"골재", "이상", "미만", "K강도", "분모", "분자"}, {30, 30, 35, 35, 40, 40}},
    };
    // The values 0.5, 0.625 and these plus 0.25 are exact in binary and short in text, so they
    // pass through the editor and the database without rounding and can be compared for equality.
    // They change per class, so a value left from the first pass could not satisfy the second.
    double typed = 0.5;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.className);
        rows("DEWCIP", {{{"msx", "004"}, {"size", 25}}});
        QWidget *page = open(c.className, "4");
        QTableView *g = grid(page, "DEWCIP");
        EXPECT_EQ(headers(g), c.headers);
        for (int i = 0; i < c.widths.size(); ++i)
            EXPECT_EQ(g->columnWidth(i), c.widths[i]) << i;
        // The cells are found by caption, so the swapped column order does not matter: in both
        // classes "분모" must end up in aa and "분자" in bb. A page that bound its columns by position
        // would store them crossed.
        typeCell(g, 0, "분모", QString::number(typed));
        typeCell(g, 0, "분자", QString::number(typed + 0.25));
        click(page, "DEWCIP", "저장");
        EXPECT_EQ(seriesRows("DEWCIP", {"aa", "bb"}, 4), (QList<QVariantList>{{typed, typed + 0.25}}));
        EXPECT_EQ(g->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        wipe("DEWCIP");
        host.reset();
        typed += 0.125;
    }
}

TEST_F(RulePages, TitlesAndTheGravelColumnsOfEachClass)
{
    QWidget *page = open("page4", "1");
    QStringList titles;
    for (const QString &t : {"FLY", "DESLW2", "TESLW2", "TEAIRON"})
        titles << block(page, t)->findChild<QLabel *>("title")->text();
    EXPECT_EQ(titles, (QStringList{"C2,C3,C4사용량", "슬럼프보정", "G1,G2,G3사용량", "온도보정"}));
    QTableView *g = grid(page, "TESLW2");
    EXPECT_EQ(headers(g), (QStringList{"골재", "이상", "미만", "G1", "G2", "G3", "G4"}));
    EXPECT_EQ(g->columnWidth(5), 40);
    EXPECT_EQ(g->columnWidth(6), 40);

    // This destroys the page4 window, so both page and g are assigned anew before they are used
    // again.
    page = open("nasa_page6", "1");
    g = grid(page, "TESLW2");
    EXPECT_EQ(g->columnWidth(3), 40);
    // In this look the width of the third gravel column is left at the header's default, whereas
    // page4 sets 40 for it and for the fourth.
    EXPECT_EQ(g->columnWidth(5), g->horizontalHeader()->defaultSectionSize());
    EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 19);
    EXPECT_FALSE(g->verticalHeader()->isVisible());
    EXPECT_FALSE(page->findChild<QPushButton *>("참고자료1"));
}

// With another session holding the write lock, edits, additions and deletions must pile up in the
// page and show there as if done, while the table stays as it was. One save after the lock is
// released then brings the table to the state shown.
TEST_F(RulePages, ARefusedLockLeavesEverythingPendingAndSaysSo)
{
    rows("BDGS", {{{"msx", "001"}, {"size", 25}, {"hjgs", 1.1}}, {{"msx", "001"}, {"size", 40}, {"hjgs", 1.2}}});
    for (const QString &className : {QStringLiteral("page3"), QStringLiteral("nasa_page5")}) {
        SCOPED_TRACE(className.toStdString());
        QWidget *page = open(className, "1");
        QTableView *g = grid(page, "BDGS");
        // A second session with no retries stands for another workstation. It takes the write lock
        // and keeps it, so the page's writes are refused until the rollback; reading stays
        // possible, which the checks in between depend on.
        store::Session other({.retries = 0, .retrySleepMs = 1});
        store::Database &db = other.openDatabase(folder.path(), tables::kMixDb);
        ASSERT_EQ(db.backend().beginWrite(), store::LockResult::Granted);
        // Clears the notice, so the text checked after the save comes from this pass and not from
        // the one for the other class.
        shell::statusNotice(QString());

        typeCell(g, 0, "할증", "1.3");
        click(page, "BDGS", "저장");
        EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral("저장 대기"));
        click(page, "BDGS", "추가");
        EXPECT_EQ(g->model()->rowCount(), 3);  // the new row shows, pending
        // This background colour is how the grid marks a row that is shown but not yet stored.
        EXPECT_EQ(g->model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 192));
        g->setCurrentIndex(g->model()->index(1, 0));
        // Row 1 is a stored row, so the grid drops to 2 rows while the table keeps both of its
        // own. The grid's count goes 2, 3, 2, 1 through this block and the stored count stays 2.
        click(page, "BDGS", "삭제");
        EXPECT_EQ(g->model()->rowCount(), 2);  // the deletion waits for the lock too
        EXPECT_EQ(countOf("BDGS", "1"), 2);
        click(page, "BDGS", "일괄삭제");
        EXPECT_EQ(g->model()->rowCount(), 1);  // the start row, pending
        EXPECT_EQ(seriesRows("BDGS", {"hjgs"}, 1), (QList<QVariantList>{{1.1}, {1.2}}));

        // Releases the lock. The save that follows needs no new edits: it carries out the waiting
        // changes.
        db.backend().rollback();
        click(page, "BDGS", "저장");
        // What is stored is the outcome, not the steps: both old rows are gone, the typed 1.3 is
        // not found, and the single start row with 1.15 and 3 remains.
        EXPECT_EQ(seriesRows("BDGS", {"size", "hjgs", "hvgs"}, 1), (QList<QVariantList>{{25.0, 1.15, 3.0}}));
        // Back to the two rows for the other class.
        wipe("BDGS");
        host.reset();
        rows("BDGS", {{{"msx", "001"}, {"size", 25}, {"hjgs", 1.1}}, {{"msx", "001"}, {"size", 40}, {"hjgs", 1.2}}});
    }
}

TEST_F(RulePages, AConflictIsToldAndTheOtherWorkstationsRowReread)
{
    rows("DEAIRON", {{{"msx", "001"}, {"size", 25}, {"aa", 4.5}}, {{"msx", "001"}, {"size", 40}, {"aa", 4.5}}});
    QWidget *page = open("nasa_page5", "1");
    QTableView *g = grid(page, "DEAIRON");
    // Both rows are edited before the other session writes, so the save below meets one row that
    // changed underneath and one that did not.
    typeCell(g, 0, "W/SA", "3.5");
    typeCell(g, 1, "W/SA", "3");
    {
        // The other workstation stores the first row after it was edited here.
        store::Session other({.retries = 0, .retrySleepMs = 1});
        other.openDatabase(folder.path(), tables::kMixDb);
        store::Cursor c(other.databasePtr(tables::kMixDb), "DEAIRON");
        ASSERT_TRUE(c.first());
        c.setValue("aa", 5.5);
    }
    click(page, "DEAIRON", "저장");
    EXPECT_FALSE(prompter.told.isEmpty());
    // The conflict is settled row by row: the other workstation's 5.5 stays, and the second row's
    // 3 is stored all the same. The grid then shows 5.5, the reread value, in place of the typed
    // 3.5.
    EXPECT_EQ(seriesRows("DEAIRON", {"aa"}, 1), (QList<QVariantList>{{5.5}, {3.0}}));
    EXPECT_EQ(cell(g, 0, "W/SA"), 5.5);
    EXPECT_EQ(cell(g, 1, "W/SA"), 3);
}

TEST_F(RulePages, ARowStoredElsewhereAfterThePageReadItIsAConflictNotOverwritten)
{
    // The other workstation stores the first row after the page showed it and before it is
    // typed into here: the typing is made over a value no longer stored, so it is not written.
    auto storeElsewhere = [&](const QString &table, const QString &field, double value) {
        store::Session other({.retries = 0, .retrySleepMs = 1});
        other.openDatabase(folder.path(), tables::kMixDb);
        store::Cursor c(other.databasePtr(tables::kMixDb), table);
        // Works on the first row of the table whatever its series, so the row meant to collide
        // must be entered first. The ASSERT leaves just the lambda, not the test.
        ASSERT_TRUE(c.first());
        c.setValue(field, value);
    };
    rows("DEAIRON", {{{"msx", "001"}, {"size", 25}, {"aa", 4.5}}, {{"msx", "001"}, {"size", 40}, {"aa", 4.5}}});
    QWidget *page = open("page3", "1");
    QTableView *g = grid(page, "DEAIRON");
    // The order differs from the test above: the write comes before the typing. The page still
    // shows 4.5, so a check that took the stored value at the moment of editing as its base would
    // miss the conflict and overwrite 5.5.
    storeElsewhere("DEAIRON", "aa", 5.5);
    typeCell(g, 0, "W/SA", "3.5");
    typeCell(g, 1, "W/SA", "3");
    click(page, "DEAIRON", "저장");
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.last().contains(QStringLiteral("다른 곳에서 먼저 고친 자료")));
    EXPECT_EQ(seriesRows("DEAIRON", {"aa"}, 1), (QList<QVariantList>{{5.5}, {3.0}}));
    EXPECT_EQ(cell(g, 0, "W/SA"), 5.5);
    // Read again, the row takes an edit as any other.
    typeCell(g, 0, "W/SA", "4");
    click(page, "DEAIRON", "저장");
    // Still one message in total, so the second save ran without a conflict. The reread gave the
    // row a fresh base, and 4 replaces 5.5.
    EXPECT_EQ(prompter.told.size(), 1);
    EXPECT_EQ(seriesRows("DEAIRON", {"aa"}, 1), (QList<QVariantList>{{4.0}, {3.0}}));

    // The MIXDATA page's detail boxes alike.
    rows("MIXDATA", {{{"msx", "001"}, {"size", 25}, {"psa", 45}}});
    page = open("page2", "1");
    storeElsewhere("MIXDATA", "psa", 47);
    auto *box = page->findChild<QLineEdit *>("m_psa");
    ASSERT_TRUE(box);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "44");
    QTest::keyClick(box, Qt::Key_Return);
    page->findChild<QPushButton *>("MIXDATA저장")->click();
    EXPECT_EQ(prompter.told.size(), 2);
    // The typed 44 is not stored and the box goes back to the value read again, 47, the same
    // outcome as in the grids.
    EXPECT_EQ(seriesRows("MIXDATA", {"psa"}, 1), (QList<QVariantList>{{47.0}}));
    EXPECT_EQ(box->text(), "47");
}

TEST_F(RulePages, DeletingTheFirstFormulaRowDropsItsFlag)
{
    workedSeries("001");
    // Adds a second formula without the flag behind the flagged one of the worked series. After
    // the first row is deleted a DEWCIP row still exists, so a flag of 0 shows that it belonged to
    // that row and did not pass to the next.
    rows("DEWCIP", {{{"msx", "001"}, {"size", 40}, {"aa", 0.34}, {"bb", 0.61}, {"cc", 32}}});
    EXPECT_EQ(mix::formulaFlags("001").gun, 1);
    QWidget *page = open("page3", "001");
    QTableView *g = grid(page, "DEWCIP");
    g->setCurrentIndex(g->model()->index(0, 0));
    click(page, "DEWCIP", "삭제");
    EXPECT_EQ(mix::formulaFlags("001").gun, 0);
    // The start row put in place of the deleted ones carries no flag either, so the formula stays
    // out of force.
    click(page, "DEWCIP", "일괄삭제");
    EXPECT_EQ(mix::formulaFlags("001").gun, 0);
    // Neither formula in force: the engine takes 60 percent.
    mix::db_mix("001");
    studyRecord();  // mode 0 computes from a study's record
    const mix::MixResult r = mix::gaesan1("001", 0, "25", 24, 150, 0, nullptr);
    ASSERT_FALSE(r.log.isEmpty());
    // The log is a list of lines; joining them lets the text be found whichever line holds it.
    EXPECT_TRUE(r.log.join(u'|').contains(QStringLiteral("WC비가 0임(WC비 60%로 임의설정함)!")));
}

TEST_F(RulePages, AllZeroGravelSplitShowsTheEnginesHundredAtTheNextRefresh)
{
    workedSeries("001");
    // Changes the stored row before the page opens, so the page reads 0 for G1. The fields not
    // named here keep what the worked series gave them.
    storedRows("TESLW2", [](store::Cursor &c) {
        c.first();
        c.setValue("aa", 0);
        c.setValue("cc", 0);
    });
    QWidget *page = open("page4", "001");
    QTableView *g = grid(page, "TESLW2");
    EXPECT_EQ(cell(g, 0, "G1"), 0);
    mix::db_mix("001");
    studyRecord();  // mode 0 computes from a study's record
    // The result is not looked at: the run matters for the split it leaves behind, which the grid
    // picks up when it is refreshed.
    mix::gaesan1("001", 0, "25", 24, 150, 0, nullptr);
    refresh(page);
    EXPECT_EQ(cell(g, 0, "G1"), 100);
}

// Answers every question Yes and keeps it.
class YesPrompter final : public shell::Prompter {
public:
    QStringList asked;
    bool askYesNo(const QString &, const QString &text) override
    {
        asked << text;
        return true;
    }
    void inform(const QString &, const QString &, Icon) override {}
};

TEST_F(RulePages, ReferenceButtonsOpenTheirFormsByNameAndTheCivilListAddsARowTheBlockShows)
{
    auto owned = std::make_unique<YesPrompter>();
    // Ownership moves to the shell in the next line, so this plain pointer is the way to read the
    // questions. It must not be used once the former prompter is put back at the end.
    YesPrompter *prompts = owned.get();
    auto previous = shell::setPrompter(std::move(owned));
    mix::registerCivilFormulaList();
    QWidget *page = open("page3", "002");
    auto *building = page->findChild<QPushButton *>("참고자료1");
    ASSERT_TRUE(building);
    EXPECT_EQ(building->text(), QStringLiteral("참고자료"));
    // The building list: its own kind of formula, copied into DEWCIP of the series.
    QString buildingTitle;
    // The button's click does not return until the list is closed, so the steps inside the list
    // are queued first and run from the event loop while the click is waiting. They must end by
    // closing the list, or the test would hang. Capturing by reference works because the waiting
    // keeps these locals alive.
    QTimer::singleShot(0, [&] {
        auto *list = qobject_cast<mix::CivilFormulaList *>(shell::openFormNamed("wb건축참고"));
        ASSERT_TRUE(list);
        buildingTitle = list->windowTitle();
        QAbstractItemModel *m = list->grid()->model();
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("건축식분자"));
        list->grid()->setFocus();
        // The Insert key makes the row that the following setData() calls fill; a list without
        // rows has no index to write to.
        QTest::keyClick(list->grid(), Qt::Key_Insert);
        m->setData(m->index(0, 0), "0.6");
        m->setData(m->index(0, 1), "0.34");
        list->findChild<QPushButton *>("자료입력")->click();
        list->findChild<QPushButton *>("종료")->click();
    });
    building->click();
    EXPECT_EQ(buildingTitle, QStringLiteral("W/b(건축)공식참고자료"));
    // Column 0 is the numerator and lands in bb, column 1 in aa. The size and band that the list
    // does not offer are filled with 25, 0 and 50, and the series keeps the spelling "002" the
    // page was opened with.
    EXPECT_EQ(stored("SELECT msx, size, ihgd, mhgd, bb, aa FROM DEWCIP WHERE _deleted = 0 AND vmz_val(msx) = 2"),
              (QList<QVariantList>{{"002", 25.0, 0.0, 50.0, 0.6, 0.34}}));
    // Forgets the first list's questions, so that the check at the end sees what the civil list
    // asked and nothing else.
    prompts->asked.clear();

    // The civil list opens empty (its table is made on the way), takes a typed formula and
    // copies it into TEWCIP; the page waits for it and then shows the new row.
    int listed = -1;
    QTimer::singleShot(0, [&] {
        auto *list = qobject_cast<mix::CivilFormulaList *>(shell::openFormNamed("wb토목참고"));
        ASSERT_TRUE(list);
        QAbstractItemModel *m = list->grid()->model();
        listed = m->rowCount();
        list->grid()->setFocus();
        QTest::keyClick(list->grid(), Qt::Key_Insert);
        // The fraction is there on purpose: the copy in TEWCIP holds 1000, while 17.85 keeps its
        // decimals. The coefficient comes from this column and not from the formula text, where it
        // is written with a minus.
        m->setData(m->index(0, 0), "1000.4");
        m->setData(m->index(0, 1), "17.85");
        m->setData(m->index(0, 2), "  F = -1000.4 + 17.85 B/W");
        // The text is kept without its leading blanks.
        EXPECT_EQ(m->index(0, 2).data().toString(), "F = -1000.4 + 17.85 B/W");
        list->findChild<QPushButton *>("자료입력")->click();
        list->findChild<QPushButton *>("종료")->click();
    });
    page->findChild<QPushButton *>("참고자료2")->click();
    EXPECT_EQ(listed, 0) << "the building formula is not the civil list's";
    EXPECT_TRUE(QFileInfo::exists(folder.file("Data/mdesignwcref.db")));
    EXPECT_EQ(stored("SELECT msx, size, ihgd, mhgd, aa, bb FROM TEWCIP WHERE _deleted = 0"),
              (QList<QVariantList>{{"002", 25, 0, 50, 1000, 17.85}}));
    // The test does not refresh the page itself; the row has to appear because the page rereads
    // its block once the list has closed.
    EXPECT_EQ(cell(grid(page, "TEWCIP"), 0, "A"), 1000);
    EXPECT_EQ(prompts->asked, QStringList{"데이타를 입력 합니까?"});
    // Puts the former prompter back for code that runs after this test.
    shell::setPrompter(std::move(previous));
}

TEST_F(RulePages, WorkspaceTabsEditTheChosenSeriesAndAStoredKChangesTheNextWc)
{
    mix::installMixForms();
    workedSeries("001");
    rows("MDATA", {{{"msx", "002"}, {"mname", "조강"}, {"yj", 1}}});
    mix::MixDesignForm form;
    form.open();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The tabs are looked up by key. The steps below use "R", which holds the DEWCIP block, and
    // "U", which holds FLY.
    for (const QString &tab : {"Q", "R", "U"})
        EXPECT_TRUE(form.ribbon()->page(tab)) << tab.toStdString();
    QWidget *page = form.ribbon()->page("R");
    ASSERT_TRUE(page);
    // The tab must be in front before typing, since a hidden grid cannot take the focus that
    // typeCell() needs.
    form.ribbon()->activateTab("R");
    QTableView *g = grid(page, "DEWCIP");
    ASSERT_EQ(g->model()->rowCount(), 1);

    mix::db_mix("001");
    studyRecord();  // mode 0 computes from a study's record
    const double before = mix::gaesan1("001", 0, "25", 24, 150, 0, nullptr).num("wc");
    typeCell(g, 0, "K강도", "40");
    click(page, "DEWCIP", "저장");
    EXPECT_EQ(seriesRows("DEWCIP", {"cc"}, 1), (QList<QVariantList>{{40.0}}));
    // The series is loaded again after the save and before the second run, in the same order as
    // for the first run, so both results come from the table as it stood at the time.
    mix::db_mix("001");
    const double after = mix::gaesan1("001", 0, "25", 24, 150, 0, nullptr).num("wc");
    // Checks the direction alone: with a larger K the next run has to give a larger ratio. The
    // exact figure depends on the worked series.
    EXPECT_GT(after, before);

    // Row 1 of the list is series 002. Choosing it must switch the tab in front and those behind
    // it, and the page and grid objects stay the same, so g remains valid.
    form.seriesList()->setCurrentIndex(form.seriesList()->model()->index(1, 0));
    EXPECT_EQ(g->model()->rowCount(), 0);  // series 002 has no rows
    EXPECT_EQ(grid(form.ribbon()->page("U"), "FLY")->model()->rowCount(), 0);
    form.close();
}

// A row typed into a rule table and not saved is not lost unasked as the workspace closes:
// Yes stores it, No drops it, Cancel keeps the workspace open with the row still typed.
TEST_F(RulePages, ClosingTheWorkspaceWithATypedRowNotSavedAsksFirst)
{
    mix::installMixForms();
    workedSeries("001");
    const struct {
        documents::Answer answer;
        bool closes;
        const char *typed;
    } cases[] = {{documents::Answer::Yes, true, "40"}, {documents::Answer::No, true, "41"},
                 {documents::Answer::Cancel, false, "42"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.answer));
        // Read anew in each pass because the Yes pass changes the table: it leaves 40, which is
        // then the value that the No pass, typing 41, and the Cancel pass, typing 42, must find
        // unchanged.
        const QList<QVariantList> before = seriesRows("DEWCIP", {"cc"}, 1);
        auto form = std::make_unique<mix::MixDesignForm>();
        form->open();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QWidget *page = form->ribbon()->page("R");
        ASSERT_TRUE(page);
        form->ribbon()->activateTab("R");
        QTableView *g = grid(page, "DEWCIP");
        ASSERT_EQ(g->model()->rowCount(), 1);
        typeCell(g, 0, "K강도", QString::fromUtf8(c.typed));
        prompter.asked.clear();
        prompter.answer = c.answer;
        // close() returns false when the window refuses to close, which is what Cancel must bring
        // about.
        EXPECT_EQ(form->close(), c.closes);
        EXPECT_EQ(prompter.asked, QStringList{QStringLiteral("변경한 기준치를 저장하시겠습니까?")});
        const QList<QVariantList> after = seriesRows("DEWCIP", {"cc"}, 1);
        if (c.answer == documents::Answer::Yes)
            EXPECT_EQ(after, (QList<QVariantList>{{40.0}}));
        else
            EXPECT_EQ(after, before);
        if (!c.closes) {
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(cell(g, 0, "K강도"), 42.0) << "the typed row is still shown";
            // The window kept open by Cancel still holds its typed row. Answering No lets it close
            // and drops the 42 before the form is destroyed.
            prompter.answer = documents::Answer::No;
            EXPECT_TRUE(form->close());
        }
        // The prompter outlives the pass, so its answer is set back to Yes.
        prompter.answer = documents::Answer::Yes;
        form.reset();
    }
}

// --- MIXDATA ----------------------------------------------------------------------------------

const QStringList kMixFields{"size", "ihgd", "mhgd", "pwc", "pfm", "psa", "pwa", "psl", "par", "ssj", "ss",
                             "air1", "air", "mfm", "mul", "jan", "nc1", "nc", "sc1", "sc", "kc1", "kc"};
// Matches the list of fields above place by place, 22 entries in both; a field added to one needs
// its value at the same place in the other. Examples: pfm is 2.8, pwa 155 and ss 1.2.
const QVariantList kDefaultMix{25.0, 0.0, 50.0, 55.0, 2.8, 50.0, 155.0, 80.0, 4.0, 0.0, 1.2,
                               1.0,  3.0, 6.0,  1.0,  1.0, 5.0, 0.0,  5.0,  5.0, 0.0, 0.0};

TEST_F(RulePages, MixDataAddGivesTheDefaultRowThenCopiesTheLastRow)
{
    for (const QString &className : {QStringLiteral("page2"), QStringLiteral("nasa_page4")}) {
        SCOPED_TRACE(className.toStdString());
        // A series of its own for each class, since both pages write to MIXDATA and the second
        // would otherwise copy the first one's rows.
        const double series = className == u"page2" ? 7 : 8;
        QWidget *page = open(className, QString::number(series));
        auto *g = page->findChild<QTableView *>("_grid1");
        ASSERT_TRUE(g);
        EXPECT_EQ(headers(g), (QStringList{"이상", "미만", "골재", "WC비", "조립율", "잔골재율", "단위수량", "슬럼프", "공기량"}));
        EXPECT_EQ(g->columnWidth(6), 55);
        page->findChild<QPushButton *>("MIXDATA추가")->click();
        EXPECT_EQ(seriesRows("MIXDATA", kMixFields, series), (QList<QVariantList>{kDefaultMix}));
        EXPECT_EQ(page->findChild<QLineEdit *>("m_pfm")->text(), QStringLiteral("2.8"));
        EXPECT_EQ(page->findChild<QLineEdit *>("m_SS")->text(), QStringLiteral("1.2"));

        // A band 18 to 24 in the last row: the copy keeps it and every rate.
        typeCell(g, 0, "이상", "18");
        typeCell(g, 0, "미만", "24");
        page->findChild<QPushButton *>("MIXDATA추가")->click();
        QVariantList copy = kDefaultMix;
        // Places 1 and 2 are ihgd and mhgd in the field list, not columns of the grid, where the
        // band comes before the size.
        copy[1] = 18.0;
        copy[2] = 24.0;
        EXPECT_EQ(seriesRows("MIXDATA", kMixFields, series), (QList<QVariantList>{copy, copy}));
        EXPECT_EQ(g->model()->rowCount(), 2);
        host.reset();
    }
}

TEST_F(RulePages, MixDataBoxesFollowTheRowAndSaveCommitsEverySeries)
{
    rows("MIXDATA", {{{"msx", "001"}, {"size", 25}, {"pwc", 50}, {"mfm", 0.5}},
                     {{"msx", "001"}, {"size", 40}, {"pwc", 45}, {"mfm", 0.75}},
                     {{"msx", "002"}, {"size", 25}, {"pwc", 60}}});
    QWidget *page = open("page2", "1");
    auto *g = page->findChild<QTableView *>("_grid1");
    auto *pwc = page->findChild<QLineEdit *>("m_pwc");
    auto *mfm = page->findChild<QLineEdit *>("m_mfm");
    EXPECT_EQ(pwc->text(), QStringLiteral("50"));
    g->setCurrentIndex(g->model()->index(1, 0));
    EXPECT_EQ(pwc->text(), QStringLiteral("45"));
    EXPECT_EQ(mfm->text(), QStringLiteral("0.75"));

    mfm->setFocus();
    mfm->selectAll();
    QTest::keyClicks(mfm, "0.9");
    // Leaving the box hands 0.9 to the row as a pending edit; the table still has 0.75 until a
    // save.
    QTest::keyClick(mfm, Qt::Key_Tab);
    EXPECT_EQ(seriesRows("MIXDATA", {"mfm"}, 1).last().first(), 0.75);  // pending
    // Typing in row 0 also makes it the current row, so the boxes move from the second row to the
    // first and show 52. The pending 0.9 of the second row must survive that move.
    typeCell(g, 0, "WC비", "52");
    EXPECT_EQ(pwc->text(), QStringLiteral("52"));

    // Series 002 shown; its "저장" also stores the edits of series 001.
    pv().mmsx = "2";
    refresh(page);
    EXPECT_EQ(g->model()->rowCount(), 1);
    EXPECT_EQ(pwc->text(), QStringLiteral("60"));
    // The rows shown are those of series 2, but the pending edits wait in series 1. The save has
    // to reach them too: 52 from the grid and 0.9 from the box.
    page->findChild<QPushButton *>("MIXDATA저장")->click();
    EXPECT_EQ(seriesRows("MIXDATA", {"pwc", "mfm"}, 1), (QList<QVariantList>{{52.0, 0.5}, {45.0, 0.9}}));
}

// Sizes, bands, shares and a mix's readings take no sign in the pages' grids, told naming the
// cell and nothing written; the formulas' coefficients and the corrections take one.
TEST_F(RulePages, GridCellsRefuseASignWhereTheirValueCannotBeNegative)
{
    rows("DEWCIP", {{{"msx", "001"}, {"size", 25}, {"ihgd", 0}, {"mhgd", 18}, {"cc", 30}, {"aa", 0.3}, {"bb", 0.6}}});
    rows("TEWCIP", {{{"msx", "001"}, {"size", 25}, {"aa", 7.4}, {"bb", 16.2}}});
    rows("BDGS", {{{"msx", "001"}, {"size", 25}, {"hjgs", 1.1}, {"hvgs", 3}}});
    rows("FLY", {{{"msx", "001"}, {"size", 25}, {"flyc2", 10}}});
    rows("DESLW2", {{{"msx", "001"}, {"size", 25}, {"aa", 1}}});
    rows("TEAIRON", {{{"msx", "001"}, {"size", 25}, {"aa", 1}}});
    rows("MIXDATA", {{{"msx", "001"}, {"size", 25}, {"pwc", 50}, {"psl", 80}}});
    const struct {
        const char *page;
        const char *table;  // the block, or the MIXDATA page's own grid
        const char *header;
        const char *typed;
        const char *told;  // "" when the value is taken
    } cases[] = {
        {"page3", "DEWCIP", "미만", "-18", "1행 미만: 음수는 입력할 수 없습니다 (입력한 값 -18)."},
        {"page3", "DEWCIP", "K강도", "-30", "1행 K강도: 음수는 입력할 수 없습니다 (입력한 값 -30)."},
        {"page3", "BDGS", "편차", "-3", "1행 편차: 음수는 입력할 수 없습니다 (입력한 값 -3)."},
        {"page4", "FLY", "C2", "-10", "1행 C2: 음수는 입력할 수 없습니다 (입력한 값 -10)."},
        {"page2", "MIXDATA", "골재", "-25", "1행 골재: 음수는 입력할 수 없습니다 (입력한 값 -25)."},
        {"page2", "MIXDATA", "슬럼프", "-80", "1행 슬럼프: 음수는 입력할 수 없습니다 (입력한 값 -80)."},
        {"page3", "DEWCIP", "분모", "-0.3", ""},
        {"page3", "TEWCIP", "A", "-7.4", ""},
        {"page4", "DESLW2", "보정", "-1", ""},
        {"page4", "TEAIRON", "보정", "-1", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.typed);
        QWidget *page = open(QString::fromUtf8(c.page), "1");
        const QString table = QString::fromUtf8(c.table);
        QTableView *g = table == u"MIXDATA" ? page->findChild<QTableView *>(QStringLiteral("_grid1")) : grid(page, table);
        ASSERT_TRUE(g);
        // Kept so that a refusal can be checked against the value the cell had: the typed text
        // must be gone and the old value shown. The starting values of the accepted cases differ
        // from what is typed, so an ignored entry would be noticed.
        const double before = cell(g, 0, QString::fromUtf8(c.header));
        prompter.told.clear();
        typeCell(g, 0, QString::fromUtf8(c.header), QString::fromUtf8(c.typed));
        // An empty message has the terminating zero as its first character, which marks the case
        // as one whose value is accepted.
        const bool refused = *c.told != 0;
        EXPECT_EQ(prompter.told, refused ? QStringList{QString::fromUtf8(c.told)} : QStringList());
        EXPECT_EQ(cell(g, 0, QString::fromUtf8(c.header)), refused ? before : QString::fromUtf8(c.typed).toDouble());
    }
    // The MIXDATA page's box of the same reading alike.
    QWidget *page = open("page2", "1");
    auto *slump = page->findChild<QLineEdit *>("M_Psl");
    ASSERT_TRUE(slump);
    prompter.told.clear();
    typeAndTab(slump, QStringLiteral("-80"));
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told[0].contains(QStringLiteral("음수는"))) << prompter.told[0].toStdString();
    // The box returns to the row's 80 once the entry is refused, just as a grid cell does.
    EXPECT_EQ(slump->text(), QStringLiteral("80"));
}

// Shares of a whole (a binder's replacement, a gravel's share, the sand-aggregate ratio) take
// 100 at most, in the grids and in the MIXDATA page's box; the stored row keeps its value.
TEST_F(RulePages, SharesOfAWholeRefuseMoreThanAHundred)
{
    rows("FLY", {{{"msx", "001"}, {"size", 25}, {"flyc2", 10}}});
    rows("TESLW2", {{{"msx", "001"}, {"size", 25}, {"aa", 40}}});
    rows("MIXDATA", {{{"msx", "001"}, {"size", 25}, {"pwc", 50}, {"psa", 45}}});
    const struct {
        const char *page, *table, *header, *field, *typed, *told;
        // What the table must hold after the save: the old value when the entry is refused, the
        // typed one when it is accepted.
        double stored;
    } cases[] = {
        {"page4", "FLY", "C2", "flyc2", "150", "1행 C2: 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 150).", 10},
        {"page4", "TESLW2", "G1", "aa", "100.5", "1행 G1: 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 100.5).", 40},
        {"page2", "MIXDATA", "잔골재율", "psa", "150", "1행 잔골재율: 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 150).", 45},
        {"page4", "TESLW2", "G1", "aa", "100", "", 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.typed);
        QWidget *page = open(QString::fromUtf8(c.page), "1");
        const QString table = QString::fromUtf8(c.table);
        QTableView *g = table == u"MIXDATA" ? page->findChild<QTableView *>(QStringLiteral("_grid1")) : grid(page, table);
        ASSERT_TRUE(g);
        prompter.told.clear();
        typeCell(g, 0, QString::fromUtf8(c.header), QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter.told, *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
        // Saving after a refusal shows that the rejected value was not kept as a pending edit. The
        // name table plus "저장" fits the block buttons and the MIXDATA page's own button alike.
        page->findChild<QPushButton *>(table + QStringLiteral("저장"))->click();
        EXPECT_EQ(seriesRows(table, {QString::fromUtf8(c.field)}, 1), (QList<QVariantList>{{c.stored}}));
    }
    // The MIXDATA page's box of the ratio alike.
    QWidget *page = open("page2", "1");
    auto *ratio = page->findChild<QLineEdit *>("m_psa");
    ASSERT_TRUE(ratio);
    prompter.told.clear();
    typeAndTab(ratio, QStringLiteral("150"));
    // The box names itself by its caption without a row number, unlike the grid's message, which
    // begins with "1행".
    EXPECT_EQ(prompter.told, QStringList{QStringLiteral("잔골재율: 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 150).")});
    EXPECT_EQ(ratio->text(), QStringLiteral("45"));
    page->findChild<QPushButton *>("MIXDATA저장")->click();
    EXPECT_EQ(seriesRows("MIXDATA", {"psa"}, 1), (QList<QVariantList>{{45.0}}));
}

// The band's boxes are captioned by how they bound ("이상", "미만"): a refusal names what they
// bound, never the sense word alone.
TEST_F(RulePages, MixDataBandBoxesAreNamedByTheStrengthTheyBound)
{
    rows("MIXDATA", {{{"msx", "001"}, {"size", 25}, {"ihgd", 18}, {"mhgd", 24}}});
    QWidget *page = open("page2", "1");
    for (const auto &[box, said] : {std::pair{"m_ihgd", "호칭강도 이상: 음수는 입력할 수 없습니다 (입력한 값 -18)."},
                                    std::pair{"m_mhgd", "호칭강도 미만: 음수는 입력할 수 없습니다 (입력한 값 -18)."}}) {
        prompter.told.clear();
        typeAndTab(page->findChild<QLineEdit *>(QString::fromLatin1(box)), QStringLiteral("-18"));
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(said)}) << box;
    }
    // Saves after both refusals to show that neither -18 reached the row: the band is still 18 to
    // 24.
    page->findChild<QPushButton *>("MIXDATA저장")->click();
    EXPECT_EQ(seriesRows("MIXDATA", {"ihgd", "mhgd"}, 1), (QList<QVariantList>{{18.0, 24.0}}));
}

// A correction rate that is no number or has more digits than its column keeps is refused
// naming the box, not dropped unsaid; a negative rate is a rate.
TEST_F(RulePages, MixDataBoxesRefuseWhatTheirColumnCannotHold)
{
    rows("MIXDATA", {{{"msx", "001"}, {"size", 25}, {"pwc", 50}, {"ssj", 1.2}}});
    QWidget *page = open("page2", "1");
    auto *ssj = page->findChild<QLineEdit *>("m_SSJ");
    const auto typeInto = [](QLineEdit *box, const char *text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text));
        QTest::keyClick(box, Qt::Key_Tab);
    };
    prompter.told.clear();
    // A value with a stray letter is refused whole; it is not cut down to the 1.2 in front of the
    // letter. The row holds 1.2 as well, so here it is the message that tells a refusal from a
    // silent cut.
    typeInto(ssj, "1.2x");
    EXPECT_EQ(prompter.told, QStringList{QStringLiteral("슬 럼 프 값 ± 1cm 변동시 잔골재율 보정: 숫자만 입력할 수 있습니다 (입력한 값 1.2x).")});
    EXPECT_EQ(ssj->text(), QStringLiteral("1.2"));
    prompter.told.clear();
    // Three decimals where the column keeps two: the entry is refused and not rounded to 1.23.
    typeInto(ssj, "1.234");
    EXPECT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.value(0).contains(QStringLiteral("소수점 아래는 2자리까지"))) << prompter.told.value(0).toStdString();
    prompter.told.clear();
    // The sign is accepted in this box, unlike in those for sizes, bands and shares, because a
    // correction may lower the ratio. The save below confirms that -0.5 is stored.
    typeInto(ssj, "-0.5");
    EXPECT_TRUE(prompter.told.isEmpty());
    page->findChild<QPushButton *>("MIXDATA저장")->click();
    EXPECT_EQ(seriesRows("MIXDATA", {"ssj"}, 1), (QList<QVariantList>{{-0.5}}));
}

TEST_F(RulePages, MixDataDeleteAndARightClickOnItForAll)
{
    rows("MIXDATA", {{{"msx", "001"}, {"size", 25}}, {{"msx", "001"}, {"size", 40}}, {{"msx", "002"}, {"size", 19}}});
    QWidget *page = open("nasa_page4", "001");
    auto *g = page->findChild<QTableView *>("_grid1");
    auto *remove = page->findChild<QPushButton *>("MIXDATA삭제");
    g->setCurrentIndex(g->model()->index(1, 0));
    remove->click();
    EXPECT_EQ(prompter.asked.last(), QStringLiteral("데이타를 삭제가 합니까?"));
    EXPECT_EQ(seriesRows("MIXDATA", {"size"}, 1), (QList<QVariantList>{{25.0}}));

    prompter.enter = true;
    // A real mouse event is needed here, since click() stands for the left button and would ask
    // for a single row. The right button asks about the whole series, with No preselected.
    QTest::mouseClick(remove, Qt::RightButton);
    EXPECT_EQ(prompter.asked.last(), QStringLiteral("배합 001의 잔골재율·단위수량 기준 1 행을 모두 삭제합니까?\n"
                                                    "(삭제한 자리에 기본값 1 행을 넣습니다)"));
    EXPECT_EQ(prompter.defaults.last(), documents::Answer::No);
    // With enter set, the question takes its default, No, so the one row left by the deletion
    // above stays.
    EXPECT_EQ(seriesRows("MIXDATA", {"size"}, 1), (QList<QVariantList>{{25.0}}));
    prompter.enter = false;
    // Now the prompter's own answer counts, so the series is cleared and gets the default row,
    // while the 19 of series 002 stays.
    QTest::mouseClick(remove, Qt::RightButton);
    EXPECT_EQ(seriesRows("MIXDATA", kMixFields, 1), (QList<QVariantList>{kDefaultMix}));
    EXPECT_EQ(seriesRows("MIXDATA", {"size"}, 2), (QList<QVariantList>{{19.0}}));
    EXPECT_EQ(g->model()->rowCount(), 1);
}

TEST_F(RulePages, MixDataAddUnderARefusedLockLeavesACompletePendingRow)
{
    QWidget *page = open("page2", "003");
    store::Session other({.retries = 0, .retrySleepMs = 1});
    store::Database &db = other.openDatabase(folder.path(), tables::kMixDb);
    // The lock is taken after the page has opened, so the add below is the first write to be
    // refused.
    ASSERT_EQ(db.backend().beginWrite(), store::LockResult::Granted);
    page->findChild<QPushButton *>("MIXDATA추가")->click();
    auto *g = page->findChild<QTableView *>("_grid1");
    ASSERT_EQ(g->model()->rowCount(), 1);
    // The pending row already carries its default values, 155 here, although nothing could be
    // written; the count below confirms that the table is still empty for this series.
    EXPECT_EQ(cell(g, 0, "단위수량"), 155);
    EXPECT_EQ(g->model()->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("저장 대기"));
    EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral("저장 대기"));
    EXPECT_EQ(countOf("MIXDATA", "3"), 0);
    db.backend().rollback();
    page->findChild<QPushButton *>("MIXDATA저장")->click();
    // The save writes the pending row with its 22 fields, so the refusal cost none of the
    // defaults.
    EXPECT_EQ(seriesRows("MIXDATA", kMixFields, 3), (QList<QVariantList>{kDefaultMix}));
}

}  // namespace
}  // namespace vmz::test
