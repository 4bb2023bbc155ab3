#pragma once

#include "aggregate/attached_tests.h"

#include <QString>
#include <QStringList>

class QWidget;

// The attached tests printed behind an acceptance summary (GRADE5, GRADE25): the search of
// one summary's tests, the extracts it and the range refill write, the dispatcher of the
// back pages and the frame every back-page program runs in. The programs' values come from
// back_pages.h. Installed into the print drivers and the save of a summary at start.
//
// Extracts: one table per test table, `in_<table>` in its own database in_<table>.db of this
// running copy's kdbf folder (shell::scratchFolder), holding every field of the test table (its own structure when the
// test table does not exist here yet), rewritten whole at every search or refill, also when
// no row matches. A test table that does not exist counts as one without documents; neither
// the search nor the refill creates it.
namespace vmz::aggregate {

// The extract's name of a test table ("in_SAND"): the slot table's spelling (else the family
// table's), whatever case `table` is given in.
QString extractName(const QString &table);
// The extract folder: this running copy's kdbf of the program folder (kdbf itself for the
// first copy, kdbf/copy<n> for copy n).
QString extractFolder();

// make_insudbf: the attached tests of the current document ddocuno for the summary kind of
// finame. Clears the flags 인수 (eleven places), rewrites the extract of every searched slot
// with the rows of its test table whose number matches (trimmed, the shorter a prefix of the
// longer; an empty number matches none) in the table's order, and sets the flag of each slot
// whose extract holds a row. A fine lot without a YUHAE document has its JUMTO rows in the
// extract in_JUMTO (printed in the clay-lump slot 2) and its NO200 rows in in_NO200 (slot
// 10), and those slots flagged; with a YUHAE document in_JUMTO is emptied. With `prtform` 1, `pform` is the print dialog: its note 인수
// and boxes 인수1 to 인수11 are shown, cleared, and the found slots ticked. Any other type
// than a summary: nothing happens.
void make_insudbf(QWidget *pform, int prtform);

// prt_data5 / prt_data25: the extract of every table of the kind's slots (the fine kind's
// NO200 too) rewritten with the rows whose trimmed number lies between the trimmed bounds,
// both included, ordered by number (the table's order among equal numbers); for the fine
// kind also in_JUMTO, with the JUMTO rows of the lots of the range that have no YUHAE row.
void prt_data5(const QString &v_ss_docu, const QString &v_ll_docu);
void prt_data25(const QString &v_ss_docu, const QString &v_ll_docu);

// The flags of the quick print and the preview: after the refill, a searched slot is
// flagged exactly when its extract holds rows, so every summary of the range that has the
// test gets its page (not only when the last summary of the range has one). The fine
// summary's slot 10 keeps its flag (it prints only when ticked), and is flagged when a lot
// of the range has a NO200 row but no YUHAE row; its slot 2 is flagged by in_JUMTO too.
void flagFilledSlots(SummaryKind kind);

// insu_backprt: slots 1 to 11 in order; a slot prints when its flag is set and the kind has
// a test there (the fine clay-lump slot: YUHAE's pages, then JUMTO's). For each: finame the test's name ("yuhae" and "yugi" in lower case), its
// print names declared, 검사종류 (2 for IPTEST, else 1), prt_jong 1, mde_use (1 for YUM,
// else 0), type "" for YUM, 체개수 7 / 9 for the grading sheets, the approval boxes of the
// test (gul) unless the sending copy is printed, then the frame over its extract; its print
// names are removed afterwards (those the summary had declared are declared again, empty).
// Then the summary is current again: the fine item flags, prt_jong 1, 체개수 7, 검사종류 1,
// the coarse summary's record position 현레코드위치 in slot 1, finame `o_finame`, and the
// focus on the summary form's document grid.
void insu_backprt(const QString &o_finame, int prt_view);

// One test's back pages as insu_backprt prints them: finame the test, its print names declared
// for them (removed afterwards as there), 검사종류, prt_jong, mde_use, type and 체개수 as
// there, and, with `ownApprovalBoxes` and unless the sending copy is printed, the approval
// boxes of the test (gul); then the frame over its extract.
void printAttachedTest(const QString &test, int prt_view, bool ownApprovalBoxes = true);

// The extract of `table` rewritten with the rows of the document `number` that the search of
// make_insudbf takes (trimmed, the shorter number a prefix of the longer). Returns whether it
// holds a row.
bool writeDocumentExtract(const QString &table, const QString &number);

// The frame of a back-page program for the test `finame`: its extract in table slot 99, the
// rows without a number deleted, each row from the first computed and printed with
// prt_docu1 (the grading sheets through the specification in slot 4 and the summary's curve
// table in slot 7), slot 99 closed afterwards. A test without a program prints nothing.
void runBackPageProgram(const QString &finame, int prt_view);

// Installs the search as the summary save's step and the print dialog's row change, the
// refills, the quick-print flags and the dispatcher into the print drivers (run once at start).
void installBackPages();

}  // namespace vmz::aggregate
