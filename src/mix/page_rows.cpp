/*
 * Supplies the small calculations and checks behind the mix-design pages: starting and appended
 * rule rows, series numbers and positions, trial strengths, splitting a specification and testing
 * typed input. The functions keep no state and touch no table or window; they take plain values
 * and return a row, a number or a message. The caller does the storing and the displaying.
 */
#include "mix/page_rows.h"

#include "mix/mix_engine.h"
#include "platform/text/cp949.h"
#include "platform/text/number_text.h"

#include <QRegularExpression>

#include <algorithm>

namespace vmz::mix {

QVariantMap addedRuleRow(const std::optional<QVariantMap> &lastRow, const QVariantMap &start,
                         const QStringList &fields)
{
    if (!lastRow)
        return start;
    QVariantMap row;
    // Only the listed fields are copied, and one that the last row lacks becomes 0.
    for (const QString &f : fields)
        row.insert(f, lastRow->value(f, 0.0));
    return row;
}

QString nextSeriesNumber(const QStringList &stored)
{
    // Starting from 0 makes the first series number 1. Gaps are not filled: 1, 2 and 7 give 8.
    double highest = 0;
    for (const QString &msx : stored)
        highest = std::max(highest, seriesNumber(msx));
    return seriesText(int(highest) + 1);
}

bool firstAbove(RedrawTrigger trigger, int batch)
{
    return !(trigger == RedrawTrigger::DownArrow && batch != 3);
}

Redraw redrawBatch(double v, int rw, double r1, double r2, bool above)
{
    Redraw r;
    r.first = round15(above ? v + r1 : v - r1, rw);
    r.second = round15(above ? v - r2 : v + r2, rw);
    // Taken from the already rounded first two, so the three still add up to 3 × v. With v 24, one
    // decimal, r1 0.34, r2 0.62 and above set, they are 24.3, 23.4 and 24.3, with mean 24.0.
    r.third = round15(3 * v - r.first - r.second, rw);
    r.mean = round15((r.first + r.second + r.third) / 3, rw);
    return r;
}

double unitStep(int unit)
{
    return unit == 3 ? 0.05 : unit == 2 ? 0.5 : 1.0;
}

int unitDecimals(int unit)
{
    return unit == 3 ? 2 : unit == 2 ? 1 : 0;
}

QString listPositionText(int position)
{
    return QString::number(position).rightJustified(2, QLatin1Char(' '));
}

int typedSeriesPosition(const QString &typed, const QStringList &entries)
{
    const QString t = typed.trimmed();
    // With duplicate entries the first one wins.
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].trimmed() == t)
            return i + 1;
    return 0;
}

QVariantMap ruleStartRow(int frame, int page, RuleStart when, const QString &mmsx)
{
    const bool formula = frame == 1 && (page == 1 || page == 2);
    bool band = false;
    switch (when) {
    case RuleStart::Opening:
        band = formula || (frame == 2 && page == 5);
        break;
    case RuleStart::ListChoice:
        band = !formula;
        break;
    case RuleStart::TypedChoice:
        band = false;
        break;
    }
    // Without the band the size and limit keys are absent from the map, not 0.
    QVariantMap row{{QStringLiteral("msx"), mmsx}};
    if (band) {
        row.insert(QStringLiteral("size"), 25);
        row.insert(QStringLiteral("ihgd"), 0);
        row.insert(QStringLiteral("mhgd"), 50);
    }
    return row;
}

QVariantMap civilFormulaRow(const QString &mmsx, double a, double b)
{
    return {{QStringLiteral("msx"), mmsx},
            {QStringLiteral("size"), 25},
            {QStringLiteral("ihgd"), 0},
            {QStringLiteral("mhgd"), 50},
            {QStringLiteral("aa"), text::leadingNumber(text::fixedNumber(a, 5, 1))},
            {QStringLiteral("bb"), b}};
}

QVariantMap buildingFormulaRow(const QString &mmsx, double numerator, double denominator)
{
    return {{QStringLiteral("msx"), mmsx},      {QStringLiteral("size"), 25},           {QStringLiteral("ihgd"), 0},
            {QStringLiteral("mhgd"), 50},       {QStringLiteral("bb"), numerator},      {QStringLiteral("aa"), denominator}};
}

SpecParts conType(const QString &spec)
{
    SpecParts p;
    const qsizetype one = spec.indexOf(u'-');
    if (one < 0)
        return p;
    p.size = spec.left(one).trimmed();
    const qsizetype two = spec.indexOf(u'-', one + 1);
    if (two < 0)
        return p;
    // In "25-24-150" the hyphens stand at 2 and 5, so two characters from index 3 give "24" and
    // the text from index 6 gives "150".
    p.strength = spec.mid(one + 1, two - one - 1).trimmed();
    p.plainStrength = QString(p.strength).remove(QStringLiteral("휨")).trimmed();
    p.slump = spec.mid(two + 1).trimmed();
    return p;
}

QString pageNumberProblem(const QString &box, const QString &typed, int intDigits, int decimals, bool sign)
{
    return text::numberEntryProblem(typed, box, intDigits, decimals, sign);
}

QString pageTextProblem(const QString &box, const QString &typed, int width)
{
    // Counts bytes, and a Hangul syllable takes two in CP949, so a width of 10 holds five.
    // Surrounding blanks count too, although the message shows the text trimmed.
    if (text::cp949Length(typed) <= width)
        return {};
    return QStringLiteral("%1: %2자까지 입력할 수 있습니다 (입력한 값 %3).").arg(box).arg(width).arg(typed.trimmed());
}

}  // namespace vmz::mix
