/*
 * Ties a list box and a tick box to one field of the row in the work slot. refresh carries the
 * field into the widget, and a user's action carries the widget's value back through setIfChanged
 * and then, if asked, starts the form's recompute. filling_ is raised during refresh so that
 * signals fired by filling are not taken for the user's. The row is looked up anew each time
 * through currentRow; when there is none, a choice writes nothing.
 */
#include "documents/FieldChoice.h"

#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/text/compare_text.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableView>

#include <algorithm>

namespace vmz::documents {
namespace {

// Gives null when the slot is closed, the cursor is on no row, or the table lacks the field. A
// cursor it returns can therefore be asked for that field without further checks.
store::Cursor *currentRow(TestForm &form, const QString &field)
{
    store::Session &s = form.session();
    if (!s.isOpen(kWorkSlot))
        return nullptr;
    store::Cursor &c = s.slot(kWorkSlot);
    return c.onRow() && c.hasField(field) ? &c : nullptr;
}

bool numberField(const store::Cursor &c, const QString &field)
{
    // The definition is used without a null check, so the cursor must come from currentRow for the
    // same field.
    const store::FieldType type = c.definition().field(field)->type;
    return type == store::FieldType::Numeric || type == store::FieldType::Integer;
}

}  // namespace

FieldListBox::FieldListBox(ListBinding binding, TestForm &form, QWidget *parent)
    : ui::StyledComboBox(parent ? parent : form.body()), binding_(std::move(binding)), form_(form)
{
    setObjectName(binding_.objectName.isEmpty() ? binding_.field : binding_.objectName);
    setToolTip(binding_.tooltip);
    setEditable(binding_.editable);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(binding_.visibleRows);
    // activated fires for a user's choice only, not for setCurrentIndex, and also when the same
    // row is chosen again.
    connect(this, &QComboBox::activated, this, &FieldListBox::choose);
    if (QLineEdit *edit = lineEdit())
        connect(edit, &QLineEdit::editingFinished, this, &FieldListBox::typedLeft);
    refresh();
}

void FieldListBox::choose(int index)
{
    if (filling_ || index < 0 || index >= count())
        return;
    take(index + 1, itemText(index));
}

void FieldListBox::typedLeft()
{
    // shown_ is the text last filled in or taken. Leaving the box untouched, or right after a
    // choice from the list, therefore writes nothing a second time.
    if (filling_ || currentText() == shown_)
        return;
    const int row = findText(currentText());
    take(row < 0 ? 0 : row + 1, currentText());
}

void FieldListBox::take(int position, const QString &text)
{
    store::Cursor *c = currentRow(form_, binding_.field);
    if (!c)
        return;
    form_.session().select(kWorkSlot);
    // A number field stores the position, so the third row writes 3 and a typed text that is no
    // row writes 0. Other fields store the text itself.
    setIfChanged(*c, binding_.field, numberField(*c, binding_.field) ? QVariant(position) : QVariant(text));
    shown_ = text;
    // The callback runs before the recompute, so fields it changes are already in place when the
    // form calculates.
    if (binding_.chosen)
        binding_.chosen(position, text);
    if (binding_.recompute)
        form_.화면계산표시();
}

void FieldListBox::refresh()
{
    const QScopedValueRollback filling(filling_, true);
    const QStringList rows = binding_.source ? binding_.source() : binding_.items;
    QStringList listed;
    for (int i = 0; i < count(); ++i)
        listed << itemText(i);
    // The rows are rebuilt only when they differ from those listed, compared in order.
    if (listed != rows) {
        clear();
        addItems(rows);
    }
    store::Cursor *c = currentRow(form_, binding_.field);
    QString value = c ? text::trimRight(c->text(binding_.field)) : QString();
    if (c && numberField(*c, binding_.field)) {
        const double number = c->number(binding_.field);
        // With 4 rows, 2 shows the second row and 9 is cut to 4, the last; 0 shows rowForNone or
        // nothing. The cut is made on the double, before the conversion to int, so a huge number
        // cannot overflow. An empty list gives row -1, whose text is empty.
        value = number >= 1                   ? itemText(int(std::min<double>(number, count())) - 1)
                : binding_.rowForNone >= 0 ? itemText(binding_.rowForNone)
                                           : QString();
    }
    int row = findText(value);
    // A stored text comes back without its trailing blanks; rows padded to their width
    // (the organic-impurity words) still show.
    for (int i = 0; row < 0 && !value.isEmpty() && i < count(); ++i)
        if (text::trimRight(itemText(i)) == value)
            row = i;
    // Selecting a row replaces the edit text, so the stored value is put in afterwards. That keeps
    // a text that is no row visible in an editable box; a fixed list shows no selection for it.
    setCurrentIndex(row);
    if (isEditable())
        setEditText(value);
    shown_ = value;
}

FieldTickBox::FieldTickBox(const QString &field, const QString &objectName, const QString &caption, TestForm &form,
                           QWidget *parent, bool recompute)
    : ui::StyledCheckBox(caption, parent ? parent : form.body()), field_(field), form_(form), recompute_(recompute)
{
    setObjectName(objectName.isEmpty() ? field : objectName);
    connect(this, &QCheckBox::toggled, this, &FieldTickBox::toggledByUser);
    refresh();
}

void FieldTickBox::toggledByUser(bool on)
{
    // setChecked in refresh emits toggled as a click does; without this test, showing a record
    // would write to it.
    if (filling_)
        return;
    store::Cursor *c = currentRow(form_, field_);
    if (!c)
        return;
    form_.session().select(kWorkSlot);
    QVariant value;
    // The value is given the field's own kind: true, 1 or "1" for a tick.
    switch (c->definition().field(field_)->type) {
    case store::FieldType::Logical:
        value = on;
        break;
    case store::FieldType::Numeric:
    case store::FieldType::Integer:
        value = on ? 1 : 0;
        break;
    default:
        value = on ? QStringLiteral("1") : QStringLiteral("0");
        break;
    }
    setIfChanged(*c, field_, value);
    if (recompute_)
        form_.화면계산표시();
}

void FieldTickBox::refresh()
{
    const QScopedValueRollback filling(filling_, true);
    store::Cursor *c = currentRow(form_, field_);
    bool on = false;
    if (c) {
        // A logical field answers with a bool; any other value is judged by its leading number, so
        // "1" ticks the box and "0" does not.
        const QVariant v = c->value(field_);
        on = v.typeId() == QMetaType::Bool ? v.toBool() : text::leadingNumber(v.toString()) != 0;
    }
    setChecked(on);
}

}  // namespace vmz::documents
