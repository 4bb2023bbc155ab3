#pragma once

#include "admixture_water/specimen_calc.h"
#include "admixture_water/form_parts.h"

#include <QString>
#include <QStringList>

#include <array>

class QLabel;
class QLineEdit;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::admixture_water {

// The table `hept` of ZNQC_KDBF, one row per admixture strength document: the header
// (docuno, tdate, tno, customer nap/nap_code, mix msx/sno/type, tester man/m_code), the
// admixture kind `jong`, lot `lot`, the specimen's diameter `gu1` and height `gu2` (cm, as
// typed), air and curing temperatures `ondo`, `yangsang1` ± `yangsang2`, the casting date
// `adate`, and per series and age the three loads (N) and the three strengths (MPa, 2
// decimals): plain ha1..ha3, ha2_1.., ha3_1.. with ka..; air-entrained ah.. with ak...
store::TableDef heptTableDef();
void ensureHeptTable(store::Database &database);

// The six specimen sets in order: plain 3, 7, 28 days, air-entrained 3, 7, 28 days.
struct SpecimenFields {
    std::array<QString, 3> loads, strengths;
    QString meanLoad, meanStrength;   // report values
    QString loadBox, strengthLabel;   // "하중3", "강도3" + specimen 1..3
};
const std::array<SpecimenFields, 6> &specimenFields();

// The compressive strength form `hept` ("혼화제압축", title "혼화제 인수검사 및 압축강도
// 성적서") on the test-form base. It judges nothing.
//
// Boxes (object names) and what leaving them does:
//   하중31 ... 하중283, AE하중31 ... AE하중283 (the loads), 수중 (yangsang1), 수중1
//   (yangsang2), 대기온도 (ondo; no focus tint): recompute;  서류번호 (docuno): the
//   document-number box;  종류 (jong), 로트크기 (lot), 공시체규격1 (gu1), 규격2 (gu2): plain;
//   공시체제조일 (adate), 시험일자1 (tdate): date boxes;  배합명1, 현장명1, 시험자1: pickers.
// Labels 강도31 ... AE강도283 show the strengths ("25.5"; empty without a diameter).
// Report values: mean loads ha4 ha5 ha6 ah4 ah5 ah6, mean strengths ave1 ... ave6, and the
// date texts cal1-3 (casting), cbl1-3 (+3 days), ccl1-3 (+7), cdl1-3 (+28), blank while the
// casting date is empty.
class HeptForm : public WaterFamilyForm {
    Q_OBJECT
public:
    explicit HeptForm(store::Session &session, QWidget *parent = nullptr);

    static const QStringList &reportValueNames();

protected:
    void compute() override;
    // No document to show: no results on the screen or on paper.
    void clearResults() override;

private:
    void buildHeader();
    void buildResults();
};

}  // namespace vmz::admixture_water
