#pragma once

#include "platform/ui/ribbon_window.h"
#include "shell/tree_menu.h"

#include <QPushButton>
#include <QString>

#include <memory>

class QLineEdit;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vmz::store {
class Cursor;
}

// The favourite-menu editor 메뉴설정1 (form menuset) and the stand-alone tree window
// tree_view1 over the menu table info_treemenu. Nothing in the program opens either.
namespace vmz::shell {

// The editor: the entries that name a work form on the left, the favourites (주메뉴명
// containing "자주") on the right. "메뉴등록" appends the chosen entry as a favourite after the
// reference row (the row before the first entry of node "2_"), "메뉴삭제" marks a favourite
// the user added as deleted. It keeps the menu table in a free table slot of its own, so an
// open work form's table, finame and form_name stay as they are; closing it asks the user
// to start the program again, since the side tree reads the table only at start.
class MenuEditor : public ui::RibbonWindow {
    Q_OBJECT
public:
    // Opens the menu table of `folder` (treeMenuFolder() when empty) in a free slot of the
    // run's session. Throws StoreError when the table cannot be opened.
    explicit MenuEditor(QWidget *parent = nullptr, const QString &folder = {});
    ~MenuEditor() override;

    QTableWidget *leftList() const { return left_; }
    QTableWidget *rightList() const { return right_; }
    QLineEdit *menuName() const { return name_; }
    int tableSlot() const { return slot_; }

    // The key of a favourite added as record `recno`: 800 + recno in three digits and "_";
    // from record 200 on "9", the record number and "_" (a key beginning with 1 could never
    // be deleted).
    static QString favouriteKey(qint64 recno);

    void registerEntry();  // 메뉴등록
    void deleteEntry();    // 메뉴삭제

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fillLeft();
    void fillRight();
    static void paintCurrent(QTableWidget *list);
    store::Cursor &table();

    QTableWidget *left_ = nullptr;
    QTableWidget *right_ = nullptr;
    QLineEdit *name_ = nullptr;
    int slot_ = 0;
    std::vector<TreeMenuRow> leftRows_;
    std::vector<TreeMenuRow> rightRows_;
};

// Opens the editor beside the main window, modeless; one already open comes to the front.
MenuEditor *openMenuEditor();

// Fills the tree window's tree: main titles (rows with mainnode 0 and menuuse not "N", by
// mainno) as the top nodes P1 and X1 to X5, and under them the entry lists of the main groups
// (group 3 with its second level D1.. and the sub-lists E11 to E16 below D1 to D6). Each
// node's key is its data (Qt::UserRole), its picture number Qt::UserRole + 1. Throws AppError
// for a list of more than 20 entries, a mainno outside 1 to 20, or a group 3 of fewer than
// six entries.
void fillTreeWindow(QTreeWidget *tree, const std::vector<TreeMenuRow> &rows);

// The tree window TrForm: caption "Tree메뉴", 230 by 830 at top 150, always on top. A click
// on an entry opens the work form of the first row whose caption agrees with the node's text
// as far as the shorter reaches (rows with subnode2 above 0); with sub3no above 0 the open
// group form closes first and the work form opens 80 higher. The top nodes open nothing.
class TreeWindow : public QWidget {
    Q_OBJECT
public:
    explicit TreeWindow(const std::vector<TreeMenuRow> &rows, QWidget *parent = nullptr);
    QTreeWidget *tree() const { return tree_; }
    QTreeWidgetItem *node(const QString &key) const;
    void clickNode(QTreeWidgetItem *item);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTreeWidget *tree_ = nullptr;
    std::vector<TreeMenuRow> rows_;
};

// The program tree_view1: reads the menu table of the program folder, shows the window and
// returns once it has been destroyed. An error in the table goes to the error trap.
void tree_view1();

}  // namespace vmz::shell
