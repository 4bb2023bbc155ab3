/*
 * Turns a certificate's raw readings into set means, display texts and verdicts. judgeCertificate
 * drives the rest: it first parses the specification, because the slump window and the strength
 * bound come from it, then judges slump, air and chloride reading by reading, and strength on one
 * overall mean. Each item becomes an ItemState, which gives both its own word and its share in the
 * overall verdict. Comparisons run on whole numbers from units(), not on the doubles themselves.
 */
#include "concrete/strength_calc.h"

#include "concrete/measured_mean.h"
#include "documents/item_verdict.h"
#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::concrete {

using documents::itemState;
using documents::ItemState;
using documents::Overall;
using documents::overallOf;
using documents::verdictWord;
namespace {

// A value in whole units of 10^-decimals, so that comparisons are exact.
qint64 units(double value, int decimals)
{
    // llround drops the binary residue left by the multiplication: a limit of 0.3 at 3 decimals
    // becomes exactly 300.
    return qint64(std::llround(text::roundHalfAway(value, decimals) * std::pow(10.0, decimals)));
}

}  // namespace

CertificateSpec certificateSpec(const QString &type)
{
    CertificateSpec out;
    const int first = int(type.indexOf(QLatin1Char('-')));
    out.agg = first < 0 ? type : type.left(first);
    const int second = first < 0 ? -1 : int(type.indexOf(QLatin1Char('-'), first + 1));
    // "25-24" ends here with agg "25", strength and slump 0 and judgeable false.
    if (second < 0)
        return out;
    QString strength = type.mid(first + 1, second - first - 1);
    strength.replace(QLatin1Char('h'), QLatin1Char(' '));
    out.strength = text::leadingNumber(strength);
    out.slump = text::leadingNumber(QStringView(type).mid(second + 1));
    out.judgeable = true;
    return out;
}

CertificateLimits certificateLimits(double gi_sl1, double gi_a, double gi_a1, double gi_y)
{
    // Starts from the defaults and overwrites only with entries above 0, so a negative entry also
    // leaves its default in place.
    CertificateLimits l;
    if (gi_sl1 > 0)
        l.slumpWindow = gi_sl1;
    if (gi_a > 0)
        l.air = gi_a;
    if (gi_a1 > 0)
        l.airWindow = gi_a1;
    if (gi_y > 0)
        l.chloride = gi_y;
    return l;
}

QString slumpCriterionText(double nominalSlump, double window)
{
    if (nominalSlump <= 0)
        return QString();
    return text::fixedNumber(nominalSlump, 10, 0) + QStringLiteral("± ") + text::plainNumber(window)
           + QStringLiteral(" ㎜");
}

double meanOfMeasured(const std::array<double, 3> &set)
{
    return measuredMean(set, 1).value_or(0);
}

double registerSetMean(const std::array<double, 3> &set)
{
    return meanOfMeasured(set);
}

QString registerLotText(double volume)
{
    return text::fixedNumber(volume, 5, 2).trimmed();
}

QString shipmentLotText(double volume)
{
    return text::fixedNumber(volume, 7, 2);
}

CertificateResult judgeCertificate(const QString &type, const CertificateReadings &r, const CertificateLimits &limits)
{
    CertificateResult out;
    out.spec = certificateSpec(type);
    out.slumpCriterion = slumpCriterionText(out.spec.slump, limits.slumpWindow);
    // An item: measured when one of its readings is above 0, judged against its window only
    // when it has one.
    const auto item = [](const std::array<double, 3> &readings, bool limited, auto outside) {
        bool any = false, bad = false;
        for (double v : readings)
            if (v > 0) {
                any = true;
                // One reading outside fails the item, whatever the others are; a reading of 0 is
                // skipped, so it neither fails the item nor counts as measured.
                bad = bad || outside(v);
            }
        return itemState(any, limited, !bad);
    };
    // Both bounds are inclusive. For 150 ± 25 they are 1250 and 1750 tenths: 175.04 rounds to 1750
    // and passes, 175.1 gives 1751 and fails.
    const qint64 low = units(out.spec.slump - limits.slumpWindow, 1);
    const qint64 high = units(out.spec.slump + limits.slumpWindow, 1);
    // Without a nominal slump the bounds above centre on 0 and mean nothing, so the item is passed
    // on as having no limit.
    const ItemState slump = item(r.sl, out.spec.judgeable && out.spec.slump > 0,
                                 [&](double v) { return units(v, 1) < low || units(v, 1) > high; });
    const qint64 airLow = units(limits.air - limits.airWindow, 1), airHigh = units(limits.air + limits.airWindow, 1);
    const ItemState air = item(r.air, true, [&](double v) { return units(v, 1) < airLow || units(v, 1) > airHigh; });
    // Chloride has an upper limit only, and a reading equal to it passes.
    const qint64 yumHigh = units(limits.chloride, 3);
    const ItemState chloride = item(r.yum, true, [&](double v) { return units(v, 3) > yumHigh; });

    int sets = 0;
    double sum = 0;
    for (int k = 0; k < 3; ++k) {
        out.str7[k] = meanOfMeasured(r.s7[k]);
        out.str28[k] = meanOfMeasured(r.s28[k]);
        // A set without specimens has mean 0 and must stay out of the divisor: 24.1, 24.3 and an
        // empty set give 24.2, not 16.1.
        if (out.str28[k] != 0) {
            ++sets;
            sum += out.str28[k];
        }
    }
    out.total = sets == 0 ? 0 : text::roundHalfAway(sum / sets, 1);
    // Strength rests on the 28-day total alone; the str7 means are reported but not judged. The
    // total is compared at the 1 decimal it was rounded to, and one equal to the nominal strength
    // passes.
    const ItemState strength = itemState(sets > 0, out.spec.judgeable && out.spec.strength > 0,
                                         units(out.total, 1) >= units(out.spec.strength, 1));
    out.slpan = verdictWord(slump, kCertificatePass, kCertificateFail, QString());
    out.airpan = verdictWord(air, kCertificatePass, kCertificateFail, QString());
    out.yumpan = verdictWord(chloride, kCertificatePass, kCertificateFail, QString());
    out.gang_pan = verdictWord(strength, kCertificatePass, kCertificateFail, QString());
    // The certificate's overall verdict needs its strength judged, besides every item with a limit.
    out.jong_pan = verdictWord(certificateOverall(strength, {slump, air, chloride, strength}), kCertificatePass,
                               kCertificateFail);
    return out;
}

}  // namespace vmz::concrete
