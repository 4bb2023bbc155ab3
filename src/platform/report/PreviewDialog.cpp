#include "platform/report/PreviewDialog.h"

#include "platform/report/sinks.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace vmz::report {

// Paints one page of the document on white paper at the dialog's zoom.
class PreviewPage : public QWidget {
public:
    PreviewPage(const RenderedDocument &document, QWidget *parent)
        : QWidget(parent), document_(document)
    {
    }

    void setView(int page, double zoom)
    {
        page_ = page;
        zoom_ = zoom;
        const double scale = pixelsPerUnit();
        setFixedSize(std::max(1, qRound(document_.paperWidth * scale)),
                     std::max(1, qRound(document_.paperHeight * scale)));
        update();
    }

    double pixelsPerUnit() const { return zoom_ * logicalDpiX() / (kUnitsPerCm * 2.54); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.scale(pixelsPerUnit(), pixelsPerUnit());
        paintPage(painter, document_, page_);
    }

private:
    const RenderedDocument &document_;
    int page_ = 0;
    double zoom_ = 1.0;
};

namespace {

QPushButton *toolButton(const QString &text, const char *name, QWidget *parent, QHBoxLayout *row)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

PreviewDialog::PdfPathChooser &pdfPathChooser()
{
    static PreviewDialog::PdfPathChooser chooser;
    return chooser;
}

QString askPdfPath(QWidget *parent, const QString &suggested)
{
    if (pdfPathChooser())
        return pdfPathChooser()(parent, suggested);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("PDF로 저장"), suggested,
                                        QStringLiteral("PDF 파일 (*.pdf)"));
}

constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;

}  // namespace

PreviewDialog::PreviewDialog(const RenderedDocument &document, QWidget *parent)
    : QDialog(parent), document_(document)
{
    setWindowTitle(QStringLiteral("미리보기"));
    setModal(true);
    resize(900, 1000);

    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    layout->addLayout(bar);
    connect(toolButton(QStringLiteral("처음"), "firstPageButton", this, bar), &QPushButton::clicked,
            this, [this] { showPage(0); });
    connect(toolButton(QStringLiteral("이전"), "prevPageButton", this, bar), &QPushButton::clicked,
            this, [this] { showPage(page_ - 1); });
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    bar->addWidget(pageLabel_);
    connect(toolButton(QStringLiteral("다음"), "nextPageButton", this, bar), &QPushButton::clicked,
            this, [this] { showPage(page_ + 1); });
    connect(toolButton(QStringLiteral("끝"), "lastPageButton", this, bar), &QPushButton::clicked,
            this, [this] { showPage(pageCount() - 1); });
    bar->addSpacing(16);
    connect(toolButton(QStringLiteral("축소"), "zoomOutButton", this, bar), &QPushButton::clicked,
            this, &PreviewDialog::zoomOut);
    zoomLabel_ = new QLabel(this);
    zoomLabel_->setObjectName(QStringLiteral("zoomLabel"));
    bar->addWidget(zoomLabel_);
    connect(toolButton(QStringLiteral("확대"), "zoomInButton", this, bar), &QPushButton::clicked,
            this, &PreviewDialog::zoomIn);
    connect(toolButton(QStringLiteral("화면맞춤"), "fitButton", this, bar), &QPushButton::clicked,
            this, &PreviewDialog::fitToWindow);
    bar->addStretch();
    connect(toolButton(QStringLiteral("인쇄"), "printButton", this, bar), &QPushButton::clicked,
            this, &PreviewDialog::printReport);
    connect(toolButton(QStringLiteral("PDF 저장"), "pdfButton", this, bar), &QPushButton::clicked,
            this, &PreviewDialog::savePdf);
    connect(toolButton(QStringLiteral("닫기"), "closeButton", this, bar), &QPushButton::clicked,
            this, &QDialog::accept);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageWidget_ = new PreviewPage(document_, scroll_);
    scroll_->setWidget(pageWidget_);
    layout->addWidget(scroll_, 1);

    auto shortcut = [this](const QKeySequence &keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { showPage(page_ + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { showPage(page_ - 1); });
    shortcut(QKeySequence(Qt::Key_Home), [this] { showPage(0); });
    shortcut(QKeySequence(Qt::Key_End), [this] { showPage(pageCount() - 1); });
    shortcut(QKeySequence::ZoomIn, [this] { zoomIn(); });
    shortcut(QKeySequence::ZoomOut, [this] { zoomOut(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F10), [this] {
        setWindowState(windowState() ^ Qt::WindowMaximized);
    });
    refresh();
}

PreviewDialog::~PreviewDialog() = default;

int PreviewDialog::pageCount() const
{
    return static_cast<int>(document_.pages.size());
}

void PreviewDialog::showPage(int index)
{
    page_ = std::clamp(index, 0, std::max(0, pageCount() - 1));
    refresh();
    scroll_->verticalScrollBar()->setValue(0);
}

void PreviewDialog::setZoom(double zoom)
{
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    refresh();
}

void PreviewDialog::zoomIn()
{
    setZoom(zoom_ * 1.25);
}

void PreviewDialog::zoomOut()
{
    setZoom(zoom_ / 1.25);
}

void PreviewDialog::fitToWindow()
{
    const QSize area = scroll_->viewport()->size();
    const double unit = logicalDpiX() / (kUnitsPerCm * 2.54);
    if (document_.paperWidth <= 0 || document_.paperHeight <= 0)
        return;
    setZoom(std::min(area.width() / (document_.paperWidth * unit),
                     area.height() / (document_.paperHeight * unit)));
}

void PreviewDialog::setPdfPathChooser(PdfPathChooser chooser)
{
    pdfPathChooser() = std::move(chooser);
}

void PreviewDialog::printReport()
{
    // Without any printer the print is a PDF file.
    if (currentPrinterName().isEmpty() && installedPrinters().isEmpty()
        && QPrinterInfo::defaultPrinterName().isEmpty()) {
        savePdf();
        return;
    }
    QString error;
    if (!printToCurrentPrinter(document_, &error))
        QMessageBox::warning(this, QStringLiteral("인쇄"), error);
}

bool PreviewDialog::savePdf()
{
    // The name the print gave, else the window's title names the report; no folder may come
    // from either.
    const QString name = plainPdfName(pdfName_.isEmpty() ? windowTitle() : pdfName_);
    // Proposed in PdbfFile of the program folder (the current folder), where the print
    // dialog puts its PDF files too.
    const QDir program = QDir::current();
    program.mkpath(QStringLiteral("PdbfFile"));
    QString path = askPdfPath(this, program.filePath(QStringLiteral("PdbfFile/") + name));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    if (!writePdf(document_, path, &error)) {
        QMessageBox::warning(this, QStringLiteral("PDF 저장"),
                             error.isEmpty() ? QStringLiteral("PDF 파일을 쓸 수 없습니다: %1").arg(path) : error);
        return false;
    }
    return true;
}

void PreviewDialog::refresh()
{
    pageWidget_->setView(page_, zoom_);
    pageLabel_->setText(QStringLiteral("%1 / %2").arg(pageCount() == 0 ? 0 : page_ + 1).arg(pageCount()));
    zoomLabel_->setText(QStringLiteral("%1%").arg(qRound(zoom_ * 100)));
}

}  // namespace vmz::report
