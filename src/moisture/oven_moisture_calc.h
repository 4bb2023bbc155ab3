#pragma once

#include <QString>

#include <array>
#include <optional>

// Moisture by oven drying. The moisture-content and surface-water log (`GULPYO2`): two
// repetitions of a sample weighed before and after drying at each measuring time, with the
// aggregate's absorption Q. The coarse-aggregate surface-water test (`GULPYO`): from one sample
// weighed saturated-surface-dry and after drying (absorption) and one weighed in air and after
// drying (moisture content), the surface water; and the dry masses that give typed results.
// Masses in g, results in percent.
namespace vmz::moisture {

// --- the moisture-content and surface-water log ------------------------------------------

// One repetition: m the mass before drying, mD after drying (g).
struct OvenRepetition {
    double m = 0, mD = 0;
};
using OvenRepetitions = std::array<OvenRepetition, 2>;

// A repetition counts when both its masses are not 0; the means are over those that count.
bool counts(const OvenRepetition &r);

// The ten results of one measuring time. A repetition that does not count has Z, S and both
// deviations 0; with none counting every value is 0.
struct OvenResult {
    std::array<double, 2> Z{};     // (m - mD) / mD x 100 at 2 decimals
    double Zmean = 0;              // mean of the counted Z at 2 decimals
    std::array<double, 2> Zdev{};  // Z - Zmean (2 decimals)
    std::array<double, 2> S{};     // (Z - Q) / (1 + Q / 100) at 1 decimal
    double Smean = 0;              // mean of the counted S at 1 decimal
    std::array<double, 2> Sdev{};  // S - Smean (1 decimal)
};
OvenResult ovenMoisture(const OvenRepetitions &reps, double Q);

// The back-calculation from a typed mean surface water `S`: Z' = S x (1 + Q/100) + Q at 2
// decimals, and each repetition's dry mass m / (1 + (Z' + its shown moisture deviation)/100)
// at 1 decimal; none for a repetition without mass before drying (its dry mass stays). None
// at all when a moisture content would be -100 or below.
struct OvenBackCalc {
    double Zprime = 0;
    std::array<std::optional<double>, 2> mD;
};
std::optional<OvenBackCalc> ovenDryMasses(const OvenRepetitions &reps, double Q, double S,
                                          const std::array<double, 2> &shownZdev);

// --- the coarse-aggregate surface-water test ---------------------------------------------

inline constexpr int kSurfaceWaterRuns = 4;

// One run: A saturated-surface-dry mass and B its mass after drying; C a second sample's
// mass in air and D its mass after drying.
struct SurfaceWaterRun {
    double A = 0, B = 0, C = 0, D = 0;
};

struct SurfaceWaterResult {
    double absorption = 0;  // a = (A - B) / B x 100 at 2 decimals; 0 when B is 0
    double moisture = 0;    // m = (C - D) / D x 100 at 1 decimal; 0 when D is 0
    // s = (m - a) / (1 + a / 100) from the rounded a and m, as surfaceWaterText() writes
    // it; four blanks when a is -100 or below (A 0 beside a weighed B): no surface water.
    QString surfaceText;
};
SurfaceWaterResult surfaceWater(const SurfaceWaterRun &run);

// A surface water written four wide with one decimal, right-aligned: 2.27 -> " 2.3",
// -9.94 -> "-9.9"; what needs more is written whole (123.4 -> " 123", -12.34 -> " -12"),
// and what even then needs more is "****" (9999.5).
QString surfaceWaterText(double s);

// The moisture content that yields the surface water `s` at the absorption `a`:
// s x (1 + a / 100) + a. 1.50 and 2.0 give 3.53.
double moistureFor(double a, double s);

// The dry masses that give the absorption `a` and the surface water `s` on the run's A and
// C: B = A / (1 + a / 100), D = C / (1 + m / 100) with m = moistureFor(a, s), unrounded; at a
// or m of 0 the dry mass is the mass itself. None when a or m is -100 or below (no finite,
// positive mass gives it).
struct DryMasses {
    double B = 0, D = 0;
};
std::optional<DryMasses> dryMassesFor(double A, double C, double a, double s);

}  // namespace vmz::moisture
