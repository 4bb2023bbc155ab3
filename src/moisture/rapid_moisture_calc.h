#pragma once

#include "moisture/daily_log_calc.h"

#include <QString>

#include <array>
#include <optional>

// The rapid fine-aggregate moisture log (`PYO`) by pycnometer: the results of a run, a test of
// two runs and a half-day of meter readings, and the back-calculation of a test's masses from a
// typed mean and spread. Masses in g, moistures in percent. Results are fixed-width texts
// (Held, daily_log_calc.h); each later step takes the number its text reads back as. A result
// that cannot be computed is left out (nullopt) and shows blank.
namespace vmz::moisture {

inline constexpr int kRapidRuns = 8;
inline constexpr int kRapidTests = 4;

// A: pycnometer with water to the mark, B: sample, C: pycnometer with sample and water.
struct PycnoReadings {
    double A = 0, B = 0, C = 0;
};
// A mass of 0 is a box left blank: each result needs the readings it is made of.
struct PycnoResult {
    std::optional<Held> D;  // A + B - C, 6.1; none unless A, B and C are all given
    std::optional<Held> E;  // B / density at 2 decimals, 6.2; none without B or with a density of 0
    std::optional<Held> P1; // (D - E) / (B - D) x 100 at 1 decimal, 6.1; none when B = D
    std::optional<Held> P2; // (D - E) / (B - E) x 100 at 1 decimal, 6.1; none when B = E
};
PycnoResult computePycno(const PycnoReadings &r, double density);

// A test of two runs, from their P1: the spread |P1 - P1'| and the mean, both 6.1, only when
// both runs have a P1.
struct PycnoTest {
    std::optional<Held> spread;
    std::optional<Held> mean;
};
PycnoTest computePycnoTest(const std::optional<Held> &first, const std::optional<Held> &second);

// A half-day's two meter readings: the spread |a - b| and the mean |a + b| / 2, both 5.2. A
// reading of 0 is a box left blank: one reading is its own mean and has no spread, none
// gives neither.
struct MeterResult {
    std::optional<Held> spread;
    std::optional<Held> mean;
};
MeterResult computeMeter(double first, double second);

// The density as the report holds it (`ss1`, `ss2`): 5.3.
QString densityText(double density);

// --- back-calculation of a test ---------------------------------------------------------------

struct PycnoRunIn {
    double A = 0, B = 0;
    bool timed = false;  // the run's time holds something: its sample grows by a drawn share
};
struct PycnoRunBack {
    double B = 0, C = 0;
};
enum class PycnoRefusal {
    NoDensity,   // the density is 0
    NoSolution,  // a target of -100 %
    OutOfRange,  // a mass would be negative or wider than 9999.9 g, or E' wider than its 6 places
};
struct PycnoBack {
    std::optional<PycnoRefusal> refused;
    std::array<PycnoRunBack, 2> runs{};
};
// Test of runs `runs` to the targets X (first run) and X + R (second): a timed run's B becomes
// B + 30 u (u from `draws`, one each, in [0, 1)) at 1 decimal; E' is B / density carried as text
// 6.3, D' = (P B / 100 + E') / (1 + P / 100) at 1 decimal and C = A + B - D' at 1 decimal, with
// A and B at 1 decimal. A refusal writes nothing.
PycnoBack backPycnoTest(const std::array<PycnoRunIn, 2> &runs, double density, double X, double R,
                        const std::array<double, 2> &draws);

}  // namespace vmz::moisture
