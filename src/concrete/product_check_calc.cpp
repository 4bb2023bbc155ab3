#include "concrete/product_check_calc.h"

#include "platform/text/number_text.h"

#include <QStringList>

#include <cmath>
#include <numbers>

namespace vmz::concrete {
namespace {

using text::fixedNumber;
using text::leadingNumber;
using text::roundHalfAway;

// A value at `decimals` as a whole number of its last place (4.5 at 1 -> 45).
long long scaled(double value, int decimals)
{
    return std::llround(roundHalfAway(value, decimals) * std::pow(10.0, decimals));
}

// The parts of a specification text between its "-", or nothing with fewer than two.
std::optional<QStringList> typeParts(const QString &type)
{
    const QStringList parts = type.split(u'-');
    if (parts.size() < 3)
        return std::nullopt;
    return parts;
}

// Whether `reading` lies within nominal ± tolerance at `decimals`; nothing for no reading.
QString withinTolerance(double reading, double nominal, double tolerance, int decimals)
{
    if (scaled(reading, decimals) == 0)
        return {};
    const long long r = scaled(reading, decimals), n = scaled(nominal, decimals), t = scaled(tolerance, decimals);
    return (r > n + t || r < n - t) ? kItemFail : kItemPass;
}

QString notAbove(double reading, double limit, int decimals)
{
    if (scaled(reading, decimals) == 0)
        return {};
    return scaled(reading, decimals) > scaled(limit, decimals) ? kItemFail : kItemPass;
}

// A mean text against the nominal strength times factor/10, in tenths; nothing for a mean
// of 0 or no nominal strength.
bool meanFails(const QString &meanText, double nominal, int factor)
{
    return scaled(leadingNumber(meanText), 1) * 10 < scaled(nominal, 1) * factor;
}

// The overall word over item verdicts: fail when any failed, pass when any passed, else "".
struct Overall {
    bool judged = false, failed = false;
    void add(const QString &verdict)
    {
        if (verdict.isEmpty())
            return;
        judged = true;
        failed = failed || verdict == kItemFail;
    }
    QString word(const QString &pass) const { return !judged ? QString() : failed ? kItemFail : pass; }
};

}  // namespace

std::optional<double> nominalStrengthOfType(const QString &type)
{
    const auto parts = typeParts(type);
    if (!parts)
        return std::nullopt;
    return leadingNumber(parts->at(1));
}

std::optional<double> nominalSlumpOfType(const QString &type)
{
    const auto parts = typeParts(type);
    if (!parts)
        return std::nullopt;
    return leadingNumber(parts->at(2));
}

std::optional<double> logSlumpOfType(const QString &type)
{
    if (!typeParts(type))
        return std::nullopt;
    QString last = type.trimmed().right(3);
    // A two-digit slump leaves its "-" among the last three characters ("-80"): not a sign.
    last = last.mid(last.lastIndexOf(u'-') + 1);
    return leadingNumber(last);
}

QString meanOfThreeText(double a, double b, double c)
{
    return fixedNumber((a + b + c) / 3.0, 5, 1);
}

InspectionResult inspectProductRow(const InspectionRow &row)
{
    InspectionResult r;
    const auto slump = nominalSlumpOfType(row.type);
    const auto strength = nominalStrengthOfType(row.type);
    r.z1 = slump.value_or(0);
    r.av7 = meanOfThreeText(row.s7[0], row.s7[1], row.s7[2]);
    r.av28 = meanOfThreeText(row.s28[0], row.s28[1], row.s28[2]);
    if (slump)
        r.slump = withinTolerance(row.sl, r.z1, row.sh1, 0);
    r.air = withinTolerance(row.air, row.z2, row.sh2, 1);
    if (strength && scaled(leadingNumber(r.av28), 1) > 0)
        r.strength = meanFails(r.av28, *strength, 10) ? kItemFail : kItemPass;
    r.chloride = notAbove(row.yum, row.z3, 3);
    Overall overall;
    for (const QString *v : {&r.slump, &r.air, &r.strength, &r.chloride})
        overall.add(*v);
    r.pan = overall.word(QStringLiteral("합   격"));
    return r;
}

ProcessLogResult judgeProcessLog(const ProcessLogInput &in)
{
    ProcessLogResult r;
    const auto slump = logSlumpOfType(in.type);
    const auto strength = nominalStrengthOfType(in.type);
    r.z1 = slump.value_or(0);
    r.av7 = meanOfThreeText(in.s7[0], in.s7[1], in.s7[2]);
    for (int k = 0; k < 3; ++k)
        r.av28[k] = meanOfThreeText(in.s28[k][0], in.s28[k][1], in.s28[k][2]);

    Overall overall;
    for (int k = 0; k < 3; ++k) {
        r.sl_pyung += in.sl[k] > 0;
        r.air_pyung += in.air[k] > 0;
        r.yum_pyung += in.yum[k] > 0;
        r.av28_pyung += leadingNumber(r.av28[k]) > 0;
        if (slump)
            r.pan1[k] = withinTolerance(in.sl[k], r.z1, in.sh1, 0);
        r.pan2[k] = withinTolerance(in.air[k], in.z2, in.sh2, 1);
        r.pan5[k] = notAbove(in.yum[k], in.z3, 3);
        if (strength && scaled(leadingNumber(r.av28[k]), 1) > 0)
            r.pan4[k] = meanFails(r.av28[k], *strength, 10) ? kItemFail : kItemPass;
        for (const QString *v : {&r.pan1[k], &r.pan2[k], &r.pan4[k], &r.pan5[k]})
            overall.add(*v);
        // Temperature: no item verdict, but the document fails outside a bound above 0.
        const long long t = scaled(in.ondo[k], 1);
        if (t != 0 && (in.sh4 > 0 || in.z4 > 0)) {
            const bool low = in.sh4 > 0 && t < scaled(in.sh4, 1);
            const bool high = in.z4 > 0 && t > scaled(in.z4, 1);
            overall.add(low || high ? kItemFail : kItemPass);
        }
    }
    if (strength && scaled(leadingNumber(r.av7), 1) > 0) {
        r.pan3 = meanFails(r.av7, *strength, 7) ? kItemFail : QStringLiteral("합격");
        overall.add(r.pan3);
    }
    r.jpan = overall.word(QStringLiteral("합  격"));
    return r;
}

MortarResult mortarStrength(const MortarInput &in)
{
    MortarResult r;
    const double area = std::numbers::pi / 4.0 * std::pow(10.0 * in.gguy1, 2);
    for (int n = 0; n < 6; ++n) {
        r.kf[n] = in.gguy1 != 0 ? roundHalfAway(in.h[n] / area, 1) : 0.0;
        r.kfText[n] = fixedNumber(r.kf[n], 6, 1);
    }
    const auto ageMean = [&](int first) {
        int loaded = 0;
        double sum = 0;
        for (int n = first; n < first + 3; ++n) {
            loaded += in.h[n] > 0;
            sum += r.kf[n];
        }
        return loaded ? roundHalfAway(sum / loaded, 0) : 0.0;
    };
    r.ave1 = ageMean(0);
    r.ave2 = ageMean(3);
    r.h8 = fixedNumber((in.h[0] + in.h[1] + in.h[2]) / 3.0, 7, 1);
    r.h9 = fixedNumber((in.h[3] + in.h[4] + in.h[5]) / 3.0, 7, 1);
    const auto air = [&](int first) {
        return fixedNumber((leadingNumber(in.k[first]) + leadingNumber(in.k[first + 1]) + leadingNumber(in.k[first + 2])) / 3.0,
                           3, 1);
    };
    r.k8 = air(0);
    r.k9 = air(3);
    const auto parts = [](const QDate &d, std::array<QString, 3> &out) {
        if (!d.isValid())
            return;
        out = {fixedNumber(d.year(), 5, 0), fixedNumber(d.month(), 2, 0), fixedNumber(d.day(), 2, 0)};
    };
    parts(in.cdate, r.cal);
    parts(in.cdate.isValid() ? in.cdate.addDays(7) : QDate(), r.cbl);
    parts(in.cdate.isValid() ? in.cdate.addDays(28) : QDate(), r.ccl);
    return r;
}

}  // namespace vmz::concrete
