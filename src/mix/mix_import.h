#pragma once

#include <QString>
#include <QVariantMap>

// Pure steps of the imports of mixes from outside databases into a series of MDESIGN: the
// customer's mix number, the rows of the customer's md_raw_materials and of the other
// vendor's 시방배합/규격 turned into MDESIGN values, and the series' MDATA row. A source row
// is a map of its column names (as the statements name them) to values; a null or missing
// value reads as the mapping says. The results map MDESIGN field names to values.
namespace vmz::mix {

// The series number as MDESIGN stores it: the numeric value of `series`, three digits with
// leading zeros ("4" and "004" give "004").
QString seriesKey(const QString &series);

// The line that ends a question before many shared rows are replaced, naming how many go:
// 3 gives "\n(지워지는 배합: 3개)".
QString replacedRowsLine(int rows);

// --- customer's mixes (Kestrin_Vmz, table md_raw_materials) ----------------------------------
enum class CustomerMixKind {
    Standard = 1,  // "표준"
    Simple = 2,    // "간편"
};
// The customer's mix_no of list number `listNumber` (1 to 15): 10000 + n for a standard mix,
// n for a simple one (3 gives 10003 and 3).
int customerMixNumber(int listNumber, CustomerMixKind kind);

enum class CustomerImport {
    OneMix,    // "배합저장": the customer's g40 and g25 go crossed into g25 and g40
    AllMixes,  // "일괄저장": g25 and g40 as they are
};
// The MDESIGN values of one customer row imported into `series` with list number
// `listNumber` chosen: msx, code (SCODE), type (spec_completed trimmed), gmax (spec_size
// right-aligned in 2 characters, empty when null), hcgd (spec_fck's numeric value, 1
// decimal), slmp, wc, sa, mname (the list number as text), the gravels, sands, binders and
// waters, adm..adm5 by the slots AD1NO/AD2NO name (1 to 5; AD2 wins a shared slot, a slot
// outside 1 to 5 takes nothing), and g13, cement5, adm5, gol1 0. Null numbers read 0.
QVariantMap customerMixRow(const QVariantMap &source, const QString &series, int listNumber,
                           CustomerImport import);

// The name of the series' new MDATA row: "표준배합 " or "간편배합 " followed by `mmsx`
// for one mix, "배합 종합" for all mixes.
QString importedSeriesName(CustomerImport import, CustomerMixKind kind, const QString &mmsx);

// --- the other vendor's mixes (MISR, tables 시방배합 and 규격) -----------------------------
// A designation "25-24-15" of 규격: the size before the first "-", the strength between the
// first and the second, the slump after the second, multiplied by 10 when the strength is
// above 0 (the vendor keeps slumps in cm). Missing parts give an empty size and 0.
struct MisrDesignation {
    QString gmax;
    double hcgd = 0;
    double slmp = 0;
    // gmax "-" the strength as a whole number "-" the slump as a whole number: 25-24-150,
    // 13.5 shown as 14.
    QString type() const;
};
MisrDesignation parseMisrDesignation(const QString &designation);

// The MDESIGN values of one 시방배합 row (with its 규격 as column "규격") imported into
// `series`: msx, code (코드's numeric value), gmax, hcgd, slmp, type and mname from the
// designation, g25/g40/g19 from g1..g3, sand..sand3 from s1..s3, cement..cement3 from c1,
// hn1, hn2, water from w2, water3 from w1, adm..adm2 from ad1..ad3, and cement4, water2,
// adm3..adm7 0. Null quantities read 0.
QVariantMap misrMixRow(const QVariantMap &source, const QString &series);

}  // namespace vmz::mix
