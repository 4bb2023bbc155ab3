#pragma once

#include "weighing/WeighingHost.h"
#include "weighing/ResultGrid.h"
#include "weighing/weighing_calc.h"

class QComboBox;

namespace vmz::weighing {

// The table WCON of ZNQC_KDBF, created when missing: one row per truck load. The common
// document fields, time (C 5, HH:MM), bp, hon, the field-mix fields of the hosts, the weighed
// quantities g1-g4, s, s2, s3, c, fly, c3, w1, w2, ad, ad1-ad9, c4, the targets ss1-ss23,
// the error texts er1-er23 and verdicts pa1-pa23, giut, dwi, err, ut, jt, t, jopa, tpa,
// the four admixture print places, o13-o22 and gi1-gi20.
store::TableDef wconTableDef();

// The material weighing log `wcon` ("재료계량공정", "재료계량공정관리일지"): each row one truck
// load, rows of one docuno one multi-row document printed two loads a page.
//
// Header: 서류번호, 시험일자1, 배합명1, 현장명1, 시험자1, 확인자1. Boxes: 혼합시각 (time, stored),
// 용량 (m3), Combo4 "B/P 호기" ("1호기"/"2호기" writing bp and recomputing), 슬러지농도 (slug,
// stored: the next recompute uses it), 회수수사용비율 (susu1), the moisture boxes of the frame,
// 표준제 and 혼화제1-혼화제8 (hmult-hmult8), Text37 "혼  합  질  량" (dwi: the total target
// mass, a result), 혼합시간 (t), 혼합기준1 (ut) and 혼합기준2 (jt), which recompute when left
// and when clicked; a lower mixing-time limit above the upper is refused. Beside the limits
// the labels 시간판정 (jopa, under "판정") and 종합판정 (tpa), as the print gives them. The frames of the
// host with "G:계량데이타". The result grid `_grid1` over the workstation's 공정관리기초 (slot
// 21); a "계량" cell writes the item's weighed field (a sign refused) and recomputes. Below
// it the load's totals as printed, results: 계량합계 (giut, blank at 0) and 오차 "오차(%)"
// (err, blank while the load has no target, dwi 0).
// "기준치" opens GiDong over dong1 (slot 8); closing the form closes the editors and dong1.
//
// The recompute: the field-mix correction in the mode of layout 2, then judgeLoad with the
// current limits of dong1; ss1-ss23, giut, dwi, err, jopa, tpa and the print places stored,
// the report arrays su, ge, er, oc, pa (25 places) and ttime set, the grid filled.
class WconForm : public WeighingHost {
    Q_OBJECT
public:
    explicit WconForm(store::Session &session, QWidget *parent = nullptr);

    ResultGrid *resultGrid() const { return grid_; }

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;

private:
    ResultGrid *grid_ = nullptr;
};

// 계량데이타입력 over `session`: the ticked rows of tbp1_data summed into a new load of WCON
// (slot 1), a copy of the current row with the summed fields, msx from mmsx and bp from
// v_bp, numbered inside the lock (addNumberedRow). No tick: nothing added, told; a refused
// lock: nothing added, "저장 대기" told; a full day: told. Every tick is cleared afterwards
// and the batch grid's pointer goes back to 현레코드위치3. Done: " 데이타 입력 완료!".
void 계량데이타입력(store::Session &session, const QDate &tdate);

// The factory of wcon and the page's input hook.
void registerWconForm();

}  // namespace vmz::weighing
