#pragma once

#include "documents/FramedTestForm.h"

namespace vmz::aggregate {

// The table `suktan` of ZNQC_KDBF: the frame's common fields, per run the dry mass of the
// floating pieces 건조질량1/2 (g), the dry mass retained on 0.3 mm 남은시료1/2 (g) and the
// percentage 백분율1/2 (%, 1 decimal).
store::TableDef suktanTableDef();

// The form `suktan` ("석탄/갈탄"): coal and lignite in a fine aggregate, two runs whose rounded
// percentages are averaged and judged against the fixed limit 0.5 %.
//
// Boxes 건조질량1, 남은시료1, 건조질량2, 남은시료2: plain boxes (no focus colouring, no
// selection on entry); leaving one recomputes. Labels 백분율1, 백분율2, 평균치, 판정 show
// the results; a document without both retained masses shows them blank and keeps its
// stored percentages. The box 비고 takes notes that are not stored.
//
// Print values: kk (the mean), pan1 (the verdict).
class SuktanForm : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit SuktanForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;
};

}  // namespace vmz::aggregate
