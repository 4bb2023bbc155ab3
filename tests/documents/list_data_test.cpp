// The past-results popup over small tables made in the test.
#include "documents/document_life.h"
#include "documents/list_data.h"
#include "platform/store/store.h"
#include "modal_driver.h"
#include "test_support.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

using namespace vmz;
using namespace vmz::documents;
using store::FieldDef;

namespace {

using vmz::test::whenModal;

// Makes a zero-based row of the popup's grid the current one, as a user's click would. Call it
// from a whenModal callback, while the popup exists; the grid is found by its object name, and a
// changed name would give a null pointer here.
void standOnRow(QDialog *popup, int row)
{
    auto *grid = popup->findChild<QTableView *>(QStringLiteral("결과"));
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

class ListDataTest : public ::testing::Test {
protected:
    // Leaves agg40 open in work area 20 with three committed documents, ordered by documentOrder
    // and standing on the last one. XBAR and rchk are created empty; the tests that need them open
    // them in areas 21 and 1.
    void SetUp() override
    {
        db = &session.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        db->createTable(store::TableDef(
            QStringLiteral("agg40"),
            {FieldDef::character("docuno", 10), FieldDef::character("tno", 20), FieldDef::date("tdate"),
             FieldDef::numeric("gibiju", 6, 2), FieldDef::numeric("bijung1", 6, 3), FieldDef::character("nap", 40)}));
        db->createTable(store::TableDef(
            QStringLiteral("XBAR"), {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::character("g", 20),
                                     FieldDef::numeric("s1", 6, 1), FieldDef::numeric("s2", 6, 1),
                                     FieldDef::numeric("s3", 6, 1)}));
        db->createTable(store::TableDef(QStringLiteral("rchk"),
                                        {FieldDef::character("docuno", 10), FieldDef::date("tdate")}));
        store::Cursor &agg = session.open(20, *db, QStringLiteral("agg40"), {}, store::Buffering::Table);
        const struct {
            const char *docuno;
            const char *nap;
        } rows[] = {{"2026122001", "한국건설"}, {"2026122101", "가나다라마바사아자차카타파하ABCDEFGHIJ"}, {"2026122201", ""}};
        // The three nap values cover a short text, one of 24 characters and an empty one, for the
        // fixed-width column checked below.
        for (const auto &r : rows) {
            agg.append();
            agg.setValue(u"docuno", QString::fromUtf8(r.docuno));
            agg.setValue(u"tdate", QDate(2026, 12, 20));
            agg.setValue(u"gibiju", 2.5);
            agg.setValue(u"nap", QString::fromUtf8(r.nap));
        }
        // The cursor buffers the whole table, so the appended rows are pending until this commit.
        ASSERT_TRUE(agg.commit().ok());
        agg.setOrder(documentOrder(QStringLiteral("agg40")));
        // Starts on the last row, so a test that ends on the first or second one shows that the
        // popup moved the cursor.
        agg.last();
    }

    // Declared before the session so that it is destroyed after it: the session lets go of its
    // tables before their folder goes.
    test::TempFolder folder;
    store::Session session;
    // Points at the database object the session handed out by reference; the fixture does not own
    // it.
    store::Database *db = nullptr;
};

TEST_F(ListDataTest, DensityColumnsAndTheChosenDocument)
{
    // The popup works on the selected work area, so the selection comes before the call.
    session.select(20);
    const PastResultsRows rows = pastResultsRows(session, QStringLiteral("골 재 밀 도 시 험 "));
    ASSERT_EQ(rows.rows.size(), 3);
    EXPECT_EQ(rows.columns.first(), QStringLiteral("서류번호"));
    EXPECT_EQ(rows.columns.last(), QStringLiteral("납품처"));
    // The last column shows the rightmost 20 characters: of the 24 stored, the first four (가나다라)
    // are cut off.
    EXPECT_EQ(rows.rows[1].last().toString(), QStringLiteral("마바사아자차카타파하ABCDEFGHIJ"));
    // A shorter text is padded on the left to the same width: 16 spaces and 4 characters make 20.
    EXPECT_EQ(rows.rows[0].last().toString(), QString(16, QLatin1Char(' ')) + QStringLiteral("한국건설"));
    EXPECT_EQ(rows.rows[0][3].toDouble(), 2.5);
    EXPECT_FALSE(rows.rows[0][7].isValid());  // the table has no bijung2

    QString caption;
    // Set up before list_data, which does not return until the popup closes. The capture by
    // reference holds because caption outlives that call.
    whenModal([&](QDialog *popup) {
        caption = popup->windowTitle();
        EXPECT_EQ(popup->size(), QSize(600, 400));
        standOnRow(popup, 1);
        // Rejecting this popup does not cancel it: the row stood on is still taken, here row 1
        // with number 2026122101.
        popup->reject();
    });
    session.select(20);
    list_data(session, QStringLiteral("골 재 밀 도 시 험 "), nullptr);
    EXPECT_EQ(caption, QStringLiteral("골 재 밀 도 시 험 "));
    EXPECT_EQ(session.selected(), 20);
    EXPECT_EQ(session.current().text(u"docuno"), QStringLiteral("2026122101"));

    whenModal([](QDialog *popup) { popup->reject(); });  // closed without moving: the first row
    list_data(session, QStringLiteral("골 재 단 위 질 량"), nullptr);
    // The cursor stood on 2026122101 from the call before, so an untouched popup starts at its
    // first row and not at the cursor's.
    EXPECT_EQ(session.current().text(u"docuno"), QStringLiteral("2026122001"));
}

// Chart rows share their chart's number: the import must take the row the user chose,
// not the first row of that chart.
TEST_F(ListDataTest, ChartRowsOfTheTestDateLeadToTheChosenRowItself)
{
    // The record in area 1 supplies the test date; its 24 December cuts the five chart rows below
    // down to four.
    store::Cursor &work = session.open(1, *db, QStringLiteral("rchk"), {}, store::Buffering::Table);
    work.append();
    work.setValue(u"docuno", QStringLiteral("2026122401"));
    work.setValue(u"tdate", QDate(2026, 12, 24));
    ASSERT_TRUE(work.commit().ok());
    store::Cursor &xbar = session.open(21, *db, QStringLiteral("XBAR"), {}, store::Buffering::Table);
    // The row of the 23rd drops out, which shifts the popup rows: s1 110, 120, 130 and 140 become
    // rows 0 to 3. Three of them share number 2026122402, so s1 is what tells them apart.
    const struct {
        const char *docuno;
        QDate tdate;
        double s1;
    } rows[] = {{"2026122301", {2026, 12, 23}, 100}, {"2026122401", {2026, 12, 24}, 110},
                {"2026122402", {2026, 12, 24}, 120}, {"2026122402", {2026, 12, 24}, 130},
                {"2026122402", {2026, 12, 24}, 140}};
    for (const auto &r : rows) {
        xbar.append();
        xbar.setValue(u"docuno", QString::fromUtf8(r.docuno));
        xbar.setValue(u"tdate", r.tdate);
        xbar.setValue(u"s1", r.s1);
    }
    ASSERT_TRUE(xbar.commit().ok());
    // Index 4 is the fifth row appended, the one with s1 140. The tests below compare record
    // numbers because the document number is not unique here.
    const qint64 thirdOfSecond = xbar.recnoAt(4);

    session.select(21);
    const PastResultsRows shown = pastResultsRows(session, QStringLiteral("관리도 슬럼프 데이타"));
    ASSERT_EQ(shown.rows.size(), 4);  // the rows of 24 December only
    // recnos runs parallel to rows, so the same index gives the record behind a shown row.
    EXPECT_EQ(shown.recnos[3], thirdOfSecond);
    whenModal([](QDialog *popup) {
        standOnRow(popup, 3);  // the third data row of the second chart document
        popup->reject();
    });
    const std::optional<ListedRow> chosen = list_data(session, QStringLiteral("관리도 슬럼프 데이타"), nullptr);
    EXPECT_EQ(session.current().recno(), thirdOfSecond);
    // A search by document number would have stopped at the first 2026122402, with s1 120.
    EXPECT_EQ(session.current().number(u"s1"), 140);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->recno, thirdOfSecond);
    // The returned row is read by column caption, not by field name.
    EXPECT_EQ(chosen->value(QStringLiteral("슬럼프1")).toDouble(), 140);
    EXPECT_EQ(chosen->value(QStringLiteral("서류번호")).toString(), QStringLiteral("2026122402"));
    // An unknown caption gives an invalid QVariant and not an error.
    EXPECT_FALSE(chosen->value(QStringLiteral("없는칸")).isValid());

    // Another table selected: it goes to the first row of the chosen number.
    session.select(1);
    whenModal([](QDialog *popup) {
        standOnRow(popup, 0);
        popup->reject();
    });
    ASSERT_TRUE(list_data(session, QStringLiteral("관리도 슬럼프 데이타"), nullptr));
    EXPECT_EQ(session.selected(), 1);
    EXPECT_EQ(session.current().text(u"docuno"), QStringLiteral("2026122401"));
}

// Esc cancels a pick window that allows it; Enter, a double click or the title bar take
// the row stood on; without the cancel, Esc takes it too.
TEST_F(ListDataTest, PickWindowTakesTheRowOrCancelsOnEscape)
{
    // The rows are built by hand without recnos: pickListedRow needs no session and answers with a
    // row index.
    PastResultsRows rows;
    rows.columns = {QStringLiteral("서류번호"), QStringLiteral("일자")};
    rows.rows = {{QStringLiteral("A"), QDate(2026, 12, 1)}, {QStringLiteral("B"), QDate(2026, 12, 2)}};
    const auto press = [](QDialog *popup, int key) {
        // The event can live on the stack because sendEvent delivers it before returning and does
        // not take ownership; postEvent would need one on the heap.
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(popup, &down);
    };
    // Escape with OnEscape is the one combination that yields no row; the other three yield row 1.
    // QDialog by default turns both Escape and closing into reject(), so the first and third cases
    // check that the window keeps them apart.
    const struct {
        PickCancel cancel;
        int key;  // 0: closed by the title bar
        std::optional<int> expected;
    } cases[] = {{PickCancel::OnEscape, Qt::Key_Escape, std::nullopt},
                 {PickCancel::OnEscape, Qt::Key_Return, 1},
                 {PickCancel::OnEscape, 0, 1},
                 {PickCancel::No, Qt::Key_Escape, 1}};
    for (const auto &c : cases) {
        QString shownDate;
        whenModal([&](QDialog *popup) {
            standOnRow(popup, 1);
            auto *grid = popup->findChild<QTableView *>(QStringLiteral("결과"));
            // Read while the popup is open, since the grid belongs to it. The text shows that the
            // model formats a QDate with dots.
            shownDate = grid->model()->index(1, 1).data().toString();
            if (c.key)
                press(popup, c.key);
            else
                popup->close();
        });
        EXPECT_EQ(pickListedRow(QStringLiteral("선택"), rows, nullptr, c.cancel), c.expected) << c.key;
        EXPECT_EQ(shownDate, QStringLiteral("2026.12.02"));
    }
    whenModal([](QDialog *popup) { popup->close(); });
    // With no rows there is nothing to stand on, so even closing by the title bar gives no value.
    EXPECT_FALSE(pickListedRow(QStringLiteral("선택"), PastResultsRows{}, nullptr));
}

// The fixture makes new tables for each test, so XBAR has no rows here and the chart popup opens
// empty.
TEST_F(ListDataTest, AnEmptyResultLeavesTheTablePastItsLastRow)
{
    store::Cursor &work = session.open(1, *db, QStringLiteral("rchk"), {}, store::Buffering::Table);
    work.append();
    // The record in area 1 still needs a date for the chart query, though no chart row can match
    // it.
    work.setValue(u"tdate", QDate(2027, 1, 1));
    ASSERT_TRUE(work.commit().ok());
    session.open(21, *db, QStringLiteral("XBAR"), {}, store::Buffering::Table);
    session.select(21);
    whenModal([](QDialog *popup) { popup->reject(); });
    EXPECT_FALSE(list_data(session, QStringLiteral("관리도 공기량 데이타"), nullptr));
    // Code that goes on after an empty popup finds the cursor at end of file, not on some
    // unrelated record.
    EXPECT_TRUE(session.current().eof());
}

}  // namespace
