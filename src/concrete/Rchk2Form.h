#pragma once

#include "documents/TestForm.h"

#include <QStringList>

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::concrete {

// The table `RCHK2` of ZNQC_KDBF, one row per process-log document: the header (docuno,
// cdate, tdate, tno, lot, customer nap_code/nap, site hjang, inspector m_code/man, mix
// msx/sno/type, g), the criteria z1 ± sh1 (slump), z2 ± sh2 (air), z3 (chloride) and the
// temperature bounds sh4 to z4, three samples (sl, sl2, sl3; air-air3; yum-yum3;
// ondo-ondo3), the 7-day strengths s71-s73 and three 28-day sets s2811-s2833 with their
// mean texts av7, av281-av283, the test dates date7 and date28, hon and prd_date, and the
// plant line bp that the shipment input carries.
store::TableDef rchk2TableDef();
void ensureRchk2Table(store::Database &database);

// The process control log with three daily samples `rchk2` ("공정관리일지"), opened by name
// only. It carries no quick print and no shortcut-menu button; its init recomputes the last
// document. Each recompute judges every sample, the 7-day mean and each 28-day set mean
// into the report values (reportValueNames) and the labels of the same names; nothing but
// the means, the nominal slump, the test dates and g is stored.
//
// A number typed into 서류번호 (one no other document holds) renumbers the document and is
// saved at once; the grid then takes the focus. The two tick boxes "관리도에서입력"
// (관리도공기량, 관리도슬럼프) take the mean air content or slump of a chart row of the
// document's tdate into the first sample; data_load the readings of a unit-weight document.
class Rchk2Form : public documents::TestForm {
    Q_OBJECT
public:
    explicit Rchk2Form(store::Session &session, QWidget *parent = nullptr);

    static const QStringList &reportValueNames();

    // The unit-weight import that no control runs (registered by name as data_load): the
    // document whose number begins with this one's, else one picked from the day's, into
    // the first sample's slump, air, chloride and temperature.
    void data_load();

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;

private:
    void buildCriteria(int top);
    void buildSamples(int top);
    int buildStrengths(int top);
    void renumbered();
    // The mean of `prefix`1 to 3 of a picked chart row into `field` of the first sample.
    void chartImport(const QString &title, const char *prefix, QStringView field);
    void setTestDates();
};

}  // namespace vmz::concrete
