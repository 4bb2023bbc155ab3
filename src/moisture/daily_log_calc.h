#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantMap>

#include <array>
#include <optional>
#include <utility>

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

// --- the log's values at a batch time (the page 표면수 of the field-mix and weighing forms) --

// A time text in minutes: the number of the first two characters of the trimmed text x 60
// plus the number of its last two ("08:30" 510, "00:00" 0); nullopt when it holds no digit.
std::optional<int> timeMinutes(QStringView time);

// The fields holding the mixing time of a document of the form `host` (any letter case):
// hjbhap t_hh and t_mm; nhjbhap and wcon time; dong and dongj ti; none for another form.
QStringList mixingTimeFields(const QString &host);
// The batch time in minutes from the texts of those fields: one text "HH:MM" by timeMinutes;
// hours and minutes apart as the number of the first two characters of the trimmed hours x 60
// plus the number of the last two of the trimmed minutes ("09", "30": 570). nullopt when no
// text holds a digit.
std::optional<int> batchMinutes(const QStringList &texts);

// Of runs or items with these times, in their order, the one (1-based) whose time is the
// latest at or before `batch`, the later one on equal times; 0 when none is. An untimed one
// (no digit) never counts; "00:00" is a time.
int chosenEntry(const QStringList &times, int batch);

// The settings a field-mix or weighing document takes from a log row (lower-case field name
// -> value) at `batch` minutes, in the order they are written: ps1-ps3, g1s1-g4s1, g1s2-g4s2,
// g1s3-g4s3, s1g1-s3g1, s1g2-s3g2, s1g3, s2g3, pg1-pg4. Each sand and gravel takes the result
// (p, gp) of its chosen run, each 5 mm pair the jp of its chosen item; nothing chosen gives 0,
// and so do G3 and G4 (pg3, pg4, s1g3, s2g3). s3g3, s1g4, s2g4 and s3g4 are not among them.
QList<std::pair<QString, double>> moistureSettings(const QVariantMap &logRow, int batch);

}  // namespace vmz::moisture
