#include "binder/flyas_calc.h"

namespace vmz::binder {
namespace {
constexpr ItemRule kMin{Sense::AtLeast, JudgedWhen::Positive};
constexpr ItemRule kMax{Sense::AtMost, JudgedWhen::Positive};
}  // namespace

const QList<ItemDef> &flyasItems()
{
    static const QList<ItemDef> items = {
        {"bij1", "밀도", kMin},          {"bun1", "체잔분45", kMax},     {"bun3", "비표면적", kMin},
        {"danwi1", "플로우값", kMin},    {"str1", "활성28", kMin},       {"str3", "활성91", kMin},
        {"isan1", "이산화규소", kMin},   {"sub1", "수분", kMax},         {"kang1", "강열감량", kMax},
        {"유리측정값", "유리", kMax},    {"반응성값", "반응성", kMax},   {"삼산화황값", "SO3", kMax},
        {"mgo값", "MGO", kMax},          {"총인산염", "총인산염", kMax}, {"수용인산염", "수용인산염", kMax},
        {"염화물", "염화물", kMax},      {"총알칼리", "알카리", kMax},   {"클레이브값", "안정도", kMax},
        {"르샤들리값", "르샤틀리에", kMax},
    };
    return items;
}

ItemVerdicts judgeFlyas(const NumberOf &value, const LimitOf &limit, bool rowFound)
{
    return judgeDefs(flyasItems(), value, limit, QString(), rowFound);
}

}  // namespace vmz::binder
