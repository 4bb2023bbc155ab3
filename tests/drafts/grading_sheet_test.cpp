// The unplaced fine-aggregate grading sheet: the page newgr5 on a host form and the pop-up
// form newgr51, their document lists, the unbound entry boxes and what the page releases.
#include "../widgets/counting_host.h"

#include "documents/DocumentGridModel.h"
#include "drafts/GradingSheet.h"
#include "drafts/slot_grid.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"

#include <QHeaderView>
#include <QLabel>

namespace vmz::test {
namespace {

using shell::pv;

// Fixture for the page and the pop-up over a counting host with three documents, 2026122801 to
// 2026122803, the last of them current. openSheetHost must run before placePage, which puts the
// page on the body of the host that was opened.
class GradingSheet : public CountingHostTest {
protected:
    CountingHost &openSheetHost()
    {
        // The number of each document ends in its record number, so a test can derive the expected
        // docuno, customer and record from the row clicked.
        QList<QVariantMap> docs;
        for (int n = 1; n <= 3; ++n)
            docs << QVariantMap{{QStringLiteral("docuno"), QStringLiteral("202612280%1").arg(n)},
                                {QStringLiteral("type"), QStringLiteral("25-24-150")},
                                {QStringLiteral("nap"), QStringLiteral("대한건설%1").arg(n)}};
        CountingHost &h = openCounted(hostTable(QStringLiteral("newgr5")), QStringLiteral("newgr5"), docs);
        // A box of the host's own, to see which document it shows.
        h.bindOnPage(h.body(), documents::BoxBinding::plain(QStringLiteral("nap")).named(QStringLiteral("납품처")))
            ->setGeometry(560, 8, 120, 24);
        h.refreshForm();
        return h;
    }
    QWidget *placePage()
    {
        // Registered first, since the registry creates the page by its name.
        drafts::registerGradingSheetPage();
        QWidget *page = ui::RibbonPageRegistry::create(QStringLiteral("newgr5"), counted->body());
        page->move(8, 300);
        page->show();
        return page;
    }
    static void clickRow(QTableView *grid, int row, int column = 0)
    {
        // A real click in the middle of the cell, so selection and the grid's own handlers run as
        // they do for a user. The cell must be visible, and the events are processed before the
        // caller checks anything.
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
    static bool cyan(QTableView *grid, int row)
    {
        // Reads the model's background for the first column; a row without a colour yields an
        // invalid QColor and so counts as not marked.
        return grid->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>() == QColor(0, 255, 255);
    }
};

TEST_F(GradingSheet, AMoveOfTheListSetsTheDocumentAndOnlyThePopUpRecomputes)
{
    // The row is clicked once in its first column and once more in the given column. The counts
    // are totals after both clicks, so a 1 for the pop-up means that the second click did not
    // recompute.
    struct Case {
        const char *what;
        bool popup;
        int row;
        int column;     // a second click in the row reached, on this column
        int recomputes;  // of the host (page) or of the pop-up's own method
    } cases[] = {
        {"the page to the first document", false, 0, 2, 0},
        {"the page to the second document", false, 1, 3, 0},
        {"the pop-up to the first document", true, 0, 1, 1},
        {"the pop-up to the second document", true, 1, 4, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CountingHost &h = openSheetHost();
        // The host starts on the last of its three records, so both target rows are real moves.
        ASSERT_EQ(pv().현레코드위치.number(), 3);
        std::unique_ptr<drafts::Newgr51Popup> popup;
        drafts::SlotGrid *list = nullptr;
        int popupRuns = 0;
        if (c.popup) {
            popup = std::make_unique<drafts::Newgr51Popup>(*session, &h);
            // Registered on the pop-up itself, which lets the test tell its recomputation from the
            // host's, counted separately in h.computed().
            ui::setFormMethod(popup.get(), QStringLiteral("화면계산표시"), [&] { ++popupRuns; });
            popup->popUpAt(QPoint(20, 20));
            list = popup->list();
        } else {
            list = placePage()->findChild<drafts::SlotGrid *>(QStringLiteral("_grid1"));
            // The grid is painted at once, so the mark is read after a drawing and not before it.
            list->viewport()->repaint();
            EXPECT_TRUE(cyan(list, 2));  // the page set 현레코드위치 to the current record
        }
        ASSERT_NE(list, nullptr);
        clickRow(list, c.row);
        EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("202612280%1").arg(c.row + 1));
        // The position is counted from 1 and the rows from 0, hence row + 1.
        EXPECT_EQ(pv().현레코드위치.number(), c.row + 1);
        EXPECT_EQ(h.table().recno(), c.row + 1);
        clickRow(list, c.row, c.column);  // within the row: no move of the document
        EXPECT_EQ(c.popup ? popupRuns : h.computed(), c.recomputes);
        if (c.popup) {
            // The pop-up moves the host's table but leaves the host's own computation alone. That
            // is also why the box below still shows the third customer, while the page brings it
            // to the document reached.
            EXPECT_EQ(h.computed(), 0);
        } else {
            list->viewport()->repaint();
            EXPECT_TRUE(cyan(list, c.row));
            EXPECT_FALSE(cyan(list, 2));
        }
        // The host's boxes show the document reached (by the page without a recompute).
        EXPECT_EQ(boxText(h, QStringLiteral("납품처")), c.popup ? QStringLiteral("대한건설3") : QStringLiteral("대한건설%1").arg(c.row + 1));
        {
        }
        // The pop-up holds the session and the host, so it goes before TearDown takes them away.
        // Each case then starts with a new host on record 3 and with its counters at 0.
        popup.reset();
        TearDown();
        SetUp();
    }
}

TEST_F(GradingSheet, ThePageListsTheStandardColumnsAndThePopUpEveryField)
{
    CountingHost &h = openSheetHost();
    QWidget *page = placePage();
    auto *list = page->findChild<drafts::SlotGrid *>(QStringLiteral("_grid1"));
    QStringList headers;
    for (int i = 0; i < list->model()->columnCount(); ++i)
        headers << list->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    // Four fixed columns whatever the table holds, while the pop-up below has one for each field
    // of the host's table.
    EXPECT_EQ(headers, (QStringList{"서류번호", "시험일자", "규격명", "납품처"}));
    // The third column shows the type field of the documents; the text is trimmed because a
    // character field may come back padded.
    EXPECT_EQ(list->model()->index(0, 2).data().toString().trimmed(), QStringLiteral("25-24-150"));
    drafts::Newgr51Popup popup(*session, &h);
    EXPECT_EQ(popup.list()->model()->columnCount(), h.table().fieldNames().size());
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::Popup));
    snapshot(page, QStringLiteral("newgr5_page"));
}

TEST_F(GradingSheet, TheEntryBoxesStoreNothingAndRunNothing)
{
    CountingHost &h = openSheetHost();
    QWidget *page = placePage();
    QStringList captions;
    for (int i = 1; i <= 31; ++i)
        captions << page->findChild<QLabel *>(QStringLiteral("Ribbonlabel%1").arg(i))->text();
    // mid counts from 0, so this covers Ribbonlabel17 to Ribbonlabel23.
    EXPECT_EQ(captions.mid(16, 7), (QStringList{"잔 류 량(g)", "잔 류 율(%)", "통 과 량(g)", "통 과 율(%)", "상한값(%)",
                                               "하한값(%)", "체 크 기"}));
    EXPECT_EQ(captions.last(), QStringLiteral("PAN"));
    // The first and the last box and two from the middle stand for all 64, whose number is checked
    // after the loop.
    for (int n : {1, 48, 49, 64}) {
        SCOPED_TRACE(n);
        auto *box = page->findChild<QLineEdit *>(QStringLiteral("Ribbontextbox%1").arg(n));
        ASSERT_NE(box, nullptr);
        typeInto(box, QStringLiteral("12.5"));
        // Moving the focus to the grid ends the entry, which is when a bound box would store its
        // value or start a computation.
        focusFromTo(h.grid());
        EXPECT_EQ(box->text(), QStringLiteral("12.5"));  // kept until the page goes
        EXPECT_EQ(box->styleSheet(), QString());
    }
    EXPECT_EQ(page->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly).size(), 64);
    EXPECT_EQ(h.computed(), 0);
    EXPECT_EQ(h.saveState(), documents::SaveState::Saved);
    EXPECT_FALSE(h.table().isPending(h.table().recno()));
}

TEST_F(GradingSheet, DestroyingThePageReleasesTheSieveFormsGlobalsButNotItsDrawingOnes)
{
    openSheetHost();
    QWidget *page = placePage();
    // What the live sieve-analysis form's load declares.
    const QStringList released = {"G11", "PAN_JGUN", "PAN_yugi", "JJong", "ptot", "pan_tong", "fm", "체개수", "t1",
                                  "t10", "j5", "p10", "UPP", "LOW", "ayugi", "odlg", "CH_D", "CH_L",
                                  "전체체의X축환산좌표", "하한Y축환산좌표"};
    const QStringList kept = {"XD", "YD", "nButton", "P1_Y", "Y축한눈금크기", "Y축체한눈금크기"};
    // Declared after the page was made, so its construction cannot have changed them and whatever
    // is missing later was released by its destruction.
    for (const QString &name : released + kept)
        pv().declare(name) = 1;
    pv().work = 1;
    const QString finame = pv().finame.text();
    // Without this the comparison after the deletion could pass on two empty texts.
    ASSERT_FALSE(finame.isEmpty());
    // Deleted directly rather than closed, so the release has to hang on the destructor. It resets
    // work to 0 but must leave finame and form_name, which belong to the host still open.
    delete page;
    for (const QString &name : released)
        EXPECT_FALSE(pv().exists(name)) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(pv().exists(name)) << name.toStdString();
    EXPECT_EQ(pv().work.number(), 0);
    EXPECT_EQ(pv().finame.text(), finame);
    EXPECT_TRUE(pv().form_name.object() != nullptr);
}

TEST_F(GradingSheet, ThePopUpClosesWhenItLosesActivation)
{
    CountingHost &h = openSheetHost();
    auto *popup = new drafts::Newgr51Popup(*session, &h);
    // Closing then deletes the pop-up, so the QPointer below can tell a real close from a mere
    // hide. It has to be on the heap for that.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> alive(popup);
    popup->popUpAt(QPoint(40, 40));
    // Visible first, or the closing below would prove nothing.
    ASSERT_TRUE(popup->isVisible());
    snapshot(popup, QStringLiteral("newgr51_popup"));
    // Sent by hand, so the test does not depend on the window system really changing the
    // activation.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(popup, &deactivate);
    QApplication::processEvents();
    // processEvents does not carry out deferred deletions, so they are flushed here before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

}  // namespace
}  // namespace vmz::test
