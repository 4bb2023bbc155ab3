#pragma once

#include "weighing/BatchCheckForm.h"
#include "weighing/ResultGrid.h"

namespace vmz::weighing {

// The table DONG of ZNQC_KDBF, created when missing: one row per batch, rows of one docuno one
// document. The batch check fields, jdate, and for the print the row verdict s_pa and the row
// number cntnum.
store::TableDef dongTableDef();

// The batch weighing inspection report `dong` ("동하중검사", "동하중 검사 성적서"): each row one
// batch of one truck, its weighed quantities against the targets for its volume, judged
// against dong1 with "적  합" / "부적합 ". A multi-row document printed five rows a page.
//
// The batch check frame (BatchCheckForm) with the result grid `_grid1` over the workstation's
// 공정관리기초 (slot 10, the rows tagged "dong", 20 columns): a "계량" cell writes the item's
// weighed field (a sign refused) and recomputes; the column W shows the total water. "기준치"
// opens GiDong over dong1.
//
// The recompute (under the error guard, which logs): a volume of 0 is told ("m3값이 0입니다!")
// and stored as 6; inspectBatch with the current limits of dong1; su1-su23, pa1-pa23 (pa11 and
// pa12 blank, pa19 the total water) and the print slots stored; the grid filled.
class DongForm : public BatchCheckForm {
    Q_OBJECT
public:
    explicit DongForm(store::Session &session, QWidget *parent = nullptr);

    ResultGrid *resultGrid() const { return grid_; }

protected:
    void compute() override;
    void clearResults() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;

private:
    ResultGrid *grid_ = nullptr;
};

// The factory of dong.
void registerDongForm();

}  // namespace vmz::weighing
