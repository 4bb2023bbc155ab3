#pragma once

#include "documents/TestForm.h"

class QPushButton;

namespace vmz::documents {
class DateBox;
}

namespace vmz::weighing {

// The table JAJE of ZNQC_KDBF, created when missing: one document a day. docuno, tdate,
// cdate, tno, the customer and specification of the lot (nap_code, nap, agg), the production
// m3, the tester, per binder 1-5 the stock carried over jce, received ice, used ce, the day's
// stock jance and the counted stock sce (N 10.1), its verdict pa (C 6), and the limits gi1-gi4
// (N 5.1, percent).
store::TableDef jajeTableDef();

// The material usage check `jaje` ("자재사용검사", "자재 사용량 검사"): the day's stock balance
// of the binders C1-C5, judged against the document's two bands (C1 cement: gi1 short, gi2
// over; C2-C5: gi3, gi4) by checkMaterials; the differences `ocha`i and errors `er`i shown
// (and printed) beside the stock; J_PA the document's verdict, shown under 판정 as "종합판정".
//
// Boxes: 서류번호, 로트번호 (tno), 시험일자1, 시험자1, 생산량(㎥) (m3; a double click picks a lot
// from the incoming lot list 수입로트리스트검사 over L_CONTROL in slot 6 and copies it into the
// document by lot_input, then writes the lot's customer, without a recompute), the stock boxes
// (no sign), the limits (percentages), 판정 pa1-pa5. The period 인쇄기간1 ~ 인쇄기간2 (today when
// the form opens) and the report buttons "일자별 자재일보" (JAJE1) and "자재월보" (JAJEM): each
// sets S_TDATE and E_TDATE from the period (an end before the start is refused, naming the
// box) and opens the print dialog for its report; a right click only marks that report for the
// next "출력" or "Q/프린트". finame names the form's table (JAJE) for every other step and
// after every print, cancelled or not. A period no report button has set is today to today.
// The hidden check box "재고량 재계산" does nothing.
class JajeForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit JajeForm(store::Session &session, QWidget *parent = nullptr);

    documents::DateBox *periodStart() const { return from_; }
    documents::DateBox *periodEnd() const { return to_; }
    // The report a right click marked for the next print; "" when none.
    const QString &markedReport() const { return marked_; }

    // The lot pick of 생산량(㎥).
    void pickLot();
    // "일자별 자재일보" / "자재월보": `report` JAJE1 or JAJEM.
    void printReport(const QString &report);
    // A right click on a report button.
    void markReport(const QString &report);
    // "출력": the print dialog for the document, or for the report a right click marked.
    void printDocuments();

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;

private:
    bool takePeriod();
    // The print dialog for the type finame names now; `own` is finame again when it is gone.
    void openPrintDialog(const QString &own);
    void reportButton(const QString &caption, const QString &name, const QString &report, const QRect &at);

    documents::DateBox *from_ = nullptr;
    documents::DateBox *to_ = nullptr;
    QString marked_;
};

void registerJajeForm();

}  // namespace vmz::weighing
