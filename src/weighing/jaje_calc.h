#pragma once

#include "printing/special_drivers.h"
#include "weighing/weighing_calc.h"

#include <QString>

#include <array>

// The material usage check of one day: each binder's stock balance judged against the
// document's two tolerance bands, by the same judgement as the monthly summary.
namespace vmz::weighing {

struct JajeCheck {
    std::array<printing::MaterialJudgement, printing::kMaterials> materials;  // C1 ... C5
    // "불합격" when a binder fails, "합  격" when every counted binder passes, "" while no
    // binder was counted (nothing judged).
    QString J_PA;
};

// Binder i (1 to 5) by printing::judgeMaterial: C1 against gi1 (shortfall) and gi2 (excess),
// C2-C5 against gi3 and gi4; a binder without a counted stock, or whose error falls on the side
// of a bound still 0 (blank), is not judged (six blanks) and counts for no overall verdict.
// Example: received 100, used 40, counted 59 -> difference 1, error 1.0 %: passes gi2 1,
// fails gi2 0.5.
JajeCheck checkMaterials(const printing::JajeDay &day);

}  // namespace vmz::weighing
