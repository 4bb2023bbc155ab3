#pragma once

#include "documents/shipment_source.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QTableView>
#include <QVariantMap>

#include <functional>

class QLabel;

namespace vmz::store {
class Session;
}

// The grids of plant data beside a document: the day's planned orders (`t1_chul`) and the
// product-inspection rows of the document's day (`t_rchk`), and the programs `출하현황` and
// `제품검사현황` that fill the report forms' grids `_grid1` and `_grid2`.
namespace vmz::documents {

// A column: header, field, width before v_gridratio.
struct PlantColumn {
    QString header;
    QString field;
    int width = 50;
};

// "일자" date 65, "No." code 25, "거래처" nap 75, "현장" hjang 70, "코드" sno 35, "규격" type
// 60, "예정" ye 50, "출하" ch 50.
QList<PlantColumn> shipmentColumns();
// "일자" tdate 70, then 50 each: "슬럼" sl, "공기" air, "염화" yum, "S71", "S72", "S73",
// "S281", "S282", "S283".
QList<PlantColumn> inspectionColumns();

// The colour of the marked row (the chosen order or inspection); other rows are white.
inline QColor markedRowColour() { return QColor(255, 157, 255); }

// Rows of plant data as a grid shows them, read-only. The marked row (by place, 0-based;
// -1 none) is painted pink, the others white. Dates show as "2016.01.01", numbers in their
// shortest form.
class PlantRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PlantRowsModel(QObject *parent = nullptr);

    void setColumns(const QList<PlantColumn> &columns);
    const QList<PlantColumn> &columns() const { return columns_; }
    // Field name (case-blind) -> value, one map per row.
    void setRows(const QList<QVariantMap> &rows);
    void setMarked(int row);
    int marked() const { return marked_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<PlantColumn> columns_;
    QList<QVariantMap> rows_;
    int marked_ = -1;
};

// The fields of a shipment row as the grids name them.
QVariantMap shipmentFields(const ShipmentRow &row);

// A grid of plant data with its notice line (shown over the grid when the server could not
// be read). Font, font size and row height come from v_font, v_fontsize and v_rowheight, the
// column widths are scaled by v_gridratio. `rowChosen` runs when the user moves to a row.
class PlantGrid : public QTableView {
    Q_OBJECT
public:
    explicit PlantGrid(const QString &name, QWidget *parent = nullptr);

    PlantRowsModel *rows() const { return model_; }
    // Columns, look and rows; the current row and the mark go to `current` (-1 none).
    void showRows(const QList<PlantColumn> &columns, const QList<QVariantMap> &rows, int current);
    // Rows gone, columns kept.
    void detach();
    void setNotice(const QString &text);
    QString notice() const;

    std::function<void(int row)> rowChosen;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PlantRowsModel *model_ = nullptr;
    QLabel *notice_ = nullptr;
    bool filling_ = false;
};

// Look of a plant grid from the globals: font, size, row height, widths times v_gridratio,
// each at least as wide as its heading.
void applyGridLook(QTableView *grid, const QList<PlantColumn> &columns);

// The date a date box shows: a QDateEdit's date, a line box's text read as a date, or the
// box's "date" property. Empty when `box` is nullptr or shows none.
QDate dateBoxValue(const QObject *box);

// `출하현황` on `form`: the date of its box 출하일자1 (also put into v_date), the day's orders
// of V_법인코드 from the shipping connection nhnd into t1_chul, shown in the grid `_grid1`
// with the first row chosen and marked (현레코드위치4). When the server is not connected or
// refuses, t1_chul is emptied and the grid shows the notice. Selects table slot 1 of
// `session`. Returns the reading's outcome.
PlantRead 출하현황(QWidget *form, store::Session &session);

// `제품검사현황` on `form`: the rows of RCHK (any open database of `session`) whose tdate is
// the tdate of the current row of table slot 1, into the grid `_grid2`, the first row chosen
// and marked (현레코드위치5). Returns the number of rows.
int 제품검사현황(QWidget *form, store::Session &session);

// The focus step of the report forms' date box 출하일자1 on `form`: each time the box is about
// to take the focus, on a form whose finame begins with STREP its date is written into the
// document's tdate and committed under the table lock (refused: left pending, no message)
// and both grids are filled again; on the other forms `_grid1` is. The watch lives as long
// as the box. Nothing when the form has no such box.
void watchShipmentDate(QWidget *form, store::Session &session);

// The rows of `t_rchk` as last read by 제품검사현황.
const QList<QVariantMap> &t_rchk();

}  // namespace vmz::documents
