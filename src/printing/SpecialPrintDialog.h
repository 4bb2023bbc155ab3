#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vmz::store {
class Cursor;
}

// The small print dialogs of the mix table and of the control-chart work, one frame with
// four variants. Each is modeless and stays on top; it works on the settings row of finame
// in table slot 40 and on the layout of that name in the folder print:
//   인쇄_시방  ("인쇄")       the mix table of the series mmsx through prt_mdes (MDESIGN),
//                              prt_xrsd (XRSCHART) or prt_mdes1 (any other name); mix-code
//                              range, approval or sending copy; "B:미리보기", "P:인 쇄",
//                              "X:종 료";
//   인쇄_gxrs  ("인쇄")       the generated chart rows through prt_gxrsd;
//   인쇄_gxgr  ("Form1")      the chart graph through prt_gxgr, staying open after a print;
//   인쇄_XGRA  ("관리도인쇄") the X-R graph or the histogram through prt_xgra;
//   동하중인쇄 ("관리도인쇄") the daily dynamic-load chart through prt_dong1, opening on the
//                              sending copy (shown and set), dong_prin 1 for finame
//                              beginning with dong1_graph and 0 otherwise at each print.
// The chart dialogs have "인 쇄", "미리보기", "취  소" and "프린터설정".
//
// The page settings are the print dialog's PageSettingsPanel. At the opening a type without
// a settings row gets one with the printer type and top margins of the last row and no
// approval boxes, the rows with a blank key are removed; nothing of it is stored before the
// commit: on a printer choice in 인쇄_시방 and whenever a dialog closes, under the table lock
// (a refused lock or a conflict is told). No layout is written on opening or by the page
// settings; the printer-setup box is an explicit edit of the layout, saved at once.
namespace vmz::printing {

class PageSettingsPanel;

enum class SpecialPrint { MixTable, ChartData, ChartGraph, ChartXgra, DongLoad };

// The settings row of `type` in `seo`, found the exact way (key without blanks equal to the
// type without blanks, letter case counting) or the prefix way (the first row in record
// order whose key without blanks begins with it). Positions `seo` on it; false when none.
bool locateSettingsRowWay(store::Cursor &seo, const QString &type, bool exact);

// The opening's row: found the exact way, or, after the rows with a blank key are removed,
// appended with seo = `type` and prt_type, t1_margin, t2_margin of the last row (no approval
// boxes). Left pending in the buffer. Returns whether a row was made.
bool ensureSettingsRowFor(store::Cursor &seo, const QString &type);

// mix table driver for names other than MDESIGN and XRSCHART: the layout named after the
// type (folder print, blank-form patch) over the series' mixes for MDESIG1, else driven by
// the first row of the mix table BCH (table slot 64).
void prt_mdes1(int prt_view);

class SpecialPrintDialog : public QWidget {
    Q_OBJECT
public:
    SpecialPrintDialog(SpecialPrint variant, QWidget *parent = nullptr);
    ~SpecialPrintDialog() override;

    SpecialPrint variant() const { return variant_; }
    // The opening: the settings row (made when missing), the blank-form count, the range,
    // the page settings and the layout's printer setup.
    void open();
    // "P:인 쇄" / "인 쇄" and "B:미리보기" / "미리보기": gul, then the driver in mode 1 or 2.
    void print(int prtView);
    // The file its print to PDF and its preview's "PDF 저장" propose (report::plainPdfName):
    // the layout it prints and what identifies the print: the series (with the code range when
    // one is typed) of the mix table, the period of the chart rows and of the dynamic-load
    // chart, the chart document ddocuno of the chart graph and the histogram.
    QString pdfName() const;
    PageSettingsPanel *settings() const { return settings_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape closes the dialog as its closing button does.
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void setApproval(bool approval);
    void runDriver(int prtView);
    void blankLeft();
    void codeChanged();
    void printerSetupEdited();
    void saveDefaults(bool restore);
    QString layoutFile() const;

    SpecialPrint variant_;
    PageSettingsPanel *settings_ = nullptr;
    QLineEdit *blanks_ = nullptr;
    QPlainTextEdit *setup_ = nullptr;
    QLineEdit *fromCode_ = nullptr;
    QLineEdit *toCode_ = nullptr;
    QRadioButton *approval_ = nullptr;
    QRadioButton *sending_ = nullptr;
    QComboBox *from_ = nullptr;
    QComboBox *to_ = nullptr;
    QComboBox *copies_ = nullptr;
    bool closing_ = false;
};

// The open functions of the four dialogs, registered under their names as modeless dialogs
// of the form registry (shell::openForm("인쇄_시방") is the same): the dialog is built,
// opened and shown, or raised when it is open already; it deletes itself when closed.
// nullptr when it could not be opened (the registry logs why). With `owner`, the dialog is
// the owner's: over it and modal to it.
SpecialPrintDialog *openSpecialPrintDialog(SpecialPrint variant, QWidget *owner = nullptr);
// 인쇄_시방, for "자료인쇄" of the mix design workspace, which sets mmsx, loads the series'
// mixes and sets finame to "mdesign" before.
SpecialPrintDialog *open인쇄_시방(QWidget *owner = nullptr);

// Registers 인쇄_시방, 인쇄_gxrs, 인쇄_gxgr, 인쇄_XGRA and 동하중인쇄 in the form registry.
void registerSpecialPrintDialogs();

}  // namespace vmz::printing
