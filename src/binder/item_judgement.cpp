/*
 * Turns values and limits into item states, and the states into verdict words and one overall
 * word. judgeDefs looks up values and limits by name to build the cases and hands them to
 * judgeItems, which runs itemState and itemWord on each. The overall comes from the states, not
 * from the words, so a form's choice of blank cannot change it.
 */
#include "binder/item_judgement.h"

namespace vmz::binder {

using documents::ItemState;

ItemState itemState(double value, Limit limit, const ItemRule &rule, Limit upper)
{
    const bool measured = rule.when == JudgedWhen::NonZero ? value != 0 : value > 0;
    const bool twoBounds = rule.sense == Sense::Within || rule.sense == Sense::Between;
    const bool limited = limit.has_value() && (!twoBounds || upper.has_value());
    // Leaves before the switch, because *limit and *upper may be empty here and must not be read.
    if (!measured || !limited)
        return documents::itemState(measured, limited, false);
    bool fails = false;
    switch (rule.sense) {
    case Sense::AtLeast:
        fails = value < *limit;
        break;
    case Sense::AtMost:
        fails = value > *limit;
        break;
    case Sense::Within:
        fails = value < *limit || value > *upper;
        break;
    case Sense::Between:
        // Both ends fail here: with bounds 10 and 20, a value of 10 fails Between but passes
        // Within.
        fails = value <= *limit || value >= *upper;
        break;
    }
    return fails ? ItemState::Failed : ItemState::Passed;
}

QString itemWord(ItemState state, const QString &blank)
{
    return documents::verdictWord(state, kGood, kNoGood, blank);
}

QString judgeItem(double value, Limit limit, const ItemRule &rule, const QString &blank, Limit upper)
{
    return itemWord(itemState(value, limit, rule, upper), blank);
}

ItemVerdicts judgeItems(const QList<ItemCase> &items, const QString &blank, bool rowFound)
{
    ItemVerdicts out;
    // The state of the limit row goes in first, so it weighs on the overall without adding an
    // entry to out.verdicts, whose indexes stay those of items.
    QList<ItemState> states{documents::limitRowState(rowFound)};
    for (const ItemCase &item : items) {
        states << itemState(item.value, item.limit, item.rule, item.upper);
        out.verdicts << itemWord(states.back(), blank);
    }
    out.overall = documents::verdictWord(documents::overallOf(states), kGood, kNoGood);
    return out;
}

ItemVerdicts judgeDefs(const QList<ItemDef> &defs, const NumberOf &value, const LimitOf &limit, const QString &blank,
                       bool rowFound)
{
    QList<ItemCase> cases;
    for (const ItemDef &d : defs)
        cases.push_back({d.rule, value(QString::fromUtf8(d.field)), limit(QString::fromUtf8(d.limitColumn)),
                         d.upperColumn ? limit(QString::fromUtf8(d.upperColumn)) : Limit()});
    return judgeItems(cases, blank, rowFound);
}

}  // namespace vmz::binder
