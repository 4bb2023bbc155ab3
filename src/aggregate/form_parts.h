#pragma once

#include "aggregate/density_calc.h"
#include "documents/TestForm.h"
#include "documents/field_box.h"
#include "platform/store/store.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QTableWidget>

#include <functional>

class QLabel;

// Pieces the physical-property test forms place alike: fixed captions, framed result cells,
// the header block and the read-only water-density grid.
namespace vmz::aggregate {

// The document grid of these forms: "서류번호" docuno 80, "시험일자" tdate 80, "납품처" nap
// and "규격명" agg with the given widths (before v_gridratio).
QList<documents::GridColumn> aggregateGridColumns(int napWidth = 150, int aggWidth = 150);
// The grid at (8, 8) of `gridHeight` (and `gridWidth`), the base's buttons on the row
// `buttonRow` and the save notice "저장대기" at `notice`.
void placeBaseControls(documents::TestForm &form, int gridHeight, int buttonRow, QPoint notice,
                       int gridWidth = 472);

// A fixed caption on `parent`.
QLabel *placeCaption(const QString &text, const QRect &at, QWidget *parent,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A computed value's label, sunken and right-aligned (centred for verdict words).
void frameResult(QLabel *label, const QRect &at, bool centred = false);

// Which header boxes a test shows.
struct HeaderOptions {
    bool grade = true;        // 규격명1 ("골재규격")
    bool receiving = true;    // ndate to ndate1 ("입고일자", "부터", "까지") and cdate ("채취일자")
    bool plant = false;       // chae ("생산공장")
    QString customerCaption = QStringLiteral("수 신 처");
};
// The header of an aggregate test document (documents::placeTestHeader) in two columns from
// (left, top), with no blank lines: docuno, tno, lot, chae, grade, customer and sampling place
// on the left, the dates, tester, confirmer and sampler on the right. Returns the y below it.
// `bind` is the form's own bind() (the header's text boxes are bound boxes of the form).
int placeAggregateHeader(documents::TestForm &form, const std::function<QWidget *(const documents::BoxBinding &)> &bind,
                         int left, int right, int top, const HeaderOptions &options = {});

// The list of the water-density table ("온도", "밀도"), read-only. A clicked row turns cyan
// and its record number goes into 현레코드위치1.
class WaterDensityGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit WaterDensityGrid(QWidget *parent);
    // Shows `rows` (record numbers `recnos`) with the column widths 180 and 270 times `ratio`.
    void fill(const QList<WaterDensityRow> &rows, const QList<qint64> &recnos, double ratio);

private:
    void rowClicked(int row);
    QList<qint64> recnos_;
};

}  // namespace vmz::aggregate
