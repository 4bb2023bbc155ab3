#pragma once

#include "aggregate/density_calc.h"
#include "aggregate/gunit_calc.h"
#include "documents/TestForm.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::aggregate {

class WaterDensityGrid;

// The table `GUNIT` of ZNQC_KDBF, one row per document: the aggregate header and per run 1
// and 2 the masses `cwwt`, `cwt`, `gcsw` (kg), the water temperature `wat_on`, the water
// unit mass `wunit` and density `wmil`, the absorption `hubsu`, the SSD density `biju`, the
// SSD unit volume mass `gunit`; the limits `gibiju` (kg/L) and `gihub` (%).
store::TableDef gunitTableDef();
void ensureGunitTable(store::Database &database);

// The readings of a stored document as the recompute and the back pages read them.
std::array<GunitRun, 2> gunitReadings(const store::Cursor &record);

// The form `gunit` ("골재단위용적", the unit volume mass and solid volume test).
//
// Every recompute replaces a temperature outside 4 to 30 by 20, takes each run's water unit
// mass from the band of `GUNI_MIL` (table slot 7; run 2 only in a two-run document; no band
// keeps the stored one), stores it in wunit and wmil, computes B, F, M, Ms, solid volume
// and voids, stores Ms in gunit1/gunit2 and judges both limits on the texts P10 and P13.
//
// Boxes by field name (cwwt1 ...; an empty container heavier than the filled one is refused,
// naming both), the M boxes M1, M2 and the verdict boxes 판정1, 판정2 (display only);
// labels 물질량1/2, 용기계수1/2, 실적율1/2, 공극율1/2 and the means P8, P10, P13, P14, blank for
// what was not measured. A verdict waits until every run is weighed (the solid volume also
// for its density); a blank limit gives "기준 없음". A typed Ms (gunit1, gunit2) rewrites the
// sample mass (ctrla). The check box 데이타불러오기
// ("관리시험데이타 불러오기") imports the densities and absorptions of the density test of
// the same document number (data_load). The water grid `_grid1` lists `GUNI_MIL`.
//
// Print values: v_G1-v_G10, F1, F2, PAN, PAN1, jjong, P1-P14.
class GunitForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit GunitForm(store::Session &session, QWidget *parent = nullptr);

    // The back-calculation of the sample mass of run `run` (1, 2; 0 both) from its stored Ms,
    // then the recompute.
    void ctrla(int run = 0);
    // The import from SAND (agg beginning with "잔" or "부") or AGG40, then the recompute.
    void data_load();

    QLineEdit *edit(const QString &objectName) const;
    QLabel *label(const QString &objectName) const;
    QCheckBox *importBox() const { return import_; }
    WaterDensityGrid *waterGrid() const { return waterGrid_; }

protected:
    void compute() override;
    // No document, or a recompute that failed: its labels, the boxes it fills and its print
    // values are emptied.
    void clearResults() override { clearShownResults(); }
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;

private:
    void msTyped(int run);
    // The band's water unit mass of the run's stored temperature, else the stored one.
    double waterUnitMass(int run);
    void showResult(const GunitResult &r);
    void buildTestRows(int top);

    QList<WaterDensityRow> water_;
    WaterDensityGrid *waterGrid_ = nullptr;
    QCheckBox *import_ = nullptr;
};

}  // namespace vmz::aggregate
