#pragma once

#include "admixture_water/admixture_calc.h"
#include "admixture_water/form_parts.h"

#include <QString>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace vmz::store {
class Cursor;
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::admixture_water {

class AdrepPage1;
class AdrepPage2;

// The table `adrep` of ZNQC_KDBF, one row per admixture acceptance document: the header
// (docuno, tdate, ndate, tno, lot, man/m_code), maker `com`, product `pm`, kind `jong` and
// type `jong1` with their codes `jo`/`jo1`, density `gb25` and pH `gb40`, the main items
// (gs1, gs2, bl1, ch1, jh1 and the further set-time parts, as3, as7, as28, bs28), remarks
// `비고`, total `종합판정`, the mix text `type`/`msx` with `gm`, the densities of the s/a
// (`ss` sand, `gden` gravel), the two mixes and the six further items with their verdicts.
store::TableDef adrepTableDef();
void ensureAdrepTable(store::Database &database);

// The admixture acceptance form `adrep` ("혼화제인수", title "혼화제 인수검사 성적서") on the
// test-form base, judged against the limit table `기준치` it holds open under its alias.
//
// Boxes (object names) and what leaving them does:
//   비중값 (gb25), ph비중 (gb40), 제조회사명 (com), 혼화제품명 (pm), 감수율기준 (gs1),
//   블리딩기준 (bl1), 초결기준 (ch1), 종결기준 (jh1), 강도기준3/7/28 (as3, as7, as28),
//   비고: recompute;  로트번호 (tno), 로트크기 (lot): plain;  시험일자1 (tdate), 입고일자1
//   (ndate): date boxes;  기준1, 기준2, 기준5 ... 기준7: the limits 감수율, 블리딩량비,
//   재령3일/7일/28일 of the kind's row of 기준치, typed there at once (checked first; disabled
//   while the kind has no row);  기준3, 기준4: the set-time windows, read-only;  종합판정: disabled.
//   혼화제규격: the kind list over 기준치.AD종류 (position sets jo/jo1, the type follows the
//   kind's words, then recompute);  혼화제종류: the type list, writes jong1 only;
//   28일판정: tick box on bs28, recomputes.
// Labels: 판정1 ... 판정7, 비중판정, ph판정. Pages "A:혼화제인수1" and "B:혼화제인수2" hold the
// further items and the mixes (AdrepPages.h).
//
// Every recompute finds the limit row of the kind (a kind with no row: one message, then the
// document is judged with empty limits), judges, writes gm, jo/jo1 defaults, the seconds
// fields, the further items' verdicts (empty when not judged) and 종합판정, and sets the
// report values below.
class AdrepForm : public WaterFamilyForm {
    Q_OBJECT
public:
    explicit AdrepForm(store::Session &session, QWidget *parent = nullptr);

    const AdmixtureResult &lastResult() const { return last_; }
    QTabWidget *pages() const { return tabs_; }

    // The report values the recompute sets.
    static const QStringList &reportValueNames();

protected:
    void compute() override;
    // No document to show: no results on the screen or on paper.
    void clearResults() override;

private:
    store::Cursor *limits();
    AdmixtureLimits readLimits(bool *found);
    AdmixtureRecord readRecord();
    void writeReportValues(const AdmixtureResult &r, const AdmixtureLimits &limits);
    void showResult(const AdmixtureResult &r, const AdmixtureLimits &limits);
    void kindChosen(int position, const QString &kind);
    QStringList kinds();

    void buildHeader();
    void buildItems();
    void buildPages();

    QTabWidget *tabs_ = nullptr;
    AdrepPage1 *page1_ = nullptr;
    AdrepPage2 *page2_ = nullptr;
    AdmixtureResult last_;
};

}  // namespace vmz::admixture_water
