#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "shell/MainWindow.h"
#include "shell/app_error.h"
#include "shell/group_forms.h"
#include "shell/menu_editor.h"
#include "shell/run_session.h"
#include "shell/shortcut_menu.h"
#include "shell/tree_menu.h"
#include "shell/error_trap.h"
#include "shell_fixtures.h"
#include "shell_ui_fixture.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <map>
#include <set>

namespace {

using namespace vmz;
using shell::pv;
using shell::TreeMenuRow;
using test::ShellUi;

// Writes `rows` as the menu table of `folder`, in that record order.
void writeTable(const QString &folder, const std::vector<TreeMenuRow> &rows)
{
    QDir().mkpath(folder);
    auto db = store::Database::open(folder, shell::kTreeMenuTable, store::OpenMode::CreateIfMissing);
    db->ensureTable(shell::treeMenuDef());
    store::Cursor c(db, shell::kTreeMenuTable, {}, store::Buffering::Table);
    for (const TreeMenuRow &r : rows)
        shell::appendTreeMenuRow(c, r);
    ASSERT_TRUE(c.commit().ok());
}

TreeMenuRow row(const char *key, const char *parent, const char *title, int mainnode = 0, int sub1no = 0,
                const char *form = "", const char *group = "", const char *use = "")
{
    TreeMenuRow r;
    r.key = QString::fromUtf8(key);
    r.parent = QString::fromUtf8(parent);
    r.menutitle = QString::fromUtf8(title);
    r.mainnode = mainnode;
    r.sub1no = sub1no;
    r.formname = QString::fromUtf8(form);
    r.주메뉴명 = QString::fromUtf8(group);
    r.menuuse = QString::fromUtf8(use);
    r.subnode2 = 1;
    return r;
}

// The tree as "text" lines, children indented by two blanks.
QStringList outline(QTreeWidget *tree)
{
    QStringList lines;
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        lines << QString(depth * 2, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

// --- the shipped table -------------------------------------------------------------------

TEST(TreeMenuSeed, HoldsEveryShortcutFormOnceAndBothTreesCanBeBuiltFromIt)
{
    const std::vector<TreeMenuRow> seed = shell::treeMenuSeed();
    // Side tree: unique keys, each parent "0_" or a row that sorts before it.
    auto sortsBefore = [](const TreeMenuRow &a, const TreeMenuRow &b) {
        return a.mainnode != b.mainnode ? a.mainnode < b.mainnode : a.sub1no < b.sub1no;
    };
    std::map<QString, const TreeMenuRow *> byKey;
    for (const TreeMenuRow &r : seed) {
        EXPECT_TRUE(byKey.emplace(r.key, &r).second) << r.key.toStdString();
        EXPECT_LE(r.key.size(), 4) << r.key.toStdString();
        EXPECT_TRUE(r.key.endsWith(u'_'));
    }
    for (const TreeMenuRow &r : seed) {
        if (r.parent == u"0_")
            continue;
        auto up = byKey.find(r.parent.trimmed());
        ASSERT_NE(up, byKey.end()) << r.key.toStdString();
        EXPECT_TRUE(sortsBefore(*up->second, r)) << r.key.toStdString();
    }
    QTreeWidget side;
    EXPECT_TRUE(shell::buildTreeMenu(&side, seed).isEmpty());

    // Every form of the shortcut menu, and yuhae and slag1, once outside the favourites; a
    // work form names the group form that opens it, or none.
    std::multiset<QString> expected{QStringLiteral("yuhae"), QStringLiteral("slag1")};
    for (const shell::ShortcutGroup &g : shell::shortcutGroups())
        for (const shell::ShortcutEntry &e : g.entries)
            expected.insert(e.form);
    std::multiset<QString> forms;
    for (const TreeMenuRow &r : seed) {
        if (r.formname.isEmpty() || r.주메뉴명 == u"자주쓰는메뉴")
            continue;
        forms.insert(r.formname);
        EXPECT_GT(r.subnode2, 0) << r.formname.toStdString();  // the tree window can open it
        EXPECT_TRUE(r.주메뉴명.isEmpty() || shell::findGroupForm(r.주메뉴명)) << r.주메뉴명.toStdString();
    }
    EXPECT_EQ(forms, expected);

    // The tree window: six main titles, group 3 with its six sub-lists.
    QTreeWidget window;
    ASSERT_NO_THROW(shell::fillTreeWindow(&window, seed));
    QStringList tops;
    for (int i = 0; i < window.topLevelItemCount(); ++i)
        tops << window.topLevelItem(i)->data(0, Qt::UserRole).toString() + u'=' + window.topLevelItem(i)->text(0);
    EXPECT_EQ(tops, (QStringList{"P1=배합설계/분석자료", "X1=대외서류", "X2=재료 인수검사", "X3=표면수 관리",
                                 "X4=재료계량/혼합운반", "X5=제품/중간검사"}));
    QTreeWidgetItem *x2 = window.topLevelItem(2);
    ASSERT_EQ(x2->childCount(), 6);
    const int subLists[] = {11, 10, 5, 4, 2, 4};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(x2->child(k)->data(0, Qt::UserRole).toString(), QStringLiteral("D%1").arg(k + 1));
        EXPECT_EQ(x2->child(k)->childCount(), subLists[k]) << k;
        EXPECT_EQ(x2->child(k)->child(0)->data(0, Qt::UserRole).toString(), QStringLiteral("E1%1").arg(k + 1) + u'1');
    }
    // Every entry of the tree window finds its own row by its caption.
    for (QTreeWidgetItemIterator it(&window); *it; ++it) {
        QTreeWidgetItem *item = *it;
        if (!item->parent() || item->childCount())
            continue;
        const TreeMenuRow *first = nullptr;
        for (const TreeMenuRow &r : seed) {
            const qsizetype n = std::min(r.menutitle.size(), item->text(0).size());
            if (r.subnode2 > 0 && r.menutitle.left(n) == item->text(0).left(n)) {
                first = &r;
                break;
            }
        }
        ASSERT_NE(first, nullptr) << item->text(0).toStdString();
        EXPECT_EQ(first->menutitle, item->text(0));
    }

    // The editor's reference row: the one before the first entry of node "2_" is the last
    // favourite.
    for (size_t i = 0; i < seed.size(); ++i) {
        if (seed[i].parent.startsWith(QStringLiteral("2_"))) {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(seed[i - 1].parent, QStringLiteral("1_"));
            EXPECT_EQ(seed[i - 1].주메뉴명, QStringLiteral("자주쓰는메뉴"));
            break;
        }
    }
}

TEST(TreeMenuBuild, OnlyRowsInUseWithAKeyBecomeNodesTopsSortedByTextChildrenInTableOrder)
{
    struct Case {
        const char *what;
        std::vector<TreeMenuRow> rows;
        QStringList tree;
        int problems;
    } cases[] = {
        {"nothing in use", {row("2_", "0_", "가", 0, 0, "", "", "N"), row("3_", "0_", "나", 0, 0, "", "", "x")}, {}, 0},
        {"tops by text, children by mainnode and sub1no",
         {row("3_", "0_", "다", 0, 1), row("2_", "0_", "가", 5, 1), row("31_", "3_", "둘", 1, 2),
          row("32_", "3_", "하나", 1, 1), row("33_", "3_", "셋", 2, 0)},
         {"가", "다", "  하나", "  둘", "  셋"},
         0},
        {"a blank key or a flag keeps a row and its children out",
         {row("2_", "0_", "가"), row("", "0_", "빈키"), row("3_", "0_", "쓰지않음", 0, 1, "", "", "N"),
          row("31_", "3_", "아래", 1, 1), row("21_", "2_", "자식", 1, 2)},
         {"가", "  자식"},
         1},
        {"a key in use twice", {row("2_", "0_", "가"), row("2_", "0_", "나", 0, 1)}, {"가"}, 1},
    };
    for (const Case &c : cases) {
        QTreeWidget tree;
        EXPECT_EQ(shell::buildTreeMenu(&tree, c.rows).size(), c.problems) << c.what;
        EXPECT_EQ(outline(&tree), c.tree) << c.what;
    }
}

// --- side tree clicks --------------------------------------------------------------------

class SideTreeTest : public ShellUi {
protected:
    void SetUp() override
    {
        ShellUi::SetUp();
        for (const char *name : {"grade5", "pyo", "newgr5"}) {
            const QString form = QString::fromLatin1(name);
            const QString caption = shell::findForm(form)->caption;
            shell::setFormFactory(form, [this, form, caption](QWidget *parent) {
                ++opened[form];
                return new test::TestWorkForm(form, caption, parent);
            });
            registered.push_back(form);
        }
        writeTable(folder(), {row("1_", "0_", "자주쓰는메뉴", 0, 0), row("2_", "0_", "잔골재", 0, 1),
                              row("11_", "1_", "인수검사", 1, 1, "grade5", "자주쓰는메뉴"),
                              row("10_", "2_", "입도", 1, 2, "newgr5", "인수검사"),
                              row("801_", "2_", "표면수", 1, 3, "pyo", ""),
                              row("802_", "2_", "유해물", 1, 4, "yuhae", ""),
                              row("803_", "2_", "설정", 1, 5, "GiDong", "")});
    }
    QString folder() const { return prog.file(QStringLiteral("kdbf")); }
    std::map<QString, int> opened;
};

TEST_F(SideTreeTest, TheFavouritesNodeDoesNothingAndKeysMerelyBeginningWith1ActNormally)
{
    shell::scrollcontainer1 side(nullptr, folder());
    shell::openGroupForm(QStringLiteral("표면수관리"));
    shell::FormExec(QStringLiteral("grade5"));
    settle();
    const QStringList before = openNames();
    side.clickNode(side.node(QStringLiteral("1_")));
    settle();
    EXPECT_EQ(openNames(), before);

    // 801_ has no group form: the group form and the work form close, then pyo opens alone.
    side.clickNode(side.node(QStringLiteral("801_")));
    settle();
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("pyo")});
    // 11_ is a favourite: 자주쓰는메뉴 names no group form, so grade5 opens at once.
    side.clickNode(side.node(QStringLiteral("11_")));
    settle();
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("grade5")});
}

TEST_F(SideTreeTest, AGroupFormComesFirstAndItsWorkFormOpensOnceItHasClosed)
{
    shell::scrollcontainer1 side(nullptr, folder());
    side.clickNode(side.node(QStringLiteral("10_")));
    settle();
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("인수검사")});
    EXPECT_EQ(opened[QStringLiteral("newgr5")], 0);
    shell::openFormNamed(QStringLiteral("인수검사"))->close();
    settle();
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("newgr5")});
    EXPECT_EQ(opened[QStringLiteral("newgr5")], 1);
}

TEST_F(SideTreeTest, UnknownFormsAndTitleNodesOpenNothingAndADoubleClickIsOneClick)
{
    QWidget host;  // as in the main window: a part of a window, not a form of its own
    auto &side = *new shell::scrollcontainer1(&host, folder());
    for (const char *key : {"802_", "803_", "2_"}) {
        side.clickNode(side.node(QString::fromLatin1(key)));
        settle();
        EXPECT_TRUE(openNames().isEmpty()) << key;
    }
    host.show();
    side.tree()->expandAll();
    QTreeWidgetItem *pyo = side.node(QStringLiteral("801_"));
    const QPoint at = side.tree()->visualItemRect(pyo).center();
    // As the window system delivers it: press, release, double click, release.
    QWidget *view = side.tree()->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, at);
    QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &dbl);
    QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    settle();
    EXPECT_EQ(opened[QStringLiteral("pyo")], 1);
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("pyo")});
}

TEST_F(SideTreeTest, ARowLeftOutGoesToTheErrorTrapAndContinuingBuildsTheRest)
{
    writeTable(prog.file(QStringLiteral("bad")),
               {row("2_", "0_", "잔골재"), row("21_", "9_", "고아", 1, 1, "pyo"), row("22_", "2_", "입도", 1, 2, "newgr5")});
    test::PrompterScope prompts;
    std::vector<int> ended;
    shell::installErrorTrap();
    shell::setProgramEnder([&ended](int code) { ended.push_back(code); });
    shell::scrollcontainer1 side(nullptr, prog.file(QStringLiteral("bad")));
    shell::setProgramEnder(nullptr);
    shell::uninstallErrorTrap();
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("에러 발생"));
    EXPECT_TRUE(prompts->shown[0].text.contains(QStringLiteral("parent 9_ of 21_"))) << prompts->shown[0].text;
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(outline(side.tree()), (QStringList{"잔골재", "  입도"}));
}

TEST_F(ShellUi, TheMainWindowBuildsTheShippedTreeAndKeepsItsSideBarHidden)
{
    auto window = std::make_unique<shell::MainWindow>();
    window->show();
    EXPECT_TRUE(QFile::exists(prog.file(QStringLiteral("kdbf/info_treemenu.db"))));
    auto *side = window->findChild<shell::scrollcontainer1 *>(QStringLiteral("scrollcontainer1"));
    ASSERT_NE(side, nullptr);
    EXPECT_FALSE(side->isVisible());
    EXPECT_FALSE(window->findChild<QWidget *>(QStringLiteral("sidebar"))->isVisible());
    EXPECT_EQ(side->tree()->topLevelItemCount(), 7);
    ASSERT_NE(side->node(QStringLiteral("1_")), nullptr);
    EXPECT_EQ(side->node(QStringLiteral("1_"))->childCount(), 6);
}

// --- the favourite-menu editor -------------------------------------------------------------

class MenuEditorTest : public ShellUi {
protected:
    void SetUp() override
    {
        ShellUi::SetUp();
        shell::ensureTreeMenu(prog.file(QStringLiteral("kdbf")));
    }
    void TearDown() override
    {
        delete editor.data();
        ShellUi::TearDown();
    }
    shell::MenuEditor *open()
    {
        editor = shell::openMenuEditor();
        return editor;
    }
    std::vector<TreeMenuRow> tableRows()
    {
        return shell::readTreeMenu(store::Database::open(prog.file(QStringLiteral("kdbf")), shell::kTreeMenuTable));
    }
    QStringList rightCaptions()
    {
        QStringList captions;
        for (int r = 0; r < editor->rightList()->rowCount(); ++r)
            captions << editor->rightList()->item(r, 1)->text();
        return captions;
    }
    int leftRowOf(const char *form)
    {
        for (int r = 0; r < editor->leftList()->rowCount(); ++r) {
            if (editor->leftList()->item(r, 1)->text().contains(QString::fromUtf8(form)))
                return r;
        }
        return -1;
    }
    // Answers the next box with `press` and records its title and text.
    void answer(const char *press, QStringList *seen)
    {
        QTimer::singleShot(0, [press, seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            *seen = {box->windowTitle(), box->text()};
            box->findChild<QPushButton *>(QString::fromLatin1(press))->click();
        });
    }
    QPointer<shell::MenuEditor> editor;
};

TEST(MenuEditorKeys, AddedFavouritesAre800PlusTheirRecordThenNineAndTheRecord)
{
    const std::pair<qint64, const char *> cases[] = {
        {1, "801_"}, {57, "857_"}, {199, "999_"}, {200, "9200_"}, {1234, "91234_"}};
    for (const auto &[recno, key] : cases)
        EXPECT_EQ(shell::MenuEditor::favouriteKey(recno), QString::fromLatin1(key)) << recno;
}

TEST_F(MenuEditorTest, OpensWithItsListsBesideAnOpenWorkFormsTable)
{
    registerTestForm(QStringLiteral("grade5"));
    shell::FormExec(QStringLiteral("grade5"));
    open();
    EXPECT_EQ(editor->objectName(), QStringLiteral("메뉴설정1"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("배합보고서"));
    EXPECT_TRUE(editor->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(editor->minimumSize(), QSize(380, 54));
    EXPECT_NE(editor->tableSlot(), 1);
    EXPECT_EQ(editor->leftList()->horizontalHeaderItem(0)->text(), QStringLiteral("주메뉴명"));
    EXPECT_EQ(editor->leftList()->horizontalHeaderItem(1)->text(), QStringLiteral("서브메뉴"));
    EXPECT_EQ(editor->leftList()->columnWidth(0), 150);
    EXPECT_EQ(editor->leftList()->columnWidth(1), 350);
    int named = 0;
    for (const TreeMenuRow &r : tableRows())
        named += !r.formname.isEmpty();
    EXPECT_EQ(editor->leftList()->rowCount(), named);
    EXPECT_EQ(rightCaptions(), (QStringList{"잔골재 인수검사", "잔골재 조립율", "굵은골재 인수검사", "잔골재/골재표면수",
                                            "재료계량 일지", "공시체대장"}));
    EXPECT_TRUE(editor->menuName()->text().isEmpty());

    // Moving in the left list shows the caption and paints the row cyan.
    const int row = leftRowOf("4.3. 잔골재밀도");
    editor->leftList()->setCurrentCell(row, 1);
    EXPECT_EQ(editor->menuName()->text(), QStringLiteral("4.3. 잔골재밀도/흡수율시험"));
    EXPECT_EQ(editor->leftList()->item(row, 0)->background().color(), QColor(0, 255, 255));
    EXPECT_EQ(editor->leftList()->item(row + 1, 0)->background().color(), QColor(Qt::white));

    // Closing asks for a restart and leaves the work form as it was.
    QStringList seen;
    answer("ok", &seen);
    editor->close();
    settle();
    EXPECT_EQ(seen.value(1), QStringLiteral("프로그램을 다시 시작 하세요"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GRADE5"));
    EXPECT_NE(pv().form_name.object(), nullptr);
}

TEST_F(MenuEditorTest, RegisteringNeedsAChoiceAndTwiceGivesTwoFavouritesAfterTheReferenceRow)
{
    open();
    const size_t before = tableRows().size();
    QStringList seen;
    answer("ok", &seen);
    editor->findChild<QPushButton *>(QStringLiteral("메뉴등록"))->click();
    EXPECT_EQ(seen.value(1), QStringLiteral("좌측에서 원하는 메뉴를 선택 하세요!"));
    EXPECT_EQ(tableRows().size(), before);

    editor->leftList()->setCurrentCell(leftRowOf("9.3.사용수비교시험"), 1);
    editor->findChild<QPushButton *>(QStringLiteral("메뉴등록"))->click();
    editor->findChild<QPushButton *>(QStringLiteral("메뉴등록"))->click();
    const std::vector<TreeMenuRow> rows = tableRows();
    ASSERT_EQ(rows.size(), before + 2);
    size_t firstOf2 = 0;
    while (!rows[firstOf2].parent.startsWith(QStringLiteral("2_")))
        ++firstOf2;
    const TreeMenuRow &reference = rows[firstOf2 - 1];  // the last built-in favourite
    ASSERT_EQ(reference.formname, QStringLiteral("gcre"));
    for (size_t i = before; i < rows.size(); ++i) {
        const TreeMenuRow &r = rows[i];
        EXPECT_EQ(r.key, shell::MenuEditor::favouriteKey(r.recno));
        EXPECT_EQ(r.parent, QStringLiteral("1_  "));
        EXPECT_EQ(r.주메뉴명, QStringLiteral("자주쓰는메뉴"));
        EXPECT_EQ(r.formname, QStringLiteral("wpt"));
        EXPECT_EQ(r.menutitle, QStringLiteral("9.3.사용수비교시험"));
        EXPECT_EQ(r.sub1no, reference.sub1no + 1);
        EXPECT_EQ(r.mainnode, reference.mainnode);
        EXPECT_EQ(r.subnode2, reference.subnode2);
    }
    EXPECT_NE(rows[before].key, rows[before + 1].key);
    EXPECT_EQ(rightCaptions().size(), 8);
    EXPECT_EQ(editor->rightList()->currentRow(), 6);  // the first favourite of that form
}

TEST_F(MenuEditorTest, DeletingAsksAndKeepsBuiltInFavouritesButMarksAnAddedOne)
{
    open();
    editor->leftList()->setCurrentCell(leftRowOf("14.3.공기량"), 1);
    editor->findChild<QPushButton *>(QStringLiteral("메뉴등록"))->click();
    editor->findChild<QPushButton *>(QStringLiteral("메뉴등록"))->click();
    const size_t withAdded = tableRows().size();
    const QString keptKey = tableRows().back().key;
    struct Case {
        int right;
        const char *press;
        size_t rowsAfter;
        const char *text;
    } cases[] = {
        {0, "yes", withAdded, "선택한 메뉴(잔골재 인수검사)를 삭제 합니까?"},  // built in: nothing, no message
        {6, "no", withAdded, "선택한 메뉴(14.3.공기량 시험)를 삭제 합니까?"},
        {6, "cancel", withAdded, "선택한 메뉴(14.3.공기량 시험)를 삭제 합니까?"},
        {6, "yes", withAdded - 1, "선택한 메뉴(14.3.공기량 시험)를 삭제 합니까?"},
    };
    for (const Case &c : cases) {
        editor->rightList()->setCurrentCell(c.right, 1);
        QStringList seen;
        answer(c.press, &seen);
        editor->findChild<QPushButton *>(QStringLiteral("메뉴삭제"))->click();
        EXPECT_EQ(seen, (QStringList{QStringLiteral("삭제"), QString::fromUtf8(c.text)})) << c.press;
        EXPECT_EQ(tableRows().size(), c.rowsAfter) << c.press;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // Only the row with that key went; the second registration of the same form stays.
    EXPECT_EQ(rightCaptions().count(QStringLiteral("14.3.공기량 시험")), 1);
    EXPECT_EQ(tableRows().back().key, keptKey);
    // The side tree of the next start shows the one left.
    shell::scrollcontainer1 side(nullptr, prog.file(QStringLiteral("kdbf")));
    EXPECT_EQ(side.node(QStringLiteral("1_"))->childCount(), 7);
}

// --- the tree window ---------------------------------------------------------------------

TEST(TreeWindowFill, ErrorsOfTheTableAreRaised)
{
    std::vector<TreeMenuRow> good;
    for (int t = 1; t <= 6; ++t) {
        TreeMenuRow title = row("", "", "제목");
        title.mainno = t;
        title.subnode2 = 0;
        good.push_back(title);
    }
    for (int k = 1; k <= 6; ++k) {
        TreeMenuRow d = row("", "", "항목", 3, k);
        d.subnode2 = 0;
        good.push_back(d);
    }
    QTreeWidget tree;
    ASSERT_NO_THROW(shell::fillTreeWindow(&tree, good));
    auto tooManyEntries = good;
    for (int i = 0; i < 21; ++i)
        tooManyEntries.push_back(row("", "", "많음", 5, i));
    auto badTitle = good;
    badTitle[0].mainno = 21;
    auto shortGroup3 = good;
    shortGroup3.pop_back();
    for (const auto &rows : {tooManyEntries, badTitle, shortGroup3})
        EXPECT_THROW(shell::fillTreeWindow(&tree, rows), shell::AppError);
}

class TreeWindowTest : public ShellUi {
protected:
    std::vector<TreeMenuRow> rows()
    {
        std::vector<TreeMenuRow> r = shell::treeMenuSeed();
        // An entry whose caption is the start of another row's caption.
        TreeMenuRow shortOne = row("", "", "10.2.잔골재표면수", 4, 99, "gulpyo", "");
        r.push_back(shortOne);
        return r;
    }
};

TEST_F(TreeWindowTest, WindowPlaceAndAClickOpensTheFormOfTheFirstAgreeingRow)
{
    registerTestForm(QStringLiteral("pyo"));
    registerTestForm(QStringLiteral("grade5"));
    auto *w = new shell::TreeWindow(rows());
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tree메뉴"));
    EXPECT_EQ(w->size(), QSize(230, 830));
    EXPECT_EQ(w->geometry().y(), 150);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    w->clickNode(w->node(QStringLiteral("P1")));
    settle();
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("TrForm")});
    // The short caption agrees with "10.2.잔골재표면수 측정일지", which stands first: pyo opens.
    QTreeWidgetItem *shortNode = nullptr;
    for (QTreeWidgetItemIterator it(w->tree()); *it; ++it)
        if ((*it)->text(0) == u"10.2.잔골재표면수")
            shortNode = *it;
    ASSERT_NE(shortNode, nullptr);
    w->clickNode(shortNode);
    settle();
    EXPECT_EQ(openNames(), (QStringList{QStringLiteral("TrForm"), QStringLiteral("pyo")}));
    w->close();
}

TEST_F(TreeWindowTest, AnEntryTakingItsGroupFormsPlaceClosesItAndOpens80Higher)
{
    registerTestForm(QStringLiteral("grade5"));
    std::vector<TreeMenuRow> r = rows();
    for (TreeMenuRow &each : r)
        if (each.formname == u"grade5" && each.주메뉴명 == u"인수검사")
            each.sub3no = 1;
    auto *w = new shell::TreeWindow(r);
    w->show();
    shell::openGroupForm(QStringLiteral("인수검사"));
    const int vtop = pv().vtop.integer();
    QTreeWidgetItem *grade5 = w->node(QStringLiteral("E111"));
    ASSERT_NE(grade5, nullptr);
    ASSERT_EQ(grade5->text(0), QStringLiteral("4.1. 잔골재 인수검사"));
    w->clickNode(grade5);
    settle();
    EXPECT_EQ(openNames(), (QStringList{QStringLiteral("TrForm"), QStringLiteral("grade5")}));
    EXPECT_EQ(pv().vtop.integer(), vtop - 80);
    shell::openFormNamed(QStringLiteral("grade5"))->close();
    settle();
    EXPECT_EQ(pv().vtop.integer(), vtop);
    w->close();
}

TEST_F(ShellUi, TreeViewProgramReturnsOnceItsWindowIsGone)
{
    QString title;
    QTimer::singleShot(0, [&title] {
        QWidget *w = shell::openFormNamed(QStringLiteral("TrForm"));
        ASSERT_NE(w, nullptr);
        title = w->windowTitle();
        w->close();
    });
    shell::tree_view1();
    EXPECT_EQ(title, QStringLiteral("Tree메뉴"));
    EXPECT_FALSE(QFile::exists(prog.file(QStringLiteral("REPORT.TXT"))));
}

}  // namespace
