#pragma once

#include "documents/FramedTestForm.h"

namespace vmz::moisture {

// The table `GULPYO` of ZNQC_KDBF: the frame's common fields, the measurement times ti1, ti2
// (C 5, "hh:mm") and the masses of four runs (g, N 7.1): run 1 gswt1, gcsw1, gswt2, gcsw2;
// runs 2-4 gswt1r, gcsw1r, gswt2r, gcsw2r with r = 1-3.
store::TableDef gulpyoTableDef();

// The coarse-aggregate surface-water test `gulpyo` ("굵은골재표면"): four runs, each with its
// absorption, moisture content and surface water (oven_moisture_calc.h); nothing is judged and
// no mean is formed. The grid paints the document shown cyan.
//
// Boxes of run 1 표건시료중량, 건조시료중량, 골재중량, 건조후시료중량 (runs 2-4 by their fields):
// masses without sign, a dry mass above its mass before drying refused naming both. Results
// TEXT1/TEXT2/TEXT3 (runs 2-4 text1r/text2r/text3r): an absorption or a surface water typed
// there rewrites that run's two dry masses (ctrla); a typed moisture content is not kept. A run
// without masses shows and prints no result.
//
// Print values per run: v_g1/v_g3/v_g4 (run 1), v_g1r/v_g3r/v_g4r: absorption, moisture
// content, surface-water text (4 wide).
class GulpyoForm : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit GulpyoForm(store::Session &session, QWidget *parent = nullptr);

    // The back-calculation of run `run` (1-4) from its absorption and surface-water boxes.
    void ctrla(int run = 1);

protected:
    void compute() override;
};

}  // namespace vmz::moisture
