#pragma once

#include "admixture_water/form_parts.h"

#include <QStringList>

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::admixture_water {

// The table `uwat` of ZNQC_KDBF, one row per mixing-water report: the header (docuno, tdate,
// cdate, tno, tester man/m_code, sampling place sanji/sa_code), the water kind `sugu`, the
// sample quantity `lit`, the setting times c1 c2 (initial, distilled and test water) and c3
// c4 (final) in minutes, the mortar strengths k1 k2 (7 days) and k3 k4 (28 days) in MPa,
// and the water's suspended solids `pi` (g/L), chloride `cl` (mg/L) and soluble residue
// `yo` (g/L). No result or verdict is stored.
store::TableDef uwatTableDef();
void ensureUwatTable(store::Database &database);

// The mixing-water report `uwat` ("사용수시험", title "사용수시험 성적서"), judged against the
// limits of water other than tap water in the one row of `사용수기준치` (alias W기준치),
// which the form holds open from its load to its release.
//
// Boxes (object names): 증류수초결 사용초결 증류수종결 사용종결 증류수7 사용7 증류수28 사용28
// 현탁물질 CI 용해성잔유 (readings: recompute); the limit boxes 초결N 종결N 강도비N 강도비N2
// (the same column) 현탁물질N 염소이온N 잔유물량N, bound to the open limit row: a typed limit
// is written into the shared row at once, then the recompute; 서류번호 (document number),
// 로트번호 (tno), 채취량 (lit): plain; 시험일자1, 채취일자 date boxes; 시험자1, 채취장소1;
// the list 시멘트규격 (sugu; recompute).
// Labels 결과1-결과4 (v_G1-v_G4) and 판정1-판정7 (p1-p7). Report values v_G1-v_G4, p1-p7,
// jp, the date texts cal1-cal3 of tdate, and the six limits judged by under their columns'
// names (초결N ...), as their texts.
class UwatForm : public WaterFamilyForm {
    Q_OBJECT
public:
    explicit UwatForm(store::Session &session, QWidget *parent = nullptr);

    static const QStringList &reportValueNames();

protected:
    void compute() override;
    void clearResults() override;

private:
    void buildHeader();
    void buildItems();
};

}  // namespace vmz::admixture_water
