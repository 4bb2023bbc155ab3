#pragma once

#include "aggregate/density_calc.h"
#include "aggregate/form_parts.h"
#include "aggregate/reading_pairs.h"
#include "documents/TestForm.h"

#include <QList>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::aggregate {

// The tables `AGG40` (coarse) and `SAND` (fine) of ZNQC_KDBF, one row per document, with
// the same fields: the header (docuno, dates, lot number `tno` and lot `lot`, grade
// `agg`/`j_code`, customer `nap`/`nap_code`, sampling place `sanji`/`sa_code`, tester,
// confirmer and sampler with their codes), per specimen 1 and 2 the masses `gswt`, `gcsw`,
// `dswt`, `cwt` (g, 1 decimal), the water temperature `won` (°C, 1 decimal) and density
// `wmil` (g/cm3, 5 decimals), the results `bijung` (SSD), `bijung1x` (oven-dry), `bijung2x`
// (apparent) and `hubsu` (absorption, %), 2 decimals, and the limits `gibiju`, `hubiju`,
// `gihub`, `huhub` (3 decimals). What the masses mean differs: see DensitySpecimen.
store::TableDef densityTableDef(DensityMethod method);
// Creates the table in `database` when it lacks it (or lacks one of its fields).
void ensureDensityTable(store::Database &database, DensityMethod method);

// The readings and limits of a stored document, as the recompute and the back pages read them.
std::array<DensitySpecimen, 2> densityReadings(const store::Cursor &record);
DensityLimits densityLimits(const store::Cursor &record);

// The forms `agg40` ("골재밀도흡수", coarse aggregate by the wire basket) and `sand`
// ("잔골재밀도", fine aggregate by the pycnometer) on the test-form base: one window, the
// boxes and print values of each test.
//
// Every recompute (화면계산표시) replaces a temperature by its fall-back, looks up the two
// water densities in `GUNI_MIL` (table slot 7) and stores them, computes and stores the
// densities and absorptions, shows the means, differences and verdicts in their labels and
// fills the print values. A temperature in no band of the table (logged as an error) or a
// zero denominator stops it there: the stored results stay, and the labels and print values
// are blanked so that nothing of another document shows or prints. A verdict needs specimen
// 1's four masses (and specimen 2's when it has any) that do not contradict each other; a
// mass that would contradict its pair is refused, naming both boxes. A blank minimum or
// maximum gives its item "기준 없음", a blank tolerance checks no difference; the overall
// verdict waits for all four items.
//
// Boxes (object names), coarse / fine:
//   masses    건조시료중량, 공기시료중량, 수중철망태, 물속철망태 (1, 2)  /
//             공기시료중량, Embossedfield, 수중철망태, 물속철망태 (1, 2)
//   temperatures 물온도1, 물온도2; limits 기준1-기준4; water densities Text9, Text10
//   SSD density Text3, Text4 / Text1, Text2; absorption Text7, Text8: typed, they run the
//             back-calculation of that box's mass; oven-dry Text1, Text2 / Text3, Text4 and
//             apparent Text5, Text6: display only
// Labels: 표건평균 절건평균 겉보기평균 흡수평균, 표건오차 절건오차 겉보기오차 흡수오차,
// 표건판정 절건판정 겉보기판정 흡수판정; a click on any of them recomputes. The water grid
// `_grid1` lists `GUNI_MIL`; the row clicked turns cyan and its record number goes into
// 현레코드위치1.
//
// Print values, coarse: v_G1 v_G2 G11 G22 G31 G32 v_G3 v_G4 (per specimen oven-dry, SSD,
// apparent density, absorption), v_G5 v_G6 G51 G61 (differences), P1-P4 (mean texts SSD,
// oven-dry, apparent, absorption), pan2 pan pan11 pan1 (verdicts) and the global jong_pan.
// Fine: the same with v_g2, v_g4, p1-p4, without v_G5 and v_G6, with jong_pan1 (0 or 1).
class DensityForm : public documents::TestForm {
    Q_OBJECT
public:
    DensityForm(DensityMethod method, store::Session &session, QWidget *parent = nullptr);

    DensityMethod method() const { return method_; }
    // The back-calculation by name: both specimens' in-water and oven-dry masses from the
    // SSD densities and absorptions as stored, then the recompute. A mass that cannot be a
    // reading writes nothing and tells the user.
    void ctrla();

    QLineEdit *edit(const QString &objectName) const;
    QLabel *label(const QString &objectName) const;
    WaterDensityGrid *waterGrid() const { return waterGrid_; }

protected:
    void compute() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;
    // No document, a recompute that failed or could not finish: the mean, difference and
    // verdict labels and the print values are emptied.
    void clearResults() override;

private:
    // user -> record
    void ssdTyped(int specimen);
    void absorptionTyped(int specimen);
    // record -> labels and print values
    void showResult(const DensityResult &r);
    // The check of the mass box of `prefix` (gswt, gcsw, dswt, cwt) of `specimen`: the masses
    // of a specimen that must not contradict each other.
    ReadingCheck massCheck(const QString &prefix, int specimen);

    std::optional<double> waterDensity(double temperature) const;
    void buildHeader();
    void buildSpecimenTable();
    void buildLimits();
    void buildWaterGrid();
    void placeBaseControls();
    void setEntryOrder();
    void tellRefused(const QString &why);

    DensityMethod method_;
    QList<WaterDensityRow> water_;
    QList<qint64> waterRecnos_;
    WaterDensityGrid *waterGrid_ = nullptr;
};

}  // namespace vmz::aggregate
