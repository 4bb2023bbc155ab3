#include "binder/cmpt_calc.h"

#include "documents/reading_mean.h"
#include "platform/text/number_text.h"

namespace vmz::binder {

CmptResult computeCmpt(const std::array<double, 9> &loads)
{
    CmptResult r;
    for (size_t i = 0; i < 9; ++i)
        r.strengths[i] = loads[i] / 2500;
    for (size_t age = 0; age < 3; ++age) {
        std::array<double, 3> ageLoads{}, ageStrengths{};
        for (size_t cube = 0; cube < 3; ++cube) {
            ageLoads[cube] = loads[age * 3 + cube];
            ageStrengths[cube] = r.strengths[age * 3 + cube];
        }
        // Both means are over the cubes broken (load above 0).
        r.meanLoads[age] = documents::meanOfReadings(ageLoads).value_or(0);
        r.meanStrengths[age] = documents::meanOfReadings(ageStrengths).value_or(0);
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
