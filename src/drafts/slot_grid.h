#pragma once

#include "documents/TestForm.h"

#include <QTableView>

#include <functional>

namespace vmz::store {
class Session;
}

namespace vmz::drafts {

// A document list of its own over table slot 1 of `session`, named `_grid1` on its page or
// container (the host's own grid, named finame, stays the one other programs reach). It reads
// the slot's rows in their order; it writes nothing. After the user moved its current cell,
// `moved` learns the row reached and whether the row changed (a move within the row changes
// only the column).
class SlotGrid : public QTableView {
    Q_OBJECT
public:
    SlotGrid(store::Session &session, QWidget *parent);

    // Binds the list to slot 1 with these columns (every field of the table when empty).
    void setColumns(const QList<documents::GridColumn> &columns);
    // The row of 현레코드위치 cyan (0, 255, 255), worked out whenever the list repaints.
    void highlightCurrent(bool on) { highlight_ = on; }
    documents::DocumentGridModel *documentModel() const { return model_; }

    std::function<void(int row, bool rowChanged)> moved;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    store::Session &session_;
    documents::DocumentGridModel *model_ = nullptr;
    bool highlight_ = false;
    bool binding_ = false;
};

}  // namespace vmz::drafts
