#pragma once

#include "documents/TestForm.h"

#include <optional>

class QLabel;
class QTableView;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::documents {
class EditableGridModel;
}

namespace vmz::concrete {

// The standard-deviation document PYUN of ZNQC_KDBF: docuno, tdate, tester m_code/man, kind
// or specification gy, remark jp, the mean ave and standard deviation p the recompute writes
// (2 decimals), the generator's target mean cave, number of sets cnum and target deviation
// cpyun, and gen (1 while its sets are generated ones).
store::TableDef pyunTableDef();
// Its sets IM_PYUN and the copy XPYUN: docuno, set number no, x1-x3 and their mean xave.
store::TableDef pyunSetTableDef(const QString &name);
void ensurePyunTables(store::Database &database);

// The standard-deviation document `pyun` ("표준편차분석", title "표 준 편 차 분 석"): the
// current document's sets in slot 7 (IM_PYUN, restricted to it; set numbers and strengths
// typed in the set grid are stored and counted at once, its numbers and means are not typed)
// give the mean of the set means, the standard deviation of all values (sample form), the
// variation coefficient and the premium factor (terms at 2 decimals, √3 exact). "계  산"
// generates sets to the target mean and deviation (the amplitude by the target mean; a
// double click on the deviation or on "데이타수" takes 2/3): at most 999 tries, else
// "목표 표준편차의 데이타를 만들지 못했습니다!" and nothing stored; a try that meets the target
// replaces the document's sets (and their copy in XPYUN, slot 8), marked generated.
// Printed through prt_pyun with JJP, GGY, AAVE, TTDATE, MMAN, PPYUN, VV, HJ, HJ1, HJ2, SUMX,
// SUMQ and 할증 (1 while "할증계수 인쇄함" is ticked).
class PyunForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit PyunForm(store::Session &session, QWidget *parent = nullptr);

    // "계  산": the generator the target mean chooses.
    void calculate();
    // A generator with amplitude factor k (ctrla 2/3, ctrla1 1, ctrla2 0.4); `done` names it
    // in the message of its success.
    void generate(double k, const QString &done);
    QTableView *setGrid() const { return setGrid_; }

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restrictSets(const QString &docuno);
    void showSetSave(const documents::SaveResult &result);

    QTableView *setGrid_ = nullptr;
    documents::EditableGridModel *setModel_ = nullptr;
    QLabel *setNotice_ = nullptr;
    std::optional<QString> restricted_;  // the document the set slots show
    bool deviationKnown_ = false;          // the shown document has two strengths or more
};

}  // namespace vmz::concrete
