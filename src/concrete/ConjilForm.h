#pragma once

#include "documents/TestForm.h"

#include <QStringList>

class QLabel;
class QTabWidget;

namespace vmz::documents {
class FieldTickBox;
}

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::concrete {

// The table `CONJIL` of ZNQC_KDBF, one row per chloride document: docuno, tdate, tno, the
// mix msx/sno/type, tester, customer nap, measured slump `csl`, the titration limit
// `gicl`, the two titration runs chk1-chk5 and chk7-chk11 with their contents chk6, chk12
// and mean `ave`, the ion readings cl1-cl5 (percent), their kg/m³ values cl11-cl15 and
// mean `ave1`, the times ti1-ti4, the instrument `gigi` and the print method `use_chk`.
store::TableDef conjilTableDef();
void ensureConjilTable(store::Database &database);

// The chloride form `conjil` ("conc염화", title "콘크리트염화물시험").
//
// Every recompute sets mmsx and ssno to the document's mix, takes its unit water W
// (label 단위수량) and, while the document's slump `csl` is 0, its slump; then both
// methods and their verdicts (report values wat, yum1, yum2, pa1, pa2). The page frame
// 페이지 holds the pages "질산은적정법시험" and "이온전극법시험"; the tick box 인쇄방법
// shows and sets `use_chk` with its page and caption. Boxes by field name (chk1 ...,
// cl1 ..., ti1 ..., gigi), 슬럼프 (csl) and CI기준치 (gicl).
class ConjilForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit ConjilForm(store::Session &session, QWidget *parent = nullptr);

    static const QStringList &reportValueNames();

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;

private:
    void buildHeader();
    QWidget *buildTitrationPage();
    QWidget *buildIonPage();
    void showMethod(bool titration);

    QTabWidget *pages_ = nullptr;
    documents::FieldTickBox *method_ = nullptr;
    QLabel *water_ = nullptr;
    bool limitChecked_ = false;
};

}  // namespace vmz::concrete
