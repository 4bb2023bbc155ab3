#pragma once

class QWidget;

namespace vmz::weighing {

// 표면수 of the weighing forms: the surface moisture and cross fractions of the day's log at
// the document's batch time, written as the form's page 표면수 writes them — it presses that
// page's "표면수입력", which writes into the document what its table holds and recomputes. A
// form without the page (its class not registered, or a form that places none) writes
// nothing. Nothing in the program calls it.
void pressSurfaceMoisture(QWidget &form);

}  // namespace vmz::weighing
