#pragma once

#include "binder/BinderForm.h"

namespace vmz::binder {

// The table `slag` of ZNQC_KDBF: the frame's common fields, the maker's certificate date
// idate and lot lno, and the eleven typed results (slagItems()).
store::TableDef slagTableDef();

// The form `slag` ("슬래그미분말"): a slag powder delivery judged item by item against the
// limit row of its kind in `S기준치`, shown in twelve limit boxes on the shared row. No
// verdict is stored.
//
// Print values: P1-P11 (measured), PAN1-PAN11 (verdicts), JP, and for the certificate the
// limits 기준1-기준11 and 기준2상한 (the upper end of the specific surface).
class SlagForm : public BinderForm {
    Q_OBJECT
public:
    explicit SlagForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;

private:
    documents::KindList *kinds_ = nullptr;
};

}  // namespace vmz::binder
