#include "admixture_water/specimen_calc.h"

#include "platform/text/number_text.h"

#include <numbers>

namespace vmz::admixture_water {

double cylinderArea(double diameterCm)
{
    const double mm = 10 * diameterCm;
    return std::numbers::pi * mm * mm / 4;
}

SpecimenSet specimenSet(const std::array<double, 3> &loads, double areaMm2)
{
    SpecimenSet s;
    int loaded = 0;
    double sum = 0;
    double strengthSum = 0;
    for (size_t i = 0; i < loads.size(); ++i) {
        sum += loads[i];
        if (loads[i] > 0)
            ++loaded;
        s.strengths[i] = areaMm2 > 0 && loads[i] != 0 ? text::roundHalfAway(loads[i] / areaMm2, 2) : 0;
        strengthSum += s.strengths[i];
    }
    s.meanLoad = sum / 3;
    s.meanStrength = loaded > 0 && areaMm2 > 0 ? strengthSum / loaded : 0;
    return s;
}

QString strengthLabel(double strength, bool hasArea)
{
    return hasArea ? text::fixedNumber(strength, 4, 1) : QString();
}

DateTexts dateTexts(const QDate &date)
{
    if (!date.isValid())
        return {QStringLiteral("     "), QStringLiteral("  "), QStringLiteral("  ")};
    return {QStringLiteral("%1").arg(date.year(), 5), QStringLiteral("%1").arg(date.month(), 2),
            QStringLiteral("%1").arg(date.day(), 2)};
}

}  // namespace vmz::admixture_water
