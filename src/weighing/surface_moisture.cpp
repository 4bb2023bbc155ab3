/*
 * Clicks the apply button found by object name on a named child page, if both exist.
 */
#include "weighing/surface_moisture.h"

#include <QPushButton>

namespace vmz::weighing {

void pressSurfaceMoisture(QWidget &form)
{
    if (auto *page = form.findChild<QWidget *>(QStringLiteral("표면수")))
        if (auto *apply = page->findChild<QPushButton *>(QStringLiteral("표면수입력")))
            apply->click();
}

}  // namespace vmz::weighing
