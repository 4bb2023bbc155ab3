/*
 * Sends rendered pages to a PDF, a printer or a modal preview. The PDF and printer routes meet in
 * one page loop, which scales the painter from layout units to device pixels and asks the sink for
 * each page break. Both set paper size, orientation and zero margins from the document before
 * painting starts. The chosen printer's name is process-wide state behind a mutex.
 */
#include "platform/report/sinks.h"

#include "platform/report/PreviewDialog.h"

#include <QFileInfo>
#include <QMutex>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>

namespace vmz::report {

namespace {

// Guards the string in chosenPrinter, which hands out a bare reference: hold this lock for as long
// as that reference is used.
QMutex printerMutex;
QString &chosenPrinter()
{
    static QString name;
    return name;
}

QPageLayout pageLayoutOf(const RenderedDocument &document)
{
    return QPageLayout(document.pageSize(), document.orientation(), QMarginsF(0, 0, 0, 0));
}

// Device pixels per layout unit: 2000 units per cm, 2.54 cm per inch.
double unitScale(const QPaintDevice &device)
{
    // At 1200 dpi this is 1200 / 5080, about 0.236 pixels per unit, so a 21 cm width (42000 units)
    // spans about 9921 pixels. The horizontal resolution serves both axes.
    return device.logicalDpiX() / (kUnitsPerCm * 2.54);
}

}  // namespace

void paintDocument(QPainter &painter, QPaintDevice &device, const RenderedDocument &document,
                   const std::function<bool()> &newPage)
{
    const double scale = unitScale(device);
    for (int i = 0; i < static_cast<int>(document.pages.size()); ++i) {
        // A begun device already has its first page, so a break is asked for only from the second
        // page on. A refused break ends the loop.
        if (i > 0 && !newPage())
            return;
        // Without save and restore the scale would multiply from page to page.
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, document, i);
        painter.restore();
    }
}

QString plainPdfName(const QString &what, const QString &which)
{
    const QString kind = what.trimmed();
    const QString key = which.trimmed();
    // With one part blank the sum is just the other part, with no stray underscore. "a/b" and "12"
    // end as "a_b_12.pdf".
    QString name = kind.isEmpty() || key.isEmpty() ? kind + key : kind + QLatin1Char('_') + key;
    // Separators and the characters no file name holds, control characters included.
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f\\x7f]")), QStringLiteral("_"));
    if (name.trimmed().isEmpty())
        name = QStringLiteral("report");
    // A name made here is plain already: made again, it stays the same.
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return name;
}

bool writePdf(const RenderedDocument &document, const QString &path, QString *error)
{
    PdfFile file(path);
    file.add(document);
    return file.finish(error);
}

PdfFile::PdfFile(const QString &path) : path_(path) {}

PdfFile::~PdfFile()
{
    finish();
}

bool PdfFile::add(const RenderedDocument &document)
{
    // A document without pages succeeds without creating the writer.
    if (done_ || failed_ || document.pages.empty())
        return !failed_ && !done_;
    if (!writer_) {
        writer_ = std::make_unique<QPdfWriter>(path_);
        writer_->setResolution(1200);
        writer_->setCreator(QStringLiteral("vmz"));
        // Resolution and layout are set before begin, so the first page already has them.
        writer_->setPageLayout(pageLayoutOf(document));
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(writer_.get())) {
            failed_ = true;
            return false;
        }
    } else {
        // The layout must change before newPage, so that the page being started takes this
        // document's size and orientation.
        writer_->setPageLayout(pageLayoutOf(document));
        if (!writer_->newPage()) {
            failed_ = true;
            return false;
        }
    }
    paintDocument(*painter_, *writer_, document, [this] { return writer_->newPage(); });
    pages_ += static_cast<int>(document.pages.size());
    return true;
}

bool PdfFile::finish(QString *error)
{
    // The work runs once; later calls, the destructor's included, only report the stored result.
    if (!done_) {
        done_ = true;
        if (painter_ && painter_->isActive() && !painter_->end())
            failed_ = true;
        // The painter draws on the writer, so it has to go first.
        painter_.reset();
        // Nothing added is a failure too: there is no file to show.
        if (!writer_ || !QFileInfo(path_).isFile())
            failed_ = true;
        writer_.reset();
    }
    if (failed_ && error)
        *error = QStringLiteral("PDF 파일을 쓸 수 없습니다: %1").arg(path_);
    return !failed_;
}

QString currentPrinterName()
{
    // The returned copy is made before the lock is released.
    const QMutexLocker lock(&printerMutex);
    return chosenPrinter();
}

void setCurrentPrinterName(const QString &name)
{
    const QMutexLocker lock(&printerMutex);
    chosenPrinter() = name;
}

QStringList installedPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

bool printDocument(const RenderedDocument &document, QPrinter &printer, QString *error)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(document));
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("프린터를 사용할 수 없습니다: %1").arg(printer.printerName());
        return false;
    }
    paintDocument(painter, printer, document, [&printer] { return printer.newPage(); });
    return painter.end();
}

bool printToCurrentPrinter(const RenderedDocument &document, QString *error)
{
    QString name = currentPrinterName();
    const QStringList installed = installedPrinters();
    // The layout's device counts only if nothing was chosen and its name matches an installed
    // printer exactly. Otherwise the name stays empty and QPrinter keeps the system default.
    if (name.isEmpty() && document.layout) {
        const QString device = document.layout->deviceName();
        if (installed.contains(device))
            name = device;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!name.isEmpty())
        printer.setPrinterName(name);
    if (printer.printerName().isEmpty() && printer.outputFileName().isEmpty()) {
        if (error)
            *error = QStringLiteral("사용할 수 있는 프린터가 없습니다.");
        return false;
    }
    return printDocument(document, printer, error);
}

bool choosePrinter(QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    const QString current = currentPrinterName();
    if (!current.isEmpty())
        printer.setPrinterName(current);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("프린터변경"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only the name outlives the dialog; other settings made there go with the local printer.
    setCurrentPrinterName(printer.printerName());
    return true;
}

void previewReport(const RenderedDocument &document, QWidget *parent, const PreviewOptions &options)
{
    PreviewDialog dialog(document, parent);
    if (!options.title.isEmpty())
        dialog.setWindowTitle(options.title);
    dialog.setPdfName(options.pdfName);
    if (options.area && options.maximized) {
        dialog.setGeometry(*options.area);
    } else if (options.area) {
        const QRect &area = *options.area;
        // Shrinking to the area first keeps the upper clamp bounds below from falling under the
        // lower ones, which std::clamp requires.
        const QSize size = dialog.size().boundedTo(area.size());
        QRect at(QPoint(), size);
        at.moveCenter(parent ? parent->window()->frameGeometry().center() : area.center());
        // QRect's right() is left + width - 1, hence the + 1. In an area from 0 to 999, a 600 wide
        // dialog may start at 400 at most.
        at.moveLeft(std::clamp(at.left(), area.left(), area.right() - size.width() + 1));
        at.moveTop(std::clamp(at.top(), area.top(), area.bottom() - size.height() + 1));
        dialog.setGeometry(at);
    } else if (options.maximized) {
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    }
    dialog.exec();
}

}  // namespace vmz::report
