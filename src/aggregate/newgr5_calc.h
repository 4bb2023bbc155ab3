#pragma once

#include "aggregate/grading_calc.h"
#include "aggregate/sieve_backcalc_calc.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// The fine-aggregate sieve analysis `NEWGR5`: seven sieves (10, 5, 2.5, 1.25, 0.6, 0.3 and
// 0.15 mm) and the pan. The document holds the eight retained masses; every recompute
// derives the rest (gradeNewgr5). The tester may also work backwards from percentages
// (back-calculation `ga_newgr5`, sieve_backcalc_calc.h) or from a new total mass
// (totalBackCalculation). Plain functions; the form `newgr5` reads its boxes and record,
// calls these and writes the results back.
namespace vmz::aggregate {

inline constexpr int kNewgr5Sieves = 7;

// The fields of a `NEWGR5` document that its grading reads.
struct Newgr5Record {
    // `jr1`-`jr7` retained on sieves 1 to 7, `jr8` in the pan, grams with one decimal.
    std::array<double, kNewgr5Sieves + 1> jr{};
    // Specification text `agg` and code `j_code`.
    QString agg;
    QString j_code;
};

// Grades the document against its specification row (found with findSpecRow over `JONG`
// by `j_code`; none: limits 0) and rewrites the curve table `SA_CURVE` given as it stands.
// The result carries the boxes (`시료량`, `통과율`, `t` for `통과량`, `p` for `잔류율`, `fm`
// for `조립율`, `ptot` for `판정`, fmCriterion for the FM label), the print values and the
// curve table rows and chart data of `그래프인쇄`.
// Worked example: masses 0, 20, 130, 230, 240, 230, 110, pan 40, limits 100-100, 95-100,
// 80-100, 50-85, 25-60, 10-30, 2-10, a name without "부순": FM "2.98", ptot "합   격".
GradingResult gradeNewgr5(const Newgr5Record &record, const std::optional<SpecRow> &spec,
                          const QList<CurveRow> &curve = fineCurveTemplate());

// Leaving `잔류율`i (i = 1 to 7) with a value above 0 sets `통과율`i to 100 minus it and
// runs `ga_newgr5`; on the pan row `잔류율8` the same value only shows in `통과율8`. A value
// of 0 or below does nothing (no result).
std::optional<double> passingForRetained(double retained);

// The total back-calculation (`시료총량역산`): the masses that keep the shown cumulative
// retained percentages `잔류율1`-`잔류율7` (0 for an empty box) at a new total `total`:
// mass(i) = total x p(i) / 100 minus the masses already given, rounded to 1 decimal; the
// pan gets total minus the seven masses, rounded to 1 decimal. No result when the total is
// not above 0 (leaving the box then does nothing).
// Example: total 1000 with 0, 2, 15, 38, 62, 85, 96 gives 0, 20, 130, 230, 240, 230, 110, 40.
std::optional<std::array<double, kNewgr5Sieves + 1>> totalBackCalculation(
    double total, const std::array<double, kNewgr5Sieves> &retainedShown);

}  // namespace vmz::aggregate
