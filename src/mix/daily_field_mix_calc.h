#pragma once

#include "documents/field_mix_calc.h"

#include <QString>

#include <array>

// The daily field mix table (nhjbhap) as pure computation over the slots of the field-mix
// correction: the printed quantity texts of slots 1-23, the sludge step on W1, the tolerance
// bounds around the printed field quantities and the two admixture slot rules. Slots as in
// documents/field_mix_calc.h; arrays indexed by slot (index 0 unused).
namespace vmz::mix::dailymix {

using documents::fieldmix::Slots;

inline constexpr int kTextSlots = 23;  // slot 24 (binder C5) is neither shown nor stored

// Width and decimals of a slot's texts: gravels and sands 4, 0; binders (8-10, 23) 3, 0;
// waters (11, 12) 5, 0; admixtures (13-22) 4, 2.
struct TextFormat {
    int width = 0;
    int decimals = 0;
};
TextFormat textFormat(int slot);

// The quantity text of `slot`: right-aligned in its width at its decimals, half away from
// zero; a whole part too wide gives asterisks ("*****" for 10000 in a gravel slot).
QString quantityText(int slot, double value);

// The number a quantity text of `slot` stands for: the value the text shows ("3.25" 3.25);
// a text of asterisks stands for `value` rounded to the slot's decimals (never 0).
double shownQuantity(int slot, const QString &text, double value);

// The specified and field quantities of slots 1-23 and their texts.
struct SlotTable {
    Slots specified{}, field{};
    std::array<QString, kTextSlots + 1> si, hj;  // index 1..23
};

// What the recompute has of one row after the correction driver.
struct RowInput {
    Slots o_sibang{};   // specified quantities
    Slots h1_sibang{};  // field quantities of slots 1-7, 11, 12
    std::array<double, 10> hmult{};  // dilution factors of AD1-AD10 (hmult, hmult1-hmult9)
    double susu1 = 0;   // recycled-water percent
    double slug = 0;    // sludge concentration, percent
};

// Field W1 after the sludge step: when susu1 > 0 and field W2 > 0 it grows by the sludge share
// of W2 (rnd(rnd(W1 + rnd(W2 × slug / 100, 1)), 0)); otherwise it stays as given.
// Example: 120, 40, slug 3.5 -> 121.
double sludgeW1(double w1, double w2, double slug, double susu1);

// The slot table: specified from o_sibang; field from h1_sibang for slots 1-7, 11 (after the
// sludge step) and 12, the specified for the binders 8-10 and 23, specified × its dilution
// factor for the admixtures 13-22.
SlotTable slotTable(const RowInput &row);

// The bounds of one slot around its printed field quantity: upper × (1 + tolerance/100),
// lower × (1 − tolerance/100), each as a text of the slot. Example: G1 "812" at 2 gives
// "828" and "796".
struct Bounds {
    QString upper, lower;
};
Bounds bounds(int slot, const QString &fieldText, double fieldValue, double tolerance);
// The bounds of a stored row's slot, for the rows of a print: around the field quantity text
// the row holds (hj) at its tolerance, as bounds() gives them; blank for a text that is empty
// (a row not yet computed, or without its mix) or no number (asterisks).
Bounds storedBounds(int slot, const QString &fieldText, double tolerance);

// The report variables of the first four admixtures in use (specified quantity not 0, AD1 to
// AD10 in order): label "AD<k>", specified quantity, specified × factor rounded to 2.
struct ReportAdmixture {
    QString label = QStringLiteral("AD");
    double specified = 0;
    double field = 0;
};
std::array<ReportAdmixture, 4> reportAdmixtures(const Slots &o_sibang, const std::array<double, 10> &hmult);

// The row's admixture print slots: the first four admixtures whose stored specified text
// (si13-si22) reads as a number other than 0, each with its number ("1" ... "10"), its si and
// hj texts and its tolerance; the slots left over are empty with tolerance 0.
struct RowAdmixture {
    QString number, si, hj;
    double tolerance = 0;
};
std::array<RowAdmixture, 4> rowAdmixtures(const SlotTable &table, const Slots &tolerance);

}  // namespace vmz::mix::dailymix
