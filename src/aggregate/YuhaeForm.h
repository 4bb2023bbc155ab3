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
// Washing: boxes Embossedfield4/2 (gswt1/2), Embossedfield1/3 (gcsw1/2) recompute; Text11/12
// (lost masses), Text9/Text7 (percentages passing), Text10 (nhub) and Text8 (verdict) run
// ctrla when typed into: the after-washing masses follow the percentages in Text9 and Text7.
// Clay lumps: 전무게1/2 (gswt3/4), 후무게1/2 (gcsw3/4) recompute; Text5/6, Text1/2, Text3
// (gihub) and Text4 run ctrla1 alike from Text1 and Text2. A click on the mean label
// 통과평균 or 점토평 recomputes.
//
// Print values: v_gG1-v_gG4, PP1-PP4, PPAN (washing); v_G1, v_G2, P1-P3, PAN, jum1, jum2
// (clay lumps).
class YuhaeForm : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit YuhaeForm(store::Session &session, QWidget *parent = nullptr);

    void ctrla();
    void ctrla1();

protected:
    void compute() override;
};

}  // namespace vmz::aggregate
