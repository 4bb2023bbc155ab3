#pragma once

#include "mix/nasatest_calc.h"
#include "platform/report/layout.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

// The W/C estimation's strength chart on the screen: the chart text of the chart table drawn
// by the report engine's chart painter (the page prints the same drawing), and the drag of a
// batch point up or down.
namespace vmz::mix {

// The chart record of the picture: XY with lines, no legend, the picture's axes, major unit
// 2, minor unit 1, grid lines, the batches' trend line. The print layout's chart takes these
// options with its axes read from the print values 그래프X최소, 그래프X최대, 그래프Y최소,
// 그래프Y최대.
report::Record strengthChartRecord(const ChartPicture &picture);

class StrengthChartView : public QWidget {
    Q_OBJECT
public:
    explicit StrengthChartView(QWidget *parent = nullptr);

    // Draws `picture` with the chart rows it was made from (batches 1 to 3, the target).
    void show(const ChartPicture &picture, const std::array<std::pair<double, double>, 4> &rows);
    // Draws nothing (a document without results).
    void clear();
    bool drawn() const { return picture_.has_value(); }
    const QString &data() const { return data_; }

    // Where the four points are drawn (widget pixels); none without a picture.
    std::array<std::optional<QPointF>, 4> drawnPoints() const;
    // The strength a release at height `y` stands for, to 1 decimal.
    double strengthAt(double y) const;
    // The plot area in widget pixels.
    QRectF plotArea() const;
    // The point the last press holds: 1 to 4, 0 for none.
    int held() const { return held_; }

    // A release while point 1 to 4 is held, with the strength of its height.
    std::function<void(int point, double strength)> released;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double unitsPerPixel() const;

    std::optional<ChartPicture> picture_;
    std::array<std::pair<double, double>, 4> rows_{};
    QString data_;
    int held_ = 0;
};

}  // namespace vmz::mix
