#pragma once

#include "documents/TestForm.h"
#include "platform/store/field.h"
#include "weighing/scale_check_calc.h"

class QTabWidget;

namespace vmz::documents {
class BatchPage;
class FieldListBox;
}  // namespace vmz::documents

namespace vmz::store {
class Cursor;
}

namespace vmz::weighing {

// The table DONGSIN of ZNQC_KDBF, created when missing: one row per batch or truck examined,
// rows of one docuno one document. docuno, tdate, cdate, tno, man, m_code, nap, nap_code,
// msx, sno, type, bp (1 or 2), m3 (N 6.2), ti (C 5, HH:MM), cno, hon, slug, the moisture
// settings ps1-ps3, pg1-pg4 and the cross fractions g1s1-g3s3, s1g1-s3g3; per item the
// recorded values go1-go4, sa1-sa3 (N 8.1), ce1-ce4, wa1-wa3 (N 8.1), ae1-ae4 (N 7.2), the
// monitor values su1-su18 (N 8.2), minimum divisions mm1-mm18 and allowed errors ar1-ar18
// (N 6.2, kg) and the verdicts pa1-pa18 (C 8, wide enough for "기준없음").
store::TableDef dongsinTableDef();

// The reliability input of a DONGSIN row: its monitor and recorded values, allowed errors
// and plant line.
ReliabilityInput reliabilityInputOf(const store::Cursor &row);

// The weighing reliability check `dongsin` ("계량신뢰도", "계량기 신뢰도 검사"): a multi-row
// document comparing the panel's monitor values with the recorded batch values of 18 items.
//
// Header: 시험일자1, 배합명1 (mix selector), 시험자1, "B/P호기" (the list `bp` with "1호기" and
// "2호기", a choice writes bp and recomputes), "혼  합  량" (`m3`, mask 9.99). The item table
// `항목`: per item k a row labelled by its item with the monitor box `su`k, the recorded box
// (its field's name), the difference `수치오차`k (shown, not stored), `mm`k, `ar`k and the
// verdict `pa`k; every one of them recomputes when left. "연속입력" with its note, the tab
// "G:계량데이타" with the batch page, whose "계량값입력" runs the batch-record import.
//
// The recompute: judgeReliability on the current row; pa1-pa18 stored; the report values
// su, ge, oc (18 texts), er (18 numbers), AAR (the allowed errors), BBP, MM3, tti and JPAN;
// X is 1 while the form is open.
class DongsinForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit DongsinForm(store::Session &session, QWidget *parent = nullptr);

    documents::BatchPage *batchPage() const { return batch_; }
    documents::FieldListBox *lineBox() const { return line_; }
    // The weighing forms' moisture method (pressSurfaceMoisture), at the batch time ti; this
    // form places no page 표면수 of its own.
    void 표면수();

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    // The first document stands on plant line 1.
    QVariantMap firstDocumentValues() const override;

private:
    documents::BatchPage *batch_ = nullptr;
    documents::FieldListBox *line_ = nullptr;
    QTabWidget *tabs_ = nullptr;
};

// The factory of dongsin and the per-row judgement of its print.
void registerDongsinForm();

}  // namespace vmz::weighing
