/*
 * Prints the W/C estimation document page by page and supplies the two windows that start it.
 * Windows and page printer share state through pv(): finame carries the page key, ddocuno the
 * document number, top_margin and hor_margin the shift. A page button sets finame and then opens
 * the page dialog, which takes its page number from that key. Both windows end in prt_nasatest,
 * which looks up the page's settings row in slot 40, prepares a working copy of the layout and
 * runs it over the chosen rows of slot 1. That function resets finame on every exit, so a caller
 * going through several pages has to set the key again for each one.
 */
#include "mix/NasaPrintForms.h"

#include "documents/document_prompts.h"
#include "documents/generated_values.h"
#include "mix/NasatestForm.h"
#include "mix/TrialBatchPage.h"
#include "platform/report/layout.h"
#include "platform/report/renderer.h"
#include "platform/report/sinks.h"
#include "platform/store/session.h"
#include "platform/text/compare_text.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/work_area.h"
#include "printing/PageSettingsPanel.h"
#include "printing/SeoBrowseDialog.h"
#include "printing/SpecialPrintDialog.h"
#include "printing/print_globals.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "printing/report_driver.h"
#include "shell/error_trap.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/scratch_tables.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace vmz::mix {

using printing::kSettingsSlot;
using printing::kWorkSlot;
using shell::pv;

namespace {

const QString kFolder = QStringLiteral("print");
const QString kChooser = QStringLiteral("인쇄_NASA");
const QString kPageDialog = QStringLiteral("nasa_set");
// The eight characters here fix the lengths 9 and 10 that nasaPageNumber accepts; a longer or
// shorter prefix needs those limits changed too.
const QString kFormType = QStringLiteral("NASATEST");
constexpr int kDefaultPages = 6;  // the pages whose positions the hidden commands keep

// Gives a usable path even when no layout file is found: page 3 then yields NASATEST3.json in the
// print folder, and it is the caller's load or copy that finds the file absent.
QString layoutPath(const QString &name)
{
    const QString folder = printing::programPath(kFolder);
    const QString found = report::findLayoutFile(folder, name);
    return found.isEmpty() ? folder + QLatin1Char('/') + name + QStringLiteral(".json") : found;
}

// Slot 40 may be closed while these windows work, so each direct use of its cursor here is
// preceded by this test, by itself or inside locatePageRow.
bool settingsOpen()
{
    return shell::session().isOpen(kSettingsSlot);
}

// Positions slot 40 on the page's row, by the exact key.
bool locatePageRow(const QString &key)
{
    return settingsOpen() && printing::locateSettingsRowWay(shell::session().slot(kSettingsSlot), key, true);
}

// The printer setup a page's working copy takes: the printer line of the run in place of the
// layout's, or added when the layout has none.
QString setupWithPrinter(QString setup, const std::optional<QString> &device)
{
    // Without a printer line for the run the setup text goes back unchanged.
    if (!device)
        return setup;
    // A throwaway Layout serves only to let setPrinterLine edit the text; no file is read or
    // written.
    report::Layout l;
    l.settings().expr = setup;
    if (l.setPrinterLine(*device))
        return l.settings().expr;
    // The added entry must start on a line of its own: a setup "A=1" becomes "A=1", a line break,
    // then "DEVICE=" and the printer. An empty setup gets no leading break.
    if (!setup.isEmpty() && !setup.endsWith(QLatin1Char('\n')))
        setup += QLatin1Char('\n');
    return setup + QStringLiteral("DEVICE=") + *device;
}

// What page `page` carries of generated values (the document's gen_air and gen_mask).
bool pageCarriesGenerated(int page, double genAir, double genMask)
{
    // The value works as a flag: anything but zero marks the air as generated, whatever its size.
    if (page >= 4 && page <= 6)
        return genAir != 0;
    if (page >= 7 && page <= 9)
        return true;  // the W/C series' air is drawn
    if (page == 10)
        return genMask != 0;
    // Pages 1 to 3 and page 11 end here and carry no notice.
    return false;
}

// The W/C estimation form while it is open.
QObject *estimationForm()
{
    QObject *form = pv().form_name.object();
    return form && form->objectName().compare(QLatin1String("nasatest"), Qt::CaseInsensitive) == 0 ? form : nullptr;
}

// Ties a window's life to the estimation form. If that form is not open when the window is built,
// nothing is connected and the window stays until it is closed by other means.
void closeWithForm(QWidget *window)
{
    if (QObject *form = estimationForm()) {
        QPointer<QWidget> w(window);
        // The window is the context object, so Qt drops the connection when the window goes first.
        // The QPointer covers a window already destroyed when the lambda runs.
        QObject::connect(form, &QObject::destroyed, window, [w] {
            if (w)
                w->close();
        });
    }
}

// The rows of the current document: slot 1's rows whose trimmed number begins with ddocuno.
std::vector<qint64> documentRows(const store::Cursor &doc)
{
    const QString number = text::trimBoth(pv().ddocuno.text());
    std::vector<qint64> chosen;
    // The test for an empty number is needed because every string starts with the empty string:
    // without it a blank ddocuno would select all rows of the table.
    if (!number.isEmpty())
        for (qint64 recno : printing::allRows(doc))
            if (text::trimBoth(doc.valueOf(recno, u"docuno").toString()).startsWith(number))
                chosen.push_back(recno);
    return chosen;
}

}  // namespace

QString nasaPageKey(int page)
{
    return kFormType + QString::number(page);
}

// Worked cases: "NASATEST11" is 10 long, so its last two characters give 11; "NASATEST12" gives
// 12, above kNasaPages, hence 0; "NASATEST1x" fails the conversion and also gives 0. The prefix is
// compared without regard to case, and blanks around the key are dropped first.
int nasaPageNumber(const QString &key)
{
    const QString k = key.trimmed();
    if (!k.startsWith(kFormType, Qt::CaseInsensitive) || k.size() < 9 || k.size() > 10)
        return 0;
    bool ok = false;
    const int n = k.right(k.size() == 10 ? 2 : 1).toInt(&ok);
    return ok && n >= 1 && n <= kNasaPages ? n : 0;
}

void prt_nasatest(int prt_view, int page_no)
{
    prt_nasatest(prt_view, page_no, NasaPrintVariant{});
}

// Works in stages: save what must be restored, settle the page range, choose the rows, read the
// generated-value flags, then prepare and run one layout per page. The rows and flags are read
// once, so all pages of a run show the same selection.
void prt_nasatest(int prt_view, int page_no, const NasaPrintVariant &v)
{
    auto &g = pv();
    store::Session &s = shell::session();
    g.빈양식인쇄매수 = 0;
    // Taken before the page loop overwrites finame, so o_finame holds the name the caller came
    // with.
    g.o_finame = g.finame.text();
    shell::Var &notice = printing::global(documents::kGeneratedVariable);
    const QVariant shownNotice = notice.value();
    const std::optional<int> jobFooter = printing::jobFooterHeight();
    // Runs on every way out from here on, the early returns and exceptions included. It stands
    // before the range check, so even a refused page number leaves finame as "NASATEST". Slot 1 is
    // tested first because selecting it makes sense only while it is open.
    const auto done = qScopeGuard([&] {
        report::releaseCachedResources();
        printing::setJobFooterHeight(jobFooter);
        notice = shownNotice;
        g.finame = kFormType;
        if (s.isOpen(kWorkSlot))
            s.select(kWorkSlot);
    });
    // Has to come before the range check below, which would otherwise turn the negative number
    // away.
    if (page_no < 0 && v.allPagesBelowZero)
        page_no = 0;
    if (page_no < 0 || page_no > kNasaPages)
        return;
    const int firstPage = page_no == 0 ? 1 : page_no;
    const int lastPage = page_no == 0 ? kNasaPages : page_no;
    // A lambda rather than a stored value, because the page loop may set 인쇄양식 and each call then
    // follows the style in force at that moment.
    const auto pageFolder = [&] { return v.folderByStyle ? printing::styleFolder(g.인쇄양식.integer()) : kFolder; };

    store::Cursor &doc = s.slot(kWorkSlot);
    std::vector<qint64> chosen = documentRows(doc);
    if (v.documentFromRow) {
        // A number no row holds prints nothing: taking no number would print every document.
        if (chosen.empty()) {
            printing::reportOutput().inform(
                QStringLiteral("인쇄"),
                QStringLiteral("서류번호 %1 의 서류가 없어 인쇄하지 않습니다.").arg(text::trimBoth(g.ddocuno.text())));
            return;
        }
        // The typed number may be just the beginning of a stored one. With "12" typed and "123" in
        // the first matching row, ddocuno becomes "123" and the second search keeps the rows whose
        // number begins with "123".
        g.ddocuno = text::trimBoth(doc.valueOf(chosen.front(), u"docuno").toString());
        chosen = documentRows(doc);
    }
    // A separate pass over the whole range, so a layout missing on a late page stops the run
    // before the earlier pages have gone to the printer.
    if (v.layoutsCheckedFirst)
        for (int page = firstPage; page <= lastPage; ++page)
            if (report::findLayoutFile(printing::programPath(pageFolder()), nasaPageKey(page)).isEmpty())
                throw shell::AppError(shell::error_number::kFileAccess,
                                      QStringLiteral("%1 양식이 없습니다.").arg(pageFolder() + u'/' + nasaPageKey(page)));
    // Zero means nothing was generated. It also stands when no row was chosen or when the table
    // has no such field, which is why hasField is asked before each read.
    double genAir = 0, genMask = 0;
    if (!chosen.empty()) {
        g.현레코드위치 = double(chosen.front());
        if (doc.hasField(kGeneratedAir))
            genAir = doc.valueOf(chosen.front(), kGeneratedAir).toDouble();
        if (doc.hasField(kGeneratedStrengths))
            genMask = doc.valueOf(chosen.front(), kGeneratedStrengths).toDouble();
    }

    // Declared outside the loop because the last page's path is still needed for the erasing after
    // it.
    QString working;
    for (int page = firstPage; page <= lastPage; ++page) {
        const QString key = nasaPageKey(page);
        if (v.setsStyle3)
            g.인쇄양식 = 3;
        g.finame = key;
        // The page's own row: its margins shift the working copy, its footer height goes in.
        std::optional<int> footer;
        // With rowMargins both branches assign both margins, so a page without a settings row
        // prints unshifted instead of inheriting the shift of the page before it.
        if (locatePageRow(key)) {
            store::Cursor &seo = s.slot(kSettingsSlot);
            if (v.rowMargins) {
                const printing::PrinterOffsets offsets = printing::printerOffsets(seo);
                g.top_margin = offsets.top;
                g.hor_margin = offsets.left;
            }
            // The optional starts empty for each page; a page without a row therefore passes on no
            // footer height, and the previous page's height does not linger.
            footer = printing::footerHeightOf(seo);
        } else if (v.rowMargins) {
            g.top_margin = 0;
            g.hor_margin = 0;
        }
        printing::setJobFooterHeight(footer);
        // Assigned on every page, with an empty text where nothing was generated, so that in a
        // full run the notice of page 6 or 10 does not show on pages 7 or 11 by carry-over alone.
        notice = pageCarriesGenerated(page, genAir, genMask) ? documents::kGeneratedNotice : QString();
        report::WorkingPatch patch = printing::jobPatch(key, true);
        if (!v.rowMargins)
            patch.horMargin = 0;
        const QString folder = pageFolder();
        // With pageWorkingCopies page 3 works on PRT_DOCU3.json in the scratch folder; otherwise
        // all pages use the one common working copy in turn, each replacing the last.
        working = v.pageWorkingCopies
                      ? QDir(shell::scratchFolder(folder)).filePath(QStringLiteral("PRT_DOCU%1.json").arg(page))
                      : printing::workingLayoutPath();
        report::Layout layout = printing::prepareDriverLayout(folder, key, patch, working);
        // The patch had no printer line to work on if the prepared layout still names no device,
        // so the line is added here. The copy is saved again to keep the file equal to the layout
        // in memory.
        if (patch.device && layout.deviceName().isEmpty()) {
            layout.settings().expr = setupWithPrinter(layout.settings().expr, patch.device);
            QString error;
            if (!layout.save(working, &error))
                throw shell::AppError(shell::error_number::kFileAccess,
                                      QStringLiteral("%1 을(를) 쓸 수 없습니다.").arg(working), error);
        }
        // The settings lookup above works on slot 40; the report itself starts with the document's
        // table selected.
        s.select(kWorkSlot);
        printing::CursorRows rows(doc, chosen);
        // Only the preview can be zoomed, so the flag is combined with the mode and stays false
        // for a printer run.
        printing::runReport(layout, &rows,
                            printing::RunRequest{prt_view, v.zoomPreview && prt_view == printing::kPreview});
    }
    if (v.eraseLastWorkingCopy && !working.isEmpty())
        QFile::remove(working);
}

// Takes top_margin as it finds it and looks up no settings row. It changes neither the notice nor
// the footer height, so its guard has less to put back than the one in prt_nasatest.
void printDesignPage(int prt_view)
{
    auto &g = pv();
    store::Session &s = shell::session();
    const auto done = qScopeGuard([&] {
        report::releaseCachedResources();
        g.finame = kFormType;
        if (s.isOpen(kWorkSlot))
            s.select(kWorkSlot);
    });
    store::Cursor &doc = s.slot(kWorkSlot);
    const std::vector<qint64> chosen = documentRows(doc);
    // Patch and working copy are prepared anew for each of the five runs, and finame is set each
    // time before them.
    for (int run = 0; run < 5; ++run) {
        g.finame = nasaPageKey(1);
        report::WorkingPatch patch = printing::jobPatch(nasaPageKey(1), true);
        patch.horMargin = 0;  // this route shifts by the top margin only
        const report::Layout layout = printing::prepareDriverLayout(kFolder, nasaPageKey(1), patch);
        s.select(kWorkSlot);
        printing::CursorRows rows(doc, chosen);
        printing::runReport(layout, &rows, printing::RunRequest{prt_view, prt_view == printing::kPreview});
    }
}

// --- 인쇄_NASA ---------------------------------------------------------------------------------

NasaPrintChooser::NasaPrintChooser(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(kChooser);
    setWindowTitle(QStringLiteral("인쇄"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *column = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    for (int page = 1; page <= kNasaPages; ++page) {
        auto *b = new ui::StyledButton(QStringLiteral("%1페이지 인쇄").arg(page), this);
        // The number in the object name is not mere decoration: eventFilter reads the page from it
        // on a right click.
        b->setObjectName(QStringLiteral("페이지%1").arg(page));
        b->setAutoDefault(false);
        // clicked() answers the left button only, so the right click has to be caught as a raw
        // mouse press.
        b->installEventFilter(this);
        if (page == 1)
            b->setToolTip(QStringLiteral("1페이지 인쇄 위치가 조정 됩니다!!!"));
        connect(b, &QPushButton::clicked, this, [this, page] { openPage(page); });
        // Two columns filled row by row: page 5 goes to row 2, column 0, and page 11 stands alone
        // in row 5, column 0.
        grid->addWidget(b, (page - 1) / 2, (page - 1) % 2);
    }
    column->addLayout(grid);
    auto *row = new QHBoxLayout;
    // Returns the button so that a caller can go on to set a tooltip, as the closing button does.
    const auto button = [&](const QString &caption, const QString &name, auto slot) {
        auto *b = new ui::StyledButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        row->addWidget(b);
        return b;
    };
    button(QStringLiteral("모두인쇄"), QStringLiteral("모두인쇄"), [this] { printAll(printing::kPrinter); });
    button(QStringLiteral("모두보기"), QStringLiteral("모두보기"), [this] { printAll(printing::kPreview); });
    button(QStringLiteral("종  료"), QStringLiteral("종료"), [this] { close(); })
        ->setToolTip(QStringLiteral("인쇄를 종료 합니다!!!"));
    column->addLayout(row);
    // The two commands no state of the form shows.
    const struct {
        const char *caption, *name;
    } hidden[] = {{"인쇄위치 기본값 저장", "기본값저장"}, {"인쇄위치 기본값 복원", "기본값복원"}};
    for (const auto &h : hidden) {
        auto *b = new ui::StyledButton(QString::fromUtf8(h.caption), this);
        b->setObjectName(QString::fromUtf8(h.name));
        // Comparing through string_view compares the characters; two plain char pointers would be
        // compared by address.
        const bool restore = h.name == std::string_view("기본값복원");
        connect(b, &QPushButton::clicked, this, [this, restore] { saveDefaults(restore); });
        // Hidden but connected, so the command still runs when the button is found by its object
        // name and clicked from code.
        b->hide();
        column->addWidget(b);
    }

    double top = 0;
    if (locatePageRow(nasaPageKey(1))) {
        const store::Cursor &seo = shell::session().slot(kSettingsSlot);
        // The second margin counts only when the first is zero: 0 and 12 give 12, 5 and 12 give 5.
        // Without a settings row the margin becomes 0. printDesignPage uses top_margin as left
        // here unless something changes it in between.
        top = seo.number(u"t1_margin") != 0 ? seo.number(u"t1_margin") : seo.number(u"t2_margin");
    }
    pv().top_margin = top;
    closeWithForm(this);
    // Over its form inside the main window's work area; Escape ends it as "종  료" does.
    adjustSize();
    // Needs the size settled by adjustSize. For a form centred at (500, 400) and a window of 200
    // by 100, whose rect centre is (99, 49), the window moves to (401, 351). keepInWorkArea
    // follows because this position may reach past the edge.
    if (parent)
        move(parent->window()->frameGeometry().center() - rect().center());
    ui::keepInWorkArea(*this);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

// finame is set first because the dialog's constructor reads its page from it. A dialog already
// open for the same page is left open.
void NasaPrintChooser::openPage(int page)
{
    pv().finame = nasaPageKey(page);
    // Each dialog works on the page it was opened for: another page's dialog gives way.
    if (auto *open = qobject_cast<NasaPageDialog *>(shell::openFormNamed(kPageDialog)))
        if (open->page() != page)
            open->close();
    shell::openFormOver(kPageDialog, this);
}

// The designer gets the path of the layout itself, not of a working copy, so what is saved there
// affects later prints.
void NasaPrintChooser::designPage(int page)
{
    pv().finame = nasaPageKey(page);
    printing::layoutDesignerOpener()(layoutPath(nasaPageKey(page)), this);
}

// Pages are sent one by one rather than as page 0, so that gul can run between them on each page's
// key.
void NasaPrintChooser::printAll(int prtView)
{
    shell::guardAction(objectName(), [prtView] {
        // The eleven pages of the document ddocuno.
        const QString name = report::plainPdfName(kFormType, text::trimBoth(pv().ddocuno.text()));
        const printing::PreviewPdfName previewName(name);
        std::unique_ptr<printing::PdfPrinter> pdf;
        // A PDF file is asked for only when printing, with no PDF already in force and no printer
        // installed; a preview does not ask.
        if (prtView != printing::kPreview && !printing::PdfPrinter::active() && report::installedPrinters().isEmpty()) {
            const QString file = printing::reportOutput().choosePdfFile(
                nullptr, printing::proposedPdfPath(name));
            // An empty name means the choice was cancelled. The return leaves the lambda only, so
            // finame is still reset below.
            if (file.isEmpty())
                return;
            // Held outside the loop, so one file stays in force for all pages and is finished
            // once, after the last.
            pdf = std::make_unique<printing::PdfPrinter>(file);
        }
        for (int page = 1; page <= kNasaPages; ++page) {
            // Must be repeated on each pass: prt_nasatest puts finame back to "NASATEST" when it
            // returns.
            pv().finame = nasaPageKey(page);
            // Each page has its own approval boxes.
            if (settingsOpen())
                printing::gul();
            prt_nasatest(prtView, page);
        }
        if (pdf)
            pdf->finish();
    });
    pv().finame = kFormType;
}

// Saving and restoring are the same copy with source and target exchanged. Any answer other than
// Yes leaves the files alone.
void NasaPrintChooser::saveDefaults(bool restore)
{
    const QString title = restore ? QStringLiteral("복원") : QStringLiteral("저장");
    const QString question =
        restore ? QStringLiteral("원래값을 복원 하시겠습니까?") : QStringLiteral("현재값을 저장 하시겠습니까?");
    if (documents::documentPrompter().ask(this, title, question, documents::Answer::No) != documents::Answer::Yes)
        return;
    const QString backup = printing::programPath(kFolder + QStringLiteral("/backup"));
    QDir().mkpath(backup);
    QStringList failed;
    for (int page = 1; page <= kDefaultPages; ++page) {
        const QString layout = layoutPath(nasaPageKey(page));
        // The file name comes from the layout actually found, so the backup keeps its extension.
        const QString saved = backup + QLatin1Char('/') + QFileInfo(layout).fileName();
        const QString from = restore ? saved : layout;
        const QString to = restore ? layout : saved;
        // The order matters. The source is checked before the target is removed, so restoring a
        // page that was never saved leaves its layout in place. The removal is needed because
        // QFile::copy does not overwrite an existing file.
        if (!QFileInfo::exists(from) || (QFile::exists(to) && !QFile::remove(to)) || !QFile::copy(from, to))
            failed << QFileInfo(from).fileName();
    }
    // One failed page does not stop the others; the names are collected and told in a single
    // message.
    if (!failed.isEmpty())
        documents::documentPrompter().inform(this, title, QStringLiteral("양식 파일을 복사하지 못했습니다: ") + failed.join(u", "));
}

void NasaPrintChooser::closeEvent(QCloseEvent *event)
{
    store::Session &s = shell::session();
    if (s.isOpen(kWorkSlot))
        s.select(kWorkSlot);
    pv().finame = kFormType;
    QWidget::closeEvent(event);
}

bool NasaPrintChooser::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, since only then is the event known to be a QMouseEvent.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        const QString name = watched->objectName();
        if (name.startsWith(QStringLiteral("페이지"))) {
            // The prefix is three characters long, so mid(3) of "페이지10" is "10". Returning true
            // keeps the press from the button.
            designPage(name.mid(3).toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- nasa_set ----------------------------------------------------------------------------------

NasaPageDialog::NasaPageDialog(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(kPageDialog);
    setWindowTitle(QStringLiteral("인쇄"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A finame that is no page key gives 0 and is raised to page 1. The number is kept from here
    // on, so later changes of finame do not move the dialog to another page.
    page_ = std::max(1, nasaPageNumber(pv().finame.text()));

    auto *column = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    top->addWidget(new ui::StyledLabel(QStringLiteral("인쇄할 서류번호"), this), 0, 0, 1, 2);
    const auto list = [this](const QString &name) {
        auto *c = new ui::StyledComboBox(this);
        c->setObjectName(name);
        // What is printed is the current document once: these only show it.
        c->setEnabled(false);
        return c;
    };
    from_ = list(QStringLiteral("몇번부터"));
    to_ = list(QStringLiteral("몇번까지"));
    copies_ = list(QStringLiteral("몇장씩"));
    blanks_ = list(QStringLiteral("빈양식매수"));
    blanks_->setToolTip(QStringLiteral("빈 양식 인쇄 매수가 1장 이상일 때만 빈양식이 인쇄 됩니다!!"));
    top->addWidget(new ui::StyledLabel(QStringLiteral("몇번부터"), this), 1, 0);
    top->addWidget(from_, 1, 1);
    top->addWidget(new ui::StyledLabel(QStringLiteral("몇번까지"), this), 2, 0);
    top->addWidget(to_, 2, 1);
    top->addWidget(new ui::StyledLabel(QStringLiteral("몇장씩"), this), 3, 0);
    top->addWidget(copies_, 3, 1);
    top->addWidget(new ui::StyledLabel(QStringLiteral("빈 양식 인쇄 매수"), this), 4, 0);
    top->addWidget(blanks_, 4, 1);
    column->addLayout(top);

    settings_ = new printing::PageSettingsPanel(this);
    settings_->useSmallDialogCaptions();
    settings_->hideStyleChoice();
    settings_->hideSpinners();
    settings_->takeNonNegativeOnly();
    settings_->showPrinterList(QStringLiteral("프린터선택"));
    settings_->showAdjustCaptions();
    settings_->hidePrinterButton();  // "프린터설정" below changes the printer
    const QString key = pageKey();
    // The key is captured by value and the argument ignored: the panel is led to this page's row
    // whichever way it asks.
    settings_->setRowLocator([key](bool) { locatePageRow(key); });
    // Shows the setup with the run's new printer line without touching the layout file. setup_ is
    // created further down, so the printer must not be changed before the constructor is through.
    settings_->printerChanged = [this] {
        if (const auto layout = report::Layout::load(layoutPath(pageKey())))
            setup_->setPlainText(setupWithPrinter(layout->printerSetup(), printing::jobPrinterLine()));
    };
    column->addWidget(settings_);

    setup_ = new QPlainTextEdit(this);
    setup_->setObjectName(QStringLiteral("프린터설정문"));
    setup_->setReadOnly(true);
    setup_->setToolTip(QStringLiteral("양식의 프린터 설정은 양식 편집에서 바꿉니다"));
    setup_->setFixedHeight(60);
    column->addWidget(setup_);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &caption, const QString &name, auto slot) {
        auto *b = new ui::StyledButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(QStringLiteral("인 쇄"), QStringLiteral("인쇄"), [this] { print(printing::kPrinter); });
    button(QStringLiteral("미리보기"), QStringLiteral("미리보기"), [this] { print(printing::kPreview); });
    button(QStringLiteral("프린터설정"), QStringLiteral("프린터설정"), [this] { settings_->changePrinter(); });
    button(QStringLiteral("취  소"), QStringLiteral("취소"), [this] { close(); });
    column->addLayout(buttons);
    closeWithForm(this);
}

// Meant to run once per dialog, as the factory does: the lists are filled with addItem, so a
// second call would double their entries.
void NasaPageDialog::open()
{
    auto &g = pv();
    store::Session &s = shell::session();
    g.빈양식인쇄매수 = 0;
    // Comes before the panel is opened below, so that there is a row for it to show.
    if (settingsOpen())
        printing::ensureSettingsRowFor(s.slot(kSettingsSlot), pageKey());
    // An array already holding 20 or more elements is kept as it is. Elements 1 to 10 then receive
    // "1" to "10", and the rest are not touched.
    if (!g.gae_su.isArray() || g.gae_su.size() < 20)
        g.gae_su.dimension(20);
    for (int i = 1; i <= 10; ++i)
        g.gae_su.setAt(i, QString::number(i));
    const QString number = text::trimBoth(g.ddocuno.text());
    from_->addItem(number);
    to_->addItem(number);
    copies_->addItem(QStringLiteral("1"));
    blanks_->addItem(QStringLiteral("0"));
    settings_->openOnFolder(kFolder);
    settings_->showSettingsRow();
    if (const auto layout = report::Layout::load(layoutPath(pageKey())))
        setup_->setPlainText(setupWithPrinter(layout->printerSetup(), printing::jobPrinterLine()));
}

void NasaPageDialog::print(int prtView)
{
    const int page = page_;
    shell::guardAction(objectName(), [this, prtView, page] {
        pv().finame = nasaPageKey(page);
        if (settingsOpen())
            printing::gul();
        // The page of the document ddocuno.
        const QString name = report::plainPdfName(nasaPageKey(page), text::trimBoth(pv().ddocuno.text()));
        const printing::PreviewPdfName previewName(name);
        std::unique_ptr<printing::PdfPrinter> pdf;
        // Here the panel's printer choice decides on the PDF, unlike the chooser's printAll, which
        // looks at the installed printers.
        if (prtView != printing::kPreview && settings_->printsToPdf()) {
            const QString file = printing::reportOutput().choosePdfFile(
                this, printing::proposedPdfPath(name));
            if (file.isEmpty())
                return;
            pdf = std::make_unique<printing::PdfPrinter>(file);
        }
        prt_nasatest(prtView, page);
        if (pdf)
            pdf->finish();
    });
    // Stands outside the guarded action, so the dialog also closes when the choice of a PDF file
    // was cancelled.
    close();
}

void NasaPageDialog::closeEvent(QCloseEvent *event)
{
    if (!closing_) {
        // Set before the commit, because a close can arrive again while the commit is still
        // running, for instance when the estimation form goes away. The settings are thus
        // committed once per dialog.
        closing_ = true;
        settings_->commitSettings(true);
        store::Session &s = shell::session();
        if (s.isOpen(kWorkSlot))
            s.select(kWorkSlot);
    }
    QWidget::closeEvent(event);
}

// Receives the presses on the dialog's own surface and those its child widgets leave unhandled.
void NasaPageDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        printing::layoutDesignerOpener()(layoutPath(pageKey()), this);
        return;
    }
    QWidget::mousePressEvent(event);
}

void NasaPageDialog::mouseDoubleClickEvent(QMouseEvent *event)
{
    store::Session &s = shell::session();
    // Without open chart rows, or with another button, the event goes on to QWidget as usual.
    if (event->button() == Qt::LeftButton && s.isOpen(kChartRowsSlot)) {
        printing::SeoBrowseDialog::browse(s.slot(kChartRowsSlot), this);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void registerNasaPrintForms()
{
    shell::setFormFactory(kChooser, [](QWidget *parent) -> QWidget * { return new NasaPrintChooser(parent); });
    shell::setFormFactory(kPageDialog, [](QWidget *parent) -> QWidget * {
        auto *dialog = new NasaPageDialog(parent);
        // Filled inside the factory, after construction, so whoever opens the form by name gets it
        // complete.
        dialog->open();
        return dialog;
    });
    for (const char *alias : {"nasatest_p", "pnasatest", "GRAPHWC"})
        printing::registerPrintTable(QString::fromLatin1(alias));
}

}  // namespace vmz::mix
