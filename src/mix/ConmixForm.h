#pragma once

#include "documents/TestForm.h"
#include "mix/basis_calc.h"
#include "platform/store/store.h"

#include <QString>

class QCheckBox;
class QLineEdit;

namespace vmz::mix {

// The table `conmix` of ZNQC_KDBF: one calculation-basis document per row, naming one
// specified mix by series msx (blank counts as "1") and code sno, with the mix's gmax, hcgd,
// slmp and type copied in at every recompute.
store::TableDef conmixTableDef();

// The calculation basis `conmix` ("규격별계산 근거 산출"): how the engine derives the mix the
// document names, step by step, on the screen and in its report.
//
// The recompute (compute(), on the current document): series load, the mix of the series with
// the document's code (MDESIGN, slot 50, order 코드순), its size, strength, slump and
// specification copied into the document, a fresh log tdbf/CON_GAESAN.TXT (lines dropped
// when it cannot be made), gaesan1 in mode 1, the density GGBIJU, then the basis texts
// (basisCalc) on the screen and in the report names. An automatic mix's proportions are
// committed through commitMixTable (a refused lock shows "저장 대기" in the status bar and the
// notice 배합저장대기/저장대기 beside the document's own; another's change is re-read);
// the mix row's code, specification, strength and slump are only read, and a hand-entered mix
// (gol4 1) keeps its row as it was. A series without a mix of the document's code runs no
// engine and shows no basis; the document keeps its own fields.
//
// Hidden controls of the all-mix print: the series box 전체배합계열 (text "1", label
// "번배합") and the tick box 전체배합인쇄.
class ConmixForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit ConmixForm(store::Session &session, QWidget *parent = nullptr);
    ~ConmixForm() override;

    // 화면계산표시1: the basis of the last engine result on the screen and in the report.
    void 화면계산표시1(const MixBasis &basis);
    const MixBasis &basis() const { return basis_; }
    // The all-mix print of the series in the hidden series box (run when that box is left
    // with 전체배합인쇄 ticked): asked first ("전체배합인쇄", No preselected), the tick cleared
    // whatever the answer. The layout goes to the working layout, moved up by the top margin of
    // the form's print settings row (made with printer type 1 and 8000 when missing); the
    // series' copies are loaded (db_mix1) and each mix of MDESIGN<msx>, in record order, is
    // proportioned into its own row (runGaesan11) and printed, one run each, with its own
    // result row and basis texts. A mix whose size no gravel kind has prints nothing. Then the
    // document shown is recomputed.
    void 전체배합인쇄();

    QLineEdit *seriesBox() const { return seriesBox_; }
    QCheckBox *allMixTick() const { return allMix_; }

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;

private:
    void buildControls();

    MixBasis basis_;
    QLineEdit *seriesBox_ = nullptr;
    QCheckBox *allMix_ = nullptr;
    QWidget *mixWait_ = nullptr;  // holds the mix's own 저장대기 notice
    bool openedOn_ = false;
};

void registerConmixForm();

}  // namespace vmz::mix
