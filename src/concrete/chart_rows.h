#pragma once

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::concrete {

// The chart rows `XBAR` of ZNQC_KDBF, shared by every workstation, one row per subgroup
// of a control chart; a chart's rows carry its document number `docuno` (text 10). Fields:
// tdate (date), g (the result's specification, text 20), the 28-day strengths s281-s283,
// one slump sl and three slumps s1-s3 (mm), one air content air and three a1-a3 (%), the
// fineness moduli fm1-fm3, the row's mean strength xave and the charted values
// ss281-ss283 and their mean xxave. Every value carries 2 decimals (what a chart or its
// generator stores is kept as it was charted). Order "XRS_IDX": docuno, tdate, g.
store::TableDef xbarTableDef();
// Creates XBAR when the database lacks it (the imports of the inspection forms read it).
void ensureXbarTable(store::Database &database);

}  // namespace vmz::concrete
