#pragma once

class QWidget;

// The common init of the test forms, run from a form's init once its load has made it the
// current work form (form_name, finame, ddocuno set):
//
// 1. The title bar's logo becomes bmpico/activitl.ico (32 by 32), its title 새굴림 at 16 points.
// 2. On NASATEST, MDESIGN, 원재료조회 and XRSCHART (finame beginning so, any letter case) the
//    buttons Qprint and Qmenu are hidden and the focus goes to the grid named finame;
//    nothing else happens.
// 3. Otherwise Qprint and Qmenu get their help texts, Qprint moves 60 pixels left and Qmenu
//    stands 80 pixels right of it, and the quick-print controls are added around them:
//    부터 and 까지 (both ddocuno), CHK "선택" (unticked), BLA "빈양식인쇄매수", BalSong
//    ("결재용 양식" / "발송용 양식"; "발송용 양식" on HJBHAP), GulJan on GULPYO2 ("잔골재 표면수"),
//    빈양식 (0), FTO "~", PRT "인쇄", and PMess on GRADE25 and GRADE5 (empty); then the form's
//    recompute method 화면계산표시 runs once.
//
// The controls are children of Qprint's parent and carry the names above, so the save step
// and the quick print find them by name. finame1 takes a copy of finame.
namespace vmz::shell {

void FormInit(QWidget *form);

}  // namespace vmz::shell
