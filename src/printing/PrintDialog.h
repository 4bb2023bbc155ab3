#pragma once

#include "platform/ui/ribbon_window.h"
#include "printing/print_dispatch.h"
#include "printing/print_list.h"

#include <QString>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace vmz::documents {
class DocumentGridModel;
class HeaderPicker;
class TestForm;
}
namespace vmz::store {
class Cursor;
}

// The print dialog 인쇄대화상자 ("인쇄정보") of the test forms: lists the documents of the
// open form's table, takes a range, copies or blank forms, the approval or sending copy, the
// lot filter of the sieve analyses, the fine or coarse page of GULPYO2 and the attached
// tests of the acceptance summaries, corrects the document's customer and site, and prints
// ("P:인 쇄") or previews ("B:미리보기"); the page settings are a PageSettingsPanel.
//
// Members other programs reach by name: 몇번부터, 몇번까지, 인쇄매수, 빈양식매수, 인수 and
// 인수1 to 인수11, _panel2 (title label _panel2title) with _grid1, 납품처번호, 납품처, 현장명,
// and the buttons 인쇄, 미리보기, 엑셀출력 (never shown), 종료.
//
// The dialog stands window-modal over its form (its own title bar, no minimise or maximise
// button) and stays open through any number of prints until "X:종 료". The form's
// own document type comes back into finame after every print and when the dialog closes.
namespace vmz::printing {

class PageSettingsPanel;

class PrintDialog : public ui::RibbonWindow {
    Q_OBJECT
public:
    explicit PrintDialog(documents::TestForm &form);
    ~PrintDialog() override;

    // The opening, from load to the first display (the dialog is then shown).
    void open();

    // disp_mde: fills the list for `type`.
    void disp_mde(const QString &type);
    // print_init: presets of the range, the copies and the customer section.
    void print_init();
    // The row change of the list (by the user, and once at the first display).
    void rowChanged(int row);

    // "P:인 쇄" and "B:미리보기".
    void printToPrinter();
    void preview();
    // What the dialog hands to print_docu.
    PrintDialogChoice choice() const;
    // What a print of the range `c` into a PDF file, and its preview's "PDF 저장", name the
    // file: the type and the range's first number, made a plain name by plainPdfName.
    QString pdfName(const PrintDialogChoice &c) const;
    // Copies as the copy box counts them: a typed 1 to 99, anything else 1.
    int copyCount() const;


protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void build();
    void setApproval(bool approval);
    void prepareCustomers();
    void tellPendingDocument();
    void tellUnsavedCustomer(const QString &field);
    void restoreType();
    // The unload: the settings row committed (a refused lock told with `tell`), table slot 1
    // selected, 인쇄작업 0, the form's own type back in finame.
    void unload(bool tell);
    void runPrint(const std::function<void()> &print);
    // The drivers of the type over the range, to the printer (or the PDF file in force).
    void printRange();
    QString ownType_;

    documents::TestForm &form_;
    PageSettingsPanel *settings_ = nullptr;
    QTableView *grid_ = nullptr;
    documents::DocumentGridModel *model_ = nullptr;
    documents::DocumentGridModel *numbers_ = nullptr;
    std::unique_ptr<store::Cursor> list_;
    ListRule rule_;
    QComboBox *from_ = nullptr;
    QComboBox *to_ = nullptr;
    QComboBox *copies_ = nullptr;
    QLineEdit *blanks_ = nullptr;
    QRadioButton *approval_ = nullptr;
    QRadioButton *sending_ = nullptr;
    QLineEdit *lot_ = nullptr;
    QList<QWidget *> lotNotes_;
    QRadioButton *fine_ = nullptr;
    QRadioButton *coarse_ = nullptr;
    QLabel *attachedNote_ = nullptr;
    std::array<QCheckBox *, 11> attached_{};
    documents::HeaderPicker *customer_ = nullptr;
    QPushButton *print_ = nullptr;
    QPushButton *preview_ = nullptr;
    QPushButton *export_ = nullptr;
    QPushButton *close_ = nullptr;
    bool firstShow_ = true;
    bool closing_ = false;
};

// The print dialog over `form`, through its opening steps but not shown yet.
PrintDialog *createPrintDialog(documents::TestForm &form);
// Opens and shows the print dialog over `form`; returns it.
PrintDialog *openPrintDialog(documents::TestForm &form);

}  // namespace vmz::printing
