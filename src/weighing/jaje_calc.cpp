#include "weighing/jaje_calc.h"

namespace vmz::weighing {

namespace {

// The band a binder's error is held against: C1 by gi1 (shortfall) and gi2 (excess), the
// others by gi3 and gi4. A bound still 0 was never set: an error on its side is not judged
// (an error of exactly 0 passes against whichever bound is set).
bool hasLimit(int material, double er, const std::array<double, 4> &gi)
{
    const double below = material == 1 ? gi[0] : gi[2];
    const double above = material == 1 ? gi[1] : gi[3];
    if (er < 0)
        return below != 0;
    if (er > 0)
        return above != 0;
    return below != 0 || above != 0;
}

}  // namespace

JajeCheck checkMaterials(const printing::JajeDay &day)
{
    JajeCheck c;
    bool failed = false, judged = false;
    for (int i = 0; i < printing::kMaterials; ++i) {
        const auto k = size_t(i);
        printing::MaterialJudgement &m = c.materials[k];
        m = printing::judgeMaterial(i + 1, day.ice[k], day.ce[k], day.sce[k], day.gi);
        if (day.sce[k] == 0)
            continue;
        if (!hasLimit(i + 1, m.er, day.gi)) {
            m.pa = printing::judgeMaterial(i + 1, 0, 0, 0, day.gi).pa;  // the blanks of no verdict
            continue;
        }
        judged = true;
        failed = failed || m.pa == kMixFailed;
    }
    if (failed)
        c.J_PA = kMixFailed;
    else if (judged)
        c.J_PA = kMixPassed;
    return c;
}

}  // namespace vmz::weighing
