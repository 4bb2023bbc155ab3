#pragma once

// Registers the cement and mineral-binder test forms with the shell's form registry.
namespace vmz::binder {

void installBinderForms();

}  // namespace vmz::binder
