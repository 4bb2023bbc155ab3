#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class QWidget;

// The proportional form resizer `stdResizer`: a non-visual member of a window (its host).
// When created it records the screen size in the globals v_wt and v_ht and, once, the
// original place, size and font size of the host and of every control inside it as dynamic
// properties (nOriginalWidth, nOriginalHeight, nOriginalTop, nOriginalLeft,
// nOriginalFontSize; nOriginalColumnWidths on combo and list boxes, from their property
// "ColumnWidths", a text of numbers separated by commas). On request it fits the host to the
// screen area right of vleft and below vtop and scales every control from those records, so
// repeated fits never add up rounding. No window of the program carries one today.
namespace vmz::shell {

class stdResizer : public QObject {
public:
    // Records the screen (`screen`, or the host's screen when empty) and the dimensions. A
    // host without a minimum size gets half its size as minimum.
    explicit stdResizer(QWidget *host, QSize screen = {});

    // Fits the host to the screen and scales the controls of `target` (the host when
    // nullptr) with the host's ratios.
    void adjustcontrols(QObject *target = nullptr);
    // Records one control and what it holds, keeping values already recorded.
    void saveoriginaldimensions(QObject *control);
    // Scales one control and what it holds from its records.
    void resizecontrols(QObject *control, double widthRatio, double heightRatio);

    // The column-width text of a combo or list box scaled by `ratio`: every width rounded
    // and joined by single commas ("50,80" at 1.5 -> "75,120").
    static QString scaledColumnWidths(const QString &widths, double ratio);

private:
    QWidget *host_;
};

}  // namespace vmz::shell
