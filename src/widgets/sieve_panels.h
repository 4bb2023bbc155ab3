#pragma once

#include "aggregate/BlendGrid.h"
#include "aggregate/sieve_sheet.h"

class QLabel;

namespace vmz::documents {
class TestForm;
}

// The sieve tables of the older library, nipdo25 (coarse: nine sieves and the pan, document
// NEWGR25) and nipdo5 (fine: seven sieves and the pan, NEWGR5): the sieve panel of the blend
// forms with two limit columns on the current row of JONG (table slot 4).
//   남은량n  the retained mass JRn of the document; a typed mass runs the host's
//            골재그래프표시.
//   통과율n  the passing percentage the host shows; one the user typed runs the
//            back-calculation of the table (ga_newgr25 / ga_newgr5 with ddocuno) on this
//            panel, then, on the coarse pan row, the host's 골재그래프표시 once more. A click,
//            or leaving it unchanged, rewrites no mass.
//   상한n, 하한n  SAn and HAn of the JONG row, whole percent 0 to 100, the lower not above
//            the upper; a refused limit shows the stored one again. Typed limits are
//            committed (sj_save, under the lock) when the box is left where the shared
//            data folder sha_d is not on drive C, and whenever the focus leaves the panel.
//            A refused lock keeps them pending and shows the notice 기준저장대기
//            ("저장 대기") until a commit succeeds.
// The panel is the sieve sheet the back-calculation works on (SieveSheetForm): it takes the
// sample mass and the passing percentages from its boxes and writes masses and zeroed limits
// through them; its regrade is the host's 골재그래프표시.
namespace vmz::widgets {

class SieveTablePanel : public aggregate::BlendGrid, public aggregate::SieveSheetForm {
    Q_OBJECT
public:
    SieveTablePanel(bool coarse, documents::TestForm &host, QWidget *parent);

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

private:
    documents::BoxBinding limitBox(int row, bool upper);
    void showLimits();
    store::Cursor *specRow();

    bool coarse_;
    documents::TestForm &host_;
    QLabel *waiting_ = nullptr;
};

}  // namespace vmz::widgets
