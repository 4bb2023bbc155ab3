#pragma once

#include "aggregate/impurity_calc.h"
#include "documents/FramedTestForm.h"

namespace vmz::aggregate {

// The table `YUHAE` of ZNQC_KDBF: the frame's common fields, the washing test's masses
// before (gswt1, gswt2) and after washing (gcsw1, gcsw2), the clay-lump test's masses before
// (gswt3, gswt4) and after the test (gcsw3, gcsw4) (g, 2 decimals), and the limits nhub
// (0.08 mm, %) and gihub (clay lumps, %). Results are not stored: every reader recomputes.
store::TableDef yuhaeTableDef();

// The form `yuhae` ("점토덩어리함유량/0.08mm통과량시험"): a fine-aggregate lot's washing test
// through the 0.08 mm sieve and its clay-lump test, each judged against its own limit.
//
// Washing: boxes Embossedfield4/2 (gswt1/2), Embossedfield1/3 (gcsw1/2) and Text10 (nhub)
// recompute; a percentage typed into Text9 or Text7 runs ctrla for its run, whose
// after-washing mass follows it; Text11/12 (lost masses) and Text8 (verdict) only show.
// Clay lumps: 전무게1/2 (gswt3/4), 후무게1/2 (gcsw3/4) and Text3 (gihub) recompute; Text1/2
// run ctrla1 alike; Text5/6 and Text4 only show. An after-test mass above its before-test
// mass is refused; a run not weighed shows no result. A click on the mean label 통과평균 or
// 점토평 recomputes.
//
// Print values: v_gG1-v_gG4, PP1-PP4, PPAN (washing); v_G1, v_G2, P1-P3, PAN, jum1, jum2
// (clay lumps).
class YuhaeForm : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit YuhaeForm(store::Session &session, QWidget *parent = nullptr);

    // The back-calculations of the washing test and of the clay-lump test: `run` 1 or 2
    // rewrites that run's after-test mass from the percentage in its box, 0 both runs'.
    void ctrla(int run = 0);
    void ctrla1(int run = 0);

protected:
    void compute() override;
};

}  // namespace vmz::aggregate
