#include "shell/MainWindow.h"

#include "shell/application.h"

namespace vmz::shell {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MAIN"));
    setWindowTitle(applicationTitle());
    resize(1024, 768);
}

}  // namespace vmz::shell
