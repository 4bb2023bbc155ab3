#include "shell/main_window_hooks.h"

#include "platform/ui/ribbon_settings.h"
#include "shell/MainWindow.h"
#include "shell/pub_var.h"

#include <QApplication>
#include <QDir>

namespace vmz::shell {

void createRibbonSettings()
{
    ui::RibbonSettings::Options options;
    options.programFolder = QDir::currentPath();
    options.styleFile = QStringLiteral("Styles/default.ini");
    options.language = ui::kKoreanLanguage;
    options.progressMessageBoxes = true;
    options.firstDayOfWeek = Qt::Monday;
    options.holidays = {Qt::Saturday, Qt::Sunday};
    ui::RibbonSettings::create(options);
    pv().pcfolderstyle = "Styles";
}

int openMainWindow()
{
    MainWindow window;
    window.show();
    return QApplication::exec();
}

}  // namespace vmz::shell
