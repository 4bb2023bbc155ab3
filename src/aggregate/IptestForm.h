#pragma once

#include "aggregate/iptest_calc.h"
#include "documents/TestForm.h"

class QLabel;
class QLineEdit;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::aggregate {

// The table `IPTEST` of ZNQC_KDBF, one row per document: the aggregate header, per specimen
// the container volume `ondo`/`ondo1` (L), the container with the sample `syong1`/`syong2`
// and empty `yong1`/`yong2` (kg), the oven-dry density `t3`/`t6`; the limit `ip` (%); the
// results `SILJUK1`, `SILJUK2`, `SILPAN` (kg/m3) and `IPAN1`, `IPAN2`, `IPAN` (%); the
// fields `t2`, `t5`, which the form neither shows nor sets.
store::TableDef iptestTableDef();
void ensureIptestTable(store::Database &database);

std::array<IptestSpecimen, 2> iptestReadings(const store::Cursor &record);

// The form `iptest` ("입자모양판정", the particle shape of coarse aggregate).
//
// Every recompute rounds syong1/syong2 to 2 decimals and stores them so, computes the sample
// masses, unit volume masses and percentages, stores them with their means and judges both
// specimens against `ip`: the verdict waits until both specimens are weighed with their
// volumes and densities, and a blank `ip` gives "기준 없음". Boxes by field name (an empty
// container heavier than the filled one is refused, naming both); labels 시료질량1/2,
// 단위용적1/2, 단위용적평균, 실적율1/2, 실적율평균 (blank for what was not measured) and the
// verdict 판정. Print values WATERKG1/2, WOUV1/2, DOGS1/2, TTP.
class IptestForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit IptestForm(store::Session &session, QWidget *parent = nullptr);

    QLabel *label(const QString &objectName) const;

protected:
    void compute() override;
    // No document, or a recompute that failed: its labels, the boxes it fills and its print
    // values are emptied.
    void clearResults() override { clearShownResults(); }
    void declareReportVariables() override;
    void openAuxiliaryTables() override;

private:
    void showResult(const IptestResult &r);
};

}  // namespace vmz::aggregate
