#pragma once

#include "aggregate/grading_calc.h"

#include <QList>
#include <QString>
#include <array>
#include <initializer_list>
#include <utility>

// Specification rows and mass sets shared by the aggregate computation tests.
namespace vmz::aggregate::test {

// A specification row with (upper, lower) passing limits for positions 1, 2, ...
inline SpecRow spec(const QString &name, std::initializer_list<std::pair<double, double>> limits)
{
    SpecRow row;
    row.code = QStringLiteral("0001");
    row.name = name;
    size_t i = 0;
    for (const auto &[upper, lower] : limits) {
        row.SA[i] = upper;
        row.HA[i] = lower;
        ++i;
    }
    return row;
}

// The usual band of a natural sand: 10 mm 100-100, 5 mm 95-100, 2.5 mm 80-100,
// 1.25 mm 50-85, 0.6 mm 25-60, 0.3 mm 10-30, 0.15 mm 2-10.
inline SpecRow sandSpec(const QString &name = QStringLiteral("잔골재"))
{
    return spec(name, {{100, 100}, {100, 95}, {100, 80}, {85, 50}, {60, 25}, {30, 10}, {10, 2}});
}

// A band every grading lies in (upper 100, lower 0 on all seven sieves): only the FM judges.
inline SpecRow openSandSpec(const QString &name = QStringLiteral("잔골재"))
{
    return spec(name, {{100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}});
}

// Fine masses (7 sieves and the pan) of a 1000 g sample from the cumulative retained masses
// on the seven sieves; each 1 g of them is 0.1 % cumulative retained.
inline std::array<double, 8> fineFromCumulative(const std::array<double, 7> &cumulative)
{
    std::array<double, 8> masses{};
    double before = 0;
    for (size_t i = 0; i < 7; ++i) {
        masses[i] = cumulative[i] - before;
        before = cumulative[i];
    }
    masses[7] = 1000 - before;
    return masses;
}

// The masses of the fine worked example: 0, 20, 130, 230, 240, 230, 110 g, 40 g in the pan.
inline constexpr std::array<double, 8> kWorkedFineMasses{0, 20, 130, 230, 240, 230, 110, 40};

inline QList<double> listOf(std::initializer_list<double> values)
{
    return QList<double>(values);
}

template <size_t N>
QList<double> listOf(const std::array<double, N> &values)
{
    return QList<double>(values.begin(), values.end());
}

}  // namespace vmz::aggregate::test
