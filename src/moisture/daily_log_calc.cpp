#include "moisture/daily_log_calc.h"

#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::moisture {

using text::roundHalfAway;

Held hold(double value, int width, int decimals)
{
    Held h;
    h.text = text::fixedNumber(value, width, decimals);
    const QString full = text::fixedNumber(value, width + 20, decimals).trimmed();
    // A text that holds every decimal reads back as the number; one that overflowed keeps the
    // rounded number, never the asterisks' 0 or the cut decimals.
    h.value = h.text.trimmed() == full ? text::leadingNumber(h.text) : roundHalfAway(value, decimals);
    return h;
}

bool timeIsEmpty(QStringView time)
{
    for (const QChar c : time)
        if (c.isDigit())
            return false;
    return true;
}

namespace {

double orZero(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

}  // namespace

FineResult computeFine(const FineReadings &r, int hon)
{
    FineResult out;
    out.D = hold(r.B + r.C - r.W, 6, 1);
    out.E = hold(r.G != 0 ? roundHalfAway(r.B / r.G, 2) : 0.0, 6, 2);
    double p = 0;
    if (r.B != 0) {
        const double d = out.D.value, e = out.E.value;
        const double denominator = hon == 1 ? r.B - d : r.B - e;
        p = denominator != 0 ? orZero((d - e) / denominator * 100) : 0.0;
    }
    out.P = hold(roundHalfAway(p, 1), 4, 1);
    return out;
}

CoarseResult computeCoarse(const CoarseReadings &r)
{
    CoarseResult out;
    if (r.gdx == 0 || r.gcx == 0 || r.gdx == 1) {
        out.N = hold(0, 6, 1);
        out.P = hold(0, 6, 1);
        return out;
    }
    out.N = hold(roundHalfAway(r.gcx * r.gdx / (r.gdx - 1), 2), 6, 1);
    const double n = out.N.value;
    out.P = hold(n != 0 ? roundHalfAway(orZero((r.gbx - n) / n * 100), 1) : 0.0, 4, 1);
    return out;
}

FiveMmResult computeFiveMm(double jax, double jbx)
{
    FiveMmResult out;
    out.cho = roundHalfAway(jax + jbx, 1);
    const double total = jax + jbx;
    if (total > 0) {
        out.passing = hold(roundHalfAway(jax / total * 100, 1), 5, 1);
        out.residue = hold(100 - out.passing.value, 5, 1);
    } else {
        out.passing = hold(0, 5, 1);
        out.residue = hold(0, 5, 1);
    }
    return out;
}

bool itemIsSand(int item)
{
    return item < 5 || item > 8;
}

std::optional<FiveMmBack> backFiveMm(int item, double jp, double r)
{
    if (!(jp >= 0 && jp <= 100))
        return std::nullopt;
    FiveMmBack b;
    const double base = itemIsSand(item) ? 510 : item <= 6 ? 5100 : 5200;
    const double span = itemIsSand(item) ? 10 : 150;
    b.cho = roundHalfAway(base + span * r, 1);
    const double share = roundHalfAway(b.cho * jp / 100, 1);
    const double rest = roundHalfAway(b.cho - share, 1);
    if (itemIsSand(item)) {
        b.jbx = share;
        b.jax = rest;
    } else {
        b.jax = share;
        b.jbx = rest;
    }
    return b;
}

std::optional<FineBack> backFine(double typedC, double G, double P, int hon, double r1, double r2)
{
    const double p = roundHalfAway(P, 1);
    if (hon == 1 && p == -100)
        return std::nullopt;
    FineBack b;
    b.B = roundHalfAway(403 + 20 * r1, 1);
    b.C = roundHalfAway(std::trunc(typedC) + std::fabs(r2 - 0.5), 1);
    b.E = G != 0 ? roundHalfAway(b.B / G, 2) : 0.0;
    const double d = hon == 1 ? (b.B * p / 100 + b.E) / (1 + p / 100) : p * (b.B - b.E) / 100 + b.E;
    b.D = roundHalfAway(d, 1);
    b.W = roundHalfAway(b.B + b.C - b.D, 1);
    return b;
}

std::optional<CoarseBack> backCoarse(double gdx, double gp, double r)
{
    if (gdx == 0 || !(gp > -100))
        return std::nullopt;
    CoarseBack b;
    b.gbx = roundHalfAway(3010 + 20 * r, 1);
    const double m = b.gbx * 100 / (gp + 100);
    b.gcx = hold(roundHalfAway(m / gdx * (gdx - 1), 1), 6, 1).value;
    return b;
}

}  // namespace vmz::moisture
