#pragma once

#include "documents/TestForm.h"

#include <QStringList>

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::concrete {

// The table `reconju` of ZNQC_KDBF, one row per document: the header (docuno, tdate, cdate,
// tno, mix msx/sno/type, tester m_code/man, customer nap_code/nap), the unit mass `yong`,
// the time `ti`, the remarks `bigo`, and per trial (no suffix and 1) the truck cno, the
// stated load volume guk and the loaded and empty masses juktot and gong. No result is
// stored.
store::TableDef reconjuTableDef();
void ensureReconjuTable(store::Database &database);

// The delivered-volume form `reconju` ("conc단위용적").
//
// Boxes that recompute when left: 단위용적중량 (yong), 시간 (ti), 차번호/차번호1,
// 적재량/적재량1, 적재총중량/적재총질량1, 공차중량/공차질량1. Plain: 서류번호, 로트번호 (tno),
// 비고 (bigo). Labels per trial (second with "1"): 실중량, 기준콘크리트중량, 과부족,
// 과부족율, 판정. Report values: sil sil1 gijun gijun1 bu bu1 buul buul1 yn1 yn2 cal1-3.
class ReconjuForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit ReconjuForm(store::Session &session, QWidget *parent = nullptr);
    static const QStringList &reportValueNames();

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;

private:
    void buildHeader();
    void buildTrials();
};

}  // namespace vmz::concrete
