#pragma once

#include "aggregate/SieveAnalysisForm.h"

namespace vmz::aggregate {

// The table `NEWGR5` of ZNQC_KDBF: one row per document: the header (docuno, dates, lot
// number `tno` and lot `lot`, specification `agg`/`j_code`, customer `nap`/`nap_code`,
// sampling place `sanji`/`sa_code`, tester `man`/`m_code`, confirmer `hman`/`h_code`,
// sampler `cman`/`c_code`, free text `g_alkal`) and the masses `jr1`-`jr7` retained on
// the sieves and `jr8` in the pan (grams, 1 decimal).
store::TableDef newgr5TableDef();
// Creates the table in `database` when it lacks it (or lacks one of its fields).
void ensureNewgr5Table(store::Database &database);

// The form `newgr5` ("잔골재 입도시험"): the fine-aggregate sieve analysis.
class Newgr5Form : public SieveAnalysisForm {
    Q_OBJECT
public:
    explicit Newgr5Form(store::Session &session, QWidget *parent = nullptr);
};

}  // namespace vmz::aggregate
