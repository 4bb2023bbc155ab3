#pragma once

#include <QApplication>

namespace vmz::shell {

// The program's QApplication: once the error trap is installed, an exception that escapes
// an event handler (a click, a timer, a queued call) goes to the trap instead of ending the
// program. Yes abandons the handling of that event; No ends the program in order.
class TrappingApplication : public QApplication {
public:
    TrappingApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

}  // namespace vmz::shell
