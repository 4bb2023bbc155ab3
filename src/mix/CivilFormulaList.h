#pragma once

#include "mix/mix_data.h"

#include <QString>
#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QTableView;

namespace vmz::store {
class Cursor;
class Database;
}

// The formula reference lists of the rule tables: the civil list wb토목참고 ("W/b(토목)공식참고자료",
// the formulas of kind 2) and its building twin wb건축참고 ("W/b(건축)공식참고자료", kind 1), over
// the reference table Data/mdesignwcref of the program folder, a table of its own that ships
// empty for the plant to fill (a missing file is created empty). The grid shows the formula's
// two constants and its text and takes typed rows (Insert or a right click adds a blank formula
// of the list's kind; the table is stored on each row change and on closing); the two panes
// show the current formula's references. "자료입력" copies the current formula's constants into
// a new row of mmsx in the formula's rule table (civilFormulaRow into TEWCIP, buildingFormulaRow
// into DEWCIP), committed through the mix layer's commit step.
namespace vmz::mix {

enum class FormulaKind { Building = 1, Civil = 2 };

class CivilFormulaList : public QWidget {
    Q_OBJECT
public:
    explicit CivilFormulaList(QWidget *parent = nullptr) : CivilFormulaList(FormulaKind::Civil, parent) {}
    CivilFormulaList(FormulaKind kind, QWidget *parent);
    ~CivilFormulaList() override;

    void open();
    QTableView *grid() const { return grid_; }
    store::Cursor &formulas() const { return *formulas_; }

    // "자료입력".
    void 자료입력();
    // Insert or a right click in the grid.
    void addFormula();

    // The reference table's file, made empty when it is missing: Data/mdesignwcref.db of the
    // program folder (the current folder).
    static std::shared_ptr<store::Database> referenceTable();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showReferences();
    void storeFormulas();

    FormulaKind kind_;
    std::shared_ptr<store::Database> db_;
    std::unique_ptr<store::Cursor> formulas_;
    class FormulaModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
    QPlainTextEdit *reference1_ = nullptr;
    QPlainTextEdit *reference2_ = nullptr;
    bool closed_ = false;
};

// Both lists, by their form names.
void registerCivilFormulaList();

}  // namespace vmz::mix
