/*
 * Paints a passing-percentage curve with its limit band and turns mouse clicks back into
 * percentages. The constructor places the widget and its fixed texts using the mapping of an empty
 * grading. After that, draw() stores a mapping, the walked rows and the point indexes, and
 * paintEvent() works from that stored state through the same coordinate getters that are public. A
 * mouse press goes through MouseDown(), which also writes the click to the shared shell variables.
 * The flag drawn_ decides whether there is a curve to paint and a scale to read from.
 */
#include "aggregate/GradingCurve.h"

#include "shell/pub_var.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace vmz::aggregate {
namespace {

// Room around the plot inside the widget, in pixels before the grid ratio.
constexpr int kLeftRoom = 52;
// Holds the title (0 to 16) and the row of the axis title and read-out (18 to 34); the 100 % label
// starts at 44 - 7 = 37, just below them.
constexpr int kTopRoom = 44;
constexpr int kRightRoom = 36;
constexpr int kPlotHeight = 170;  // the nominal scale, 0 to 100 %
constexpr int kLabelLine = 14;    // one line of the sieve labels
// Adds up to 56, so at ratio 1 the widget is 44 + 170 + 56 = 270 pixels high. It must grow with
// any text added below the plot, since child labels are clipped to the widget.
constexpr int kBelowPlot = 8 + 2 * kLabelLine + 2 + 16 + 2;  // two lines of sieve labels, the axis title

const QColor kCurveColour(255, 0, 128);
const QColor kMarkColour(255, 255, 0);
const QColor kBandColour(0, 0, 255);

// Makes a child label that lets mouse events through, so a click on a text reaches the curve
// widget. The font is set here, before the caller measures the text, so a width taken from the
// returned label fits what is shown.
QLabel *fixedLabel(const QString &text, const QRect &geometry, Qt::Alignment align, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(align);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = label->font();
    f.setPointSizeF(8);
    label->setFont(f);
    return label;
}

}  // namespace

GradingCurve::GradingCurve(GradingSheet sheet, double gridRatio, const QStringList &sieveLabels,
                           const QList<double> &sieveSizes, QWidget *surface)
    : QWidget(surface)
{
    setObjectName(QStringLiteral("입도곡선"));
    const double r = gridRatio > 0 ? gridRatio : 1.0;
    mapping_ = CurveMapping(sheet, GradingResult{}, r);
    // The widget can only stand on whole pixels, so the origin is rounded here, and the fraction
    // stays in `left` and `top` below: a mapping left of 100.4 at ratio 1 gives origin 48 and
    // `left` 52.4.
    const int originX = int(std::lround(mapping_.left())) - int(kLeftRoom * r);
    const int originY = int(std::lround(mapping_.top())) - int(kTopRoom * r);
    setGeometry(originX, originY, int((kLeftRoom + 220 + kRightRoom) * r), int((kTopRoom + kPlotHeight + kBelowPlot) * r));
    setAutoFillBackground(false);

    // The fixed texts, in widget pixels, for the nominal scale: the title above the axis
    // titles, each label no wider than its text, none over another.
    const double left = mapping_.left() - originX;
    const double top = mapping_.top() - originY;
    // The same 220 is part of the widget width set above; the two must change together.
    const double width = 220 * r;
    const double height = kPlotHeight * r;
    fixedLabel(QStringLiteral("입도그래프"), QRect(int(left), 0, int(width), int(16 * r)), Qt::AlignCenter, this);
    fixedLabel(QStringLiteral("통과율%"), QRect(0, int(18 * r), int(kLeftRoom * r + 20), int(16 * r)),
               Qt::AlignLeft | Qt::AlignVCenter, this);
    for (int v = 0; v <= 100; v += 10) {
        // Percentages grow upwards while y grows downwards: at ratio 1, 50 % lies 85 pixels below
        // the plot's top. The label starts 7 pixels higher to centre its 14 pixels on that height.
        const double y = top + (100 - v) * height / 100;
        fixedLabel(QString::number(v), QRect(0, int(y - 7 * r), int(left - 6 * r), int(14 * r)),
                   Qt::AlignRight | Qt::AlignVCenter, this);
    }
    // A sieve label that would run into the one before it on the first line (the coarse sieves
    // 50 and 40 mm stand 13 pixels apart) takes the second line.
    const int labelsTop = int(top + height + 8 * r);
    // Two sizes are needed to span the axis. They must be above 0 for the logarithm, and the first
    // must differ from the last because their distance is the divisor.
    if (sieveSizes.size() >= 2) {
        const double d1 = std::log10(sieveSizes.first());
        const double dn = std::log10(sieveSizes.last());
        QRect last[2];
        for (int k = 0; k < sieveSizes.size() && k < sieveLabels.size(); ++k) {
            // Logarithmic position between the first size (left end) and the last (right end):
            // with sizes 100, 10 and 1 at ratio 1, the 10 lands at 220 * (2 - 1) / (2 - 0) = 110,
            // the middle.
            const double x = left + width * (d1 - std::log10(sieveSizes[k])) / (d1 - dn);
            QLabel *label = fixedLabel(sieveLabels[k], QRect(), Qt::AlignCenter, this);
            const int w = label->fontMetrics().horizontalAdvance(sieveLabels[k]) + int(4 * r);
            QRect at(int(x - w / 2.0), labelsTop, w, int(kLabelLine * r));
            // The first label finds an invalid rectangle and stays on line one. QRect::right() is
            // left + width - 1, so after a label covering 0 to 19, one starting at 20 moves down
            // and one starting at 21 stays.
            const int line = last[0].isValid() && at.left() <= last[0].right() + 1 ? 1 : 0;
            at.moveTop(labelsTop + line * int(kLabelLine * r));
            label->setGeometry(at);
            last[line] = at;
        }
    }
    fixedLabel(QStringLiteral("체크기(mm)"),
               QRect(int(left), labelsTop + int((2 * kLabelLine + 2) * r), int(width), int(16 * r)), Qt::AlignCenter,
               this);
    readout_ = fixedLabel(QString(), QRect(int(left + width - 110 * r), int(18 * r), int(110 * r + kRightRoom * r),
                                           int(16 * r)),
                          Qt::AlignRight | Qt::AlignVCenter, this);
    readout_->setObjectName(QStringLiteral("통과율"));
}

// The indexes in `pointRows` must lie within `walked`, because the getters and the painting use
// them without a range check.
void GradingCurve::draw(const CurveMapping &mapping, const QList<CurveRow> &walked, const QList<int> &pointRows)
{
    if (!mapping.scalable())
        return;
    mapping_ = mapping;
    walked_ = walked;
    points_ = pointRows;
    clicks_.clear();
    drawn_ = true;
    update();
}

void GradingCurve::clear()
{
    walked_.clear();
    points_.clear();
    clicks_.clear();
    drawn_ = false;
    update();
}

QList<double> GradingCurve::sieveLineX() const
{
    QList<double> xs;
    for (int k = 0; k < walked_.size(); ++k)
        xs << mapping_.sieveX(k);
    return xs;
}

QList<double> GradingCurve::pointX() const
{
    QList<double> xs;
    for (int k : points_)
        xs << mapping_.sieveX(k);
    return xs;
}

QList<double> GradingCurve::pointY() const
{
    QList<double> ys;
    for (int k : points_)
        ys << mapping_.y(walked_[k].통과율);
    return ys;
}

QList<double> GradingCurve::upperY() const
{
    QList<double> ys;
    for (int k : points_)
        ys << mapping_.y(walked_[k].상한);
    return ys;
}

QList<double> GradingCurve::lowerY() const
{
    QList<double> ys;
    for (int k : points_)
        ys << mapping_.y(walked_[k].하한);
    return ys;
}

std::optional<double> GradingCurve::MouseDown(Qt::MouseButton button, QPointF surfacePos)
{
    if (button != Qt::LeftButton)
        return std::nullopt;
    shell::PubVar &g = shell::pv();
    // A click variable is written only when it is already declared; a missing one is skipped and
    // the click still counts.
    if (shell::Var *v = g.find(QStringLiteral("XD")))
        *v = surfacePos.x();
    if (shell::Var *v = g.find(QStringLiteral("YD")))
        *v = surfacePos.y();
    if (shell::Var *v = g.find(QStringLiteral("nButton")))
        *v = 1;
    clicks_ << surfacePos;
    update();
    if (!drawn_)
        return std::nullopt;
    // Only the height of the click matters; a click beside the curve reads the percentage at that
    // level.
    const double value = mapping_.passingAt(surfacePos.y());
    readout_->setText(CurveMapping::readoutText(value));
    return value;
}

void GradingCurve::mousePressEvent(QMouseEvent *event)
{
    // The event position is relative to the widget, while MouseDown() expects surface pixels.
    MouseDown(event->button(), event->position() + QPointF(surfaceOrigin()));
    event->accept();
}

void GradingCurve::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-QPointF(surfaceOrigin()));
    QPen black(Qt::black);
    black.setWidthF(1);
    p.setPen(black);
    if (drawn_) {
        const CurveMapping &m = mapping_;
        const double g = m.gridStep();
        const double bottom = m.top() + m.plotHeight();
        p.drawLine(QPointF(m.left(), m.top()), QPointF(m.left(), bottom));
        for (int i = 0; i <= 10; ++i)
            p.drawLine(QPointF(m.left(), m.top() + i * g), QPointF(m.right(), m.top() + i * g));
        // Starts at the second row, as the axis line already stands at the left end.
        for (int k = 1; k < walked_.size(); ++k)
            p.drawLine(QPointF(m.sieveX(k), m.top()), QPointF(m.sieveX(k), bottom));

        // All four lists follow points_, so one index means the same point in each.
        const QList<double> xs = pointX(), ys = pointY(), us = upperY(), ls = lowerY();
        // Each step joins a point to the one before and circles its end, so the first point gets
        // no circle and a single point draws nothing.
        for (int i = 1; i < xs.size(); ++i) {
            QPen curve(kCurveColour);
            curve.setWidthF(1.5);
            p.setPen(curve);
            p.drawLine(QPointF(xs[i - 1], ys[i - 1]), QPointF(xs[i], ys[i]));
            p.setPen(QPen(kMarkColour, 1.5));
            p.drawEllipse(QPointF(xs[i], ys[i]), 3, 3);
            // A blank band draws no limit line.
            if (!walked_[points_[i - 1]].bearsLimits() || !walked_[points_[i]].bearsLimits())
                continue;
            p.setPen(QPen(kBandColour, 1));
            p.drawLine(QPointF(xs[i - 1], us[i - 1]), QPointF(xs[i], us[i]));
            p.drawLine(QPointF(xs[i - 1], ls[i - 1]), QPointF(xs[i], ls[i]));
        }
        p.setPen(black);
    }
    // Clicks are marked in the pen of the end of the drawing: black.
    for (const QPointF &c : std::as_const(clicks_))
        p.drawEllipse(c, 3, 3);
}

}  // namespace vmz::aggregate
