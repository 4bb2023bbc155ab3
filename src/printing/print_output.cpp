#include "printing/print_output.h"

#include "platform/report/sinks.h"
#include "platform/store/cursor.h"
#include "platform/store/session.h"
#include "platform/store/table_refill.h"
#include "platform/ui/work_area.h"
#include "shell/app_error.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace vmz::printing {
namespace {

using shell::pv;

ReportOutput *g_output = nullptr;
int g_lastPage = 0;
int g_runsSent = 0;

// The open form, or the window of it the user works in (the print dialog over it), so that
// a preview comes up in front of that window.
QWidget *outputParent()
{
    QWidget *active = QApplication::activeWindow();
    auto *form = qobject_cast<QWidget *>(pv().form_name.object());
    if (!form)
        return active;
    for (QObject *o = active; o; o = o->parent())
        if (o == form)
            return active;
    return form;
}

// Ends the loop at the first key press anywhere in the application.
class KeyPressEnds : public QObject {
public:
    explicit KeyPressEnds(QEventLoop &loop) : loop_(loop) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            loop_.quit();
        return false;
    }

private:
    QEventLoop &loop_;
};

class GlobalScope : public report::NameScope {
public:
    std::optional<QVariant> find(const QString &name) const override
    {
        shell::Var *var = pv().find(name);
        if (!var)
            return element(name);
        if (var->isArray())
            return QVariant(var->text());
        const QVariant value = var->value();
        if (!value.isValid() || value.userType() == QMetaType::QObjectStar)
            return QVariant(QString());
        // A declared global holds the logical false until it is given a value: nothing to print.
        if (value.userType() == QMetaType::Bool && !value.toBool())
            return QVariant(QString());
        return value;
    }

private:
    // "NAME(n)": element n of the global array NAME, as the chart step publishes its rows.
    static std::optional<QVariant> element(const QString &name)
    {
        const int open = name.indexOf(QLatin1Char('('));
        if (open <= 0 || !name.endsWith(QLatin1Char(')')))
            return std::nullopt;
        bool ok = false;
        const int place = name.mid(open + 1, name.size() - open - 2).trimmed().toInt(&ok);
        shell::Var *array = pv().find(name.left(open).trimmed());
        if (!ok || !array || !array->isArray() || place < 1 || place > array->size())
            return std::nullopt;
        return array->at(place);
    }
};

QStringList &chartTables()
{
    static QStringList names;
    return names;
}

// "alias.field": the field of the first row of the work table open under that alias (the
// chart of a chart table is its gen1).
class ChartTableScope : public report::NameScope {
public:
    std::optional<QVariant> find(const QString &name) const override
    {
        const int dot = name.indexOf(QLatin1Char('.'));
        if (dot <= 0 || !chartTables().contains(name.left(dot), Qt::CaseInsensitive))
            return std::nullopt;
        const QString alias = name.left(dot);
        const QString field = name.mid(dot + 1);
        store::Session &s = shell::session();
        if (store::Cursor *table = s.find(alias)) {
            if (!table->hasField(field) || table->count() == 0)
                return std::nullopt;
            return table->valueOf(table->recnoAt(0), field);
        }
        // A chart table whose slot another chart took over (the charts of one screen share
        // one slot) is still this copy's open database of that name.
        store::Database *db = s.database(alias);
        if (!db || !db->hasTable(alias))
            return std::nullopt;
        const store::RowSet rows = store::readRows(*db, alias);
        for (int f = 0; f < rows.fields.size(); ++f)
            if (rows.fields[f].name.compare(field, Qt::CaseInsensitive) == 0 && !rows.rows.isEmpty())
                return rows.rows.first().value(f);
        return std::nullopt;
    }
};

}  // namespace

void ReportOutput::show(const report::RenderedDocument &document, const RunRequest &request)
{
    if (request.prtView == kPreview) {
        report::PreviewOptions options;
        options.maximized = request.zoom;
        options.area = ui::workArea();
        options.pdfName = PreviewPdfName::current();
        report::previewReport(document, outputParent(), options);
        return;
    }
    if (PdfPrinter *pdf = PdfPrinter::active()) {
        if (!pdf->add(document))
            throw shell::AppError(shell::error_number::kFileAccess,
                                  QStringLiteral("PDF 파일을 쓸 수 없습니다: %1").arg(pdf->path()));
        return;
    }
    QString error;
    if (!report::printToCurrentPrinter(document, &error))
        throw PrinterUnavailable(error);
}

QString ReportOutput::choosePrinter(QWidget *parent)
{
    if (!report::choosePrinter(parent))
        return {};
    return report::currentPrinterName();
}

QString ReportOutput::choosePdfFile(QWidget *parent, const QString &suggested)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("PDF 저장"), suggested,
                                        QStringLiteral("PDF 파일 (*.pdf)"));
}

namespace {
PdfPrinter *g_pdfPrinter = nullptr;
}

PdfPrinter::PdfPrinter(const QString &path)
    : path_(path), file_(std::make_unique<report::PdfFile>(path)), previous_(g_pdfPrinter)
{
    g_pdfPrinter = this;
}

PdfPrinter::~PdfPrinter()
{
    finish();
    g_pdfPrinter = previous_;
}

bool PdfPrinter::finish(QString *error)
{
    return file_->finish(error);
}

int PdfPrinter::pageCount() const
{
    return file_->pageCount();
}

PdfPrinter *PdfPrinter::active()
{
    return g_pdfPrinter;
}

bool PdfPrinter::add(const report::RenderedDocument &document)
{
    return file_->add(document);
}

namespace {
QString g_previewPdfName;
}

PreviewPdfName::PreviewPdfName(const QString &name) : previous_(g_previewPdfName)
{
    g_previewPdfName = name;
}

PreviewPdfName::~PreviewPdfName()
{
    g_previewPdfName = previous_;
}

QString PreviewPdfName::current()
{
    return g_previewPdfName;
}

void ReportOutput::pause(int milliseconds)
{
    // The pause lets a printer take the run; a PDF file needs none.
    if (PdfPrinter::active())
        return;
    QEventLoop loop;
    KeyPressEnds filter(loop);
    qApp->installEventFilter(&filter);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    qApp->removeEventFilter(&filter);
}

void ReportOutput::inform(const QString &title, const QString &text)
{
    QMessageBox::information(outputParent(), title, text);
}

QString ReportOutput::locateLayout(const QString &expected)
{
    return QFileDialog::getOpenFileName(outputParent(), expected, QDir::currentPath(),
                                        QStringLiteral("레이아웃 (*.json)"));
}

ReportOutput &reportOutput()
{
    static ReportOutput standard;
    return g_output ? *g_output : standard;
}

void setReportOutput(ReportOutput *output)
{
    g_output = output;
}

CursorRows::CursorRows(const store::Cursor &cursor, std::vector<qint64> recnos, int blankRows)
    : cursor_(cursor), recnos_(std::move(recnos))
{
    // Record numbers start at 1: 0 stands for a filler row.
    recnos_.insert(recnos_.end(), std::size_t(std::max(blankRows, 0)), 0);
}

bool CursorRows::first()
{
    current_ = 0;
    return !recnos_.empty();
}

bool CursorRows::next()
{
    if (current_ < int(recnos_.size()))
        ++current_;
    return current_ < int(recnos_.size());
}

std::optional<QVariant> CursorRows::field(const QString &name) const
{
    if (!cursor_.hasField(name))
        return std::nullopt;
    if (current_ < 0 || current_ >= int(recnos_.size()) || recnos_[std::size_t(current_)] == 0)
        return QVariant();
    return cursor_.valueOf(recnos_[std::size_t(current_)], name);
}

std::vector<qint64> allRows(const store::Cursor &cursor)
{
    std::vector<qint64> rows;
    const int n = cursor.count();
    rows.reserve(std::size_t(n));
    for (int pos = 0; pos < n; ++pos)
        rows.push_back(cursor.recnoAt(pos));
    return rows;
}

const report::NameScope &globalScope()
{
    static const GlobalScope scope;
    return scope;
}

void registerChartTable(const QString &alias)
{
    registerPrintTable(alias);
}

void registerPrintTable(const QString &alias)
{
    if (!chartTables().contains(alias, Qt::CaseInsensitive))
        chartTables() << alias;
}

const report::NameScope &chartTableScope()
{
    static const ChartTableScope scope;
    return scope;
}

report::RenderedDocument runReport(const report::Layout &layout, report::RowSource *rows,
                                   const RunRequest &request, int firstPageNumber)
{
    report::ReportData data;
    data.rows = rows;
    data.globals = &globalScope();
    data.tables = &chartTableScope();
    report::RenderOptions options;
    options.firstPageNumber = firstPageNumber;
    report::RenderedDocument document = report::renderReport(layout, data, options);
    g_lastPage = firstPageNumber - 1 + int(document.pages.size());
    ++g_runsSent;
    reportOutput().show(document, request);
    return document;
}

int lastPageNumber()
{
    return g_lastPage;
}

QString programPath(const QString &relative)
{
    return QDir::current().filePath(relative);
}

QString proposedPdfPath(const QString &name)
{
    QDir::current().mkpath(QStringLiteral("PdbfFile"));
    return programPath(QStringLiteral("PdbfFile/") + name);
}

int runsSent()
{
    return g_runsSent;
}

}  // namespace vmz::printing
