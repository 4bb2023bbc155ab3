#pragma once

#include <QFrame>

namespace vmz::documents {
class TestForm;
}

namespace vmz::drafts {

class SlotGrid;

// The ribbon page 인수검사2: thirteen launch buttons named after the acceptance tests of
// binders, admixtures and water (Ribbonbuttonv5 "고로시멘트 시험", Ribbonbuttonv1 ... v13
// "슬러지함유량시험"), every one opening the mix design workspace 건축배합설계 whatever is
// open, as the main window's tab "A:배합설계" does (one workspace: an open one comes to the
// front). Registered with the ribbon's page registry under 인수검사2.
void registerInspectionMenuPage();

// The container data_show (placed as data_show1): a document list _grid1 of its own over the
// host's table slot 1 with the columns of the older library's plain list (documentListColumns,
// ListKind::Plain) and no highlighted row. Made, and by create(), it goes to the last
// document of slot 1 and sets ddocuno. Moving its current cell (row or column) sets ddocuno
// to the document reached and runs the host's 화면계산표시; 현레코드위치 keeps what the host
// last set. The host finds it under data_show1, never under finame.
class DataShow : public QFrame {
    Q_OBJECT
public:
    DataShow(documents::TestForm &host, QWidget *parent = nullptr);

    void create();
    SlotGrid *list() const { return grid_; }

private:
    documents::TestForm &host_;
    SlotGrid *grid_ = nullptr;
};

}  // namespace vmz::drafts
