#pragma once

#include "documents/TestForm.h"

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::concrete {

// The table `MTRUCK` of ZNQC_KDBF, one row per truck, the rows of a document sharing
// docuno: the header (tdate, cdate, tno, lot, the period ndate to ndate1, mix msx/sno/type,
// tester man/m_code, customer nap_code/nap, remarks bigo) repeated in every row, the truck
// `t`, the slumps s1 (1/4 of the load) and s2 (3/4), the difference `och` (4 digits) and
// the verdict `pan` (10 bytes).
store::TableDef mtruckTableDef();
void ensureMtruckTable(store::Database &database);

// The truck mixer log `mtruck` ("운반차성능"), a multi-row document: "연속입력" adds a copy of
// the current row to the document and shows it without a recompute.
//
// Boxes that recompute when left: 차량번호 (t), 슬럼프1 (s1), 슬럼프2 (s2), 측정오차 (och),
// 판정 (pan); the last two are overwritten by that recompute. Plain: 서류번호, 로트번호 (tno),
// 로트크기 (lot), 비고 (bigo); date boxes 검사기간1 (ndate), 검사기간2 (ndate1).
// Report values: O1 (the difference text) and Z (the verdict) of the row last recomputed.
class MtruckForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit MtruckForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
};

}  // namespace vmz::concrete
