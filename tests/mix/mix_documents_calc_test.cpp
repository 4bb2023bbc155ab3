// The daily field mix table's slot texts, sludge step, bounds and admixture slots, and the mix
// proportion report's unit mass and designated items, as tables of cases.
#include "mix/daily_field_mix_calc.h"
#include "mix/mix_report_calc.h"

#include "test_support.h"

namespace vmz::mix {
namespace {

using namespace dailymix;

// Each case formats a field quantity for its slot, then takes both bounds from that text. The slot
// sets the format: width 4 for slots 1, 2 and 5, width 3 for 8 and 9, width 5 for 11, two decimals
// for 13.
TEST(DailyFieldMix, BoundsAroundThePrintedFieldQuantity)
{
    struct Case {
        const char *name;
        int slot;
        double field;
        // A percentage applied both ways: 812 at 2 gives 828.24 and 795.76, printed as 828 and
        // 796.
        double tolerance;
        const char *text, *upper, *lower;
    };
    const Case cases[] = {
        // The worked examples of the bounds.
        {"gravel 812 at 2", 1, 812, 2, " 812", " 828", " 796"},
        {"admixture 3.25 at 5", 13, 3.25, 5, "3.25", "3.41", "3.09"},
        {"tolerance 0 gives the field text twice", 5, 731.6, 0, " 732", " 732", " 732"},
        // Around the printed (rounded) text, not the unrounded quantity: 731.6 -> 732 × 1.1.
        {"bounds from the rounded text", 5, 731.4, 10, " 731", " 804", " 658"},
        {"binder in width 3", 8, 300, 3, "300", "309", "291"},
        {"water in width 5", 11, 121, 10, "  121", "  133", "  109"},
        // Too wide: the text shows asterisks, its value still counts for the bounds.
        {"gravel of 10000 at 0", 1, 10000, 0, "****", "****", "****"},
        {"gravel of 10000 at 2", 2, 10000, 2, "****", "****", "9800"},
        {"binder of 1000 at 5", 9, 1000.2, 5, "***", "***", "950"},
        // A negative water: the bounds as computed, upper below lower.
        {"negative water", 11, -12, 10, "  -12", "  -13", "  -11"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = quantityText(c.slot, c.field);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        // The text goes in because the bounds follow the printed number: 731.4 prints as 731, and
        // 731 × 1.1 = 804.1 gives 804, where the unrounded quantity would give 805. The quantity
        // goes in as well because a text of asterisks holds no number to calculate from.
        const Bounds b = bounds(c.slot, text, c.field, c.tolerance);
        EXPECT_EQ(b.upper, QString::fromLatin1(c.upper));
        EXPECT_EQ(b.lower, QString::fromLatin1(c.lower));
    }
}

// The step adds w2 × slug / 100 to W1 and rounds to a whole number. When w2, slug or susu1 is 0,
// W1 comes back unrounded, as the 120.4 cases show.
TEST(DailyFieldMix, SludgeStepOnFieldW1)
{
    struct Case {
        const char *name;
        double w1, w2, slug, susu1, expected;
    };
    const Case cases[] = {
        {"worked example", 120, 40, 3.5, 30, 121},        // 120 + 1.4 = 121.4
        {"no recycled water", 120, 40, 3.5, 0, 120},
        {"no field W2", 120.4, 0, 3.5, 30, 120.4},
        {"slug 0 leaves W1 as the driver gave it", 120.4, 40, 0, 30, 120.4},
        {"half rounds away", 120, 30, 5, 30, 122},        // 120 + 1.5 = 121.5
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sludgeW1(c.w1, c.w2, c.slug, c.susu1), c.expected);
    }
}

// A base row shared by the tests below, which change single slots of their own copy. Slots count
// from 1; o_sibang holds the specified quantities and h1_sibang the field ones.
RowInput row()
{
    RowInput r;
    for (int i = 1; i <= 24; ++i)
        r.o_sibang[size_t(i)] = 0;
    r.o_sibang[1] = 1000;
    r.h1_sibang[1] = 1012;
    r.o_sibang[5] = 800;
    r.h1_sibang[5] = 831;
    r.o_sibang[8] = 300;
    r.h1_sibang[8] = 999;  // no field value of a binder is taken
    r.o_sibang[23] = 40;
    // Specified and field water differ, so a mix-up of the two sources shows. The field side also
    // takes the sludge step: 120 + 40 × 3.5 / 100 = 121.4, printed as 121.
    r.o_sibang[11] = 145;
    r.h1_sibang[11] = 120;
    r.o_sibang[12] = 15;
    r.h1_sibang[12] = 40;
    // A factor of 1 leaves the admixtures' field quantities equal to the specified ones until a
    // test sets another.
    r.hmult.fill(1);
    r.susu1 = 30;
    r.slug = 3.5;
    return r;
}

TEST(DailyFieldMix, SlotTableTakesEachMaterialFromItsSource)
{
    RowInput r = row();
    r.o_sibang[13] = 3.0;
    // hmult counts from 0 while the admixture slots start at 13, so index k belongs to slot 13 +
    // k: here 3.0 × 1.5 = 4.50 in slot 13, and index 6 below serves slot 19.
    r.hmult[0] = 1.5;
    r.o_sibang[19] = 0.7;  // AD7: computed and stored, no cell
    r.hmult[6] = 2;
    const SlotTable t = slotTable(r);
    struct Case {
        int slot;
        const char *si, *hj;
    };
    const Case cases[] = {
        {1, "1000", "1012"}, {5, " 800", " 831"}, {8, "300", "300"},  {23, " 40", " 40"},
        {11, "  145", "  121"}, {12, "   15", "   40"}, {13, "3.00", "4.50"}, {19, "0.70", "1.40"},
        {2, "   0", "   0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(t.si[size_t(c.slot)], QString::fromLatin1(c.si));
        EXPECT_EQ(t.hj[size_t(c.slot)], QString::fromLatin1(c.hj));
    }
}

// Both functions take the first four admixtures in use, but judge use differently. The report
// looks at the specified quantity, so 0.004 counts and AD9, the fifth, drops out. The row looks at
// the slot table's texts, where 0.004 reads 0.00, so AD1 is passed over and AD9 moves up into the
// last place.
TEST(DailyFieldMix, AdmixtureSlotsOfTheReportAndOfTheRow)
{
    RowInput r = row();
    // AD1 below 0.005: in use for the report, 0.00 for the row; then AD3, AD4, AD6, AD9.
    r.o_sibang[13] = 0.004;
    r.o_sibang[15] = 2.0;
    r.hmult[2] = 1.25;
    r.o_sibang[16] = 1.5;
    r.o_sibang[18] = 0.8;
    r.o_sibang[21] = 0.3;
    const auto report = reportAdmixtures(r.o_sibang, r.hmult);
    const char *labels[] = {"AD1", "AD3", "AD4", "AD6"};
    const double specified[] = {0.004, 2.0, 1.5, 0.8};
    // Specified × factor, rounded to two decimals: 0.004 becomes 0.0 and 2.0 × 1.25 becomes 2.5.
    // The specified quantities above stay unrounded.
    const double field[] = {0.0, 2.5, 1.5, 0.8};
    for (size_t j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(report[j].label, QString::fromLatin1(labels[j]));
        EXPECT_EQ(report[j].specified, specified[j]);
        EXPECT_EQ(report[j].field, field[j]);
    }

    // Indexed by slot, not by place in the result, so the 7 of slot 21 must arrive with AD9 in the
    // fourth place.
    Slots tolerance{};
    tolerance[15] = 3;
    tolerance[21] = 7;
    const auto rows = rowAdmixtures(slotTable(r), tolerance);
    const char *numbers[] = {"3", "4", "6", "9"};
    const char *si[] = {"2.00", "1.50", "0.80", "0.30"};
    const char *hj[] = {"2.50", "1.50", "0.80", "0.30"};
    const double tol[] = {3, 0, 0, 7};
    for (size_t j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(rows[j].number, QString::fromLatin1(numbers[j]));
        EXPECT_EQ(rows[j].si, QString::fromLatin1(si[j]));
        EXPECT_EQ(rows[j].hj, QString::fromLatin1(hj[j]));
        EXPECT_EQ(rows[j].tolerance, tol[j]);
    }

    // Fewer than four in use: the places left read "AD" and 0, and the row's are empty.
    RowInput one = row();
    // Slot 14 alone is in use, so AD2 fills place 0 and place 1 is the first one left over.
    one.o_sibang[14] = 1.2;
    EXPECT_EQ(reportAdmixtures(one.o_sibang, one.hmult)[1].label, QStringLiteral("AD"));
    EXPECT_EQ(reportAdmixtures(one.o_sibang, one.hmult)[1].specified, 0.0);
    EXPECT_EQ(rowAdmixtures(slotTable(one), tolerance)[0].number, QStringLiteral("2"));
    EXPECT_TRUE(rowAdmixtures(slotTable(one), tolerance)[1].number.isEmpty());
}

using namespace mixreport;

// The unit mass found for each mix is passed on to the designated items, which must return it
// unchanged as uwet.
TEST(MixReport, UnitMassAndDesignatedItems)
{
    struct Case {
        const char *name;
        MixQuantities mix;
        double utw;
        double uutw;
        // True when utw is 0 and the unit mass had to be summed from the mix.
        bool fill;
        double sangwc, sangwc1, sangce, sangce1;
        bool ratioCopy, binderCopy;  // sangwc_1, sangwc_2 written
    };
    MixQuantities worked;
    // With C1 at 300 and 60 of a second binder, sangce (300) and sangce1 (360, all binders) stay
    // distinguishable. sangwc1 is the first two waters over all binders: 180 / 360 = 50 percent.
    worked.binder = {300, 60, 0, 0, 0};
    worked.water = {150, 30, 99};
    worked.gravel = {900, 100, 0, 0};
    worked.sand = {700, 50, 0, 80};
    MixQuantities noC1 = worked;
    // Binders remain but C1 is 0: sangwc and sangce become 0 and sangwc_1 stays unset, while
    // sangwc1 is still 180 / 300 = 60 percent and sangwc_2 is written.
    noC1.binder = {0, 200, 100, 0, 0};
    MixQuantities noBinder = worked;
    // All binders 0 while the water stays: the ratios must come out as 0 rather than as a division
    // by zero, and neither copy is written.
    noBinder.binder = {};
    const Case cases[] = {
        {"worked example", worked, 2350, 2350, false, 50, 50, 300, 360, true, true},
        // Fourteen columns: sand4 (80) and water3 (99) do not count.
        {"utw 0 is the sum", worked, 0, 900 + 100 + 700 + 50 + 360 + 180, true, 50, 50, 300, 360, true, true},
        {"no cement C1", noC1, 2300, 2300, false, 0, 60, 0, 300, false, true},
        {"no binders", noBinder, 2300, 2300, false, 0, 0, 0, 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const UnitMass u = unitMass(c.utw, c.mix);
        EXPECT_EQ(u.uutw, c.uutw);
        EXPECT_EQ(u.fill, c.fill);
        const DesignatedItems d = designatedItems(c.mix, u.uutw);
        EXPECT_EQ(d.uwet, c.uutw);
        EXPECT_EQ(d.sangwc, c.sangwc);
        EXPECT_EQ(d.sangwc1, c.sangwc1);
        EXPECT_EQ(d.sangce, c.sangce);
        EXPECT_EQ(d.sangce1, c.sangce1);
        // Whether a copy is written at all is part of the result, so an unset value is told apart
        // from a written 0.
        EXPECT_EQ(d.sangwc_1.has_value(), c.ratioCopy);
        EXPECT_EQ(d.sangwc_2.has_value(), c.binderCopy);
    }
}

}  // namespace
}  // namespace vmz::mix
