#pragma once

#include "admixture_water/admixture_calc.h"

#include <QString>

#include <array>
#include <optional>

// The mixing-water documents: the judgement of the mixing-water report against the limits of
// water other than tap water, the verdicts of the recycled-water certificate against the
// recycled-water limits, and the runs and means of the sludge concentration test.
namespace vmz::admixture_water {

// The verdict of an item that was not measured or cannot be judged on the mixing-water report.
inline const QString kNotMeasured = QStringLiteral("      ");

// --- the mixing-water report (uwat) ---------------------------------------------------------

struct MixingWaterReadings {
    double c1 = 0, c2 = 0;  // initial set with distilled and with the test water, minutes
    double c3 = 0, c4 = 0;  // final set, likewise
    double k1 = 0, k2 = 0;  // 7-day mortar strengths, distilled and test water, MPa
    double k3 = 0, k4 = 0;  // 28-day
    double pi = 0;          // suspended solids g/L; 9.9 not measured
    double cl = 0;          // chloride mg/L; 999 not measured
    double yo = 0;          // soluble evaporation residue g/L; 9.9 not measured
};

// The limits of water other than tap water, each the leading number of its text; none where
// the row leaves one blank.
struct MixingWaterLimits {
    std::optional<double> 초결N, 종결N, 강도비N, 현탁물질N, 염소이온N, 잔유물량N;
};

struct MixingWaterJudgement {
    // Set-time differences, whole minutes, 4 characters right-aligned; empty until both times
    // of the pair are in.
    QString v_G1, v_G2;
    // Strength ratios, 5 characters with 1 decimal; empty until both strengths are in.
    QString v_G3, v_G4;
    // Verdicts: kPass, kFail, documents::kNoLimitWord against a blank limit, "" while not
    // measured (a reading of 0), kNotMeasured where the reading says so (9.9, 999, 9.9).
    std::array<QString, 7> p;
    // Total: kFail once an item failed, kPass once every item with a limit passed (an item the
    // reading says was not measured does not count), else "".
    QString jp;
};

// The ratios are rounded before they are formatted and judged as formatted (89.97 is 90.0).
MixingWaterJudgement judgeMixingWater(const MixingWaterReadings &r, const MixingWaterLimits &limits);

// --- the recycled-water certificate (회수수) --------------------------------------------------

struct RecycledWaterReadings {
    double 고형분율 = 0, 염소이온량 = 0, 초결 = 0, 종결 = 0, 몰탈7일 = 0, 몰탈28일 = 0;
};

// The recycled-water limits; none where the row leaves one blank.
struct RecycledWaterLimits {
    std::optional<double> 고형분율H, 염소이온H, 초결H, 종결H, 강도비H;
};

struct RecycledWaterVerdicts {
    // 고형분율합, 염소이온합, 초결합부, 종결합부, 몰탈7일합, 몰탈28일합: kPass, kFail,
    // documents::kNoLimitWord, or "" while the result reads 0 (not in yet).
    std::array<QString, 6> items;
    // 총합부: kFail once an item failed, kPass once every item with a limit passed (the
    // 28-day ratio too), else "".
    QString total;
};

RecycledWaterVerdicts judgeRecycledWater(const RecycledWaterReadings &r, const RecycledWaterLimits &limits);

// --- the sludge concentration test (susu) ---------------------------------------------------

struct SludgeRun {
    double container = 0;  // a, g
    double withWater = 0;  // b: container plus sludge water, g
    double dried = 0;      // c: container plus sludge after drying, g
    double water = 0;      // W₁: sludge water in one m³ of mix, kg
    double binder = 0;     // B: unit binder content, kg
};

// Each value rounded to one decimal, the rounded value used next. S needs the container and
// the dried mass, W the container and the sludge water; a run without W has no C₁, S₁ and P,
// one without W₁ no S₁ and P, one without B no P.
struct SludgeResult {
    std::optional<double> S, W;
    std::optional<double> C1, S1, P;
};

SludgeResult sludgeRun(const SludgeRun &run);

// The mean of two runs' values, rounded once half away from zero to one decimal as the values
// read (2.8 and 2.9 give 2.9); a run without its value is none of them (the other run alone
// is the mean); none when neither has one.
std::optional<double> sludgeMean(const std::optional<double> &first, const std::optional<double> &second);

// kPass when the mean solids ratio is below the limit, kFail otherwise; kNotMeasured (six
// blanks) without a mean, documents::kNoLimitWord with a mean but no limit (a limit of 0).
QString sludgeVerdict(const std::optional<double> &meanSolidsRatio, double limit);

// A result label: one decimal, right-aligned in six characters; empty without a value.
QString sludgeLabel(const std::optional<double> &value);

}  // namespace vmz::admixture_water
