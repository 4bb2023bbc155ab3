#pragma once

#include "documents/TestForm.h"

namespace vmz::mix {

// The table `mwonga` of ZNQC_KDBF, created (or completed) when the form opens: docuno, jdate,
// msx/sno/type, man/m_code, kkgd, kindg, the unit masses ug1-ug4 and us1-us3, the unit prices
// g1g-g3g, s1g-s3g, c1g-c4g, ag1-ag5, the line texts s1-s15 and san1-san15, t_wonga.
store::TableDef mwongaTableDef();

// 배합원가 (배합원가계산): the material cost per m³ of a specified mix, one mix a row, the rows
// of one number one document ("연속입력"). The mix selector 배합명1 ("규 격 명"), 시험자1
// ("작 성 자"), the date box 작성일자1 on jdate, the unit masses (mask 9,999) and prices (mask
// 999,999) recompute; kkgd and kindg only store. The fifteen lines of mix::mixCost show their
// quantity and cost texts in the display boxes on s1-s15 and san1-san15, the total in "원가"
// ("999,999"; t_wonga keeps the number). Print values: the arrays sSI, SAN and dan (6 × 15,
// row-major, the first row filled), T_WONGA and temp_won. mmsx and ssno follow the row
// recomputed; the first recompute puts "1" into an empty series of the last row.
class MwongaForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit MwongaForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;

private:
    void dimensionArrays();
    bool seriesStarted_ = false;
};

void registerMwongaForm();

}  // namespace vmz::mix
