#include "weighing/jaje_calc.h"

namespace vmz::weighing {

JajeCheck checkMaterials(const printing::JajeDay &day)
{
    JajeCheck c;
    bool failed = false, judged = false;
    for (int i = 0; i < printing::kMaterials; ++i) {
        const auto k = size_t(i);
        c.materials[k] = printing::judgeMaterial(i + 1, day.ice[k], day.ce[k], day.sce[k], day.gi);
        judged = judged || day.sce[k] != 0;
        failed = failed || c.materials[k].pa == kMixFailed;
    }
    if (failed)
        c.J_PA = kMixFailed;
    else if (judged)
        c.J_PA = kMixPassed;
    return c;
}

}  // namespace vmz::weighing
