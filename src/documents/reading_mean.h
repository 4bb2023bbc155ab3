#pragma once

#include <initializer_list>
#include <optional>

// The mean of specimens, runs or batches as every form takes it: the mean of the readings
// made. Header only: the families' computations use it without the forms' library.
namespace vmz::documents {

// The mean of the values above 0: a box left blank, or a 0 where 0 cannot be a reading (a
// load, a strength, a mass), is no reading and is not counted. No reading, no mean.
template <class Range>
std::optional<double> meanOfReadings(const Range &values)
{
    double sum = 0;
    int made = 0;
    for (const double v : values)
        if (v > 0) {
            sum += v;
            ++made;
        }
    if (made == 0)
        return std::nullopt;
    return sum / made;
}

inline std::optional<double> meanOfReadings(std::initializer_list<double> values)
{
    return meanOfReadings<std::initializer_list<double>>(values);
}

}  // namespace vmz::documents
