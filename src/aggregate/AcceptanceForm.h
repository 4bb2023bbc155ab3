#pragma once

#include "aggregate/acceptance_calc.h"
#include "aggregate/attached_tests.h"
#include "aggregate/grading_calc.h"
#include "aggregate/sieve_sheet.h"
#include "aggregate/SieveFamilyForm.h"

#include <QSet>
#include <QString>

class QLabel;
class QLineEdit;

namespace vmz::store {
class Cursor;
class Database;
struct TableDef;
}  // namespace vmz::store

namespace vmz::aggregate {

class GradingCurve;

// The tables `GRADE5` and `GRADE25` of ZNQC_KDBF, one row per lot: the lot header, the
// origin text `g_alkal`, the retained masses `JR1`-`JR8` (coarse `JR10`), and each item's
// two runs and limit; the alkali readings are texts.
store::TableDef acceptanceTableDef(SummaryKind kind);
void ensureAcceptanceTable(store::Database &database, SummaryKind kind);

// The acceptance summary forms `grade5` ("잔골재인수") and `grade25` ("골재인수검사"): the lot
// header, the sieve table with its specification limits, the item table (two runs, limit,
// mean, verdict), the grading curve and the gathering tick `Check1`.
//
// The recompute (compute): tdate from the document number (the sampling date stays), the
// kind's limits from `AG기준치` written into the document, every item judged
// (judgeSummary) into its labels and print values, the coarse summary committed once, then
// the grading (골재그래프표시), which adds the grading share to PTOT_PAN and writes the
// final `ptot`. The base saves afterwards.
//
// Boxes by what they run:
//   남은량k        leaving: 골재그래프표시 (coarse rows 5 and 6: on a click only)
//   통과율k        typed and left: ga_grade5 / ga_grade25 (fine: also a click on a typed value)
//   상한k, 하한k   the JONG row of the document: written and committed by sj_save
//   item boxes     leaving and a click: the recompute (fine 기안정, 기염분: leaving only); the
//                  mean and verdict labels: a click
//   유기불순물     (fine) the choice into yupan, its position into yu_code1, the recompute
//   Check1         data_load, then unticked
class AcceptanceForm : public SieveSheetScreen {
    Q_OBJECT
public:
    AcceptanceForm(SummaryKind kind, store::Session &session, QWidget *parent = nullptr);

    SummaryKind summaryKind() const { return kind_; }
    // The grading of the current document with the item count of the last recompute:
    // boxes, limits, print values, curve table and curve.
    void 골재그래프표시();
    // Gathers the attached tests of ddocuno into the document, recomputes, redraws, unticks.
    void data_load();

    // SieveSheetForm
    SieveSheet sieveSheet() const override { return kind_ == SummaryKind::Fine ? SieveSheet::Grade5 : SieveSheet::Grade25; }
    void regrade() override;

protected:
    void compute() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;
    void clearResults() override;

private:
    struct ItemRow;
    void buildHeaderBlock();
    void buildSieveTable();
    void buildItemTable();
    void copyKindLimits();
    // The kind's row of the limit table (nullptr when it has none), with the set of the
    // limits it gives taken for the document shown.
    const store::Cursor *locateKindRow();
    // Whether the document's limit `field` is given: for a copied limit, whether the kind's
    // row holds a number for it ("0" included); for another, whether it is not 0.
    bool limitGiven(const QString &field);
    void judgeItems();
    void showRowCaptions();
    void passingLeft();
    void passingClicked(int row);
    void setLabel(const QString &name, const QString &text);
    void setRowVisible(const QStringList &names, bool visible);

    const SummaryKind kind_;
    const int rows_;  // sieves without the pan
    QSet<QString> givenLimits_;  // lower-case fields whose limit the kind's row gives
    qint64 givenFor_ = 0;        // the document givenLimits_ was taken for
    int itemFlags_ = 0;
    documents::ItemState items_ = documents::ItemState::Waiting;  // the counted items, as one
};

}  // namespace vmz::aggregate
