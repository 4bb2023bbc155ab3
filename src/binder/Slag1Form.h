#pragma once

#include "binder/BinderForm.h"

namespace vmz::binder {

// The table `SLAG1` of ZNQC_KDBF: the frame's common fields, the grade gubun, the readings
// s11-s133 (text; line, sample) and the results by sample: bij1-3, st71-73, st281-283,
// st911-913, flow1-3, gam1-3.
store::TableDef slag1TableDef();

// The form `slag1` ("슬래그미분말검사"): up to three samples of slag powder, six items judged
// against the limits fixed for the document's grade. Thirteen lines stand on the form, the
// flow and the loss on ignition on the pages 플로우값 and 강열감량. Opened by name only. Two
// boxes without a field show what the certificate prints and the sheet would otherwise
// lack: 밀도기준 (the density limit, "2.80 이상") and 종합판정 (JP).
//
// Print values: p1-p19 (line means), pan1-pan6, JP, g_mi, g_st7, g_st28, g_st91, g_flow, g_gam.
class Slag1Form : public BinderForm {
    Q_OBJECT
public:
    explicit Slag1Form(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;
};

}  // namespace vmz::binder
