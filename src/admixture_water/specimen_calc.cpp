/*
 * Turns the breaking loads of three specimens into strengths and means, and formats strengths and
 * dates as fixed-width report text. The functions keep no state between calls.
 */
#include "admixture_water/specimen_calc.h"

#include "documents/reading_mean.h"
#include "platform/text/number_text.h"

#include <numbers>

namespace vmz::admixture_water {

double cylinderArea(double diameterCm)
{
    // Centimetres become millimetres first, so that newtons over the area give MPa: a 10 cm
    // cylinder is 100 mm across and has about 7853.98 mm².
    const double mm = 10 * diameterCm;
    return std::numbers::pi * mm * mm / 4;
}

SpecimenSet specimenSet(const std::array<double, 3> &loads, double areaMm2)
{
    SpecimenSet s;
    for (size_t i = 0; i < loads.size(); ++i)
        s.strengths[i] = areaMm2 > 0 && loads[i] > 0 ? text::roundHalfAway(loads[i] / areaMm2, 2) : 0;
    // Both means are over the specimens broken (load above 0).
    s.meanLoad = documents::meanOfReadings(loads).value_or(0);
    // Taken from the strengths already rounded to 2 decimals, not from the loads.
    s.meanStrength = documents::meanOfReadings(s.strengths).value_or(0);
    return s;
}

QString strengthLabel(double strength, bool hasArea)
{
    // A specimen not broken has no strength to show.
    return hasArea && strength > 0 ? text::fixedNumber(strength, 4, 1) : QString();
}

DateTexts dateTexts(const QDate &date)
{
    if (!date.isValid())
        return {QStringLiteral("     "), QStringLiteral("  "), QStringLiteral("  ")};
    return {QStringLiteral("%1").arg(date.year(), 5), QStringLiteral("%1").arg(date.month(), 2),
            QStringLiteral("%1").arg(date.day(), 2)};
}

}  // namespace vmz::admixture_water
