#include "concrete/product_check_calc.h"

#include "concrete/measured_mean.h"
#include "documents/item_verdict.h"
#include "platform/text/number_text.h"

#include <QStringList>

#include <cmath>
#include <numbers>

namespace vmz::concrete {

using documents::itemState;
using documents::ItemState;
using documents::Overall;
using documents::overallOf;
using documents::verdictWord;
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

// Whether `reading` lies within nominal ± tolerance at `decimals`.
bool within(double reading, double nominal, double tolerance, int decimals)
{
    const long long r = scaled(reading, decimals), n = scaled(nominal, decimals), t = scaled(tolerance, decimals);
    return r >= n - t && r <= n + t;
}

// A mean text against the nominal strength times factor/10, in tenths.
bool meanMeets(const QString &meanText, double nominal, int factor)
{
    return scaled(leadingNumber(meanText), 1) * 10 >= scaled(nominal, 1) * factor;
}

bool measured(double reading, int decimals)
{
    return scaled(reading, decimals) > 0;
}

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
    const std::optional<double> mean = measuredMean({a, b, c}, 1);
    return mean ? fixedNumber(*mean, 5, 1) : QString();
}

InspectionResult inspectProductRow(const InspectionRow &row)
{
    InspectionResult r;
    const auto slump = nominalSlumpOfType(row.type);
    const auto strength = nominalStrengthOfType(row.type);
    r.z1 = slump.value_or(0);
    r.av7 = meanOfThreeText(row.s7[0], row.s7[1], row.s7[2]);
    r.av28 = meanOfThreeText(row.s28[0], row.s28[1], row.s28[2]);
    // Each item is judged when measured against a limit the row has: a nominal value, a
    // tolerance or a limit of 0 is none.
    const ItemState sl = itemState(measured(row.sl, 0), r.z1 > 0 && row.sh1 > 0, within(row.sl, r.z1, row.sh1, 0));
    const ItemState air = itemState(measured(row.air, 1), row.z2 > 0 && row.sh2 > 0, within(row.air, row.z2, row.sh2, 1));
    const ItemState str = itemState(measured(leadingNumber(r.av28), 1), strength.value_or(0) > 0,
                                    meanMeets(r.av28, strength.value_or(0), 10));
    const ItemState yum = itemState(measured(row.yum, 3), row.z3 > 0, scaled(row.yum, 3) <= scaled(row.z3, 3));
    r.slump = verdictWord(sl, kItemPass, kItemFail, QString());
    r.air = verdictWord(air, kItemPass, kItemFail, QString());
    r.strength = verdictWord(str, kItemPass, kItemFail, QString());
    r.chloride = verdictWord(yum, kItemPass, kItemFail, QString());
    r.pan = verdictWord(overallOf({sl, air, str, yum}), QStringLiteral("합   격"), kItemFail);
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

    const double nominal = strength.value_or(0);
    QList<ItemState> states;
    for (int k = 0; k < 3; ++k) {
        r.sl_pyung += in.sl[k] > 0;
        r.air_pyung += in.air[k] > 0;
        r.yum_pyung += in.yum[k] > 0;
        r.av28_pyung += leadingNumber(r.av28[k]) > 0;
        const ItemState sl = itemState(measured(in.sl[k], 0), r.z1 > 0 && in.sh1 > 0, within(in.sl[k], r.z1, in.sh1, 0));
        const ItemState air =
            itemState(measured(in.air[k], 1), in.z2 > 0 && in.sh2 > 0, within(in.air[k], in.z2, in.sh2, 1));
        const ItemState set = itemState(measured(leadingNumber(r.av28[k]), 1), nominal > 0, meanMeets(r.av28[k], nominal, 10));
        const ItemState yum = itemState(measured(in.yum[k], 3), in.z3 > 0, scaled(in.yum[k], 3) <= scaled(in.z3, 3));
        r.pan1[k] = verdictWord(sl, kItemPass, kItemFail, QString());
        r.pan2[k] = verdictWord(air, kItemPass, kItemFail, QString());
        r.pan4[k] = verdictWord(set, kItemPass, kItemFail, QString());
        r.pan5[k] = verdictWord(yum, kItemPass, kItemFail, QString());
        // Temperature: no item verdict, but the document fails outside a bound above 0.
        const long long t = scaled(in.ondo[k], 1);
        const bool low = in.sh4 > 0 && t < scaled(in.sh4, 1);
        const bool high = in.z4 > 0 && t > scaled(in.z4, 1);
        states << sl << air << set << yum << itemState(t != 0, in.sh4 > 0 || in.z4 > 0, !low && !high);
    }
    const ItemState seven = itemState(measured(leadingNumber(r.av7), 1), nominal > 0, meanMeets(r.av7, nominal, 7));
    r.pan3 = verdictWord(seven, QStringLiteral("합격"), kItemFail, QString());
    states << seven;
    r.jpan = verdictWord(overallOf(states), QStringLiteral("합  격"), kItemFail);
    return r;
}

MortarResult mortarStrength(const MortarInput &in)
{
    MortarResult r;
    const double area = std::numbers::pi / 4.0 * std::pow(10.0 * in.gguy1, 2);
    for (int n = 0; n < 6; ++n) {
        r.kf[n] = in.gguy1 != 0 ? roundHalfAway(in.h[n] / area, 1) : 0.0;
        // A specimen not loaded (or without a diameter to divide by) has no strength.
        r.kfText[n] = r.kf[n] > 0 ? fixedNumber(r.kf[n], 6, 1) : QString();
    }
    // Each mean is over the specimens of the age that have the value: strengths computed,
    // loads above 0, airs typed; none gives no mean.
    const auto mean = [](const std::array<double, 3> &values, int decimals) { return measuredMean(values, decimals); };
    const auto age = [](const auto &all, int first) {
        return std::array<double, 3>{double(all[first]), double(all[first + 1]), double(all[first + 2])};
    };
    r.ave1 = mean(age(r.kf, 0), 1).value_or(0);
    r.ave2 = mean(age(r.kf, 3), 1).value_or(0);
    const auto text = [](std::optional<double> v, int width, int decimals) {
        return v ? fixedNumber(*v, width, decimals) : QString();
    };
    r.h8 = text(mean(age(in.h, 0), 1), 7, 1);
    r.h9 = text(mean(age(in.h, 3), 1), 7, 1);
    std::array<double, 6> air{};
    for (int n = 0; n < 6; ++n)
        air[size_t(n)] = leadingNumber(in.k[size_t(n)]);
    r.k8 = text(mean(age(air, 0), 1), 3, 1);
    r.k9 = text(mean(age(air, 3), 1), 3, 1);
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
