#pragma once

#include "documents/ShipmentGrid.h"
#include "documents/shipment_source.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace vmz::store {
class Cursor;
class Session;
}  // namespace vmz::store

// The ribbon page `계량데이타` (tab "G:계량데이타") of the weighing forms: the day's batch
// records of the plant in the work table kdbf/tbp1_data, each with a tick, summed by the
// weighing inputs into a new document.
//
// Members by object name: the grid `표면` ("선택" chk as a tick box, "일자" date, "시간"
// time, "코드" sno, "규격" type, "차번" cno, "루베" m3), the date box `출하일자1` bound to
// tdate with the label "생산일자", the buttons `입력` ("계량값입력") and `Command1`
// ("불러오기"), the note "일회입력시 차량단위로 선택 입력".
//   "불러오기"   dataload(): v_date := the document's tdate, v_bp := its bp; the weighed batch
//                records of that day and plant line from the quality connection nhnd1 are
//                written afresh into tbp1_data (time order, unticked); when there is none, or
//                the first is of another day, the grid stays empty; otherwise it lists them,
//                the first row chosen (현레코드위치3).
//   ticks        written into tbp1_data at once.
//   "계량값입력" asks "재료량을 입력 합니까?" ("입력"); on Yes the weighing-log input on
//                a form whose finame begins with WCON, the dynamic-load input otherwise,
//                each with the document's tdate; then the form's grid, 화면계산표시 and the
//                mix-code check of 배합명1.
//   leaving the date box writes its date into tdate and commits under the table lock.
namespace vmz::documents {

class DateBox;

// The table slot the page keeps tbp1_data open in.
inline constexpr int kBatchWorkSlot = 80;

// The weighing inputs of the weighing families (계량데이타입력 of the weighing log,
// 동하중데이타입력 of the dynamic-load forms). Each takes the document's test date and
// reads the ticked rows of tbp1_data. Empty until those families install them.
struct BatchInputHooks {
    std::function<void(const QDate &)> 계량데이타입력;
    std::function<void(const QDate &)> 동하중데이타입력;
};
BatchInputHooks &batchInputHooks();

// The seven columns of the page: "선택" chk 30, "일자" date 70, "시간" time 40, "코드" sno 40,
// "규격" type 90, "차번" cno 45, "루베" m3 40 (widths before v_gridratio).
QList<PlantColumn> batchPageColumns();

// The rows of a batch work-table cursor in `columns` (by default the page's seven); column 0
// is the tick, checkable, written to the cursor at once. The chosen row (by place) is painted
// pink.
class BatchRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit BatchRowsModel(QObject *parent = nullptr, QList<PlantColumn> columns = batchPageColumns());
    const QList<PlantColumn> &columns() const { return columns_; }

    void bind(store::Cursor *cursor);
    store::Cursor *cursor() const { return cursor_; }
    void setMarked(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<PlantColumn> columns_;
    store::Cursor *cursor_ = nullptr;
    int marked_ = -1;
};

class BatchPage : public QWidget {
    Q_OBJECT
public:
    explicit BatchPage(store::Session &session, QWidget *parent = nullptr);

    // The program folder that holds kdbf/tbp1_data (default: the current folder).
    void setProgramFolder(const QString &folder) { programFolder_ = folder; }

    // "불러오기" (unbind, then dataload) and dataload itself. Return the reading's outcome.
    PlantRead 불러오기();
    PlantRead dataload();
    void 계량값입력();
    // Leaving the date box.
    void dateBoxLeft();

    QTableView *grid() const { return grid_; }
    BatchRowsModel *rows() const { return model_; }
    DateBox *dateBox() const { return date_; }
    QString notice() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The note and the grid take the page's width up to their own, so the page fits a narrow
    // frame (the grid then scrolls).
    void resizeEvent(QResizeEvent *event) override;

private:
    void showDocumentDate();

    store::Session &session_;
    QString programFolder_;
    QTableView *grid_ = nullptr;
    BatchRowsModel *model_ = nullptr;
    DateBox *date_ = nullptr;
    QLabel *notice_ = nullptr;
    QLabel *note_ = nullptr;
    bool filling_ = false;
};

}  // namespace vmz::documents
