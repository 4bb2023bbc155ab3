#pragma once

#include "documents/FramedTestForm.h"

class QComboBox;
class QTabWidget;

namespace vmz::moisture {

// The table `PYO1` of ZNQC_KDBF, one document a day as a rule: docuno, tdate, tno, lot, the
// tester man/m_code, sampler cman/c_code and sampling place sanji/sa_code; bp (plant line 1
// or 2), hon (1: fine moisture on the saturated-surface-dry basis, otherwise wet), the hidden
// bigo, goman, bindo; fine runs 1-12 time (C 5), ax, bx, cx, dx (g), bi (density), hy, p;
// coarse runs 1-8 gtime, gax, gbx, gcx, gdx, ghy, gp; 5 mm items 1-10 jtime, jax, jbx, jp,
// cho; gen_mask, the runs holding drawn readings (MoisturePages.h). Masses N 7.1,
// densities N 5.3, moistures and percentages N 5.1.
store::TableDef pyo1TableDef();

// The daily surface-moisture log `pyo1` ("표잔통측정"). Header 서류번호, 시험일자1, 시험자1,
// 채취자1, 채취장소1, Ribbontextbox1 (tno) and the plant line `Combo4` ("1호기", "2호기":
// the current document's bp; a choice writes bp and recomputes, whose save is the one
// commit; a bp of 0 at opening becomes 1; "2호기" without documents). Two tab strips whose
// pages are made at opening by class name and reached by name: `측정` with "A:G1표면"
// 표면수g1, "B:G2표면" 표면수g2, "C:S1표면" 표면수s1, "D:S2표면" 표면수s2, "E:S3표면" 표면수s3, "F:입도율" 잔류통과율; and
// `판넬` with "P:표면수" 판넬표면수, "Q:입도율" 판넬입도율 (PanelPages.h) and "R:출하현황" the
// day's shipping plan (without its "현장명입력": the log holds no customer).
//
// A run or item whose time holds no digit keeps its readings and drawn mark but is not
// computed: its results are stored as 0 and the status bar names the missing times. The
// recompute stores each fine run's p, coarse run's gp and item's jp and cho from
// the masses (daily_log_calc.h), fills the result boxes of the pages and the print values
// CDX1-12 (D 6.1), CEX1-12 (E 6.2), CFX1-12 (P 4.1), CNX1-8 (N 6.1), CPX1-8 (P 4.1),
// CSX1-10 (passing 5.1), CTX1-10 (residue 5.1); a run or item not made shows and prints none.
class Pyo1Form : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit Pyo1Form(store::Session &session, QWidget *parent = nullptr);

    QComboBox *plantLine() const { return plantLine_; }
    // The page made for the class name, or nullptr.
    QWidget *page(const QString &className) const;

protected:
    void compute() override;
    void clearResults() override;

private:
    void plantLineChosen(int index);
    void showMarks(qint64 mask);

    QTabWidget *measures_ = nullptr;
    QTabWidget *panels_ = nullptr;
    QComboBox *plantLine_ = nullptr;
    bool opened_ = false;
    bool timeNotice_ = false;  // the status bar names runs without their time
};

}  // namespace vmz::moisture
