#include "platform/report/chart_paint.h"

#include "platform/report/renderer.h"
#include "platform/text/number_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>

namespace vmz::report {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

QStringList cellsOf(const QString &line, QString *name)
{
    QStringList cells = line.split(QLatin1Char('\t'));
    *name = cells.isEmpty() ? QString() : cells.takeFirst().trimmed();
    return cells;
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts` pieces.
double niceStep(double span, int parts)
{
    if (span <= 0)
        return 1;
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
}

struct Range {
    double min = 0, max = 0;
};

Range dataRange(const std::vector<double> &values, double fixedMin, double fixedMax)
{
    if (fixedMin != fixedMax)
        return {std::min(fixedMin, fixedMax), std::max(fixedMin, fixedMax)};
    Range r{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (double v : values) {
        if (!std::isfinite(v))
            continue;
        r.min = std::min(r.min, v);
        r.max = std::max(r.max, v);
    }
    if (r.min > r.max)
        return {0, 1};
    if (r.min == r.max) {
        r.min -= 1;
        r.max += 1;
    }
    const double step = niceStep(r.max - r.min, 5);
    return {std::floor(r.min / step) * step, std::ceil(r.max / step) * step};
}

QString tickText(double v, double step)
{
    const int decimals = step >= 1 ? 0 : std::min(4, static_cast<int>(std::ceil(-std::log10(step))));
    return QString::number(text::roundHalfAway(v, decimals), 'f', decimals);
}

// How many ticks of `step` an axis from `min` to `max` has; none when the numbers say nothing
// sensible (an infinite or NaN range), and never more than a page can show.
int tickCount(double min, double max, double step)
{
    const double n = std::floor((max - min) / step + 1e-3) + 1;
    if (!std::isfinite(n) || n < 1)
        return 0;
    return static_cast<int>(std::min(n, 200.0));
}

const Qt::PenStyle kSeriesStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
const QColor kSeriesColors[] = {QColor(0, 0, 0), QColor(0, 70, 180), QColor(190, 30, 30),
                                QColor(0, 130, 60)};

}  // namespace

ChartData parseChartData(const QString &text)
{
    ChartData data;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalized.split(QLatin1Char('\n'));
    bool firstRow = true;
    for (const auto &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        QString name;
        const QStringList cells = cellsOf(line, &name);
        if (firstRow) {
            for (const auto &c : cells)
                data.labels << c.trimmed();
            firstRow = false;
            continue;
        }
        std::vector<double> values;
        for (const auto &c : cells) {
            bool ok = false;
            const double v = c.trimmed().toDouble(&ok);
            values.push_back(ok && std::isfinite(v) ? v : kNaN);
        }
        data.seriesNames << name;
        data.series.push_back(std::move(values));
    }
    return data;
}

QString writeChartData(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        for (const QString &cell : row) {
            text += QLatin1Char('\t');
            text += cell;
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

QString chartLabelCell(int label)
{
    return text::fixedNumber(label, 3, 0);
}

QString chartValueCell(double value)
{
    return std::isnan(value) ? QString() : text::fixedNumber(value, 5, 1);
}

QRect chartPlotArea(const Record &record, const QRect &rect)
{
    const int textHeight = reportFont(record).pixelSize() * 3 / 2;
    const int legendWidth = record.chart.legend ? rect.width() / 5 : 0;
    const int yTitle = record.chart.yTitle.isEmpty() ? 0 : textHeight;
    const int xTitle = record.chart.xTitle.isEmpty() ? 0 : textHeight;
    return rect.adjusted(textHeight * 3 + yTitle, textHeight / 2, -legendWidth - textHeight / 2,
                         -textHeight * 3 / 2 - xTitle);
}

void paintChart(QPainter &painter, const Record &record, const QRect &rect, const QString &text,
                const QStringList &tickTexts)
{
    const ChartData data = parseChartData(text);
    const ChartOptions &opt = record.chart;
    painter.save();
    painter.setClipRect(rect.adjusted(-rect.width() / 20, -rect.height() / 20, rect.width() / 20,
                                      rect.height() / 20));
    QFont font = reportFont(record);
    painter.setFont(font);
    const int textHeight = font.pixelSize() * 3 / 2;
    const int legendWidth = opt.legend ? rect.width() / 5 : 0;
    const QRect plot = chartPlotArea(record, rect);
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }

    std::vector<double> all;
    for (const auto &s : data.series)
        all.insert(all.end(), s.begin(), s.end());
    const Range yr = dataRange(all, opt.yMin, opt.yMax);

    const int count = static_cast<int>(data.labels.size());
    std::vector<double> xs(count);
    Range xr{0, 1};
    if (opt.kind == ChartKind::Xy) {
        for (int i = 0; i < count; ++i) {
            bool ok = false;
            xs[i] = data.labels[i].toDouble(&ok);
            if (!ok || !std::isfinite(xs[i]))
                xs[i] = kNaN;
        }
        xr = dataRange(xs, opt.xMin, opt.xMax);
    }
    // An axis given from a larger to a smaller value runs that way from left to right.
    const bool reversed = opt.kind == ChartKind::Xy && opt.xMin > opt.xMax;
    auto xAt = [&](double v) {
        const double f = (v - xr.min) / (xr.max - xr.min);
        return plot.left() + (reversed ? 1 - f : f) * plot.width();
    };
    auto px = [&](int i) -> double {
        if (opt.kind == ChartKind::Xy)
            return xAt(xs[i]);
        return plot.left() + (i + 0.5) * plot.width() / std::max(1, count);
    };
    auto py = [&](double v) { return plot.bottom() - (v - yr.min) / (yr.max - yr.min) * plot.height(); };

    QPen thin(Qt::black);
    thin.setWidthF(std::max(1, record.penWidth / 2));
    QPen grid(QColor(160, 160, 160));
    grid.setWidthF(std::max(1, record.penWidth / 2));
    grid.setStyle(Qt::DotLine);

    const double ystep = opt.majorUnit > 0 ? opt.majorUnit : niceStep(yr.max - yr.min, 5);
    // Short marks inside the frame at each minor unit.
    const auto minorMarks = [&](double min, double max, const std::function<void(double)> &mark) {
        if (opt.minorUnit <= 0)
            return;
        painter.setPen(thin);
        for (int i = 0, n = tickCount(min, max, opt.minorUnit); i < n; ++i)
            mark(min + i * opt.minorUnit);
    };
    const double minorLength = std::max(2, textHeight / 4);
    minorMarks(yr.min, yr.max, [&](double v) {
        painter.drawLine(QPointF(plot.left(), py(v)), QPointF(plot.left() + minorLength, py(v)));
    });
    // Ticks by index: adding a step to a value too large for it would never get on. Ticks
    // closer than a line of text are labelled every n-th, so no two labels run together.
    const int yTicks = tickCount(yr.min, yr.max, ystep);
    const double yGap = yTicks > 1 ? std::abs(py(yr.min) - py(yr.min + ystep)) : textHeight;
    const int yEvery = std::max(1, int(std::ceil(textHeight / std::max(1.0, yGap))));
    const int yLabelLeft = rect.left() + (opt.yTitle.isEmpty() ? 0 : textHeight);
    for (int i = 0; i < yTicks; ++i) {
        const double v = yr.min + i * ystep;
        const double y = py(v);
        if (opt.grid) {
            painter.setPen(grid);
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        painter.setPen(thin);
        if (i % yEvery == 0)
            painter.drawText(QRectF(yLabelLeft, y - textHeight / 2.0, plot.left() - yLabelLeft - textHeight / 4.0,
                                    textHeight),
                             Qt::AlignRight | Qt::AlignVCenter, tickText(v, ystep));
    }
    const auto xTick = [&](double x, const QString &label) {
        if (opt.grid) {
            painter.setPen(grid);
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        painter.setPen(thin);
        if (!label.isEmpty())
            painter.drawText(QRectF(x - textHeight * 2, plot.bottom() + textHeight / 4.0, textHeight * 4, textHeight),
                             Qt::AlignHCenter | Qt::AlignTop, label);
    };
    if (opt.kind == ChartKind::Xy && !opt.xTicks.isEmpty()) {
        for (int i = 0; i < opt.xTicks.size(); ++i) {
            const ChartTick &tick = opt.xTicks[i];
            if (std::isfinite(tick.at) && tick.at >= xr.min && tick.at <= xr.max)
                xTick(xAt(tick.at), i < tickTexts.size() ? tickTexts[i] : tick.text);
        }
    } else if (opt.kind == ChartKind::Xy) {
        minorMarks(xr.min, xr.max, [&](double v) {
            painter.drawLine(QPointF(xAt(v), plot.bottom()), QPointF(xAt(v), plot.bottom() - minorLength));
        });
        const double xstep = opt.majorUnit > 0 ? opt.majorUnit : niceStep(xr.max - xr.min, 6);
        // Labels narrower apart than the widest of them and a blank are given every n-th.
        const int xTicks = tickCount(xr.min, xr.max, xstep);
        const QFontMetricsF metrics(font, painter.device());
        double widest = 0;
        for (int i = 0; i < xTicks; ++i)
            widest = std::max(widest, metrics.horizontalAdvance(tickText(xr.min + i * xstep, xstep)));
        const double xGap = xTicks > 1 ? std::abs(xAt(xr.min + xstep) - xAt(xr.min)) : widest * 2;
        const int xEvery = std::max(1, int(std::ceil((widest + textHeight / 2.0) / std::max(1.0, xGap))));
        for (int i = 0; i < xTicks; ++i) {
            const double v = xr.min + i * xstep;
            xTick(xAt(v), i % xEvery == 0 ? tickText(v, xstep) : QString());
        }
    } else {
        // Label every category while the labels have room, else every n-th.
        const int every = std::max(1, count * textHeight * 2 / std::max(1, plot.width()));
        painter.setPen(thin);
        for (int i = 0; i < count; i += every)
            painter.drawText(QRectF(px(i) - textHeight * 2, plot.bottom() + textHeight / 4.0,
                                    textHeight * 4, textHeight),
                             Qt::AlignHCenter | Qt::AlignTop, data.labels[i]);
    }
    painter.setPen(thin);
    if (!opt.xTitle.isEmpty())
        painter.drawText(QRectF(plot.left(), plot.bottom() + textHeight * 5 / 4.0, plot.width(), textHeight),
                         Qt::AlignHCenter | Qt::AlignTop, opt.xTitle);
    if (!opt.yTitle.isEmpty()) {
        painter.save();
        painter.translate(rect.left() + textHeight / 2.0, plot.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-plot.height() / 2.0, -textHeight / 2.0, plot.height(), textHeight), Qt::AlignCenter,
                         opt.yTitle);
        painter.restore();
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    const int seriesCount = static_cast<int>(data.series.size());
    for (int s = 0; s < seriesCount; ++s) {
        const auto &values = data.series[s];
        QPen pen(kSeriesColors[s % 4]);
        pen.setWidthF(std::max(1, record.penWidth));
        pen.setStyle(kSeriesStyles[(s / 4 + s) % 4]);
        painter.setPen(pen);
        const int n = std::min(count, static_cast<int>(values.size()));
        if (opt.kind == ChartKind::Bar) {
            const double slot = plot.width() / std::max(1.0, double(count));
            const double barWidth = slot * 0.8 / std::max(1, seriesCount);
            painter.setBrush(kSeriesColors[s % 4].lighter(150));
            for (int i = 0; i < n; ++i) {
                if (std::isnan(values[i]))
                    continue;
                const double x = plot.left() + i * slot + slot * 0.1 + s * barWidth;
                const double top = py(std::max(values[i], yr.min));
                painter.drawRect(QRectF(x, top, barWidth, py(std::max(yr.min, 0.0)) - top));
            }
            painter.setBrush(Qt::NoBrush);
            continue;
        }
        QPainterPath path;
        bool open = false;
        for (int i = 0; i < n; ++i) {
            if (std::isnan(values[i]) || (opt.kind == ChartKind::Xy && std::isnan(xs[i]))) {
                open = false;
                continue;
            }
            const QPointF p(px(i), py(values[i]));
            if (open)
                path.lineTo(p);
            else
                path.moveTo(p);
            open = true;
            const double m = std::max(2.0, textHeight / 8.0);
            path.addEllipse(p, m, m);
            path.moveTo(p);
        }
        painter.drawPath(path);
        if (s + 1 == opt.trendSeries && opt.kind != ChartKind::Bar) {
            // The series' least-squares line, across the whole plot.
            double n0 = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
            for (int i = 0; i < n; ++i) {
                const double x = opt.kind == ChartKind::Xy ? xs[i] : i;
                if (std::isnan(values[i]) || std::isnan(x))
                    continue;
                n0 += 1;
                sx += x;
                sy += values[i];
                sxx += x * x;
                sxy += x * values[i];
            }
            const double d = n0 * sxx - sx * sx;
            if (n0 >= 2 && d != 0) {
                const double slope = (n0 * sxy - sx * sy) / d, intercept = (sy - slope * sx) / n0;
                const double from = opt.kind == ChartKind::Xy ? xr.min : -0.5;
                const double to = opt.kind == ChartKind::Xy ? xr.max : count - 0.5;
                const auto at = [&](double x) {
                    const double sx0 = opt.kind == ChartKind::Xy ? xAt(x)
                                                                 : plot.left() + (x + 0.5) * plot.width() / std::max(1, count);
                    return QPointF(sx0, py(intercept + slope * x));
                };
                painter.save();
                painter.setClipRect(plot);
                QPen trend = pen;
                trend.setStyle(Qt::SolidLine);
                painter.setPen(trend);
                painter.drawLine(at(from), at(to));
                painter.restore();
            }
        }
    }

    if (opt.legend) {
        painter.setPen(thin);
        int y = plot.top();
        for (int s = 0; s < seriesCount; ++s) {
            QString name = s < opt.seriesNames.size() ? opt.seriesNames[s] : data.seriesNames[s];
            QPen pen(kSeriesColors[s % 4]);
            pen.setWidthF(std::max(1, record.penWidth));
            pen.setStyle(kSeriesStyles[(s / 4 + s) % 4]);
            painter.setPen(pen);
            const int x = plot.right() + textHeight / 2;
            painter.drawLine(QPointF(x, y + textHeight / 2.0), QPointF(x + textHeight, y + textHeight / 2.0));
            painter.setPen(thin);
            painter.drawText(QRectF(x + textHeight * 1.3, y, legendWidth - textHeight * 1.5, textHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, name);
            y += textHeight;
        }
    }
    painter.restore();
}

}  // namespace vmz::report
