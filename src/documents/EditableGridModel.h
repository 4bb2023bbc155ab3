#pragma once

#include "documents/DocumentGridModel.h"

namespace vmz::documents {

// A document grid whose cells are typed into: an accepted cell writes its field of that row
// into the table's buffer (pending until a commit of the table, painted as pending rows are).
// No delete mark and no new-row line: rows come and go only through the cursor. Every column
// centred. editedRow() tells the owner which row took a value.
class EditableGridModel : public DocumentGridModel {
    Q_OBJECT
public:
    explicit EditableGridModel(QObject *parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void editedRow(int row);
};

}  // namespace vmz::documents
