#pragma once

#include "binder/BinderForm.h"

namespace vmz::documents {
class FieldListBox;
}

namespace vmz::binder {

// The table `gorocmnt` of ZNQC_KDBF: the frame's common fields, the cement kind cy, the set
// times cho and jong, nine specimen strengths str31-str283, bipyo, ot (texts), suwa7, suwa28,
// mortal, m, c, k (numbers), the freshness hn and the total slag content wt.
store::TableDef gorocmntTableDef();

// The form `gorocmnt` ("고로시멘트"): a slag cement lot judged on fifteen items against the
// limit row of its kind in `G기준치`; the limit boxes show the row and take no typing.
//
// Print values: str3, str7, str28, p1-p15 (p16 declared only), jp, h, and for the certificate
// the limits as the boxes show them, 기준1-기준15 and 기준15상한.
class GorocmntForm : public BinderForm {
    Q_OBJECT
public:
    explicit GorocmntForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;

private:
    documents::KindList *kinds_ = nullptr;
    documents::FieldListBox *freshness_ = nullptr;
};

}  // namespace vmz::binder
