#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class QObject;
class QWidget;

// The quick print "Q/프린트" (printpreview), the dispatcher print_docu that chooses the
// driver of a document type, and pdf_print.
namespace vmz::printing {

// The drivers the dispatch chooses among.
enum class PrintDriver {
    Jaje,              // prt_jaje: material usage reports
    Mdes,              // prt_mdes: specified-mix table
    Xrsd,              // prt_xrsd: control chart
    Hjb,               // prt_hjb: field-mix report
    Pyun,              // prt_pyun
    AcceptanceBundle,  // prt_docu of the acceptance summary, then its attached tests
    Docu,              // prt_docu
};

struct DispatchChoice {
    PrintDriver driver = PrintDriver::Docu;
    QString finame;  // the document type the driver prints: `name`, or the field-mix layout
};

// The dispatch of the print dialog's "P:인 쇄", which print_docu (the quick print and the
// dialog's "B:미리보기") shares so that a preview shows the layout the print takes; first
// matching line winning, names compared without regard to letter case:
//   begins with JAJE1 or JAJEM -> Jaje;  begins with MDESIGN -> Mdes;
//   begins with XRSCHART -> Xrsd;  begins with PYUN -> Pyun;
//   contains HJBHAP (NHJBHAP too), print style 2 or 3 -> Hjb, finame HJBHAP;
//   begins with HJBHAP and H_양식 2 -> Hjb, HJBHAP1; H_양식 3 -> Hjb, HJBHAP2;
//   H_양식 1 -> Hjb, HJBHAP3;
//   contains GRADE -> AcceptanceBundle;  anything else -> Docu.
DispatchChoice dispatchFor(QStringView name, int style, int hForm);

// Drivers that belong to other document families. Each is empty until its family installs
// it; an empty driver prints nothing.
struct PrintDrivers {
    std::function<void(int prtView)> prt_jaje;
    std::function<void(int prtView)> prt_mdes;
    std::function<void(int prtView)> prt_xrsd;
    std::function<void(int prtView)> prt_hjb;
    std::function<void(int prtView)> prt_pyun;
    // The extracts of the attached tests of the summaries in the range (fine, coarse).
    std::function<void(const QString &from, const QString &to)> prt_data5;
    std::function<void(const QString &from, const QString &to)> prt_data25;
    // The quick print and the preview (not the print button, which takes the ticked boxes):
    // the slot flags 인수 from the extracts the refill has just written.
    std::function<void(const QString &summaryType)> flagFilledSlots;
    // The back pages of the attached tests whose slot flags 인수 are set.
    std::function<void(const QString &summaryType, int prtView)> insu_backprt;
    // make_insudbf from the print dialog (origin 1) on a row change of an acceptance
    // summary: extracts the attached tests of the document ddocuno, shows the note 인수
    // and the boxes 인수1 to 인수11 of `dialog`, clears them and ticks those found.
    std::function<void(QWidget *dialog, int origin)> make_insudbf;
};
PrintDrivers &printDrivers();

// Runs the driver of `choice` (finame set to choice.finame first) in mode `prtView`. The
// acceptance bundle keeps the type in o_finame, selects table slot 1, runs prt_docu, then
// prt_data5 (type containing GRADE5) or prt_data25 (GRADE25) over ss_docu to ll_docu,
// flagFilledSlots and insu_backprt with the kept type.
void runDriver(const DispatchChoice &choice, int prtView);

// The print style by the layouts present, for the quick print: 3 when the layout `name` is
// in print_k, else 1 when in print, else 2 when in print_j; 0 when it is in none.
int styleByLayouts(const QString &name);

// What the print dialog hands to print_docu.
struct PrintDialogChoice {
    QString from;      // the two document numbers of its lists
    QString to;
    int copies = 1;    // its copy count
    int blankForms = 0;  // its blank-form count
};

// print_docu: nothing when print_ok is 0. Otherwise p_copy = 1 and print_load; then
//   from the print dialog (`printform`, fromwhere 1): p_copy = its blank-form count when
//     above 0, else its copy count; the range from its lists; style, folder, 빈양식인쇄매수
//     and the fine or coarse choice stay as the dialog set them;
//   quick print (fromwhere 0): the range from the boxes 부터 and 까지 of the open form
//     (form_name), 빈양식인쇄매수 from its box 빈양식, one copy; MDESIGN types become
//     "MDESIGN" and the form's boxes show 00000 to 99999; the print style by the layouts
//     present (styleByLayouts; unchanged when none); GULPYO2 prints the coarse page when
//     its list GulJan shows "굵은골재 표면수".
// ss_docu and ll_docu become the lower and the higher of the two numbers (as text; an empty
// one takes the other's value), and the driver of dispatchFor runs in preview mode. A range
// that matches no document (the driver sent no run) says so in the status bar
// (tellNothingPrinted).
void print_docu(const PrintDialogChoice *printform, int fromwhere);

// "인쇄할 서류가 없습니다 (서류번호 FROM ~ TO)" in the status bar when no run was sent since
// runsSent() read `runsBefore`: the range matched no document. Nothing otherwise.
void tellNothingPrinted(int runsBefore, const QString &from, const QString &to);

// "Q/프린트": 결재용 1 / 발송용 0, or 0 / 1 when the form's list BalSong shows "발송용 양식";
// gul; top_margin and hor_margin from the settings row gul located (printerOffsets); then
// print_docu for the quick print.
void printpreview();

// The working layout print/PRT_DOCU.json as the last print left it, over every row of the
// selected table slot, in one run into PdbfFile/Test.pdf of the program folder, the page
// numbers going on from the last run. When the working layout is missing the user is asked
// for a layout file (nothing happens when none is chosen). Returns the file written, or "".
QString pdf_print(const QString &unused = {});

// Installs the quick print as the "Q/프린트" action of every test form, and the print dialog
// 인쇄대화상자 as their "출력" and as the form of that name (run once at start).
void installPrinting();

}  // namespace vmz::printing
