/*
 * Draws one strength chart and turns a press and release on it into a strength for one of its four
 * points. show() keeps the picture, its rows and its data text, and painting, hit testing and the
 * height to strength conversion work from these. paintEvent and plotArea use the same record at
 * the same size, so a press is tested against the layout that was painted. The owner gets the
 * result through the released callback.
 */
#include "mix/StrengthChartView.h"

#include "platform/report/chart_paint.h"

#include <QMouseEvent>
#include <QPainter>

namespace vmz::mix {

report::Record strengthChartRecord(const ChartPicture &picture)
{
    report::Record r;
    r.objtype = report::kChart;
    r.fontSize = 8;
    r.chart.kind = report::ChartKind::Xy;
    r.chart.legend = false;
    r.chart.grid = true;
    r.chart.xMin = picture.minX;
    r.chart.xMax = picture.maxX;
    r.chart.yMin = picture.yLow();
    r.chart.yMax = picture.yHigh();
    r.chart.majorUnit = 2;
    r.chart.minorUnit = 1;
    r.chart.trendSeries = 1;
    r.chart.xTitle = QStringLiteral("물시멘트비 W/C (%)");
    r.chart.yTitle = QStringLiteral("압축강도 (MPa)");
    r.chart.xMinValue = QStringLiteral("그래프X최소");
    r.chart.xMaxValue = QStringLiteral("그래프X최대");
    r.chart.yMinValue = QStringLiteral("그래프Y최소");
    r.chart.yMaxValue = QStringLiteral("그래프Y최대");
    return r;
}

StrengthChartView::StrengthChartView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Oleboundcontrol1"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// Layout units are 1/200 mm; the screen draws them at its own resolution.
double StrengthChartView::unitsPerPixel() const
{
    // At 96 dpi this is 5080 / 96, about 52.9 units per pixel; the lower bound of 1 keeps a
    // reported dpi of 0 from dividing by zero.
    return 25.4 * 200 / std::max(1, logicalDpiX());
}

void StrengthChartView::show(const ChartPicture &picture, const std::array<std::pair<double, double>, 4> &rows)
{
    picture_ = picture;
    rows_ = rows;
    data_ = picture.data;
    // A point pressed on the old picture must not be released onto the new one.
    held_ = 0;
    update();
}

void StrengthChartView::clear()
{
    picture_.reset();
    data_.clear();
    held_ = 0;
    update();
}

QRectF StrengthChartView::plotArea() const
{
    if (!picture_)
        return {};
    const double k = unitsPerPixel();
    const QRect units(0, 0, int(width() * k), int(height() * k));
    const QRect plot = report::chartPlotArea(strengthChartRecord(*picture_), units);
    return QRectF(plot.left() / k, plot.top() / k, plot.width() / k, plot.height() / k);
}

std::array<std::optional<QPointF>, 4> StrengthChartView::drawnPoints() const
{
    std::array<std::optional<QPointF>, 4> points{};
    if (!picture_)
        return points;
    const QRectF plot = plotArea();
    for (size_t i = 0; i < 4; ++i)
        points[i] = plotPoint(*picture_, plot, rows_[i].first, rows_[i].second);
    return points;
}

double StrengthChartView::strengthAt(double y) const
{
    return picture_ ? plotStrength(*picture_, plotArea(), y) : 0;
}

void StrengthChartView::paintEvent(QPaintEvent *)
{
    if (!picture_)
        return;
    QPainter painter(this);
    const double k = unitsPerPixel();
    painter.scale(1 / k, 1 / k);
    report::paintChart(painter, strengthChartRecord(*picture_), QRect(0, 0, int(width() * k), int(height() * k)),
                       data_);
}

void StrengthChartView::mousePressEvent(QMouseEvent *event)
{
    held_ = heldPoint(drawnPoints(), event->position());
}

void StrengthChartView::mouseReleaseEvent(QMouseEvent *event)
{
    // The hold ends before the callback runs, so a handler that calls show() or clear() finds no
    // point held. No movement is required: a plain click on a point also reports the strength at
    // its height.
    const int point = held_;
    held_ = 0;
    if (point != 0 && released)
        released(point, strengthAt(event->position().y()));
}

}  // namespace vmz::mix
