// Density and absorption of coarse (wire basket) and fine (pycnometer) aggregate: the
// water-density band look-up, the temperature fall-backs, the formulas, the verdicts and
// the back-calculation. Expected values were worked by hand (decimal arithmetic, rounded
// half away from zero at 2 decimals, masses at 1).
#include "aggregate/density_calc.h"

#include <gtest/gtest.h>

using namespace vmz::aggregate;

namespace {

// These tests check the calculation in layers, each using plain structs and no state carried
// between tests. Readings pass through specimenDensity to rounded values, and computeDensity takes
// two specimens on to differences, means and verdicts. judgeDensity is also called directly with
// ready-made densities, so the bounds can be tested without searching for masses that produce
// them. The back-calculation runs the other way, from a typed result to a mass, and the last test
// feeds those masses into the forward formulas again.
constexpr auto Coarse = DensityMethod::Coarse;
constexpr auto Fine = DensityMethod::Fine;

// Coarse fixture: specimen 1 at 20.0 °C, specimen 2 at 20.1 °C.
//   1: gswt 1980.0, gcsw 2010.0, dswt 1762.0, cwt 500.0 -> C 1262.0, gcsw - C 748.0, gswt - C 718.0
//      oven-dry 1980/748 x 0.99821 = 2.6423 -> 2.64, SSD 2010/748 x 0.99821 = 2.6824 -> 2.68,
//      apparent 1980/718 x 0.99821 = 2.7527 -> 2.75, absorption 30/1980 x 100 = 1.5152 -> 1.52
//   2: gswt 1975.0, gcsw 2006.0, dswt 1757.0, cwt 500.0 -> 2.6317, 2.6730, 2.7453, 1.5696
const DensitySpecimen kCoarse1{1980.0, 2010.0, 1762.0, 500.0, 0.99821};
// The water density is part of the readings, so these fixtures do not depend on the look-up table
// below. With 0.99803 the oven-dry value is 1975 / 749 x 0.99803 = 2.6317; changing the last field
// shifts all three densities but not the absorption.
const DensitySpecimen kCoarse2{1975.0, 2006.0, 1757.0, 500.0, 0.99803};
// Fine fixture (A gswt, m dswt, B gcsw, C cwt):
//   1: A 490.5, m 500.0, B 680.2, C 990.0 at 0.99821 -> m + B - C 190.2, A + B - C 180.7
//      oven-dry 2.5742 -> 2.57, SSD 2.6241 -> 2.62, apparent 2.7096 -> 2.71, absorption 1.9368 -> 1.94
//   2: A 491.0, m 500.0, B 680.0, C 989.5 at 0.99780 -> 2.5718, 2.6189, 2.6993, 1.8330
const DensitySpecimen kFine1{490.5, 680.2, 500.0, 990.0, 0.99821};
// The initialisers follow the struct's order gswt, gcsw, dswt, cwt, which in the letters above is
// A, B, m, C. B therefore comes second and the 500.0 of m third, unlike the order in which the
// note lists them.
const DensitySpecimen kFine2{491.0, 680.0, 500.0, 989.5, 0.99780};

// The rows are deliberately uneven. The wide gap from 4.1 to 20.0 exposes any interpolation, and
// the row at 30.1 serves only to close the band that begins at 20.1.
const QList<WaterDensityRow> kWater{{4.0, 0.99997}, {4.1, 0.99997}, {20.0, 0.99821}, {20.1, 0.99819}, {30.1, 0.99562}};

// A temperature gets the density of the nearest row at or below it, provided a higher row exists.
// At 15.0 that is the 4.1 row's 0.99997, where a linear interpolation would give about 0.99876.
// The last row is an upper bound only, so 30.1 itself finds nothing.
TEST(WaterDensityLookUp, TakesTheLowerRowOfTheBandAndNeverTheLastRow)
{
    struct Case {
        const char *name;
        double t;
        std::optional<double> density;
    } cases[] = {
        {"below the first row", 3.9, std::nullopt},
        {"the first row exactly", 4.0, 0.99997},
        {"inside a wide band: no interpolation", 15.0, 0.99997},
        {"just below the next row", 20.0999, 0.99821},
        {"an exact row", 20.0, 0.99821},
        {"the last band's lower row", 30.0, 0.99819},
        {"the last row itself", 30.1, std::nullopt},
        {"above the last row", 35.0, std::nullopt},
    };
    // Comparing optionals checks both whether a row was found and its value. Exact equality is
    // right here because the expected density is a table entry, not a computed number.
    for (const Case &c : cases)
        EXPECT_EQ(lookUpWaterDensity(kWater, c.t), c.density) << c.name;
    EXPECT_EQ(lookUpWaterDensity({}, 20.0), std::nullopt);
    EXPECT_EQ(lookUpWaterDensity({{20.0, 0.99821}}, 20.0), std::nullopt) << "one row closes no band";
}

// The coarse test keeps 4 to 30 with both ends included and turns anything else into 20. In the
// fine test 0 becomes 20, while 3 and 35 stay as typed, so the coarse range must not be applied to
// both methods.
TEST(DensityTemperature, FallBacksOfEachTest)
{
    struct Case {
        DensityMethod method;
        double won;
        double stored;
    } cases[] = {
        {Coarse, 3.9, 20}, {Coarse, 4, 4},   {Coarse, 30, 30}, {Coarse, 30.1, 20},
        {Coarse, 0, 20},   {Coarse, -2, 20}, {Coarse, 17.5, 17.5},
        {Fine, 0, 20},     {Fine, 3, 3},     {Fine, 35, 35},   {Fine, 21.3, 21.3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fallbackTemperature(c.method, c.won), c.stored)
            << (c.method == Coarse ? "coarse " : "fine ") << c.won;
}

// Zero is the exception: the coarse fall-back turns it into 20, yet it is accepted without a
// message because it stands for an empty box. Other coarse values outside 4 to 30 are refused, and
// the fine test takes 35.
TEST(DensityTemperature, ATemperatureTheFallBackWouldReplaceIsRefused)
{
    const struct {
        DensityMethod method;
        double won;
        bool refused;
    } cases[] = {
        {Coarse, 0, false},  {Coarse, 4, false}, {Coarse, 30, false}, {Coarse, 3.9, true},
        {Coarse, 30.1, true}, {Coarse, 150, true}, {Fine, 35, false},   {Fine, 0, false},
    };
    for (const auto &c : cases) {
        const QString problem = temperatureProblem(c.method, c.won, QStringLiteral("물의 온도 1"));
        // An empty string means the temperature is accepted. A refusal has to start with the
        // caption passed in, so the user can tell which box it concerns.
        EXPECT_EQ(!problem.isEmpty(), c.refused) << (c.method == Coarse ? "coarse " : "fine ") << c.won;
        if (c.refused)
            EXPECT_TRUE(problem.startsWith(QStringLiteral("물의 온도 1:"))) << problem.toStdString();
    }
}

// Two outcomes must stay apart. Missing masses or a missing water density give zeros, while a
// divisor of 0 in a specimen that has been started gives no result at all. For example, dswt 2510
// less cwt 500 is 2010, equal to gcsw, so the coarse bulk volume is 0. Absorption does not need
// the volumes: with gcsw 0 it is (0 - 1980) / 1980 x 100 = -100.
TEST(SpecimenDensity, FormulasOfBothMethods)
{
    struct Case {
        const char *name;
        DensityMethod method;
        DensitySpecimen readings;
        std::optional<SpecimenDensity> expected;
    } cases[] = {
        {"coarse 1", Coarse, kCoarse1, SpecimenDensity{2.64, 2.68, 2.75, 1.52}},
        {"coarse 2", Coarse, kCoarse2, SpecimenDensity{2.63, 2.67, 2.75, 1.57}},
        {"fine 1", Fine, kFine1, SpecimenDensity{2.57, 2.62, 2.71, 1.94}},
        {"fine 2", Fine, kFine2, SpecimenDensity{2.57, 2.62, 2.70, 1.83}},
        {"an empty specimen", Coarse, DensitySpecimen{0, 0, 0, 0, 0.99821}, SpecimenDensity{}},
        {"an empty fine specimen", Fine, DensitySpecimen{0, 0, 0, 0, 0.99821}, SpecimenDensity{}},
        // gcsw 0: no densities, but the absorption of the oven-dry mass still computes.
        {"coarse without its SSD mass", Coarse, DensitySpecimen{1980, 0, 1762, 500, 0.99821},
         SpecimenDensity{0, 0, 0, -100}},
        {"fine without the pycnometer mass", Fine, DensitySpecimen{490.5, 0, 500, 990, 0.99821},
         SpecimenDensity{0, 0, 0, 1.94}},
        // Only the SSD mass typed: the apparent density divides by gswt - C = 0.
        {"coarse with only its SSD mass", Coarse, DensitySpecimen{0, 2010, 0, 0, 0.99821}, std::nullopt},
        {"coarse bulk volume 0", Coarse, DensitySpecimen{1980, 2010, 2510, 500, 0.99821}, std::nullopt},
        {"fine m + B - C = 0", Fine, DensitySpecimen{490.5, 680, 500, 1180, 0.99821}, std::nullopt},
        {"fine A + B - C = 0", Fine, DensitySpecimen{300, 680, 500, 980, 0.99821}, std::nullopt},
        {"no water density: densities 0", Coarse, DensitySpecimen{1980, 2010, 1762, 500, 0},
         SpecimenDensity{0, 0, 0, 1.52}},
    };
    for (const Case &c : cases) {
        const std::optional<SpecimenDensity> got = specimenDensity(c.method, c.readings);
        // ASSERT ends the whole test on a mismatch, so past this line both optionals are either
        // filled or empty. The skip for empty ones keeps the dereferences below valid.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (!got)
            continue;
        EXPECT_EQ(got->ovenDry, c.expected->ovenDry) << c.name;
        EXPECT_EQ(got->ssd, c.expected->ssd) << c.name;
        EXPECT_EQ(got->apparent, c.expected->apparent) << c.name;
        EXPECT_EQ(got->absorption, c.expected->absorption) << c.name;
    }
}

// The limits are, in order, the minimum density, the density tolerance, the maximum absorption and
// the absorption tolerance. Differences are taken from the rounded results and judged against
// twice the tolerance: 1.57 - 1.52 = 0.05 is within 2 x 0.03.
TEST(DensityResult, DifferencesAndMeansOfTwoSpecimens)
{
    const DensityLimits limits{2.5, 0.02, 3.0, 0.03};
    const auto coarse = computeDensity(Coarse, {kCoarse1, kCoarse2}, limits);
    ASSERT_TRUE(coarse);
    // Exact equality requires the difference itself to be rounded, since 2.64 - 2.63 in doubles is
    // not exactly 0.01.
    EXPECT_EQ(coarse->diffOvenDry, 0.01);
    EXPECT_EQ(coarse->diffSsd, 0.01);
    EXPECT_EQ(coarse->diffApparent, 0.0);
    EXPECT_EQ(coarse->diffAbsorption, 0.05);
    // Means of the rounded values, themselves rounded half away: 2.675, 2.635, 1.545.
    EXPECT_EQ(coarse->meanSsd, QStringLiteral("2.68"));
    // Halves such as 2.635 and 2.675 are the delicate inputs. The double nearest 2.675 lies
    // slightly below it, so plain formatting to two decimals would print 2.67 and not the expected
    // 2.68.
    EXPECT_EQ(coarse->meanOvenDry, QStringLiteral("2.64"));
    EXPECT_EQ(coarse->meanApparent, QStringLiteral("2.75"));
    EXPECT_EQ(coarse->meanAbsorption, QStringLiteral("1.55"));
    // The overall pass has one space between its syllables, while the pass of a single item has
    // two. The texts are compared exactly, so the two spellings cannot be swapped.
    EXPECT_EQ(coarse->jong_pan, QStringLiteral("합 격"));
    EXPECT_EQ(coarse->jong_pan1, 0);

    const auto fine = computeDensity(Fine, {kFine1, kFine2}, limits);
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->diffApparent, 0.01);
    EXPECT_EQ(fine->diffAbsorption, 0.11);
    EXPECT_EQ(fine->meanApparent, QStringLiteral("2.71"));  // 2.705
    EXPECT_EQ(fine->meanAbsorption, QStringLiteral("1.89"));  // 1.885
    EXPECT_EQ(fine->panAbsorption, QStringLiteral("불합격")) << "0.11 above twice 0.03";

    // A mean wider than four characters keeps the decimals that fit.
    const DensityResult wide = judgeDensity(Fine, {SpecimenDensity{2.6, 2.6, 2.6, 12.34}, SpecimenDensity{}}, limits);
    // The unmeasured second specimen is left out of the mean, so 12.34 is not halved. Cutting it
    // to four characters then gives 12.3.
    EXPECT_EQ(wide.meanAbsorption, QStringLiteral("12.3"));

    // One specimen that cannot be computed stops the whole document.
    EXPECT_FALSE(computeDensity(Coarse, {kCoarse1, DensitySpecimen{0, 2006, 0, 0, 0.99803}}, limits));
}

// The two specimens are not interchangeable. Without specimen 2 the differences are 0 and specimen
// 1 is judged alone; without specimen 1 the means still appear but no verdict is given.
TEST(DensityResult, OneOrTheOtherSpecimenAlone)
{
    const DensityLimits limits{2.65, 0.02, 3.0, 0.03};
    // Specimen 2 empty: its values 0, differences 0, means specimen 1's, specimen 1 judged alone.
    const auto first = computeDensity(Coarse, {kCoarse1, DensitySpecimen{}}, limits);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->specimen[1].ssd, 0.0);
    EXPECT_EQ(first->diffOvenDry, 0.0);
    EXPECT_EQ(first->diffAbsorption, 0.0);
    EXPECT_EQ(first->meanOvenDry, QStringLiteral("2.64"));
    EXPECT_EQ(first->meanAbsorption, QStringLiteral("1.52"));
    EXPECT_EQ(first->panOvenDry, QStringLiteral("불합격")) << "2.64 below 2.65";
    EXPECT_EQ(first->panSsd, QStringLiteral("합  격"));
    EXPECT_EQ(first->panApparent, QStringLiteral("합  격"));
    EXPECT_EQ(first->jong_pan, QStringLiteral("불합격"));
    EXPECT_EQ(first->jong_pan1, 1);

    // Specimen 2 without specimen 1: the means are specimen 2's values (a specimen not measured
    // does not halve them; the differences, which need both, are neither shown nor printed),
    // and nothing is judged: specimen 1 was not measured.
    const auto second = computeDensity(Coarse, {DensitySpecimen{}, kCoarse2}, DensityLimits{1.0, 2.0, 3.0, 1.0});
    ASSERT_TRUE(second);
    // With specimen 1 at 0 the difference is specimen 2's whole value, |0 - 2.63| = 2.63. Code
    // that shows or judges differences must therefore check that both specimens were weighed.
    EXPECT_EQ(second->diffOvenDry, 2.63);
    EXPECT_EQ(second->diffAbsorption, 1.57);
    EXPECT_EQ(second->meanOvenDry, QStringLiteral("2.63"));
    EXPECT_EQ(second->meanSsd, QStringLiteral("2.67"));
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the template list and the braces.
    EXPECT_EQ(second->weighed, (std::array<bool, 2>{false, true}));
    // The limits are wide enough for specimen 2 to meet them all, and the differences fit too:
    // 2.63 against 2 x 2.0 and 1.57 against 2 x 1.0. The empty verdicts therefore come from the
    // missing specimen 1 and not from a failed bound.
    for (const QString &verdict : {second->panApparent, second->panOvenDry, second->panSsd, second->panAbsorption})
        EXPECT_EQ(verdict, QString());
    EXPECT_FALSE(second->overall);
    EXPECT_EQ(second->jong_pan, QString());
}

// Such readings can still yield numbers that look acceptable. In the first case the absorption is
// (2010 - 2076.9) / 2076.9 x 100 = -3.22, which lies below the maximum of 3.0 and would pass if it
// were judged.
TEST(DensityResult, ReadingsThatContradictEachOtherOrAreIncompleteAreNotJudged)
{
    const DensityLimits limits{2.5, 0.02, 3.0, 0.03};
    const struct {
        const char *name;
        DensityMethod method;
        DensitySpecimen a, b;
    } cases[] = {
        {"coarse: oven-dry above SSD gives a negative absorption", Coarse, {2076.9, 2010.0, 1762.0, 500.0, 0.99821}, {}},
        {"coarse: the empty basket above the basket with the specimen", Coarse, {1980.0, 2010.0, 400.0, 500.0, 0.99821}, {}},
        {"fine: oven-dry above SSD", Fine, {510.0, 680.2, 500.0, 990.0, 0.99821}, {}},
        {"fine: the pycnometer with water above the one with the specimen", Fine, {490.5, 1000.0, 500.0, 990.0, 0.99821}, {}},
        {"specimen 1 without its in-water mass", Coarse, {1980.0, 2010.0, 0, 500.0, 0.99821}, {}},
        {"specimen 2 begun but not complete", Coarse, kCoarse1, {1975.0, 2006.0, 0, 0, 0.99821}},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(densityReadingsJudged(c.method, {c.a, c.b})) << c.name;
        const auto r = computeDensity(c.method, {c.a, c.b}, limits);
        if (!r)
            continue;
        for (const QString &verdict : {r->panApparent, r->panOvenDry, r->panSsd, r->panAbsorption})
            EXPECT_EQ(verdict, QString()) << c.name;
        EXPECT_EQ(r->jong_pan, QString()) << c.name;
    }
    // These two guard against refusing too much. A second specimen left entirely blank does not
    // block the verdicts, whereas the half-filled one above does.
    EXPECT_TRUE(densityReadingsJudged(Coarse, {kCoarse1, kCoarse2}));
    EXPECT_TRUE(densityReadingsJudged(Coarse, {kCoarse1, DensitySpecimen{}}));
}

// Bounds are inclusive: a value equal to its limit passes, as does a difference of exactly twice
// the tolerance. With tolerance 0.005 the allowed 0.010 equals the oven-dry difference of 0.01;
// with 0.004 only 0.008 is allowed and the item fails. Apparent density still passes there because
// both specimens have 2.75.
TEST(DensityVerdicts, BoundsAndWhichSpecimenCounts)
{
    const SpecimenDensity one{2.64, 2.68, 2.75, 1.52};
    const SpecimenDensity two{2.63, 2.67, 2.75, 1.57};
    // Specimen 2 with an SSD density but no oven-dry or apparent one.
    const SpecimenDensity ssdOnly{0, 2.40, 0, 0};
    // The expected verdicts start with the apparent density, while SpecimenDensity starts with
    // oven-dry and SSD. Keep the two orders apart when adding a row.
    struct Case {
        const char *name;
        DensityMethod method;
        SpecimenDensity a, b;
        DensityLimits limits;
        // verdicts: apparent, oven-dry, SSD, absorption
        const char *pan2, *pan, *pan11, *pan1;
    } cases[] = {
        {"all within", Coarse, one, two, {2.5, 0.02, 3.0, 0.03}, "합  격", "합  격", "합  격", "합  격"},
        {"difference exactly twice the tolerance", Coarse, one, two, {2.5, 0.005, 3.0, 0.025},
         "합  격", "합  격", "합  격", "합  격"},
        {"difference above twice the tolerance", Coarse, one, two, {2.5, 0.004, 3.0, 0.024},
         "합  격", "불합격", "불합격", "불합격"},
        {"a density equal to the minimum", Coarse, one, two, {2.63, 0.02, 3.0, 0.03},
         "합  격", "합  격", "합  격", "합  격"},
        {"specimen 2 below the minimum", Coarse, one, two, {2.64, 0.02, 3.0, 0.03},
         "합  격", "불합격", "합  격", "합  격"},
        {"specimen 1 below the minimum", Fine, two, one, {2.64, 0.02, 3.0, 0.03},
         "합  격", "불합격", "합  격", "합  격"},
        {"an absorption equal to the maximum", Coarse, one, two, {2.5, 0.02, 1.57, 0.03},
         "합  격", "합  격", "합  격", "합  격"},
        {"specimen 2 absorbs too much", Fine, one, two, {2.5, 0.02, 1.56, 0.03},
         "합  격", "합  격", "합  격", "불합격"},
        // Blank limits judge nothing; a blank tolerance checks no difference.
        {"the first document of an empty table", Coarse, one, two, {0, 0, 0, 0},
         "기준없음", "기준없음", "기준없음", "기준없음"},
        {"blank tolerances", Coarse, one, two, {2.5, 0, 3.0, 0}, "합  격", "합  격", "합  격", "합  격"},
        {"a blank maximum absorption", Fine, one, two, {2.5, 0.02, 0, 0.03}, "합  격", "합  격", "합  격", "기준없음"},
        // Coarse: specimen 2's densities count only with an oven-dry density; fine: each on its own.
        {"coarse ignores specimen 2 without an oven-dry density", Coarse, one, ssdOnly, {2.5, 1.0, 3.0, 1.0},
         "합  격", "합  격", "합  격", "합  격"},
        {"fine judges specimen 2's SSD density alone", Fine, one, ssdOnly, {2.5, 1.0, 3.0, 1.0},
         "합  격", "합  격", "불합격", "합  격"},
    };
    for (const Case &c : cases) {
        const DensityResult r = judgeDensity(c.method, {c.a, c.b}, c.limits);
        EXPECT_EQ(r.panApparent, QString::fromUtf8(c.pan2)) << c.name;
        EXPECT_EQ(r.panOvenDry, QString::fromUtf8(c.pan)) << c.name;
        EXPECT_EQ(r.panSsd, QString::fromUtf8(c.pan11)) << c.name;
        EXPECT_EQ(r.panAbsorption, QString::fromUtf8(c.pan1)) << c.name;
        // The overall verdict: a failed item fails it, items measured against a blank limit do
        // not count, and it passes when every item with a limit passed.
        const QStringList words{r.panApparent, r.panOvenDry, r.panSsd, r.panAbsorption};
        const bool failed = words.contains(kDensityNoGood);
        const bool passed = !failed && words.contains(kDensityGood);
        // The flag says whether anything was judged, not whether it passed. With four blank limits
        // it is false and the text is empty, yet jong_pan1 is 0 just as for a pass, so that number
        // alone cannot show a pass.
        EXPECT_EQ(r.overall, failed || passed) << c.name;
        EXPECT_EQ(r.jong_pan, failed ? QStringLiteral("불합격") : passed ? QStringLiteral("합 격") : QString()) << c.name;
        EXPECT_EQ(r.jong_pan1, failed ? 1 : 0) << c.name;
    }
}

// Each function solves one formula for one mass and rounds it to one decimal. A typed 0 density
// gives mass 0, and so does an absorption of -100, whose divisor 100 + hubsu is 0. A negative mass
// gives no value: for density 0.5 it would be 500 + 2010 x (1 - 0.99821 / 0.5), about -1503.
TEST(DensityBackCalculation, MassesThatGiveTheTypedValues)
{
    const std::optional<double> none;
    struct Case {
        const char *name;
        DensityMethod method;
        int specimen;
        DensitySpecimen readings;
        double bijung, hubsu;
        std::optional<double> inWater;  // dswt (coarse) or cwt (fine)
        std::optional<double> gswt;
    } cases[] = {
        // 500 + 2010 x (1 - 0.99821 / 2.68) = 1761.34; 100 x 2010 / 101.52 = 1979.91
        {"coarse: the shown values", Coarse, 1, kCoarse1, 2.68, 1.52, 1761.3, 1979.9},
        {"coarse: a new SSD density", Coarse, 1, kCoarse1, 2.70, 1.52, 1766.9, 1979.9},
        {"coarse specimen 2", Coarse, 2, kCoarse2, 2.67, 1.57, 1756.2, 1975.0},
        // (500 + 680.2) - 500 x 0.99821 / 2.62 = 989.70; 100 x 500 / 101.94 = 490.48
        {"fine: the shown values", Fine, 1, kFine1, 2.62, 1.94, 989.7, 490.5},
        {"fine: a new SSD density", Fine, 1, kFine1, 2.60, 1.94, 988.2, 490.5},
        {"specimen 2 cleared", Coarse, 2, kCoarse2, 0, 0, 0.0, 0.0},
        {"fine specimen 2 cleared", Fine, 2, kFine2, 0, 0, 0.0, 0.0},
        {"specimen 1 with no absorption keeps its SSD mass", Coarse, 1, kCoarse1, 2.68, 0, 1761.3, 2010.0},
        {"specimen 1 SSD density 0", Coarse, 1, kCoarse1, 0, 1.52, 0.0, 1979.9},
        {"specimen 1 absorption -100", Fine, 1, kFine1, 2.62, -100, 989.7, 0.0},
        {"specimen 2 absorption -100", Coarse, 2, kCoarse2, 2.67, -100, 1756.2, 0.0},
        // A mass that would be negative is no result: nothing is rewritten.
        {"an SSD density far below the water's", Coarse, 1, kCoarse1, 0.5, 1.52, none, 1979.9},
        {"an absorption below -100", Coarse, 1, kCoarse1, 2.68, -150, 1761.3, none},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ssdBackCalc(c.method, c.readings, c.bijung), c.inWater) << c.name;
        // Only the absorption needs the specimen number, because a typed 0 means different things.
        // For specimen 1 it is a real absorption of nothing, so gswt equals the SSD mass 2010.0;
        // for specimen 2 it clears the mass to 0.
        EXPECT_EQ(absorptionBackCalc(c.method, c.specimen, c.readings, c.hubsu), c.gswt) << c.name;
    }
}

// Rounding the masses to 0.1 must not move the second decimal of the results. For the coarse case
// dswt becomes 1766.9, so 2010 / 743.1 x 0.99821 = 2.70004, and gswt becomes 1982.2, so 27.8 /
// 1982.2 x 100 = 1.4025; both round back to what was typed.
TEST(DensityBackCalculation, RoundTripGivesTheTypedValuesAgain)
{
    // The rewritten masses recompute to the values typed, oven-dry and apparent following.
    struct Case {
        const char *name;
        DensityMethod method;
        DensitySpecimen readings;
        double bijung, hubsu;
    } cases[] = {
        {"coarse", Coarse, kCoarse1, 2.70, 1.40},
        {"fine", Fine, kFine1, 2.60, 2.10},
    };
    for (const Case &c : cases) {
        // Both masses are computed from the original readings, and their order does not matter:
        // the SSD density does not use gswt, and the absorption does not use the in-water mass.
        const auto inWater = ssdBackCalc(c.method, c.readings, c.bijung);
        const auto gswt = absorptionBackCalc(c.method, 1, c.readings, c.hubsu);
        ASSERT_TRUE(inWater && gswt) << c.name;
        DensitySpecimen rewritten = c.readings;
        (c.method == Coarse ? rewritten.dswt : rewritten.cwt) = *inWater;
        // Both masses are replaced before recomputing, since the oven-dry and apparent densities
        // depend on the two together.
        rewritten.gswt = *gswt;
        const auto d = specimenDensity(c.method, rewritten);
        ASSERT_TRUE(d) << c.name;
        EXPECT_EQ(d->ssd, c.bijung) << c.name;
        EXPECT_EQ(d->absorption, c.hubsu) << c.name;
    }
}

}  // namespace
