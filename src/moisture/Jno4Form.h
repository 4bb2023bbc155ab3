#pragma once

#include "documents/FramedTestForm.h"

namespace vmz::moisture {

// The table `JNO4` of ZNQC_KDBF: the frame's common fields and, for samples 1-8 (S1 1-2,
// S2 3-4, G1 5-6, G2 7-8), the sample mass gswtK (g, N 7.1) and the mass retained on the
// 5 mm sieve gcswK (g, N 7.2, so that a typed share gives its mass back).
store::TableDef jno4TableDef();

// The 5 mm sieve test `jno4` ("5㎜체잔/통"): two samples of each of S1, S2, G1 and G2, their
// retained shares and each aggregate's mean (sieve5_calc.h). Nothing is judged.
//
// Boxes, per sample k: the masses (잔중량1, 잔중량2, Text1, Text9, ...; 잔류량1, 잔류량2,
// Text6, Text8, ...), which refuse a sign; the share (Text3, Text4, Text2, Text7, ...): a share
// typed there, 0 to 100, rewrites that sample's retained mass alone (ctrla), and a sample
// without mass is told and keeps its readings. The means Text5, Text10, Text17, Text24 take
// typing but leaving one only recomputes.
//
// Print values: v_g1-v_g8 (shares), kk1-kk4 (mean texts, 7 wide), GG1-GG4 (the shares of
// samples 1-4 at the last back-calculation, empty before it).
class Jno4Form : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit Jno4Form(store::Session &session, QWidget *parent = nullptr);

    // The back-calculation of sample `sample` (1-8) from the share typed into its box.
    void ctrla(int sample);

protected:
    void compute() override;
};

}  // namespace vmz::moisture
