#pragma once

#include "weighing/BatchCheckForm.h"

namespace vmz::weighing {

// The table DONGJ of ZNQC_KDBF, created when missing: one row per batch and document
// ("연속입력" adds a row under the same number). The batch check fields, the specified
// quantities si1-si23 (C 6), the print slots' specified p_si1-p_si4 and, for the print of
// each row, its per-m³ quantities hm1-hm23, errors oc1-oc23 and rates er1-er23 (19 the total
// water).
store::TableDef dongjTableDef();

// The production mix check `dongj` ("제품생산검사", "제품 배합 생산량 검사"): one batch per
// document, its weighed quantities per m³ against the specified mix (시방) and the field
// target (현장), judged against dong1 with "합  격" / "불합격". Printed one document a run.
//
// The batch check frame (BatchCheckForm) with the box 배치번호 (tno, typed: not rebuilt from
// the number) and the item rows G1-G4, S1-S3, C1-C4, W1, W2, W (the total water) and AD1-AD5
// (AD6's row hidden), columns 구분, 시방 (`시방`i on si_i), 현장 (`설정`i on su_i), 계량 (the
// batch's weighed field, `배치계량`i: no sign), 환산 1㎥ (`계량`i), 오차 (`오차`i), 오차율
// (`오차율`i), 판정 (`판정`i on pa_i), 상한 and 하한 (`상한`i, `하한`i: ar_i and al_i of
// dong1's row, each a percentage 0-100 without a sign, committed under dong1's lock
// when typed, counting from the next recompute). Row W uses the boxes numbered 19 (판정19 on
// pa19) and shows wa1 + wa2 in its unbound batch box; it has no limit boxes (the W1 limits
// judge it).
//
// The recompute (logged by the error guard): a volume of 0 stored as 6 without a message;
// checkBatchPerM3; si, su, pa, hm, oc, er and the print slots stored, the boxes shown; the
// print value j_pan.
class DongjForm : public BatchCheckForm {
    Q_OBJECT
public:
    explicit DongjForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;
};

void registerDongjForm();

}  // namespace vmz::weighing
