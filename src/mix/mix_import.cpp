#include "mix/mix_import.h"

#include "mix/page_rows.h"
#include "platform/text/number_text.h"

#include <cmath>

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
    return slot >= 1 && slot <= 5 && slot == std::floor(slot) ? static_cast<int>(slot) : 0;
}

QString admField(int slot)
{
    return slot == 1 ? QStringLiteral("adm") : QStringLiteral("adm%1").arg(slot - 1);
}

QString whole(double value)
{
    return text::plainNumber(text::roundHalfAway(value, 0));
}

}  // namespace

QString seriesKey(const QString &series)
{
    const long long n = std::llround(text::leadingNumber(series));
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
    r[QStringLiteral("gmax")] = size.isNull() ? QString() : text::fixedNumber(number(s, "spec_size"), 2, 0);
    r[QStringLiteral("hcgd")] = text::roundHalfAway(number(s, "spec_fck"), 1);
    r[QStringLiteral("slmp")] = number(s, "spec_slump");
    r[QStringLiteral("wc")] = number(s, "Wb");
    r[QStringLiteral("sa")] = number(s, "sa");
    r[QStringLiteral("mname")] = QString::number(listNumber);
    const bool crossed = import == CustomerImport::OneMix;
    r[QStringLiteral("g25")] = number(s, crossed ? "g40" : "g25");
    r[QStringLiteral("g40")] = number(s, crossed ? "g25" : "g40");
    r[QStringLiteral("g19")] = number(s, "g20");
    r[QStringLiteral("g13")] = 0.0;
    r[QStringLiteral("sand")] = number(s, "s1");
    r[QStringLiteral("sand2")] = number(s, "s2");
    r[QStringLiteral("sand3")] = number(s, "s3");
    r[QStringLiteral("cement")] = number(s, "c1");
    r[QStringLiteral("cement2")] = number(s, "c2");
    r[QStringLiteral("cement3")] = number(s, "c3");
    r[QStringLiteral("cement4")] = number(s, "c4");
    r[QStringLiteral("cement5")] = 0.0;
    r[QStringLiteral("water")] = number(s, "w1");
    r[QStringLiteral("water2")] = number(s, "w2");
    r[QStringLiteral("water3")] = number(s, "w3");
    double amounts[6] = {0, 0, 0, 0, 0, 0};
    if (const int slot = admixtureSlot(s, "AD1NO"))
        amounts[slot] = number(s, "AD1");
    if (const int slot = admixtureSlot(s, "AD2NO"))
        amounts[slot] = number(s, "AD2");
    for (int slot = 1; slot <= 5; ++slot)
        r[admField(slot)] = amounts[slot];
    r[QStringLiteral("adm5")] = 0.0;
    r[QStringLiteral("gol1")] = 0.0;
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
    r[QStringLiteral("type")] = d.type();
    r[QStringLiteral("mname")] = d.type();
    r[QStringLiteral("g25")] = number(s, "g1");
    r[QStringLiteral("g40")] = number(s, "g2");
    r[QStringLiteral("g19")] = number(s, "g3");
    r[QStringLiteral("sand")] = number(s, "s1");
    r[QStringLiteral("sand2")] = number(s, "s2");
    r[QStringLiteral("sand3")] = number(s, "s3");
    r[QStringLiteral("cement")] = number(s, "c1");
    r[QStringLiteral("cement2")] = number(s, "hn1");
    r[QStringLiteral("cement3")] = number(s, "hn2");
    r[QStringLiteral("cement4")] = 0.0;
    r[QStringLiteral("water")] = number(s, "w2");
    r[QStringLiteral("water2")] = 0.0;
    r[QStringLiteral("water3")] = number(s, "w1");
    r[QStringLiteral("adm")] = number(s, "ad1");
    r[QStringLiteral("adm1")] = number(s, "ad2");
    r[QStringLiteral("adm2")] = number(s, "ad3");
    for (int i = 3; i <= 7; ++i)
        r[QStringLiteral("adm%1").arg(i)] = 0.0;
    return r;
}

}  // namespace vmz::mix
