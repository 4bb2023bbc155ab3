#pragma once

#include "documents/reading_mean.h"
#include "platform/text/number_text.h"

#include <initializer_list>
#include <optional>

namespace vmz::concrete {

// The mean of the specimens, runs or readings measured (documents::meanOfReadings: a value not
// above 0 was not measured; a strength, a load, a slump or an air content is never 0), rounded
// half away from zero to `decimals`; none measured gives no mean.
template <class Values>
std::optional<double> measuredMean(const Values &values, int decimals)
{
    const std::optional<double> mean = documents::meanOfReadings(values);
    if (!mean)
        return std::nullopt;
    return text::roundHalfAway(*mean, decimals);
}

inline std::optional<double> measuredMean(std::initializer_list<double> values, int decimals)
{
    return measuredMean<std::initializer_list<double>>(values, decimals);
}

}  // namespace vmz::concrete
