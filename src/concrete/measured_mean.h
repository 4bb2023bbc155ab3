#pragma once

#include "platform/text/number_text.h"

#include <initializer_list>
#include <optional>

namespace vmz::concrete {

// The mean of the specimens, runs or readings measured: a value not above 0 was not measured
// and counts for nothing (a strength, a load, a slump or an air content is never 0). Rounded
// half away from zero to `decimals`; none measured gives no mean.
template <class Values>
std::optional<double> measuredMean(const Values &values, int decimals)
{
    int count = 0;
    double sum = 0;
    for (const double v : values)
        if (v > 0) {
            ++count;
            sum += v;
        }
    if (count == 0)
        return std::nullopt;
    return text::roundHalfAway(sum / count, decimals);
}

inline std::optional<double> measuredMean(std::initializer_list<double> values, int decimals)
{
    return measuredMean<std::initializer_list<double>>(values, decimals);
}

}  // namespace vmz::concrete
