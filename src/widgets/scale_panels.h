#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vmz::documents {
class TestForm;
}
namespace vmz::weighing {
class StaticLoadPage;
struct StaticLoadPageSpec;
}

// The older library's batching-scale panels: plain containers a host test form places whole,
// on the static-load entry page of the live test with all six steps shown and editable.
//
//   j_ha   G1, G2, G3, S3, S1, S2   (the sand scale 3 is block 4)
//   j_ha1  C1, C2, C3, W1, W2       (no cement scale 4: its boxes end at Text60)
//   j_ha2  AD1 ... AD6
//
// Block b has the error boxes Text<12(b - 1) + i> and the verdict boxes Text<12(b - 1) + 6 + i>
// for step i; the panel computes nothing and fills none of them: the host's recompute, which
// every set load, reading and permitted error runs when it is left, writes them by name
// inside the placed panel. Text typed into a result box is stored nowhere.
namespace vmz::widgets {

// The three classes, in the order above.
QStringList scalePanelClasses();
// The page spec of `className`; nullptr for another name.
const weighing::StaticLoadPageSpec *scalePanelSpec(const QString &className);

// Makes the panel `className` on the host's body (or `parent`), named className + "1", its
// boxes showing the host's current document. nullptr for another name.
weighing::StaticLoadPage *createScalePanel(const QString &className, documents::TestForm &host,
                                           QWidget *parent = nullptr);

}  // namespace vmz::widgets
