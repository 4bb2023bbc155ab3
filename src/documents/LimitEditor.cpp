/*
 * Builds a window that edits the limits held in one row of a table the session has open, with a
 * text box per limit and, where the table has kinds, a list that picks the row. The cursor belongs
 * to the session, so choosing a kind moves the current row for its other users too. Typed text is
 * checked and written to the row when its box is left or Enter is pressed; the save button then
 * runs saveTable on the same cursor. The functions at the end open such a window for a test form
 * and register that as the limit editor hook.
 */
#include "documents/LimitEditor.h"

#include "documents/TestForm.h"
#include "documents/document_hooks.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "platform/text/compare_text.h"
#include "platform/ui/pictures.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/title_bar.h"
#include "shell/error_trap.h"
#include "shell/form_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>

namespace vmz::documents {

LimitEditor::LimitEditor(const LimitTable &table, store::Session &session, QWidget *parent)
    : ui::RibbonWindow(parent), table_(table), session_(session)
{
    setObjectName(table_.editor);
    setWindowTitle(table_.caption);
    setTitleText(table_.title);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Closing deletes the window, so a pointer obtained from openLimitEditor must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setClosedByEscape(true);

    saveButton_ = new ui::StyledButton(QStringLiteral("저장"), titleBar());
    saveButton_->setObjectName(QStringLiteral("저장"));
    saveButton_->setIcon(ui::picture(QStringLiteral("bmpico/floppy_red16.png"), 16, QStringLiteral("저")));
    saveButton_->setAutoDefault(false);
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });

    auto *grid = new QGridLayout(body());
    int row = 0;
    if (!table_.kindField.isEmpty()) {
        kindBox_ = new ui::StyledComboBox(body());
        kindBox_->setObjectName(table_.kindField);
        kindBox_->setEditable(false);  // a kind is never renamed from here
        kindBox_->setMaxVisibleItems(5);
        grid->addWidget(new ui::StyledLabel(table_.kindCaption, body()), row, 0);
        grid->addWidget(kindBox_, row, 1, 1, 3);
        ++row;
        connect(kindBox_, &QComboBox::activated, this, [this](int index) {
            if (!filling_)
                chooseKind(kindBox_->itemText(index));
        });
    }
    const QList<LimitField> fields = table_.editorFields();
    // The fields fill two halves side by side, column first, with the odd one on the left. Five
    // fields give half = 3: fields 0 to 2 take the three rows from column 0, fields 3 and 4 the
    // first two rows from column 4. Each field spans four grid columns: caption, box, unit and
    // direction.
    const int half = int((fields.size() + 1) / 2);
    for (int i = 0; i < fields.size(); ++i) {
        const LimitField &f = fields[i];
        const int r = row + (i % half);
        const int c = (i / half) * 4;
        auto *edit = new ui::StyledTextBox(body());
        edit->setObjectName(f.name);
        // No input mask and no length: a number is typed as it is written and what its
        // format cannot hold is refused on leaving, never cut or placed digit by digit.
        edit->installEventFilter(this);
        grid->addWidget(new ui::StyledLabel(f.caption, body()), r, c);
        grid->addWidget(edit, r, c + 1);
        grid->addWidget(new ui::StyledLabel(f.unit, body()), r, c + 2);
        grid->addWidget(new ui::StyledLabel(f.direction, body()), r, c + 3);
        boxes_.push_back({f, edit});
    }
    closeButton_ = new ui::StyledButton(QStringLiteral("닫기"), body());
    closeButton_->setObjectName(QStringLiteral("닫기"));
    closeButton_->setIcon(ui::picture(QStringLiteral("bmpico/close.bmp"), 16, QStringLiteral("닫")));
    closeButton_->setAutoDefault(false);
    grid->addWidget(closeButton_, row + half, 0, 1, 8, Qt::AlignRight);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    fillKinds();
    refreshBoxes();
    adjustSize();
    // Placed by hand, outside any layout, so it has to follow adjustSize(), which settles the
    // window's size. It leaves 96 pixels free at the right end of the title bar.
    saveButton_->move(titleBar()->width() - saveButton_->sizeHint().width() - 96, 2);
}

// Looked up by alias on every call instead of being kept, so callers must handle null, which means
// the table is not open in the session.
store::Cursor *LimitEditor::limits() const
{
    return session_.find(table_.alias);
}

QLineEdit *LimitEditor::limitBox(const QString &field) const
{
    for (const Box &b : boxes_)
        if (b.field.name.compare(field, Qt::CaseInsensitive) == 0)
            return b.edit;
    return nullptr;
}

// Adds one entry per row in the cursor's order, blank and repeated kinds included. refreshBoxes()
// uses the cursor's position as the list index, so skipping or sorting entries here would select
// the wrong kind.
void LimitEditor::fillKinds()
{
    if (!kindBox_)
        return;
    const QScopedValueRollback filling(filling_, true);  // filling is not an edit
    kindBox_->clear();
    store::Cursor *c = limits();
    if (!c)
        return;
    const qint64 here = c->recno();
    for (int i = 0; i < c->count(); ++i)
        kindBox_->addItem(text::trimBoth(c->valueOf(c->recnoAt(i), table_.kindField).toString()));
    // Puts the shared cursor back on the row it had before the list was read; 0 means there was no
    // row to return to.
    if (here != 0)
        c->go(here);
}

void LimitEditor::chooseKind(const QString &kind)
{
    store::Cursor *c = limits();
    if (!c)
        return;
    // The row is found by the kind's text, not by its list index, and the boxes are then reloaded
    // from whatever row the cursor is on.
    locateExactKind(*c, table_, kind);
    refreshBoxes();
}

void LimitEditor::refreshBoxes()
{
    const QScopedValueRollback filling(filling_, true);  // filling is not an edit
    store::Cursor *c = limits();
    const bool open = c != nullptr;
    if (kindBox_) {
        kindBox_->setEnabled(open);
        // Index -1 leaves the list without a selection when the table is closed or has no current
        // row.
        kindBox_->setCurrentIndex(open && c->onRow() ? c->position() : -1);
    }
    // With no current row (the caller's lookup found none) there is nothing to edit until a
    // kind is chosen.
    for (Box &b : boxes_) {
        b.edit->setEnabled(open && c->onRow());
        b.edit->setText(open && c->onRow() ? text::trimBoth(c->text(b.field.name)) : QString());
        b.edit->setModified(false);
    }
}

// Returns true when the table is not open, as there is nothing to save then; otherwise it tells
// whether saveTable() succeeded.
bool LimitEditor::save()
{
    store::Cursor *c = limits();
    if (!c)
        return true;
    return saveTable(*c).saved();
}

// Enter and loss of focus both commit the box. The event is still passed on, so the box reacts to
// it as usual, and a FocusOut following Enter does nothing because boxLeft() has already cleared
// the modified flag.
bool LimitEditor::eventFilter(QObject *watched, QEvent *event)
{
    const bool enter = event->type() == QEvent::KeyPress
                       && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                           || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
    if (event->type() == QEvent::FocusOut || enter) {
        for (Box &b : boxes_)
            if (b.edit == watched) {
                boxLeft(b);
                break;
            }
    }
    return ui::RibbonWindow::eventFilter(watched, event);
}

void LimitEditor::boxLeft(Box &box)
{
    // Qt sets the modified flag only for user edits and setText() clears it, so merely passing
    // through a box writes nothing.
    if (filling_ || !box.edit->isModified())
        return;
    store::Cursor *c = limits();
    if (!c || !c->onRow())
        return;
    const QString value = box.edit->text().trimmed();
    // An emptied box is checked as an empty string like any other entry. The partner's name is
    // passed along because a field's rule can refer to a second limit.
    const QString refused = limitEntryProblem(*c, box.field.name, box.field.rule, table_.limitName(box.field.name),
                                              value, table_.limitName(box.field.rule.partner));
    if (!refused.isEmpty()) {
        // The shared row keeps its limit; the box shows it again.
        {
            const QScopedValueRollback filling(filling_, true);
            box.edit->setText(text::trimBoth(c->text(box.field.name)));
            box.edit->setModified(false);
        }
        // The box is restored before the prompt opens: the prompt takes the focus, and the
        // FocusOut this causes must find the box unmodified or the same refusal would be raised
        // again.
        documentPrompter().inform(this, table_.caption, refused);
        return;
    }
    // A write that still fails after the lock retries goes to the error trap.
    shell::guardAction(table_.editor, [&] { c->setValue(box.field.name, value); });
    box.edit->setModified(false);
}

void LimitEditor::refreshStyle()
{
    ui::RibbonWindow::refreshStyle();
    // Another editor on the same table may have moved the current row.
    if (!filling_)
        refreshBoxes();
}

LimitEditor *openLimitEditor(TestForm &caller, const QString &editor)
{
    const LimitTable *table = limitTableByEditor(editor);
    if (!table)
        return nullptr;
    auto *window = new LimitEditor(*table, caller.session());
    // The editor works on the caller's session, so it closes when the form is destroyed. If the
    // editor goes first, Qt drops the connection by itself.
    QObject::connect(&caller, &QObject::destroyed, window, &QWidget::close);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - window->rect().center());
    }
    window->show();
    return window;
}

void installLimitEditorHook()
{
    documentHooks().limitEditor = [](TestForm &form, const QString &editor) {
        // Editors described by a limit table come first; only a name without one is looked up
        // among the registered forms, and an unknown name opens nothing.
        if (openLimitEditor(form, editor))
            return;
        // An editor of a family's own (the weighing tolerances) is a registered form.
        const shell::FormInfo *info = shell::findForm(editor);
        if (!info || !info->factory)
            return;
        QWidget *window = info->factory(nullptr);
        QObject::connect(&form, &QObject::destroyed, window, &QWidget::close);
        window->show();
    };
}

}  // namespace vmz::documents
