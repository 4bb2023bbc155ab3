#include "binder/flyas_calc.h"

#include "binder/item_judgement.h"

namespace vmz::binder {

const QList<FlyasItem> &flyasItems()
{
    static const QList<FlyasItem> items = {
        {"bij1", "밀도", true},          {"bun1", "체잔분45", false},     {"bun3", "비표면적", true},
        {"danwi1", "플로우값", true},    {"str1", "활성28", true},        {"str3", "활성91", true},
        {"isan1", "이산화규소", true},   {"sub1", "수분", false},         {"kang1", "강열감량", false},
        {"유리측정값", "유리", false},   {"반응성값", "반응성", false},   {"삼산화황값", "SO3", false},
        {"mgo값", "MGO", false},         {"총인산염", "총인산염", false}, {"수용인산염", "수용인산염", false},
        {"염화물", "염화물", false},     {"총알칼리", "알카리", false},   {"클레이브값", "안정도", false},
        {"르샤들리값", "르샤틀리에", false},
    };
    return items;
}

FlyasResult judgeFlyas(const QList<double> &values, const QList<double> &limits)
{
    const QList<FlyasItem> &items = flyasItems();
    QList<ItemCase> cases;
    for (qsizetype i = 0; i < items.size(); ++i)
        cases.push_back({{items[i].atLeast ? Sense::AtLeast : Sense::AtMost, JudgedWhen::Positive},
                         i < values.size() ? values[i] : 0, i < limits.size() ? limits[i] : 0});
    const ItemVerdicts judged = judgeItems(cases, QString());
    return {judged.verdicts, judged.overall};
}

}  // namespace vmz::binder
