/*
 * Prints the X-R control chart by running one layout once for each page of points. The points are
 * read into two lists, xrChart() turns them into pages with ready chart texts, and each page's
 * texts are put into the two chart tables just before its run. The tables are thus the channel
 * between calculation and layout, and their content changes from page to page.
 */
#include "weighing/xr_chart_print.h"

#include "platform/report/layout.h"
#include "platform/report/renderer.h"
#include "platform/store/store.h"
#include "printing/print_globals.h"
#include "printing/print_output.h"
#include "printing/report_driver.h"
#include "shell/app_error.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "weighing/dong_load_calc.h"

#include <QScopeGuard>

#include <cmath>
#include <limits>

namespace vmz::weighing {

namespace {

constexpr int kPointSlot = 10;
constexpr int kXSlot = 14;
constexpr int kRSlot = 16;

// The table keeps one row, holding `text` in gen1.
void writeOnlyRow(store::Cursor &chart, const QString &text)
{
    // first() fails on an empty table, and the appended row then becomes the one to keep.
    if (!chart.first())
        chart.append();
    const qint64 keep = chart.recno();
    chart.first();
    while (chart.onRow()) {
        if (chart.recno() == keep)
            chart.next();
        else
            chart.remove();  // moves on to the next row
    }
    chart.go(keep);
    chart.setValue(u"gen1", text);
}

double coefficient()
{
    shell::Var *v = shell::pv().find(QStringLiteral("계수1"));
    if (!v)
        return 0;
    const QVariant value = v->value();
    // A variable that is missing, invalid or still boolean counts as 0 instead of being read as a
    // number.
    return value.isValid() && value.typeId() != QMetaType::Bool ? v->number() : 0;
}

}  // namespace

void printXrChartPages(int prtView)
{
    store::Session &s = shell::session();
    if (!s.isOpen(kPointSlot) || !s.isOpen(kXSlot) || !s.isOpen(kRSlot))
        return;
    store::Cursor &points = s.slot(kPointSlot);
    std::vector<double> means, ranges;
    for (int pos = 0; pos < points.count(); ++pos) {
        const qint64 r = points.recnoAt(pos);
        const QVariant x = points.valueOf(r, u"xxave");
        const QVariant rr = points.valueOf(r, u"rr");
        means.push_back(x.isNull() ? 0 : x.toDouble());
        // The first point has no range, whatever its rr holds. NaN marks a missing range, which
        // keeps it apart from a real range of 0; a missing mean, by contrast, is taken as 0.
        ranges.push_back(pos == 0 || rr.isNull() ? std::numeric_limits<double>::quiet_NaN() : rr.toDouble());
    }
    const XrChart chart = xrChart(means, ranges, coefficient());
    // A chart without points prints its page saying so, where its charts would stand.
    std::vector<XrPage> pages = chart.pages;
    // Written on each print, so the message of an earlier empty chart is cleared once there are
    // points.
    printing::global(QStringLiteral("XRS_NODATA")) =
        pages.empty() ? QStringLiteral("관리도 자료가 없습니다: 제품검사1 로 가져오거나 관리도작업에서 만들어 넘기십시오.")
                      : QString();
    if (pages.empty())
        pages.push_back(XrPage{1, 0, {}, {}});
    QString error;
    const std::optional<report::Layout> layout = report::Layout::load(printing::workingLayoutPath(), &error);
    if (!layout)
        throw shell::AppError(shell::error_number::kFileAccess, error);
    // Runs on every way out, including an exception from a report run.
    const auto done = qScopeGuard([] { report::releaseCachedResources(); });
    store::Cursor &xTable = s.slot(kXSlot);
    store::Cursor &rTable = s.slot(kRSlot);
    for (const XrPage &page : pages) {
        writeOnlyRow(xTable, page.xText);
        writeOnlyRow(rTable, page.rText);
        s.select(kRSlot);
        // The page's points are its rows (their numbers and dates under the charts); the
        // charts are read from their tables by name.
        std::vector<qint64> pagePoints;
        // page.first counts from 1: a page with first 32 and count 31 takes positions 31 to 61.
        // The page made for an empty chart has count 0 and gets no rows.
        for (int k = page.first - 1; k < page.first - 1 + page.count && k < points.count(); ++k)
            pagePoints.push_back(points.recnoAt(k));
        printing::CursorRows rows(points, pagePoints);
        printing::runReport(*layout, &rows, printing::RunRequest{prtView, false});
    }
}

}  // namespace vmz::weighing
