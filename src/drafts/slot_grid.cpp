/*
 * Shows the table of slot 1 in a read-only list and reports the user's moves through a callback.
 * Columns are bound through the model, and a flag keeps the binding itself from being reported as
 * a move. The highlighted row is read from a global at each repaint, so a change of that global
 * shows only when the list is painted again.
 */
#include "drafts/slot_grid.h"

#include "documents/DocumentGridModel.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QHeaderView>
#include <QScopedValueRollback>

namespace vmz::drafts {

SlotGrid::SlotGrid(store::Session &session, QWidget *parent) : QTableView(parent), session_(session)
{
    setObjectName(QStringLiteral("_grid1"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    model_ = new documents::DocumentGridModel(this);
    setModel(model_);
    // Connected after setModel, because setting a model gives the view a new selection model. A
    // first move, with no valid previous cell, counts as a change of row.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (!binding_ && current.isValid() && moved)
                    moved(current.row(), !previous.isValid() || previous.row() != current.row());
            });
}

void SlotGrid::setColumns(const QList<documents::GridColumn> &columns)
{
    QList<documents::DocumentGridModel::Column> bound;
    store::Cursor *c = session_.isOpen(documents::kWorkSlot) ? &session_.slot(documents::kWorkSlot) : nullptr;
    // With no columns given and no table open, the list is bound to a null cursor and no columns.
    if (columns.isEmpty() && c)
        for (const QString &field : c->fieldNames())
            bound.push_back({field, field});
    for (const documents::GridColumn &g : columns)
        bound.push_back({g.header, g.field});
    const QScopedValueRollback binding(binding_, true);  // binding is no move of the user
    model_->bind(c, bound);
    // A column is never narrower than the values it shows (the document numbers in bold).
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, std::max(columns[i].width, sizeHintForColumn(i)));
}

void SlotGrid::paintEvent(QPaintEvent *event)
{
    // Handed over before the base class paints, so this same paint shows it; 0 is passed while
    // highlighting is off.
    model_->setHighlight(highlight_ ? qint64(shell::pv().현레코드위치.number()) : 0);
    QTableView::paintEvent(event);
}

}  // namespace vmz::drafts
