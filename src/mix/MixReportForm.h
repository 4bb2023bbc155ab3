#pragma once

#include "documents/TestForm.h"

class QCheckBox;

namespace vmz::documents {
class MixSelector;
}

namespace vmz::mix {

// The table `baehapsu` of ZNQC_KDBF, created when missing: the document (docuno, tdate, cdate,
// jdate, tno, bdate, msx, sno, type, nap_code, nap, hjang, tester, confirmer, bigo), the
// designated items uwet, sangwc, sangwc_1, sangwc1, sangwc_2, sangce, sangce1, the fields of
// the pages 배합0 and 배합1 and of the material blocks c_, s_, g_, f_ (three materials) and
// a_ (five).
store::TableDef baehapsuTableDef();

// The mix proportion report `baehapsu` ("배합보고서", "배 합 보 고 서"): one order of concrete
// stated for a customer from one specified mix (series msx, code sno).
//
// Controls: the document grid; the shipment grid `_grid1` (출하현황) with 출하일자1 (tdate,
// entering it reads the day's orders again) and "현장명입력" (data_입력1); 배합명1, 현장명1,
// 시험자1, 확인자1; 시험일자1 ("작성 일자", tdate) and 발급일자1 ("발급 일자", bdate); 비고
// (bigo, recomputes); the unbound tick 지정사항인쇄안함; the quantity block G1 G2 S1-S3 C1-C4
// W1-W3 A1-A4 (boxes without a field); the tab strip `배합탭` with the pages 배합0, 배합1,
// 배합시멘, 배합잔골, 배합골재, 배합혼화, 배합ad made by class name.
//
// The recompute: mmsx, ssno (the series shown); the mix by findSpecifiedMix ("해당 배합자료가
// 없습니다!" when none: every value 0); WWC, SSA, SIG1-4, SIS1-3, SIC1-5, SIW1, SIW2, SIAD1-10;
// UUTW the mix's utw, or the fourteen-column sum written into a utw of 0 (committed through
// commitMixTable: a refused lock shows "저장 대기"); the quantity block and the boxes 골재치수,
// 호칭강도, 슬럼프, 단위용적질량 of 배합1; unless 지정사항 is 1 the designated items
// (mixreport::designatedItems).
//
// The older form `baehapsu_or` is this class with the flags of MixReportVariant::older().
struct MixReportVariant {
    bool quickPrint = true;        // FormInit and the Q buttons
    bool shipmentGrid = true;      // 출하일자1, _grid1, 현장명입력; false: the list "송  장 입력"
    bool issueDateBound = true;    // 발급일자1 on bdate; false: unbound
    bool fourthAdmixture = true;   // the box A4
    bool remarkRecomputes = true;  // 비고 recomputes when left
    bool numberStep = true;        // the dates and tno follow docuno
    bool seriesShown = true;       // the recompute shows the series in 배합명1
    bool fillUnitMass = true;      // a utw of 0 is filled with the sum
    bool pageValues = true;        // the four boxes of 배합1 are filled
    bool errorGuard = true;        // the recompute runs under the error guard
    bool usesMix = true;           // mde_use 1 at load; false: mde_use left as it is
    bool ownList = false;          // the panel "서류 현황": columns 90, 70, 90, 135 in 맑은 고딕, row shown cyan
    QString newCaption = QStringLiteral("입력");
    QString testDateCaption = QStringLiteral("작성 일자");
    QString issueDateCaption = QStringLiteral("발급 일자");
    static MixReportVariant live() { return {}; }
    static MixReportVariant older();
};

class MixReportForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit MixReportForm(store::Session &session, QWidget *parent = nullptr);
    MixReportForm(const MixReportVariant &variant, store::Session &session, QWidget *parent = nullptr);

    const MixReportVariant &variant() const { return variant_; }
    QCheckBox *designatedTick() const { return tick_; }
    // The tick 지정사항인쇄안함: ticked, the designated items of the current report become 0 and
    // 지정사항 1; cleared, 지정사항 0; then the recompute.
    void designatedTicked(bool ticked);
    // "현장명입력": data_입력1 for the chosen order, then the document grid takes the focus.
    void 현장명입력();
    // "송  장 입력" of the older form: data_입력 with mode 0 (the site list), then the customer
    // picker's init, the mix-code check, the last document and the recompute.
    void 송장입력();

protected:
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void compute() override;
    void clearResults() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildPages();

    MixReportVariant variant_;
    documents::MixSelector *mix_ = nullptr;
    QCheckBox *tick_ = nullptr;
    bool listsRead_ = false;
    bool mixWaiting_ = false;  // the last unit mass written waits for the mix table's lock
    QString toldMissing_;      // document, series and code last told without mix data
};

// Registers the pages 배합0, 배합1, 배합잔골, 배합골재, 배합혼화 and 배합ad by class name.
void registerMixReportPages();
// The factories of baehapsu (배합 보고서, 3.1) and baehapsu_or (by name only).
void registerMixReportForms();

}  // namespace vmz::mix
