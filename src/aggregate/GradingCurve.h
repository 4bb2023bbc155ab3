#pragma once

#include "aggregate/grading_calc.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace vmz::aggregate {

// The grading curve drawn on a sieve form: axes, grid, the curve of the passing
// percentages with its limit band, and the mouse read-out of a passing percentage.
//
// Coordinates: the mapping (CurveMapping) is in the pixels of the form's surface (the body
// the widget sits on), as the print values P1_Y, XD and YD are. The widget stands over the
// plot area and converts once, through its own position: it paints with the mapping
// shifted by surfaceOrigin(), and turns a click into surface pixels the same way, so what
// a click reads is exactly the inverse of what was drawn.
//
// The fixed texts ("입도그래프", "통과율%", "체크기(mm)", the sieve labels and the
// percentages 0 to 100) are child labels placed for the nominal scale (0 to 100 %); the
// read-out label is the child named "통과율".
class GradingCurve : public QWidget {
    Q_OBJECT
public:
    // `sheet` fixes the plot's left end, `gridRatio` (v_gridratio, 1 when not above 0) its
    // size; `sieveLabels` and `sieveSizes` (mm, coarsest first) the fixed sieve labels under
    // the plot. The widget places itself on `surface`.
    GradingCurve(GradingSheet sheet, double gridRatio, const QStringList &sieveLabels,
                 const QList<double> &sieveSizes, QWidget *surface);

    // Top-left corner of the widget in surface pixels.
    QPoint surfaceOrigin() const { return pos(); }

    // Draws the curve of a grading: clears every earlier drawing (click marks included) and
    // keeps `mapping` for the read-out. `walked` are the rows the curve walks and
    // `pointRows` the indexes of the rows that become points. A mapping that cannot be
    // scaled draws nothing and leaves the earlier drawing and mapping as they were.
    void draw(const CurveMapping &mapping, const QList<CurveRow> &walked, const QList<int> &pointRows);
    bool hasDrawing() const { return drawn_; }
    // Takes the drawing away (a document without a drawable curve shows none); the scale of
    // the last drawing stays for the coordinates.
    void clear();
    const CurveMapping &mapping() const { return mapping_; }

    // Surface pixels of the drawing's elements, as the print values hold them: the x of
    // every walked row's sieve line, and per point row the x and the y of the passing
    // percentage, of the upper and of the lower limit.
    QList<double> sieveLineX() const;
    QList<double> pointX() const;
    QList<double> pointY() const;
    QList<double> upperY() const;
    QList<double> lowerY() const;

    // `MouseDown`: with the left button, keeps the click (XD, YD in surface pixels), marks it
    // with a circle of radius 3 and shows the passing percentage read there in the label
    // "통과율" ("통과율: 97.3%"). Other buttons do nothing. Before the first drawing there is
    // no scale: the click is kept and marked but nothing is read. Returns the value read.
    std::optional<double> MouseDown(Qt::MouseButton button, QPointF surfacePos);
    QLabel *readoutLabel() const { return readout_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    CurveMapping mapping_;
    QList<CurveRow> walked_;
    QList<int> points_;
    QList<QPointF> clicks_;
    bool drawn_ = false;
    QLabel *readout_ = nullptr;
};

}  // namespace vmz::aggregate
