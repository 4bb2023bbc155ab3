#include "concrete/strength_calc.h"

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
    return qint64(std::llround(text::roundHalfAway(value, decimals) * std::pow(10.0, decimals)));
}

}  // namespace

CertificateSpec certificateSpec(const QString &type)
{
    CertificateSpec out;
    const int first = int(type.indexOf(QLatin1Char('-')));
    out.agg = first < 0 ? type : type.left(first);
    const int second = first < 0 ? -1 : int(type.indexOf(QLatin1Char('-'), first + 1));
    if (second < 0)
        return out;
    QString strength = type.mid(first + 1, second - first - 1);
    strength.replace(QLatin1Char('h'), QLatin1Char(' '));
    out.strength = text::leadingNumber(strength);
    out.slump = text::leadingNumber(QStringView(type).mid(second + 1));
    out.judgeable = true;
    return out;
}

QString slumpCriterionText(double nominalSlump)
{
    return text::fixedNumber(nominalSlump, 10, 0) + QStringLiteral("± 25 ㎜");
}

double meanOfMeasured(const std::array<double, 3> &set)
{
    int count = 0;
    double sum = 0;
    for (double v : set) {
        sum += v;
        if (v != 0)
            ++count;
    }
    return count == 0 ? 0 : text::roundHalfAway(sum / count, 1);
}

double registerSetMean(const std::array<double, 3> &set)
{
    return text::roundHalfAway((set[0] + set[1] + set[2]) / 3, 1);
}

QString registerLotText(double volume)
{
    return text::fixedNumber(volume, 5, 2).trimmed();
}

QString shipmentLotText(double volume)
{
    return text::fixedNumber(volume, 7, 2);
}

CertificateResult judgeCertificate(const QString &type, const CertificateReadings &r)
{
    CertificateResult out;
    out.spec = certificateSpec(type);
    out.slumpCriterion = slumpCriterionText(out.spec.slump);
    // An item: measured when one of its readings is above 0, judged against its window only
    // when it has one.
    const auto item = [](const std::array<double, 3> &readings, bool limited, auto outside) {
        bool any = false, bad = false;
        for (double v : readings)
            if (v > 0) {
                any = true;
                bad = bad || outside(v);
            }
        return itemState(any, limited, !bad);
    };
    const qint64 low = units(out.spec.slump - kSlumpWindow, 1), high = units(out.spec.slump + kSlumpWindow, 1);
    const ItemState slump = item(r.sl, out.spec.judgeable && out.spec.slump > 0,
                                 [&](double v) { return units(v, 1) < low || units(v, 1) > high; });
    const qint64 airLow = units(kNominalAir - kAirWindow, 1), airHigh = units(kNominalAir + kAirWindow, 1);
    const ItemState air = item(r.air, true, [&](double v) { return units(v, 1) < airLow || units(v, 1) > airHigh; });
    const qint64 yumHigh = units(kChlorideLimit, 3);
    const ItemState chloride = item(r.yum, true, [&](double v) { return units(v, 3) > yumHigh; });

    int sets = 0;
    double sum = 0;
    for (int k = 0; k < 3; ++k) {
        out.str7[k] = meanOfMeasured(r.s7[k]);
        out.str28[k] = meanOfMeasured(r.s28[k]);
        if (out.str28[k] != 0) {
            ++sets;
            sum += out.str28[k];
        }
    }
    out.total = sets == 0 ? 0 : text::roundHalfAway(sum / sets, 1);
    const ItemState strength = itemState(sets > 0, out.spec.judgeable && out.spec.strength > 0,
                                         units(out.total, 1) >= units(out.spec.strength, 1));
    out.slpan = verdictWord(slump, kCertificatePass, kCertificateFail, QString());
    out.airpan = verdictWord(air, kCertificatePass, kCertificateFail, QString());
    out.yumpan = verdictWord(chloride, kCertificatePass, kCertificateFail, QString());
    out.gang_pan = verdictWord(strength, kCertificatePass, kCertificateFail, QString());
    out.jong_pan = verdictWord(overallOf({slump, air, chloride, strength}), kCertificatePass, kCertificateFail);
    return out;
}

}  // namespace vmz::concrete
