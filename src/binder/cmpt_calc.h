#pragma once

#include <QDate>
#include <QString>
#include <array>

// The cement mortar compressive strength: three 50 mm cubes at 3, 7 and 28 days.
namespace vmz::binder {

struct CmptResult {
    std::array<double, 9> strengths{};     // load / 2500 (MPa), unrounded
    // Over the cubes of an age broken (load above 0); 0 when none was.
    std::array<double, 3> meanLoads{};
    std::array<double, 3> meanStrengths{};
};

CmptResult computeCmpt(const std::array<double, 9> &loads);

// The days of an age's test: the making date plus 3, 7 and 28 days.
inline constexpr std::array<int, 3> kCmptAges = {3, 7, 28};

// Year as text of width 5, month and day of width 2, right-aligned without leading zeros
// (" 2018", " 2", " 2"); blanks for an empty date.
std::array<QString, 3> cmptDateParts(const QDate &date);

}  // namespace vmz::binder
