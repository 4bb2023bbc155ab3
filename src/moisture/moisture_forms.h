#pragma once

// The moisture forms the launchers open by name.
namespace vmz::moisture {

// Gives the registered forms of this family the code that builds them (the form registry of
// the shell), over the run's session, and registers the family's page classes with the
// ribbon's page registry. Run once at start, after the shell's registry exists; running it
// again changes nothing.
void installMoistureForms();

}  // namespace vmz::moisture
