#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The mix proportioning engine gaesan1 as one pure function: the mix, the series conditions,
// the rule values of every table (found or not, values after the fallback row) and the mode
// go in; one record comes out with every result by name, the error flag, the log lines in
// step order and what has to be written back (the TESLW2 100, the specified-mix row).
// The table work around it (lookups, fallback rows, commits, the log file) is mix_data's.
//
// Units: quantities kg/m³, shares, doses, W/C, s/a and air percent, strengths MPa, slumps
// and sizes mm, densities g/cm³. Rounding is half away from zero, after the value is cleaned
// to 15 significant digits, so a term over stored decimals rounds as its decimal value does
// ((2.54 − 2.75) / 0.1 × 0.5 gives −1.1, not −1.0).
namespace vmz::mix {

// --- series ------------------------------------------------------------------------
// The numeric value of a series text: "001", "1" and " 1" are 1; "" is 0.
double seriesNumber(QStringView msx);
// A series number as its three-digit text: 13 -> "013".
QString seriesText(int number);
// The SQL condition of the series filter over a table with `msx`; bind seriesNumber().
QString seriesCondition();

// --- texts ------------------------------------------------------------------------
// `value` cleaned to 15 significant digits (binary noise removed), then rounded half away.
double round15(double value, int decimals);
// The number right-aligned in `width` characters with `decimals` places (the w.d texts).
QString numberText(double value, int width, int decimals);
// The specification text the engine writes: size + "-" + strength in 4 characters with as
// many of 2 decimals as fit + "-" + slump in 3: ("25", 24, 150) -> "25-24.0-150",
// ("25", 4.5, 80) -> "25-4.50- 80".
QString engineSpecText(const QString &ggm, double hc, double slump);
// The closing bracket of every log line: "(25- 24.0-150)".
QString logBracket(const QString &ggm, double hc, double slump);

// --- rule tables ------------------------------------------------------------------
enum class RuleTable { Mixdata, Bdgs, Fly, Dewcip, Tewcip, Deslw2, Teslw2, Deairon, Teairon };

// "MIXDATA", "BDGS" ... and the table slot each stands in (55, 53, 56, 51, 52, 60, 57, 58, 59).
QString ruleTableName(RuleTable table);
int ruleTableSlot(RuleTable table);
// The tables in the order the engine looks them up.
const std::vector<RuleTable> &ruleTablesInOrder();
// The value columns of a table, in table order.
QStringList ruleValueFields(RuleTable table);

// The rows a missed lookup adds: series `msx1` as passed, size the numeric value of `ggm`,
// band 0 to 50 and the table's fallback values (DEWCIP aa 0.34, bb 0.61, cc 32; TEWCIP aa
// −10, bb 10; zero elsewhere). MIXDATA gives four such rows, every other table one.
QList<QVariantMap> fallbackRows(RuleTable table, const QString &msx1, const QString &ggm);

// What the lookup of one rule table gave.
struct RuleValues {
    bool found = false;   // the lookup found a row
    bool hasRow = false;  // a row is current: found, or the fallback row was added
    QHash<QString, double> values;  // value column -> value (missing columns read 0)

    double operator[](const QString &field) const { return values.value(field, 0.0); }
    static RuleValues fromRow(bool found, bool hasRow, const QVariantMap &row);
};

// The series conditions the engine reads (loaded by db_mix from MDATA).
struct SeriesConditions {
    double ggbiju1 = 0;                    // density of G1, used for the whole coarse aggregate
    double ssbiju = 0;                     // combined sand density
    std::array<double, 3> ssbijuN{};       // densities of S1..S3
    std::array<double, 4> ccbij{};         // densities of C1..C4
    std::array<double, 10> aadq{};         // doses of admixtures 1..10, % of the binder
    std::array<double, 10> mmult{};        // dilutions of admixtures 1..10 (0 counts as 1)
    double ssfm = 0;                       // combined sand fineness modulus
    std::array<double, 3> sspro{};         // shares of S1..S3, %
    double ww2 = 0;                        // share of W2 in the batch water, %
    double yyj = 0;                        // 2 by mass, anything else by volume
};

struct MixInput {
    QString msx1;      // series as passed (first word of every log line)
    double cchwc = 0;  // target W/C: passed on, never read
    QString ggm;       // maximum aggregate size as text
    double hc = 0;     // nominal strength
    double sslmp = 0;  // slump
    int gubun = 1;     // 1 write the specified mix, 0 compute only (base values below)

    SeriesConditions series;
    std::map<RuleTable, RuleValues> rules;  // DEWCIP only when gun = 1, TEWCIP only when tom = 1
    double gun = 0;                         // DEWCIP flag of the series' first row
    double tom = 0;                         // TEWCIP flag of the series' first row
    double slsa = 0;                        // WCSA slsa of the series' first row (0 when none)
    double ft1 = 1.34, ft2 = 3.5, ft3 = 2.33;

    // Mode 0: the base values of the caller's record (absent: the caller has no record, or
    // it lacks the field) and the standard deviation.
    std::optional<double> giwc, gisa, giwa;
    double pjpc1 = 0;
};

struct MixResult {
    int err_flag = 0;
    QStringList log;  // M1..M24 in step order, and the refusal's line last
    // Why the mix was not proportioned; empty when it was. A refused call writes nothing
    // back (no row, no aair, no TESLW2 100), its log ends with this text in a line of the
    // log's form, and `values` hold only the steps that ran before the refusal.
    QString refusal;
    bool refused() const { return !refusal.isEmpty(); }
    // Every result the call set, by name in step order (numbers double, texts QString).
    // A name whose step did not run is absent: the caller's copy keeps its last value.
    std::vector<std::pair<QString, QVariant>> values;

    // Write-backs.
    bool teslw2Full = false;                            // write 100 into the TESLW2 row's aa
    std::array<double, 4> gravels{};                    // mode 1: into the columns at chg1..chg4
    std::vector<std::pair<QString, QVariant>> mixRow;   // mode 1: other MDESIGN columns
    std::optional<double> documentAair;                 // mode 0: into the record's aair

    bool has(const QString &name) const;
    QVariant value(const QString &name) const;
    double num(const QString &name) const { return value(name).toDouble(); }
    QString text(const QString &name) const { return value(name).toString(); }
};

// The steps 0 to 33 of gaesan1. Where its fallback values cannot make a mix, the call is
// refused instead: mode 0 without the three base values; a fine-aggregate ratio or a unit
// water of 0 or below (step 15, 17); a cement C1 below 0 once the replacement binders are
// taken (step 20). The refusal names what is missing or which value is negative, with the
// terms it was summed from.
MixResult proportion(const MixInput &in);

// Every name the engine can set (the results table), for making them exist and releasing them.
const QStringList &resultNames();

}  // namespace vmz::mix
