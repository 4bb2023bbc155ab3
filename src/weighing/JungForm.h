#pragma once

#include "documents/TestForm.h"
#include "platform/store/field.h"

#include <QList>

class QTabWidget;

namespace vmz::weighing {

class StaticLoadPage;

// The table JUNG of ZNQC_KDBF, created when missing: one row per document. docuno, tdate,
// cdate, tno, m_code, man, gumman (C 20, ten typed characters); per scale and step the set
// loads SG11-SG46 (row 4: cement scale 4), SS11-SS36, SC11-SC36, SW11-SW26, SA11-SA66 and
// the readings G11-G46, S11-S36, C11-C36, W11-W26, A11-A66 (N 8.2); the permitted errors
// GIG1-GIG3, GIS1-GIS3, GIC1-GIC4, GIW1, GIW2, GIA1-GIA6 (N 5.2, percent).
store::TableDef jungTableDef();

// The static-load test `jung` ("정하중검사", "정하중 검사 성적서"): one document a row, the
// accuracy of the plant's eighteen scales in six steps each.
//
// Header: 시험일자1 (date box on tdate; the recompute sets it back to the date of docuno),
// 시험자1 (tester picker) and 확인자 (a plain box on gumman: leaving it recomputes nothing).
// Grid jung: "서류번호" docuno 90, "시험일자" tdate 140, "시험자" man 240. The page frame
// `pf1` holds "G:골재/잔골재" (j_ha), "C:시멘트/물" (j_ha1) and "H:혼화제" (j_ha2), all made at
// opening, the first shown.
//
// The recompute judges the 108 steps (judgeStaticLoad) and puts each error text and verdict
// into the report arrays og/pg (4 x 6, row 4 cement scale 4), om/ps, oc/pc (3 x 6), ow/pw
// (2 x 6) and oa/pa (6 x 6), place (row - 1) x 6 + step, and into the plain globals array +
// row + step (og11 ... pa66) the layout prints, then fills the result boxes of every page.
// Nothing is stored: the arrays and globals live while the form is open.
class JungForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit JungForm(store::Session &session, QWidget *parent = nullptr);

    QTabWidget *pages() const { return pages_; }
    StaticLoadPage *page(int index) const { return pageList_.value(index); }
    // The weighing forms' moisture method (pressSurfaceMoisture); this form places no page
    // 표면수 and JUNG holds no moisture field, so it writes nothing here.
    void 표면수();

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;

private:
    QTabWidget *pages_ = nullptr;
    QList<StaticLoadPage *> pageList_;
};

// The factory of jung.
void registerJungForm();

}  // namespace vmz::weighing
