#pragma once

#include "admixture_water/form_parts.h"

#include <QString>
#include <QStringList>

#include <array>

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::admixture_water {

// The table `wpt` of ZNQC_KDBF, one row per strength comparison of a test water with
// distilled water: the header (docuno, tdate, tno, tester man/m_code), the water kind `sugu`,
// the mortar flow `hu` (3 digits), the casting date `kdate`, and per set the three loads (N)
// and the three strengths (MPa, 2 decimals) of 50 mm cubes: test water h1-h3 k1-k3 (7 days),
// h4-h6 k4-k6 (28 days); distilled water ha1-ha3 ka1-ka3, ha4-ha6 ka4-ka6.
store::TableDef wptTableDef();
void ensureWptTable(store::Database &database);

// The four specimen sets: test water 7 and 28 days, distilled water 7 and 28 days.
struct WaterSpecimenSet {
    std::array<QString, 3> loads, strengths;
    QString meanLoad, meanStrength;         // report values
    std::array<QString, 3> boxes, labels;  // 지하수71 ..., 지하수강도71 ...
};
const std::array<WaterSpecimenSet, 4> &waterSpecimenSets();

// The strength comparison `wpt` ("사용수비교", title "사용수 비교시험"). It judges nothing.
//
// Boxes (object names): the loads 지하수71 ... 지하수283, 증류수71 ... 증류수283 and the list
// 시멘트규격 (sugu): recompute; 서류번호 (document number), 로트번호 (tno), 후로우값 (hu):
// plain; 공시체제조일 (kdate) a date box; 시험자1.
// Labels 지하수강도71 ... 증류수강도283 show the strengths ("25.0").
// Report values: k1-k6, ka1-ka6, the mean loads h7 h8 ha7 ha8, the mean strengths ave1-ave4,
// and the date texts cal1-3 (casting), cbl1-3 (+7 days), ccl1-3 (+28), blank without a
// casting date.
class WptForm : public WaterFamilyForm {
    Q_OBJECT
public:
    explicit WptForm(store::Session &session, QWidget *parent = nullptr);

    static const QStringList &reportValueNames();

protected:
    void compute() override;
    void clearResults() override;

private:
    void buildHeader();
    void buildResults();
};

}  // namespace vmz::admixture_water
