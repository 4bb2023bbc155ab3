#pragma once

#include "platform/store/store.h"
#include "weighing/weighing_calc.h"

#include <QString>

// The weighing tolerance table dong1: the workstation's own table kdbf/DONG under the program
// folder (a database file of its own, kdbf/DONG.db), one row of ar1-ar23 and al1-al23 (N 5.1,
// percent). It belongs to the installation, not to the shared data folder: each workstation
// judges with its own limits, which the plant edits under "기준치".
namespace vmz::weighing {

inline constexpr int kToleranceSlot = 8;
inline const QString kToleranceAlias = QStringLiteral("dong1");
inline const QString kToleranceTable = QStringLiteral("DONG");
inline const QString kToleranceSeed = QStringLiteral("weighing_tolerances.json");

store::TableDef toleranceTableDef();

// Opens kdbf/DONG of `programFolder` in table slot 8 under dong1, table-buffered (the editor's
// "저장" commits under the lock), on its first row; slot 1 stays selected. A missing table is
// made with the row of the seed file weighing_tolerances.json of `seedFolder`. Throws
// StoreError when it cannot be made (no seed, a lock refused while making it).
store::Cursor &openTolerances(store::Session &session, const QString &programFolder, const QString &seedFolder);

// The limits of the current row of `dong1` (no row: present false, every limit 0).
Tolerances readTolerances(const store::Cursor &dong1);

}  // namespace vmz::weighing
