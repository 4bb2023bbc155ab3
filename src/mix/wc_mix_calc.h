#pragma once

#include "mix/older_engine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The W/C estimation form's own mix calculation (its method gaesan2) as one pure function
// over the rows of the series' rule tables: the band look-up with its size-25 copy that the
// older engine gaesan11 uses, the document's base s/a and water and its per-document formula
// constants. Messages are returned in the order the calculation meets them; rows it adds to
// the rule tables and the stored formula flag are returned for the caller to commit. A zero
// divisor makes its quotient 0. Units: strengths N/mm², W/C and s/a in %, masses kg/m³.
namespace vmz::mix {

// Where this calculation differs from the engine's, each difference as a setting (the
// defaults are the calculation as the form carries it).
struct WcMixSettings {
    int termDecimals = 2;                   // the s/a and water corrections (the engine: 1)
    int candidateDecimals = 2;              // the two required-strength candidates with a deviation
    bool temperatureWithDeviation = false;  // AAOD added to the candidates too
    double defaultA = 0.34, defaultB = 0.61, defaultK = 320;  // formula defaults, kept in the calculation only
    double missingGravelDensity = 1;        // G and its density when no gravel kind has the size
    int admixtures = 4;                     // sands always by mass, whatever the series' sand mode
};

// The specified mixes of the series (MDESIGN rows in record order) with the pointer.
struct WcMixRows {
    QList<QVariantMap> rows;
    int pointer = 0;
};

struct WcMixInput {
    QString msx;                   // the document's series
    QString type;                  // the document's spec text as stored
    double sno = 0;                // its mix code
    double giwa = 0, gisa = 0;     // base water, base s/a
    double chwc = 0;               // target W/C
    double pjpc = 0;               // standard deviation (PJPC1)
    SeriesConditions series;       // db_open's series constants
    std::array<double, 4> ggjong{};
    std::array<double, 4> ggbiju{};
    double vv = 0;                 // design air of the series (VVV) until DEAIRON gives it
    WcMixRows mixes;
    std::map<SeriesTable, QList<QVariantMap>> tables;  // rows of the series in record order
    // The document's nasate1 row: civil A and B (토목a, 토목b), building numerator and
    // denominator (분자, 분모); none: zeros.
    std::optional<std::array<double, 4>> constants;
};

struct WcMixResult {
    QString type;              // the spec text the calculation used (stored when typeChanged)
    bool typeChanged = false;
    double moslmp = 0, wcsa = 0;
    QStringList messages;
    std::vector<std::pair<SeriesTable, QVariantMap>> addedRows;
    bool gunStored = false;    // the series' first DEWCIP row takes gun 1
    bool ended = false;        // no gravel-share row: nothing after the formula check computed
    bool gravelMatched = false;
    std::vector<std::pair<QString, double>> values;  // the public values by name, in step order
    QString ttype;
    double value(const QString &name) const;
};

// gaesan2 of the W/C estimation form.
WcMixResult wcMixCalc(const WcMixInput &in, const WcMixSettings &settings = {});

// The spec text of an MDESIGN row as the calculation builds it: gmax, "-", the strength
// (hcgd / 100 whole in width 4 above 100, with 1 decimal in width 4 below 10, else whole in
// width 4), "-", slmp in width 3 ("25", 24, 150 -> "25-  24-150").
QString mixSpecText(const QVariantMap &mix);

}  // namespace vmz::mix
