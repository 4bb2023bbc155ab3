#include "documents/EditableGridModel.h"

#include "platform/store/cursor.h"
#include "platform/store/store.h"

namespace vmz::documents {

EditableGridModel::EditableGridModel(QObject *parent) : DocumentGridModel(parent) {}

Qt::ItemFlags EditableGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = DocumentGridModel::flags(index);
    if (index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant EditableGridModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole && index.isValid())
        return int(Qt::AlignCenter);
    if (role == Qt::EditRole)
        return DocumentGridModel::data(index, Qt::DisplayRole);
    return DocumentGridModel::data(index, role);
}

bool EditableGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    store::Cursor *c = cursor();
    if (role != Qt::EditRole || !c || !index.isValid() || index.column() >= columns().size()
        || index.row() >= c->count())
        return false;
    if (!c->goPosition(index.row()))
        return false;
    try {
        c->setValue(columns()[index.column()].field, value);
    } catch (const store::StoreError &) {
        return false;  // a value the field cannot take leaves the cell as it was
    }
    rowChanged(index.row());
    emit editedRow(index.row());
    return true;
}

}  // namespace vmz::documents
