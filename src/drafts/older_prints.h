#pragma once

#include <QString>

namespace vmz::store {
class Session;
}

// The older back-page and mix-table prints, kept beside insu_backprt and prt_mdes, which they
// run with their own differences. Nothing calls them; a caller sets the globals the live
// programs read.
namespace vmz::drafts {

// The test the older back-page print takes in `slot` (1 to 7) for the summary `o_finame`
// (GRADE5 or GRADE25): SAND / AGG40, JUMTO, yugi, YUM, ANJUNG2 / ANJUNG, GUNIT, IPTEST, the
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

}  // namespace vmz::drafts
