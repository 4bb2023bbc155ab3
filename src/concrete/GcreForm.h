#pragma once

#include "documents/TestForm.h"

class QLabel;
class QLineEdit;

namespace vmz::documents {
class DateBox;
}

namespace vmz::concrete {

// The specimen register form `gcre` ("공시체대장", title "공시체관리 대장") over the view
// 공시체대장 of the local shipping database, row-buffered, listing the rows whose sampling
// date lies in the period (read again at opening and after "입력").
//
// A visit of another row writes its 7- and 28-day test dates (cdate + 7, + 28) and sets
// v_date from its number. The recompute copies the period boxes 시작일자 and 종료일자 into
// start_date and end_date, stays on the current row, names its mix (mmsx, ssno) and shows
// its photo: remk + ".jpg" from img of the program folder, else asked for from the photo
// server off the UI thread (requestPhoto: once a run), shown when it arrives while its row
// is still shown; a name that is not a plain file name shows and fetches nothing. The base
// then commits.
//
// The tick boxes serve as buttons (every click acts):
//   "압축강도성적서 불러오기 (제작일 = 출하일자)"  the certificates whose shipping date is the
//       row's sampling date, in the window "압축강도성적서 데이터 선택입력" (Esc cancels); the
//       chosen one gives the row its number, customer, site, mix, issue date, tester, set
//       means (sum / 3), lot text, volume and first readings.
//   "출하량입력"  the shipped volume of the chosen shipment (t1_chul) into lot, 7 wide.
class GcreForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit GcreForm(store::Session &session, QWidget *parent = nullptr);

    void certificateImport();
    void shippedVolumeInput();

protected:
    void compute() override;
    void clearResults() override;

private:
    void buildBoxes();
    void visitRow();
    void showPhoto();
    // The photo file of the row shown (remk + ".jpg" as a plain name), "" for none.
    QString shownPhoto();

    documents::DateBox *from_ = nullptr;
    documents::DateBox *to_ = nullptr;
    QLabel *photo_ = nullptr;
    QLineEdit *msg_ = nullptr;
    qint64 visited_ = 0;  // the row of the last recompute
};

}  // namespace vmz::concrete
