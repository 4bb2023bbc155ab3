#include "mix/daily_field_mix_calc.h"

#include "platform/text/number_text.h"

namespace vmz::mix::dailymix {
namespace {

using text::roundHalfAway;

bool corrected(int slot)
{
    return (slot >= 1 && slot <= 7) || slot == 11 || slot == 12;
}

bool asterisks(const QString &text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t.count(u'*') == t.size();
}

}  // namespace

TextFormat textFormat(int slot)
{
    if (slot >= 1 && slot <= 7)
        return {4, 0};
    if ((slot >= 8 && slot <= 10) || slot == 23 || slot == 24)
        return {3, 0};
    if (slot == 11 || slot == 12)
        return {5, 0};
    return {4, 2};
}

QString quantityText(int slot, double value)
{
    const TextFormat f = textFormat(slot);
    return text::fixedNumber(value, f.width, f.decimals);
}

double shownQuantity(int slot, const QString &text, double value)
{
    if (asterisks(text))
        return roundHalfAway(value, textFormat(slot).decimals);
    return text::leadingNumber(text);
}

double sludgeW1(double w1, double w2, double slug, double susu1)
{
    if (w2 > 0)
        return documents::fieldmix::withSludge(w1, w2, slug, susu1);
    return w1;
}

SlotTable slotTable(const RowInput &row)
{
    SlotTable t;
    for (int i = 1; i <= kTextSlots; ++i) {
        const double specified = row.o_sibang[size_t(i)];
        double field = specified;
        if (corrected(i))
            field = row.h1_sibang[size_t(i)];
        else if (i >= 13 && i <= 22)
            field = specified * row.hmult[size_t(i - 13)];
        if (i == 11)
            field = sludgeW1(field, row.h1_sibang[12], row.slug, row.susu1);
        t.specified[size_t(i)] = specified;
        t.field[size_t(i)] = field;
        t.si[size_t(i)] = quantityText(i, specified);
        t.hj[size_t(i)] = quantityText(i, field);
    }
    return t;
}

Bounds bounds(int slot, const QString &fieldText, double fieldValue, double tolerance)
{
    const double shown = shownQuantity(slot, fieldText, fieldValue);
    return {quantityText(slot, shown * (1 + tolerance / 100)), quantityText(slot, shown * (1 - tolerance / 100))};
}

Bounds storedBounds(int slot, const QString &fieldText, double tolerance)
{
    bool number = false;
    const double value = fieldText.trimmed().toDouble(&number);
    return number ? bounds(slot, fieldText, value, tolerance) : Bounds{};
}

std::array<ReportAdmixture, 4> reportAdmixtures(const Slots &o, const std::array<double, 10> &hmult)
{
    std::array<ReportAdmixture, 4> places;
    size_t j = 0;
    for (int k = 1; k <= 10 && j < places.size(); ++k) {
        const double specified = o[size_t(12 + k)];
        if (specified != 0)
            places[j++] = {QStringLiteral("AD") + QString::number(k), specified,
                           roundHalfAway(specified * hmult[size_t(k - 1)], 2)};
    }
    return places;
}

std::array<RowAdmixture, 4> rowAdmixtures(const SlotTable &table, const Slots &tolerance)
{
    std::array<RowAdmixture, 4> places;
    size_t j = 0;
    for (int k = 1; k <= 10 && j < places.size(); ++k) {
        const size_t slot = size_t(12 + k);
        if (text::leadingNumber(table.si[slot]) != 0)
            places[j++] = {QString::number(k), table.si[slot], table.hj[slot], tolerance[slot]};
    }
    return places;
}

}  // namespace vmz::mix::dailymix
