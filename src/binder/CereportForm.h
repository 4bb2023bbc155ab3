#pragma once

#include "binder/BinderForm.h"

namespace vmz::documents {
class KindList;
}  // namespace vmz::documents

namespace vmz::binder {

// The table `cereport` of ZNQC_KDBF: the frame's common fields, the cement kind cy, the
// second lot number lno, the maker's certificate data (고로첨가량, 슬래그종류, 탄산칼슘함,
// 탄산첨가량, wt, 겉모양, bijung) and the eleven measured values (cho, jong, str31, str71,
// str281, bipyo, ot as texts; m, c, a, k as numbers).
store::TableDef cereportTableDef();

// The form `cereport` ("시멘트인수"): an incoming cement lot judged item by item against the
// limit row of its kind in `C기준치` (held open while the form is). The limit boxes show
// the row's texts, refilled by every recompute, and take no typing; the verdicts live only in the labels
// 판정1-판정11, 종합판정 and the print values.
//
// Print values: str3, str7, str28, p1-p11, jp, v_str3, v_str7, v_str28, v_비표면적,
// v_오토클래브, v_엠지오, v_무수황산, v_르샤틀리에, v_강열감량 (p12 and h declared only).
class CereportForm : public BinderForm {
    Q_OBJECT
public:
    explicit CereportForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;

private:
    documents::KindList *kinds_ = nullptr;
};

}  // namespace vmz::binder
