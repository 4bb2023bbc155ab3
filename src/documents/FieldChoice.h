#pragma once

#include "documents/form_fields.h"

#include "platform/ui/styled_widgets.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vmz::documents {

class TestForm;

// A list box bound to a field of the form's current document (table slot 1). On a text
// field it shows the field's text; the user's choice (a list row, or a typed text when the
// box is editable, on leaving it) is written into the field. On a number field the rows are
// the texts of the numbers 1, 2, ...: it shows the row the number gives (none for 0; a
// number past the last row shows the last) and a choice writes the row's number. Then
// `chosen` learns the position of the choice (1 for the first row; 0 for a typed text that
// is no row), then the form's recompute runs when `recompute` says so. Filling it from the
// record writes nothing.
struct ListBinding {
    QString field;
    QString objectName;
    QStringList items;                     // fixed rows
    std::function<QStringList()> source;   // rows read anew at every refresh (wins over items)
    bool editable = false;
    int visibleRows = 10;
    bool recompute = true;
    std::function<void(int position, const QString &text)> chosen;
    QString tooltip;
    int rowForNone = -1;  // on a number field, the row (0-based) a number below 1 shows; -1: none
};

class FieldListBox : public ui::StyledComboBox, public FormField {
    Q_OBJECT
public:
    // On `parent`, the form's body when empty.
    FieldListBox(ListBinding binding, TestForm &form, QWidget *parent = nullptr);

    const ListBinding &binding() const { return binding_; }
    // The user's choice of row `index` (0-based), as choosing it in the list does.
    void choose(int index);
    void refresh() override;

private:
    void typedLeft();
    void take(int position, const QString &text);

    ListBinding binding_;
    TestForm &form_;
    QString shown_;
    bool filling_ = false;
};

// A tick box bound to a field of the current document: ticked writes "1" into a text field
// (1 into a number, true into a logical field), unticked "0" (0, false); then the form's
// recompute runs when `recompute` says so. A field that reads as a number other than 0 (or
// true) shows ticked.
class FieldTickBox : public ui::StyledCheckBox, public FormField {
    Q_OBJECT
public:
    FieldTickBox(const QString &field, const QString &objectName, const QString &caption, TestForm &form,
                 QWidget *parent = nullptr, bool recompute = true);

    const QString &field() const { return field_; }
    void refresh() override;

private:
    void toggledByUser(bool on);

    QString field_;
    TestForm &form_;
    bool recompute_ = true;
    bool filling_ = false;
};

}  // namespace vmz::documents
