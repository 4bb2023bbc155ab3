#include "documents/DocumentGridModel.h"

#include "platform/store/cursor.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"

#include <QColor>

namespace vmz::documents {

DocumentGridModel::DocumentGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void DocumentGridModel::bind(store::Cursor *cursor, const QList<Column> &columns)
{
    beginResetModel();
    cursor_ = cursor;
    columns_.clear();
    for (const Column &c : columns)
        if (!cursor || cursor->hasField(c.field))
            columns_ << c;
    endResetModel();
}

void DocumentGridModel::rowsReread()
{
    beginResetModel();
    endResetModel();
}

void DocumentGridModel::rowChanged(int row)
{
    if (row >= 0 && row < rowCount() && !columns_.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

void DocumentGridModel::setHighlight(qint64 recno)
{
    if (highlight_ == recno)
        return;
    highlight_ = recno;
    if (rowCount() > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, int(columns_.size()) - 1), {Qt::BackgroundRole});
}

int DocumentGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !cursor_ ? 0 : cursor_->count();
}

int DocumentGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DocumentGridModel::data(const QModelIndex &index, int role) const
{
    if (!cursor_ || !index.isValid() || index.row() >= cursor_->count() || index.column() >= columns_.size())
        return {};
    const qint64 recno = cursor_->recnoAt(index.row());
    switch (role) {
    // A number list over the model (an editable combo box) shows the edit role in its box.
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QString &field = columns_[index.column()].field;
        const QVariant v = cursor_->valueOf(recno, field);
        const store::FieldDef *def = cursor_->definition().field(field);
        if (def && def->type == store::FieldType::Date)
            return text::dateText(v.toDate());
        if (def && def->type == store::FieldType::Numeric && columns_[index.column()].blankZero && v.toDouble() == 0)
            return QString();
        if (def && def->type == store::FieldType::Numeric)
            return QString::number(text::roundHalfAway(v.toDouble(), def->decimals), 'f', def->decimals);
        return v.toString();
    }
    case Qt::BackgroundRole:
        if (cursor_->isPending(recno))
            return QColor(255, 255, 192);
        if (highlight_ != 0 && recno == highlight_)
            return highlightColour_;
        return {};
    case Qt::ToolTipRole:
        if (cursor_->isPending(recno))
            return QStringLiteral("저장 대기");
        return {};
    case Qt::TextAlignmentRole: {
        const store::FieldDef *def = cursor_->definition().field(columns_[index.column()].field);
        if (def && (def->type == store::FieldType::Numeric || def->type == store::FieldType::Integer))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant DocumentGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section].header;
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace vmz::documents
