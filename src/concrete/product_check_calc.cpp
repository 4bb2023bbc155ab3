/*
 * Judges product readings against the limits of a row or a document, and works out mortar
 * strengths from failure loads. Nominal values come out of the specification text; readings and
 * mean texts are then compared as whole numbers, and each comparison becomes an item state. The
 * states are worded one by one and also folded into the overall verdict. Strength means are judged
 * from their one-decimal text, so a verdict agrees with the figure shown. No state is kept between
 * calls.
 */
#include "concrete/product_check_calc.h"

#include "documents/item_verdict.h"
#include "documents/reading_mean.h"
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
    // The product of a decimal value and a power of ten can fall just short of the whole number
    // (4.35 × 100 gives 434.99…), so it is rounded once more instead of cut off.
    return std::llround(roundHalfAway(value, decimals) * std::pow(10.0, decimals));
}

// The parts of a specification text between its "-", or nothing with fewer than two.
std::optional<QStringList> typeParts(const QString &type)
{
    // Empty parts are kept, so the positions hold: "25--150" still has three parts, with an empty
    // strength in the middle.
    const QStringList parts = type.split(u'-');
    if (parts.size() < 3)
        return std::nullopt;
    return parts;
}

// Whether `reading` lies within nominal ± tolerance at `decimals`.
bool within(double reading, double nominal, double tolerance, int decimals)
{
    // Bounds and reading become whole numbers first, so a reading on the bound passes: 4.5 ± 1.5
    // at one decimal allows 30 to 60, and 6.04 counts as 60.
    const long long r = scaled(reading, decimals), n = scaled(nominal, decimals), t = scaled(tolerance, decimals);
    return r >= n - t && r <= n + t;
}

// A mean text against the nominal strength times factor/10, in tenths.
bool meanMeets(const QString &meanText, double nominal, int factor)
{
    // The mean takes the 10 of factor/10 on its own side, which avoids a fraction: nominal 24 with
    // factor 7 needs 240 × 7 = 1680, met by 16.8 (168 × 10) but not by 16.7.
    return scaled(leadingNumber(meanText), 1) * 10 >= scaled(nominal, 1) * factor;
}

// Tested after rounding: an air content of 0.04 at one decimal is 0 and counts as not measured.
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
    // The parts only prove that a slump is there; the value is read from the end of the text, so
    // trailing blanks must go first.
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
    // Without a slump in the text the 0 tells the slump item below that it has no limit, so
    // nothing is judged against a nominal of 0.
    r.z1 = slump.value_or(0);
    r.av7 = meanOfThreeText(row.s7[0], row.s7[1], row.s7[2]);
    r.av28 = meanOfThreeText(row.s28[0], row.s28[1], row.s28[2]);
    // Each item is judged when measured against a limit the row has: a nominal value, a
    // tolerance or a limit of 0 is none.
    const ItemState sl = itemState(measured(row.sl, 0), r.z1 > 0 && row.sh1 > 0, within(row.sl, r.z1, row.sh1, 0));
    const ItemState air = itemState(measured(row.air, 1), row.z2 > 0 && row.sh2 > 0, within(row.air, row.z2, row.sh2, 1));
    // Factor 10 asks for the full nominal strength; the 7-day mean of the process log uses 7.
    const ItemState str = itemState(measured(leadingNumber(r.av28), 1), strength.value_or(0) > 0,
                                    meanMeets(r.av28, strength.value_or(0), 10));
    const ItemState yum = itemState(measured(row.yum, 3), row.z3 > 0, scaled(row.yum, 3) <= scaled(row.z3, 3));
    r.slump = verdictWord(sl, kItemPass, kItemFail, QString());
    r.air = verdictWord(air, kItemPass, kItemFail, QString());
    r.strength = verdictWord(str, kItemPass, kItemFail, QString());
    r.chloride = verdictWord(yum, kItemPass, kItemFail, QString());
    // The overall verdict is built from the states, not from the words, so an item still waiting
    // can be told apart from one without a limit.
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
        // Counted from the mean text, so a set with a single specimen entered counts as well: 24,
        // 0, 0 gives 8.0.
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
        // Temperatures below zero are real readings, so this tests for anything but 0 where
        // measured() would drop them: −2.0 with a lower bound of 5 compares −20 with 50 and fails
        // the document.
        states << sl << air << set << yum << itemState(t != 0, in.sh4 > 0 || in.z4 > 0, !low && !high);
    }
    const ItemState seven = itemState(measured(leadingNumber(r.av7), 1), nominal > 0, meanMeets(r.av7, nominal, 7));
    r.pan3 = verdictWord(seven, QStringLiteral("합격"), kItemFail, QString());
    states << seven;
    // Sixteen states take part: five for each of the three samples and the 7-day mean.
    r.jpan = verdictWord(overallOf(states), QStringLiteral("합  격"), kItemFail);
    return r;
}

MortarResult mortarStrength(const MortarInput &in)
{
    MortarResult r;
    // The factor 10 turns centimetres into millimetres, so newtons over this area give MPa: a
    // diameter of 5 gives 1963.5 mm², and a load of 49087 N gives 25.0.
    const double area = std::numbers::pi / 4.0 * std::pow(10.0 * in.gguy1, 2);
    for (int n = 0; n < 6; ++n) {
        // The diameter is tested before the division, as its area would be 0.
        r.kf[n] = in.gguy1 != 0 && in.h[n] > 0 ? roundHalfAway(in.h[n] / area, 1) : 0.0;
        // A specimen not broken (or without a diameter) has no strength to show.
        r.kfText[n] = r.kf[n] > 0 ? fixedNumber(r.kf[n], 6, 1) : QString();
    }
    // Every mean is over the specimens measured; an age without one has none (blank). The
    // mean strength keeps the strengths' decimal, as the sheet shows them.
    const auto three = [](const auto &values, int first) {
        // Picks one age's specimens: those from index 0 are the 7-day ones, those from 3 the
        // 28-day ones.
        return std::array<double, 3>{double(values[first]), double(values[first + 1]), double(values[first + 2])};
    };
    // Averages the strengths already rounded, leaving out those at 0: 25.0, 0 and 26.2 give 25.6.
    r.ave1 = roundHalfAway(documents::meanOfReadings(three(r.kf, 0)).value_or(0), 1);
    r.ave2 = roundHalfAway(documents::meanOfReadings(three(r.kf, 3)).value_or(0), 1);
    const auto meanText = [](std::optional<double> mean, int width) {
        return mean ? fixedNumber(*mean, width, 1) : QString();
    };
    r.h8 = meanText(documents::meanOfReadings(three(in.h, 0)), 7);
    r.h9 = meanText(documents::meanOfReadings(three(in.h, 3)), 7);
    // The contents are typed text; a blank one reads 0 and so drops out of the mean.
    const auto air = [&](int first) {
        return meanText(documents::meanOfReadings({leadingNumber(in.k[first]), leadingNumber(in.k[first + 1]),
                                                   leadingNumber(in.k[first + 2])}),
                        3);
    };
    r.k8 = air(0);
    r.k9 = air(3);
    const auto parts = [](const QDate &d, std::array<QString, 3> &out) {
        // Without a valid date the three texts stay empty.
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
