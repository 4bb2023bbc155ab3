#pragma once

#include "documents/TestForm.h"

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::concrete {

// The table `GONGJUNG` of ZNQC_KDBF, one row per process-log document: the header (docuno,
// tdate, cdate, tno, lot, customer nap_code/nap, tester m_code/man, confirmer h_code/hman,
// mix msx/sno/type), the day's binder use susu1 (fly ash) and susu2 (slag powder), and the
// weighing rows 19 to 27 that other programs keep in it: criterion gi19-gi27, set quantity
// sil19-sil27, weighed quantity sir19-sir27, error oc19-oc27, verdict pa19-pa27.
store::TableDef gongjungTableDef();
void ensureGongjungTable(store::Database &database);

// The process-control log with binder use `gongjung` ("공정관리일지"). It computes nothing:
// its recompute saves the document. Unlike the other test forms it keeps the test date and
// the lot number it was given (the new-document step, the date box, the lot box).
class GongjungForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit GongjungForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void openAuxiliaryTables() override;
};

}  // namespace vmz::concrete
