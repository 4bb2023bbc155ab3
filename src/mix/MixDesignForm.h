#pragma once

#include "platform/ui/ribbon_window.h"

#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace vmz::report {
class MapScope;
}
namespace vmz::ui {
class RibbonBar;
}

// The mix design workspace 건축배합설계 (caption "배합설계", title "레미콘 배합설계"): the series
// list on the left, the pages of the series on the right (tabs N page1, Q page2, R page3,
// U page4, E the calculation log 시방계산에러확인), and the buttons of the series: "배합계산"
// (with the start-code box `start`), "재료량조회", "조건 인쇄", "자료인쇄", the formula option
// `공식` and the progress bar `_progressbar1`. Controls carry these names as object names; the
// series list is `mdesign`.
//
// Every page is told to reload (its form method "refresh") when the series changes, and the
// log page after every run. A page class that is not registered leaves its tab empty; the log
// tab then shows the log in a plain read-only box.
namespace vmz::mix {

class MixDesignForm : public ui::RibbonWindow {
    Q_OBJECT
public:
    explicit MixDesignForm(QWidget *parent = nullptr);
    ~MixDesignForm() override;

    // The opening: globals, series list, start code, work button, focus on the list.
    void open();

    QTableView *seriesList() const { return list_; }
    ui::RibbonBar *ribbon() const { return ribbon_; }
    QLineEdit *startBox() const { return start_; }

    // Rebuilds the series list from MDATA (msx, mname, ordered by msx) and goes to the row whose
    // series has the numeric value `series` (none: no row current, mmsx blank); then refreshes.
    void rebuildSeriesList(double series);
    // The list's row changed: mmsx and 현레코드위치 follow, every page reloads.
    void seriesChanged(int row);

    void 배합계산();       // shows the start-code box
    void runFromStart();   // Enter in the start-code box
    void 재료량조회();
    void 조건인쇄();
    void 자료인쇄();
    void chooseFormula(bool building);

    // The print values of the design-conditions sheet for the series (exposed for the
    // sheet's tests): lists PPWC1..PPWC5 and the like, single values.
    static void fillConditionValues(const QString &msx, report::MapScope &values);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void refreshPages();
    void writeRunError(std::exception_ptr error);

    QTableView *list_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QLabel *startLabel_ = nullptr;
    QLineEdit *start_ = nullptr;
    QGroupBox *formula_ = nullptr;
    QRadioButton *building_ = nullptr;
    QRadioButton *civil_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QLabel *waiting_ = nullptr;
    ui::RibbonBar *ribbon_ = nullptr;
    bool filling_ = false;
    bool closed_ = false;
};

// The form factories of 건축배합설계 and the field mix table hjbhap, and the page classes of the
// mix family (page1, the rule table and mix data pages, nasa_page1 to nasa_page3).
void installMixForms();

}  // namespace vmz::mix
