#include "concrete/washout_calc.h"

#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::concrete {
namespace {

using text::fixedNumber;
using text::leadingNumber;
using text::roundHalfAway;

double whole(double v)
{
    return roundHalfAway(v, 0);
}

// density / (density - 1): 0 for a density of 0 or 1, where the factor means nothing.
double inWaterFactor(double density)
{
    return (density == 0 || density == 1) ? 0 : density / (density - 1);
}

Deviation percentOff(double result, const QString &reference, int decimals)
{
    const double ref = leadingNumber(reference);
    Deviation d;
    d.text = fixedNumber(ref == 0 ? 0 : roundHalfAway((result - ref) / ref * 100, decimals), 5, decimals);
    d.value = leadingNumber(d.text);
    return d;
}

}  // namespace

WashReference washReference(const WashMix &m)
{
    WashReference r;
    const double c = m.cement + m.cement2 + m.cement3;
    const double s = m.sand + m.sand2 + m.sand3;
    const double g = m.g19 + m.g25 + m.g40 + m.g13;
    const double w = m.water + m.water2;
    double adm = 0;
    for (double a : m.adm)
        adm += a;
    r.UUTW = fixedNumber(c + s + g + w, 5, 0);
    r.C1 = fixedNumber(c, 4, 0);
    r.S1 = fixedNumber(s, 4, 0);
    r.g1 = fixedNumber(g, 4, 0);
    r.W1 = fixedNumber(w, 4, 0);
    r.AAD = fixedNumber(adm, 5, 2);
    r.SSA = fixedNumber(m.sa, 4, 1);
    r.wwc = fixedNumber(m.wc, 4, 1);
    r.t1 = fixedNumber(s, 3, 0);
    r.t2 = fixedNumber(leadingNumber(m.gmax) == 25 ? m.g25 : m.g40, 4, 0);
    return r;
}

WashResult washOut(const WashReadings &in, const WashReference &ref, int decimals)
{
    WashResult r;
    if (in.m3 != 0) {
        r.m5 = whole(in.m4 / in.m3 * 1000);
        r.m7 = whole(in.m6 / in.m3 * 1000);
    }
    r.m8 = r.m5 - r.m7;
    r.m11 = in.m9 - in.m10;
    r.m14 = whole((in.m12 - in.m13) * inWaterFactor(in.m1));
    r.m15 = whole(in.m13 * inWaterFactor(in.m2));
    r.m16 = r.m11 - (r.m14 + r.m15);
    if (r.m11 != 0) {
        r.mc = whole(r.m8 * r.m14 / r.m11);
        r.ms = whole(r.m8 * r.m15 / r.m11);
        r.mw = whole(r.m8 * r.m16 / r.m11);
    }
    r.mg = r.m7;
    r.mwc = r.m14 != 0 ? roundHalfAway(r.m16 / r.m14 * 100, 1) : 0;
    r.msa = (r.ms + r.mg) != 0 ? roundHalfAway(r.ms / (r.ms + r.mg) * 100, 1) : 0;
    r.oc = percentOff(r.mc, ref.C1, decimals);
    r.os = percentOff(r.ms, ref.S1, decimals);
    r.og = percentOff(r.mg, ref.g1, decimals);
    r.ow = percentOff(r.mw, ref.W1, decimals);
    r.od.text = fixedNumber(r.m5 - leadingNumber(ref.UUTW), 5, 0);
    r.od.value = leadingNumber(r.od.text);

    // A result stands only on readings typed (a mass of 0 is none) and, for a deviation, on
    // a reference the mix gives.
    const bool m5 = in.m3 != 0 && in.m4 != 0, m7 = in.m3 != 0 && in.m6 != 0, m8 = m5 && m7;
    // A density of 0 or 1 gives no mass in water; a mortar of no mass shares out nothing.
    const bool m11 = in.m9 != 0, m14 = in.m12 != 0 && inWaterFactor(in.m1) != 0;
    const bool m15 = in.m13 != 0 && inWaterFactor(in.m2) != 0, m16 = m11 && m14 && m15;
    const bool mortar = m8 && m11 && r.m11 != 0;
    const bool mc = mortar && m14, ms = mortar && m15, mw = mortar && m16;
    const auto given = [](const QString &reference) { return leadingNumber(reference) != 0; };
    const struct {
        const char *name;
        bool measured;
        double *value;
        Deviation *deviation;
    } results[] = {{"m5", m5, &r.m5, nullptr},   {"m7", m7, &r.m7, nullptr},
                   {"m8", m8, &r.m8, nullptr},   {"m11", m11, &r.m11, nullptr},
                   {"m14", m14, &r.m14, nullptr}, {"m15", m15, &r.m15, nullptr},
                   {"m16", m16, &r.m16, nullptr}, {"mc", mc, &r.mc, nullptr},
                   {"ms", ms, &r.ms, nullptr},   {"mg", m7, &r.mg, nullptr},
                   {"mw", mw, &r.mw, nullptr},   {"mwc", m16 && m14, &r.mwc, nullptr},
                   {"msa", ms && m7, &r.msa, nullptr},
                   {"oc", mc && given(ref.C1), nullptr, &r.oc},
                   {"os", ms && given(ref.S1), nullptr, &r.os},
                   {"og", m7 && given(ref.g1), nullptr, &r.og},
                   {"ow", mw && given(ref.W1), nullptr, &r.ow},
                   {"od", m5 && given(ref.UUTW), nullptr, &r.od}};
    for (const auto &x : results) {
        if (x.measured)
            continue;
        r.unmeasured << QString::fromLatin1(x.name);
        if (x.value)
            *x.value = 0;
        if (x.deviation)
            *x.deviation = Deviation{};
    }
    return r;
}

std::optional<WashBackCalc> washBackCalc(const WashTargets &t, const WashReadings &in)
{
    const double c = whole(t.oc * t.c1 / 100 + t.c1);
    const double s = whole(t.os * t.s1 / 100 + t.s1);
    const double g = whole(t.og * t.g1 / 100 + t.g1);
    const double w = whole(t.ow * t.w1 / 100 + t.w1);
    if (c < 0 || s < 0 || g < 0 || w < 0)
        return std::nullopt;  // below -100 %: no sample holds less than nothing
    const double u = c + s + g + w;
    WashBackCalc r;
    r.m4 = roundHalfAway(in.m3 * u / 1000, 3);
    r.m6 = roundHalfAway(g * in.m3 / 1000, 3);
    const double m7 = in.m3 != 0 ? whole(r.m6 / in.m3 * 1000) : 0;
    double m8 = u - m7;
    if (m8 == 0)
        m8 = 1;
    const double m11 = whole(in.m9 - in.m10);
    const double m14 = whole(c * m11 / m8);
    const double m15 = whole(s * m11 / m8);
    // The factor (density - 1) / density; 0 for a density of 0 (not entered).
    const auto outOfWater = [](double density) { return density != 0 ? (density - 1) / density : 0; };
    r.m13 = whole(m15 * outOfWater(in.m2));
    r.m12 = whole(m14 * outOfWater(in.m1) + r.m13);
    for (double v : {r.m4, r.m6, r.m12, r.m13})
        if (!std::isfinite(v) || v < 0)
            return std::nullopt;
    return r;
}

QStringList washBackCalcMissing(const WashReadings &in)
{
    QStringList missing;
    if (in.m1 <= 1)
        missing << QStringLiteral("m1");
    if (in.m2 <= 1)
        missing << QStringLiteral("m2");
    if (in.m3 <= 0)
        missing << QStringLiteral("m3");
    if (in.m9 <= 0 || in.m9 <= in.m10)
        missing << QStringLiteral("m9");
    return missing;
}

}  // namespace vmz::concrete
