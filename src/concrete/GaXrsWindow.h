#pragma once

#include "concrete/chart_work.h"

#include <QColor>
#include <QHash>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QTableView;

namespace vmz::concrete {

class WorkCopyGridModel;
class XrschartForm;

// How a box of the work window takes a number: digits before and after the point (no sign),
// and a further refusal of a value its picture holds ("" when it may go in).
struct NumberPicture {
    int intDigits = 0;
    int decimals = 0;
    std::function<QString(double)> range;
};

// What the work window draws on its surface, in its own pixels (the fixed layout of the
// chart work: the X chart in the box x 10..790, y 10..150, centre line y 80; the histogram
// rows from y 315, labels at x 530 and 565, bars from x 600).
struct ChartPicture {
    struct Line {
        QLineF line;
        QColor colour;
    };
    struct Text {
        QPointF at;  // left end of the base line
        QString text;
        QColor colour = Qt::black;
    };
    struct Circle {
        QPointF centre;
        double radius = 3;
        QColor colour;
    };
    std::vector<Line> lines;
    std::vector<Text> texts;
    std::vector<Circle> circles;
    std::vector<QRectF> bars;
    std::vector<QPointF> points;  // the data points, 1..N
    bool empty() const { return lines.empty() && texts.empty() && circles.empty() && bars.empty(); }
};

inline const QColor kCentreColour{255, 0, 0};
inline const QColor kLimitColour{128, 200, 255};
inline const QColor kDataColour{0, 0, 255};
inline const QColor kBarColour{0, 128, 0};
inline const QColor kMarkColour{255, 160, 160};
inline const QColor kPressColour{255, 0, 0};

// The chart work window `ga_xrs` ("관리도작업") over the chart document form: no test form and
// no table of its own; it shares the form's chart state and its table slots (the work copy in
// slot 10, the parameter row GRAVE in slot 12, the class counts GUBSU in slot 13).
//   "그래프표시"  takes the parameter boxes, the statistics (히스토데이타), then the drawing
//                 (관리도그래프작성: the input checks, the X chart, the histogram, the marks);
//   "데이타만듬"  up to 999 generated sets until one meets "표준편차" and "공정지수", then the
//                 drawing; the points are marked generated ("※" beside the grid, 생성값 printed);
//   "데이타넘김"  the first press after opening stores the set as the chart's rows (XBAR) and
//                 the limits into its document (made when missing, with 2.66 / 3.27);
//   "데이타삭제"  browses GA_XBAR and deletes a chart's stored generated data after a question;
//   a mouse press on the surface moves the nearest point's subgroup to the pressed level.
// A failed input check draws its message and "ENTER 키를 치십시오" and waits for a key, without
// blocking: the next key puts the focus on the named box.
class GaXrsWindow : public QWidget {
    Q_OBJECT
public:
    GaXrsWindow(XrschartForm &form, ChartState &state, QWidget *parent = nullptr);

    // The opening: title labels, decimals, the store counter reset, the boxes from GRAVE.
    void open();
    void takeInputs();
    void 히스토데이타(int typedClasses = 0);
    void 관리도그래프작성();
    void generate();
    void store();
    void deleteGenerated();
    // The press of a mouse button at `pixel` of the surface.
    void pressAt(QPointF pixel);
    // "종  료".
    void finish();
    // The work copy into the print buffer (slot 8), filled to whole pages of 31 rows, and the
    // print dialog of generated chart data; no control calls it.
    void 자료인쇄();

    // The work copy's grid reads it again (a value typed in the chart form's grid).
    void rereadWorkCopy();

    const ChartPicture &picture() const { return picture_; }
    QWidget *surface() const { return surface_; }
    QTableView *grid() const { return grid_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // A box of the parameter row GRAVE, its field written when a changed text is confirmed
    // (a number checked by `picture` first, when it has digits), then `then`.
    QLineEdit *parameterBox(const char *name, const char *field, const QString &caption, int x, int y,
                            const NumberPicture &picture = {}, const std::function<void()> &then = {});
    // A changed number confirmed in `box` is checked: a refusal is told naming the box as the
    // window shows it, and the box shows what it held; a number taken runs `taken`.
    void checkNumber(QLineEdit *box, const NumberPicture &picture, const std::function<void()> &taken = {});
    // Shows `text` in a checked box as the value it holds.
    void showTaken(QLineEdit *box, const QString &text);
    QLineEdit *resultBox(const char *name, const QString &caption, int x, int y, int width = 90);
    void writeParameter(QLineEdit *box, const QString &field);
    void showResults(const ChartStatistics &stats, bool classes);
    void drawMessage(const QString &message, QLineEdit *focus);
    void drawChart();
    void rereadGrid();
    store::Cursor &work();

    XrschartForm &form_;
    ChartState &state_;
    QWidget *surface_ = nullptr;
    QTableView *grid_ = nullptr;
    WorkCopyGridModel *model_ = nullptr;
    QHash<QLineEdit *, QString> taken_;  // what each checked box holds
    QLabel *generatedMark_ = nullptr;
    ChartPicture picture_;
    QLineEdit *waitingFocus_ = nullptr;
    bool finishing_ = false;
};

}  // namespace vmz::concrete
