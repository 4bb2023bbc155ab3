#pragma once

#include "concrete/washout_calc.h"
#include "documents/TestForm.h"

#include <QStringList>

#include <functional>

#include <optional>

class QComboBox;
class QLabel;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::concrete {

// The table `wash` of ZNQC_KDBF, one row per wash-out document: the header (docuno, tdate,
// cdate, tno, lot, plant `chae`, addressee `susin`, batching line `bp`, the mix msx/sno/type,
// customer and site, tester, confirmer, sampling place), the readings m1-m4, m6, m9, m10,
// m12, m13 and the air content ma, the computed m5, m7, m8, m11, m14-m16, the unit contents
// mc, ms, mg, mw, the ratios mwc, msa and the deviations oc, os, og, ow (percent) and od
// (kg/m³).
store::TableDef washTableDef();
void ensureWashTable(store::Database &database);

// The wash-out form `wash` ("물씻기시험", title "콘크리트 물씻기시험"). It judges nothing.
// The boxes of computed fields show them and take no typing (the recompute rewrites them);
// a part typed heavier than what it was taken from (m6 above m4, m10 above m9, m13 above
// m12) is refused naming both boxes.
//
// Every recompute sets mmsx and ssno to the document's mix, forms the reference values
// (report values UUTW, SSA, C1, S1, W1, AAD, wwc; the globals g1, t1, t2) and derives every
// computed field from the stored readings. The ten reading boxes (by field name) store what
// is typed without a recompute; a click into one shows the click preview from the boxes'
// values (deviations at 1 decimal) and saves nothing. The deviation boxes oc, os, og, ow, od
// run the back-calculation `ctrla` when left with a changed value. Boxes of computed fields
// by field name (the comparison table's mc, ms, mg, mw, msa; 결과mc ... 결과mw and mwc in the
// result block; 비교m5, 비교ma); reference labels 기준C, 기준S, 기준G, 기준W, 기준단위질량,
// 기준SA, 기준혼화제; the list BP구분. The tab "P:출하현황" holds the day's shipments.
class WashForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit WashForm(store::Session &session, QWidget *parent = nullptr);

    static const QStringList &reportValueNames();
    // The results the print takes from report variables of the same name with a "w" before
    // it ("wm5", "wod"), blank for a result not measured.
    static const QStringList &resultNames();
    // The back-calculation of the readings m4, m6, m12, m13 from the typed deviations; then
    // the recompute. Without the mix, the densities, the container volume or the wash sample
    // (washBackCalcMissing), or when it would need a negative reading, it rebuilds nothing
    // and tells the user why.
    void ctrla();

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;

private:
    void buildHeader();
    int buildReadings(int top);
    void buildComparison(int top);
    void buildResults(int top);
    // The checks of the readings that may not outweigh another (m6 within m4, m10 within m9,
    // m13 within m12); none for the others.
    std::function<QString(const QString &)> readingCheck(const QString &field);
    // The caption of a reading's box, by its field.
    static QString captionOf(const QString &field);
    // The document's mix (mmsx and ssno set to it); none when the series lacks the code.
    std::optional<WashMix> documentMix();
    WashReadings storedReadings();
    void preview();
    void showResult(const WashResult &result);
    void showReference(const WashReference &reference);

    QComboBox *line_ = nullptr;
    WashReference reference_;  // what the last recompute found
    QStringList unmeasured_;   // the results the last recompute had no readings for
    // A box of a result: blank while the result was not measured, 0 when it is.
    documents::BoxBinding shownWhenMeasured(documents::BoxBinding binding);
};

}  // namespace vmz::concrete
