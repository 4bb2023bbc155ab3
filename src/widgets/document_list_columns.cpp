/*
 * Chooses the captions and fields of a document list from the table's name, the kind of list and
 * the stored order of the fields. The result is built in layers over a list whose length is fixed
 * first: the defaults of the kind, then column 4 from the fields, last the table rules, which
 * overwrite single columns. A later layer wins, so the order of these steps decides the outcome.
 * Nothing is kept between calls, and a name that no rule fits keeps the defaults.
 */
#include "widgets/document_list_columns.h"

#include <optional>

namespace vmz::widgets {
namespace {

using documents::GridColumn;

// Only the beginning counts: "dong2" fits DONG, but GONGJUNG does not fit JUNG.
bool matches(const QString &name, const char *listed)
{
    return name.startsWith(QLatin1String(listed), Qt::CaseInsensitive);
}

bool matchesAny(const QString &name, std::initializer_list<const char *> listed)
{
    for (const char *l : listed)
        if (matches(name, l))
            return true;
    return false;
}

// Points at UTF-8 literals and owns nothing; column() makes the strings from them.
struct Cell {
    const char *caption;
    const char *field;
};

struct TableRule {
    const char *name;
    // Entry d goes to column 3 + d of a Busy list and to column 2 + d of a Plain one.
    std::optional<Cell> data[4];  // nothing: left as the earlier rules set it
    bool busyOnly = false;        // data_show2 only
    bool containedInPlain = false;  // data_show: the name may stand anywhere in finame
};

// In their order; each data column is one after the document number.
const TableRule kTableRules[] = {
    {"NASATEST", {Cell{"시험일자", "tdate"}, Cell{"규격명", "type"}, {}, {}}, false, true},
    {"CONMIX", {Cell{"규격명", "type"}, Cell{"SNO", "sno"}, {}, {}}},
    {"STIP", {Cell{"로트번호", "tno"}, Cell{"시험일자", "tdate"}, {}, {}}},
    {"SATEST", {Cell{"시험일자", "tdate"}, Cell{"시멘트제조사", "cjejo"}, Cell{"모래산지", "sjejo"}, {}}},
    {"PYO1", {Cell{"시험일자", "tdate"}, Cell{"시험자", "man"}, Cell{"채취장소", "sanji"}, {}}},
    {"MWONGA", {Cell{"작성일자", "jdate"}, Cell{"규격명", "type"}, Cell{"작성자", "jman"}, {}}},
    {"CMPT", {Cell{"종    류", "jong"}, Cell{"로트번호", "tno"}, Cell{"시험일자", "tdate"}, {}}},
    {"CPKT", {Cell{"납품처", "nap"}, Cell{"규    격", "type"}, Cell{"로트번호", "tno"}, {}}},
    {"GULGAE", {Cell{"로트번호", "tno"}, Cell{"시험일자", "tdate"}, Cell{"시험자", "man"}, {}}},
    {"DONG", {Cell{"로트번호", "tno"}, Cell{"규 격 명", "type"}, Cell{"시험자", "man"}, {}}, true},
    {"ADREP", {Cell{"제조회사", "com"}, Cell{"규격명", "type"}, Cell{"로트번호", "tno"}, {}}},
    {"HEPT", {Cell{"납품처", "nap"}, Cell{"종    류", "jong"}, Cell{"로트번호", "tno"}, {}}},
    {"SUTEST", {Cell{"지하수종류", "sugu"}, Cell{"로트번호", "tno"}, Cell{"시험일자", "tdate"}, {}}},
    {"UWAT", {Cell{"지하수종류", "sugu"}, Cell{"로트번호", "tno"}, Cell{"시험일자", "tdate"}, {}}},
    {"SUSU", {Cell{"로트번호", "tno"}, Cell{"시험일자", "tdate"}, Cell{"시험자", "man"}, {}}},
    {"WPT", {Cell{"후로우값", "hu"}, Cell{"로트번호", "tno"}, Cell{"공시체제조일", "kdate"}, {}}},
    {"JUNG", {Cell{"시험일자", "tdate"}, Cell{"시험자", "man"}, Cell{"시험일자", "tdate"}, {}}},
    {"SENGSAN", {Cell{"작업일자", "tdate"}, Cell{"규 격 명", "type"}, Cell{"생산량", "m3"}, {}}},
    {"STTEST", {Cell{"시험일자", "tdate"}, Cell{"기준SA", "sa"}, Cell{"기준W", "wa"}, {}}},
    {"XRSCHART", {Cell{"품질특성", "pj"}, Cell{"검사특성", "gy"}, Cell{"기간(시작일)", "gg1"}, Cell{"기간(종료일)", "gg2"}}},
};

GridColumn column(const char *caption, const char *field, int width = 90)
{
    return {QString::fromUtf8(caption), QString::fromUtf8(field), width};
}

// Column 4: "규 격 명" without a field, or the first TYPE or AGG field of the table; an AGG
// table of the listed names shows type.
GridColumn specificationColumn(ListKind kind, const QString &name, const QStringList &fields)
{
    GridColumn spec = column("규 격 명", "");
    // The first field that fits ends the search, so the stored order decides: for a table outside
    // the names below, AGG before TYPE shows agg, TYPE before AGG shows type.
    for (const QString &f : fields) {
        if (f.startsWith(QLatin1String("TYPE"), Qt::CaseInsensitive))
            return column("규  격", "type");
        if (f.startsWith(QLatin1String("AGG"), Qt::CaseInsensitive)) {
            // BAEHAPSU begins with BAEHAP, so a Busy list gives type to both, while a Plain list
            // gives type to BAEHAPSU and agg to BAEHAP1.
            const bool typeNamed = matchesAny(name, {"GCRE2", "HJBHAP", "STREP", "NHJBHAP", "GCRE", "CUNIT", "WCON",
                                                     "MTRUCK", "MISUNG", "WASH", "BLTEST", "RCHK", "RCHK2", "DONG",
                                                     "KANGDO", "STREP2"})
                                   || matches(name, kind == ListKind::Busy ? "BAEHAP" : "BAEHAPSU");
            return column("규  격", typeNamed ? "type" : "agg");
        }
    }
    return spec;
}

}  // namespace

QList<GridColumn> documentListColumns(ListKind kind, const QString &finame, const QStringList &fields)
{
    // Names are compared from their first character, so a leading blank would make every prefix
    // test fail.
    const QString name = finame.trimmed();
    const bool busy = kind == ListKind::Busy;
    const bool nasaInside = !busy && name.contains(QLatin1String("NASATEST"), Qt::CaseInsensitive);
    // XRSCHART alone has a fourth data cell and needs one column more: the last cell lands in
    // column 3 + 3 = 6 of a Busy list and 2 + 3 = 5 of a Plain one.
    int count = busy ? (matches(name, "XRSCHART") ? 6 : 5) : (matches(name, "XRSCHART") ? 5 : 4);
    if (nasaInside)
        count = 3;
    // Each column starts blank, so one that no later step sets is still a valid entry. The n given
    // to at() must lie between 1 and count.
    QList<GridColumn> cols(count, column("", ""));
    // Column n (1-based) of the list.
    auto at = [&](int n) -> GridColumn & { return cols[n - 1]; };
    const int firstData = busy ? 3 : 2;

    if (busy) {
        at(1) = column("구분", "USE_CHK", 50);
        at(2) = column("서류번호", "docuno", 80);
        // For these tables the date takes column 3, and the customer column moves to 5 with a
        // caption but no field.
        if (matchesAny(name, {"WCON", "GONGJUNG", "MTRUCK", "MISUNG", "BLTEST", "IPTEST"})) {
            at(3) = column("시험일자", "tdate");
            at(5) = column("납 품 처", "");
        } else {
            at(3) = column("납 품 처", "nap");
            at(5) = column("시험일자", "tdate");
        }
    } else {
        at(1) = column("서류번호", "docuno", 80);
        if (matchesAny(name, {"WCON", "IPTEST", "WSACHK"})) {
            at(2) = column("시험일자", "tdate");
            at(3) = column("납 품 처", "nap");
        } else if (matches(name, "MTRUCK")) {
            at(2) = column("차 번 호", "t");
            at(3) = column("시험일자", "tdate");
        } else if (matches(name, "MISUNG")) {
            at(2) = column("시 험 자", "man");
            at(3) = column("시험일자", "tdate");
        } else if (matches(name, "BLTEST")) {
            at(2) = column("시험일자", "tdate");
            at(3) = column("시 험 자", "man");
        } else {
            at(2) = column("납 품 처", "nap");
            at(3) = matches(name, "BAEHAPSU") ? column("작성일자", "jdate") : column("시험일자", "tdate");
        }
        // RCHK and GONGJUNG have taken the general branch above by now; these two tests replace
        // its columns 2 and 3 and so must come after it.
        if (matches(name, "RCHK")) {
            at(2) = column("납 품 처", "nap");
            at(3) = column("채취일자", "cdate");
        }
        if (matches(name, "GONGJUNG")) {
            at(2) = column("시험일자", "tdate");
            at(3) = column("납 품 처", "nap1");
        }
    }
    // The NASATEST list has three columns, so at(4) would reach past its end.
    if (!nasaInside)
        at(4) = specificationColumn(kind, name, fields);

    // The loop does not stop at a hit: if a name holding NASATEST also begins with another listed
    // name, the later rule has the last word.
    for (const TableRule &rule : kTableRules) {
        if (rule.busyOnly && !busy)
            continue;
        // For NASATEST this is the same test as nasaInside, so the shortened list and its rule go
        // together: tdate in column 2, type in column 3.
        const bool hit = !busy && rule.containedInPlain ? name.contains(QLatin1String(rule.name), Qt::CaseInsensitive)
                                                        : matches(name, rule.name);
        if (!hit)
            continue;
        for (int d = 0; d < 4; ++d) {
            const int n = firstData + d;
            // The bound protects the three-column list, where a rule's third cell would be column
            // 4.
            if (!rule.data[d] || n > count)
                continue;
            const char *caption = rule.data[d]->caption;
            // Only the caption differs in a Plain list; the field stays tdate. QByteArray compares
            // the text of the name, where == on two char pointers would compare addresses.
            if (!busy && QByteArray(rule.name) == "CMPT" && d == 2)
                caption = "공시체제작일";
            at(n) = column(caption, rule.data[d]->field);
        }
    }
    return cols;
}

}  // namespace vmz::widgets
