/*
 * Holds the items of the slag powder form as data and has judgeDefs judge them, so changing an
 * item, a column or a rule means changing one table row.
 */
#include "binder/slag_calc.h"

namespace vmz::binder {
namespace {
constexpr ItemRule kMin{Sense::AtLeast, JudgedWhen::Positive};
constexpr ItemRule kMax{Sense::AtMost, JudgedWhen::Positive};
}  // namespace

const QList<ItemDef> &slagItems()
{
    // Built once and handed out by reference; the order of the rows is the order of the verdicts.
    static const QList<ItemDef> items = {
        {"bij1", "밀도", kMin},
        {"pyom1", "비표면적1", {Sense::Within, JudgedWhen::Positive}, "비표면적2"},
        {"st71", "활성7일", kMin},
        {"st281", "활성28일", kMin},
        {"st911", "활성91일", kMin},
        {"flow1", "플로우값", kMin},
        {"mgo1", "mgo", kMax},
        {"so31", "SO3", kMax},
        {"gam1", "강열감량", kMax},
        {"yum1", "염화물", kMax},
        {"염기도", "염기도", kMin},
    };
    return items;
}

ItemVerdicts judgeSlag(const NumberOf &value, const LimitOf &limit, bool rowFound)
{
    return judgeDefs(slagItems(), value, limit, QString(), rowFound);
}

}  // namespace vmz::binder
