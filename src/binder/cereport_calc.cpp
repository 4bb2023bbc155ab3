#include "binder/cereport_calc.h"

#include "binder/item_judgement.h"
#include "platform/text/number_text.h"

#include <QList>

namespace vmz::binder {
namespace {

using text::leadingNumber;

// Items 1 to 11: minimums for the setting start, the strengths and the fineness, maximums
// for the rest; the 28-day strength is measured only above 0, the others when not 0.
constexpr ItemRule kItems[11] = {
    {Sense::AtLeast, JudgedWhen::NonZero}, {Sense::AtMost, JudgedWhen::NonZero},
    {Sense::AtLeast, JudgedWhen::NonZero}, {Sense::AtLeast, JudgedWhen::NonZero},
    {Sense::AtLeast, JudgedWhen::Positive}, {Sense::AtLeast, JudgedWhen::NonZero},
    {Sense::AtMost, JudgedWhen::NonZero},  {Sense::AtMost, JudgedWhen::NonZero},
    {Sense::AtMost, JudgedWhen::NonZero},  {Sense::AtMost, JudgedWhen::NonZero},
    {Sense::AtMost, JudgedWhen::NonZero},
};

// The setting times are judged against fixed limits whatever the limit row holds.
constexpr double kInitialSetMinutes = 60;
constexpr double kFinalSetHours = 10;

// A strength as the report prints it; blank for a strength not measured (none or 0), as
// its box shows it.
QString strengthText(const QString &typed)
{
    const double value = leadingNumber(typed);
    return value != 0 ? text::fixedNumber(value, 4, 1) : QString();
}

}  // namespace

double setHours(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return leadingNumber(t);
    return leadingNumber(QStringView(t).left(colon)) + leadingNumber(QStringView(t).mid(colon + 1)) / 60.0;
}

CereportResult judgeCereport(const CereportReadings &r, const CereportLimits &l)
{
    CereportResult out;
    out.str3 = strengthText(r.str31);
    out.str7 = strengthText(r.str71);
    out.str28 = strengthText(r.str281);
    const double values[11] = {leadingNumber(r.cho),  setHours(r.jong),     leadingNumber(out.str3),
                               leadingNumber(out.str7), leadingNumber(out.str28), leadingNumber(r.bipyo),
                               leadingNumber(r.ot),   r.m, r.c, r.a, r.k};
    const Limit limits[11] = {kInitialSetMinutes, kFinalSetHours, l.str3, l.str7, l.str28, l.비표면적,
                              l.안정도, l.MGO, l.So3, l.르샤틀리에, l.강열감량};
    QList<ItemCase> items;
    for (int i = 0; i < 11; ++i)
        items.push_back({kItems[i], values[i], limits[i], {}});
    const ItemVerdicts judged = judgeItems(items, kBlankVerdict, l.found);
    for (int i = 0; i < 11; ++i)
        out.verdicts[size_t(i)] = judged.verdicts[i];
    out.overall = judged.overall;
    return out;
}

}  // namespace vmz::binder
