#include "aggregate/attached_tests.h"

#include "platform/text/compare_text.h"

#include <array>

namespace vmz::aggregate {
namespace {

struct SlotRow {
    const char16_t *title;
    const char16_t *name;
    const char16_t *fine;    // empty: no test of the fine summary in this slot
    const char16_t *coarse;
};

constexpr std::array<SlotRow, kAttachedSlots> kSlots = {{
    {u"밀도/흡수율", u"sand", u"SAND", u"AGG40"},
    {u"점토덩어리", u"yuhae", u"YUHAE", u""},
    {u"유기불순물", u"yugi", u"YUGI", u""},
    {u"염화물량", u"yum", u"YUM", u""},
    {u"안정성시험", u"anjung", u"ANJUNG2", u"ANJUNG"},
    {u"단위질량", u"gunit", u"", u"GUNIT"},
    {u"입자모양실적", u"iptest", u"BUSUNIP", u"IPTEST"},
    {u"연석량 ", u"yunsuk", u"", u"YUNSUK"},
    {u"마모율", u"los", u"", u"LOS"},
    {u"0.08mm", u"no200", u"NO200", u"NO200"},
    {u"입도시험", u"newgr5", u"NEWGR5", u"NEWGR25"},
}};

const SlotRow *rowOf(int slot)
{
    return slot >= 1 && slot <= kAttachedSlots ? &kSlots[size_t(slot - 1)] : nullptr;
}

}  // namespace

std::optional<SummaryKind> summaryKindOf(QStringView finame)
{
    const QString upper = finame.toString().toUpper();
    if (upper.contains(u"GRADE25"))
        return SummaryKind::Coarse;
    if (upper.contains(u"GRADE5"))
        return SummaryKind::Fine;
    return std::nullopt;
}

QString attachedSlotTitle(int slot)
{
    const SlotRow *row = rowOf(slot);
    return row ? QString::fromUtf16(row->title) : QString();
}

QString attachedSlotName(int slot)
{
    const SlotRow *row = rowOf(slot);
    return row ? QString::fromUtf16(row->name) : QString();
}

QString attachedSlotTable(SummaryKind kind, int slot)
{
    const SlotRow *row = rowOf(slot);
    if (!row)
        return {};
    return QString::fromUtf16(kind == SummaryKind::Fine ? row->fine : row->coarse);
}

bool attachedSlotSearched(SummaryKind kind, int slot)
{
    if (kind == SummaryKind::Fine && slot == 10)
        return false;
    return !attachedSlotTable(kind, slot).isEmpty();
}

int attachedSlotOf(SummaryKind kind, QStringView table)
{
    if (table.isEmpty())
        return 0;
    for (int slot = 1; slot <= kAttachedSlots; ++slot)
        if (attachedSlotTable(kind, slot).compare(table, Qt::CaseInsensitive) == 0)
            return slot;
    return 0;
}

QStringList gatheredTables(SummaryKind kind)
{
    if (kind == SummaryKind::Fine)
        return {QStringLiteral("SAND"), QStringLiteral("YUHAE"), QStringLiteral("ANJUNG2"), QStringLiteral("YUM"),
                QStringLiteral("YUGI"), QStringLiteral("IPTEST"), QStringLiteral("SUKTAN"), QStringLiteral("NEWGR5")};
    return {QStringLiteral("AGG40"), QStringLiteral("GUNIT"), QStringLiteral("JUMTO"),
            QStringLiteral("NO200"), QStringLiteral("ANJUNG"), QStringLiteral("LOS"),
            QStringLiteral("YUNSUK"), QStringLiteral("IPTEST"), QStringLiteral("NEWGR25")};
}

QStringList fineFallbackTables()
{
    return {QStringLiteral("JUMTO"), QStringLiteral("NO200")};
}

bool documentNumbersMatch(QStringView a, QStringView b)
{
    const QString x = text::trimBoth(a);
    const QString y = text::trimBoth(b);
    if (x.isEmpty() || y.isEmpty())
        return false;
    return x.size() <= y.size() ? y.startsWith(x) : x.startsWith(y);
}

bool testNumberBelongs(QStringView testNumber, QStringView summaryNumber)
{
    const QString summary = text::trimBoth(summaryNumber);
    return !summary.isEmpty() && text::prefixEquals(text::trimBoth(testNumber), summary);
}

}  // namespace vmz::aggregate
