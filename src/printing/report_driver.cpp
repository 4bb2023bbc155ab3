#include "printing/report_driver.h"

#include "platform/report/layout.h"
#include "platform/store/database.h"
#include "platform/store/session.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "printing/print_globals.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "shell/app_error.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/scratch_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cmath>
#include <map>

namespace vmz::printing {
namespace {

using shell::pv;

constexpr int kPauseAfterRun = 500;
constexpr int kPauseAfterBackPage = 1500;

QString trimmedNumber(const store::Cursor &c)
{
    return text::trimBoth(c.text(u"docuno"));
}

}  // namespace

report::Layout prepareDriverLayout(const QString &folder, const QString &layoutName,
                                   const report::WorkingPatch &patch, const QString &workingPath)
{
    const QString working = workingPath.isEmpty() ? workingLayoutPath() : workingPath;
    QDir().mkpath(QFileInfo(working).absolutePath());
    QString error;
    std::optional<report::Layout> layout =
        report::prepareWorkingLayout(programPath(folder), layoutName, working, patch, &error);
    if (!layout)
        throw shell::AppError(shell::error_number::kFileAccess,
                              QStringLiteral("%1 양식을 %2 에 복사할 수 없습니다.").arg(layoutName, working), error);
    return *layout;
}

namespace {

// Makes `number` at `recno` the document being printed.
void makeCurrent(const QString &number, qint64 recno)
{
    global("p_docu") = number;
    pv().ddocuno = number;
    pv().현레코드위치 = double(recno);
}

// The open form's recompute and save of the current document of slot 1; afterwards slot 1
// is selected and on `recno` again.
void recompute(QObject *form, const QString &type, store::Cursor &work, qint64 recno)
{
    if (form) {
        ui::callFormMethod(form, QStringLiteral("화면계산표시"));
        if (type == u"HAPSUNG" || type == u"HAPSUN25") {
            ui::callFormMethod(form, QStringLiteral("화면계산표시1"));
            ui::callFormMethod(form, QStringLiteral("그래프인쇄"));
        }
    }
    shell::session().select(kWorkSlot);
    work.go(recno);
}

// The rows of slot 1 whose number without blanks begins with `number`: slot 1 is ordered
// on the trimmed number, so they stand together around `recno`.
std::vector<qint64> documentRows(store::Cursor &work, qint64 recno, const QString &number)
{
    std::vector<qint64> rows;
    if (!work.go(recno))
        return rows;
    const int here = work.position();
    const int n = work.count();
    const auto matches = [&](int pos) {
        return text::prefixEquals(text::trimBoth(work.valueOf(work.recnoAt(pos), u"docuno").toString()), number);
    };
    int start = here;
    while (start > 0 && matches(start - 1))
        --start;
    for (int pos = start; pos < n && matches(pos); ++pos)
        rows.push_back(work.recnoAt(pos));
    return rows;
}

void refreshForm(QObject *form)
{
    if (!form)
        return;
    if (ui::hasFormMethod(form, QStringLiteral("refreshForm")))
        ui::callFormMethod(form, QStringLiteral("refreshForm"));
    else if (auto *w = qobject_cast<QWidget *>(form))
        w->update();
}

// Back on the record that was current (the last one when it is gone). The form's current
// document follows it: a recompute, a delete or a row change after the print starts from the
// document the form shows, not from the last one printed.
void backTo(store::Cursor &work, qint64 remembered, bool hadRow)
{
    shell::session().select(kWorkSlot);
    if (!hadRow || !work.go(remembered))
        work.last();
    if (work.onRow()) {
        pv().ddocuno = trimmedNumber(work);
        pv().현레코드위치 = double(work.recno());
    }
}

// Goes to the first record, in the order of slot 1, whose number without blanks begins
// with `start`. The index finds stored rows; a document whose last save is still waiting
// for the lock stands at the end and is found by the scan.
bool seekStart(store::Cursor &work, const QString &start)
{
    if (!work.order().isRecordOrder() && work.seek(start))
        return true;
    return work.locateWhere(
        [&](const store::Cursor &c) { return text::prefixEquals(trimmedNumber(c), start); });
}

std::map<QString, RowJudgement> &rowJudgements()
{
    static std::map<QString, RowJudgement> judgements;
    return judgements;
}

const RowJudgement *rowJudgementOf(const QString &type)
{
    const auto it = rowJudgements().find(type.toUpper());
    return it == rowJudgements().end() ? nullptr : &it->second;
}

// The blank verdict columns the working copy of `type` carries (", '    ' AS \"col\"" each).
QString judgementColumns(const QString &type)
{
    const RowJudgement *j = rowJudgementOf(type);
    if (!j)
        return QString();
    QString out;
    for (const QString &column : j->columns)
        out += QStringLiteral(", '%1' AS %2").arg(QString(j->width, u' '), store::quoted(column));
    return out;
}

// The specimen register: its rows are documents of their own.
bool isRegister(const QString &type, const DriverVariant &v)
{
    return v.gcreWholeTable ? text::prefixEquals(type, u"GCRE") : type == u"GCRE";
}

bool judged(const QString &type, const DriverVariant &v)
{
    return v.judgeEveryDong ? text::prefixEquals(type, u"DONG") : type == u"DONG";
}

// The verdict columns a judged working copy lacks in its table.
QString dongColumns(const QString &type, const store::Cursor &work, const DriverVariant &v)
{
    if (!v.judgeEveryDong || !judged(type, v))
        return QString();
    QString out;
    if (!work.hasField(u"s_pa"))
        out += QStringLiteral(", '          ' AS s_pa");
    if (!work.hasField(u"cntnum"))
        out += QStringLiteral(", 0 AS cntnum");
    return out;
}

// Gathers the rows of the document being printed into the working copy in slot 7.
store::Cursor &gatherRows(const QString &type, store::Cursor &work, const QString &number, const QString &from,
                          const QString &to, const DriverVariant &v)
{
    store::Session &s = shell::session();
    const QString table = store::quoted(work.tableName());
    const QString alias = QStringLiteral("p_") + type;
    if (isRegister(type, v) && v.gcreWholeTable)
        return s.query(kWorkingCopySlot, alias, QStringLiteral("SELECT * FROM %1 ORDER BY _recno").arg(table), {});
    if (type == u"GCRE") {
        return s.query(kWorkingCopySlot, alias,
                       QStringLiteral("SELECT * FROM %1 WHERE vmz_trim(docuno) >= ? AND "
                                      "(vmz_trim(docuno) <= ? OR vmz_prefix(vmz_trim(docuno), ?) = 1) ORDER BY "
                                      "vmz_trim(docuno), _recno")
                           .arg(table),
                       {from, to, to});
    }
    if (type == u"WSACHK") {
        return s.query(kWorkingCopySlot, alias,
                       QStringLiteral("SELECT * FROM %1 WHERE cdate >= ? AND cdate <= ? ORDER BY vmz_trim(docuno), _recno")
                           .arg(table),
                       {pv().start_date.date(), pv().end_date.date()});
    }
    // The two numbers agree over the length of the shorter one.
    return s.query(kWorkingCopySlot, alias,
                   QStringLiteral("SELECT *%2 FROM %1 WHERE vmz_prefix(vmz_trim(docuno), ?) = 1 OR "
                                  "vmz_prefix(?, vmz_trim(docuno)) = 1 ORDER BY _recno")
                       .arg(table, judgementColumns(type) + dongColumns(type, work, v)),
                   {number, number});
}

void fillBlankRows(const QString &type, store::Cursor &copy, int target, const DriverVariant &v)
{
    QVariantMap carried;
    const bool fillers = v.fillersByPrefix ? text::prefixEquals(type, u"RCHK") : type == u"RCHK";
    if (v.carryTruckRows && type == u"MTRUCK" && copy.first()) {
        for (const char16_t *field : {u"bigo", u"man", u"ndate", u"ndate1"})
            if (copy.hasField(field))
                carried.insert(QString::fromUtf16(field), copy.value(field));
    }
    for (int n = copy.count(); n < target; ++n) {
        copy.append();
        if (fillers) {
            if (copy.hasField(u"ctime"))
                copy.setValue(u"ctime", QStringLiteral("2459"));
            if (copy.hasField(u"cno"))
                copy.setValue(u"cno", QStringLiteral("9999"));
        }
        for (auto it = carried.cbegin(); it != carried.cend(); ++it)
            copy.setValue(it.key(), it.value());
    }
}

// The row judgement of a DONG working copy, printed in the variant's words.
void judgeRows(store::Cursor &copy, const DriverVariant &v)
{
    auto &g = pv();
    const QString good1 = g.good1.text(), nogood1 = g.nogood1.text();
    std::vector<QVariant> lines;
    if (v.keepPlantLine && copy.hasField(u"bp"))
        for (bool on = copy.first(); on; on = copy.next())
            lines.push_back(copy.value(u"bp"));
    QString verdict = judgeDongRows(copy, good1, nogood1);
    if (!lines.empty()) {
        size_t i = 0;
        for (bool on = copy.first(); on && i < lines.size(); on = copy.next())
            copy.setValue(u"bp", lines[i++]);
    }
    if (!v.rowPass.isEmpty() && copy.hasField(u"s_pa"))
        for (bool on = copy.first(); on; on = copy.next())
            copy.setValue(u"s_pa", text::trimBoth(copy.text(u"s_pa")) == text::trimBoth(nogood1) ? v.rowFail : v.rowPass);
    if (!v.documentPass.isEmpty() && !verdict.isEmpty())
        verdict = verdict == nogood1 ? v.documentFail : v.documentPass;
    global("j_pan") = verdict;
    if (v.judgeEveryDong)
        global("v_cnt") = copy.count();
}

void printSingleDocuments(const report::Layout &layout, const QString &type, store::Cursor &work,
                          const QString &from, const QString &to, int prtView, QObject *form, const DriverVariant &v)
{
    const RunRequest request{prtView, false};
    const QString lot = pv().lotprint.text();
    const bool lotFilter = (type == u"NEWGR5" || type == u"NEWGR25") && !lot.isEmpty();
    if (lotFilter) {
        reportOutput().inform(QStringLiteral("로트 인쇄"),
                              QStringLiteral("로트에 ") + lot + QStringLiteral("(이)가 포함된 항목만 인쇄합니다."));
        // From the first number not below the start, whatever it begins with.
        if (!work.locateWhere([&](const store::Cursor &c) { return trimmedNumber(c) >= from; }))
            return;
    }
    // A lot print takes each document of the lot once; otherwise each document prints its copies.
    const int runs = lotFilter ? 1 : copies();
    while (work.onRow()) {
        const QString number = trimmedNumber(work);
        if (!inPrintRange(number, from, to))
            break;
        const qint64 recno = work.recno();
        if (!lotFilter || (work.hasField(u"lot") && work.text(u"lot").contains(lot))) {
            makeCurrent(number, recno);
            if (!lotFilter || v.recomputeLotDocuments)
                recompute(form, type, work, recno);
            for (int copy = 0; copy < runs; ++copy) {
                CursorRows rows(work, documentRows(work, recno, number));
                runReport(layout, &rows, request);
                reportOutput().pause(kPauseAfterRun);
                report::releaseCachedResources();
            }
        }
        if (!work.go(recno))
            break;
        // On past the printed number's rows: a document of several rows ("연속입력") prints once.
        do
            work.next();
        while (work.onRow() && trimmedNumber(work) == number);
    }
}

void printMultiRowDocuments(const report::Layout &layout, const QString &type, store::Cursor &work,
                            const QString &from, const QString &to, int prtView, QObject *form, const DriverVariant &v)
{
    const int style = pv().인쇄양식.integer();
    while (work.onRow()) {
        const QString number = trimmedNumber(work);
        if (!inPrintRange(number, from, to))
            break;
        const qint64 recno = work.recno();
        makeCurrent(number, recno);
        recompute(form, type, work, recno);
        if (!work.onRow() || number.indexOf(u'-') >= 1)
            break;

        store::Cursor &copy = gatherRows(type, work, number, from, to, v);
        const int gathered = copy.count();
        if (judged(type, v))
            judgeRows(copy, v);
        if (const RowJudgement *j = rowJudgementOf(type); j && j->judge) {
            for (bool on = copy.first(); on; on = copy.next())
                j->judge(copy);
        }
        // The register's and the site analysis' rows are documents of their own: each keeps its number.
        if (!isRegister(type, v) && type != u"WSACHK" && copy.hasField(u"docuno")) {
            for (bool on = copy.first(); on; on = copy.next())
                copy.setValue(u"docuno", number);
        }
        fillBlankRows(type, copy, filledRowCount(gathered, v.rowsPerPage(type, style)), v);

        for (int n = 0; n < copies(); ++n) {
            CursorRows rows(copy, allRows(copy));
            runReport(layout, &rows, RunRequest{prtView, prtView == kPreview && v.zoomMultiRowPreview});
            if (prtView != kPreview || v.pauseAfterPreview)
                reportOutput().pause(kPauseAfterRun);
        }
        shell::session().select(kWorkSlot);
        // GCRE printed the whole range at once.
        if (isRegister(type, v) || !work.go(recno))
            break;
        // On past the document's rows in slot 1. Counting the gathered rows instead would
        // print a document twice or skip the next one whenever the stored rows differ from
        // those of slot 1 (a save waiting for the lock, a row another workstation added).
        do
            work.next();
        while (work.onRow() && trimmedNumber(work) == number);
    }
}

}  // namespace

QString workingLayoutPath()
{
    // This running copy's own: another copy from the same program folder prints at the
    // same time through a working layout of its own.
    return QDir(shell::scratchFolder(QStringLiteral("print"), QDir::currentPath())).filePath(QStringLiteral("PRT_DOCU.json"));
}

report::WorkingPatch jobPatch(const QString &documentType, bool shiftMargins)
{
    auto &g = pv();
    report::WorkingPatch patch;
    patch.blankForm = g.빈양식인쇄매수.number() > 0;
    patch.documentType = documentType;
    patch.shiftMargins = shiftMargins;
    if (shiftMargins) {
        patch.topMargin = int(std::lround(g.top_margin.number()));
        patch.horMargin = int(std::lround(g.hor_margin.number()));
    }
    patch.device = jobPrinterLine();
    patch.footerHeight = jobFooterHeight();
    return patch;
}

QString layoutNameFor(QStringView finame, int style, int coarseSurfaceWater)
{
    if (style == 1 && text::sameName(finame, u"STREP"))
        return QStringLiteral("STREP3");
    if (coarseSurfaceWater == 1 && text::sameName(finame, u"GULPYO2"))
        return QStringLiteral("GULPYO21");
    return finame.toString();
}

int rowsPerPage(QStringView type, int style)
{
    const QString name = type.toString().toUpper();
    struct Line {
        const char *type;
        int rows;
    };
    static const Line lines[] = {{"NHJBHAP", 5}, {"GCRE", 20}, {"WSACHK", 20}, {"AIR", 25}, {"RCHK", 5},
                                 {"DONG", 5},    {"DONGSIN", 4}, {"WCON", 2},   {"MTRUCK", 18}, {"MWONGA", 6}};
    for (const Line &line : lines) {
        if (name == QLatin1String(line.type))
            return name == u"NHJBHAP" && style == 3 ? 12 : line.rows;
    }
    return 0;
}

int filledRowCount(int rows, int perPage)
{
    if (perPage <= 0)
        return rows;
    if (rows <= perPage)
        return perPage;
    return (rows + perPage - 1) / perPage * perPage;
}

bool inPrintRange(QStringView number, QStringView from, QStringView to)
{
    return number >= from && (number <= to || number.startsWith(to));
}

void setRowJudgement(const QString &type, RowJudgement judgement)
{
    rowJudgements()[type.toUpper()] = std::move(judgement);
}

QString judgeDongRows(store::Cursor &rows, const QString &good1, const QString &nogood1)
{
    if (!rows.first())
        return QString();
    const QString line = rows.hasField(u"bp") ? rows.text(u"bp") : QString();
    // The row's item verdicts only: a name or a text of the row that happens to lie inside the
    // failing word ("합") says nothing about the batch.
    QStringList verdictFields;
    for (int i = 1; i <= 23; ++i)
        if (rows.hasField(QStringLiteral("pa%1").arg(i)))
            verdictFields << QStringLiteral("pa%1").arg(i);
    const QString failing = text::trimBoth(nogood1);
    const QString passing = text::trimBoth(good1);
    // An item with a target (its su text above 0) but no verdict was not weighed yet: its batch
    // waits for it. W1 and W2 are judged only as their total, in the place of item 19.
    const auto target = [&rows](int i) {
        const QString field = QStringLiteral("su%1").arg(i);
        return rows.hasField(field) ? text::leadingNumber(rows.text(field)) : 0.0;
    };
    bool failed = false, unjudged = false;
    int number = 0;
    for (bool on = rows.first(); on; on = rows.next()) {
        bool rowFailed = false, rowPassed = false, rowWaiting = false;
        for (const QString &field : std::as_const(verdictFields)) {
            const QString verdict = text::trimBoth(rows.text(field));
            rowFailed = rowFailed || (!failing.isEmpty() && verdict == failing);
            rowPassed = rowPassed || (!passing.isEmpty() && verdict == passing);
            const int i = field.mid(2).toInt();
            const bool targeted = i == 19 ? target(19) > 0 || target(11) + target(12) > 0 : i != 11 && i != 12 && target(i) > 0;
            rowWaiting = rowWaiting || (verdict.isEmpty() && targeted);
        }
        rowPassed = rowPassed && !rowWaiting;
        failed = failed || rowFailed;
        // A batch nothing of which was judged (nothing weighed yet) has no verdict to print.
        unjudged = unjudged || (!rowFailed && !rowPassed);
        if (rows.hasField(u"s_pa"))
            rows.setValue(u"s_pa", rowFailed ? nogood1 : rowPassed ? good1 : QString());
        if (rows.hasField(u"bp"))
            rows.setValue(u"bp", line);
        if (rows.hasField(u"cntnum"))
            rows.setValue(u"cntnum", ++number);
        else
            ++number;
    }
    if (number < 5)
        return QString();
    return failed ? nogood1 : unjudged ? QString() : good1;
}

DriverVariant liveDriver()
{
    DriverVariant v;
    v.layout = [](const QString &type, int style, const store::Cursor &) {
        return DriverVariant::LayoutChoice{styleFolder(style), layoutNameFor(type, style, pv().굵은골재인쇄.integer())};
    };
    v.rowsPerPage = rowsPerPage;
    return v;
}

void prt_docu(int prt_view)
{
    runDriver(prt_view, liveDriver());
}

void runDriver(int prt_view, const DriverVariant &v)
{
    auto &g = pv();
    const QString type = g.finame.text();
    const int style = g.인쇄양식.integer();
    g.foldername = styleFolder(style);

    store::Session &s = shell::session();
    store::Cursor &work = s.slot(kWorkSlot);
    const DriverVariant::LayoutChoice choice = v.layout(type, style, work);
    const report::Layout layout = prepareDriverLayout(choice.folder, choice.name, jobPatch(type, v.shiftMargins));
    const QString upper = type.toUpper();
    g.finame = upper;
    s.select(kWorkSlot);
    QObject *form = g.form_name.object();
    const bool hadRow = work.onRow();
    const qint64 remembered = work.recno();
    const QString from = text::trimBoth(global("ss_docu").text());
    const QString to = text::trimBoth(global("ll_docu").text());

    try {
        // An empty start names no document (it would begin every number).
        if (!from.isEmpty() && seekStart(work, from)) {
            if (g.prt_jong.integer() == 2)
                printMultiRowDocuments(layout, upper, work, from, to, prt_view, form, v);
            else
                printSingleDocuments(layout, upper, work, from, to, prt_view, form, v);
        }
    } catch (...) {
        // A run that fails (a printer, a save) goes to the error trap; the form must not be
        // left standing on the document that was being printed.
        backTo(work, remembered, hadRow);
        refreshForm(form);
        throw;
    }
    backTo(work, remembered, hadRow);
    refreshForm(form);
}

void prt_hjb(int prt_view)
{
    auto &g = pv();
    const QString layoutName = g.finame.text().toUpper();
    const QString folder = g.foldername.text().isEmpty() ? styleFolder(g.인쇄양식.integer()) : g.foldername.text();
    QObject *form = g.form_name.object();
    const auto giveBackType = [&] {
        QString type;
        if (auto *w = qobject_cast<QWidget *>(form); w && !w->objectName().isEmpty())
            type = w->objectName().toUpper();
        if (type.isEmpty())
            type = layoutName.contains(u"NHJBHAP") ? QStringLiteral("NHJBHAP") : QStringLiteral("HJBHAP");
        g.finame = type;
    };
    if (report::findLayoutFile(programPath(folder), layoutName).isEmpty()) {
        giveBackType();
        reportOutput().inform(QStringLiteral("인쇄"), QStringLiteral("%1 양식이 없습니다.").arg(layoutName));
        return;
    }
    report::WorkingPatch patch;
    patch.blankForm = g.빈양식인쇄매수.number() > 0;
    patch.documentType = layoutName;
    patch.shiftMargins = false;
    QFile::remove(workingLayoutPath());
    const report::Layout layout = prepareDriverLayout(folder, layoutName, patch);

    store::Session &s = shell::session();
    store::Cursor &work = s.slot(kWorkSlot);
    s.select(kWorkSlot);
    const qint64 remembered = qint64(g.현레코드위치.number());
    const QString from = text::trimBoth(global("ss_docu").text());
    const QString to = text::trimBoth(global("ll_docu").text());
    const auto finish = [&] {
        giveBackType();
        backTo(work, remembered, remembered != 0);
        refreshForm(form);
    };
    try {
        if (seekStart(work, from)) {
            while (work.onRow()) {
                const QString number = trimmedNumber(work);
                if (!inPrintRange(number, from, to))
                    break;
                const qint64 recno = work.recno();
                makeCurrent(number, recno);
                recompute(form, layoutName, work, recno);
                for (int copy = 0; copy < copies(); ++copy) {
                    CursorRows rows(work, documentRows(work, recno, number));
                    runReport(layout, &rows, RunRequest{prt_view, prt_view == kPreview});
                    reportOutput().pause(kPauseAfterRun);
                    report::releaseCachedResources();
                }
                s.select(kWorkSlot);
                if (!work.go(recno))
                    break;
                do
                    work.next();
                while (work.onRow() && trimmedNumber(work) == number);
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void prt_docu1(int prt_view, const QString &v_docuno)
{
    auto &g = pv();
    const QString type = g.finame.text();
    const QString folder = styleFolder(g.인쇄양식.integer());
    report::WorkingPatch patch;
    patch.blankForm = g.빈양식인쇄매수.number() > 0;
    patch.documentType = type;
    patch.shiftMargins = false;
    const report::Layout layout = prepareDriverLayout(folder, type, patch);
    g.foldername = folder;

    const QString number = text::trimBoth(v_docuno);
    global("p_docu") = number;
    if (number.isEmpty())
        return;
    store::Cursor &extract = shell::session().slot(kExtractSlot);
    std::vector<qint64> rows;
    for (qint64 recno : allRows(extract))
        if (text::prefixEquals(text::trimBoth(extract.valueOf(recno, u"docuno").toString()), number))
            rows.push_back(recno);
    for (int n = 0; n < copies(); ++n) {
        CursorRows source(extract, rows);
        runReport(layout, &source, RunRequest{prt_view, prt_view == kPreview});
        reportOutput().pause(prt_view == kPreview ? kPauseAfterRun : kPauseAfterBackPage);
        report::releaseCachedResources();
    }
}

}  // namespace vmz::printing
