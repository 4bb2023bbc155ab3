#pragma once

#include "documents/TestForm.h"

#include <QStringList>

class QLabel;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::concrete {

// The table `CUNIT` of ZNQC_KDBF, one row per unit-weight document: the header (docuno,
// tdate, cdate, tno, lot, the mix msx/sno/type, customer nap_code/nap, site hjang, tester
// and confirmer), vehicle `cno`, slump `sl`, air `air`, chloride `ave` (kept for the
// product inspection), the container readings `ys`, `y` (texts), `yvol`, the permitted
// error `ee` (text), two temperature readings (time1, on, lowon, highon, verdict pana;
// time2, on2, lowon2, highon2, panb), the truck weighing `guk`, `juktot`, `gong` and the
// weighing-record values `chk1`, `lno` (as typed).
store::TableDef cunitTableDef();
void ensureCunitTable(store::Database &database);

// The unit-weight form `cunit` ("단위용적질량", title "단위용적질량(중간검사)").
//
// Every recompute sets mmsx and ssno to the document's mix and finds it among the
// specified mixes (table slot 50); a mix without a unit mass `utw` is compared by the sum of
// its quantities (specifiedUnitMass). Nothing is written into the mix. Labels
// 시방중량, 시료중량, 단위용적중량, 오차, 판정, 실중량, 용적, 과부족율, 판정_1; the
// verdict boxes 판정1 (pana) and 판정2 (panb), which take no typing. An item is judged only
// when measured against a limit it has (unit_weight_calc.h); a container heavier than the
// container with its sample, an empty truck heavier than the loaded one and a window's lower
// bound above its upper bound are refused naming both boxes. The tab "P:출하현황" below the
// document grid holds the day's shipments.
class CunitForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit CunitForm(store::Session &session, QWidget *parent = nullptr);

    static const QStringList &reportValueNames();

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;

private:
    void buildHeader();
    void buildReadings();
    QLabel *label(const QString &name) const;
    // The mix's unit mass, written back when it has none; 0 without a mix or lock.
    double unitMassOfMix(double &water);
};

}  // namespace vmz::concrete
