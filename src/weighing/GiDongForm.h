#pragma once

#include "documents/EditableGridModel.h"
#include "platform/ui/ribbon_window.h"

class QLabel;
class QPushButton;
class QTableView;

namespace vmz::store {
class Session;
}

namespace vmz::weighing {

// A tolerance grid: the 21 columns of the editor over ar or al of dong1. A cell takes a
// number without a sign in 999.9; anything else is refused with a message naming the cell by
// its grid's caption (its one row's heading) and its column, the cell keeping its value.
class ToleranceGridModel : public documents::EditableGridModel {
    Q_OBJECT
public:
    ToleranceGridModel(QString caption, QObject *parent = nullptr);
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    std::optional<NumberEntry> numberEntry(const QModelIndex &cell) const override;

private:
    QString caption_;
};

// The tolerance editor GiDong ("동하중 오차율 기준치"): two grids over the open dong1 of table
// slot 8, the upper limits under "<<오차율 상한 기준값>>" (`상한`), the lower under "<<오차율 하한
// 기준값>>" (`하한`), 21 columns headed G1 ... C4, W1, W2, W3, AD1 ... AD7 (C4 on ar23/al23, W2
// and W3 both on ar12/al12). An accepted cell is pending in dong1 at once, so the open
// weighing form's next recompute judges with it. "저장" on the title strip commits dong1 under
// the table lock; a refused lock keeps the edits and shows "저장 대기" (object `저장대기`).
// "닫기" asks first when limits are pending (Yes saves, No drops them, Cancel stays), then
// closes the window and gives the open work form's document grid the focus. Modeless,
// on top, centred on the screen; opens no table and changes no global.
class GiDongForm : public ui::RibbonWindow {
    Q_OBJECT
public:
    explicit GiDongForm(store::Session &session, QWidget *parent = nullptr);

    QTableView *upperGrid() const { return upper_; }
    QTableView *lowerGrid() const { return lower_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *closeButton() const { return close_; }
    // "저장": true when nothing is pending afterwards.
    bool save();
    QString notice() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QTableView *makeGrid(const QString &name, const QString &side, ToleranceGridModel *&model, int top);

    store::Session &session_;
    QTableView *upper_ = nullptr;
    QTableView *lower_ = nullptr;
    ToleranceGridModel *upperModel_ = nullptr;
    ToleranceGridModel *lowerModel_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *close_ = nullptr;
    QLabel *notice_ = nullptr;
};

void registerGiDongForm();

}  // namespace vmz::weighing
