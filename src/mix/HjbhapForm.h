#pragma once

#include "documents/FieldMixHost.h"

class QComboBox;

namespace vmz::mix {

// The table `hjbhap` of ZNQC_KDBF, created when missing: docuno, tdate, cdate, jdate, tno,
// nap/nap_code, hjang, man/m_code, hman/h_code, t_hh and t_mm (C 2, the batch time), bp,
// bigo, and the field-mix fields of the hosts (documents::fieldMixFields).
store::TableDef hjbhapTableDef();

// The field mix table `hjbhap` ("현장배합표1", "현장배합설계표"): one delivery of a specified mix to
// a customer's site, its specified row (시방g1 ... 시방a4) and its field row (현장g1 ...
// 현장a4), corrected by the field-mix correction for grading overlap, surface moisture,
// dilution water and recycled water, then W1 raised by the sludge share of W2.
//
// Header: 서류번호, the mix selector 배합명1 ("규 격 명"), the customer-and-site picker 현장명11,
// the date boxes 시험일자1 and 출하일자1 (tdate) and 시험일자2 ("작성일자", jdate), 시험자1, 확인자1;
// the style list 양식종류 ("양식1" ... "양식3", H_양식, "양식1" at every opening); 슬러지농도 (slug)
// and 회수수사용비율 (susu1), mask 99.9; the moisture boxes of the frame; 혼합시간 t_hh ":" t_mm,
// 호기 (bp) and 비고 (bigo), which only store; the button 새로고침. The frames of the host
// (FieldMixHost).
//
// The recompute: the admixture print slots P_AT1-4, P_AD1-4, P_AD11-14 reset; mmsx, ssno,
// t_hh1, t_mm1, bbp (ad), sslug (slug); a mix code the series does not hold computes nothing
// (the results are cleared); otherwise the correction (runFieldMix with H_양식), the
// specified row from o_sibang, the sludge step on h1_sibang(11), the field row, the print
// slots (binders and admixtures batched as specified; W3 always 0). Both rows are also the
// print values 시방g1 ... 시방a4 and 현장g1 ... 현장a4 of the layouts HJBHAP, HJBHAP1 to 3.
class HjbhapForm : public documents::FieldMixHost {
    Q_OBJECT
public:
    explicit HjbhapForm(store::Session &session, QWidget *parent = nullptr);

    QComboBox *styleList() const { return style_; }

protected:
    void compute() override;
    void clearResults() override;

private:
    void styleChosen(int index);

    QComboBox *style_ = nullptr;
};

// The factory of hjbhap (현장 배합표1, 3.2.현장배합설계표1).
void registerHjbhapForm();

}  // namespace vmz::mix
