#pragma once

#include <QString>

class QApplication;
class QTranslator;

namespace vmz::shell {

// The title of the program's windows: "할벡 레미콘 품질관리 시스템".
QString applicationTitle();

// Sets what every window of the run shares: the application name, the Korean default font
// (Nanum Gothic, which stands in for the fonts the forms name) and Korean dialogs
// (speakKorean).
void configureApplication(QApplication &app);

// Qt's own dialogs, calendars and buttons in Korean: the Korean locale becomes the default
// and Qt's Korean translations (qtbase_ko of the Qt installation) are installed on `app`,
// which owns the returned translator; nullptr when they are not installed on this machine
// (the locale is set all the same).
QTranslator *speakKorean(QApplication &app);

// Runs the program from its program folder (the current folder) to its end through the
// start-up program menu, with exceptions of event handlers going to the error trap;
// returns the process exit code.
int runApplication(int argc, char **argv);
// The same with other start-up calls (a test's second copy of the program leaves out the
// plant servers, which are not on the test machine).
int runApplication(int argc, char **argv, const struct StartupCalls &calls);

}  // namespace vmz::shell
