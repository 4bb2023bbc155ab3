#pragma once

#include "aggregate/impurity_calc.h"
#include "documents/FramedTestForm.h"

namespace vmz::aggregate {

// The table `NO200` of ZNQC_KDBF: the frame's common fields, the masses before (GSWT1,
// GSWT2) and after washing (GCSW1, GCSW2) of two runs (g, 2 decimals so that a typed
// percentage gives its mass back), the residues JAN1, JAN2 (g, 1 decimal), the percentages
// passing NO2001, NO2002 (%, 8 decimals: as computed) and the limit GIBIJU (%).
store::TableDef no200TableDef();

// The form `no200` ("0.08mm체"): the amount passing the 0.08 mm sieve in one or two runs,
// with the residue; judged on the mean percentage passing as its 2-decimal text shows it.
//
// Boxes: 전무게1/2, 후무게1/2, 잔재1/2 and Text3 (the limit GIBIJU): leaving one recomputes;
// an after-washing mass above its before-washing mass is refused. Text1/Text2 (percentages
// passing): a value typed there runs ctrla, which rewrites that run's after-washing mass from
// it. Text4 (the verdict) only shows. Labels 손실1/2, 잔재백분1/2, 통과평균 and 잔재백분평 (a
// click on either mean recomputes); a run not weighed shows no result.
// 비고1-비고6 take notes that are not stored.
//
// Print values: v_G1-v_G6 (L, R, S of both runs), P1-P6 (the mean texts), PAN.
class No200Form : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit No200Form(store::Session &session, QWidget *parent = nullptr);

    // The back-calculation: `run` 1 or 2 rewrites that run's after-washing mass from the
    // percentage typed into its box; 0 both from the stored percentages.
    void ctrla(int run = 0);

protected:
    void compute() override;
};

}  // namespace vmz::aggregate
