// The mortar cube strengths, the means of each age and the test dates.
#include "binder/cmpt_calc.h"

#include "platform/text/number_text.h"

#include <gtest/gtest.h>

using namespace vmz::binder;
using vmz::text::fixedNumber;

namespace {

// The loads come in threes, one group per age. A strength is the load divided by 2500, so 50000
// gives 20.0. Loads of 50000 and 60000 give 20 and 24 with a mean of 22.0; dividing by all three
// cubes would give 14.7. An age without loads yields 0, not the result of a division by zero.
TEST(CmptCalc, StrengthsAndTheMeansOfEachAge)
{
    const struct {
        const char *name;
        std::array<double, 9> loads;
        // The means are compared as text because a value such as 15.4, from 15.2 and 15.6, need
        // not be exact in binary. Padding to four characters puts the space before 0.0.
        std::array<const char *, 3> meanStrengths;  // width 4, 1 decimal
        std::array<double, 3> meanLoads;
    } cases[] = {
        {"three cubes each", {50000, 55000, 60000, 70000, 72500, 75000, 100000, 105000, 110000},
         {{"22.0", "29.0", "42.0"}}, {{55000, 72500, 105000}}},
        // A cube not broken is none of the readings: both means are over the cubes broken.
        {"two cubes of an age", {50000, 60000, 0, 0, 0, 0, 0, 0, 0}, {{"22.0", " 0.0", " 0.0"}}, {{55000, 0, 0}}},
        {"38000 and 39000 N", {0, 0, 0, 38000, 39000, 0, 0, 0, 0}, {{" 0.0", "15.4", " 0.0"}}, {{0, 38500, 0}}},
        {"one cube", {0, 0, 0, 0, 0, 80000, 0, 0, 0}, {{" 0.0", "32.0", " 0.0"}}, {{0, 80000, 0}}},
    };
    for (const auto &c : cases) {
        const CmptResult r = computeCmpt(c.loads);
        for (size_t age = 0; age < 3; ++age) {
            EXPECT_EQ(fixedNumber(r.meanStrengths[age], 4, 1), QString::fromUtf8(c.meanStrengths[age])) << c.name;
            EXPECT_DOUBLE_EQ(r.meanLoads[age], c.meanLoads[age]) << c.name;
        }
    }
    const CmptResult one = computeCmpt({50000, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(one.strengths[0], 20.0);
    EXPECT_EQ(fixedNumber(one.strengths[0], 4, 1), QStringLiteral("20.0"));
    EXPECT_EQ(fixedNumber(one.strengths[1], 4, 1), QStringLiteral(" 0.0"));
}

// The making date is near a month end so that the ages cross it: 3 days after 30 January is 2
// February. The year is padded to five characters and the month and day to two, so the spaces
// belong to the expected text.
TEST(CmptCalc, TestDatesAreTheMakingDatePlusTheAges)
{
    const QDate made(2018, 1, 30);
    const struct {
        int days;
        const char *year, *month, *day;
    } cases[] = {{0, " 2018", " 1", "30"}, {3, " 2018", " 2", " 2"}, {7, " 2018", " 2", " 6"}, {28, " 2018", " 2", "27"}};
    for (const auto &c : cases) {
        const auto parts = cmptDateParts(made.addDays(c.days));
        EXPECT_EQ(parts[0], QString::fromUtf8(c.year)) << c.days;
        EXPECT_EQ(parts[1], QString::fromUtf8(c.month)) << c.days;
        EXPECT_EQ(parts[2], QString::fromUtf8(c.day)) << c.days;
    }
    EXPECT_EQ(kCmptAges, (std::array<int, 3>{3, 7, 28}));
    // An invalid date gives blanks at the full width of the year.
    EXPECT_EQ(cmptDateParts(QDate())[0], QStringLiteral("     "));
}

}  // namespace
