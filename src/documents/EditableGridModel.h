#pragma once

#include "documents/DocumentGridModel.h"

#include <QList>
#include <QSet>

namespace vmz::documents {

// A document grid whose cells are typed into: an accepted cell writes its field of that row
// into the table's buffer (pending until a commit of the table, painted as pending rows are).
// No new-row line: rows come and go only through the cursor. Every column centred.
// editedRow() tells the owner which row took a value.
//
// Optionally a delete-mark column: one more column after the fields, a check mark per row
// that the user toggles (Qt::CheckStateRole). A mark only marks: the owner deletes the marked
// rows (markedRows()) or reacts to the toggle (dataChanged on that column with the check-state
// role). Marks follow their record over re-reads and rebinds to the same cursor; binding another
// cursor drops them.
class EditableGridModel : public DocumentGridModel {
    Q_OBJECT
public:
    explicit EditableGridModel(QObject *parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Shows or hides the delete-mark column (a reset; marks are cleared).
    void setDeleteMarkColumn(bool on);
    bool hasDeleteMarkColumn() const { return markColumn_; }
    // Rows (places in the cursor's order) now marked, ascending. Reads every row's record
    // number: meant for the small tables such grids show.
    QList<int> markedRows() const;
    void clearMarks();

signals:
    void editedRow(int row);

private:
    bool isMarkColumn(const QModelIndex &index) const;

    bool markColumn_ = false;
    store::Cursor *markedCursor_ = nullptr;
    QSet<qint64> marks_;  // record numbers
};

}  // namespace vmz::documents
