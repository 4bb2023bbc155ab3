#pragma once

#include <QString>

class QObject;
class QStatusBar;

// Short notices in the main window's status bar: what the user should know but need not
// answer (a button whose form is not built yet, server links left unset). A notice given
// before the main window exists waits and shows when its status bar is attached.

namespace vmz::shell {

// A notice given while a work form is open (form_name) is that form's: it goes when the form
// closes. A notice of the shell, or of another form, stays.
void statusNotice(const QString &text);

// Clears the status bar when the notice shown there is `form`'s (called as the form closes;
// a form deleted without that clears its notice too).
void clearStatusNoticeOf(const QObject *form);

// The notice last given (shown or waiting); "" when none.
QString lastStatusNotice();

// A notice that stays for the whole run (server links left unset): it shows in a panel of
// its own at the right of the status bar (object name "상시알림"), which no other notice
// replaces; "" takes it away.
void standingNotice(const QString &text);
// The standing notice given last; "" when none.
QString lastStandingNotice();

// Called by the main window with its status bar (nullptr when it closes).
void attachStatusBar(QStatusBar *bar);

}  // namespace vmz::shell
