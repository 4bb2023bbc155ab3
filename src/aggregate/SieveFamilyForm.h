#pragma once

#include "aggregate/grading_calc.h"
#include "aggregate/sieve_sheet.h"
#include "documents/TestForm.h"
#include "documents/test_header.h"

#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace vmz::ui {
class StyledLabel;
}
namespace vmz::store {
class Cursor;
class Database;
struct FieldDef;
struct TableDef;
}  // namespace vmz::store

namespace vmz::aggregate {

class GradingCurve;

// A grading-curve table (`SA_CURVE`, `GR_CURVE`) as rows, in its order.
QList<CurveRow> curveRows(const store::Cursor &curve);
// Rewrites the rows of a curve table in place (the first keeps its chart field); rows beyond go.
void rewriteCurveRows(store::Cursor &curve, const QList<CurveRow> &rows);
// The chart data into `gen1` of the first row.
void writeChartText(store::Cursor &curve, const QString &data);

// What the sieve analyses and the blends have in common on their screens: the lot header
// (document number, lot, specification, customer, sampling place, dates, persons) and the
// small helpers of their sieve tables.
class SieveFamilyForm : public documents::TestForm {
    Q_OBJECT
public:
    using documents::TestForm::TestForm;

    // The lot header of the sieve and blend tables: docuno, the dates, tno, lot, agg/j_code,
    // nap/nap_code, sanji/sa_code, man/m_code, hman/h_code, cman/c_code.
    static QList<store::FieldDef> lotHeaderFields();
    // Creates the table in `database` when it lacks it (or adds the fields it lacks).
    static void ensureTable(store::Database &database, const store::TableDef &def);

protected:
    // The lot header as the family places it (documents::placeTestHeader): columns
    // `columnWidth` apart from `left` at the top of the body, the lot boxes named
    // Ribbontextbox1 and Ribbontextbox50, the origin Ribbontextbox2, every picker 250 wide.
    static documents::HeaderLayout lotHeaderLayout(int left, int columnWidth);
    void placeLotHeader(const documents::HeaderLayout &layout);

    // Curve tables are this running copy's own, in its GRDBF folder. Opens `alias` in `slot`
    // (afresh, so a file replaced meanwhile is never written through a stale handle),
    // created with one row per size of `sizes` when the folder lacks it.
    void openCurveTable(int slot, const QString &alias, const QList<double> &sizes);
    // The rows of the curve table in `slot`; `fallback` when it is not open.
    QList<CurveRow> readCurveTable(int slot, const QList<CurveRow> &fallback) const;
    // Rewrites the rows in place (the first keeps its chart field); rows beyond go.
    void writeCurveTable(int slot, const QList<CurveRow> &rows);
    // The chart data into `gen1` of the first row.
    void writeChartData(int slot, const QString &data);

    // The limit box `상한`row / `하한`row over the document's specification row (`JONG`
    // record specRecno() in slot 4), a number of `picture` without sign. A typed limit is
    // checked first by the shared limit rule (a percentage, one bound of the row's pair; no
    // specification row: there is nothing to write into) and refused with its message, the
    // row keeping its value; otherwise it is written into the row and committed by sj_save.
    documents::BoxBinding limitBox(int row, bool upper, std::function<qint64()> specRecno, const QString &picture);
    // The limit of a back-calculation's clean-up: the box shows it and the current `JONG` row
    // takes it (buffered).
    void showAndBufferLimit(int position, bool upper, double value);

    // "새로고침": the table reopened on its last document and the grid bound to it again; what
    // the boxes hold is committed first, so nothing is dropped.
    void reopenTable();
    // The number a box shows (its leading number); 0 without the box.
    double shownNumber(const QString &objectName) const;
    // A mass a back-calculation writes: the box `남은량`box shows it and `field` of the
    // current document takes it (buffered).
    void showMass(int box, const QString &field, double grams);

    // The current document of slot 1 (at 현레코드위치) as a grading reads it: the masses
    // `prefix`1 to `prefix``masses`, `agg`, its JONG row (made current in slot 4) and the curve
    // table of slot 7 as it stands (`fallback` when not open). None without a current row.
    struct GradingRead {
        GradingInput in;
        SpecLookup spec;
    };
    std::optional<GradingRead> readGrading(GradingSheet sheet, const QString &prefix, int masses,
                                           const QList<CurveRow> &fallback);

    // The grading's print values: t1..., j1..., p1..., UPP and LOW (arrays and the places
    // UPP1...) of the `rows` sieves, 시료량, fm, ptot, the heading `headingName`, 조립율기준,
    // 체개수 and CH_D, CH_T, CH_U, CH_L.
    static void writeGradingValues(const GradingResult &r, int rows, const QString &headingName);
    // The drawing's print values: P1_Y, the scale and the coordinate arrays.
    static void writeCurveValues(const GradingCurve &curve);

    static ui::StyledLabel *caption(const QString &text, const QRect &at, QWidget *parent,
                                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    // A value of one decimal as the boxes show it ("97.0").
    static QString one(double v);
};

// The screens that grade one sieve sheet, the sieve analyses and the acceptance summaries:
// the curve and the last grading, and the boxes a back-calculation reads and writes
// (`시료량`, `통과율`k, `상한`k/`하한`k, `남은량`k over the document's `massPrefix`k).
class SieveSheetScreen : public SieveFamilyForm, public SieveSheetForm {
    Q_OBJECT
public:
    SieveSheetScreen(documents::FormSpec spec, store::Session &session, QWidget *parent, QString massPrefix);

    GradingCurve *curve() const { return curve_; }
    const GradingResult &lastGrading() const { return last_; }
    QLineEdit *edit(const QString &objectName) const;
    // The last grading's chart data into the print value gen1 and the curve table of slot 7.
    void 그래프인쇄();

    // SieveSheetForm
    store::Session &sheetSession() override { return session(); }
    double shownSampleMass() const override;
    std::optional<double> shownPassing(int row) const override;
    double storedMass(int box) const override;
    void writeLimit(const LimitEdit &edit) override;
    void writeMass(int box, double grams) override;

protected:
    // The drawing follows the form's colours when it comes back to the front.
    void changeEvent(QEvent *event) override;
    // The grid `gridWidth` wide at the left, the buttons in the row at `buttonRow`, "새로고침"
    // (reopenTable) at `refreshX` after them and the notice "저장대기" below the grid.
    void placeButtonRow(int gridWidth, int buttonRow, int refreshX);

    GradingCurve *curve_ = nullptr;  // built by the screen, on its body
    QLabel *fmLabel_ = nullptr;      // the fineness-modulus criterion line
    GradingResult last_;
    qint64 specRecno_ = 0;           // the JONG row the limit boxes show
    const double ratio_;             // v_gridratio when the form was built

private:
    const QString massPrefix_;
};

}  // namespace vmz::aggregate
