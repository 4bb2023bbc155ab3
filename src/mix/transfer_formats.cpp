/*
 * Turns one specified mix, a map of field names to values, into the texts, column lists and sums
 * that other systems and forms take. Each function reads the row afresh through num, txt or sum
 * and keeps no state, so the only order that matters is in the panel record: panelMisfit tells
 * whether panelQuantities can keep its fixed width, and both walk the same slot table.
 * designationText is the common text of the server rows, feeding the sales name and standing in
 * for missing names in the quality row.
 */
#include "mix/transfer_formats.h"

#include "mix/mix_engine.h"

#include <cmath>

namespace vmz::mix {

namespace {

// A field holding text that is not a number also reads as 0, so callers cannot tell it from a real
// zero. Names are taken as Latin-1, so a Korean field name would not be found through this helper.
double num(const MixRow &row, const char *field)
{
    return row.value(QString::fromLatin1(field)).toDouble();
}

QString txt(const MixRow &row, const char *field)
{
    return row.value(QString::fromLatin1(field)).toString();
}

QString withoutBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

// A rounded whole number as its digits: 150 -> "150".
QString wholeText(double value)
{
    return QString::number(static_cast<qint64>(round15(value, 0)));
}

double sum(const MixRow &row, std::initializer_list<const char *> fields)
{
    double total = 0;
    for (const char *f : fields)
        total += num(row, f);
    return total;
}

// The SoJa slots: field, or nullptr for a slot of zeros; admixture slots carry decimals.
struct Slot {
    // The name is used twice: to read the amount, and as the answer of panelMisfit when the amount
    // does not fit.
    const char *field;
    bool admixture;
};
// A slot's position is its only identity in the text, so reordering or inserting entries shifts
// every later amount. The table runs in groups of five: gravels, sands, binders, waters and
// admixtures, then ten unused slots. Fields without an entry, such as sand4, cement4 or adm5,
// neither enter the text nor get checked.
constexpr Slot kSlots[35] = {
    {"g25", false},    {"g40", false},    {"g19", false},   {"g13", false},   {nullptr, false},
    {"sand", false},   {"sand2", false},  {"sand3", false}, {nullptr, false}, {nullptr, false},
    {"cement", false}, {"cement2", false}, {"cement3", false}, {nullptr, false}, {nullptr, false},
    {"water", false},  {"water2", false}, {"water3", false}, {nullptr, false}, {nullptr, false},
    {"adm", true},     {"adm1", true},    {"adm2", true},   {"adm3", true},   {"adm4", true},
    {nullptr, false},  {nullptr, false},  {nullptr, false}, {nullptr, false}, {nullptr, false},
    {nullptr, false},  {nullptr, false},  {nullptr, false}, {nullptr, false}, {nullptr, false},
};

}  // namespace

QString designationText(const MixRow &row)
{
    const QString gmax = withoutBlanks(txt(row, "gmax"));
    const double hcgd = num(row, "hcgd");
    const QString slump = wholeText(num(row, "slmp"));
    // Any one of the three signs is enough, so a mix with gmax "25" but hcgd 1 is still written as
    // a mortar, without its size or strength.
    if (gmax.isEmpty() || seriesNumber(gmax) == 1 || hcgd == 1)
        return QStringLiteral("몰탈1:") + slump;
    // Whether the stored strength has a fractional part decides the text, before it is
    // rounded to its one decimal: 23.96 is "24.0", not the whole "24".
    const double stored = round15(hcgd, 10);
    // Rounding to ten decimals first removes floating-point noise, so 24.00000000001 counts as
    // whole and gives "24", while 13.5 differs from its truncated 13 and gives "13.5".
    const QString hc = stored == std::trunc(stored) ? wholeText(stored) : QString::number(round15(hcgd, 1), 'f', 1);
    return gmax + QLatin1Char('-') + hc + QLatin1Char('-') + slump;
}

QString salesCode(const MixRow &row)
{
    // Four is a minimum width: a code of 12345 keeps all five digits.
    return QStringLiteral("%1").arg(static_cast<qint64>(round15(num(row, "code"), 0)), 4, 10, QLatin1Char('0'));
}

QString salesName(const MixRow &row)
{
    // The cut counts characters, not bytes; "25-24-150" has nine and passes unchanged.
    return designationText(row).left(14);
}

ColumnValues salesRow(const MixRow &row, const QDate &day)
{
    // Only the code, the name and the two dates carry information. The columns appended below are
    // fixed blanks and zeros, there so that the new row has a value for each column.
    ColumnValues c{{QStringLiteral("d14_code"), salesCode(row)},
                   {QStringLiteral("d14_name"), salesName(row)},
                   {QStringLiteral("s_date"), day},
                   {QStringLiteral("e_date"), day}};
    // These names are UTF-8 literals and need fromUtf8; the plain ASCII prefixes below can go
    // through fromLatin1.
    for (const char *f : {"honhwa", "관리코드", "혼화제", "비고1", "비고2", "염화물", "공기량1", "공기량2", "시멘트종류"})
        c.append({QString::fromUtf8(f), QString()});
    for (const char *prefix : {"d14_minsu", "d14_sang", "d14_imga", "d14_imsan", "d14_goan"})
        for (int i = 0; i <= 3; ++i)
            c.append({QString::fromLatin1(prefix) + QString::number(i), 0});
    for (const char *f : {"현장구분", "믹서구분", "ks구분"})
        c.append({QString::fromUtf8(f), 0});
    auto numbered = [&c](const char *prefix, int from, int to) {
        for (int i = from; i <= to; ++i)
            c.append({QString::fromLatin1(prefix) + QString::number(i), 0});
    };
    numbered("g", 1, 4);
    numbered("s", 1, 2);
    numbered("c", 1, 4);
    numbered("w", 1, 3);
    numbered("ad", 1, 8);
    for (const char *f : {"pp", "저열", "d14_bunno"})
        c.append({QString::fromUtf8(f), 0});
    return c;
}

ColumnValues qualityRow(const MixRow &row, const ServerKeys &keys)
{
    const QString type = txt(row, "type").trimmed();
    const QString mname = txt(row, "mname").trimmed();
    // One blank name is enough to replace both: a row with type "25-24-150" and no mname sends the
    // built designation in both columns, so the two cannot disagree because only one was filled
    // in.
    const bool built = type.isEmpty() || mname.isEmpty();
    const QString designation = designationText(row);

    ColumnValues c{{QStringLiteral("법인코드"), keys.corporation},
                   {QStringLiteral("공장코드"), keys.plant},
                   {QStringLiteral("msx"), keys.msx},
                   {QStringLiteral("code"), num(row, "code")},
                   {QStringLiteral("gmax"), withoutBlanks(txt(row, "gmax")).right(2)}};
    // Works only for columns that have the same name in the mix and on the server; a column fed
    // from another field has to be appended by itself.
    auto stored = [&](std::initializer_list<const char *> fields) {
        for (const char *f : fields)
            c.append({QString::fromLatin1(f), num(row, f)});
    };
    auto zero = [&](std::initializer_list<const char *> fields) {
        for (const char *f : fields)
            c.append({QString::fromLatin1(f), 0});
    };
    stored({"hcgd", "slmp", "wc", "sa", "g25", "g40", "g19"});
    // The server's g13 column is filled from the mix's sand4, so this row does not carry the mix's
    // own g13.
    c.append({QStringLiteral("g13"), num(row, "sand4")});
    stored({"sand", "sand2", "sand3", "cement", "cement2", "cement3", "cement4"});
    zero({"cement5"});
    stored({"water", "water2", "water3", "adm", "adm1", "adm2", "adm3", "adm4", "adm5"});
    for (int i = 6; i <= 15; ++i)
        c.append({QStringLiteral("adm%1").arg(i), 0});
    c.append({QStringLiteral("mname"), built ? designation : mname});
    c.append({QStringLiteral("type"), built ? designation : type});
    stored({"gol1", "gol2", "gol3", "gol4"});
    c.append({QStringLiteral("ks_gu"), withoutBlanks(txt(row, "ks_gu")).right(1)});
    zero({"utw", "wc1", "sa1", "g44", "hhsy", "bdgs", "mc1", "mabw", "mbsa", "psa", "mw", "mabsa", "ad_gu", "ad_sei",
          "mmult"});
    for (int i = 1; i <= 15; ++i)
        c.append({QStringLiteral("mmult%1").arg(i), 0});
    return c;
}

QString panelSn(double code)
{
    return wholeText(code).rightJustified(10, QLatin1Char(' '));
}

QString panelSpecText(const MixRow &row, int line)
{
    const double slump = num(row, "slmp");
    // Unlike designationText, this form has no mortar case, leaves blanks in gmax, and gives the
    // strength its decimal even when it is whole.
    const QString slumpText = line == 1 ? numberText(slump, 3, 0) : wholeText(slump);
    return txt(row, "gmax") + QLatin1Char('-') + numberText(num(row, "hcgd"), 4, 1) + QLatin1Char('-') + slumpText;
}

QString browserSpecText(const MixRow &row)
{
    const double hcgd = num(row, "hcgd");
    // The exact comparison works because 13.5 has an exact binary form; a stored 13.4 is not
    // flexural and comes out as "  13".
    const bool flexural = hcgd < 5 || hcgd == 13.5;
    return txt(row, "gmax") + QLatin1Char('-') + numberText(hcgd, 4, flexural ? 1 : 0) + QLatin1Char('-')
           + numberText(num(row, "slmp"), 3, 0);
}

QString panelQuantities(const MixRow &row)
{
    QString soja;
    soja.reserve(175);
    // Padding widens a short number but does not cut a long one, so a single oversized amount
    // would push all later slots out of place. The text has its 35 * 5 = 175 characters only when
    // panelMisfit finds nothing. An admixture of 7.5 becomes "7.50", then "07.50".
    for (const Slot &slot : kSlots) {
        const double value = slot.field ? num(row, slot.field) : 0;
        if (slot.admixture)
            soja += QString::number(round15(value, 2), 'f', 2).rightJustified(5, QLatin1Char('0'));
        else
            soja += wholeText(value).rightJustified(5, QLatin1Char('0'));
    }
    return soja;
}

std::optional<QString> panelMisfit(const MixRow &row)
{
    for (const Slot &slot : kSlots) {
        if (!slot.field)
            continue;
        const double value = num(row, slot.field);
        // The upper limits test the rounded amount, because that is what gets written: 99999.4
        // fits as 99999. The sign is tested on the raw amount, so -0.2 is refused although it
        // would round to 0.
        const bool fits = slot.admixture ? value >= 0 && round15(value, 2) < 100
                                         : value >= 0 && round15(value, 0) < 100000;
        if (!fits || std::isnan(value))
            return QString::fromLatin1(slot.field);
    }
    return std::nullopt;
}

QString panelMoment(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyyMMddHHmmss"));
}

double lookupUnitMass(const MixRow &row)
{
    return sum(row, {"g25", "g40", "g19", "g13", "sand", "sand2", "sand3", "sand4", "cement", "cement2", "cement3",
                     "cement4", "cement5", "water", "water2"});
}

double lookupUnitMassWithAdmixtures(const MixRow &row)
{
    // Built on lookupUnitMass, so a material added there counts in both sums.
    return lookupUnitMass(row) + sum(row, {"adm", "adm1", "adm2", "adm3", "adm4", "adm5"});
}

double browserUnitMass(const MixRow &row)
{
    // Has neither sand4 nor cement5, so it is lower than lookupUnitMass for a mix that uses either
    // of them.
    return sum(row, {"g25", "g19", "g40", "g13", "sand", "sand2", "sand3", "water", "water2", "cement", "cement2",
                     "cement3", "cement4"});
}

}  // namespace vmz::mix
