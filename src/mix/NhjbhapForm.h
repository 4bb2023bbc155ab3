#pragma once

#include "documents/FieldMixHost.h"

namespace vmz::documents {
class MixSelector;
}

namespace vmz::mix {

// The table `nhjbhap` of ZNQC_KDBF, created when missing: docuno, the dates (tdate, cdate,
// jdate, ndate, ndate1, bdate), tno, the customer and site, tester and confirmer, time
// (C 5, "HH:MM"), bp, the tolerances ar1-ar23 (N 4.1), the quantity texts si1-si23 and
// hj1-hj23 (C 8), the admixture print slots ad_chk1-4, p_si1-4, p_hj1-4, p_ar1-4, and the
// field-mix fields of the hosts (documents::fieldMixFields).
store::TableDef nhjbhapTableDef();

// The daily field mix table `nhjbhap` ("현장배합표2", "현장배합설계표2"): the field mixes of one
// production day as the rows of one document (one docuno), each row one specified mix with its
// specified and field quantities after the field-mix correction, a tolerance per material and
// the bounds around the printed field quantity.
//
// Header: 서류번호, 배합명1 ("규 격 명"), 시험일자1 and 출하일자1 (tdate), 시험자1, 확인자1; 시간
// (time, "HH:MM" or empty), 회수수사용비율 (susu1, 999; recomputes), 슬러지농도 (slug, 99.9),
// 호기 (bp), which only store; the moisture boxes of the frame. The cell block: 19 columns
// "G1" ... "AD6" for the slots 1-10, 23, 11, 12, 13-18, rows 시방<slot> (si), 현장<slot> (hj),
// 오차<slot> (ar, the only input), 상한<slot> and 하한<slot>. Hidden, disabled: the dilution
// boxes 표준제 (hmult), 혼화제1-6 (hmult1-6). Buttons "연속입력", "불러오기", "새로고침".
//
// The recompute of the current row: the admixture report variables reset; the mix code looked
// up (the specification into type; the selector's own recompute is not started); mm3 1, ttime,
// sslug, hoysu; aAR; the row's admixture print slots cleared; the correction (H_양식 1, the
// row's own fractions); OC, OC1; the slot texts sSI and hHJ with the sludge step on W1; the
// bounds SAN and HA around the printed field quantities (dailymix::bounds); P_AT/P_AD/P_AD1x;
// si and hj; the bound cells; the row's admixture print slots from its stored texts.
class NhjbhapForm : public documents::FieldMixHost {
    Q_OBJECT
public:
    explicit NhjbhapForm(store::Session &session, QWidget *parent = nullptr);

    // "불러오기": the day shown by 시험일자1 rebuilt from the day's rows of hjbhap, ordered by
    // t_hh, t_mm and sno, numbered the day followed by "01", time t_hh ":" t_mm, the shared
    // fields copied by name. When the day already has rows the user is asked first (default
    // "아니오"); No leaves everything. The deletions, the appends and the recompute of the last
    // appended row go in one save.
    void 불러오기();

protected:
    void declareReportVariables() override;
    void compute() override;
    void clearResults() override;
    void clearRow();  // a row without its mix: no quantities, bounds or admixture slots

private:
    documents::MixSelector *mix_ = nullptr;
};

// The factory of nhjbhap (현장 배합표2, 3.3.현장배합설계표2).
void registerNhjbhapForm();

}  // namespace vmz::mix
