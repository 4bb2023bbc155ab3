#pragma once

#include "aggregate/lot_tests_calc.h"
#include "documents/FramedTestForm.h"

namespace vmz::aggregate {

// The table `YUNSUK` of ZNQC_KDBF: the frame's common fields; per fraction (65-40, 40-25,
// 25-20, 20-15, 15-10 mm) and run the mass before the test (n40-n4, c40-c4), the tested mass
// (nn40-nn4, cc40-cc4) and the soft-stone mass (w40-w4, l40-l4), g; the limit gijun (%);
// the soft-stone contents YUNSUK (run 1) and YUNSUK1 (run 2), %, 1 decimal.
store::TableDef yunsukTableDef();

// The form `yunsuk` ("골재연석량"): the soft stone of a coarse aggregate, two runs judged each
// strictly below gijun.
//
// Per run (suffix "" for run 1, "1" for run 2 in the print names; the boxes carry the names
// of the print values): the 15 mass boxes and the gijun box recompute on leaving (a tested
// mass above its fraction's, or a soft-stone mass above its tested one, is refused); the
// shares A1-A5 / A11-A15, the contributions h1-h5 / h11-h15 and the sums TOT_WT, T1, tt1 /
// TOT_WT1, T11, tt11 only show; a value typed into a ratio box v_G1-v_G5 / v_G11-v_G15 runs
// ctrla for that fraction; one typed into the content box YUNSUK / YUNSUK1 runs ctrla1 for
// that run. The verdict labels 판정 and 판정1 recompute on a click.
//
// Print values: T1, A1-A5, TOT_WT, B1-B5, v_G1-v_G5, h1-h5, F, PF, tt1, 시험실시 and the same
// names of run 2 (T11, A11-A15, TOT_WT1, B11-B15, v_G11-v_G15, h11-h15, F1, PF1, tt11,
// 시험실시1). 시험실시 is "1" for a run with any reading; a run without one shows and prints no
// results (its certificate table is left out).
class YunsukForm : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit YunsukForm(store::Session &session, QWidget *parent = nullptr);

    // The soft-stone mass of fraction `fraction` (0-4) of run `run` (0, 1) from the ratio
    // shown in its box, then the recompute; -1 for both: every fraction, every run.
    void ctrla(int run = -1, int fraction = -1);
    // The soft-stone masses of run `run` (0, 1; -1 both) from its content, then the recompute.
    void ctrla1(int run = -1);

protected:
    void compute() override;

private:
    SoftStoneRun storedRun(int run);
    // Writes both runs' soft-stone masses, or nothing and a notice when one would be negative.
    void writeSoft(const std::array<SoftFive, 2> &soft);
};

}  // namespace vmz::aggregate
