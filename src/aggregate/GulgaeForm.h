#pragma once

#include "aggregate/gulgae_calc.h"
#include "documents/TestForm.h"

class QLabel;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::aggregate {

// The table `gulgae` of ZNQC_KDBF, one row per document: the aggregate header, the mix
// `msx`, `sno`, `type`; the volumes and batch masses `g1` to `g4`; the computed masses
// `ja_g` and `gul_g`; the water added `m1`, `m2` (and an unused third run `m3`); the mix
// quantities `a1` to `a19`; the texts `si_way`, `bigo`, `bigo1`, `bindo`, `goman`.
store::TableDef gulgaeTableDef();
void ensureGulgaeTable(store::Database &database);

// The form `gulgae` ("골재수정계수", the aggregate correction factor of a mix).
//
// Every recompute takes the document's specified mix from MDESIGN (table slot 50, filtered
// to its series, the filter left set): its eighteen quantities and their whole-unit total
// go into a1 to a19, all 0 and the mix code 0 when the series holds no such code; then Fs
// and Cs (ja_g, gul_g) and the factor of each run with their mean. Boxes S, B, FB, CB,
// 측정치1, 측정치2, 측정치3 (hidden), 시험방법, 비고, 특기사항, 관리빈도, 공정관리자, the
// material boxes a1 to a19 (display only) and the mix selector 배합명1; labels 잔중량,
// 굵은중량, 계수1, 계수2, 평균 and the hidden 계수3.
// Print values AA1-AA21, JA, GUL, V_계수1, V_계수2, MM_AVE, ttype.
class GulgaeForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit GulgaeForm(store::Session &session, QWidget *parent = nullptr);

    QLabel *label(const QString &objectName) const;

protected:
    void compute() override;
    // No document, or a recompute that failed: its labels, the boxes it fills and its print
    // values are emptied.
    void clearResults() override { clearShownResults(); }
    void declareReportVariables() override;
    void openAuxiliaryTables() override;

private:
    void buildMaterials(int top);
};

}  // namespace vmz::aggregate
