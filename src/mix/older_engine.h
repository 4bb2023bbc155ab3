#pragma once

#include "mix/band_lookup.h"
#include "mix/mix_engine.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// The older per-series engine gaesan11 and its prompted variant gaesan2 as one pure function
// over the rows of the series' own tables (MDBF/<table><msx>). Its rules differ from
// proportion()'s where the older engine differs: the W/C-dependent s/a and water terms of
// WCSA, no slump term in the sand ratio (sasl 0), the formula fallback (architectural A 0.34,
// B 0.61, K 320, stored as the series' formula), a diluted admixture of multiplier 0 giving 0,
// and the binder split by rounding (the variant cuts off). No log: every missing rule row is
// replaced by the band look-up's fallback row and every missing value by a fixed one.
// A zero divisor makes its quotient 0. Units as in mix_engine.h.
namespace vmz::mix {

// The per-series tables the engine reads, rows in record order.
enum class SeriesTable { Mixdata, Bdgs, Fly, Dewcip, Tewcip, Deslw2, Teslw2, Deairon, Teairon, Wcsa };
// "MIXDATA", "BDGS", "FLY", "DEWCIP", "TEWCIP", "DESLW2", "TESLW2", "DEAIRON", "TEAIRON", "WCSA".
QString seriesTableName(SeriesTable table);

struct OlderInput {
    QString msx;       // series as passed
    QString ggm;       // maximum aggregate size as text
    double hc = 0;     // strength
    double sslmp = 0;  // slump
    SeriesConditions series;
    std::array<double, 4> ggjong{};  // sizes of gravel kinds 1..4
    std::array<double, 4> ggbiju{};  // their densities
    double vvv = 0;                  // design air of the series (MDATA vv), until DEAIRON sets it
    std::map<SeriesTable, QList<QVariantMap>> tables;
};

// The variant's settings: the caller's base values, the prompt line.
struct PromptedSettings {
    double baseWater = 0;      // pwa, ppwa
    double baseSandRatio = 0;  // psa
    // Each prompt as it is written; the caller shows the last one.
    std::function<void(const QString &)> prompt;
};

struct OlderResult {
    // Every value set, by name in step order; the row to write (mode 1 names) and the gravels
    // for the columns at chg1..chg4. mixRow stays empty when no gravel kind matched.
    MixResult result;
    bool gravelMatched = false;
    // The fallback rows added, in step order: table and row (as the band look-up made it).
    std::vector<std::pair<SeriesTable, QVariantMap>> addedRows;
    // gaesan11's formula fallback: the first DEWCIP row takes gun 1 (the variant keeps it).
    bool formulaSwitched = false;
};

// gaesan11: steps 1 to 25.
OlderResult gaesan11(const OlderInput &in);
// gaesan2: the same steps with the variant's settings (no WCSA, the caller's base values,
// the slump in the sand ratio, the sand-ratio term of the water, binders cut off, the
// formula fallback for this calculation only, the prompts, no row to write).
OlderResult gaesan2(const OlderInput &in, const PromptedSettings &settings);

}  // namespace vmz::mix
