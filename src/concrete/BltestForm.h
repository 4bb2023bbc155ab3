#pragma once

#include "documents/TestForm.h"

#include <QStringList>

#include <functional>

class QLabel;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::concrete {

// The table `BLTEST` of ZNQC_KDBF, one row per bleeding document: docuno, tdate, cdate,
// tno, lot, the mix msx/sno/type, tester, sampling place sa_code/sanji, sample `si`,
// affiliation `so`, the mix block g1-g12 (texts), the levelling time g13, the readings
// o1-o16 (texts, cm³), the reference volume gi_o, the masses and results of the two
// columns l1-l8 and l11-l81 (top area l4 for both) and the day's conditions t1-t5.
store::TableDef bltestTableDef();
void ensureBltestTable(store::Database &database);

// The bleeding form `bltest` ("블리딩시험", title "콘크리트 블리딩시험"). It judges nothing.
//
// Every recompute sets mmsx and ssno to the document's mix and fills the mix block from it
// (a mix not found says "해당 배합자료가 없습니다!" in the status bar and fills zeros), then V
// (v1), the bleeding per area l7, l71 and the sample masses l3, l31 (labels 시료중량,
// 시료중량1, 블리딩양, 블리딩양1; report values ll3, ll7, v1). The mix block's boxes 치수,
// 슬럼프, 공기량, WB, Sa, W, C, s, g1, g2, ad1, ad2 (g1-g12) show the mix and take no typing.
// Boxes 시간 (g13), 누가량1-누가량16 (volumes, no sign), 기준누가량 (gi_o), the masses by
// field name (a container heavier than the container with its sample is refused naming both
// boxes), 기온, 실온, 습도, 수온, 시료온도, and the plain 시료 (si), 소속 (so), 로트번호,
// 로트크기. The tab "P:출하현황" below the document grid holds the day's shipments.
class BltestForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit BltestForm(store::Session &session, QWidget *parent = nullptr);

    static const QStringList &reportValueNames();

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;

private:
    void buildHeader();
    int buildMixBlock(int top);
    int buildReadings(int top);
    int buildMasses(int top);
    // The check of a mass that another may not exceed (l2 within l1, l21 within l11).
    std::function<QString(const QString &)> massCheck(const QString &field);
    QLabel *label(const QString &name) const;
};

}  // namespace vmz::concrete
