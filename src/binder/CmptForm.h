#pragma once

#include "binder/BinderForm.h"

namespace vmz::binder {

// The table `cmpt` of ZNQC_KDBF: the frame's common fields, the nine breaking loads h1-h9
// (N), the strengths k1-k9 (MPa), the remarks b1-b9, the cement kind jong and the flow hu.
store::TableDef cmptTableDef();

// The form `cmpt` ("시멘트압축"): nine mortar cubes, their strengths, the means of each age
// and the test dates; no limit and no verdict.
//
// Print values: kk1-kk9, h10-h12 (mean loads), ave1-ave3 (mean strengths), cal1-3, cbl1-3,
// ccl1-3, cdl1-3 (year, month, day of the making date and of the three test dates).
class CmptForm : public BinderForm {
    Q_OBJECT
public:
    explicit CmptForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;
};

}  // namespace vmz::binder
