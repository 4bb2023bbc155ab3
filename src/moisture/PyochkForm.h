#pragma once

#include "documents/FramedTestForm.h"

class QChartView;
class QLineSeries;

namespace vmz::moisture {

// The table `PYOCHK` of ZNQC_KDBF: the frame's common fields and the masses of sample plus
// water at 3, 6, 9 and 12 % surface moisture, ss1-ss4 (g, N 7.2).
store::TableDef pyochkTableDef();

// The simple fine-aggregate moisture calibration `pyochk` ("간편잔골재 표면수측정"): four
// masses and their chart. No quick print and no shortcut menu; the new-document button reads
// "추가"; the recompute takes neither dates nor lot from the document number; the grid, in
// "맑은 고딕", paints the document shown cyan. Nothing is judged.
//
// While open it holds this running copy's chart table `PYOCHK1` (GRDBF, alias PYOCHK1) in
// slot 7: each recompute writes the document's number and its chart text
// (calibration_calc.h) into gen1 and gen2 of its first row, and the chart box `chart` (one
// line over the categories 3, 6, 9, 12) is drawn from gen1. Print value gen1: the same text.
class PyochkForm : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit PyochkForm(store::Session &session, QWidget *parent = nullptr);

    QChartView *chartView() const { return chartView_; }

protected:
    void compute() override;
    void clearResults() override;
    // Both call the frame's first (its table, made when missing).
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;

private:
    void drawChart(const QString &chartText);

    QChartView *chartView_ = nullptr;
    QLineSeries *series_ = nullptr;
};

}  // namespace vmz::moisture
