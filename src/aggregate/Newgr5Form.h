#pragma once

#include "aggregate/grading_calc.h"
#include "aggregate/newgr5_calc.h"
#include "aggregate/sieve_sheet.h"
#include "documents/TestForm.h"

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

// The table `NEWGR5` of ZNQC_KDBF: one row per document: the header (docuno, dates, lot
// number `tno` and lot `lot`, specification `agg`/`j_code`, customer `nap`/`nap_code`,
// sampling place `sanji`/`sa_code`, tester `man`/`m_code`, confirmer `hman`/`h_code`,
// sampler `cman`/`c_code`, free text `g_alkal`) and the masses `jr1`-`jr7` retained on
// the sieves and `jr8` in the pan (grams, 1 decimal).
store::TableDef newgr5TableDef();
// Creates the table in `database` when it lacks it (or lacks one of its fields).
void ensureNewgr5Table(store::Database &database);

// The form `newgr5` ("잔골재 입도시험"): the fine-aggregate sieve analysis, on the test-form
// base (document grid, buttons, pickers, recompute, save, quick print).
//
// The document holds the header and the eight masses; every recompute grades it
// (gradeNewgr5) into the boxes, the print values, the curve table `SA_CURVE` (table slot
// 7, with the chart data of `그래프인쇄` in the first row's `gen1`) and the curve widget.
//
// Boxes (object names), by what leaving them does:
//   남은량1-8     bound to jr1-jr8: the field is written, then 골재그래프표시 (no save)
//   통과율1-7     ga_newgr5(ddocuno): masses back-calculated from 시료량 and these boxes
//   잔류율1-7     a value above 0 sets 통과율 of the row to 100 minus it, then ga_newgr5
//   잔류율8       a value above 0 shows 100 minus it in 통과율8; nothing else
//   상한1-8, 하한1-8   the limits SA1-SA8 / HA1-HA8 of the document's JONG row: written
//                 into that row (slot 4) and committed by sj_save
//   시료총량역산  a value above 0 rescales the masses to that total, then 골재그래프표시
//   시료량        shows the sample mass; what the tester types is read by ga_newgr5
//   통과량1-8, 조립율, 판정   display only
// Entries through the mass, percentage and total boxes are committed by the next recompute
// (a grid move, a pick, a print) or when the form closes.
//
// Print values (globals while the form is open): 체개수 7, t1-t10, j1-j10, p1-p10 (1-7
// set), fm, ptot, jjong, UPP and LOW (arrays of 20) and, for the layout, their places 1-7
// as UPP1-UPP7 and LOW1-LOW7, 시료량 (the sample mass), 조립율기준 (the FM criterion text) and gen1 (the chart
// data); CH_D, CH_T, CH_U, CH_L and the coordinate arrays, P1_Y, Y축한눈금크기,
// Y축체한눈금크기, XD, YD, nButton.
class Newgr5Form : public documents::TestForm, public SieveSheetForm {
    Q_OBJECT
public:
    explicit Newgr5Form(store::Session &session, QWidget *parent = nullptr);

    // The grading of the current document (slot 1 at 현레코드위치): boxes, print values,
    // curve table, then the curve and 그래프인쇄. Saves nothing. Everything it shows is
    // cleared first, so a failure part-way shows nothing of an earlier document. A document
    // without masses shows no verdict and no curve. When the curve cannot be scaled (equal
    // passing on the first and last sieve) the values stand, no curve is drawn or printed
    // and the error is logged in edbf without a message.
    void 골재그래프표시();
    // Writes the chart data of the last grading into gen1 of the curve table's first row
    // and into the print value gen1.
    void 그래프인쇄();
    // Leaving 시료총량역산.
    void 시료총량역산();

    GradingCurve *curve() const { return curve_; }
    const GradingResult &lastGrading() const { return last_; }
    QLineEdit *edit(const QString &objectName) const;

    // SieveSheetForm
    SieveSheet sieveSheet() const override { return SieveSheet::Newgr5; }
    store::Session &sheetSession() override { return session(); }
    double shownSampleMass() const override;
    double shownPassing(int row) const override;
    void writeLimit(const LimitEdit &edit) override;
    void writeMass(int box, double grams) override;
    void regrade() override;

protected:
    void compute() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void clearResults() override;
    void changeEvent(QEvent *event) override;

private:
    // user -> record
    void passingLeft();
    void retainedLeft(int row);
    void limitLeft(int row, bool upper);
    void refreshPressed();
    // record -> boxes
    void showGrading(const GradingResult &r);
    void showLimits(const std::optional<SpecRow> &spec);
    void clearGrading();
    void writeCurveTable(const QList<CurveRow> &rows);
    QList<CurveRow> readCurveTable();
    void writePrintValues(const GradingResult &r);
    void writeCurveValues();

    void buildHeader();
    void buildSieveTable();
    void buildResults();
    void placeBaseControls();
    void setEntryOrder();
    void setShown(const QString &objectName, const QString &text);

    GradingCurve *curve_ = nullptr;
    QLabel *fmLabel_ = nullptr;
    GradingResult last_;
    qint64 specRecno_ = 0;
    double ratio_ = 1.0;  // v_gridratio when the form was built
};

}  // namespace vmz::aggregate
