#pragma once

#include <QString>

#include <optional>

// Moisture by oven drying. The coarse-aggregate surface-water test (`GULPYO`): from one sample
// weighed saturated-surface-dry and after drying (absorption) and one weighed in air and after
// drying (moisture content), the surface water; and the dry masses that give typed results.
// Masses in g, results in percent.
namespace vmz::moisture {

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
