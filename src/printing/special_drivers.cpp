/*
 * Prints the document types whose rows come from a query or a table slot rather than from one test
 * document. A driver settles its layout with prepareDriverLayout from a folder, a layout name and
 * a patch, picks records into a CursorRows and hands both to runReport. The drivers share the
 * variables behind pv() and global() and the numbered slots of one session, so scope guards or
 * closing calls put finame, the selected slot and the cached resources back. judgeMaterial,
 * jajeMonth, mixRange and the two row-filling functions work on their arguments alone.
 * installSpecialDrivers enters five drivers in the dispatch table.
 */
#include "printing/special_drivers.h"

#include "platform/report/layout.h"
#include "platform/report/renderer.h"
#include "platform/store/session.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "printing/print_dispatch.h"
#include "printing/print_globals.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "printing/report_driver.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QDebug>
#include <QScopeGuard>

#include <algorithm>

namespace vmz::printing {
namespace {

using shell::pv;

// Read by runOverChartRows, which does not open it: the chart rows must be in this slot before
// prt_xrsd or prt_gxrsd is called.
constexpr int kChartRowsSlot = 8;
const QString kPass = QStringLiteral("합  격");
const QString kFail = QStringLiteral("불합격");
// Six blanks, not an empty string: jajeMonth compares verdicts with kPass and kFail, so a material
// holding this counts as neither.
const QString kNoVerdict = QStringLiteral("      ");

// Field names count from 1 while the arrays count from 0, so callers pass i + 1: index 0 of ice is
// read from ice1.
QString indexed(const char *field, int i)
{
    return QString::fromUtf8(field) + QString::number(i);
}

// A query result in a free slot of the run's session, closed again when the driver ends.
class ScratchSlot {
public:
    ScratchSlot(const QString &alias, const QString &sql, const QVariantList &params)
    {
        store::Session &s = shell::session();
        // A result still open under the same alias is closed first, which frees its slot and keeps
        // the alias from being open twice. Slot 0 means the alias is not held.
        if (const int held = s.slotOf(alias))
            s.close(held);
        slot_ = s.freeSlot();
        cursor_ = &s.query(slot_, alias, sql, params);
    }
    ~ScratchSlot() { shell::session().close(slot_); }
    // A copy would close the same slot a second time in its destructor, by which time the slot
    // could hold another result.
    ScratchSlot(const ScratchSlot &) = delete;
    ScratchSlot &operator=(const ScratchSlot &) = delete;
    store::Cursor &cursor() { return *cursor_; }

private:
    int slot_ = 0;
    // Points at the session's cursor and is not owned here; it may be used only while this object
    // keeps the slot open.
    store::Cursor *cursor_ = nullptr;
};

// A column the table lacks reads as 0. For gi1 to gi4 that means a bound that was never set, for
// sce1 to sce5 a stock that was not counted, so judgeMaterial gives no verdict instead of a false
// failure.
double numberOf(const store::Cursor &c, const QString &field)
{
    return c.hasField(field) ? c.number(field) : 0.0;
}

JajeDay dayOf(const store::Cursor &c)
{
    JajeDay d;
    d.m3 = numberOf(c, QStringLiteral("m3"));
    d.man = c.hasField(u"man") ? c.text(u"man") : QString();
    for (int i = 0; i < 4; ++i)
        d.gi[std::size_t(i)] = numberOf(c, indexed("gi", i + 1));
    for (int i = 0; i < kMaterials; ++i) {
        const auto m = std::size_t(i);
        d.jce[m] = numberOf(c, indexed("jce", i + 1));
        d.ice[m] = numberOf(c, indexed("ice", i + 1));
        d.ce[m] = numberOf(c, indexed("ce", i + 1));
        d.jance[m] = numberOf(c, indexed("jance", i + 1));
        d.sce[m] = numberOf(c, indexed("sce", i + 1));
    }
    return d;
}

// Columns the table lacks are skipped without notice, so the summary row can be written whichever
// of these fields JAJE has.
void setIf(store::Cursor &c, const QString &field, const QVariant &value)
{
    if (c.hasField(field))
        c.setValue(field, value);
}

// Zoom is honoured for a preview alone; with another prtView the second member is false whatever
// the caller asked.
RunRequest request(int prtView, bool zoom)
{
    return RunRequest{prtView, prtView == kPreview && zoom};
}

// Back on slot 1 at the record `recno` (the last one when it is gone).
void backToWork(qint64 recno)
{
    store::Session &s = shell::session();
    // Selected before the open check, so slot 1 becomes the current one even when it holds no
    // table.
    s.select(kWorkSlot);
    if (!s.isOpen(kWorkSlot))
        return;
    store::Cursor &work = s.slot(kWorkSlot);
    if (recno <= 0 || !work.go(recno))
        work.last();
}

// The chart rows of slot 8 whose tdate lies from start_date to end_date, both included.
std::vector<qint64> chartRowsOfPeriod(store::Cursor &rows, bool byDate)
{
    const QDate from = pv().start_date.date();
    const QDate to = global(QStringLiteral("end_date")).date();
    std::vector<qint64> chosen;
    for (qint64 recno : allRows(rows)) {
        const QDate d = rows.valueOf(recno, u"tdate").toDate();
        // Rows with an empty or unreadable date are left out. Without the validity test they would
        // enter the comparison as null dates.
        if (d.isValid() && d >= from && d <= to)
            chosen.push_back(recno);
    }
    // The sort is stable: rows of the same date keep their stored order, which may carry the
    // sequence of the tests within a day.
    if (byDate)
        std::stable_sort(chosen.begin(), chosen.end(), [&rows](qint64 a, qint64 b) {
            return rows.valueOf(a, u"tdate").toDate() < rows.valueOf(b, u"tdate").toDate();
        });
    return chosen;
}

// Common run of prt_xrsd and prt_gxrsd. The layout is found by layoutName but the patch by finame,
// so finame must be set by the caller. It ends with the cached resources released and kWorkSlot
// selected.
void runOverChartRows(const QString &layoutName, bool shift, bool byDate, int prtView)
{
    const report::Layout layout =
        prepareDriverLayout(styleFolder(1), layoutName, jobPatch(pv().finame.text(), shift));
    store::Cursor &rows = shell::session().slot(kChartRowsSlot);
    CursorRows source(rows, chartRowsOfPeriod(rows, byDate));
    runReport(layout, &source, request(prtView, false));
    report::releaseCachedResources();
    shell::session().select(kWorkSlot);
}

}  // namespace

// A negative count is taken as 0 and so fills like an empty list, to 5.
int jajeFilledRows(int rows)
{
    return filledRowCount(std::max(rows, 0), 5);
}

// The targets are tried in rising order: 34 gives 60, 90 gives 90 and 95 stays 95. The result is
// never below `rows`, so the blank count prt_pyun derives from it cannot be negative.
int pyunFilledRows(int rows)
{
    for (int target : {30, 60, 90})
        if (rows <= target)
            return target;
    return rows;
}

// With ice 100, ce 95 and sce 2 the difference is 3 and the error 3.0, which is held against the
// upper bound: 2 fails it, 3 passes. With ce 103 the difference is -5, and its size 5 is held
// against the lower bound.
MaterialJudgement judgeMaterial(int material, double ice, double ce, double sce, const std::array<double, 4> &gi)
{
    MaterialJudgement j;
    if (sce == 0) {
        j.pa = kNoVerdict;
        return j;
    }
    j.ocha = ice - ce - sce;
    // The error is rounded before it is judged, so 3.04 becomes 3.0 and still meets a bound of 3.
    // With ice 0 the error stays 0, which avoids a division by zero, though ocha keeps the real
    // difference.
    j.er = ice == 0 ? 0.0 : text::roundHalfAway(j.ocha / ice * 100.0, 1);
    const double below = material == 1 ? gi[0] : gi[2];
    const double above = material == 1 ? gi[1] : gi[3];
    // A bound still 0 was never set: an error on its side is not judged (an error of 0
    // against whichever bound is set).
    const bool limited = j.er < 0 ? below != 0 : j.er > 0 ? above != 0 : below != 0 || above != 0;
    if (!limited) {
        j.pa = kNoVerdict;
        return j;
    }
    // The comparison is strict: an error exactly on its bound passes.
    const bool fails = j.er < 0 ? -j.er > below : j.er > above;
    j.pa = fails ? kFail : kPass;
    return j;
}

// Days must come in date order, since the opening and closing values are taken by position. For
// ice 40 and 60, ce 38 and 59 and a last sce of 1, the month has ocha 100 - 97 - 1 = 2 and er 2.0.
JajeMonth jajeMonth(const std::vector<JajeDay> &days)
{
    JajeMonth m;
    for (const JajeDay &d : days) {
        m.m3 += d.m3;
        for (std::size_t i = 0; i < kMaterials; ++i) {
            m.ice[i] += d.ice[i];
            m.ce[i] += d.ce[i];
        }
    }
    // Without days everything stays 0, so the loop below gives each material the blank verdict and
    // j_pa ends empty.
    if (!days.empty()) {
        const JajeDay &first = days.front();
        const JajeDay &last = days.back();
        m.jce = first.jce;
        m.jance = last.jance;
        // Stock is a level, not a flow, so it is not summed. If the last day has sce 0 for a
        // material, the month has no verdict for it even when earlier days were counted.
        m.sce = last.sce;
        m.man = last.man;
        m.gi = last.gi;
    }
    bool failed = false, passed = false;
    for (int i = 0; i < kMaterials; ++i) {
        const auto k = std::size_t(i);
        m.materials[k] = judgeMaterial(i + 1, m.ice[k], m.ce[k], m.sce[k], m.gi);
        failed = failed || m.materials[k].pa == kFail;
        passed = passed || m.materials[k].pa == kPass;
    }
    // Nothing judged (no counted stock, or blank bounds) gives the period no verdict.
    m.j_pa = failed ? kFail : passed ? kPass : QString();
    return m;
}

// No value means no condition on the code: prt_mdes then leaves both comparisons out of its SQL.
// The sum is tested, so one positive bound is enough to make a range.
std::optional<MixRange> mixRange(double st, double ed)
{
    if (st + ed <= 0)
        return std::nullopt;
    return MixRange{st, ed};
}

void prt_mdes(int prt_view)
{
    prt_mdes(prt_view, true);
}

void prt_mdes(int prt_view, bool zoomPreview)
{
    auto &g = pv();
    // Set up before the layout is prepared, so an early exit clears the range too and the next
    // print does not inherit it. Being declared first, it runs last, after the rows and the
    // scratch slot are gone.
    const auto cleared = qScopeGuard([&g] {
        g.st_mde = 0;
        g.ed_mde = 0;
        report::releaseCachedResources();
    });
    const report::Layout layout =
        prepareDriverLayout(styleFolder(1), QStringLiteral("mdesign"), jobPatch(QStringLiteral("MDESIGN"), false));
    const std::optional<MixRange> range = mixRange(g.st_mde.number(), g.ed_mde.number());
    QString sql = QStringLiteral("SELECT * FROM MDESIGN WHERE vmz_val(msx) = ?");
    // The values must be appended in the order of the question marks: series, then lower code,
    // then upper code.
    QVariantList params{text::leadingNumber(g.mmsx.text())};
    if (range) {
        sql += QStringLiteral(" AND code >= ? AND code <= ?");
        params << range->from << range->to;
    }
    sql += QStringLiteral(" ORDER BY code, _recno");
    ScratchSlot mixes(QStringLiteral("p_mdesign"), sql, params);
    CursorRows rows(mixes.cursor(), allRows(mixes.cursor()));
    runReport(layout, &rows, request(prt_view, zoomPreview));
}

void prt_jaje(int prt_view)
{
    auto &g = pv();
    // A copy, because the guard below overwrites finame when the driver ends.
    const QString type = g.finame.text();
    const QString folder = styleFolder(g.인쇄양식.integer());
    g.foldername = folder;
    const qint64 back = qint64(g.현레코드위치.number());
    // Declared before the scratch slots, so they are closed first and slot 1 is selected last. The
    // record number was read above, before the queries could move anything.
    const auto done = qScopeGuard([&g, back] {
        g.finame = QStringLiteral("JAJE");
        backToWork(back);
    });
    const report::Layout layout = prepareDriverLayout(folder, type, jobPatch(type, true));
    const QVariantList period{global(QStringLiteral("s_tdate")).date(), global(QStringLiteral("e_tdate")).date()};
    ScratchSlot days(QStringLiteral("IM_JAJE"),
                     QStringLiteral("SELECT * FROM JAJE WHERE tdate >= ? AND tdate <= ? ORDER BY tdate, _recno"),
                     period);
    store::Cursor &im = days.cursor();

    if (text::prefixEquals(type.toUpper(), u"JAJEM")) {
        std::vector<JajeDay> list;
        for (bool on = im.first(); on; on = im.next())
            list.push_back(dayOf(im));
        const JajeMonth month = jajeMonth(list);
        // The query returns no rows and serves to give the summary the columns of JAJE. The one
        // row appended below lives in this result.
        ScratchSlot summary(QStringLiteral("JAJE_M"),
                            QStringLiteral("SELECT * FROM JAJE WHERE tdate >= ? AND tdate <= ? LIMIT 0"), period);
        store::Cursor &row = summary.cursor();
        row.append();
        setIf(row, QStringLiteral("m3"), month.m3);
        setIf(row, QStringLiteral("man"), month.man);
        for (int i = 0; i < 4; ++i)
            setIf(row, indexed("gi", i + 1), month.gi[std::size_t(i)]);
        for (int i = 0; i < kMaterials; ++i) {
            const auto k = std::size_t(i);
            setIf(row, indexed("jce", i + 1), month.jce[k]);
            setIf(row, indexed("ice", i + 1), month.ice[k]);
            setIf(row, indexed("ce", i + 1), month.ce[k]);
            setIf(row, indexed("jance", i + 1), month.jance[k]);
            setIf(row, indexed("sce", i + 1), month.sce[k]);
            setIf(row, indexed("pa", i + 1), month.materials[k].pa);
            // Differences and errors go to global variables, not to the row, so they must be set
            // before runReport.
            global(indexed("ocha", i + 1)) = month.materials[k].ocha;
            global(indexed("er", i + 1)) = month.materials[k].er;
        }
        global(QStringLiteral("j_pa")) = month.j_pa;
        for (int n = 0; n < copies(); ++n) {
            CursorRows rows(row, allRows(row));
            runReport(layout, &rows, request(prt_view, true));
        }
        return;
    }
    const std::vector<qint64> recnos = allRows(im);
    // Seven days fill to 10, which makes 3 blank rows; a full 10 adds none.
    const int blanks = jajeFilledRows(int(recnos.size())) - int(recnos.size());
    for (int n = 0; n < copies(); ++n) {
        CursorRows rows(im, recnos, blanks);
        runReport(layout, &rows, request(prt_view, false));
    }
}

void prt_pyun(int prt_view)
{
    auto &g = pv();
    const QString type = g.finame.text().isEmpty() ? QStringLiteral("PYUN") : g.finame.text();
    const QString folder = styleFolder(1);
    report::WorkingPatch patch = jobPatch(type, true);
    // The page footer grows by the top offset before the shift moves it up with the rest.
    std::optional<int> footer = patch.footerHeight;
    // When the patch sets no footer height, the layout file is read just for its own. If it cannot
    // be loaded the height stays unset and the patch leaves the footer alone.
    if (!footer) {
        const QString source = report::findLayoutFile(programPath(folder), type);
        if (const auto layout = report::Layout::load(source))
            footer = layout->pageFooterHeight();
    }
    // Must happen before prepareDriverLayout uses the patch: a footer of 200 with a top margin of
    // 50 becomes 250.
    if (footer)
        patch.footerHeight = *footer + patch.topMargin;
    const QString number = text::trimBoth(g.ddocuno.text());
    // The document number is captured by value, so the way back to the document does not depend on
    // what ddocuno holds after the run. If no record has that number, the last one becomes
    // current.
    const auto done = qScopeGuard([number] {
        store::Session &s = shell::session();
        s.select(kWorkSlot);
        if (!s.isOpen(kWorkSlot))
            return;
        store::Cursor &work = s.slot(kWorkSlot);
        if (!work.locateWhere([&](const store::Cursor &c) { return text::trimBoth(c.text(u"docuno")) == number; }))
            work.last();
    });
    const report::Layout layout = prepareDriverLayout(folder, type, patch);
    store::Cursor &sets = shell::session().slot(kWorkingCopySlot);
    const std::vector<qint64> recnos = allRows(sets);
    // 34 sets print as 60 rows, 26 of them blank; above 90 sets the difference is 0.
    CursorRows rows(sets, recnos, pyunFilledRows(int(recnos.size())) - int(recnos.size()));
    runReport(layout, &rows, request(prt_view, false));
}

void prt_xrsd(int prt_view)
{
    runOverChartRows(QStringLiteral("xrschart"), false, true, prt_view);
}

void prt_gxrsd(int prt_view)
{
    runOverChartRows(QStringLiteral("ga_xrs"), true, false, prt_view);
}

void prt_gxgr(int prt_view)
{
    const report::Layout layout =
        prepareDriverLayout(styleFolder(1), QStringLiteral("XRS_GRAPH"), jobPatch(pv().finame.text(), true));
    store::Cursor &charts = shell::session().slot(kWorkSlot);
    const QString number = text::trimBoth(pv().ddocuno.text());
    std::vector<qint64> chosen;
    // Both sides are trimmed before the prefix test, so padding in the stored number does not hide
    // a match. The rows keep the order of allRows.
    for (qint64 recno : allRows(charts))
        if (text::prefixEquals(text::trimBoth(charts.valueOf(recno, u"docuno").toString()), number))
            chosen.push_back(recno);
    CursorRows rows(charts, chosen);
    runReport(layout, &rows, request(prt_view, false));
    report::releaseCachedResources();
}

void prt_xgra(int prt_view)
{
    auto &g = pv();
    const auto done = qScopeGuard([&g] { g.finame = QStringLiteral("XRSCHART"); });
    shell::Var &hisGra = global(QStringLiteral("his_gra"));
    const bool graph = hisGra.number() == 0;
    const QString name = graph ? QStringLiteral("XRS_GRAPH") : QStringLiteral("XRS_HISTO");
    // Set for the graph as well as the histogram, so finame holds this name during either run
    // until the guard replaces it.
    g.finame = QStringLiteral("XRS_HISTO");
    const report::Layout layout =
        prepareDriverLayout(styleFolder(1), name, jobPatch(QStringLiteral("XRS_HISTO"), false));
    report::releaseCachedResources();
    store::Session &s = shell::session();
    s.select(kWorkSlot);
    if (graph) {
        // Tested first because calling an empty std::function throws.
        if (chartGraphPrinter())
            chartGraphPrinter()(prt_view);
        else
            qInfo().noquote() << QStringLiteral("관리도 그래프 인쇄가 아직 없습니다: 그래프인쇄 없이 인쇄하지 않았습니다.");
        return;
    }
    store::Cursor &charts = s.slot(kWorkSlot);
    // At most one row is printed; an empty table leaves the list empty instead of asking for
    // record 0.
    std::vector<qint64> first;
    if (charts.count() > 0)
        first.push_back(charts.recnoAt(0));
    CursorRows rows(charts, first);
    runReport(layout, &rows, request(prt_view, false));
}

void prt_dong1(int prt_view)
{
    auto &g = pv();
    const QVariant flag = g.dong_prin.value();
    // A bool or invalid value counts as never set and selects the dynamic-load chart; so does the
    // number 1. Another number selects sl_graph.
    const bool dynamicLoad = !flag.isValid() || flag.typeId() == QMetaType::Bool || g.dong_prin.number() == 1;
    const report::Layout layout =
        prepareDriverLayout(QStringLiteral("print"), dynamicLoad ? QStringLiteral("dong1_graph") : QStringLiteral("sl_graph"),
                            jobPatch(g.finame.text(), true));
    const auto done = qScopeGuard([] { report::releaseCachedResources(); });
    store::Session &s = shell::session();
    s.select(kWorkSlot);
    std::vector<qint64> first;
    // The open check comes first so that the slot is not read while closed.
    if (s.isOpen(kWorkSlot) && s.slot(kWorkSlot).count() > 0)
        first.push_back(s.slot(kWorkSlot).recnoAt(0));
    // p_copy of 0 or less still prints once. The local name hides the function copies() that
    // prt_jaje uses.
    const int copies = std::max(1, global(QStringLiteral("p_copy")).integer());
    for (int copy = 0; copy < copies; ++copy) {
        // With no row to print the layout is still run, without a row source.
        if (first.empty()) {
            runReport(layout, nullptr, request(prt_view, true));
        } else {
            CursorRows rows(s.slot(kWorkSlot), first);
            runReport(layout, &rows, request(prt_view, true));
        }
    }
}

// The static is created empty at the first call, so it exists whenever another part installs its
// function. It is returned by reference: assigning to the result is how the printer is installed.
std::function<void(int)> &chartGraphPrinter()
{
    static std::function<void(int)> printer;
    return printer;
}

void installSpecialDrivers()
{
    PrintDrivers &d = printDrivers();
    d.prt_jaje = prt_jaje;
    // prt_mdes is overloaded; the cast spells out that the one-argument form is stored, the one
    // that zooms its preview.
    d.prt_mdes = static_cast<void (*)(int)>(prt_mdes);
    d.prt_xrsd = prt_xrsd;
    d.prt_pyun = prt_pyun;
    d.prt_hjb = prt_hjb;
}

}  // namespace vmz::printing
