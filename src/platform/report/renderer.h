#pragma once

#include "platform/report/layout.h"
#include "platform/report/values.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>

#include <memory>
#include <vector>

class QPainter;

// The renderer lays a layout out over report data into pages of draw items (texts resolved,
// positions on the page), apart from any sink; the sinks and the preview paint those pages.
//
// Page layout, in layout units from the paper's top-left corner: the page header band starts
// at the top of the paper, the column header follows; detail rows (with group headers and
// footers) follow one band after another while they fit above the page footer, whose bottom
// edge is the paper's bottom edge; a band that does not fit starts a new page. The summary
// follows the last row. An object belongs to the band its vpos falls in and keeps its offset
// from the band's top. Group footers, page footers and the summary print the values of the
// last row printed before them; page headers, group headers and details the current row's.
// The names "_PAGENO" and "_PAGETOTAL" print the page number and the number of pages.
namespace vmz::report {

struct DrawItem {
    enum Kind { Text, Line, Box, Picture, Chart };
    Kind kind = Text;
    int record = 0;  // index of the record in the layout: its style
    QRect rect;      // on the page, layout units
    QString text;    // text to print, or chart data
    QImage image;
    QStringList tickTexts;  // a chart's fixed x ticks as this page reads them
    // A chart's xMin, xMax, yMin, yMax as this page's named values read them (empty: the
    // record's own).
    QList<double> chartAxes;
};

struct RenderedPage {
    std::vector<DrawItem> items;
};

struct RenderedDocument {
    std::shared_ptr<const Layout> layout;
    std::vector<RenderedPage> pages;
    int paperWidth = 0;  // layout units, orientation applied
    int paperHeight = 0;

    QPageSize pageSize() const;
    QPageLayout::Orientation orientation() const;
};

struct RenderOptions {
    int firstPageNumber = 1;        // what _PAGENO prints on the first page
    QString pictureFolder;          // where pictures named by a value are; empty: the layout's
};

RenderedDocument renderReport(const Layout &layout, const ReportData &data,
                              const RenderOptions &options = {});

// The font a record prints in, sized in layout units. A family that is not installed is
// replaced: serif faces (바탕, 명조, 궁서, Batang, Times and the like) by NanumMyeongjo,
// everything else by NanumGothic.
QFont reportFont(const Record &record);
QString substituteFontFamily(const QString &family);

// Paints one page. The painter's coordinates must be layout units (scale the painter by
// device pixels per unit first); nothing outside the items is drawn.
void paintPage(QPainter &painter, const RenderedDocument &document, int pageIndex);
// Paints one record with a given text, as the designer shows it; a chart's fixed x ticks
// read `tickTexts` (their own texts where it has none).
void paintRecord(QPainter &painter, const Record &record, const QRect &rect, const QString &text,
                 const QImage &image = {}, const QStringList &tickTexts = {});

// Drops the pictures the renderer keeps between runs.
void releaseCachedResources();

}  // namespace vmz::report
