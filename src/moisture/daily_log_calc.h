#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The daily surface-moisture log (`PYO1`): the derived results of its runs and items, and the
// back-calculations that make up readings for a typed result. Masses in g, moistures and
// 5 mm shares in percent. A result is held as a fixed-width text (w.d: width w, d decimals);
// the later steps, the stored field and the print use the number of that text, except where
// the text overflowed (asterisks, or decimals dropped): the rounded number is kept then.
namespace vmz::moisture {

inline constexpr int kFineRuns = 12;
inline constexpr int kCoarseRuns = 8;
inline constexpr int kFiveMmItems = 10;

// A result text and the number it stands for.
struct Held {
    QString text;
    double value = 0;
};
// `value` as text w.d (text::fixedNumber) and its number.
Held hold(double value, int width, int decimals);

// A run or item counts as not made only when its time holds no digit ("", "  :  ");
// "00:40" is a run.
bool timeIsEmpty(QStringView time);

// Fine run by displacement: B sample, C container and water, W container, water and sample,
// G saturated-surface-dry density.
struct FineReadings {
    double B = 0, C = 0, W = 0, G = 0;
};
struct FineResult {
    Held D;  // B + C - W, 6.1
    Held E;  // B / G at 2 decimals, 6.2; "0.00" when G is 0
    Held P;  // 4.1: hon 1 (D - E) / (B - D) x 100, otherwise (D - E) / (B - E) x 100; 0.0 when
             // B is 0 or the denominator is 0
};
FineResult computeFine(const FineReadings &r, int hon);

// Coarse run: gbx in air, gcx in water, gdx density.
struct CoarseReadings {
    double gbx = 0, gcx = 0, gdx = 0;
};
struct CoarseResult {
    Held N;  // gcx x gdx / (gdx - 1) at 2 decimals, then 6.1
    Held P;  // (gbx - N) / N x 100, 4.1; with gdx or gcx 0 (or gdx 1) both are 0.0, 6 wide
};
CoarseResult computeCoarse(const CoarseReadings &r);

// 5 mm item: jax passing mass, jbx retained mass.
struct FiveMmResult {
    Held passing;  // jax / (jax + jbx) x 100, 5.1; 0.0 when the total is 0
    Held residue;  // 100 - passing, 5.1; 0.0 when the total is 0
    double cho = 0;  // jax + jbx
};
FiveMmResult computeFiveMm(double jax, double jbx);
// Items 1-4, 9, 10 are sands (jp holds the residue); 5-8 gravels (jp holds the passing).
bool itemIsSand(int item);

// --- back-calculations (r, r1, r2: uniform numbers in [0, 1) the caller draws) ----------------

// 5 mm item `item` (1-10) from the typed percentage `jp` (0-100): the drawn total cho
// (sand 510 + 10 r, G1 5100 + 150 r, G2 5200 + 150 r) at 1 decimal, the sand's retained mass
// cho x jp / 100 at 1 decimal and the passing cho minus it (a gravel the other way round).
struct FiveMmBack {
    double cho = 0, jax = 0, jbx = 0;
};
// nullopt: jp outside 0-100.
std::optional<FiveMmBack> backFiveMm(int item, double jp, double r);

// Fine run from the typed surface moisture P (rounded to 1 decimal): B := 403 + 20 r1 at
// 1 decimal, C := whole grams of the typed C + |r2 - 0.5| at 1 decimal, E := B / G (0 without
// G), D by hon (1: (B P / 100 + E) / (1 + P / 100); else P (B - E) / 100 + E) at 1 decimal,
// W := B + C - D at 1 decimal.
struct FineBack {
    double B = 0, C = 0, W = 0;
    double E = 0, D = 0;
};
// nullopt: -100 on the saturated-surface-dry basis (no solution).
std::optional<FineBack> backFine(double typedC, double G, double P, int hon, double r1, double r2);

// Coarse run from the typed surface moisture gp: gbx := 3010 + 20 r at 1 decimal,
// gcx := gbx x 100 / (gp + 100) / gdx x (gdx - 1) at 1 decimal.
struct CoarseBack {
    double gbx = 0, gcx = 0;
};
// nullopt: density 0 or a moisture of -100 or less.
std::optional<CoarseBack> backCoarse(double gdx, double gp, double r);

}  // namespace vmz::moisture
