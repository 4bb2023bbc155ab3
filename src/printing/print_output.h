#pragma once

#include "platform/report/renderer.h"
#include "platform/report/values.h"
#include "shell/app_error.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace vmz::report {
class PdfFile;
}
namespace vmz::store {
class Cursor;
}

// Where the print drivers send their runs, and the pauses and messages between runs. The
// default output previews in the report engine's modal preview or prints to the printer of
// the run; tests put an output of their own in its place (setReportOutput) to keep the
// rendered documents.
namespace vmz::printing {

// prt_view of every driver: 2 previews, any other value prints without asking.
inline constexpr int kPreview = 2;
inline constexpr int kPrinter = 1;

struct RunRequest {
    int prtView = kPreview;
    bool zoom = false;  // the drivers' zoom request: the preview opens maximised
};

// The printer of the run could not print (there is none, or it refused the job); the
// message says why. A dialog that prints catches it and tells the user.
class PrinterUnavailable : public shell::AppError {
public:
    explicit PrinterUnavailable(const QString &message) : shell::AppError(shell::error_number::kOther, message) {}
};

class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    // One run of a report: the preview (modal, returns when the user closes it) or the
    // printer. A printer that fails raises PrinterUnavailable.
    virtual void show(const report::RenderedDocument &document, const RunRequest &request);
    // The pause after a run, in milliseconds; a key press ends it early. None while the runs
    // go into a PDF file.
    virtual void pause(int milliseconds);
    // A message box with an OK button.
    virtual void inform(const QString &title, const QString &text);
    // Asks the user for a layout file when `expected` is missing; "" when cancelled.
    virtual QString locateLayout(const QString &expected);
    // The operating system's printer choice ("프린터변경"): the printer chosen, "" when the
    // user cancels. The default makes the chosen printer the printer of the run.
    virtual QString choosePrinter(QWidget *parent);
    // The file a print to PDF ("PDF 저장") goes to, starting from `suggested`; "" when the
    // user cancels.
    virtual QString choosePdfFile(QWidget *parent, const QString &suggested);
};

// While it lives, every run sent to the printer goes into one PDF file instead (the print
// to PDF of a workstation with or without a printer); previews stay previews.
class PdfPrinter {
public:
    explicit PdfPrinter(const QString &path);
    ~PdfPrinter();
    PdfPrinter(const PdfPrinter &) = delete;
    PdfPrinter &operator=(const PdfPrinter &) = delete;

    // Ends the file; false with a message when nothing could be written.
    bool finish(QString *error = nullptr);
    int pageCount() const;
    const QString &path() const { return path_; }

    // The one in force, or nullptr.
    static PdfPrinter *active();
    bool add(const report::RenderedDocument &document);

private:
    QString path_;
    std::unique_ptr<report::PdfFile> file_;
    PdfPrinter *previous_ = nullptr;
};

// While it lives, a preview's "PDF 저장" proposes the file `name` (report::plainPdfName of what
// is printed: the name the print to PDF of the same print gets) instead of one named after the
// preview's title.
class PreviewPdfName {
public:
    explicit PreviewPdfName(const QString &name);
    ~PreviewPdfName();
    PreviewPdfName(const PreviewPdfName &) = delete;
    PreviewPdfName &operator=(const PreviewPdfName &) = delete;

    // The name in force, "" when none.
    static QString current();

private:
    QString previous_;
};

// The output in force; setReportOutput(nullptr) restores the default.
ReportOutput &reportOutput();
void setReportOutput(ReportOutput *output);

// The rows of a cursor given by record number, read without moving its pointer, followed by
// `blankRows` filler rows whose fields print nothing (the cursor is not written).
class CursorRows : public report::RowSource {
public:
    CursorRows(const store::Cursor &cursor, std::vector<qint64> recnos, int blankRows = 0);
    bool first() override;
    bool next() override;
    std::optional<QVariant> field(const QString &name) const override;
    int size() const { return int(recnos_.size()); }

private:
    const store::Cursor &cursor_;
    std::vector<qint64> recnos_;
    int current_ = -1;
};

// Every visible row of `cursor` in its order.
std::vector<qint64> allRows(const store::Cursor &cursor);

// The globals of the run (pv(), case-blind) as a report scope: the open form's print
// values are globals it declared, so both come from here; "NAME(n)" is element n of the
// global array NAME. A global that exists but holds
// no value (declared only, which reads as the logical false) prints nothing.
const report::NameScope &globalScope();
// The session's open work tables as a report scope: "alias.field" is that field of the first
// row of the table open under that alias (in a slot, or as the open database of that name
// whose slot another chart took) when the alias was registered (a chart table's chart is
// "alias.gen1"); any other name is not there (it falls back to the plain name: a curve table
// open under SA_CURVE keeps an earlier curve that the form's print value gen1 no longer holds).
void registerPrintTable(const QString &alias);
void registerChartTable(const QString &alias);  // the same, for the chart tables
const report::NameScope &chartTableScope();

// Renders `layout` over `rows` (none: the detail band prints once) with the globals, and
// sends it to the output. The page numbers start at `firstPageNumber`; the run's last page
// number is kept for lastPageNumber(). Returns the rendered document.
report::RenderedDocument runReport(const report::Layout &layout, report::RowSource *rows,
                                   const RunRequest &request, int firstPageNumber = 1);

// The page number the last run ended on (0 before the first run).
int lastPageNumber();

// The folder of the program (the current folder), where the layout folders lie.
QString programPath(const QString &relative);

// The file a print to PDF proposes for `name` (a plain file name, report::plainPdfName):
// PdbfFile/<name> of the program folder. The fixed folder PdbfFile is made first, so that the
// file chooser opens, and saves, there on a new program folder too; nothing is made from
// `name`.
QString proposedPdfPath(const QString &name);

// The number of runs sent to the output since the program started: a print that sent none
// printed nothing.
int runsSent();

}  // namespace vmz::printing
