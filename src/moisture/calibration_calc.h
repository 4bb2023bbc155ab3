#pragma once

#include <QString>

#include <array>

// The simple fine-aggregate moisture calibration (`PYOCHK`): the masses of sample plus water
// at the surface moistures 3, 6, 9 and 12 %, as the data text of its chart.
namespace vmz::moisture {

inline constexpr std::array<int, 4> kCalibrationMoistures = {3, 6, 9, 12};

// Two rows ended by CR LF, cells apart by TAB, each row opening on an empty cell: the
// moistures two wide ("\t 3\t 6\t 9\t12"), then the masses (g) seven wide with two decimals
// ("\t 500.00\t 510.50\t 521.25\t 532.00"). 0 gives "   0.00", 9999.99 "9999.99".
QString calibrationChartText(const std::array<double, 4> &masses);

}  // namespace vmz::moisture
