// The older slag powder test: grade limits, the means over the last sample given, the flask
// density and the six verdicts.
#include "binder/slag1_calc.h"
#include "binder/item_judgement.h"

#include "platform/text/number_text.h"

#include <gtest/gtest.h>

using namespace vmz::binder;
using vmz::text::fixedNumber;

namespace {

// Reading lines (1-13) by sample.
Slag1Readings with(std::initializer_list<std::pair<int, std::array<double, 3>>> lines)
{
    // Value-initialised, so a line or sample the caller leaves out stays 0, which the cases below
    // use for a reading not given.
    Slag1Readings r{};
    for (const auto &[line, samples] : lines)
        r[size_t(line - 1)] = samples;
    return r;
}

// Grades 2 and 3 are chosen by their own number. 0 (nothing entered) and 4 (no such grade) both
// come out as grade 1, with its limits and labels.
TEST(Slag1Calc, TheGradeFixesTheLimitsAndItsLabels)
{
    // The labels are compared with their padding, and that differs by grade: grade 1 has two
    // spaces before 105 and one after the word, grade 2 the reverse. Trimming or realigning them
    // fails the test.
    const struct {
        double gubun;
        int grade;
        double st7, st28, st91;
        const char *st91Text, *flowText;
    } cases[] = {
        {0, 1, 95, 105, 105, "  105 이상 ", "  95 이상 "}, {1, 1, 95, 105, 105, "  105 이상 ", "  95 이상 "},
        {2, 2, 75, 95, 105, " 105 이상  ", "  95 이상  "}, {3, 3, 55, 75, 95, " 95 이상  ", "  95 이상  "},
        {4, 1, 95, 105, 105, "  105 이상 ", "  95 이상 "},
    };
    for (const auto &c : cases) {
        const Slag1Limits l = slag1Limits(c.gubun);
        EXPECT_EQ(l.grade, c.grade) << c.gubun;
        EXPECT_EQ(l.st7, c.st7) << c.gubun;
        EXPECT_EQ(l.st28, c.st28) << c.gubun;
        EXPECT_EQ(l.st91, c.st91) << c.gubun;
        // Flow, density and loss limits do not depend on the grade, so they are literals here and
        // not columns of the table.
        EXPECT_EQ(l.flow, 95.0) << c.gubun;
        EXPECT_EQ(l.density, 2.8) << c.gubun;
        EXPECT_EQ(l.gam, 3.0) << c.gubun;
        EXPECT_EQ(l.st91Text, QString::fromUtf8(c.st91Text)) << c.gubun;
        EXPECT_EQ(l.flowText, QString::fromUtf8(c.flowText)) << c.gubun;
    }
}

// A sample left blank is no reading: the mean divides by the samples given.
TEST(Slag1Calc, ALineIsAveragedOverTheSamplesGiven)
{
    // The blank may stand at any place: {5, 0, 7} is 12 / 2 = 6, not 12 / 3 = 4. With three blanks
    // the divisor would be 0, and the mean has to be 0.
    const struct {
        std::array<double, 3> samples;
        double mean;
    } cases[] = {{{5, 7, 0}, 6}, {{5, 0, 0}, 5}, {{0, 0, 0}, 0}, {{5, 0, 7}, 6}, {{0, 0, 9}, 9}, {{0, 4, 0}, 4}};
    for (const auto &c : cases)
        EXPECT_EQ(slag1Mean(c.samples), c.mean) << c.samples[0] << " " << c.samples[1] << " " << c.samples[2];
}

TEST(Slag1Calc, ResultsMeansAndVerdicts)
{
    // Readings and means are numbered differently. Readings 1-3 give mean 4 (density), readings 4
    // and 5 mean 7, 8 and 9 mean 13, 10 and 11 mean 16, 12 and 13 mean 19. The cases sit close to
    // a limit: 64 / 23 = 2.78 fails 2.8, 41.96 / 40 = 104.9 fails 105 but passes 95, and 1.6 / 50
    // = 3.2 exceeds 3.0.
    const struct {
        const char *name;
        Slag1Readings readings;
        double gubun;
        int line;  // 1-19
        const char *mean;  // as the mean box shows it
        int item;          // 1-6
        QString verdict;
    } cases[] = {
        {"flask density 64 / (23.5 - 0.5)", with({{1, {64, 0, 0}}, {2, {0.5, 0, 0}}, {3, {23.5, 0, 0}}}), 1, 4, "2.78", 1,
         kNoGood},
        {"flask density at 2.80", with({{1, {56, 0, 0}}, {2, {0.4, 0, 0}}, {3, {20.4, 0, 0}}}), 1, 4, "2.80", 1, kGood},
        {"no volume gives density 0", with({{1, {64, 0, 0}}, {2, {20, 0, 0}}, {3, {20, 0, 0}}}), 1, 4, "0.00", 1,
         QStringLiteral("     ")},
        // Samples 1 and 3 tested: 90 and 92 make 91.0, sample 2 is none of them.
        {"91.0 at grade 1", with({{4, {40, 40, 40}}, {5, {36, 0, 36.8}}}), 1, 7, "  91.0", 2, kNoGood},
        {"91.0 at grade 2", with({{4, {40, 40, 40}}, {5, {36, 0, 36.8}}}), 2, 7, "  91.0", 2, kGood},
        {"91.0 at grade 3", with({{4, {40, 40, 40}}, {5, {36, 0, 36.8}}}), 3, 7, "  91.0", 2, kGood},
        {"104.9 at 91 days, grade 2", with({{8, {40, 0, 0}}, {9, {41.96, 0, 0}}}), 2, 13, " 104.9", 4, kNoGood},
        {"104.9 at 91 days, grade 3", with({{8, {40, 0, 0}}, {9, {41.96, 0, 0}}}), 3, 13, " 104.9", 4, kGood},
        {"flow ratio of exactly 95", with({{10, {200, 0, 0}}, {11, {190, 0, 0}}}), 1, 16, "  95.0", 5, kGood},
        {"loss 1.5 of 50 g", with({{12, {50, 0, 0}}, {13, {1.5, 0, 0}}}), 1, 19, "   3.0", 6, kGood},
        {"loss 1.6 of 50 g", with({{12, {50, 0, 0}}, {13, {1.6, 0, 0}}}), 1, 19, "   3.2", 6, kNoGood},
        {"no reference flow", with({{11, {190, 0, 0}}}), 1, 16, "   0.0", 5, QStringLiteral("      ")},
    };
    for (const auto &c : cases) {
        const Slag1Result r = judgeSlag1(c.readings, slag1Limits(c.gubun));
        const double mean = r.means[size_t(c.line - 1)];
        // Density is four characters wide with two decimals, the other means six wide with one,
        // hence the leading spaces in the expected texts.
        EXPECT_EQ(c.line == 4 ? fixedNumber(mean, 4, 2) : fixedNumber(mean, 6, 1), QString::fromUtf8(c.mean)) << c.name;
        EXPECT_EQ(r.verdicts[size_t(c.item - 1)], c.verdict) << c.name;
        // The other items are still to be measured: only a failure decides the document.
        EXPECT_EQ(r.overall, c.verdict == kNoGood ? kNoGood : QString()) << c.name;
    }
    // The 7-day indices by sample: 90, 0 (no test strength) and 92.
    const Slag1Result r = judgeSlag1(with({{4, {40, 40, 40}}, {5, {36, 0, 36.8}}}), slag1Limits(1));
    // Index 1 is item 2, the 7-day index. The untested sample keeps its place as a 0, so that 92
    // stays with sample 3.
    EXPECT_EQ(r.results[1], (std::array<double, 3>{90, 0, 92}));
}

TEST(Slag1Calc, EmptyReadingsGiveNoVerdictAndAllSixPassingOne)
{
    // No readings at all, and a grade value of 0, which falls back to the limits of grade 1.
    const Slag1Result r = judgeSlag1({}, slag1Limits(0));
    // An unjudged item is a run of spaces, not an empty string: five for items 1 to 4, six for
    // flow and loss.
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(r.verdicts[k], QString(k < 4 ? 5 : 6, QLatin1Char(' '))) << k;
    for (double mean : r.means)
        EXPECT_EQ(mean, 0.0);
    EXPECT_EQ(r.overall, QString());
    // Density 2.80, indices 100, 110 and 110, flow 95, loss 3.0 at grade 1.
    const Slag1Result all = judgeSlag1(with({{1, {56, 0, 0}},
                                             {2, {0.4, 0, 0}},
                                             {3, {20.4, 0, 0}},
                                             {4, {40, 0, 0}},
                                             {5, {40, 0, 0}},
                                             {6, {40, 0, 0}},
                                             {7, {44, 0, 0}},
                                             {8, {40, 0, 0}},
                                             {9, {44, 0, 0}},
                                             {10, {200, 0, 0}},
                                             {11, {190, 0, 0}},
                                             {12, {50, 0, 0}},
                                             {13, {1.5, 0, 0}}}),
                                       slag1Limits(1));
    // A pass for the document needs all six items judged and passing, which is why this case fills
    // all thirteen lines while the single-item cases above leave the overall verdict empty.
    EXPECT_EQ(all.overall, kGood);
}

}  // namespace
