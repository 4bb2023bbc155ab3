#pragma once

#include "documents/FramedTestForm.h"

class QComboBox;
class QTabWidget;

namespace vmz::moisture {

class PlantSettingsFrame;
class PycnometerPage;

// The table `PYO` of ZNQC_KDBF, one record per document: the test header (docuno, dates, tno,
// lot, agg, sanji, man, hman and their codes), ku (plant line, "1" or "2"), nap_code, nap and
// hjang (written by the customer entry only); S1 runs 1-8 and S2 runs 21-28 with time (C 5),
// ax, bx, cx (g, N 6.1); the densities gs1, gs2 (N 5.3); the meter times dx1, dx2, dx21, dx22
// (C 5) and readings ex1-ex4, ex21-ex24 (N 5.2); gen_mask, the runs holding drawn masses
// (PycnometerPage.h).
store::TableDef pyoTableDef();

// The rapid fine-aggregate moisture log `pyo` ("신속수분측정"). Header 서류번호, 로트번호,
// 로트크기, 규격명1, 채취장소1, 시험자1, 확인자1, 입고일자, 채취일자, 시험일자 and the plant line
// `BP호기` ("1호기", "2호기": the current document's ku; a choice writes ku and recomputes, whose
// save is the one commit; an empty ku at opening becomes 1). The page frame `_pageframeh1`
// holds the pycnometer pages "A:S1표면수" s1표면수 and "B:S2표면수" s2표면수, made at opening by
// class name. The field-mix table HJBHAP and the weighing table DONG are held in slots 20 and
// 21 while the form is open, when the database has them and the slots are free. Under a
// shortened document grid the settings frame holds the plant-settings lists (PlantSettings.h),
// filled at opening for the document current then.
//
// 화면계산표시 and 화면계산표시2 both compute the whole document (S1 first, S2 first) and fill
// both pages, so a print carries the printed document's S2 values: per run D, E, P1, P2, per
// test the spread and mean, per half-day the meter's spread and mean (rapid_moisture_calc.h),
// into the page boxes and the print values cdx1-8, cex, cfx, cgx, crr1-4, cav1-4, clx1-2,
// cmx1-2, ss1 (S1) and cdx11, cdx21 ... cdx81, ..., crr11 ... crr41, clx11, clx21, cmx11,
// cmx21, ss2 (S2); ss3 stays empty. A value that cannot be computed shows and prints blank.
class PyoForm : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit PyoForm(store::Session &session, QWidget *parent = nullptr);

    QComboBox *plantLine() const { return plantLine_; }
    PycnometerPage *page(int sand) const;  // 0: S1, 1: S2
    PlantSettingsFrame *settings() const { return settings_; }

protected:
    void compute() override;
    void clearResults() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;

private:
    void computeSand(int sand);
    void plantLineChosen(int index);
    void showMarks(qint64 mask);

    QTabWidget *pages_ = nullptr;
    QComboBox *plantLine_ = nullptr;
    PlantSettingsFrame *settings_ = nullptr;
    bool opened_ = false;
    bool s2First_ = false;
    QList<int> heldSlots_;
};

}  // namespace vmz::moisture
