#pragma once

#include "aggregate/SieveAnalysisForm.h"

namespace vmz::aggregate {

// The table `NEWGR25` of ZNQC_KDBF: the header of `NEWGR5` and the masses `JR1`-`JR9`
// retained on the nine sieves (50 to 1.25 mm) and `JR10` in the pan (grams, 1 decimal).
// The coarse acceptance summary reads these masses by document number.
store::TableDef newgr25TableDef();
void ensureNewgr25Table(store::Database &database);

// The form `newgr25` ("굵은골재 조립율시험"): the coarse-aggregate sieve analysis.
class Newgr25Form : public SieveAnalysisForm {
    Q_OBJECT
public:
    explicit Newgr25Form(store::Session &session, QWidget *parent = nullptr);
};

}  // namespace vmz::aggregate
