#pragma once

#include <QFrame>

class QPushButton;

namespace vmz::documents {
class TestForm;
}

namespace vmz::widgets {

// The record toolbars of the older library on the host's documents (table slot 1):
//   작업버튼 (Kind::Record, placed as 작업버튼1): 입력, 결제, first / previous / next / last,
//     종료, 인쇄, 삭제, 저장, 참고자료;
//   분석단추 (Kind::Analysis, 분석단추1): the same without 인쇄, members named Command4 ...
//     Command13.
// 입력 adds a document under the next number of today in one locked insert (a full day and a
// refused lock are told): 작업버튼 copies the current document but its number, 분석단추 the
// last one (on XRSCHART with the test date gd1). 결제 and 삭제 open the host's dialogs. The
// moves go to the first, previous, next or last document (ddocuno; at either end they tell so
// and stay); on GRADE and NEWGR hosts they redraw the curve and recompute. 저장 of 작업버튼
// clears the document's busy mark, saves under the lock and returns to 현레코드위치; 저장 of
// 분석단추 also commits the chart rows (table slot 7) of a CHART host and goes to the
// document ddocuno names. 인쇄 opens the print dialog as the host's 출력 does; 참고자료,
// shown on the hosts that list it, tells that it is not built yet. Each ends on the host's
// document grid.
class RecordToolbar : public QFrame {
    Q_OBJECT
public:
    enum class Kind { Record, Analysis };
    RecordToolbar(Kind kind, documents::TestForm &form, QWidget *parent = nullptr);

    QPushButton *button(const QString &member) const;

private:
    void add();
    void go(int step);  // -2 first, -1 previous, 1 next, 2 last
    void save();
    void finish();

    Kind kind_;
    documents::TestForm &form_;
};

}  // namespace vmz::widgets
