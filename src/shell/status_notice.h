#pragma once

#include <QString>

class QStatusBar;

// Short notices in the main window's status bar: what the user should know but need not
// answer (a button whose form is not built yet, server links left unset). A notice given
// before the main window exists waits and shows when its status bar is attached.
namespace vmz::shell {

void statusNotice(const QString &text);

// The notice last given (shown or waiting); "" when none.
QString lastStatusNotice();

// Called by the main window with its status bar (nullptr when it closes).
void attachStatusBar(QStatusBar *bar);

}  // namespace vmz::shell
