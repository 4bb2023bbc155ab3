#include "aggregate/acceptance_calc.h"

#include "aggregate/grading_calc.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"

namespace vmz::aggregate {
namespace {

SummaryItem item(int flag, const char *run1, const char *run2, const char *limit, Bound bound, int width,
                 int decimals, const char *print, const char *mean, const char *verdictLabel, const char *verdict)
{
    SummaryItem i;
    i.flag = flag;
    i.run1 = QString::fromUtf8(run1);
    i.run2 = QString::fromUtf8(run2);
    i.limit = QString::fromUtf8(limit);
    i.bound = bound;
    i.width = width;
    i.decimals = decimals;
    i.printValue = QString::fromUtf8(print);
    i.meanLabel = QString::fromUtf8(mean);
    i.verdictLabel = QString::fromUtf8(verdictLabel);
    i.verdictValue = QString::fromUtf8(verdict);
    return i;
}

// The items both summaries open with: densities, absorption, 0.08 mm and soundness.
QList<SummaryItem> sharedItems()
{
    using B = Bound;
    return {
        item(1, "JULGUN1", "JULGUN2", "G_JGUN", B::AtLeast, 5, 2, "jul_pun", "절건평", "절판", "PAN_JGUN"),
        item(2, "PYOGUN1", "PYOGUN2", "G_PGUN", B::AtLeast, 5, 2, "pyo_pun", "표건평", "표판", "PAN_PGUN"),
        item(4, "HUBSU1", "HUBSU2", "G_HUB", B::AtMost, 5, 2, "hub_pun", "흡평", "흡판", "PAN_HUB"),
        item(6, "TONG1", "TONG2", "G_TONG", B::AtMost, 5, 1, "ton_pun", "통과평", "체판", "PAN_TONG"),
        item(7, "ANJUNG1", "ANJUNG2", "G_AN", B::AtMost, 5, 2, "an_pun", "안정평", "안정판", "PAN_ANJ"),
    };
}

QList<SummaryItem> fineItems()
{
    using B = Bound;
    QList<SummaryItem> items = sharedItems();
    items << QList<SummaryItem>{
        item(8, "JUMTO1", "JUMTO2", "G_JUM", B::AtMost, 5, 2, "jum_pun", "점토평", "점토판", "PAN_JUM"),
        item(9, "YUM1", "YUM2", "G_YUM", B::AtMost, 6, 3, "yum_pun", "염분평", "염분판", "PAN_YUM"),
        item(11, "ibpan1", "ibpan2", "G_IP", B::AtLeast, 5, 1, "ibpan_pun", "입형평", "입형판", "PAN_ibpan"),
        item(11, "yunsuk1", "yunsuk2", "G_yun", B::AtMost, 5, 2, "yun_pun", "연석평", "연석판", "pan_yun"),
    };
    items.last().aloneWidth = 6;
    return items;
}

QList<SummaryItem> coarseItems()
{
    using B = Bound;
    QList<SummaryItem> items = sharedItems();
    items << QList<SummaryItem>{
        item(9, "ibpan1", "ibpan2", "G_IP", B::AtLeast, 5, 1, "ibpan_pun", "입평", "입판", "PAN_ibpan"),
        item(10, "MAMO1", "MAMO2", "G_MA", B::AtMost, 5, 1, "ma_pun", "마모평", "마모판", "PAN_MA"),
        item(11, "YUNSUK1", "YUNSUK2", "G_YUN", B::AtMost, 5, 2, "yun_pun", "석편평", "석편판", "PAN_YUN"),
    };
    items[5].secondPrint = QStringLiteral("sil_pun");
    items[5].secondVerdict = QStringLiteral("PAN_SIL");
    return items;
}

CopiedLimit limit(const char *field, const char *limitField)
{
    return {QString::fromUtf8(field), QString::fromUtf8(limitField)};
}

}  // namespace

QString aggregateKind(QStringView agg)
{
    const bool crushed = text::containsText(agg, u"부순");
    const bool sand = text::containsText(agg, u"잔골재");
    if (sand)
        return crushed ? QStringLiteral("부순모래") : QStringLiteral("잔골재");
    return crushed ? QStringLiteral("부순굵은골재") : QStringLiteral("굵은골재");
}

const QList<CopiedLimit> &copiedLimits(SummaryKind kind)
{
    static const QList<CopiedLimit> fine = {
        limit("G_JGUN", "절건밀도"), limit("G_PGUN", "표건밀도"),   limit("G_HUB", "흡수율"),
        limit("G_TONG", "체008미리"), limit("G_AN", "안정성"),       limit("G_IP", "입자모양"),
        limit("G_yun", "석탄갈탄"),   limit("G_JUM", "점토함유량"), limit("G_YUM", "염화물"),
    };
    static const QList<CopiedLimit> coarse = {
        limit("G_JGUN", "절건밀도"), limit("G_PGUN", "표건밀도"), limit("G_HUB", "흡수율"),
        limit("G_TONG", "체008미리"), limit("G_AN", "안정성"),     limit("G_IP", "입자모양"),
        limit("G_MA", "마모율"),      limit("G_YUN", "연한석편"),
    };
    return kind == SummaryKind::Fine ? fine : coarse;
}

double limitValue(QStringView text)
{
    return text::leadingNumber(text);
}

std::optional<bool> runsMeet(double run1, double run2, double limit, Bound bound, bool given)
{
    if ((run1 == 0 && run2 == 0) || !given)
        return std::nullopt;
    const auto meets = [&](double run) { return run == 0 || (bound == Bound::AtLeast ? run >= limit : run <= limit); };
    return meets(run1) && meets(run2);
}

QString printableMean(double run1, double run2, int width, int decimals, int aloneWidth)
{
    if (run1 > 0 && run2 > 0)
        return text::fixedNumber(text::roundHalfAway((run1 + run2) / 2, decimals), width, decimals);
    if (run1 == 0 && run2 == 0)
        return QString();
    return text::fixedNumber(run1 != 0 ? run1 : run2, aloneWidth > 0 ? aloneWidth : width, decimals);
}

QString limitWordName(const SummaryItem &item)
{
    return item.limit + QStringLiteral("비교");
}

QString limitWord(const SummaryItem &item, bool given)
{
    if (!given)
        return {};
    return item.bound == Bound::AtLeast ? QStringLiteral("이상") : QStringLiteral("이하");
}

const QList<SummaryItem> &summaryItems(SummaryKind kind)
{
    static const QList<SummaryItem> fine = fineItems();
    static const QList<SummaryItem> coarse = coarseItems();
    return kind == SummaryKind::Fine ? fine : coarse;
}

int organicPosition(QStringView yupan)
{
    const QString value = text::trimRight(yupan);
    const QStringList entries = {kOrganicLighter, kOrganicDarker, text::trimRight(kOrganicNotMeasured)};
    const qsizetype at = entries.indexOf(value);
    return value.isEmpty() || at < 0 ? 0 : int(at) + 1;
}

SummaryJudgement judgeSummary(const SummaryInput &in)
{
    using documents::ItemState;
    SummaryJudgement out;
    const auto number = [&](const QString &field) { return in.number ? in.number(field) : 0.0; };
    // Per flag the state of its item (the later item of a shared flag replaces the earlier).
    std::array<ItemState, 12> states{};
    states.fill(ItemState::Blank);
    for (const SummaryItem &i : summaryItems(in.kind)) {
        const double r1 = number(i.run1), r2 = number(i.run2), limit = number(i.limit);
        const bool given = in.given ? in.given(i.limit) : limit != 0;
        const std::optional<bool> meets = runsMeet(r1, r2, limit, i.bound, given);
        const ItemState state = documents::itemState(r1 != 0 || r2 != 0, given, meets.value_or(false));
        ItemOutcome o;
        o.judged = meets.has_value();
        o.passes = state == ItemState::Passed;
        o.limitGiven = given;
        o.verdict = documents::verdictWord(state, kPass, kFail, QString());
        o.mean = printableMean(r1, r2, i.width, i.decimals, i.aloneWidth);
        out.flags[size_t(i.flag)] = state == ItemState::Failed ? 1 : 0;
        states[size_t(i.flag)] = state;
        out.items << o;
    }
    if (in.kind == SummaryKind::Fine) {
        // The organic item's criterion is fixed ("표준색보다 연해야"): nothing chosen yet waits;
        // "측정 안함" says the test is not part of this lot.
        const QString organic = text::trimRight(in.yupan);
        const ItemState state = organic == kOrganicDarker    ? ItemState::Failed
                                : organic == kOrganicLighter ? ItemState::Passed
                                : organic.isEmpty()          ? ItemState::Waiting
                                                             : ItemState::Blank;
        out.organicVerdict = documents::verdictWord(state, kPass, kFail, QString());
        out.flags[10] = state == ItemState::Failed ? 1 : 0;
        states[10] = state;
        out.particleShown = text::containsText(in.agg, u"부순");
    }
    if (!text::trimBoth(in.alkal1).isEmpty() || !text::trimBoth(in.alkal2).isEmpty()) {
        out.alkaliMean = in.kind == SummaryKind::Fine ? kAlkaliPrint : kAlkaliCoarseScreen;
        out.alkaliPrint = kAlkaliPrint;
        out.alkaliVerdict = kPass;
    }
    // Shown and printed, never counted: oven-dry density (and coarse particle shape); the
    // flags no item of the kind carries.
    QList<int> uncounted{1, 3, 5};
    if (in.kind == SummaryKind::Coarse)
        uncounted << 8 << 9;
    QList<ItemState> counted;
    for (int f = 1; f <= 11; ++f) {
        if (uncounted.contains(f)) {
            out.flags[size_t(f)] = 0;
            continue;
        }
        out.PTOT_PAN += out.flags[size_t(f)];
        counted << states[size_t(f)];
    }
    const documents::Overall overall = documents::overallOf(counted);
    const bool waiting = counted.contains(ItemState::Waiting);
    out.itemsState = overall == documents::Overall::Failed   ? ItemState::Failed
                     : overall == documents::Overall::Passed ? ItemState::Passed
                     : waiting                                ? ItemState::Waiting
                                                              : ItemState::Blank;
    out.ptot = documents::verdictWord(overall, kLotPass, kLotFail);
    return out;
}

}  // namespace vmz::aggregate
