#pragma once

#include "platform/report/layout.h"

#include <QRect>
#include <QString>

#include <vector>

class QPainter;

// Charts drawn from a data text: rows ended by CR LF (or LF), cells separated by TAB. A row
// that begins with a TAB has no name; otherwise its first cell names it. The first row holds
// the x positions (an XY chart) or the category labels (line and bar charts); each further
// row is one series. Blank cells are gaps.
namespace vmz::report {

struct ChartData {
    QStringList labels;           // first row, as written
    QStringList seriesNames;      // names of the rows after the first ("" when unnamed)
    std::vector<std::vector<double>> series; // NaN for a gap
};

ChartData parseChartData(const QString &text);

// The chart data text of `rows`, the form parseChartData reads: every cell led by a TAB (so
// no row has a name), every row ended by CR LF, the last too. The cells are written as given.
// Example: {{"  1", "  2"}, {"  0.8", "  1.2"}} -> "\t  1\t  2\r\n\t  0.8\t  1.2\r\n".
QString writeChartData(const QList<QStringList> &rows);

// The cells the charts of the scale and control-chart pages are written with: an x-axis
// label as a whole number in 3 characters ("  7"), a value in 5 characters with one decimal
// ("  0.8"), and a NaN value as an empty cell (a gap).
QString chartLabelCell(int label);
QString chartValueCell(double value);

// The plot area paintChart draws the axes' ranges into within `rect`, for a screen that
// finds its points again (the same font and legend give the same area).
QRect chartPlotArea(const Record &record, const QRect &rect);

// Draws the chart of `text` into `rect` (layout units) with the record's options and font;
// the fixed x ticks of the options read `tickTexts` where given, else their own texts.
void paintChart(QPainter &painter, const Record &record, const QRect &rect, const QString &text,
                const QStringList &tickTexts = {});

}  // namespace vmz::report
