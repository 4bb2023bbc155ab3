// modi_prt: the stand-alone layout editor. Started in the program folder, as vmz is; ends
// when its window closes.
#include "platform/text/utf8_locale.h"
#include "printing/ModiPrtWindow.h"
#include "shell/application.h"

#include <QApplication>

int main(int argc, char **argv)
{
    vmz::text::ensureUtf8Locale();
    QApplication app(argc, argv);
    vmz::shell::configureApplication(app);
    app.setApplicationName(QStringLiteral("modi_prt"));
    vmz::printing::ModiPrtWindow window;
    window.show();
    return app.exec();
}
