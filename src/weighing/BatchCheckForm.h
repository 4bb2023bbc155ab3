#pragma once

#include "weighing/WeighingHost.h"
#include "weighing/weighing_calc.h"

class QComboBox;

namespace vmz::weighing {

// The fields DONG and DONGJ share: the common document fields, bp, cno, ti (C 5, HH:MM), hon,
// the field-mix fields of the hosts, the weighed quantities go1-go4, sa1-sa3, ce1-ce4, wa1, wa2,
// ae1-ae10 (N 9.2), the targets su1-su23 (C 6), the verdicts pa1-pa23 (C 8) and the four
// admixture print slots ad_chk, p_su, p_ge, p_pa, p_ar.
QList<store::FieldDef> batchCheckFields();

// The frame of the two batch check forms over one batch row of the plant, dong (the batch
// inspection report) and dongj (the production mix check), on the field-mix host frame.
//
// Header: 서류번호, 규격명 (배합명1), 현장명1, 시험일자1, 시험자1, 확인자1. Boxes: 혼합시각 (ti,
// stored only), 용량 (m3, a volume: no sign), the combo "B/P 호기" (`bp호기`: "1호기"/"2호기"
// writing bp and recomputing; it shows the document's line), 슬러지농도 (slug, stored: the next
// recompute uses it), 회수수사용비율 (susu1), the moisture boxes of the frame, AD1-AD7 under
// "혼화제 희석율" (hmult-hmult6), the hidden 차번호 (cno); the button "새로고침".
//
// Tables: dong1 in slot 8 (opened at load, closed with the form, its editors first); PYO of
// the form's database shared in slot 21 when the database has it (opened, never read).
//
// For the recompute: batchInput() hands the row to the field-mix correction (layout 1; ad 1
// without the grading correction) after a volume of 0 was stored as 6 (volumeWasZero() tells
// the form), and gives the batch with its targets (none while the document names no mix, code
// 0: the correction's fall-back mix is no target of a batch); storeBatch() writes what both forms store
// and the report variables AAR1-AAR12, P_ADCHK1-4, P_AAR1-4 and the arrays su, ge, oc, er.
class BatchCheckForm : public WeighingHost {
    Q_OBJECT
public:
    BatchCheckForm(documents::FieldMixHostSpec spec, store::Session &session, QWidget *parent = nullptr);

    // 표면수: the surface moisture and cross fractions of the day's log at the batch time ti,
    // written as the page 표면수 writes them ("표면수입력"), then the recompute. Nothing in the
    // program calls it; without the page (its class not registered) it does nothing.
    void 표면수();

protected:
    static constexpr int kButtonRow = 776;
    // Above it the quick-print controls stand over the buttons on the left.
    static constexpr int kQuickPrintTop = 720;

    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;
    void clearResults() override;
    // The first document of an empty table starts with the batch volume a zero volume
    // becomes, shown in its box: "입력" asks nothing of a document the user has not touched.
    QVariantMap firstDocumentValues() const override;

    BatchInput batchInput(bool *volumeWasZero);
    // The limits of dong1's row; throws when dong1 is not open.
    Tolerances limits();
    void storeBatch(const BatchResult &r, const Tolerances &limits);
    // The row of the load's boxes ends at this height.
    int loadRowsEnd() const { return loadEnd_; }

private:
    bool holdsPyo_ = false;
    int loadEnd_ = 0;
};

}  // namespace vmz::weighing
