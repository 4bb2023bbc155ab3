#pragma once

#include "binder/BinderForm.h"

namespace vmz::binder {

// The table `cemetime` of ZNQC_KDBF: the frame's common fields, the laboratory conditions
// (실온, 습도, 혼합수온도, 습기함온도) and per run (1, 2) the sample mass, the water and the
// four clock times (주수시간, 시발시간, 초결시간, 종결시간).
store::TableDef cemetimeTableDef();

// The form `cemetime` ("시멘트응결"): the record of a setting-time test, stored and printed as
// entered. Its boxes are plain: what is typed is committed with the next save.
class CemetimeForm : public BinderForm {
    Q_OBJECT
public:
    explicit CemetimeForm(store::Session &session, QWidget *parent = nullptr);
};

}  // namespace vmz::binder
