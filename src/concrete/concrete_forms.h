#pragma once

// The fresh-concrete test forms the launchers open by name.
namespace vmz::concrete {

// Gives the registered forms of this family the code that builds them (the form registry
// of the shell), over the run's session, and the prints of the air log and the truck log
// their row judgements. Run once at start, after the shell's registry exists; running it
// again changes nothing.
void installConcreteForms();

}  // namespace vmz::concrete
