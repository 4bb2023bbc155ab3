#pragma once

#include "concrete/air_log_calc.h"
#include "documents/TestForm.h"

class QTabWidget;

namespace vmz::store {
class Cursor;
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::documents {
class ShipmentPage;
}

namespace vmz::concrete {

// The table `AIR` of ZNQC_KDBF, one row per check, the rows of a document sharing docuno:
// the header (tdate, cdate, tno, mix msx/sno/type, customer nap_code/nap, tester man/m_code,
// confirmer hman/h_code), the plant line bp, the truck cno, the time, and per item the
// reading and its window: slump ± (slisa, slmi), air ± (airisa, airmi), chloride at most
// yumisa, temperature from conisa to below conmi. No verdict is stored.
store::TableDef airTableDef();
void ensureAirTable(store::Database &database);

// The readings of a row of `AIR` (or of its print copy) as the judgement takes them.
AirRow airRow(const store::Cursor &row);

// The verdict columns the print copy of a log carries for each of its rows.
inline const QStringList kAirRowVerdicts = {QStringLiteral("sl_hap"), QStringLiteral("ar_hap"),
                                            QStringLiteral("ym_hap"), QStringLiteral("on_hap"),
                                            QStringLiteral("jo_hap")};
// The column of the print copy that marks a row of the document ("1"): the empty rows that
// fill the day sheet lack it and print no window signs.
inline const QString kAirRowMark = QStringLiteral("row_mark");
// Writes the five verdict words of the row into those columns, and the mark.
void judgeAirPrintRow(store::Cursor &row);

// The air, slump and temperature log `air` ("공기량시험"), a multi-row document judged on its
// current row: verdict labels SL_HAP, AR_HAP, YM_HAP, ON_HAP and JO_HAP.
//
// Boxes that recompute when left: 측정시간 (time), 슬럼프결과 (slump), 슬럼프이상 (slisa; a
// double click puts the nominal slump BE_SLMP into it), 슬럼프미만 (slmi), 공기량결과 (air),
// 공기량이상 (airisa), 공기량미만 (airmi), 염화물결과 (yum), 염화물이상 (yumisa),
// 콘크리트온도 (ondo), 콘크리트온도이상 (conisa), 콘크리트온도미만 (conmi). Plain: 서류번호,
// 로트번호 (tno), 차량번호 (cno), 구분 (bp). An item is judged only when measured against a
// window given in the row (air_log_calc.h); a temperature window whose lower bound is above
// its upper bound is refused naming both boxes. The tab "P:출하현황" below the document grid
// holds the shipment page.
// Report values: BE_SLMP, BE_SLMP1, BE_SLMP2, BE_AIR1, BE_AIR2, BE_YUM, BE_CON1, BE_CON2,
// SL_PAN, AR_PAN, YM_PAN, ON_PAN, jo_pan.
class AirForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit AirForm(store::Session &session, QWidget *parent = nullptr);

    // A double click on 슬럼프이상: the nominal slump of the last recompute into slisa.
    void takeNominalSlump();
    QTabWidget *pages() const { return pages_; }
    documents::ShipmentPage *shipmentPage() const { return shipments_; }

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void buildJudgement();

    QTabWidget *pages_ = nullptr;
    documents::ShipmentPage *shipments_ = nullptr;
    QWidget *nominalSlumpBox_ = nullptr;
};

}  // namespace vmz::concrete
