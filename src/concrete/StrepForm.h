#pragma once

#include "documents/TestForm.h"

#include <QStringList>

class QButtonGroup;
class QLabel;
class QTabWidget;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::concrete {

// The table `STREP` of ZNQC_KDBF, one row per compressive-strength certificate: number,
// lot number tno, shipping date tdate (cdate follows it), issue date bdate (jdate its copy),
// customer nap_code/nap, site hjang, attention siman, sampling and test place sanji/place,
// product port, tester and confirmer, the mix msx/sno/type and agg, lot size 출하량, lot,
// remarks bigo, specimen size kongsize0/1, curing susi/yangsang1/yangsang2, early age 강도37,
// the criteria gi_k, gi_sl, gi_sl1, gi_a, gi_a1, gi_y and the readings sl1-3, air1-3, yum1-3,
// s711-s733 (early age) and s211-s233 (28 days). No mean and no verdict is stored.
store::TableDef strepTableDef();
void ensureStrepTable(store::Database &database);

// The certificate form `strep` ("압축강도", title "압축강도 성적서").
//
// The recompute keeps tdate (the shipping date the user picks), sets cdate to it and jdate
// to the issue date, fills the curing defaults, parses `type` into agg, gi_k and gi_sl (a
// nominal strength or slump typed into their boxes that is not the specification's is refused
// with a message naming the box), judges slump, air and chloride by the windows typed in
// gi_sl1, gi_a ± gi_a1 and gi_y (a blank one is filled with its default, 25 ㎜, 4.5 ± 1.5 %,
// 0.30 kg/㎥) and shows the means and verdicts of strength_calc (report values str71-str283,
// 강도총평균, slpan, airpan, yumpan, gang_pan, jong_pan, and the windows judged by hu_sl1,
// gi_air, gi_air1, gi_yum, and the slump criterion as shown, 슬럼프기준).
//
// Below the document grid, the page frame `목록`: on "출하현황" the day's shipments `_grid1`
// under the date box 출하일자1 with "현장명입력" (data_입력1: customer, site, mix, lot size,
// renumbered by the shipping date) and "새로고침"; on "제품검사" the day's product
// inspections `_grid2` with the ticks 측정치1-3 (exactly one stays ticked) and "제품검사입력", which after a Yes copies the chosen inspection row into that
// measurement and recomputes (so the copy is saved through s_save and judged at once).
class StrepForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit StrepForm(store::Session &session, QWidget *parent = nullptr);

    static const QStringList &reportValueNames();

    // The buttons' actions.
    void 현장명입력();
    void 제품검사입력();
    void 새로고침();
    // The ticked measurement, 1 to 3.
    int measurement() const;

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The refusal of a criterion typed into the box `criterion` (gi_k or gi_sl) that is not
    // the one the document's specification gives; "" when it is.
    QString criterionProblem(const QString &criterion, const QString &typed);
    // 조기재령유무: 1 when the early age 강도37 is typed, which the print's early-age rows need
    // for their name.
    void showEarlyAge();
    void buildHeader();
    void buildJudgement();
    void buildLists();

    QButtonGroup *measurements_ = nullptr;
    QTabWidget *lists_ = nullptr;
    QLabel *slumpCriterion_ = nullptr;
    QLabel *strengthVerdict_ = nullptr;
    QWidget *shippingDate2_ = nullptr;
    bool listsRead_ = false;
};

}  // namespace vmz::concrete
