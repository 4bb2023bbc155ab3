#pragma once

// The aggregate test forms the launchers open by name.
namespace vmz::aggregate {

// Gives the registered forms of this family the code that builds them (the form registry
// of the shell), over the run's session: the sieve analyses `newgr5`, `newgr25`, the blends
// `hapsung`, `hapsun25` and the lot lists; the physical tests
// `agg40`, `sand`, `anjung`, `anjung2`, `gunit`, `iptest`, `busunip`, `gulgae`; the impurity
// and durability tests `jumto`, `no200`, `yuhae`, `yugi`, `los`, `yum`, `suktan`, `yunsuk`,
// `gyong`. Run once at start, after the shell's registry exists; running it again changes
// nothing.
void installAggregateForms();

}  // namespace vmz::aggregate
