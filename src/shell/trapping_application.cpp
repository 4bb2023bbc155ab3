#include "shell/trapping_application.h"

#include "shell/error_trap.h"

namespace vmz::shell {

TrappingApplication::TrappingApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TrappingApplication::notify(QObject *receiver, QEvent *event)
{
    if (!errorTrapInstalled())
        return QApplication::notify(receiver, event);
    bool handled = false;
    QString name;
    if (receiver) {
        name = receiver->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1(receiver->metaObject()->className());
    }
    guardAction(name, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace vmz::shell
