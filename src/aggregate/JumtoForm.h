#pragma once

#include "aggregate/impurity_calc.h"
#include "documents/FramedTestForm.h"

#include <QVariantMap>

namespace vmz::aggregate {

// The table `JUMTO` of ZNQC_KDBF: the frame's common fields, the masses before (gswt1,
// gswt2) and after the test (gcsw1, gcsw2) of two runs (g, 2 decimals), the clay-lump
// percentages JUMTO1 and JUMTO2 (%, 2 decimals, as judged), the limit jbi (%) and three
// remarks bigo, bigo1, bigo2 (10 characters).
store::TableDef jumtoTableDef();

// The print values of a clay-lump document, as its certificate prints them (v_G1, v_G2,
// P1, P2, P3, PAN, jum1, jum2): a run not weighed prints no result. The form and the back
// page behind a fine summary print the same.
QVariantMap jumtoPrintValues(const ClayResult &r);

// The form `jumto` ("점토함유량"): the clay lumps of an aggregate lot in one or two runs,
// judged on the unrounded mean of the rounded run percentages against the limit jbi.
//
// Boxes: 전무게1/2 (gswt1/2), 후무게1/2 (gcsw1/2), 비고1-3 (remarks), Text3 (the limit jbi):
// leaving one recomputes; an after-test mass above its before-test mass is refused. Text1/Text2
// (run percentages): a value typed there runs ctrla, which rewrites the after-test masses from
// the percentages (a typed one for its run); passing through them only recomputes. Text5/Text6
// (clay masses) and Text4 (the verdict) only show. The mean shows in the label 점토평; a run
// not weighed shows no result.
//
// Print values: v_G1, v_G2 (run percentages), P1, P2 (mean masses), P3 (mean percentage),
// PAN (verdict), jum1, jum2 (clay masses).
class JumtoForm : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit JumtoForm(store::Session &session, QWidget *parent = nullptr);

    // The back-calculation: `run` 1 or 2 rewrites that run's after-test mass from the
    // percentage typed into its box; 0 rewrites both from the stored percentages.
    void ctrla(int run = 0);

protected:
    void compute() override;
};

}  // namespace vmz::aggregate
