#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace vmz::store {
class Cursor;
class Database;
struct TableDef;
}  // namespace vmz::store

// The menu table info_treemenu (a table of its own database kdbf/info_treemenu.db in the
// program folder, not in the shared data folder) and the side tree scrollcontainer1 that the
// main window builds from it at every start and never shows.
namespace vmz::shell {

inline const QString kTreeMenuTable = QStringLiteral("info_treemenu");

// One row of the menu table, with its record number.
struct TreeMenuRow {
    qint64 recno = 0;
    QString key;
    QString parent;
    QString menutitle;
    QString menuuse;
    int mainnode = 0;
    int mainno = 0;
    int subnode1 = 0;
    int subnode2 = 0;
    int sub1no = 0;
    int sub3no = 0;
    QString formname;
    QString 주메뉴명;
};

store::TableDef treeMenuDef();
// The folder that holds the menu table: kdbf of the ribbon settings' program folder.
QString treeMenuFolder();

// The menu table the program ships: the shortcut menu's forms and yuhae and slag1 under six
// main titles (main group 3 in six sub-lists), the built-in favourites under "1_", then the
// entries of node "2_" and the others, in record order.
std::vector<TreeMenuRow> treeMenuSeed();
// Creates kdbf/info_treemenu.db with the seed when the folder has none. Throws StoreError
// when it cannot be written.
void ensureTreeMenu(const QString &folder);
// Appends `row` (without its record number) to the menu table open in `cursor`.
void appendTreeMenuRow(store::Cursor &cursor, const TreeMenuRow &row);
// Every row not deleted, in record order. Throws StoreError when the table cannot be read.
std::vector<TreeMenuRow> readTreeMenu(const std::shared_ptr<store::Database> &db);

// Fills `tree` from `rows`: the rows in use (blank menuuse) with a key, by mainnode, then
// sub1no; a row with parent "0_" becomes a top node, any other a child of the node whose key
// is its parent; then the top nodes are sorted by their text. Each node's key is the item's
// data (Qt::UserRole). Returns why rows were left out (a missing parent, a key in use).
QStringList buildTreeMenu(QTreeWidget *tree, const std::vector<TreeMenuRow> &rows);

// The side tree. Its node click closes the open group form and the open work form and opens
// the row's forms: the group form named by 주메뉴명 first when it names one (the work form
// then opens once that group form has closed), else the work form at once. The favourites'
// top node "1_" and nodes that name no work form do nothing; a double click adds nothing.
class scrollcontainer1 : public QWidget {
    Q_OBJECT
public:
    // Builds the tree from the menu table of `folder` (treeMenuFolder() when empty),
    // creating the shipped table when there is none. A table that cannot be read, and each
    // row left out, go to the error trap; the tree then holds what could be built.
    explicit scrollcontainer1(QWidget *parent = nullptr, const QString &folder = {});
    QTreeWidget *tree() const { return tree_; }
    QTreeWidgetItem *node(const QString &key) const;
    // The node click.
    void clickNode(QTreeWidgetItem *item);

private:
    QTreeWidget *tree_ = nullptr;
    std::vector<TreeMenuRow> rows_;
};

}  // namespace vmz::shell
