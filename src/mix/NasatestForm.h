#pragma once

#include "documents/TestForm.h"
#include "mix/TrialBatchPage.h"
#include "platform/store/store.h"

#include <QString>

class QCheckBox;

namespace vmz::ui {
class RibbonBar;
}

namespace vmz::mix {

class StrengthChartView;

// The table `nasatest` of ZNQC_KDBF: one W/C estimation document per row (strengths, batch
// W/C, s/a and air N.2; masses N.2; prsa, prwa N.3; bi C 4; gu C 10; no cdate). gen_mask
// holds the drawn strengths' bits (kGeneratedStrengths), gen_air 1 once the generator drew
// the batches' air.
store::TableDef nasatestTableDef();

// The work tables of one running copy (shell::scratchFolder "PDBF"), each made with its rows
// when missing: the chart rows GRAPHWC (four rows, slot 27), the print copy of the document
// (alias nasatest_p, slot 28) and the report lines pnasatest (text fields of 120 bytes, so
// that no line is cut; slot 31).
inline constexpr int kChartRowsSlot = 27;
inline constexpr int kPrintCopySlot = 28;
// The per-document formula constants kdbf/nasate1 (docuno, 분자, 분모, 토목A, 토목b): written
// by the page nasa_page2, read by the older in-form calculation gaesan2.
inline constexpr int kFormulaConstantsSlot = 30;
inline constexpr int kReportLinesSlot = 31;

// The W/C estimation form `nasatest` ("W/C비추정", "물시멘트비 산출"): three trial batches of
// one specified mix, their strengths, the regression over C/W, the chart whose points can be
// dragged and the texts of the report. Its tabs, by page class in `_pageframeh1`: nasa_page1,
// nasa_page3 .. nasa_page6 and 시방계산에러확인 (a class not registered leaves its tab empty).
//
// The recompute (compute(), on the base's current row; no engine runs without one): the
// series load, a new calculation log, mowa/mowc from the targets, the specification split,
// the five engine runs of the design copy, the formula option, the required strength into
// mostr, the decided mix (section 10), the chart step with the target triple, the report
// texts with the W/C series and the print copy, the chart picture, the regression; then the
// base's save, and the E tab reads the log again.
//
// Boxes under the design boxes (each recomputes): 배치량1..3 (mi1..3, "99"), 기준배치 (number,
// 1 to 3), 공시체슬럼프1..3 (gusl1..3), 표면수S/G (spyo, gpyo), 흡수율S/G (shub, ghub); none
// takes a sign. "출력" opens 인쇄_NASA when it is built, else says so in the status bar.
class NasatestForm : public documents::TestForm, public EstimationHost {
    Q_OBJECT
public:
    explicit NasatestForm(store::Session &session, QWidget *parent = nullptr);
    ~NasatestForm() override;

    // EstimationHost
    store::Cursor &document() override { return table(); }
    void 화면계산표시() override { documents::TestForm::화면계산표시(); }
    void wc계산() override;
    void 데이타생성(const QString &size, double strength, double slump) override;
    void refresh() override;

    // graph: the target triple of the current document completed.
    void graph();
    // 그래프화면표시: means, extremes and the chart rows of the current document.
    void 그래프화면표시();
    // wc분석: the chart picture from the chart rows, shown and stored in row 1's gen1.
    void wc분석();
    // A release on the chart with batch `point` held at the height of `strength`: the batch's
    // three strengths drawn around it (marked generated), then the recompute and its save.
    void dragged(int point, double strength);

    // ctrla, the density test's computation this form carries: CWT1/2 and GSWT1/2 from
    // Dswt1, GCSW1/2, wmil1/2, BIJUNG1/2 and HUBSU1/2 (1 decimal), then the recompute. The W/C
    // record has none of these fields, so on it only the recompute runs; nothing calls it.
    void ctrla();

    // The older in-form calculation and exports, registered as form methods of their names;
    // nothing in the program calls them.
    // db_open: the document's series (1 when it has none) into mmsx, slots 50 to 60 narrowed
    // to it, its MDATA row's conditions loaded, gu from its mix (gmax, hcgd in 3, slmp in 2
    // places, 3 when it has three digits), the formula option from the series' flags.
    void db_open();
    // gaesan2: wcMixCalc over the series' rule rows and the document; its messages through the
    // document prompter in order, the fallback rows and a stored gun through commitMixTable,
    // type (when built), moslmp and wcsa into the document, the results into the globals of
    // their names. Returns whether the calculation ran to its end.
    bool gaesan2();
    // 배합설계인쇄: page 1 of the report five times (printDesignPage), previewed by default.
    void 배합설계인쇄(int prt_view = 2);
    // 엑셀: chart row 4 takes the document's target strength; the workbook mdbf/NEW_nasaGR.xlsx
    // gets the chart rows' cells, the chart is drawn into mdbf/NEW_NASA.png and shown in a
    // picture window (the form's child 엑셀그림). Returns the workbook, "" when it could not
    // be written (told).
    QString 엑셀();
    // pr_var: declares the report texts APR .. PRT430 of the older report (no values).
    void pr_var();

    StrengthChartView *chart() const { return chart_; }
    ui::RibbonBar *pages() const { return pages_; }
    // The page of a tab's class, or nullptr.
    QWidget *page(const QString &className) const;

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;

private:
    void buildControls();
    void initialCheck(bool ticked);
    void showOnPage(const QString &name, const QString &text);
    void showFormula(bool building);
    void reloadLog();
    double engineValue(const QString &name) const;

    ui::RibbonBar *pages_ = nullptr;
    StrengthChartView *chart_ = nullptr;
    QCheckBox *check1_ = nullptr;
    QString shownSeries_;  // the series the rule pages last showed
    bool openedOn_ = false;  // the first recompute (on the document the form opened on) ran
};

// Registers nasatest with the form registry.
void registerNasatestForm();

}  // namespace vmz::mix
