#pragma once

#include "documents/field_box.h"

// Box declarations of the binder forms that the shared base does not have yet.
namespace vmz::binder {

// A plain box: leaving it writes what was typed into its field and runs nothing; the value is
// committed with the next save.
inline documents::BoxBinding plainBox(const QString &field)
{
    documents::BoxBinding b = documents::BoxBinding::input(field);
    b.kind = documents::BoxKind::Action;
    b.trigger = [] {};
    return b;
}

}  // namespace vmz::binder
