#pragma once

#include "mix/NasaPrintForms.h"

#include <QString>

namespace vmz::store {
class Session;
}

// The older back-page, mix-table and report-page prints, kept beside insu_backprt, prt_mdes
// and prt_nasatest, which they run with their own differences. Nothing calls them; a caller sets the globals the live
// programs read.
namespace vmz::drafts {

// The test the older back-page print takes in `slot` (1 to 7) for the summary `o_finame`
// (GRADE5 or GRADE25): SAND / AGG40, jumto, yugi, YUM, ANJUNG2 / ANJUNG, GUNIT, IPTEST, the
// same for either summary but slots 1 and 5; "" for any other slot or summary.
QString olderSlotTest(const QString &o_finame, int slot);

// insu_backprt_org: for each slot 1 to 7 whose flag 인수 is 1, the back pages of
// olderSlotTest through the live frame (printAttachedTest) with the summary's approval boxes
// as they stand. The extracts the search does not write for this summary are written first
// from this lot's rows (o_docuno): in_JUMTO for either summary, in_IPTEST for a fine one.
// Then the summary's print settings (the fine item flags, prt_jong 1, 체개수 7, 검사종류 1),
// its table opened again in slot 1 (openFormTable, finame its alias) on the first document
// whose number begins with o_docuno, ddocuno and 현레코드위치 on it, and the open form's
// document grid built again and its 화면계산표시 run. Any other summary: nothing happens.
void insu_backprt_org(store::Session &session, const QString &o_finame, int prt_view);

// prt_mdes_170522: prt_mdes with its preview not zoomed.
void prt_mdes_170522(int prt_view);

// prt_ynasa: prt_nasatest with the pages of the folder of 인쇄양식 (print, print_j, print_k),
// 인쇄양식 left as it is, the shift by top_margin alone, the preview not zoomed, one working
// copy a page (PRT_DOCU<n> in this running copy's part of that folder, the last page's erased
// afterwards), and ddocuno set to the printed document's number. A ddocuno no row of slot 1
// holds prints nothing and is told; a page layout missing from the folder stops the run
// before any page prints. finame is "NASATEST" afterwards, as after prt_nasatest.
mix::NasaPrintVariant ynasaVariant();
void prt_ynasa(int prt_view, int page_no);

}  // namespace vmz::drafts
