#include "aggregate/plain_box.h"

#include <QEvent>
#include <QLineEdit>

namespace vmz::aggregate {

bool enterPlainBox(QObject *watched, QEvent *event, const QList<QLineEdit *> &plainBoxes)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    for (QLineEdit *box : plainBoxes)
        if (box == watched) {
            // The box takes its focus itself; the form's colouring never sees it.
            static_cast<QObject *>(box)->event(event);
            box->deselect();
            return true;
        }
    return false;
}

}  // namespace vmz::aggregate
