#pragma once

#include "documents/TestForm.h"

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QTabWidget;

// Pieces the fresh-concrete forms place alike.
namespace vmz::concrete {

// A fixed caption on `parent`.
QLabel *caption(const QString &text, const QRect &at, QWidget *parent,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A computed value's label, sunken and right-aligned (centred for verdict words).
void frameResult(QLabel *label, const QRect &at, bool centred = false);
// A text box that takes only what `pattern` (a regular expression) allows, at most
// `length` characters: times "99:99", vehicle numbers "9999".
void restrictText(QWidget *box, const QString &pattern, int length);
// The base's buttons moved to the row `y`, the save notice above them.
void moveBaseButtons(documents::TestForm &form, int y);
// The page frame with the single tab "P:출하현황" holding the shipment page of the day's
// shipments (ShipmentPage) at `at`.
QTabWidget *placeShipmentPage(documents::TestForm &form, const QRect &at);

}  // namespace vmz::concrete
