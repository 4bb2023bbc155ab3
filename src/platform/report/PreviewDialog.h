#pragma once

#include "platform/report/renderer.h"

#include <QDialog>

#include <functional>

class QLabel;
class QScrollArea;

namespace vmz::report {

class PreviewPage;

// The modal preview of a rendered report: one page at a time, zoom in and out, fit to the
// window, first/previous/next/last page, print to the printer of the run, save as a PDF
// file, close. A workstation without a printer prints by saving the PDF file: "인쇄" then
// asks for the file at once.
// Controls by object name: "zoomInButton", "zoomOutButton", "fitButton", "firstPageButton",
// "prevPageButton", "nextPageButton", "lastPageButton", "printButton", "pdfButton",
// "closeButton", "pageLabel" ("1 / 3"), "zoomLabel" ("100%"). Ctrl+F10 maximises or restores
// the window.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    // Asks for the PDF file to write, `suggested` preset; "" when the user cancels. The
    // default is the file dialog "PDF로 저장"; tests put their own (nullptr restores it).
    using PdfPathChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    static void setPdfPathChooser(PdfPathChooser chooser);

    explicit PreviewDialog(const RenderedDocument &document, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    int currentPage() const { return page_; }
    int pageCount() const;
    double zoom() const { return zoom_; } // 1.0 = actual size on the screen
    // The file "PDF 저장" proposes (in PdbfFile), as plainPdfName made it (any other text is
    // made plain by it); "" names it after the window's title.
    void setPdfName(const QString &name) { pdfName_ = name; }

public slots:
    void showPage(int index);
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void fitToWindow();
    void printReport();
    // Asks for a file and writes the whole document into it as PDF; a file that cannot be
    // written is told. Returns whether the file was written.
    bool savePdf();

private:
    void refresh();

    RenderedDocument document_;
    QString pdfName_;
    int page_ = 0;
    double zoom_ = 1.0;
    PreviewPage *pageWidget_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QLabel *pageLabel_ = nullptr;
    QLabel *zoomLabel_ = nullptr;
};

}  // namespace vmz::report
