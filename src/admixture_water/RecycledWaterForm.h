#pragma once

#include "admixture_water/form_parts.h"

#include <QStringList>

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::admixture_water {

// The table `회수수` of ZNQC_KDBF, one row per recycled-water certificate of an outside
// laboratory: docuno, the laboratory `시험기관`, its receipt number `접수번호`, the receipt and
// issue dates `접수일자` and `발급일자` (typed, never taken from the number), the results
// `고형분율` (%), `염소이온량` (mg/L), `초결` and `종결` (setting-time differences as
// reported, minutes, maybe negative), `몰탈7일` and `몰탈28일` (strength ratios, %), the
// remarks `비고`, and the stored verdicts 고형분율합 염소이온합 초결합부 종결합부 몰탈7일합
// 몰탈28일합 and the total 총합부.
store::TableDef recycledWaterTableDef();
void ensureRecycledWaterTable(store::Database &database);

// The recycled-water certificate `회수수` ("회수수시험", title "회수수시험 성적서"), judged
// against the recycled-water limits of the one row of `사용수기준치` (alias W기준치), held open
// from the load to the release. Its load sets print style 3.
//
// Boxes (object names): 서류번호, 접수번호, 시험기관 (plain), 접수일자, 발급일자 (date boxes);
// readings 단위슬러지고형분율 염소이온량 시멘트초결 시멘트종결 몰탈7일강도 몰탈28일강도, the
// verdict boxes 고형분율합부 시멘트초결합부 시멘트종결합부 몰탈7일합부 몰탈28일합부 총합부 (a
// typed verdict is judged over at once) and 비고: recompute; the limit boxes 고형분율H
// 염소이온H 초결H 종결H 강도비H 강도비H2 (the same column), bound to the open limit row.
// Report values: those its certificate reads are the record's; the form also hands the five
// limits judged by under their columns' names (고형분율H ...), and declares the never-assigned
// values of its family (sam1 ... s_pan2).
class RecycledWaterForm : public WaterFamilyForm {
    Q_OBJECT
public:
    explicit RecycledWaterForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;
    void clearResults() override;

private:
    void buildHeader();
    void buildItems();
};

}  // namespace vmz::admixture_water
