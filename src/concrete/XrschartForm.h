#pragma once

#include "concrete/GaXrsWindow.h"
#include "concrete/chart_work.h"
#include "documents/TestForm.h"

#include <QPointer>

class QLabel;
class QTableView;

namespace vmz::concrete {

class WorkCopyGridModel;

// The control-chart document `xrschart` ("X-Rs관리", title "X-Rs 관리도작성"), one chart per
// row of XRSCHART: kind and grouping chosen in the matrix of "O" marks, the inspection item,
// limits, coefficients, period and header values; the chart rows in XBAR (slot 7) and the
// work copy in Grid1 (slot 10). Slots 7 to 16 are held while the form is open.
//
// The chart state (ChartState) is the form's own; the work window `ga_xrs` ("Help") shares
// it. Published while the form is open, for the print layouts and the chart print: 계수1,
// 계수2, his_gra, PPJ, CCJ, MMAN, HHMAN, ttno, ggi, GGU, JJA, EED, ggy1, UUL, LLL, and the
// shell's ddocuno, start_date, end_date, g1, g2 (which outlive it).
//
// The recompute copies the document into the state and the status texts; a change of the
// current document also applies its kind and grouping again (작업선택) and prepares its rows
// (데이타정리). "제품검사1" imports the period's product inspections. "출력" places slot 7 on
// the chart's first row and opens "관리도인쇄" (the X-R graph, his_gra 0). XBAR commits take
// the lock; a refusal shows "저장 대기" (object 관리도저장대기) and a conflict is re-read and told.
class XrschartForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit XrschartForm(store::Session &session, QWidget *parent = nullptr);
    ~XrschartForm() override;

    ChartState &chartState() { return state_; }
    // A choice of the matrix: kind k (1..4) and grouping n (1..7); a barred pair does nothing.
    void choose(int kind, int grouping);
    void 작업선택();
    void 데이타정리();
    // "제품검사1" and the hidden "중간검사".
    void importInspections();
    void importIntermediate();
    // "출력".
    void printChart();
    // "Help": the work window over this form.
    GaXrsWindow *openWorkWindow();
    GaXrsWindow *workWindow() const { return work_; }
    QTableView *dataGrid() const { return dataGrid_; }
    // Tells the outcome of a commit of the chart rows: "저장 대기" while edits wait for the
    // lock, a conflict re-read and told.
    void showChartSave(const documents::SaveResult &result);
    // The work window stored a set: the document records generated data and shows the mark.
    void markChartGenerated(bool generated);
    // The work copy changed underneath (generated or moved points): the grid re-reads it.
    void workCopyChanged();
    // The mark "※ 생성값" over Grid1 while the rows it shows were generated or moved (in the work
    // window, or stored so with the chart document shown), never passing for measured ones.
    void showGridGenerated();

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;
    QVariantMap firstDocumentValues() const override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildBoxes();
    void buildMatrix(int top);
    void buildDataGrid(int top);
    void publish();
    void showStatus(const QString &kindText, const QString &groupingText);
    void bindDataGrid();

    ChartState state_;
    QString shownDocuno_;
    bool documentShown_ = false;
    QTableView *dataGrid_ = nullptr;
    QLabel *gridGenerated_ = nullptr;
    WorkCopyGridModel *dataModel_ = nullptr;
    QLabel *chartNotice_ = nullptr;
    QPointer<GaXrsWindow> work_;
};

}  // namespace vmz::concrete
