/*
 * Lets the user type into a grid over a store cursor and tick rows for deletion. A typed text
 * arrives in setData, which asks entryProblem whether it fits the cell, tells a refusal through
 * the prompter, and otherwise moves the cursor to the row and writes the field. entryProblem takes
 * the permitted digits from numberEntry, then applies the share limit and last the overridable
 * valueProblem. Settings per field are keyed by the lower-case field name, so the spelling a
 * caller uses does not matter. Marks are kept as record numbers and turned back into rows only
 * when asked for.
 */
#include "documents/EditableGridModel.h"

#include "documents/document_prompts.h"
#include "documents/share_rule.h"
#include "platform/store/cursor.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/visible_name.h"

#include <QWidget>

#include <algorithm>

namespace vmz::documents {

EditableGridModel::EditableGridModel(QObject *parent) : DocumentGridModel(parent)
{
    // Record numbers mean nothing in another table.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        // A reset with the same cursor, as after a re-read, keeps the marks. The remembered
        // pointer is only compared here, not followed.
        if (cursor() != markedCursor_) {
            marks_.clear();
            markedCursor_ = cursor();
        }
    });
}

bool EditableGridModel::isMarkColumn(const QModelIndex &index) const
{
    // The mark column sits one past the last field, so its number is no valid index into
    // columns(); code that looks up a field must rule it out first.
    return markColumn_ && index.isValid() && index.column() == columns().size();
}

Qt::ItemFlags EditableGridModel::flags(const QModelIndex &index) const
{
    if (isMarkColumn(index))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    Qt::ItemFlags f = DocumentGridModel::flags(index);
    if (index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant EditableGridModel::data(const QModelIndex &index, int role) const
{
    if (isMarkColumn(index)) {
        store::Cursor *c = cursor();
        if (!c || index.row() >= c->count())
            return {};
        if (role == Qt::CheckStateRole)
            return marks_.contains(c->recnoAt(index.row())) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    if (role == Qt::TextAlignmentRole && index.isValid())
        return int(Qt::AlignCenter);
    // The editor starts from the text the cell displays. entryProblem compares against this same
    // role to recognise a cell left unchanged.
    if (role == Qt::EditRole)
        return DocumentGridModel::data(index, Qt::DisplayRole);
    return DocumentGridModel::data(index, role);
}

bool EditableGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    store::Cursor *c = cursor();
    if (isMarkColumn(index)) {
        if (role != Qt::CheckStateRole || !c || index.row() >= c->count())
            return false;
        const qint64 recno = c->recnoAt(index.row());
        // The value has to be a Qt::CheckState: Checked is 2, so a plain true converts to 1 and
        // removes the mark.
        if (value.toInt() == Qt::Checked)
            marks_.insert(recno);
        else
            marks_.remove(recno);
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    if (role != Qt::EditRole || !c || !index.isValid() || index.column() >= columns().size()
        || index.row() >= c->count())
        return false;
    // The check comes before the cursor moves, so a refused text leaves both the current row and
    // the buffer as they were.
    if (const QString problem = entryProblem(index, value.toString()); !problem.isEmpty()) {
        QWidget *parent = window();
        documentPrompter().inform(parent, parent ? parent->windowTitle() : QString(), problem);
        return false;
    }
    // setValue writes to the cursor's current row, so the move has to succeed first. The cursor is
    // not moved back afterwards.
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

void EditableGridModel::setSignAllowed(const QString &field, bool sign)
{
    signs_.insert(field.toLower(), sign);
}

void EditableGridModel::setNumberText(const QString &field, NumberEntry entry)
{
    numberTexts_.insert(field.toLower(), entry);
}

void EditableGridModel::setShareOfWhole(const QString &field, bool share)
{
    if (share)
        shares_.insert(field.toLower());
    else
        shares_.remove(field.toLower());
}

QString EditableGridModel::fieldOf(const QModelIndex &cell) const
{
    if (!cell.isValid() || cell.column() >= columns().size())
        return {};
    return columns()[cell.column()].field;
}

std::optional<EditableGridModel::NumberEntry> EditableGridModel::numberEntry(const QModelIndex &cell) const
{
    const QString field = fieldOf(cell);
    store::Cursor *c = cursor();
    if (field.isEmpty() || !c)
        return std::nullopt;
    // A setting from setNumberText wins over the table's definition and brings its own sign rule;
    // signs_ is not consulted for it.
    if (const auto text = numberTexts_.constFind(field.toLower()); text != numberTexts_.cend())
        return *text;
    const store::FieldDef *def = c->definition().field(field);
    if (!def || (def->type != store::FieldType::Numeric && def->type != store::FieldType::Integer))
        return std::nullopt;
    NumberEntry entry;
    entry.decimals = def->decimals;
    // The field's width counts the point: width 5 with 1 decimal leaves 5 - 2 = 3 digits before
    // it, while width 4 without decimals leaves all 4.
    entry.intDigits = def->width - (def->decimals > 0 ? def->decimals + 1 : 0);
    entry.sign = signs_.value(field.toLower(), true);
    return entry;
}

QString EditableGridModel::entryProblem(const QModelIndex &cell, const QString &typed) const
{
    store::Cursor *c = cursor();
    if (!c || !cell.isValid() || cell.row() >= c->count())
        return {};
    // Without an entry the cell holds text and takes anything. An unchanged text passes too, so
    // leaving a cell whose stored value breaks a rule brings no message.
    const std::optional<NumberEntry> entry = numberEntry(cell);
    // A masked editor left blank gives its fixed point alone: nothing typed.
    if (!entry || typed.trimmed() == data(cell, Qt::EditRole).toString().trimmed() || typed.trimmed() == u'.')
        return {};
    const QString name = ui::cellName(*this, cell);
    // The digit check runs first, so the conversion and the limits further down work on a text
    // that has already passed as a number.
    if (QString problem = text::numberEntryProblem(typed, name, entry->intDigits, entry->decimals, entry->sign);
        !problem.isEmpty())
        return problem;
    // A blank that got through the digit check ends here; otherwise it would be judged by the
    // share and value rules as a 0.
    if (typed.trimmed().isEmpty())
        return {};
    const double value = typed.trimmed().toDouble();
    if (shares_.contains(fieldOf(cell).toLower()))
        if (QString problem = shareProblem(value, name, typed); !problem.isEmpty())
            return problem;
    return valueProblem(cell, value, name);
}

QString EditableGridModel::valueProblem(const QModelIndex &, double, const QString &) const
{
    return {};
}

QWidget *EditableGridModel::window() const
{
    // The model is no widget itself, so the search climbs its QObject parents to the first widget.
    // With no widget above it the result is null, and setData then gives the message an empty
    // title.
    for (QObject *o = parent(); o; o = o->parent())
        if (auto *w = qobject_cast<QWidget *>(o))
            return w->window();
    return nullptr;
}

int EditableGridModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return DocumentGridModel::columnCount(parent) + (markColumn_ ? 1 : 0);
}

QVariant EditableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && markColumn_ && section == columns().size()) {
        if (role == Qt::DisplayRole)
            return QString();
        if (role == Qt::ToolTipRole)
            return QStringLiteral("삭제 표시");
    }
    return DocumentGridModel::headerData(section, orientation, role);
}

void EditableGridModel::setDeleteMarkColumn(bool on)
{
    // The cursor stays the same across this reset, so the modelReset handler would keep the marks;
    // they are cleared here explicitly.
    beginResetModel();
    markColumn_ = on;
    marks_.clear();
    endResetModel();
}

QList<int> EditableGridModel::markedRows() const
{
    QList<int> rows;
    store::Cursor *c = cursor();
    if (!c || marks_.isEmpty())
        return rows;
    const int n = c->count();
    // The scan ends once every mark is found: with marks on rows 2 and 5, row 5 is the last one
    // read. A mark whose record is no longer in the cursor makes it run to the end.
    for (int row = 0; row < n && rows.size() < marks_.size(); ++row)
        if (marks_.contains(c->recnoAt(row)))
            rows << row;
    return rows;
}

void EditableGridModel::clearMarks()
{
    if (marks_.isEmpty())
        return;
    marks_.clear();
    const int n = rowCount();
    // With no rows or no mark column there is no valid cell to name in the signal, so the marks
    // are dropped silently.
    if (markColumn_ && n > 0)
        emit dataChanged(index(0, columns().size()), index(n - 1, columns().size()), {Qt::CheckStateRole});
}

}  // namespace vmz::documents
