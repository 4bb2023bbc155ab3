#pragma once

#include "documents/limit_tables.h"
#include "platform/ui/ribbon_window.h"

#include <QList>
#include <QPointer>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vmz::documents {

class TestForm;

// A limit editor: one window over the limit table its caller holds open under the table's
// alias. It opens and closes no table and changes no global. The kind box (a read-only list
// of the kinds in stored order; none for the water table) makes the first row whose trimmed
// kind equals the choice current; one box per limit field shows and edits that field of the
// current row. A number is typed as it is written; a changed box is checked as it loses the
// focus (limitEntryProblem: the rule and the field's entry format) and written, as typed, into
// the shared table (unbuffered: the row is locked for the moment of the write), or refused
// with the reason and shown as stored again; "저장" commits whatever is
// still pending under the table lock and says nothing when the lock is refused; "닫기"
// closes the window and leaves the table open.
//
// The window is modeless, on top of the others, without a system title bar; its object
// name is the editor's form name ("골재기준치"), the boxes are named after their fields and
// the kind box after the kind field. While the alias is not open (the caller has closed)
// every box is disabled, and so are the limit boxes while the alias stands on no row.
class LimitEditor : public ui::RibbonWindow {
    Q_OBJECT
public:
    LimitEditor(const LimitTable &table, store::Session &session, QWidget *parent = nullptr);

    const LimitTable &limitTable() const { return table_; }
    QComboBox *kindBox() const { return kindBox_; }
    QLineEdit *limitBox(const QString &field) const;
    QPushButton *saveButton() const { return saveButton_; }
    QPushButton *closeButton() const { return closeButton_; }

    // The kind list was chosen: step to the first row of that kind and show it.
    void chooseKind(const QString &kind);
    // "저장": commits the pending changes of the alias under the table lock. Returns whether
    // nothing is pending afterwards.
    bool save();
    // Shows the fields of the alias's current row (record -> boxes; writes nothing).
    void refreshBoxes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void refreshStyle() override;

private:
    struct Box {
        LimitField field;
        QLineEdit *edit = nullptr;
    };

    store::Cursor *limits() const;
    void boxLeft(Box &box);
    void fillKinds();

    LimitTable table_;
    store::Session &session_;
    QComboBox *kindBox_ = nullptr;
    QList<Box> boxes_;
    QPushButton *saveButton_ = nullptr;
    QPushButton *closeButton_ = nullptr;
    bool filling_ = false;
};

// Opens a new editor window `editor` ("골재기준치" ... "혼화제기준치") over the caller's
// open alias, centred on the screen, and returns it (nullptr for an unknown editor name).
// The window deletes itself when closed and closes when the caller goes.
LimitEditor *openLimitEditor(TestForm &caller, const QString &editor);

// Makes the "기준치" button of every test form open its editor through openLimitEditor; a
// name it does not know opens the registered form of that name (its factory), shown at once
// and closed with the calling form.
void installLimitEditorHook();

}  // namespace vmz::documents
