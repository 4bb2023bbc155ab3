#pragma once

#include "aggregate/busunip_calc.h"
#include "aggregate/density_calc.h"
#include "documents/TestForm.h"

#include <QList>

class QLabel;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::aggregate {

// The table `busunip` of ZNQC_KDBF, one row per document: the aggregate header with the
// producing plant `chae`, per specimen the masses `cwwt`, `cwt`, `gcsw`, the water
// temperature `w_on` and unit mass `wunit`, the oven-dry densities `aa2`, `bb2`, and the
// texts `fbi` (remark of the container factor), `ubi` and `sbi` (the two lower limits).
store::TableDef busunipTableDef();
void ensureBusunipTable(store::Database &database);

std::array<BusunipSpecimen, 2> busunipReadings(const store::Cursor &record);

// The form `busunip` (the particle shape of crushed sand).
//
// Every recompute replaces a temperature outside 4 to 30 by 20, takes the water unit masses
// from the bands of `GUNI_MIL` (table slot 7; specimen 2 only when cwwt2 is not 0; no band
// keeps the stored one) and stores them, and shows the water masses, container factors, unit
// volume masses and solid volumes with their means (blank for what was not measured) and
// the two verdicts, as the certificate prints them: each waits until specimen 1 (and a
// specimen 2 begun) is weighed, and says "기준 없음" for a limit text without a number.
// Boxes 용기물무게1/2, 용기무게1/2, 시료무게1/2 (masses in kg, as their captions say; an empty
// container heavier than the filled one is refused, naming both), 물온도1/2, 물단위1/2,
// 절건비중1/2 and the remarks 용기계수비고, 단위중량비고, 실적비고; labels 물무게1/2,
// 용기계수1/2, 단위중량1/2, 단위중량평균, 실적율1/2, 실적평균 (a click recomputes), and the
// verdicts 단위중량판정, 실적판정.
// Print values v_G1-v_G8, p1-p10 (numbers), P_U, P_S (verdict words).
class BusunipForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit BusunipForm(store::Session &session, QWidget *parent = nullptr);

    QLabel *label(const QString &objectName) const;

protected:
    void compute() override;
    // No document, or a recompute that failed: its labels, the boxes it fills and its print
    // values are emptied.
    void clearResults() override { clearShownResults(); }
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;

private:
    void showResult(const BusunipResult &r);

    QList<WaterDensityRow> water_;
};

}  // namespace vmz::aggregate
