#pragma once

#include "platform/ui/ribbon_window.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QPushButton;

// The group forms: small launcher windows with one button per work form of a test group.
// A group form records itself in main_form_name and use_form_name when it opens, opens at
// (vleft, vtop), stays on top, and when it closes first closes the open work form, then
// empties main_form_name and use_form_name (when they still name it). It is not
// application-modal: the main window stays usable while it is open.
namespace vmz::shell {

struct GroupButton {
    QString caption;
    QString form;  // the work form it opens through FormExec; "" for "데이타 변환"
};

struct GroupFormInfo {
    QString name;
    QString caption;  // window caption (task bar)
    QString title;    // title text of its own title bar
    std::vector<GroupButton> buttons;
};

// The thirteen group forms, in the order of the main window's tabs B to N.
const std::vector<GroupFormInfo> &groupForms();
const GroupFormInfo *findGroupForm(const QString &name);

class GroupForm : public ui::RibbonWindow {
    Q_OBJECT
public:
    explicit GroupForm(const GroupFormInfo &info, QWidget *parent = nullptr);
    // The buttons in the order the form defines them.
    QList<QPushButton *> buttons() const { return buttons_; }
    // The work form a button opens ("" for none).
    static QString buttonForm(const QPushButton *button);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void dataConversion();
    QList<QPushButton *> buttons_;
};

// Opens the group form of that name (any letter case) without closing another one; one of
// that name that is already open is brought to the front. nullptr (and a log line) for a
// name that is not a group form.
GroupForm *openGroupForm(const QString &name);

// Gives a group form's title its look: 16-point title text and the icon
// bmpico/crdfle03.ico at 32 by 32 on a transparent background.
void SubMenuFormInit(ui::RibbonWindow *form);

// The legacy data conversion that the "데이타 변환" button starts after its question
// (data_con); without one the button only logs.
void setDataConversion(std::function<void()> conversion);
// Runs the conversion set there; without one it only logs.
void runDataConversion();

}  // namespace vmz::shell
