#pragma once

#include "aggregate/grading_calc.h"
#include "aggregate/newgr5_calc.h"
#include "aggregate/sieve_sheet.h"
#include "aggregate/SieveFamilyForm.h"

#include <QString>

class QLabel;
class QLineEdit;

namespace vmz::documents {
class DateField;
}

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::aggregate {

class GradingCurve;

// What tells the two sieve analyses apart: the fine one `newgr5` (seven sieves, masses
// `jr1`-`jr8`, curve table `SA_CURVE`, the retained-percentage and total back-calculations,
// a verdict box) and the coarse one `newgr25` (nine sieves, masses `JR1`-`JR10`, curve
// table `GR_CURVE` holding the rows with limits, its grading commits the document).
struct SieveAnalysisKind {
    documents::FormSpec spec;
    GradingSheet grading = GradingSheet::Newgr5;
    SieveSheet sheet = SieveSheet::Newgr5;
    QString massPrefix;               // "jr" / "JR"
    QString curveAlias;               // "SA_CURVE" / "GR_CURVE"
    QStringList rowCaptions;          // the sieve rows and "PAN"
    QStringList curveLabels;          // sieve labels under the curve
    QList<double> curveSizes;         // their sizes, coarsest first
    void (*ensureTable)(store::Database &) = nullptr;
    bool coarse() const { return grading == GradingSheet::Newgr25; }
};

// The sieve analysis form, fine or coarse, on the test-form base (document grid, buttons,
// pickers, recompute, save, quick print).
//
// The document holds the header and the retained masses; every recompute grades it
// (gradeSieves) into the boxes, the print values, the curve table (table slot 7, with the
// chart data of `그래프인쇄` in the first row's `gen1`) and the curve widget.
//
// Boxes (object names), by what leaving them does (n sieves, row n+1 the pan):
//   남은량1..n+1  bound to the masses: the field is written, then 골재그래프표시 (the pan's
//                 too: a mass shown is a mass stored)
//   통과율1..n    ga_newgr5 / ga_newgr25(ddocuno): masses back-calculated from 시료량 and
//                 these boxes (rows without limits keep their masses; without a sample mass
//                 or a specification nothing is written and the tester is told); coarse: also
//                 통과율10, which then regrades once more, and a click on rows 3 to 10
//                 holding a typed value runs the same
//   잔류율1..n    fine: a value above 0 sets 통과율 of the row to 100 minus it, then
//                 ga_newgr5 (잔류율8 only shows it in 통과율8); coarse: display only
//   상한, 하한     the limits SA/HA of the document's JONG row: checked by the shared limit
//                 rule, written into that row (slot 4) and committed by sj_save
//   시료총량역산  fine: a value above 0 rescales the masses to that total
//   시료량        shows the sample mass; what the tester types is read by the back-calculation
//   통과량, 조립율, 판정, 조립율기준   display only (the verdict and the FM range as printed)
// Every sieve row shows its passing values, those without limits too, as the certificate
// prints them; a document without masses shows no grading. The fine grading saves nothing
// (entries are committed by the next recompute or when the form closes); the coarse grading
// commits the document.
//
// Print values (globals while the form is open): 체개수, t1-t10, j1-j10, p1-p10, fm, ptot,
// jjong (coarse: JJong and AAGG), UPP and LOW (arrays of 20) and, for the layout, their
// places as UPP1... and LOW1..., 시료량 (the sample mass), 조립율기준 (fine: the FM criterion
// text) and gen1 (the chart data); CH_D, CH_T, CH_U, CH_L and the coordinate arrays, P1_Y,
// Y축한눈금크기, Y축체한눈금크기, XD, YD, nButton.
class SieveAnalysisForm : public SieveSheetScreen {
    Q_OBJECT
public:
    SieveAnalysisForm(SieveAnalysisKind kind, store::Session &session, QWidget *parent = nullptr);

    // The grading of the current document (slot 1 at 현레코드위치): boxes, print values,
    // curve table, then the curve and 그래프인쇄. Saves nothing on the fine sheet; the
    // coarse one commits after the passing values and at its end. Everything it shows is
    // cleared first, so a failure part-way shows nothing of an earlier document. A document
    // without masses shows no verdict and no curve. When the curve cannot be scaled (equal
    // passing on the first and last sieve) the values stand, no curve is drawn or printed
    // and the error is logged in edbf without a message.
    void 골재그래프표시();
    // Leaving 시료총량역산.
    void 시료총량역산();

    // SieveSheetForm
    SieveSheet sieveSheet() const override { return kind_.sheet; }
    void regrade() override;

protected:
    void compute() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void clearResults() override;

private:
    // user -> record
    void passingLeft(int row);
    void passingClicked(int row);
    void captionRow3();
    QString headingName() const;
    void retainedLeft(int row);
    // record -> boxes
    void showGrading(const GradingResult &r);
    void showLimits(const std::optional<SpecRow> &spec);
    void clearGrading();

    void buildHeader();
    void buildSieveTable();
    void buildResults();
    void setEntryOrder();
    void setShown(const QString &objectName, const QString &text);

    const SieveAnalysisKind kind_;
    const int rows_;  // sieve rows without the pan
};

}  // namespace vmz::aggregate
