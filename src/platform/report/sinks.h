#pragma once

#include "platform/report/renderer.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPaintDevice;
class QPdfWriter;
class QPainter;
class QPrinter;
class QWidget;

// Where rendered reports go: a PDF file, the current printer without a dialog, or the modal
// preview. The printer of the run is the one chosen with choosePrinter ("프린터변경"); until
// one is chosen it is the printer the layout's "DEVICE=" line names when that printer is
// installed, else the system's default printer.
namespace vmz::report {

// Paints every page of `document` on a device that is already begun by `painter`, starting
// new pages through `newPage` between them. Used by the PDF and printer sinks.
void paintDocument(QPainter &painter, QPaintDevice &device, const RenderedDocument &document,
                   const std::function<bool()> &newPage);

// The name of the PDF file a print proposes, made from what it prints (its document type or
// layout, a report's title) and what identifies it (the first document number, the series,
// the period), joined by "_" when both are given. The text comes from data: the characters a
// file name cannot hold (\ / : * ? " < > | and control characters) become "_", so that no
// folder comes from it; "report" when it is blank. With ".pdf", which a name made here
// already has (made again, it stays the same).
QString plainPdfName(const QString &what, const QString &which = {});

// Writes the document to a new PDF file; false with a message when the file cannot be written.
bool writePdf(const RenderedDocument &document, const QString &path, QString *error = nullptr);

// Several documents one after another into one PDF file (page numbering goes on across them).
class PdfFile {
public:
    explicit PdfFile(const QString &path);
    ~PdfFile();
    PdfFile(const PdfFile &) = delete;
    PdfFile &operator=(const PdfFile &) = delete;

    bool add(const RenderedDocument &document);
    // Ends the file; false with a message when it could not be written.
    bool finish(QString *error = nullptr);
    int pageCount() const { return pages_; }

private:
    QString path_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
    bool failed_ = false;
    bool done_ = false;
};

// The name of the printer reports go to ("" = the system default).
QString currentPrinterName();
void setCurrentPrinterName(const QString &name);
// Installed printers.
QStringList installedPrinters();

// Prints on `printer` as it is set up (its page layout is set from the document).
bool printDocument(const RenderedDocument &document, QPrinter &printer, QString *error = nullptr);
// Prints to the printer of the run without asking and without console output.
bool printToCurrentPrinter(const RenderedDocument &document, QString *error = nullptr);

// The operating system's printer choice; the chosen printer becomes the printer of the run.
// False when the user cancels (nothing changes).
bool choosePrinter(QWidget *parent);

struct PreviewOptions {
    bool maximized = false; // the drivers' zoom request before a preview
    QString title;          // window title; "미리보기" when empty
    // Where the preview must lie (the main window's work area): centred over its parent's
    // window and kept inside; zoomed, it fills the area. Unset: where the toolkit puts it.
    std::optional<QRect> area;
    QString pdfName;        // the file "PDF 저장" proposes (made by plainPdfName); named after the title when empty
};

// Shows the modal preview (zoom, page through, print) and returns when the user closes it.
void previewReport(const RenderedDocument &document, QWidget *parent,
                   const PreviewOptions &options = {});

}  // namespace vmz::report
