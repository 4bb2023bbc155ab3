/*
 * Works out six result lines per sample from the raw readings, averages readings and results line
 * by line, and judges the six result means against the limits of a grade. Each result is rounded
 * per sample before averaging, and the mean is not rounded again. Zero stands for absent: a zero
 * divisor gives 0, slag1Mean gives 0 without a sample, and a mean of 0 is not judged.
 */
#include "binder/slag1_calc.h"

#include "binder/item_judgement.h"
#include "documents/reading_mean.h"
#include "platform/text/number_text.h"

namespace vmz::binder {
namespace {

double ratio(double over, double under)
{
    return under != 0 ? over / under * 100 : 0;
}

}  // namespace

Slag1Limits slag1Limits(double gubun)
{
    Slag1Limits l;
    // A fraction is cut, so 2.7 is grade 2, while 3.5 lies above 3 and falls back to 1. Density
    // and ignition loss keep the struct's defaults in every grade.
    l.grade = gubun >= 1 && gubun <= 3 ? int(gubun) : 1;
    switch (l.grade) {
    case 2:
        l.st7 = 75, l.st28 = 95, l.st91 = 105, l.flow = 95;
        l.st7Text = QStringLiteral("  75 이상  ");
        l.st28Text = QStringLiteral("  95 이상  ");
        l.st91Text = QStringLiteral(" 105 이상  ");
        l.flowText = QStringLiteral("  95 이상  ");
        break;
    case 3:
        l.st7 = 55, l.st28 = 75, l.st91 = 95, l.flow = 95;
        l.st7Text = QStringLiteral("  55 이상  ");
        l.st28Text = QStringLiteral(" 75 이상  ");
        l.st91Text = QStringLiteral(" 95 이상  ");
        l.flowText = QStringLiteral("  95 이상  ");
        break;
    default:
        l.st7 = 95, l.st28 = 105, l.st91 = 105, l.flow = 95;
        l.st7Text = QStringLiteral("  95 이상  ");
        l.st28Text = QStringLiteral("  105 이상 ");
        l.st91Text = QStringLiteral("  105 이상 ");
        l.flowText = QStringLiteral("  95 이상 ");
        break;
    }
    return l;
}

double slag1Mean(const std::array<double, 3> &s)
{
    return documents::meanOfReadings(s).value_or(0);
}

Slag1Result judgeSlag1(const Slag1Readings &in, const Slag1Limits &limits)
{
    Slag1Result r;
    for (size_t c = 0; c < 3; ++c) {
        const double volume = in[2][c] - in[1][c];
        // From in[3] on the readings come in pairs with the divisor first, hence in[4] over in[3].
        // A mass of 64 with flask readings 0 and 22 gives 2.90909, stored as 2.909.
        const double raw[6] = {volume > 0 ? in[0][c] / volume : 0, ratio(in[4][c], in[3][c]),
                               ratio(in[6][c], in[5][c]),          ratio(in[8][c], in[7][c]),
                               ratio(in[10][c], in[9][c]),         ratio(in[12][c], in[11][c])};
        for (size_t k = 0; k < 6; ++k)
            r.results[k][c] = text::roundHalfAway(raw[k], kSlag1ResultDecimals[k]);
    }
    // Lines in screen order: three readings and a result, then per age two readings and a
    // result, the flow's two readings and result, the ignition's two readings and result.
    size_t reading = 0, result = 0;
    // 1 marks a result line. The 13 zeros and 6 ones must match the sizes of in and r.results,
    // since each counter walks its own array to the end.
    const int kind[19] = {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    for (size_t line = 0; line < 19; ++line)
        r.means[line] = slag1Mean(kind[line] ? r.results[result++] : in[reading++]);

    const double means[6] = {r.means[3], r.means[6], r.means[9], r.means[12], r.means[15], r.means[18]};
    const double bounds[6] = {limits.density, limits.st7, limits.st28, limits.st91, limits.flow, limits.gam};
    QList<documents::ItemState> states;
    for (size_t k = 0; k < 6; ++k) {
        // The bounds are plain numbers, so every item has a limit; the last one, ignition loss, is
        // the one with an upper limit.
        states << itemState(means[k], bounds[k], {k == 5 ? Sense::AtMost : Sense::AtLeast, JudgedWhen::NonZero});
        r.verdicts[k] = itemWord(states.back(), QString(k < 4 ? 5 : 6, QLatin1Char(' ')));
    }
    // The overall waits for all six items: a mean of 0 is a line nobody filled.
    r.overall = documents::verdictWord(documents::overallOf(states), kGood, kNoGood);
    return r;
}

}  // namespace vmz::binder
