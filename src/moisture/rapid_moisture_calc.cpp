#include "moisture/rapid_moisture_calc.h"

#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::moisture {

using text::roundHalfAway;

PycnoResult computePycno(const PycnoReadings &r, double density)
{
    PycnoResult out;
    if (r.A != 0 && r.B != 0 && r.C != 0)
        out.D = hold(r.A + r.B - r.C, 6, 1);
    if (density == 0 || r.B == 0)
        return out;
    out.E = hold(roundHalfAway(r.B / density, 2), 6, 2);
    if (!out.D)
        return out;
    const double d = out.D->value, e = out.E->value;
    if (r.B != d)
        out.P1 = hold(roundHalfAway((d - e) / (r.B - d) * 100, 1), 6, 1);
    if (r.B != e)
        out.P2 = hold(roundHalfAway((d - e) / (r.B - e) * 100, 1), 6, 1);
    return out;
}

PycnoTest computePycnoTest(const std::optional<Held> &first, const std::optional<Held> &second)
{
    PycnoTest out;
    if (!first || !second)
        return out;
    out.spread = hold(std::fabs(first->value - second->value), 6, 1);
    out.mean = hold(text::meanHalfAway({first->value, second->value}, 1), 6, 1);
    return out;
}

MeterResult computeMeter(double first, double second)
{
    MeterResult out;
    if (first == 0 && second == 0)
        return out;
    if (first != 0 && second != 0)
        out.spread = hold(std::fabs(first - second), 5, 2);
    const int read = (first != 0) + (second != 0);
    out.mean = hold(roundHalfAway(std::fabs(first + second) / read, 2), 5, 2);
    return out;
}

QString densityText(double density)
{
    return text::fixedNumber(density, 5, 3);
}

PycnoBack backPycnoTest(const std::array<PycnoRunIn, 2> &runs, double density, double X, double R,
                        const std::array<double, 2> &draws)
{
    PycnoBack out;
    if (density == 0) {
        out.refused = PycnoRefusal::NoDensity;
        return out;
    }
    const double targets[2] = {X, X + R};
    for (int i = 0; i < 2; ++i)
        if (roundHalfAway(targets[i], 10) == -100) {
            out.refused = PycnoRefusal::NoSolution;
            return out;
        }
    constexpr double kWidest = 9999.9;
    for (int i = 0; i < 2; ++i) {
        const PycnoRunIn &run = runs[static_cast<size_t>(i)];
        double B = run.B;
        if (run.timed)
            B = roundHalfAway(B + 30 * draws[static_cast<size_t>(i)], 1);
        const double a = roundHalfAway(run.A, 1), b = roundHalfAway(B, 1);
        const QString carried = text::fixedNumber(B / density, 6, 3);
        if (carried.contains(u'*')) {
            out.refused = PycnoRefusal::OutOfRange;
            out.runs = {};
            return out;
        }
        const double e = text::leadingNumber(carried);
        const double p = targets[i];
        const double d = roundHalfAway((p * b / 100 + e) / (1 + p / 100), 1);
        const double c = roundHalfAway(a + b - d, 1);
        if (!std::isfinite(c) || c < 0 || c > kWidest || b < 0 || b > kWidest) {
            out.refused = PycnoRefusal::OutOfRange;
            out.runs = {};
            return out;
        }
        out.runs[static_cast<size_t>(i)] = {b, c};
    }
    return out;
}

}  // namespace vmz::moisture
