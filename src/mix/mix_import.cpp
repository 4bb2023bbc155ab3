/*
 * Turns rows from two outside mix sources into maps of MDESIGN field names to values, without
 * touching a database itself. customerMixRow and misrMixRow both format the series with seriesKey,
 * read source columns through number and textOf so that a null becomes 0 or an empty text, and
 * leave the plain column-to-column copies to takeNumbers. They differ where the sources differ:
 * the customer's row places admixtures by slot numbers, while the other vendor's row takes size,
 * strength and slump out of one designation text.
 */
#include "mix/mix_import.h"

#include "mix/page_rows.h"
#include "platform/text/number_text.h"

#include <cmath>
#include <initializer_list>

namespace vmz::mix {

namespace {

// A number of a source row: null, missing or not a number reads 0; a text by its leading
// number.
double number(const QVariantMap &row, const char *column)
{
    const QVariant v = row.value(QString::fromUtf8(column));
    if (v.isNull() || !v.isValid())
        return 0;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
        return text::leadingNumber(v.toString());
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

QString textOf(const QVariantMap &row, const char *column)
{
    const QVariant v = row.value(QString::fromUtf8(column));
    return v.isNull() ? QString() : v.toString();
}

// The admixture slot (1 to 5) a slot text names; 0 for anything else ("2.5", "7", "").
int admixtureSlot(const QVariantMap &row, const char *column)
{
    const double slot = number(row, column);
    // The range test keeps the cast within 1 to 5 and the floor test rejects fractions. Callers
    // test the result as a condition, which works because 0 is not a slot.
    return slot >= 1 && slot <= 5 && slot == std::floor(slot) ? static_cast<int>(slot) : 0;
}

QString admField(int slot)
{
    // Field names run one behind the slots: slot 1 is adm, slot 2 is adm1, slot 5 is adm4. No slot
    // reaches adm5, which is why customerMixRow sets that field separately.
    return slot == 1 ? QStringLiteral("adm") : QStringLiteral("adm%1").arg(slot - 1);
}

// One line of a mapping: the MDESIGN field and the source column whose number it takes
// (nullptr: the field is 0).
struct NumberLine {
    const char *field;
    const char *source;
};

void takeNumbers(QVariantMap &r, const QVariantMap &s, std::initializer_list<NumberLine> lines)
{
    // A line without a source still writes its field, so the result holds an explicit 0 instead of
    // lacking the key.
    for (const auto &[field, source] : lines)
        r[QString::fromLatin1(field)] = source ? number(s, source) : 0.0;
}

QString whole(double value)
{
    return text::plainNumber(text::roundHalfAway(value, 0));
}

}  // namespace

QString seriesKey(const QString &series)
{
    const long long n = std::llround(text::leadingNumber(series));
    // Padding only lengthens the text: 12 gives "012", while 1234 keeps its four digits.
    return QString::number(n).rightJustified(3, u'0');
}

QString replacedRowsLine(int rows)
{
    return QStringLiteral("\n(지워지는 배합: %1개)").arg(rows);
}

int customerMixNumber(int listNumber, CustomerMixKind kind)
{
    return kind == CustomerMixKind::Standard ? 10000 + listNumber : listNumber;
}

QVariantMap customerMixRow(const QVariantMap &s, const QString &series, int listNumber, CustomerImport import)
{
    QVariantMap r;
    r[QStringLiteral("msx")] = seriesKey(series);
    r[QStringLiteral("code")] = number(s, "SCODE");
    r[QStringLiteral("type")] = textOf(s, "spec_completed").trimmed();
    const QVariant size = s.value(QStringLiteral("spec_size"));
    // The null test comes first because number would read a null size as 0, and the field would
    // then show a 0 instead of staying empty.
    r[QStringLiteral("gmax")] = size.isNull() ? QString() : text::fixedNumber(number(s, "spec_size"), 2, 0);
    r[QStringLiteral("hcgd")] = text::roundHalfAway(number(s, "spec_fck"), 1);
    r[QStringLiteral("slmp")] = number(s, "spec_slump");
    r[QStringLiteral("wc")] = number(s, "Wb");
    r[QStringLiteral("sa")] = number(s, "sa");
    r[QStringLiteral("mname")] = QString::number(listNumber);
    const bool crossed = import == CustomerImport::OneMix;
    r[QStringLiteral("g25")] = number(s, crossed ? "g40" : "g25");
    r[QStringLiteral("g40")] = number(s, crossed ? "g25" : "g40");
    takeNumbers(r, s,
                {{"g19", "g20"}, {"g13", nullptr}, {"sand", "s1"}, {"sand2", "s2"}, {"sand3", "s3"},
                 {"cement", "c1"}, {"cement2", "c2"}, {"cement3", "c3"}, {"cement4", "c4"}, {"cement5", nullptr},
                 {"water", "w1"}, {"water2", "w2"}, {"water3", "w3"}, {"adm5", nullptr}, {"gol1", nullptr}});
    // Indexed directly by slot, so element 0 stays unused. With AD1NO 1, AD1 3.2, AD2NO 3 and AD2
    // 1.1, the loop below writes adm 3.2 and adm2 1.1, and 0 to adm1, adm3 and adm4.
    double amounts[6] = {0, 0, 0, 0, 0, 0};
    if (const int slot = admixtureSlot(s, "AD1NO"))
        amounts[slot] = number(s, "AD1");
    if (const int slot = admixtureSlot(s, "AD2NO"))
        amounts[slot] = number(s, "AD2");
    for (int slot = 1; slot <= 5; ++slot)
        r[admField(slot)] = amounts[slot];
    return r;
}

QString importedSeriesName(CustomerImport import, CustomerMixKind kind, const QString &mmsx)
{
    if (import == CustomerImport::AllMixes)
        return QStringLiteral("배합 종합");
    return (kind == CustomerMixKind::Standard ? QStringLiteral("표준배합 ") : QStringLiteral("간편배합 ")) + mmsx;
}

QString MisrDesignation::type() const
{
    return gmax + u'-' + whole(hcgd) + u'-' + whole(slmp);
}

MisrDesignation parseMisrDesignation(const QString &designation)
{
    const SpecParts parts = conType(designation);
    MisrDesignation d;
    d.gmax = parts.size;
    d.hcgd = text::leadingNumber(parts.strength);
    d.slmp = text::leadingNumber(parts.slump);
    // "25-24-15" gives slump 150; with strength 0 or a missing strength the slump keeps the number
    // as written.
    if (d.hcgd > 0)
        d.slmp *= 10;
    return d;
}

QVariantMap misrMixRow(const QVariantMap &s, const QString &series)
{
    const MisrDesignation d = parseMisrDesignation(textOf(s, "규격"));
    QVariantMap r;
    r[QStringLiteral("msx")] = seriesKey(series);
    r[QStringLiteral("code")] = number(s, "코드");
    r[QStringLiteral("gmax")] = d.gmax;
    r[QStringLiteral("hcgd")] = d.hcgd;
    r[QStringLiteral("slmp")] = d.slmp;
    // Built from the parsed values, not copied from the source text, so "25-24-15" is stored as
    // "25-24-150" in both type and mname.
    r[QStringLiteral("type")] = d.type();
    r[QStringLiteral("mname")] = d.type();
    takeNumbers(r, s,
                {{"g25", "g1"}, {"g40", "g2"}, {"g19", "g3"}, {"sand", "s1"}, {"sand2", "s2"}, {"sand3", "s3"},
                 {"cement", "c1"}, {"cement2", "hn1"}, {"cement3", "hn2"}, {"cement4", nullptr}, {"water", "w2"},
                 {"water2", nullptr}, {"water3", "w1"}, {"adm", "ad1"}, {"adm1", "ad2"}, {"adm2", "ad3"},
                 {"adm3", nullptr}, {"adm4", nullptr}, {"adm5", nullptr}, {"adm6", nullptr}, {"adm7", nullptr}});
    return r;
}

}  // namespace vmz::mix
