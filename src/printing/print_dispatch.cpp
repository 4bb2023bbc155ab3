/*
 * Chooses and runs the driver that prints a document type, for both the quick print and the print
 * dialog's preview. The parts communicate through the shared program variables: printpreview sets
 * the copy kind and the margins, print_docu fixes the type, style and number range, dispatchFor
 * turns the type into a driver, and runDriver calls it. Order therefore matters, since each driver
 * gets little more than a mode number and finds the type and range in those variables. Other
 * document families plug their drivers in through printDrivers. pdf_print stands apart and renders
 * the working layout straight to a file.
 */
#include "printing/print_dispatch.h"

#include "documents/TestForm.h"
#include "documents/document_hooks.h"
#include "platform/report/layout.h"
#include "platform/report/sinks.h"
#include "platform/store/session.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "printing/PrintDialog.h"
#include "printing/SpecialPrintDialog.h"
#include "printing/print_globals.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "printing/report_driver.h"
#include "printing/special_drivers.h"
#include "shell/app_error.h"
#include "shell/error_trap.h"
#include "shell/form_registry.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/status_notice.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSpinBox>

#include <optional>

namespace vmz::printing {
namespace {

using shell::pv;

// The prefix is read as Latin-1, so it must be plain ASCII; a Korean type name cannot be tested
// this way.
bool begins(QStringView name, const char *prefix)
{
    return name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool holds(QStringView name, const char *part)
{
    return name.contains(QLatin1String(part), Qt::CaseInsensitive);
}

// The shown text of a quick-print control of the open form, by object name.
QString controlText(QObject *form, const QString &name)
{
    // A missing form, a missing control and an empty box all come back as empty text, so callers
    // cannot tell them apart.
    QObject *control = form ? form->findChild<QObject *>(name) : nullptr;
    if (!control)
        return {};
    if (auto *list = qobject_cast<QComboBox *>(control))
        return list->currentText();
    // Tested before QAbstractSpinBox, its base class: value() gives the bare number, while text()
    // would include a prefix or suffix shown in the box.
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        return QString::number(spin->value());
    if (auto *box = qobject_cast<QAbstractSpinBox *>(control))
        return box->text();
    // Line edits end here through their text property; a control without one is read by its value
    // property.
    const QVariant text = control->property("text");
    return text.isValid() ? text.toString() : control->property("value").toString();
}

void setControlText(QObject *form, const QString &name, const QString &value)
{
    if (QObject *control = form ? form->findChild<QObject *>(name) : nullptr)
        control->setProperty("text", value);
}

void runHook(const std::function<void(int)> &driver, int prtView)
{
    // Calling an empty std::function throws, so a driver not installed is passed over here.
    if (driver)
        driver(prtView);
}

}  // namespace

// The order of the tests decides. HJBHAP with style 2 and H_양식 2 stops at the style test and gives
// HJBHAP, while style 1 goes on and gives HJBHAP1. NHJBHAP with style 1 fails the prefix test and
// ends at Docu, as does HJBHAP with an H_양식 outside 1 to 3.
DispatchChoice dispatchFor(QStringView name, int style, int hForm)
{
    const QString same = name.toString();
    if (begins(name, "JAJE1") || begins(name, "JAJEM"))
        return {PrintDriver::Jaje, same};
    if (begins(name, "MDESIGN"))
        return {PrintDriver::Mdes, same};
    if (begins(name, "XRSCHART"))
        return {PrintDriver::Xrsd, same};
    if (begins(name, "PYUN"))
        return {PrintDriver::Pyun, same};
    // The preview shows what the print prints: both take the field-mix layouts of the print
    // dialog's "P:인 쇄" (the second field-mix type too, in styles 2 and 3).
    if (holds(name, "HJBHAP") && (style == 2 || style == 3))
        return {PrintDriver::Hjb, QStringLiteral("HJBHAP")};
    if (begins(name, "HJBHAP")) {
        if (hForm == 2)
            return {PrintDriver::Hjb, QStringLiteral("HJBHAP1")};
        if (hForm == 3)
            return {PrintDriver::Hjb, QStringLiteral("HJBHAP2")};
        if (hForm == 1)
            return {PrintDriver::Hjb, QStringLiteral("HJBHAP3")};
    }
    if (holds(name, "GRADE"))
        return {PrintDriver::AcceptanceBundle, same};
    return {PrintDriver::Docu, same};
}

PrintDrivers &printDrivers()
{
    static PrintDrivers drivers;
    return drivers;
}

void runDriver(const DispatchChoice &choice, int prtView)
{
    auto &g = pv();
    // The hooks take only the mode, so the type has to be in finame before any of them runs.
    g.finame = choice.finame;
    const PrintDrivers &d = printDrivers();
    switch (choice.driver) {
    case PrintDriver::Jaje: runHook(d.prt_jaje, prtView); return;
    case PrintDriver::Mdes: runHook(d.prt_mdes, prtView); return;
    case PrintDriver::Xrsd: runHook(d.prt_xrsd, prtView); return;
    case PrintDriver::Hjb: runHook(d.prt_hjb, prtView); return;
    case PrintDriver::Pyun: runHook(d.prt_pyun, prtView); return;
    case PrintDriver::Docu: prt_docu(prtView); return;
    case PrintDriver::AcceptanceBundle: {
        const QString type = choice.finame;
        g.o_finame = type;
        shell::session().select(kWorkSlot);
        prt_docu(prtView);
        // Read from the variables because the choice carries no range; print_docu sets both before
        // it comes here.
        const QString from = global(QStringLiteral("ss_docu")).text();
        const QString to = global(QStringLiteral("ll_docu")).text();
        // The two tests do not overlap on the usual names: GRADE25 does not contain GRADE5,
        // because a 2 follows the E.
        if (holds(type, "GRADE5") && d.prt_data5)
            d.prt_data5(from, to);
        if (holds(type, "GRADE25") && d.prt_data25)
            d.prt_data25(from, to);
        // Comes after the extracts, from which the flags are set, and before the back pages, which
        // are chosen by those flags.
        if (d.flagFilledSlots)
            d.flagFilledSlots(type);
        if (d.insu_backprt)
            d.insu_backprt(type, prtView);
        return;
    }
    }
}

int styleByLayouts(const QString &name)
{
    if (!report::findLayoutFile(programPath(styleFolder(3)), name).isEmpty())
        return 3;
    if (!report::findLayoutFile(programPath(styleFolder(1)), name).isEmpty())
        return 1;
    if (!report::findLayoutFile(programPath(styleFolder(2)), name).isEmpty())
        return 2;
    return 0;
}

void print_docu(const PrintDialogChoice *printform, int fromwhere)
{
    auto &g = pv();
    // Leaves before any variable is changed.
    if (g.print_ok.number() == 0)
        return;
    global(QStringLiteral("p_copy")) = 1;
    print_load();

    QString from;
    QString to;
    if (fromwhere == 1 && printform) {
        // With 3 blank forms and 2 copies p_copy is 3; with 0 blank forms it is 2.
        global(QStringLiteral("p_copy")) = printform->blankForms > 0 ? printform->blankForms : printform->copies;
        from = printform->from;
        to = printform->to;
    } else {
        QObject *form = g.form_name.object();
        from = controlText(form, QStringLiteral("부터"));
        to = controlText(form, QStringLiteral("까지"));
        g.빈양식인쇄매수 = text::leadingNumber(controlText(form, QStringLiteral("빈양식")));
        // A longer name such as MDESIGN2 is cut to MDESIGN before the layout lookup below, which
        // then searches for the short name.
        if (begins(g.finame.text(), "MDESIGN")) {
            g.finame = QStringLiteral("MDESIGN");
            setControlText(form, QStringLiteral("부터"), QStringLiteral("00000"));
            setControlText(form, QStringLiteral("까지"), QStringLiteral("99999"));
        }
        // The style found here also steers dispatchFor: an HJBHAP layout in the folder of style 3
        // makes it choose HJBHAP whatever H_양식 holds.
        if (const int style = styleByLayouts(g.finame.text())) {
            g.인쇄양식 = style;
            g.foldername = styleFolder(style);
        }
        if (text::sameName(g.finame.text(), u"GULPYO2")) {
            const bool coarse = controlText(form, QStringLiteral("GulJan")) == QStringLiteral("굵은골재 표면수");
            g.잔골재인쇄 = coarse ? 0 : 1;
            g.굵은골재인쇄 = coarse ? 1 : 0;
        }
    }
    // Trimmed first, so that a box holding only blanks counts as empty below.
    from = text::trimBoth(from);
    to = text::trimBoth(to);
    // An empty box means the other number alone: as text it would sort first and start the
    // range at the first document of the table.
    if (from.isEmpty())
        from = to;
    if (to.isEmpty())
        to = from;
    // Compared as text: 00012 and 00007 give 00007 to 00012, but 9 and 10 would give 10 to 9. The
    // order is numeric only for numbers of equal width.
    global(QStringLiteral("ss_docu")) = std::min(from, to);
    global(QStringLiteral("ll_docu")) = std::max(from, to);

    // The quick print's preview proposes the file the print dialog proposes for the same
    // range; the print dialog names its own.
    std::optional<PreviewPdfName> name;
    // Built before runDriver, which may replace finame with a field-mix layout name, and kept in
    // function scope so that it lives until the driver has returned.
    if (fromwhere != 1)
        name.emplace(report::plainPdfName(g.finame.text(), std::min(from, to)));
    // Read before the driver runs, as the count to compare with afterwards.
    const int runs = runsSent();
    runDriver(dispatchFor(g.finame.text(), g.인쇄양식.integer(), g.H_양식.integer()), kPreview);
    tellNothingPrinted(runs, std::min(from, to), std::max(from, to));
}

void tellNothingPrinted(int runsBefore, const QString &from, const QString &to)
{
    if (runsSent() != runsBefore)
        return;
    shell::statusNotice(from == to ? QStringLiteral("인쇄할 서류가 없습니다 (서류번호 %1)").arg(from)
                                   : QStringLiteral("인쇄할 서류가 없습니다 (서류번호 %1 ~ %2)").arg(from, to));
}

void printpreview()
{
    auto &g = pv();
    g.결재용 = 1;
    g.발송용 = 0;
    if (controlText(g.form_name.object(), QStringLiteral("BalSong")) == QStringLiteral("발송용 양식")) {
        g.결재용 = 0;
        g.발송용 = 1;
    }
    gul();
    // Must follow gul, which puts the settings slot on the row that the margins and the footer
    // height are read from.
    const PrinterOffsets offsets = printerOffsets(shell::session().slot(kSettingsSlot));
    g.top_margin = offsets.top;
    g.hor_margin = offsets.left;
    setJobFooterHeight(footerHeightOf(shell::session().slot(kSettingsSlot)));
    // Clears the footer height however the function is left, by an exception too, so that it does
    // not carry over into the next job.
    const auto endOfJob = qScopeGuard([] { setJobFooterHeight(std::nullopt); });
    print_docu(nullptr, 0);
}

QString pdf_print(const QString &)
{
    QString path = workingLayoutPath();
    if (!QFileInfo::exists(path)) {
        // The path can still be empty after this, when no layout was chosen; that returns empty
        // text, whereas a layout that fails to load or a PDF that fails to write throws AppError.
        path = reportOutput().locateLayout(path);
        if (path.isEmpty())
            return {};
    }
    QString error;
    const std::optional<report::Layout> layout = report::Layout::load(path, &error);
    if (!layout)
        throw shell::AppError(shell::error_number::kFileAccess, error);

    store::Session &s = shell::session();
    store::Cursor &rows = s.current();
    CursorRows source(rows, allRows(rows));
    report::ReportData data;
    // Only the address is stored, so source has to outlive the rendering.
    data.rows = &source;
    data.globals = &globalScope();
    data.tables = &chartTableScope();
    report::RenderOptions options;
    // If the last run ended at page 7, this one starts at page 8.
    options.firstPageNumber = lastPageNumber() + 1;
    const report::RenderedDocument document = report::renderReport(*layout, data, options);

    // The name is fixed, so each call writes to the same file.
    const QString file = programPath(QStringLiteral("PdbfFile/Test.pdf"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!report::writePdf(document, file, &error))
        throw shell::AppError(shell::error_number::kFileAccess, error);
    return file;
}

void installPrinting()
{
    installSpecialDrivers();
    registerSpecialPrintDialogs();
    documents::documentHooks().printDialog = [](documents::TestForm &form) {
        shell::guardAction(QStringLiteral("인쇄대화상자"), [&form] { openPrintDialog(form); });
    };
    shell::setFormFactory(QStringLiteral("인쇄대화상자"), [](QWidget *) -> QWidget * {
        auto *form = qobject_cast<documents::TestForm *>(pv().form_name.object());
        // The form registry passes no document, so the open form is taken from form_name; the cast
        // gives null when that is empty or not a TestForm, and no dialog is made.
        if (!form)
            return nullptr;
        shell::session().select(kWorkSlot);
        return createPrintDialog(*form);
    });
    // The form passed in is not used: printpreview reads its boxes from the form in form_name.
    documents::documentHooks().quickPrint = [](documents::TestForm &) {
        shell::guardAction(QStringLiteral("printpreview"), printpreview);
    };
    documents::documentHooks().printSettings = [] { gul(); };
}

}  // namespace vmz::printing
