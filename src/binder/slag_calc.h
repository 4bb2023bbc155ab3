#pragma once

#include "binder/item_judgement.h"

// The judgement of the slag powder acceptance test: eleven typed results against the limit
// row of the slag kind.
namespace vmz::binder {

// Items 1 to 11: density, specific surface between two limits, the three activity indices,
// flow ratio, MgO, SO3, loss on ignition, chloride and basicity; each measured only above 0.
const QList<ItemDef> &slagItems();

// PAN1-PAN11 ("" when not measured, documents::kNoLimitWord against a blank limit) and JP.
ItemVerdicts judgeSlag(const NumberOf &value, const LimitOf &limit, bool rowFound = true);

}  // namespace vmz::binder
