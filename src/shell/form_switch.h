#pragma once

#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>

#include <functional>

// Form switching: at most one work form is open at a time (table slot 1 and the
// current-document globals name one), and every open work form has a work button on the
// main window, which goes when the form closes.
//
// None of these windows is application-modal: the main window's ribbon, tiles and work
// buttons stay usable while a group form and a work form are open. A modal work form blocks
// only the group form it was opened from (it is modal to that window); the five modeless work
// forms (baehapsu, hjbhap, gulpyo2, jaje, dongj) block nothing.
namespace vmz::shell {

// Whether `name`, trimmed, occurs anywhere in the group-form list aformname (a search inside
// the list text). An empty name is never in the list. 건축배합설계 is in it.
bool isGroupFormName(const QString &name);

// The program's open forms, in the order they were opened (forms opened elsewhere follow,
// in the toolkit's order): visible top-level windows with a name, the main window included,
// message boxes and menus left out.
QList<QWidget *> openForms();
// The first open form named `name` (any letter case), or nullptr.
QWidget *openFormNamed(const QString &name);
// Records that a form opened, so openForms() keeps the opening order.
void noteFormOpened(QWidget *form);

// Mode 1 closes the first open form that is in the group-form list; mode 2 the first open
// form that is not, is not the main window (its name in capitals does not begin with "MAIN")
// and has a name. At most one form closes, through its own close; other modes do nothing.
void ActiveFormCheck(int mode);

// Opens the registered form `name` (any letter case) without closing anything: as a window
// under the open group form, modal to it unless the form is one of the modeless ones. A form
// of that name that is already open is brought to the front instead of opening twice. A name
// that is not registered, or whose form is not built yet, opens nothing, is logged and says
// so in the status bar (notBuiltNotice with the form's caption, or "없는 화면입니다: <name>").
// Returns the form, or nullptr. An error of the form's own code reaches the error trap.
QWidget *openForm(const QString &name);
// Opens the registered form `name` as openForm does, as a window or dialog of `owner` (the
// form whose button opens it): owned by it, modal to it (so that a modal owner does not block
// it) and placed over its middle, kept on the owner's screen.
QWidget *openFormOver(const QString &name, QWidget *owner);

// The status-bar notice of a form that is not built yet: "아직 준비되지 않은 화면입니다: <caption>".
QString notBuiltNotice(const QString &caption);

// Closes the open work form (ActiveFormCheck mode 2; group forms and 건축배합설계 stay) and
// opens the named form.
void FormExec(const QString &name);

// Places or re-places the work button of the work form just opened, named after `finame`
// and captioned with the form's caption, on the main window (main_form_name1): places
// (335 + 100 × column, 63 + 40 × row) with columns 1 to 10 and rows 0 and 1, counted by
// totbuttoncount, btncount and vtopcount; a button of the same name (any letter case) is
// replaced at its place and the counters stay; a new one takes the first place no button
// holds. The button leaves the bar when its form closes. Sets workname.
void ButnMenuCreate(QWidget *form);

// A work button. A click opens the group form 대외서류1 first when no group form is open (its
// form then opens once 대외서류1 has been closed, unless another group form is open by then),
// and runs FormExec with the button's name; the button MDESIGN opens 건축배합설계.
class cmdMyCmndBtn10 : public QPushButton {
    Q_OBJECT
public:
    explicit cmdMyCmndBtn10(const QString &name, const QString &caption, QWidget *parent);
    void activate();

protected:
    // A double click opens the form once, as a single click does.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// The name of the form a work button opens: 건축배합설계 for MDESIGN, else the name itself.
QString workButtonTarget(const QString &buttonName);

// The cell of the item grid of the weighing forms (dong, wcon). Leaving it (Valid) on a row
// whose item label contains "계량" hands its text and its column's place among the grid's
// visible columns (leftmost 1) to the weighed-value handler, which stores the number in the
// current document and recomputes the form; on other rows the edit stays in the weighing
// table only. A click on a "계량" row selects the whole text.
class txtColumn : public QLineEdit {
    Q_OBJECT
public:
    using LabelSource = std::function<QString()>;                       // 항목 of the current row
    using ValidHandler = std::function<void(const QString &text, int column)>;  // DongGridValid

    explicit txtColumn(int visibleColumn, LabelSource label, QWidget *parent = nullptr);
    int visibleColumn() const { return column_; }
    // The weighed-value handler of the run (the weighing subsystem's DongGridValid).
    static void setValidHandler(ValidHandler handler);

    // The Valid event: runs when the cell loses the focus.
    void valid();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool onWeighedRow() const;
    int column_;
    LabelSource label_;
};

}  // namespace vmz::shell
