#pragma once

// The weighing forms the launchers open by name.
namespace vmz::weighing {

// Gives the forms of this family the code that builds them (the form registry of the
// shell): the dynamic-load screens 동하중관리 and 동하중관리2 with their chart tables and
// X-R chart pages; the tolerance editor GiDong; the material weighing log wcon and its
// batch-record input on the page 계량데이타; the batch weighing inspection report dong, the
// production mix check dongj and the material usage check jaje; the static-load test jung,
// the weighing reliability check dongsin with its print's row judgement, and the batch-record
// input of the other weighing forms (동하중데이타입력). Run once at start, after the shell's
// registry exists; running it again changes nothing.
void installWeighingForms();

}  // namespace vmz::weighing
