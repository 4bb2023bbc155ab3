#pragma once

#include "documents/TestForm.h"

#include <QStringList>

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::concrete {

// The table `CPKT` of ZNQC_KDBF, one row per mortar-strength document: the header (docuno,
// tdate, cdate, tno, tester man/m_code, customer nap/nap_code, site hjang, mix msx/sno/type),
// the loads at failure h1-h6 (N; 7-day X1-X3, 28-day X1-X3), the specimen size gguy1 (cm)
// × gguy2, the air contents k1-k6 (texts), the chloride contents b1-b6, the slump sul and
// the temperatures tem (concrete), stem (curing water) and gtem (air).
store::TableDef cpktTableDef();
void ensureCpktTable(store::Database &database);

// The mortar compressive strength form `cpkt` ("몰탈압축강도", title "몰탈압축강도시험"). It
// judges nothing: each recompute computes the six strengths, the means and the test dates
// into the report values (reportValueNames) and shows the strengths in 강도1 to 강도6.
// The tab "P:출하현황" holds the day's shipments.
class CpktForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit CpktForm(store::Session &session, QWidget *parent = nullptr);

    static const QStringList &reportValueNames();

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
};

}  // namespace vmz::concrete
