#pragma once

#include "documents/TestForm.h"

#include <QStringList>

class QLabel;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::concrete {

// The table `misung` of ZNQC_KDBF, one row per document: the header (docuno, tdate, mix
// msx/sno/type, tester m_code/man, customer nap), the mixing quantity `h` and time `t`, the
// mixing-time window `stt` ± `st1`, and per sample (1 first, 2 last) the container volume
// v, air a, slump (sl, sl2), concrete mass c and retained coarse aggregate b; the SSD
// density `s` of both. No result is stored.
store::TableDef misungTableDef();
void ensureMisungTable(store::Database &database);

// The mixer uniformity form `misung` ("믹서혼합성능").
//
// Boxes that recompute when left: 용기용적/용기용적1 (v1, v2), 공기중량/공기중량1 (a1, a2),
// CA제외용적/CA제외용적1 (c1, c2), 남은골재량/남은골재량1 (b1, b2), 혼합시간 (t),
// 표준혼합시간 (stt), 허용차 (st1). Plain: 서류번호, 혼합량 (h), 슬럼프/슬럼프2 (sl, sl2),
// 밀도/밀도2 (both on s). Labels: 공기용적, 용적, 남은골재용적, 몰탈중량, 몰탈용적,
// 단위용적중량, 굵은골재량 (each also with "1" for the last sample), 중량차, 골재량차, 판정.
// Report values: A3 A4 J1 J2 E11 E12 K1 K2 T_Y1 T_Y2 L1 L2 O1 O2 P1 P2 P.
class MisungForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit MisungForm(store::Session &session, QWidget *parent = nullptr);
    static const QStringList &reportValueNames();

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;

private:
    void buildHeader();
    void buildSheet();
};

}  // namespace vmz::concrete
