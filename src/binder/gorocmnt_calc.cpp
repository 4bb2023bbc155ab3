/*
 * Reduces the nine typed strengths to three printed means, then judges fifteen values as one table
 * through judgeItems. The order of that table is the order of the verdicts, so the two must change
 * together. The means are judged from their printed text, not from the unrounded number.
 */
#include "binder/gorocmnt_calc.h"

#include "binder/cereport_calc.h"
#include "binder/item_judgement.h"
#include "documents/reading_mean.h"
#include "platform/text/number_text.h"

#include <QList>

namespace vmz::binder {
namespace {

using text::leadingNumber;

constexpr ItemRule kMin{Sense::AtLeast, JudgedWhen::NonZero};
constexpr ItemRule kMax{Sense::AtMost, JudgedWhen::NonZero};

// Takes three neighbouring strengths from `first` on: 3 reads s[3], s[4] and s[5]. Readings of
// 42.4, 42.5 and 42.5 average 42.467 and become 42.5, which then passes a limit of 42.5 that the
// unrounded mean would miss.
QString meanText(const std::array<QString, 9> &s, size_t first)
{
    // The mean of the specimens broken; an age with none has no mean and shows and prints blank.
    const std::optional<double> mean = documents::meanOfReadings(
        {leadingNumber(s[first]), leadingNumber(s[first + 1]), leadingNumber(s[first + 2])});
    if (!mean)
        return QString();
    return text::fixedNumber(text::roundHalfAway(*mean, 1), 5, 1);
}

}  // namespace

GorocmntResult judgeGorocmnt(const GorocmntReadings &r, const GorocmntLimits &l)
{
    GorocmntResult out;
    out.str3 = meanText(r.strengths, 0);
    out.str7 = meanText(r.strengths, 3);
    out.str28 = meanText(r.strengths, 6);
    const QList<ItemCase> items = {
        {kMin, leadingNumber(r.cho), l.초결, {}},
        {kMax, setHours(r.jong), l.종결, {}},
        {kMin, leadingNumber(out.str3), l.강도3일, {}},
        {kMin, leadingNumber(out.str7), l.강도7일, {}},
        {kMin, leadingNumber(out.str28), l.강도28일, {}},
        {kMin, leadingNumber(r.bipyo), l.비표면적, {}},
        {kMax, leadingNumber(r.ot), l.안정도, {}},
        {kMax, r.suwa7, l.수화열7일, {}},
        {kMax, r.suwa28, l.수화열28일, {}},
        {kMax, r.mortal, l.몰탈공기량, {}},
        {kMax, r.m, l.MGO, {}},
        {kMax, r.c, l.So3, {}},
        {kMax, r.k, l.강열감량, {}},
        // The freshness passes only at "한도견본이상" (1); no choice (0) is not judged.
        {{Sense::Within, JudgedWhen::NonZero}, r.hn, 1, 1},
        {{Sense::Between, JudgedWhen::NonZero}, leadingNumber(r.wt), l.총함유량1, l.총함유량2},
    };
    const ItemVerdicts judged = judgeItems(items, QString(6, QLatin1Char(' ')), l.found);
    for (size_t i = 0; i < 15; ++i)
        out.verdicts[i] = judged.verdicts[qsizetype(i)];
    // kGood has two spaces inside and the pass word of this report three, so a pass is reworded
    // here; a failure or an empty overall goes through as it is.
    out.overall = judged.overall == kGood ? kGorocmntPass : judged.overall;
    // A choice of 2 gets the below-sample words and also fails the window from 1 to 1 above.
    out.freshness = r.hn == 1 ? QStringLiteral("한도견본이상") : r.hn == 0 ? QString() : QStringLiteral("한도견본이하");
    return out;
}

}  // namespace vmz::binder
