#pragma once

// The fresh-concrete test forms.
namespace vmz::concrete {

// Gives the registry's fresh-concrete forms their factories, and the print of the air log
// its row judgement and the truck log's
// print its difference texts.
void installConcreteForms();

}  // namespace vmz::concrete
