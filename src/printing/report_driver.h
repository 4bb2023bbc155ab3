#pragma once

#include "platform/report/layout.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace vmz::store {
class Cursor;
}

// The report driver prt_docu, through which most document types print, and its twin
// prt_docu1 for the back pages of the aggregate acceptance summaries.
//
// prt_docu copies the layout of the document type (finame) from the folder of the print
// style (인쇄양식) to the working layout (workingLayoutPath: print/PRT_DOCU.json), patches
// the copy for a blank form (빈양식인쇄매수 > 0) and shifts it by top_margin and hor_margin,
// then walks the range ss_docu to ll_docu of table slot 1 (an empty ss_docu prints
// nothing). Before each document prints, it
// becomes the current document (p_docu, ddocuno, 현레코드위치) and the open form (form_name)
// recomputes and saves it through its registered method 화면계산표시, so the form's print
// values hold that document's values:
//   prt_jong 1: each document runs p_copy times over its rows of slot 1, once whatever rows it has;
//   prt_jong 2: the document's stored rows are gathered into the working copy p_<type> in
//               table slot 7, numbered p_docu, judged (DONG) and filled with blank rows to
//               whole pages, and the copy runs p_copy times.
// Source layouts are never changed; filler rows and changed numbers live only in the
// working copy. Afterwards, also after a run that failed, slot 1 is selected and back on
// the record that was current (the last record when that one is gone), ddocuno and
// 현레코드위치 name that record again (p_docu keeps the last printed number), finame is
// upper case and the form shows that record again (its registered method refreshForm when
// it has one, so that no box keeps a printed document's value). A missing layout raises
// AppError (the error trap reports it) before anything prints.
namespace vmz::printing {

inline constexpr int kWorkingCopySlot = 7;
inline constexpr int kExtractSlot = 99;

// The working layout of this running copy: print/PRT_DOCU.json of the program folder for
// the first copy, print/copy<n>/PRT_DOCU.json for the n-th (shell::scratchFolder).
QString workingLayoutPath();

// Copies layout `layoutName` of the layout folder `folder` of the program folder to the
// working layout (`workingPath` when given) and patches it; a missing layout or a file that
// cannot be written raises AppError (the error trap reports it) before anything prints.
report::Layout prepareDriverLayout(const QString &folder, const QString &layoutName,
                                   const report::WorkingPatch &patch, const QString &workingPath = {});

// How the drivers patch their working layout, from the globals of the print job: the
// blank-form patch while 빈양식인쇄매수 is above 0, the printer line and the footer height
// of the job (jobPrinterLine, jobFooterHeight), and with `shiftMargins` the shift by
// top_margin and hor_margin. The source layouts in the style folders are never changed.
report::WorkingPatch jobPatch(const QString &documentType, bool shiftMargins);

// The layout a document type prints with: STREP in print style 1 prints STREP3, GULPYO2
// with 굵은골재인쇄 1 prints GULPYO21, every other type its own layout (letter case kept).
QString layoutNameFor(QStringView finame, int style, int coarseSurfaceWater);

// Rows per page of the multi-row document types (NHJBHAP 5, 12 in print style 3; GCRE 20;
// WSACHK 20; AIR 25; RCHK 5; DONG 5; DONGSIN 4; WCON 2; MTRUCK 18; MWONGA 6), matched by
// exact name in capitals. 0 for any other type: its rows print without filler rows.
int rowsPerPage(QStringView type, int style);

// Rows a multi-row document prints: `perPage` when `rows` fits one page, otherwise the
// smallest multiple of `perPage` not below `rows` (DONG: 1 -> 5, 6 -> 10; GCRE: 41 -> 60).
// `perPage` 0 gives `rows`.
int filledRowCount(int rows, int perPage);

// Whether a document number lies in the range of a print, as text: not below `from`, and
// below `to` or beginning with it (a range ending at the day "20160101" takes the whole day).
bool inPrintRange(QStringView number, QStringView from, QStringView to);

// The DONG judgement of the working copy, on the rows' item verdicts pa1-pa23 only (blanks
// aside): a row one of which reads nogood1 ("부적합 ") gets s_pa = nogood1, else one of which
// reads good1 gets good1, else (nothing judged) a blank s_pa; every row the plant line bp of
// the first row; cntnum numbers the rows from 1. Returns the document verdict j_pan: "" below
// 5 rows, nogood1 when a row failed, "" while a row has no verdict, else good1.
QString judgeDongRows(store::Cursor &rows, const QString &good1, const QString &nogood1);

// A row judgement of the working copy of a multi-row document type, where each printed row
// shows its own verdicts: the copy carries `columns` as texts `width` wide (blank), and
// `judge` fills them on each gathered row (filler rows stay blank). The family that owns the
// document type installs it; a type without one prints its rows as stored.
struct RowJudgement {
    QStringList columns;
    int width = 10;
    std::function<void(store::Cursor &row)> judge;
};
void setRowJudgement(const QString &type, RowJudgement judgement);

// How a run of the walk of prt_docu differs from prt_docu in use; the default is prt_docu.
// The older copy of the driver kept in the drafts passes its own configuration.
struct DriverVariant {
    struct LayoutChoice {
        QString folder;  // layout folder of the program folder ("print", "print_j", "print_k")
        QString name;
    };
    // The layout of the type: the live one is layoutNameFor() in the style folder. `current`
    // is the record of slot 1 current when the driver starts (it may stand on no row).
    std::function<LayoutChoice(const QString &type, int style, const store::Cursor &current)> layout;
    bool shiftMargins = true;  // by top_margin and hor_margin (jobPatch)
    // Rows a page of a multi-row type (in capitals) in a print style.
    std::function<int(QStringView type, int style)> rowsPerPage;
    bool gcreWholeTable = false;  // GCRE prints every row of its open table, not the range's
    // The row judgement: DONG alone (live) or every type beginning with DONG, its working copy
    // given s_pa and cntnum when its table lacks them; judged by judgeDongRows on the stored
    // fail word nogood1, then printed with these words (empty: good1 and nogood1, the stored
    // words); with keepPlantLine each row keeps its own bp.
    bool judgeEveryDong = false;
    QString rowPass, rowFail, documentPass, documentFail;
    bool keepPlantLine = false;
    bool fillersByPrefix = false;  // RCHK's filler rows on every type beginning with RCHK
    bool carryTruckRows = true;    // MTRUCK's filler rows carry bigo, man, ndate, ndate1
    bool recomputeLotDocuments = true;  // the lot pass recomputes each document before it prints
    bool pauseAfterPreview = false;     // a multi-row preview pauses half a second after each run
    bool zoomMultiRowPreview = true;    // a multi-row preview opens zoomed
};

// prt_docu's own configuration.
DriverVariant liveDriver();

// The walk of prt_docu with `variant`.
void runDriver(int prt_view, const DriverVariant &variant);

// prt_docu. prt_view 2 previews, any other value prints without asking.
void prt_docu(int prt_view);

// prt_hjb, the field mix tables' driver: the layout named by finame (HJBHAP, HJBHAP1 to 3)
// from foldername, with the blank-form patch and without the margin shift. A layout missing
// from the folder is told ("... 양식이 없습니다") before anything prints. Walks slot 1 from the
// first number beginning with ss_docu while numbers lie in ss_docu to ll_docu (inPrintRange):
// each number once, whatever rows it has (a daily field mix document prints once): p_docu,
// ddocuno and 현레코드위치 name it, the open form recomputes and saves it (화면계산표시), then
// p_copy runs over its rows, each followed by a half-second pause. Afterwards finame is the
// open form's type again (its table name in capitals; NHJBHAP or HJBHAP by the layout name
// when no form is open), slot 1 stands on the record 현레코드위치 named before (the last one
// when it is gone), and the form recomputes the document it shows (refreshForm).
void prt_hjb(int prt_view);

// prt_docu1: the layout finame (no variants) with the blank-form patch and without offsets,
// p_copy times over the rows of table slot 99 whose number without blanks begins with
// `v_docuno` without blanks. An empty number prints nothing. Sets foldername.
void prt_docu1(int prt_view, const QString &v_docuno);

}  // namespace vmz::printing
