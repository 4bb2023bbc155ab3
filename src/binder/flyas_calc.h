#pragma once

#include "binder/item_judgement.h"

#include <QList>
#include <QString>

// The judgement of the fly-ash acceptance test: nineteen typed properties against the limit
// row of the fly-ash kind.
namespace vmz::binder {

// Items 1 to 19 in order; each is measured only above 0, a value equal to its limit passes.
const QList<ItemDef> &flyasItems();

// PAN1-PAN19 (kGood, kNoGood, documents::kNoLimitWord, or "" when not measured) and JP.
ItemVerdicts judgeFlyas(const NumberOf &value, const LimitOf &limit, bool rowFound = true);

}  // namespace vmz::binder
