#pragma once

#include "documents/FramedTestForm.h"

namespace vmz::aggregate {

// The table `gyong` of ZNQC_KDBF: the frame's common fields, the origin chae, per run the dry
// mass of the floating pieces gswt1/2 (g), the dry mass retained on 5 mm dswt1/2 (g) and the
// percentage of lightweight pieces gCsw1 (%, 2 decimals) and gCsw2 (unrounded), and the
// remark number gibiju.
store::TableDef gyongTableDef();

// The form `gyong` ("경량편시험"): lightweight pieces in a coarse aggregate, two runs and their
// mean, without a verdict.
//
// Boxes 건조질량1/2 (gswt1/2), 남은시료1 and Embossedfield1 (dswt1/2), 비고 (gibiju, read by
// nothing), 생산공장 (chae, in the header): leaving one recomputes. 백분율1/2 show the run
// percentages (blank for a run whose W3 is 0); a value typed there is replaced by the
// recompute. The label 평균 shows the mean of the runs that have a percentage.
//
// Print values: kk (the mean), 백분율1 and 백분율2 (the run percentages as their boxes show
// them, "" for a run not done).
class GyongForm : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit GyongForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;
};

}  // namespace vmz::aggregate
