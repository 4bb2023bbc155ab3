#include "printing/SeoBrowseDialog.h"

#include "platform/store/cursor.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace vmz::printing {

CursorTableModel::CursorTableModel(store::Cursor &cursor, QObject *parent)
    : QAbstractTableModel(parent), cursor_(cursor), fields_(cursor.fieldNames())
{
}

int CursorTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cursor_.count();
}

int CursorTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(fields_.size());
}

QVariant CursorTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cursor_.valueOf(cursor_.recnoAt(index.row()), fields_.at(index.column()));
}

bool CursorTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !cursor_.goPosition(index.row()))
        return false;
    cursor_.setValue(fields_.at(index.column()), value);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant CursorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < fields_.size() ? QVariant(fields_.at(section)) : QVariant();
    return section + 1;
}

Qt::ItemFlags CursorTableModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

SeoBrowseDialog::SeoBrowseDialog(store::Cursor &cursor, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("seoBrowse"));
    setWindowTitle(cursor.alias());
    setModal(true);
    resize(900, 400);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("seoGrid"));
    grid_->setModel(new CursorTableModel(cursor, grid_));
    grid_->horizontalHeader()->setDefaultSectionSize(90);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    if (cursor.onRow()) {
        const QModelIndex here = grid_->model()->index(cursor.position(), 0);
        grid_->setCurrentIndex(here);
        grid_->scrollTo(here);
    }
}

void SeoBrowseDialog::browse(store::Cursor &cursor, QWidget *parent)
{
    const qint64 row = cursor.recno();
    SeoBrowseDialog dialog(cursor, parent);
    dialog.exec();
    if (row != 0)
        cursor.go(row);
}

}  // namespace vmz::printing
