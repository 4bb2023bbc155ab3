#pragma once

#include <QString>
#include <QStringList>

// Opening of the databases and the fixed table slots at start.
//
// The shared data folder sha_d holds the databases ZNQC_SDBF, ZNQC_KDBF, ZNQC_MDBF and
// ZNQC_TDBF (files <name>.db); the program folder (the current folder) holds the local
// shipping database Qorv출하, the chart scratch tables (GRDBF, PDBF, templates in
// GRDBF/IMSI) and delivered test tables (kdbf/<table>.db). Missing databases and tables
// of the start-up are created with their seed rows, so that a new installation runs.
namespace vmz::store {
class Database;
}

namespace vmz::shell {

// Start-up step after the server connections, in this order: resets the chart scratch
// tables; outside test mode replaces sha_d by the server share unless it lies on drive C;
// opens Qorv출하; opens ZNQC_SDBF and runs sdbf_open; adds the column chk to MDESIGN when
// testx.txt is present; refreshes the eleven test tables from delivered files; opens
// ZNQC_KDBF and ZNQC_MDBF; sets mmsx to "1"; runs mdbf_open; writes the column map PP.
// Each action runs guarded: a failure goes to the error trap and, on Yes, the next action
// runs. Registers the close step that closes the session's slots and databases. Ends by
// starting the check of the shared databases (waitForFileCheck).
void DB_OPEN();

// Whether the shared database `database` could not be opened at the start, which the user was
// told then (its file named).
bool failedToOpenAtStart(const QString &database);

// Waits until the check of the shared databases that DB_OPEN starts at its end (every page
// read off the UI thread; a damaged file takes no more writes and is named in the status
// bar with the folder of the backups) is done. The program never needs to wait for it.
void waitForFileCheck();

// Slots 88 (PP), 2 GORAE (order 거래처별), 3 MAN, 4 JONG, 5 SANJI (이름별) and 6 L_CONTROL
// (코드별) from ZNQC_SDBF, all with table buffering; opens ZNQC_TDBF and fills slot 40 with
// SEO, on its first row; lq1551 := the trimmed prtmodel of that row. Leaves slot 40
// selected. Needs ZNQC_SDBF open in the session.
void sdbf_open();

// Slots 50 (MDESIGN, row buffering) to 69 from ZNQC_MDBF, table buffering from 51 on.
// Needs ZNQC_MDBF open in the session.
void mdbf_open();

// Refreshes the test table `table` of ZNQC_KDBF from the delivered file
// <folder>/<table>.db of the program folder (a database holding that table in its new
// structure), when there is one: the table's rows that are not deleted are first copied
// into a backup database KDBF/<table>_<yyyyMMdd_HHmmss>.db of the shared data folder (never
// overwritten: a taken name gets "_2", "_3" ...); then,
// in one transaction, the new structure replaces the old one keeping those rows by field
// name (dropped fields' values go, new fields stay empty, the delivered file's own rows are
// not taken). A table the test database lacks is created from the delivered structure,
// empty. The delivered file is removed only after success; on failure it stays for a later
// start and the table is as it was. Throws on failure.
void adaremove_tabletodbc(const QString &folder, const QString &table);

// The test tables refreshed at start, in their order.
QStringList refreshedTestTables();
// Declares the document order (tables::documentOrder) of every table of `db` that has a
// docuno field and lacks it (a table of an earlier version, a converted one), making its
// index now, at the start-up, rather than at a user's first open of the form; each table
// under the error trap of its own.
void declareDocumentOrders(store::Database &db);

// Copies the chart templates of GRDBF/IMSI over this running copy's scratch tables in GRDBF
// and PDBF of `programFolder` (scratchFolder: the folders themselves for the first copy,
// their subfolder copy<n> for the n-th copy running at the same time, whose tables the
// others never touch). A missing template is first written from its definition. Each
// table is one guarded action.
void resetChartTables(const QString &programFolder);

// The column map: writes into the first row of PP (slot 88; a blank row is added when PP
// has none) the position, counted from 1, of every MDESIGN column (slot 50) it maps, sets
// chg1 to chg4 from g1 to g4 and commits PP. A commit refused by another workstation's
// change is dropped silently. A mapped column that PP lacks fails through the error trap;
// the other columns are still written.
void writeColumnMap();

}  // namespace vmz::shell
