#pragma once

// Plugs every layer above the shell into it: printing, the limit editor, the plant pages, the
// families' forms and back pages. The program runs it before start-up; the forms'
// conformance suite runs the same, so a form it registers is checked with no list to keep.
namespace vmz::app {

void installProgramParts();

}  // namespace vmz::app
