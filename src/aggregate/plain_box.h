#pragma once

#include <QList>

class QEvent;
class QLineEdit;
class QObject;

namespace vmz::aggregate {

// Bound boxes that behave as plain text boxes: no focus colouring and no selection when the
// focus comes in (leaving one still writes its field and recomputes, as any bound box). A
// form's eventFilter passes every event here first; true means the box took the event.
bool enterPlainBox(QObject *watched, QEvent *event, const QList<QLineEdit *> &plainBoxes);

}  // namespace vmz::aggregate
