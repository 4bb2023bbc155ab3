#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// What a specified mix looks like when it leaves the laboratory: the designation texts, the
// rows of the plant servers' ksms140 (sales) and mdesign (quality), the batching panel's
// record of table B (Sn, Na/Tp, SoJa, Tm), and the three unit-mass sums of the mix forms.
// Pure: a mix is a map of MDESIGN field names to values; a missing field reads as 0 or "".
namespace vmz::mix {

using MixRow = QVariantMap;
// Columns of one statement, in the order they are written.
using ColumnValues = QList<QPair<QString, QVariant>>;

// --- plant servers ------------------------------------------------------------------------
// The designation built from gmax, hcgd and slmp: "몰탈1:150" for a mortar (gmax blank or 1,
// or hcgd 1), else gmax without blanks, the strength (one decimal only when it has a
// fraction) and the slump as a whole number: "25-24-150", "25-13.5-150".
QString designationText(const MixRow &row);
// The sales list's code: four digits with leading zeros (7 -> "0007").
QString salesCode(const MixRow &row);
// The sales list's name: the designation cut to 14 characters.
QString salesName(const MixRow &row);
// The 60 columns of a new ksms140 row, the transfer date in s_date and e_date.
ColumnValues salesRow(const MixRow &row, const QDate &day);

struct ServerKeys {
    QString corporation;  // V_법인코드
    QString plant;        // V_공장코드
    QString msx;          // the series in view, three digits
};
// The 77 columns of a quality mdesign row.
ColumnValues qualityRow(const MixRow &row, const ServerKeys &keys);

// --- batching panel -----------------------------------------------------------------------
// Sn: the code's digits right-aligned in 10 characters (12 -> eight blanks and "12").
QString panelSn(double code);
// Na and Tp: gmax as stored, "-", hcgd in 4 characters with one decimal, "-", the slump
// rounded; line 1 right-aligns it in 3 characters ("25-24.0- 80"), line 2 gives its digits
// alone ("25-24.0-80"). Line 1's form is also the browser's type.
QString panelSpecText(const MixRow &row, int line);
// The specification text the mix selector's browser puts into a document's `type`: gmax as
// stored, "-", the strength, "-", the slump as a whole number in 3 characters. A strength
// below 5 or of exactly 13.5 (flexural) keeps one decimal in 4 characters (" 4.5", "13.5"),
// any other is a whole number in 4 ("  24"; 22.5 gives "  23"). Rounded half away from zero.
QString browserSpecText(const MixRow &row);
// SoJa: 35 slots of 5 characters (whole kg "00913", admixtures "04.84", unused "00000").
QString panelQuantities(const MixRow &row);
// The first material of the row whose amount its SoJa slot cannot hold (negative, a whole
// amount of 99999.5 or more, an admixture of 99.995 or more): its field name; none: empty.
std::optional<QString> panelMisfit(const MixRow &row);
// Tm: the moment as YYYYMMDDhhmmss.
QString panelMoment(const QDateTime &moment);

// --- unit mass --------------------------------------------------------------------------
// The lookup form's "중량계산": gravels (g13 too), the four sands, the five binders, water
// and water2 (not water3, not the admixtures); unrounded.
double lookupUnitMass(const MixRow &row);
// Its hidden twin: the same sum with adm to adm5 added.
double lookupUnitMassWithAdmixtures(const MixRow &row);
// The browser's "S:규격저장": gravels, sand to sand3, water, water2, cement to cement4.
double browserUnitMass(const MixRow &row);

}  // namespace vmz::mix
