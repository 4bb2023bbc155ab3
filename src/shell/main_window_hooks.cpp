#include "shell/main_window_hooks.h"

#include "shell/MainWindow.h"

#include <QApplication>

namespace vmz::shell {

void createRibbonSettings()
{
}

int openMainWindow()
{
    MainWindow window;
    window.show();
    return QApplication::exec();
}

}  // namespace vmz::shell
