#include "binder/item_judgement.h"

namespace vmz::binder {

QString judgeItem(double value, double limit, const ItemRule &rule, const QString &blank, double upper)
{
    switch (rule.when) {
    case JudgedWhen::Always:
        break;
    case JudgedWhen::NonZero:
        if (value == 0)
            return blank;
        break;
    case JudgedWhen::Positive:
        if (value <= 0)
            return blank;
        break;
    }
    bool fails = false;
    switch (rule.sense) {
    case Sense::AtLeast:
        fails = value < limit;
        break;
    case Sense::AtMost:
        fails = value > limit;
        break;
    case Sense::Within:
        fails = value < limit || value > upper;
        break;
    case Sense::Between:
        fails = value <= limit || value >= upper;
        break;
    }
    return fails ? kNoGood : kGood;
}

QString overallVerdict(const QList<QString> &verdicts)
{
    return verdicts.contains(kNoGood) ? kNoGood : kGood;
}

ItemVerdicts judgeItems(const QList<ItemCase> &items, const QString &blank)
{
    ItemVerdicts out;
    for (const ItemCase &item : items)
        out.verdicts << judgeItem(item.value, item.limit, item.rule, blank, item.upper);
    out.overall = overallVerdict(out.verdicts);
    return out;
}

ItemVerdicts judgeDefs(const QList<ItemDef> &defs, const NumberOf &value, const NumberOf &limit, const QString &blank)
{
    QList<ItemCase> cases;
    for (const ItemDef &d : defs)
        cases.push_back({d.rule, value(QString::fromUtf8(d.field)), limit(QString::fromUtf8(d.limitColumn)),
                         d.upperColumn ? limit(QString::fromUtf8(d.upperColumn)) : 0.0});
    return judgeItems(cases, blank);
}

}  // namespace vmz::binder
