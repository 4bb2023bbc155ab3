#pragma once

#include "aggregate/lot_tests_calc.h"
#include "documents/FramedTestForm.h"

#include <QList>

class QCheckBox;
class QTabWidget;

namespace vmz::aggregate {

// The table `YUM` of ZNQC_KDBF: the frame's common fields; per titration run the oven-dry
// mass wtest1/2, the water added ctest1/2 and titrated dtest1/2, the silver nitrate used in
// the test atest1/2 and in the blank btest1/2, the chloride content YUMAVE1/2 (%, stored
// unrounded); the limit KIJUN (%); the electrode readings ion1-5 (%), their takers cm1-5
// and times ti1-5; the instrument gigi; use_chk, true when the certificate prints the
// titration, false for the electrode readings.
store::TableDef yumTableDef();

// The form `yum` ("잔골재염화"): the chloride content of a fine aggregate by titration (two
// runs judged strictly below KIJUN) and by an ion electrode (up to five readings averaged).
//
// Page frame pf1: page 1 "질산은적정법시험" with the titration boxes 절건무게1/2, 가한물량1/2,
// 적정물량1/2, 질산은소비량1/2, 바탕질산은소비1/2, the results 염화물량1/2 (plain boxes: a
// value typed there is replaced at once; blank for a run not made) and the limit Embossedfield3; page 2 "이온전극측정시험"
// with 측정자1-5, 측정값1-5, 시간1-5 and 기기명. Every box recomputes on leaving. The labels
// 평균6 (p6) and 측정값평균 (p7) recompute on a click; 판정 on page 1 shows the titration's
// verdict as the certificate prints it. The tick box Check1 (outside the page
// frame) shows use_chk of the document the form opens on; a click writes use_chk without a
// recompute and brings the page of the chosen method forward.
//
// Print values: p1-p7, HAPBU (the titration verdict), YUMAVE1/2 (each run's result as its
// box shows it), type (""), use_titr (1 when the
// certificate prints the titration: the ticked method, or the other one when only it was entered).
class YumForm : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit YumForm(store::Session &session, QWidget *parent = nullptr);

    QTabWidget *pages() const { return pages_; }
    QCheckBox *methodBox() const { return check_; }

protected:
    void compute() override;
    void declareReportVariables() override;

private:
    // The readings of titration run k (1 or 2) of the document shown.
    ChlorideRun runOf(int k);
    // The caption of Check1 and the page of pf1 for the method ticked.
    void showMethod(bool titration);

    QTabWidget *pages_ = nullptr;
    QCheckBox *check_ = nullptr;
};

}  // namespace vmz::aggregate
