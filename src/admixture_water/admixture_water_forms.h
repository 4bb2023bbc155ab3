#pragma once

// The admixture and mixing-water test forms the launchers open by name.
namespace vmz::admixture_water {

// Gives the registered forms of this family the code that builds them (the form registry
// of the shell), over the run's session: `adrep`, `hept`. Run once at start, after the
// shell's registry exists; running it again changes nothing.
void installAdmixtureWaterForms();

}  // namespace vmz::admixture_water
