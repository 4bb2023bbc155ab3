#pragma once

#include "documents/EditableGridModel.h"
#include "platform/store/store.h"
#include "weighing/weighing_calc.h"

#include <QStringList>
#include <QTableView>

#include <array>

// The weighing result grid: the table 공정관리기초 of the workstation (공정관리기초 in this
// running copy's kdbf folder of the program folder, shell::scratchFolder: a database file of
// its own, so that neither two workstations nor two copies on one overwrite each other's
// results), one label row per kind of value (설정, ER(%), 오차, 계량, 판정, 상한,
// 하한 tagged "dong" in 비고; 보정 untagged), one text column per material: 항목, G1 ... G4,
// S1 ... S3, C1 ... C4, W1, W2, W3, W, A1 ... A5, 비고. A host fills it in one transaction per
// recompute; a typed "계량" cell goes back to the host's document (donggridvalid).
namespace vmz::weighing {

inline const QString kResultTable = QStringLiteral("공정관리기초");
inline const QString kResultAlias = QStringLiteral("Gong기초");

store::TableDef resultTableDef();
// The label rows a missing table is made with: label and tag.
QList<std::pair<QString, QString>> resultSeedRows();

// Opens 공정관리기초 of this copy's kdbf folder of `programFolder` in `slot` under Gong기초, table-buffered, made with
// its label rows when missing; on `dongOnly` hosts filtered to the rows tagged "dong". Slot 1
// stays selected.
store::Cursor &openResultTable(store::Session &session, const QString &programFolder, int slot, bool dongOnly);

// The texts of one item as its host formatted them (SU, ER, OC, GE; PA its verdict).
struct ItemTexts {
    QString su, er, oc, ge, pa;
};
enum class GridHost { Wcon, Dong };

// `calculate`: writes item `item`'s values into field position `position` (2-21) of every
// visible label row whose trimmed 항목 begins with a label: 설정 su, ER(%) er, 오차 oc, 계량 ge,
// 판정 pa, on Wcon 보정 "양호"; 상한 and 하한 the item's tolerances right-aligned in 5 with 1
// decimal. The values are copied as given.
void calculate(store::Cursor &grid, int position, int item, const ItemTexts &texts, const Tolerances &limits,
               GridHost host);
// `calcusuoc`: calculate for every column of `item` (none for AD6, AD8-AD10).
void calcusuoc(store::Cursor &grid, int item, const ItemTexts &texts, const Tolerances &limits, GridHost host);
// Every item, then one commit of the grid table (its own file: a refused lock is left for
// the next recompute).
void fillResultGrid(store::Cursor &grid, const std::array<ItemTexts, kItemCount> &texts, const Tolerances &limits,
                    GridHost host);
// No document's results: every figure, verdict and tolerance of the visible label rows
// emptied, then one commit (the rows are the workstation's, shared by both hosts, and would
// otherwise show the last document either host computed).
void clearResultGrid(store::Cursor &grid);

// `donggridvalid`: the field name a "계량" cell at visible column `column` (1 = 항목) writes
// by the host's weighed-field list, and the number it writes (the text's leading number);
// an empty name for 항목 and columns the map does not reach.
struct WeighedEdit {
    QString field;
    double value = 0;
};
WeighedEdit donggridvalid(const QString &text, int column, const QStringList &weighedFields);

// The grid `_grid1` over Gong기초: 21 columns on Wcon (항목 ... A5), 20 on Dong (A5 not shown),
// each headed by its field name, centred, as wide as its widest figure, with a shell::txtColumn
// cell (A1 ... taking the admixtures' picture 99.99); bold headers, every second row shaded.
// A weighed cell left goes to txtColumn's handler.
class ResultGrid : public QTableView {
    Q_OBJECT
public:
    // A row's height, and the header's with the frame: a host showing n rows gives the grid
    // n * kRowHeight + kHeaderHeight pixels.
    static constexpr int kRowHeight = 22;
    static constexpr int kHeaderHeight = 28;
    ResultGrid(GridHost host, QWidget *parent = nullptr);
    void bind(store::Cursor *grid);
    // The width the columns take side by side, with the frame.
    int columnsWidth() const;
    // After a fill: the cells show the table again.
    void refresh();
    documents::EditableGridModel *model() const { return model_; }

    // The widest text the cells of `column` can hold (a figure at its widest, a verdict), and
    // the column width that shows a text whole.
    QString widestText(int column) const;
    int cellWidthFor(const QString &text) const;

private:

    GridHost host_;
    documents::EditableGridModel *model_ = nullptr;
};

}  // namespace vmz::weighing
