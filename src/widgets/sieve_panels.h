#pragma once

#include "aggregate/BlendGrid.h"
#include "aggregate/sieve_sheet.h"

class QLabel;

namespace vmz::documents {
class TestForm;
}

// The grading tables of the older library, one design over the blend forms' sieve panel with
// two limit columns on the current row of JONG (table slot 4):
//   nipdo25 (Newgr25: nine sieves and the pan, document NEWGR25) and nipdo5 (Newgr5: seven
//   sieves and the pan, NEWGR5), the sieve tables " < 체 가 름 통 과 율 표 > ";
//   the grading blocks "입도시험" of the acceptance sheets ipdo1 (Grade25, GRADE25) and
//   ipdo2 (Grade5, GRADE5), which show only the mass and passing columns.
// Members:
//   남은량n  the retained mass JRn of the document; a typed mass runs the host's
//            골재그래프표시. A click runs it too on rows 1 and 5 of nipdo25 and on every
//            row of ipdo2; on rows 5 and 6 of ipdo1 only a click runs it (leaving keeps the
//            mass for the next save).
//   통과율n  the passing percentage the host shows; one the user typed runs the
//            back-calculation of the table (ga_newgr25, ga_newgr5, ga_grade25, ga_grade5
//            with ddocuno) on this panel, then, on the nipdo25 pan row, the host's
//            골재그래프표시 once more. A click, or leaving it unchanged, rewrites no mass
//            (ipdo1: a click runs nothing).
//   상한n, 하한n  SAn and HAn of the JONG row, 0 to 100 (the sieve tables one decimal, the
//            acceptance sheets whole percent), the lower not above the upper; a refused limit
//            shows the stored one again. The sieve tables commit typed limits (sj_save, under
//            the lock) when the box is left where the shared data folder sha_d is not on
//            drive C, and recompute; the acceptance sheets only keep them in JONG's buffer.
//            Every kind commits them when the focus leaves the panel (or the focus scope, see
//            setFocusScope). A refused lock keeps them pending and shows the notice
//            기준저장대기 ("저장 대기") until a commit succeeds.
// The panel is the sieve sheet the back-calculation works on (SieveSheetForm): it takes the
// sample mass and the passing percentages from its boxes and writes masses and zeroed limits
// through them; its regrade is the host's 골재그래프표시.
namespace vmz::widgets {

class SieveTablePanel : public aggregate::BlendGrid, public aggregate::SieveSheetForm {
    Q_OBJECT
public:
    SieveTablePanel(aggregate::SieveSheet kind, documents::TestForm &host, QWidget *parent);

    aggregate::SieveSheet sieveSheet() const override;
    store::Session &sheetSession() override;
    double shownSampleMass() const override;
    std::optional<double> shownPassing(int row) const override;
    double storedMass(int box) const override;
    void writeLimit(const aggregate::LimitEdit &edit) override;
    void writeMass(int box, double grams) override;
    void regrade() override;
    QObject *sheetForm() override;

    // Commits JONG under the lock (sj_save); false when the lock was refused.
    bool commitLimits();
    QLabel *waitingNotice() const { return waiting_; }
    // The widget the focus must leave before the limits are committed: the panel itself
    // unless a sheet that holds it says otherwise.
    void setFocusScope(QWidget *scope) { scope_ = scope; }
    // A limit as its box shows it (one decimal on the sieve tables, whole percent on the
    // acceptance sheets).
    QString limitText(double percent) const;

private:
    void showLimits();

    aggregate::SieveSheet kind_;
    documents::TestForm &host_;
    QLabel *waiting_ = nullptr;
    QWidget *scope_ = this;
};

}  // namespace vmz::widgets
