#include "aggregate/newgr5_calc.h"

namespace vmz::aggregate {

GradingResult gradeNewgr5(const Newgr5Record &record, const std::optional<SpecRow> &spec,
                          const QList<CurveRow> &curve)
{
    GradingInput in;
    in.sheet = GradingSheet::Newgr5;
    in.jr = QList<double>(record.jr.begin(), record.jr.end());
    in.spec = spec;
    in.agg = record.agg;
    in.curve = curve;
    return gradeSieves(in);
}

std::optional<double> passingForRetained(double retained)
{
    if (!(retained > 0))
        return std::nullopt;
    return roundDecimal(100 - retained, 1);
}

std::optional<std::array<double, kNewgr5Sieves + 1>> totalBackCalculation(
    double total, const std::array<double, kNewgr5Sieves> &retainedShown)
{
    if (!(total > 0))
        return std::nullopt;
    std::array<double, kNewgr5Sieves + 1> masses{};
    double given = 0;
    for (size_t i = 0; i < retainedShown.size(); ++i) {
        masses[i] = roundDecimal(total * retainedShown[i] / 100 - given, 1);
        given = roundDecimal(given + masses[i], 1);
    }
    masses[kNewgr5Sieves] = roundDecimal(total - given, 1);
    return masses;
}

}  // namespace vmz::aggregate
