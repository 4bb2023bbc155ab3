#include "binder/cmpt_calc.h"

#include "platform/text/number_text.h"

namespace vmz::binder {

CmptResult computeCmpt(const std::array<double, 9> &loads)
{
    CmptResult r;
    for (size_t i = 0; i < 9; ++i)
        r.strengths[i] = loads[i] / 2500;
    for (size_t age = 0; age < 3; ++age) {
        double loadSum = 0, strengthSum = 0;
        int broken = 0;
        for (size_t cube = age * 3; cube < age * 3 + 3; ++cube) {
            loadSum += loads[cube];
            strengthSum += r.strengths[cube];
            if (loads[cube] > 0)
                ++broken;
        }
        r.meanLoads[age] = loadSum / 3;
        r.meanStrengths[age] = broken ? strengthSum / broken : 0;
    }
    return r;
}

std::array<QString, 3> cmptDateParts(const QDate &date)
{
    if (!date.isValid())
        return {QString(5, QLatin1Char(' ')), QString(2, QLatin1Char(' ')), QString(2, QLatin1Char(' '))};
    return {text::fixedNumber(date.year(), 5, 0), text::fixedNumber(date.month(), 2, 0),
            text::fixedNumber(date.day(), 2, 0)};
}

}  // namespace vmz::binder
