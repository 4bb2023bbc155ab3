#include "moisture/oven_moisture_calc.h"

#include "platform/text/number_text.h"

namespace vmz::moisture {

bool counts(const OvenRepetition &r)
{
    return r.m != 0 && r.mD != 0;
}

OvenResult ovenMoisture(const OvenRepetitions &reps, double Q)
{
    using text::meanHalfAway;
    using text::roundHalfAway;
    OvenResult r;
    const bool a = counts(reps[0]), b = counts(reps[1]);
    for (int i = 0; i < 2; ++i) {
        if (!counts(reps[size_t(i)]))
            continue;
        const OvenRepetition &rep = reps[size_t(i)];
        r.Z[size_t(i)] = roundHalfAway((rep.m - rep.mD) / rep.mD * 100, 2);
        r.S[size_t(i)] = roundHalfAway((r.Z[size_t(i)] - Q) * (1 / (1 + Q / 100)), 1);
    }
    r.Zmean = a && b ? meanHalfAway({r.Z[0], r.Z[1]}, 2) : a ? r.Z[0] : r.Z[1];
    r.Smean = a && b ? meanHalfAway({r.S[0], r.S[1]}, 1) : a ? r.S[0] : r.S[1];
    for (int i = 0; i < 2; ++i) {
        if (!counts(reps[size_t(i)]))
            continue;
        // Differences of rounded values; rounded only to drop the binary noise.
        r.Zdev[size_t(i)] = roundHalfAway(r.Z[size_t(i)] - r.Zmean, 2);
        r.Sdev[size_t(i)] = roundHalfAway(r.S[size_t(i)] - r.Smean, 1);
    }
    return r;
}

std::optional<OvenBackCalc> ovenDryMasses(const OvenRepetitions &reps, double Q, double S,
                                          const std::array<double, 2> &shownZdev)
{
    OvenBackCalc out;
    out.Zprime = text::roundHalfAway(S * (1 + Q / 100) + Q, 2);
    for (int i = 0; i < 2; ++i) {
        const double m = reps[size_t(i)].m;
        if (m == 0)
            continue;
        const double Z = out.Zprime + shownZdev[size_t(i)];
        if (Z <= -100)
            return std::nullopt;
        out.mD[size_t(i)] = text::roundHalfAway(m / (1 + Z / 100), 1);
    }
    return out;
}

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
