#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// Pure steps of the mix-design pages: the row a rule table's "추가" appends, the number of a
// new series, the re-draw of a trial batch's three strengths and the split of a mix's
// specification text.
namespace vmz::mix {

// The values of the row "추가" appends to a series: a copy of `fields` of the series' last
// row (the formula flags gun and tom are never among them, so a new row holds them 0), or
// `start` when the series has no row.
QVariantMap addedRuleRow(const std::optional<QVariantMap> &lastRow, const QVariantMap &start,
                         const QStringList &fields);

// The number of a new series: the highest numeric value among `stored` plus 1, three digits.
QString nextSeriesNumber(const QStringList &stored);

// --- trial batch re-draw ---------------------------------------------------------------------
enum class RedrawTrigger { UpArrow, DownArrow, Entry };
// Whether the first strength of `batch` (1 to 3) lies above the mean for the trigger: every
// trigger puts it above, except the down arrow of batches 1 and 2.
bool firstAbove(RedrawTrigger trigger, int batch);

struct Redraw {
    double first = 0;
    double second = 0;
    double third = 0;
    double mean = 0;
};
// Three strengths around `v` from r1, r2 in [0, 1): v ± r1, v ∓ r2 and the rest of 3 × v,
// each and the mean rounded to `rw` decimals (halves away from zero).
Redraw redrawBatch(double v, int rw, double r1, double r2, bool above);

// The spinners' step and the number of decimals of each rounding unit (1 "1.0단위", 2
// "0.5단위", 3 "0.05단위").
double unitStep(int unit);
int unitDecimals(int unit);

// --- boxes of the pages --------------------------------------------------------------------
// What is wrong with `typed` for the page's box `box` (its caption) on a number column of
// `intDigits` digits before the point and `decimals` after it; "" when it may be written (a
// blank text may: it stores 0). Letters, a sign where `sign` is false and more digits than
// the column holds are refused rather than cut or dropped.
QString pageNumberProblem(const QString &box, const QString &typed, int intDigits, int decimals, bool sign);
// What is wrong with `typed` for the page's box `box` on a text column `width` bytes wide (as
// the table stores Korean): a longer text is refused, not cut; "" when it fits.
QString pageTextProblem(const QString &box, const QString &typed, int width);

// --- the rule tables editor ------------------------------------------------------------------
// The series text a choice from a series list writes: the list position (1-based) as a whole
// number in 2 characters (7 -> " 7", 12 -> "12"); position 0 (a typed text no entry matches)
// gives " 0".
QString listPositionText(int position);
// The 1-based position of `typed` (trimmed) among `entries`, 0 when no entry matches.
int typedSeriesPosition(const QString &typed, const QStringList &entries);
// When a page of the rule tables editor adds the starting row of a series that has none.
enum class RuleStart { Opening, ListChoice, TypedChoice };
// The starting row (msx and, where the page gives them, size 25 and the band 0 to 50) of the
// page (frame 1 or 2, page 1 to 5): at opening the two formula pages and the WC water page
// (2, 5) get the band, the others the series only; a choice from the list gives the band on
// every page but the two formula pages; a typed choice gives the series only.
QVariantMap ruleStartRow(int frame, int page, RuleStart when, const QString &mmsx);

// The TEWCIP row the civil formula reference list adds for `mmsx` (as held): size 25, the band
// 0 to 50, aa = A written with one decimal into 5 characters and read back (an A of 1000 or
// more keeps no decimal: 1000.4 -> 1000), bb = B unchanged.
QVariantMap civilFormulaRow(const QString &mmsx, double a, double b);
// The DEWCIP row the building formula reference list adds for `mmsx`: size 25, the band 0 to
// 50, the numerator bb and the denominator term aa of W/C = bb / (F / K + aa) as listed; the
// cement strength K (cc) is the plant's and stays for the user to type.
QVariantMap buildingFormulaRow(const QString &mmsx, double numerator, double denominator);

// --- specification text --------------------------------------------------------------------
// The trimmed parts of "25-24-150": the size before the first "-", the strength between the
// first and the second (and it without "휨", trimmed again), the slump after the second, further
// hyphens included. Without a second "-" the last three are empty, without any "-" all four.
// Nothing else is removed (a Latin "h" stays) and nothing is converted.
struct SpecParts {
    QString size;
    QString strength;
    QString plainStrength;  // STYPE_N강도
    QString slump;
};
SpecParts conType(const QString &spec);

}  // namespace vmz::mix
