#pragma once

#include <QWidget>

namespace vmz::store {
class Session;
}
namespace vmz::documents {
class TestForm;
}

namespace vmz::drafts {

class SlotGrid;

// The layout of the fine-aggregate grading sheet that the page newgr5 and the pop-up form
// newgr51 share, built on `on` in member order: the background _gradient1; Ribbontextbox1 to
// 48, the cells of the sieve table (sieve row r, value column c: box 6(r - 1) + c); the
// captions Ribbonlabel1 to 31 (lot data, lot results, the six value columns "잔 류 량(g)" ...
// "하한값(%)", "체 크 기", the rows "10 mm" ... "PAN"); Ribbontextbox49 to 56, the lot data
// beside Ribbonlabel1 to 8, and 57 to 64, the lot results beside Ribbonlabel9 to 16; the
// separators; the document list _grid1. The 64 boxes are bound to nothing and take no focus
// colours: what is typed there is stored nowhere.
SlotGrid *buildGradingSheet(store::Session &session, QWidget *on);

// The page class newgr5 (the form newgr5 is the live sieve-analysis form): the sheet on a
// host form. Its list shows docuno "서류번호", tdate "시험일자", type "규격명" and nap "납품처"
// (the standard document list) with the row of 현레코드위치 cyan, and sets 현레코드위치 to the
// current record when made. Moving to another row sets ddocuno and 현레코드위치 and shows that
// document in the host's boxes; nothing is recomputed. Destroying the page releases the
// globals the live sieve-analysis form declares in its load (G11 ... 체개수, t1-t10, j1-j10,
// p1-p10, UPP, LOW, ayugi, odlg, the sieve and curve-coordinate arrays) and sets work to 0;
// finame, form_name, XD, YD, nButton, P1_Y, Y축한눈금크기 and Y축체한눈금크기 stay.
class Newgr5Page : public QWidget {
    Q_OBJECT
public:
    // `parent` sits on the host form.
    explicit Newgr5Page(QWidget *parent);
    ~Newgr5Page() override;

    SlotGrid *list() const { return grid_; }

private:
    documents::TestForm *host_ = nullptr;
    SlotGrid *grid_ = nullptr;
};

// The pop-up form class newgr51: the sheet in a borderless window placed at a point of its
// parent window, closing when it loses activation. Its list is given no columns of its own:
// it shows every field of the table in slot 1. Moving to another row sets ddocuno and
// 현레코드위치, then runs the method 화면계산표시 of this window (ui::setFormMethod), which a
// form made from the class defines.
class Newgr51Popup : public QWidget {
    Q_OBJECT
public:
    Newgr51Popup(store::Session &session, QWidget *parent);

    // Shows the window with its top left corner at `point` of the parent window.
    void popUpAt(const QPoint &point);
    SlotGrid *list() const { return grid_; }

protected:
    bool event(QEvent *event) override;

private:
    SlotGrid *grid_ = nullptr;
};

// Registers the page class newgr5 with the ribbon's page registry.
void registerGradingSheetPage();

}  // namespace vmz::drafts
