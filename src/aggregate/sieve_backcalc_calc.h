#pragma once

#include "aggregate/grading_calc.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// The back-calculation of the sieve sheets: from the sample mass and the passing
// percentages shown on a sheet, the retained masses that give those percentages. One rule
// for the four sheets (`ga_newgr25`, `ga_grade25`, `ga_grade5`, `ga_newgr5`), which differ
// in the number of sieve rows and in the rounding of the masses.
//
// Side effect on the specification, returned instead of done: the clean-up of rising limits
// zeroes limits of the document's specification row. The result lists them as limitEdits;
// the form writes each into the `JONG` row (through its bound limit box, buffered) and they
// become permanent with the next commit of `JONG` (`sj_save`, which the limit boxes run, or
// the specification picker). `sj_save` itself is that commit of the specification table
// under its lock and computes nothing.
namespace vmz::aggregate {

// The members of the family.
enum class SieveSheet {
    Newgr25,  // coarse sieve analysis: 9 rows, masses to 0.1 g, commits, refreshes
    Grade25,  // coarse summary: 9 rows, whole grams, commits before its grading
    Grade5,   // fine summary: 7 rows, whole grams
    Newgr5,   // fine sieve analysis: 7 rows, whole grams
    Hapsung,  // a sand of the fine blend: 7 rows, whole grams
    Hapsun25, // a gravel of the coarse blend: 9 rows, whole grams
};

// How a member behaves around the computation; the form follows it.
struct BackCalcMember {
    int rows = 0;              // sieve rows n; the pan is box `남은량`(n+1)
    int massDecimals = 0;      // 1 on `NEWGR25`, 0 (whole grams) on the others
    bool commitsFirst = false; // commits the document (`s_save`) before the grading routine
    bool refreshesForm = false;
};
BackCalcMember backCalcMember(SieveSheet sheet);

// A limit of the specification row that the clean-up zeroes.
struct LimitEdit {
    int position = 0;    // sieve row, 1-based
    bool upper = true;   // `SA`position when true, `HA`position otherwise
    double value = 0;    // the new value: 0

    // The field of `JONG` and, with "상한"/"하한" + position, the box it goes through.
    QString field() const;
    bool operator==(const LimitEdit &) const = default;
};

// What the back-calculation reads from the sheet.
struct BackCalcInput {
    // `시료량` as shown: the sample mass of the last grading, or what the tester typed; 0
    // when the box is empty.
    double 시료량 = 0;
    // `통과율1`...`통과율`n as shown, none where the box is empty; only rows that bear
    // limits are read.
    QList<std::optional<double>> 통과율;
    // The document's masses `남은량1`...`남은량`(n+1) as they stand: a row the calculation
    // has nothing to derive from keeps its mass.
    QList<double> 남은량;
    // The document's specification row (none: nothing can be derived).
    std::optional<SpecRow> spec;
};

struct BackCalcResult {
    // Why nothing may be written (one short message: what is missing, or a mass that would
    // come out negative); nothing when the masses below may be written.
    std::optional<QString> refusal;
    // Limits the clean-up set to 0, in the order they are written (upper then lower per
    // row, rows ascending); empty when the specification's limits never rise.
    QList<LimitEdit> limitEdits;
    // The specification row with those edits applied (none when there was none).
    std::optional<SpecRow> spec;
    // Limits per row 1..n after the clean-up (`UPP`, `LOW`).
    QList<double> UPP, LOW;
    // The new masses for `남은량1`...`남은량`(n+1), the last the pan; they add up to
    // `시료량` (the pan is kept at 0.1 g, the field's precision).
    QList<double> 남은량;
};

// The back-calculation:
//  0. it needs a sample mass above 0, a specification row and, on a row that bears limits,
//     a passing percentage; without them it refuses, saying what is missing;
//  1. clean-up on the limits as they stand: for i = 2..n, when the upper limit of row i is
//     greater than that of row i-1 and the latter is above 0, the upper limit of row i-1
//     becomes 0; likewise the lower limits;
//  2. with the cleaned limits, R = 0 and for each row k in row order: on a row that bears
//     limits and shows a passing percentage, mass(k) = T x (100 - passing(k)) / 100 - R,
//     rounded half away from zero to the member's decimals; any other row keeps its mass
//     (measured readings are never moved to 0 or to the pan); R += mass(k);
//  3. the pan gets T - R.
// Passing percentages that rise from row to row give negative masses, percentages retaining
// more than T a negative pan: those are refused (massRefusal), nothing is written.
// Example (`ga_newgr5`, T 1000, passing 100, 98, 85, 62, 38, 15, 4, all rows with limits):
// 0, 20, 130, 230, 240, 230, 110 and 40 in the pan.
BackCalcResult backCalculate(SieveSheet sheet, const BackCalcInput &input);

// Masses a back-calculation may write are readings: when one of `masses` is negative or not
// finite nothing may be written, and the result is the short message that tells the tester
// why; nothing when all may be written.
std::optional<QString> massRefusal(const QList<double> &masses);

// The family under its names.
inline BackCalcResult ga_newgr25(const BackCalcInput &in) { return backCalculate(SieveSheet::Newgr25, in); }
inline BackCalcResult ga_grade25(const BackCalcInput &in) { return backCalculate(SieveSheet::Grade25, in); }
inline BackCalcResult ga_grade5(const BackCalcInput &in) { return backCalculate(SieveSheet::Grade5, in); }
inline BackCalcResult ga_newgr5(const BackCalcInput &in) { return backCalculate(SieveSheet::Newgr5, in); }

}  // namespace vmz::aggregate
