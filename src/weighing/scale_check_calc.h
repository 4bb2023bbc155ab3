#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>

// The scale checks of the batching plant, pure: the static-load test of the eighteen scales
// (JUNG), the weighing reliability check of eighteen items (DONGSIN) and the fields a new
// weighing document takes from ticked batch records. No table, no widget.
namespace vmz::weighing {

// --- the static-load test ---------------------------------------------------------------

inline constexpr int kStaticScales = 18;
inline constexpr int kStaticSteps = 6;

// One scale of the static-load test, in the order the test judges them: gravel 1-3, cement
// 4 (stored in the gravel-named fields of row 4), sand 1-3, cement 1-3, water 1-2,
// admixture 1-6.
struct StaticScale {
    QString code;         // "G1", "C4", "AD6"
    QString caption;      // "골재1 [G1]"
    QString setPrefix;    // set load of step k: setPrefix + k ("SG1" -> SG11 ... SG16)
    QString readPrefix;   // reading of step k: readPrefix + k ("G1" -> G11 ... G16)
    QString limitField;   // permitted error in percent ("GIG1", cement 4 "GIC4")
    QString errorArray;   // the report arrays ("og"/"pg"), row `row`
    QString verdictArray;
    int row = 1;
    bool water = false;   // water takes the verdict words "합  격" / "불합격"
};
const std::array<StaticScale, kStaticScales> &staticScales();

// The error text of a step: "" for a set load of 0 (a step not loaded); otherwise (reading - set) / set x
// 100 rounded to 2 decimals as 5 characters ("0.85" -> " 0.85", -1.2 -> "-1.20", -12.34 ->
// "-12.3"; beyond five characters "*****").
QString stepErrorText(double set, double reading);

// The verdict of a step from its error text and the scale's permitted error (percent): the
// fail word when the error read back from the text is larger than the limit (an equal one
// passes), and always for "*****". A step is judged only when its set load and its reading
// were entered (both not 0): otherwise no verdict (""); a scale without a permitted error
// (0, never entered) gives "기준없음". Pass and fail words by `water`:
// "합  격"/"불합격", else "합격"/"불합".
QString stepVerdict(double set, double reading, const QString &errorText, double limit, bool water);

struct StaticStep {
    QString error;    // "" for a step whose reading was not entered
    QString verdict;
};
// The 108 steps, [scale index in staticScales()][step - 1]. `field` gives a field of the
// document by name (set loads, readings, limits).
using StaticSteps = std::array<std::array<StaticStep, kStaticSteps>, kStaticScales>;
StaticSteps judgeStaticLoad(const std::function<double(const QString &field)> &field);

// --- the weighing reliability check -------------------------------------------------------

inline constexpr int kReliabilityItems = 18;

// One item of the reliability check, 1 to 18 (G1-G4, S1-S3, C1-C3, S-F, W1-W3, AD1-AD4):
// the recorded field, the text both values enter the check as (width, decimals), the
// difference's text on plant line 1 and on the other lines, and whether the overall
// verdict counts it.
struct ReliabilityItem {
    int item;
    QString label;
    QString recordedField;
    int width, decimals;
    int diffWidth, diffDecimalsLine1, diffDecimalsOther;
    bool counted;
};
const std::array<ReliabilityItem, kReliabilityItems> &reliabilityItems();

struct ReliabilityInput {
    std::array<double, kReliabilityItems> monitor{};   // su1-su18
    std::array<double, kReliabilityItems> recorded{};  // go1-go4, sa1-sa3, ce1-ce4, wa1-wa3, ae1-ae4
    std::array<double, kReliabilityItems> allowed{};   // ar1-ar18, kg
    int bp = 1;
};

struct ReliabilityItemResult {
    QString su, ge;   // monitor and recorded value as text (width, decimals); asterisks when too wide
    QString oc;       // monitor - recorded as text; blank for an item not in use
    double er = 0;    // (recorded - monitor) / monitor x 100 to 1 decimal; 0 for a monitor of 0
    QString pa;       // "합 격", "불 합", "기준없음" without an allowed error, or "" for an
                      // item not in use (both values 0)
};

struct ReliabilityResult {
    std::array<ReliabilityItemResult, kReliabilityItems> items;
    QString jpan;     // "불합격" when a counted item fails, "합 격" when one passed, else ""
                      // (items without an allowed error count for neither)
};

// The check of one row: the values rounded to their decimals (half away from zero) are
// compared as numbers, so a value wider than its text still counts; the difference is
// rounded to its decimals by line, the verdict compares it rounded to whole kilograms with
// the allowed error (larger fails).
ReliabilityResult judgeReliability(const ReliabilityInput &in);

// --- the batch-record import ------------------------------------------------------------

// The fields a new weighing document takes from the ticked batch records (tbp1_data rows in
// table order; none: an empty map): tdate, sno, type and cno (trimmed), ti "HH:MM", hon 1,
// ps1-ps3, pg1-pg3, the nine s?g? from the first row's s1g1 and the nine g?s? from its
// g1s1; slug from the last row's sms4 when `withSlug`; the sums m3, go1, go2 (go3 0),
// sa1-sa3, ce1-ce4, wa1, wa2, ae1-ae4; with `monitors` (DONGSIN) the same sums in su1, su2
// (su3 0), su5-su13, su15-su18.
QVariantMap importedBatchFields(const QList<QVariantMap> &ticked, bool withSlug, bool monitors);

}  // namespace vmz::weighing
