#pragma once

#include "documents/EditableGridModel.h"
#include "widgets/document_list_columns.h"

#include <QObject>

#include <functional>

namespace vmz::documents {
class TestForm;
}

namespace vmz::widgets {

// The cells of a document list: every field cell takes typing; the busy column shows
// "작업중" for USE_CHK 1 and blanks otherwise (also on a table without USE_CHK); a column
// without a field shows nothing. A number typed into the docuno column is first put to
// `numberCheck` (false refuses it: nothing is written), then `numberTaken` learns the row.
class DocumentListModel : public documents::EditableGridModel {
    Q_OBJECT
public:
    explicit DocumentListModel(bool busyColumn, QObject *parent = nullptr);

    std::function<bool(int row, const QString &typed)> numberCheck;
    std::function<void(int row)> numberTaken;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    bool fieldless(const QModelIndex &index) const;
    bool busy_ = false;
};

// A document list of the older library on the host's own grid (named finame): data_show2
// (ListKind::Busy, placed as data_show21) or data_show (ListKind::Plain, data_show1). Its
// creation routine, run when it is made and by create(), goes to the last document (ddocuno,
// 현레코드위치), and sets the grid up with the columns of documentListColumns(), the row of
// 현레코드위치 in (255, 157, 255) and cells that take typing; initGrid() and docu_disp() keep
// that set-up.
//
// data_show2, moving its current cell (row or column): the row left has ddocuno and its busy
// mark is cleared in the buffer; on the row reached ddocuno is set; a busy row (USE_CHK 1)
// tells "다른 사람이 작업하고 있습니다!!" and stops there (현레코드위치 and the recompute
// stay the previous row's); otherwise 현레코드위치, the host's recompute (whose save commits
// the buffer under the lock) and a redraw. A document number typed into its column must be a
// valid one no other document holds (else refused with a message); it then sets tdate from
// its date (not for MWONGA). Its delete-mark column marks documents; the marks are asked about
// ("N건", default No) after the next move and deleted on Yes.
//
// data_show, moving: ddocuno, 현레코드위치, the recompute. A click on the header of its first
// column orders the list by docuno and tells "1" (not for PYO1).
class DocumentList : public QObject {
    Q_OBJECT
public:
    DocumentList(ListKind kind, documents::TestForm &form);

    ListKind kind() const { return kind_; }
    DocumentListModel *model() const { return model_; }
    void create();

private:
    void moved(int row, int previousRow);
    void headerClicked(int section);
    bool numberAccepted(int row, const QString &typed);
    void numberTaken(int row);
    void deleteMarked();
    QString finame() const;

    ListKind kind_;
    documents::TestForm &form_;
    DocumentListModel *model_ = nullptr;
    bool asking_ = false;
};

}  // namespace vmz::widgets
