// The compressive-strength specimen sets and the date texts, compared at their rounding.
#include "admixture_water/specimen_calc.h"
#include "test_support.h"

using namespace vmz::admixture_water;

// Each strength is rounded to two decimals before the mean is taken: 25.46 and 24.19 give 24.825,
// where the mean load over the area would give 24.828. The mean is not rounded again.
TEST(SpecimenSet, StrengthsAndMeans)
{
    // The argument is a diameter in centimetres and the area comes back in mm², about 7854 for 10,
    // so that 200000 N gives 25.46.
    const double d10 = cylinderArea(10);
    struct Case {
        const char *name;
        std::array<double, 3> loads;
        // An area of 0 cannot divide a load: the strengths and their mean stay 0, while the mean
        // load is still 195000.
        double area;
        std::array<double, 3> strengths;
        double meanLoad, meanStrength;
    } cases[] = {
        // A specimen not broken is none of the readings of either mean.
        {"one specimen of 200 kN", {200000, 0, 0}, d10, {25.46, 0, 0}, 200000, 25.46},
        {"two of three", {200000, 190000, 0}, d10, {25.46, 24.19, 0}, 195000, 24.825},
        {"38000 and 39000 N on cubes", {38000, 39000, 0}, 2500, {15.2, 15.6, 0}, 38500, 15.4},
        {"no load", {0, 0, 0}, d10, {0, 0, 0}, 0, 0},
        {"three", {200000, 190000, 210000}, d10, {25.46, 24.19, 26.74}, 200000, (25.46 + 24.19 + 26.74) / 3},
        {"water tests' 2500 mm²", {50000, 52500, 0}, 2500, {20.0, 21.0, 0}, 51250, 20.5},
        {"no cross-section", {200000, 190000, 0}, cylinderArea(0), {0, 0, 0}, 195000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SpecimenSet s = specimenSet(c.loads, c.area);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(s.strengths[i], c.strengths[i]) << i;
        EXPECT_DOUBLE_EQ(s.meanLoad, c.meanLoad);
        EXPECT_DOUBLE_EQ(s.meanStrength, c.meanStrength);
    }
}

TEST(SpecimenSet, Labels)
{
    struct Case {
        double strength;
        // Without an area the label is empty even for a strength of 25.46. A label that shows is
        // four characters wide: 5.25 becomes 5.3 behind a space, and 123.4 gives up its decimal to
        // fit.
        bool area;
        const char *text;
    } cases[] = {{25.46, true, "25.5"}, {24.19, true, "24.2"}, {0, true, ""}, {5.25, true, " 5.3"},
                 {25.46, false, ""},    {123.4, true, " 123"}};
    for (const Case &c : cases)
        EXPECT_EQ(strengthLabel(c.strength, c.area), QString::fromUtf8(c.text)) << c.strength;
}

TEST(SpecimenSet, DateTexts)
{
    const QDate cast(2024, 1, 30);
    struct Case {
        QDate date;
        // The widths are fixed at five, two and two characters, padded on the left; an invalid
        // date keeps them as spaces.
        const char *year, *month, *day;
    } cases[] = {
        {cast, " 2024", " 1", "30"},
        {cast.addDays(3), " 2024", " 2", " 2"},
        {cast.addDays(7), " 2024", " 2", " 6"},
        {cast.addDays(28), " 2024", " 2", "27"},
        {QDate(), "     ", "  ", "  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString());
        const DateTexts t = dateTexts(c.date);
        EXPECT_EQ(t.year, QString::fromUtf8(c.year));
        EXPECT_EQ(t.month, QString::fromUtf8(c.month));
        EXPECT_EQ(t.day, QString::fromUtf8(c.day));
    }
}
