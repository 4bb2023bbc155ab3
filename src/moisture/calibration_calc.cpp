#include "moisture/calibration_calc.h"

#include "platform/text/number_text.h"

namespace vmz::moisture {

QString calibrationChartText(const std::array<double, 4> &masses)
{
    QString categories, values;
    for (size_t i = 0; i < masses.size(); ++i) {
        categories += u'\t' + text::fixedNumber(kCalibrationMoistures[i], 2, 0);
        values += u'\t' + text::fixedNumber(masses[i], 7, 2);
    }
    return categories + QStringLiteral("\r\n") + values + QStringLiteral("\r\n");
}

}  // namespace vmz::moisture
