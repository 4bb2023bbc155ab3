#include "moisture/oven_moisture_calc.h"

#include "platform/text/number_text.h"

namespace vmz::moisture {

SurfaceWaterResult surfaceWater(const SurfaceWaterRun &run)
{
    SurfaceWaterResult r;
    r.absorption = run.B == 0 ? 0.0 : text::roundHalfAway((run.A - run.B) / run.B * 100, 2);
    r.moisture = run.D == 0 ? 0.0 : text::roundHalfAway((run.C - run.D) / run.D * 100, 1);
    r.surfaceText = r.absorption <= -100
                        ? QStringLiteral("    ")
                        : surfaceWaterText((r.moisture - r.absorption) * 1 / (1 + r.absorption / 100));
    return r;
}

QString surfaceWaterText(double s)
{
    return text::fixedNumber(s, 4, 1);
}

double moistureFor(double a, double s)
{
    return s * (1 + a / 100) + a;
}

std::optional<DryMasses> dryMassesFor(double A, double C, double a, double s)
{
    const double m = moistureFor(a, s);
    if (a <= -100 || m <= -100)
        return std::nullopt;
    return DryMasses{A / (1 + a / 100), C / (1 + m / 100)};
}

}  // namespace vmz::moisture
