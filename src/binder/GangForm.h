#pragma once

#include "binder/BinderForm.h"

namespace vmz::binder {

// The table `gang` of ZNQC_KDBF: the frame's common fields, the masses before (GWEI1-3) and
// after (BWEI1-3) three ignitions, the first mass lost GHWEI1, the loss on ignition GANG1 and
// its verdict pan2, the moisture sample (WEI1, CWEI1, HWEI1, SUB1) and GI1, GI2 for the report.
store::TableDef gangTableDef();

// The form `gang` ("강열감량시험"): the loss on ignition of a fly-ash delivery, judged against
// `강열감량` of the kind's row in `F기준치` (limit box 기준2). A mass typed into the box of the
// first (second) after-ignition mass is copied into the second (third) starting mass; a mass
// after an ignition above the mass before it is refused, naming both boxes.
//
// Print values: GGI1, GGI2, GGHWEI1-3, ggang1, v_pan2, and for the certificate the limit
// v_기준2.
class GangForm : public BinderForm {
    Q_OBJECT
public:
    explicit GangForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;

private:
    // After a mass was typed into the after-ignition box of ignition `n` (1 or 2): it becomes
    // the next starting mass. Passing the focus through the box runs nothing of this.
    void carryOver(int n);

    documents::KindList *kinds_ = nullptr;
};

}  // namespace vmz::binder
