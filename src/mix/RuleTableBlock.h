#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <functional>

#include "mix/mix_data.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QTableView;

namespace vmz::documents {
class EditableGridModel;
}
namespace vmz::store {
class Cursor;
}

// The rule-table block of the mix pages: one grid over one rule table of the mix database,
// restricted to the current series mmsx, with a title and the buttons "저장", "삭제", "추가"
// and "일괄삭제". Cells go into the table's buffer; every button commits the whole table
// through the mix layer's commit step, so a refused lock leaves everything pending and says
// "저장 대기".
namespace vmz::mix {

struct RuleColumn {
    QString caption;
    QString field;
    int width = 0;  // 0: the grid's default width
    bool sign = false;  // a coefficient or a correction may be negative; sizes, bands and shares not
    bool share = false; // a share of a whole in per cent: 0 to 100
};

// How the grids look: the workspace's (font, size and row height of the run, widths × the
// grid ratio) or the estimation form's (the style's font, row height 19, widths as given).
enum class GridLook { Workspace, Estimation };

struct RuleBlockSpec {
    QString table;
    int slot = 0;
    QString title;
    QList<RuleColumn> columns;
    QVariantMap start;       // the first row of a series
    QString deleteQuestion;  // titled "삭제"
    int width = 0;
    int height = 0;
};

// --- the steps, shared with the MIXDATA page ----------------------------------------------
// The rule table in `slot` (opened shared when it is not), restricted to mmsx, table
// buffering.
store::Cursor &seriesRuleTable(int slot, const QString &table);
// Each step commits through commitMixTable with `read`, the rows as the page read them: a
// refused lock leaves its change pending ("저장 대기"), a row changed elsewhere since the read
// is a conflict.
// "추가": appends `start` (series without rows) or a copy of `fields` of the series' last row,
// writes mmsx into msx and the values into the row, commits the table. The new row is current.
void appendRuleRow(store::Cursor &table, const QVariantMap &start, const QStringList &fields, QWidget *window,
                   ReadRows *read = nullptr);
// "삭제" answered Yes: deletes the current row and commits.
void deleteCurrentRuleRow(store::Cursor &table, QWidget *window, ReadRows *read = nullptr);
// "일괄삭제" answered Yes: every row of the series marked deleted, then "추가" of the start row,
// one commit.
void replaceSeriesRows(store::Cursor &table, const QVariantMap &start, const QStringList &fields, QWidget *window,
                       ReadRows *read = nullptr);
// The question of "일괄삭제" before every row of the series goes (`what` names the rows): how
// many, and that a start row takes their place; asked with "아니오" preselected. True for Yes.
bool confirmDeleteAll(QWidget *window, const QString &what, int rows);
// Applies the look and the column widths to a grid.
void applyGridLook(QTableView *grid, GridLook look, const QList<int> &widths);
// The buttons "저장", "삭제", "추가" and "일괄삭제" of a block over `table`, added to `row` and
// named table + caption ("DEWCIP추가": one name per button of the host); after its step each
// scrolls `grid` up. Returned in that order.
QList<QPushButton *> addBlockButtons(QWidget *owner, QBoxLayout *row, const QString &table, QTableView *grid,
                                     const std::array<std::function<void()>, 4> &steps);
// Refreshes the page's host form: its form method "refresh" when it has one, otherwise the
// page itself.
void refreshHost(QWidget *page);
// Scrolls a grid up by one line and then by one page (after every button of a block).
void scrollUp(QTableView *grid);
// As `window` closes: when a rule-table block of it holds typed rows not saved, asks
// "변경한 기준치를 저장하시겠습니까?" (Yes saves, No drops them, Cancel keeps the window open).
// False when the window must stay open (cancelled, or a save the lock refused).
bool settleUnsavedRules(QWidget *window);

class RuleTableBlock : public QWidget {
    Q_OBJECT
public:
    RuleTableBlock(const RuleBlockSpec &spec, GridLook look, QWidget *parent = nullptr);

    void refresh();     // the page refresh: series rows, first row current, columns again
    void save();        // "저장"
    void remove();      // "삭제"
    void add();         // "추가"
    void removeAll();   // "일괄삭제"
    // Whether the block's table holds typed rows not saved yet; revert() drops them.
    bool unsaved() const;
    void revert();

    QTableView *grid() const { return grid_; }
    const RuleBlockSpec &spec() const { return spec_; }

private:
    store::Cursor &table();
    void syncCurrentRow();
    void showCurrentRow();
    QStringList fields() const;

    RuleBlockSpec spec_;
    GridLook look_;
    QTableView *grid_ = nullptr;
    documents::EditableGridModel *model_ = nullptr;
    ReadRows read_;
};

// The pages of rule-table blocks: W/C and deviation (page3, nasa_page5) and aggregate use
// (page4, nasa_page6). Each registers the form method "refresh" on itself.
class RuleTablesPage : public QWidget {
    Q_OBJECT
public:
    RuleTablesPage(const QString &className, const QList<RuleBlockSpec> &blocks, GridLook look,
                   bool referenceButtons, QWidget *parent = nullptr);
    void refresh();
    RuleTableBlock *block(const QString &table) const;

private:
    QList<RuleTableBlock *> blocks_;
};

// The block specs of each page class.
QList<RuleBlockSpec> wcDeviationBlocks(GridLook look);
QList<RuleBlockSpec> aggregateUseBlocks(GridLook look);

// Registers page3, nasa_page5, page4 and nasa_page6 with the ribbon page registry.
void registerRuleTablePages();

}  // namespace vmz::mix
