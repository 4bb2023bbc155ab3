#pragma once

#include <QPoint>
#include <QString>

#include <vector>

class QMenu;
class QWidget;

// The shortcut menu of the test forms' "Q/메 뉴" button: 14 groups following the main
// window's tabs A to N, each a submenu of work forms; a chosen entry runs FormExec with its
// form name (the open work form closes, the group form behind stays).
namespace vmz::shell {

struct ShortcutEntry {
    QString caption;
    QString form;
};

struct ShortcutGroup {
    QString caption;
    std::vector<ShortcutEntry> entries;
};

const std::vector<ShortcutGroup> &shortcutGroups();

// The popup menu `shortcut` with its submenus; each entry's data is its form name and
// triggering it runs FormExec. The caller owns the menu.
QMenu *buildShortcutMenu(QWidget *parent = nullptr);

// Shows the menu at the mouse pointer and runs the chosen entry; no choice does nothing.
void shotcutmenu();

}  // namespace vmz::shell
