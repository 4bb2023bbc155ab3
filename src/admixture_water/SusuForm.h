#pragma once

#include "admixture_water/form_parts.h"

#include <QStringList>

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::admixture_water {

// The table `susu` of ZNQC_KDBF, one row per sludge concentration document: the header
// (docuno, tno, tdate, tester man/m_code, sampling place sanji), the sample kind `jong`, the
// plant line `bp1`, the time `time1`, four runs of weighings (container pot1-pot4, with sludge
// water sl1 ssl1 sl11 ssl11, after drying sl2 ssl2 sl22 ssl22, in g) with the sludge water
// per m³ water1-water4 and the binder cem1 cem2 cem11 cem22 (kg), the limit `gijun` (%), the
// remarks bigo1-bigo3, and bp2, time2 carried along. Only what the user types is stored.
store::TableDef susuTableDef();
void ensureSusuTable(store::Database &database);

// The sludge concentration test `susu` ("회수수농도", title "회수수 농도 측정 시험"). Runs 1
// and 2 are on the screen; runs 3 and 4 and bp2, time2 have hidden boxes only, and nothing
// of them is shown.
//
// Boxes (object names): pot1 pot2, 슬러지수무게 슬러지수무게1 (sl1 ssl1), 건조무게 건조무게1
// (sl2 ssl2), water1 water2, cem1 cem2, gijun, time1 (측정시간), bigo1-bigo3: recompute; the
// lists 시멘트규격 (jong) and BP호기 (bp1): recompute; 서류번호, 로트번호 plain; 시험일자1;
// 시험자1. Result labels (one decimal in six characters, empty where the division cannot be
// made): 건조후무게1/2, 슬러지수질량1/2, 농도 농도1, 농평1, 고형량 고형량1, 고형 고형1, 고평1,
// and the verdict 판정1.
// Report values: cal1-cal3, GOP and GOP1 (P of runs 1 and 2; empty without one), s_pan1 and
// s_pan2 (the verdicts of runs 1-2 and 3-4), the result labels' texts under the labels'
// names, and the never-assigned values of its family (sam1 ...).
class SusuForm : public WaterFamilyForm {
    Q_OBJECT
public:
    explicit SusuForm(store::Session &session, QWidget *parent = nullptr);

    static const QStringList &resultNames();

protected:
    void compute() override;
    void clearResults() override;

private:
    void buildHeader();
    void buildRuns();
};

}  // namespace vmz::admixture_water
