#pragma once

#include "binder/BinderForm.h"

namespace vmz::binder {

// The table `flyas` of ZNQC_KDBF: the frame's common fields, the fly-ash kind agg, the maker's
// lot lno, the nineteen measured properties (flyasItems()), the copies of six limits
// (기준유리, 기준반응성, 기준삼산화, 기준MGO, 기준클레이, 기준르샤들) and the overall verdict
// 종합판정.
store::TableDef flyasTableDef();

// The form `flyas` ("혼화재인수"): a fly-ash delivery judged item by item against the limit
// row of its kind in `F기준치`. Items 1 to 9 stand on the form, 10 to 19 on the pages
// 혼화재인수1-3 of a tab frame; every item has its measured box, a limit box on the shared
// limit row and a verdict label 판정N. The limit boxes of page B write the limit row but run
// nothing.
//
// Print values: p1-p3, PAN1-PAN19, JP, gi_gan, gi_man, gi_bra, gi_flo, gi_28, gi_91, and for
// the certificate the limits gi_bij, gi_isan, gi_sub, gi_총인산염, gi_수용인산염, gi_염화물,
// gi_알카리.
class FlyasForm : public BinderForm {
    Q_OBJECT
public:
    explicit FlyasForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;

private:
    documents::KindList *kinds_ = nullptr;
};

}  // namespace vmz::binder
