// The unplaced inspection menu page 인수검사2 and the document-list container data_show.
#include "../widgets/counting_host.h"

#include "drafts/InspectionMenu.h"
#include "drafts/slot_grid.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/form_registry.h"
#include "shell/ribbon_pages.h"

#include <QPointer>
#include <QTableView>
#include <QToolButton>

namespace vmz::test {
namespace {

using shell::pv;

// Fixture for the menu page, which needs no host, and for the container, which is built on an open
// counting host.
class InspectionMenu : public CountingHostTest {
protected:
    void TearDown() override
    {
        // The factory set by the first test refers to that test's local variables, so it must not
        // stay registered once the test is over.
        shell::setFormFactory(QStringLiteral("건축배합설계"), nullptr);
        CountingHostTest::TearDown();
    }
    static void clickRow(QTableView *grid, int row, int column = 0)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
};

TEST_F(InspectionMenu, EveryButtonOpensTheOneMixDesignWorkspaceWhateverIsOpen)
{
    // Counts how often the factory runs. The workspace pointer clears itself when the window is
    // deleted, so it also tells whether one is open.
    int made = 0;
    QPointer<QWidget> workspace;
    ASSERT_TRUE(shell::setFormFactory(QStringLiteral("건축배합설계"), [&](QWidget *parent) -> QWidget * {
        ++made;
        workspace = new QWidget(parent, Qt::Window);
        return workspace;
    }));
    drafts::registerInspectionMenuPage();
    QWidget ribbon;
    // Declared after ribbon, so the page is destroyed first and leaves its parent before the
    // parent would delete its children.
    std::unique_ptr<QWidget> page(ui::RibbonPageRegistry::create(QStringLiteral("인수검사2"), &ribbon));
    ASSERT_NE(page, nullptr);
    ribbon.resize(1400, 90);
    ribbon.show();
    const struct {
        const char *member;
        const char *caption;
    } buttons[] = {
        {"Ribbonbuttonv5", "고로시멘트 시험"},   {"Ribbonbuttonv1", "슬래그미분말시험1"}, {"Ribbonbuttonv2", "슬래그  미분말 시험2"},
        {"Ribbonbuttonv3", "시멘트인수검사 시험"}, {"Ribbonbuttonv4", "시멘트분말도시험"}, {"Ribbonbuttonv6", "플라이애시 시험"},
        {"Ribbonbuttonv7", "강열 감량 시험"},    {"Ribbonbuttonv8", "혼화제 인수시험"},   {"Ribbonbuttonv9", "혼화제강도 시험"},
        {"Ribbonbuttonv10", "사용수검사 시험1"}, {"Ribbonbuttonv11", "사용수검사 시험2"}, {"Ribbonbuttonv12", "지하수검사 시험"},
        {"Ribbonbuttonv13", "슬러지함유량시험"},
    };
    const QList<shell::LaunchButton *> shown = page->findChildren<shell::LaunchButton *>();
    // Asserted because the loop indexes this list. The table above follows the order of the
    // buttons on the page, which starts with Ribbonbuttonv5 and not with v1.
    ASSERT_EQ(shown.size(), 13);
    int i = 0;
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.member);
        shell::LaunchButton *button = shown[i];
        EXPECT_EQ(button->objectName(), QString::fromUtf8(b.member));
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        // Every other button while a work form and a group form are open: it opens anyway.
        pv().finame = i % 2 ? QStringLiteral("CMPT") : QString();
        pv().main_form_name = i % 2 ? QStringLiteral("인수검사") : QString();
        const QString picture = button->pictureFile();
        QTest::mouseClick(button, Qt::LeftButton);
        // The window of the round before has been closed and deleted, so each button has to make
        // exactly one new one.
        EXPECT_EQ(made, i + 1);
        ASSERT_FALSE(workspace.isNull());
        EXPECT_TRUE(workspace->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);  // open already: to the front, not twice
        EXPECT_EQ(made, i + 1);
        // The picture was read before the clicks; opening the workspace must not leave the button
        // with another one.
        EXPECT_EQ(button->pictureFile(), picture);
        workspace->close();
        // The closed window is deleted through a posted event, which has to be carried out here.
        // Otherwise the next button would still find the old workspace.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(workspace.isNull());
        ++i;
    }
    // Cleared so that no form seems open to what runs after this test.
    pv().finame = QString();
    pv().main_form_name = QString();
    snapshot(&ribbon, QStringLiteral("inspection_menu_page"));
}

TEST_F(InspectionMenu, TheContainersListMovesTheDocumentButNotTheRecordPosition)
{
    QList<QVariantMap> docs;
    for (int n = 1; n <= 3; ++n)
        docs << QVariantMap{{QStringLiteral("docuno"), QStringLiteral("202612280%1").arg(n)},
                            {QStringLiteral("nap"), QStringLiteral("대한건설%1").arg(n)}};
    CountingHost &h = openCounted(hostTable(QStringLiteral("cmpt")), QStringLiteral("cmpt"), docs);
    ASSERT_EQ(pv().현레코드위치.number(), 3);
    // Created with the host, which becomes its owner: the lookup below finds it among the host's
    // children, and no delete is needed here.
    auto *container = new drafts::DataShow(h);
    container->setGeometry(560, 8, 420, 200);
    container->show();
    EXPECT_EQ(h.findChild<drafts::DataShow *>(QStringLiteral("data_show1")), container);
    // The container has a list of its own named _grid1, but finame must go on naming the host's
    // list.
    EXPECT_EQ(h.grid()->objectName(), pv().finame.text());  // the host's own list keeps finame
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2026122803"));
    QTableView *list = container->list();
    EXPECT_EQ(list->objectName(), QStringLiteral("_grid1"));
    // The counts are running totals. The second entry clicks another column of the row already
    // reached and still adds one, unlike the lists of the grading sheet, where a click within the
    // row recomputes nothing.
    const struct {
        int row, column;
        const char *ddocuno;
        int recomputes;
    } moves[] = {{0, 0, "2026122801", 1}, {0, 2, "2026122801", 2}, {1, 1, "2026122802", 3}, {2, 0, "2026122803", 4}};
    for (const auto &m : moves) {
        SCOPED_TRACE(m.ddocuno);
        clickRow(list, m.row, m.column);
        EXPECT_EQ(pv().ddocuno.text(), QString::fromUtf8(m.ddocuno));
        EXPECT_EQ(h.computed(), m.recomputes);
        // The host computes with slot 1 selected, whatever the container's list had selected
        // during the click.
        EXPECT_EQ(h.slotsSeen.last(), 1);
        // This list changes the document without moving the recorded position, and so it marks no
        // row either, as the loop below checks for all three.
        EXPECT_EQ(pv().현레코드위치.number(), 3);  // as the host's load left it
        for (int r = 0; r < 3; ++r)
            EXPECT_FALSE(list->model()->index(r, 0).data(Qt::BackgroundRole).value<QColor>().isValid());
    }
    snapshot(&h, QStringLiteral("data_show_container"));
}

TEST_F(InspectionMenu, TheContainersColumnsFollowTheOpenTable)
{
    using store::FieldDef;
    // A table name, the fields it needs beyond the standard ones, and the headers expected for it.
    struct Case {
        const char *table;
        QList<FieldDef> extra;
        QStringList headers;
    } cases[] = {
        {"XRSCHART1",
         {FieldDef::character("pj", 20), FieldDef::character("gy", 20), FieldDef::date("gg1"), FieldDef::date("gg2")},
         {"서류번호", "품질특성", "검사특성", "기간(시작일)", "기간(종료일)"}},
        {"DONG", {}, {"서류번호", "납 품 처", "시험일자", "규  격"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QString name = QString::fromUtf8(c.table);
        // One document is enough, since only the columns are examined; the container chooses them
        // from the table open in the host when it is built.
        CountingHost &h = openCounted(hostTable(name, true, c.extra), name, {document("2026122801")});
        auto *container = new drafts::DataShow(h);  // the host's
        QStringList headers;
        for (int i = 0; i < container->list()->model()->columnCount(); ++i)
            headers << container->list()->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(headers, c.headers);
        // Takes the host and its container away, so the next table is opened in a new session
        // instead of beside the first.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace vmz::test
