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

// Draws the chart of `text` into `rect` (layout units) with the record's options and font;
// the fixed x ticks of the options read `tickTexts` where given, else their own texts.
void paintChart(QPainter &painter, const Record &record, const QRect &rect, const QString &text,
                const QStringList &tickTexts = {});

}  // namespace vmz::report
