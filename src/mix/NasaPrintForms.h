#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace vmz::printing {
class PageSettingsPanel;
}

// The eleven-page report of the W/C estimation document: the page printer prt_nasatest, the
// page chooser 인쇄_NASA behind the form's "출력" and the page settings dialog nasa_set. Each
// page is the layout NASATEST<n> of the folder print with the settings row of that key in
// SEO (table slot 40). Both windows are modeless and close with the W/C estimation form.
namespace vmz::mix {

inline constexpr int kNasaPages = 11;

// "NASATEST" followed by the page number: the page's layout, its settings row and finame
// while it is worked on.
QString nasaPageKey(int page);
// The page of a key: its last two characters when it is 10 long, else its last one
// ("NASATEST10" 10, "NASATEST1" 1); 0 for anything else.
int nasaPageNumber(const QString &key);

// The page printer: page `page_no` (0 all eleven in order) of the current document (the rows
// of table slot 1 whose trimmed number begins with ddocuno; the first is 현레코드위치), once,
// filled in, in the preview (prt_view 2, returning when it is closed) or to the printer (any
// other mode, one job a page). Each page's working copy (print/PRT_DOCU) takes the printer
// line of the run (added where the layout has none), the footer height kept in its settings
// row's prtname and the shift by the row's top and left margins; the layouts themselves are
// never written. The page notice 생성값 is kGeneratedNotice on pages 4 to 6 when the document's
// air was generated, on 7 to 9 always (their air is drawn), on 10 when strengths were
// generated. Sets 빈양식인쇄매수 0, o_finame, 인쇄양식 3; afterwards, also after a failure,
// finame is "NASATEST", the notice and the job's footer are as before and slot 1 is selected.
// A missing layout raises AppError before its page prints.
void prt_nasatest(int prt_view, int page_no);

// How a run of the page printer differs from prt_nasatest in use; the default is
// prt_nasatest. The older copy kept in the drafts passes its own configuration.
struct NasaPrintVariant {
    bool folderByStyle = false;  // the pages of the folder of 인쇄양식 (styleFolder), not of print
    bool setsStyle3 = true;      // 인쇄양식 3 on every page
    // The shift by the page's settings row's top and left margins (top_margin and hor_margin
    // set from it), or else by top_margin as the caller left it, with no left shift.
    bool rowMargins = true;
    bool zoomPreview = true;
    // Each page's working copy PRT_DOCU<n> in this running copy's part of the page's folder
    // (shell::scratchFolder), not print/PRT_DOCU; the last page's erased after the run.
    bool pageWorkingCopies = false;
    bool eraseLastWorkingCopy = false;
    // ddocuno becomes the number of the document's first row, and the rows printed are those
    // of that number; a number no row holds prints nothing and is told.
    bool documentFromRow = false;
    bool layoutsCheckedFirst = false;  // every page's layout looked for before any page prints
    bool allPagesBelowZero = false;    // a page number below 0 prints every page, as 0 does
};
void prt_nasatest(int prt_view, int page_no, const NasaPrintVariant &variant);

// The W/C form's older print of page 1: five runs in a row of the layout NASATEST1 (the
// blank-form patch while 빈양식인쇄매수 is above 0, the shift by top_margin) over the current
// document, previewed for prt_view 2, else to the run's printer; finame "NASATEST" after.
void printDesignPage(int prt_view);

// 인쇄_NASA ("인쇄"): the page buttons 페이지1 .. 페이지11 ("1페이지 인쇄" ...; a right click
// opens the layout designer on the page's layout in print), "모두인쇄", "모두보기", "종  료" and
// the hidden commands 기본값저장 and 기본값복원. Opening sets top_margin from the row
// NASATEST1; closing sets finame to "NASATEST".
class NasaPrintChooser : public QWidget {
    Q_OBJECT
public:
    explicit NasaPrintChooser(QWidget *parent = nullptr);

    // A page button: finame the page key, the page dialog opened for it (one at a time).
    void openPage(int page);
    // Its right click.
    void designPage(int page);
    // "모두인쇄" (prt_view 1) and "모두보기" (2): per page, gul on its key, then the page
    // printer. Without an installed printer (and no PDF file in force) "모두인쇄" asks for a
    // PDF file and writes every page into it.
    void printAll(int prtView);
    // "인쇄위치 기본값 저장" / "... 복원": after a question whose default is "아니오", copies the
    // layouts of pages 1 to 6 into print/backup, or back.
    void saveDefaults(bool restore);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// nasa_set ("인쇄"), opened with finame a page key, for that page: the current document, 1
// copy and 0 blank copies shown read-only (the page printer prints the document once); the
// page settings (printer type, top margins, footer, left margin from 0 to 99999, printer
// list); the printer setup the working copy takes, read-only (layouts change in the designer
// only); "인 쇄", "미리보기" (gul, the page printer, then it closes), "프린터설정", "취  소". A
// right click on its surface opens the designer on the page's layout, a double click browses
// the chart rows (slot 27). A page without a settings row gets one at the opening (the last
// row's printer type and margins, no approval boxes, rows with a blank key removed); the
// row's edits are committed under the lock when it closes, a refusal told.
class NasaPageDialog : public QWidget {
    Q_OBJECT
public:
    explicit NasaPageDialog(QWidget *parent = nullptr);

    int page() const { return page_; }
    QString pageKey() const { return nasaPageKey(page_); }
    void open();
    void print(int prtView);
    printing::PageSettingsPanel *settings() const { return settings_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int page_ = 1;
    printing::PageSettingsPanel *settings_ = nullptr;
    QPlainTextEdit *setup_ = nullptr;
    QComboBox *from_ = nullptr;
    QComboBox *to_ = nullptr;
    QComboBox *copies_ = nullptr;
    QComboBox *blanks_ = nullptr;
    bool closing_ = false;
};

// Registers 인쇄_NASA and nasa_set as modeless dialogs and the W/C estimation's work tables
// (nasatest_p, pnasatest, GRAPHWC) as print tables.
void registerNasaPrintForms();

}  // namespace vmz::mix
