// The laboratory studies and the mix cost: the worked examples of the trial batches, the six
// W/C steps, the regression and the cost lines, their edge cases and the undefined figures.
#include "mix/lab_calc.h"

#include <gtest/gtest.h>

namespace vmz::mix {
namespace {

// Checks the batch, regression and cost arithmetic against worked numbers, with no database or
// window involved. Fixture functions return a complete valid input by value, so a test can copy
// it, change one or two fields and tie the changed result to them. The trial batch comes back as
// one optional result, while the strength steps and the regression leave single figures blank or
// unset. Expected texts are compared with their padding blanks, because the fixed width belongs to
// the result. Many expected numbers depend on where rounding happens, so moving a rounding step in
// the calculation can fail a test even when the formula is unchanged.
std::string s(const QString &text)
{
    return text.toStdString();
}

// --- trial batches ------------------------------------------------------------------------

// The materials of the worked batch: densities 3.15/2.60/2.65, dosage 1 %, moistures 3 and 1.
TrialShared plantMaterials()
{
    return {.cbij = 3.15, .sbij = 2.60, .gbij = 2.65, .hon = 1.0, .spyo = 3, .gpyo = 1};
}

TEST(TrialBatch, WorkedBatchEachStepOnTheRoundedOnesBefore)
{
    const auto f = trialBatch(plantMaterials(), {.su = 955, .mi = 20, .wc = 50, .sa = 45, .wa = 175});
    // Stops the test here when there is no result, since the lines below dereference the optional.
    ASSERT_TRUE(f);
    // 175 ÷ 50 × 100 = 350. The volume left is 955 − 175 − 350 ÷ 3.15 = 668.89, so sand is 668.89
    // × 0.45 × 2.60 = 782.6 and gravel 668.89 × 0.55 × 2.65 = 974.9, both rounded to whole
    // numbers.
    EXPECT_EQ(f->cement, 350);
    EXPECT_EQ(f->sand, 783);
    EXPECT_EQ(f->gravel, 975);
    EXPECT_EQ(f->admixture, 3.5);
    // The correction starts from the rounded masses: 783 × 1.03 = 806.49 and 975 × 1.01 = 984.75.
    EXPECT_EQ(f->sandCorr, 806);
    EXPECT_EQ(f->gravelCorr, 985);
    EXPECT_EQ(f->waterCorr, 142);  // 175 − 23.49 − 9.75, from the uncorrected masses
    // Batch masses scale the corrected figures by 20 ÷ 1000 and keep one decimal: 142 gives 2.84,
    // shown as 2.8, and 806 gives 16.12, shown as 16.1.
    EXPECT_EQ(f->batchWater, 2.8);
    EXPECT_EQ(f->batchCement, 7.0);
    EXPECT_EQ(f->batchSand, 16.1);
    EXPECT_EQ(f->batchGravel, 19.7);
    EXPECT_EQ(f->batchAdmixture, 70.0);  // grams: no division by 1000
    // The order is fixed: water and its batch figure, then unit, corrected and batch figures for
    // cement, sand, gravel and admixture. Cement and admixture appear twice with the same value
    // because moisture does not change them.
    const std::array<double, 14> row = {142, 2.8, 350, 350, 7.0, 783, 806, 16.1, 975, 985, 19.7, 3.5, 3.5, 70.0};
    EXPECT_EQ(f->printRow(), row);
}

TEST(TrialBatch, SampleMoistures)
{
    const TrialInput batch{.su = 955, .mi = 20, .wc = 50, .sa = 45, .wa = 175};
    TrialShared dry = plantMaterials();
    // Zero moisture must leave the three masses exactly as they were, so a correction that adds or
    // rounds something extra shows up here.
    dry.spyo = dry.gpyo = 0;
    const auto same = trialBatch(dry, batch);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->sandCorr, same->sand);
    EXPECT_EQ(same->gravelCorr, same->gravel);
    EXPECT_EQ(same->waterCorr, 175);

    // A sample drier than saturated surface-dry: less aggregate, more water, same formulas.
    TrialShared drier = plantMaterials();
    drier.spyo = -1;
    drier.gpyo = -0.5;
    const auto f = trialBatch(drier, batch);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->sandCorr, 775);    // 783 × 0.99 = 775.17
    EXPECT_EQ(f->gravelCorr, 970);  // 975 × 0.995 = 970.125
    EXPECT_EQ(f->waterCorr, 188);   // 175 + 7.83 + 4.875
}

// Both values are divisors, the ratio for the cement mass and the density for its volume. A zero
// in either gives no result at all instead of a partly filled one.
TEST(TrialBatch, UndefinedWithoutWcOrCementDensity)
{
    EXPECT_FALSE(trialBatch(plantMaterials(), {.su = 955, .mi = 20, .wc = 0, .sa = 45, .wa = 175}));
    TrialShared noDensity = plantMaterials();
    noDensity.cbij = 0;
    EXPECT_FALSE(trialBatch(noDensity, {.su = 955, .mi = 20, .wc = 50, .sa = 45, .wa = 175}));
    EXPECT_FALSE(trialBatch(TrialShared{}, TrialInput{}));  // a blank new document
}

// --- strength test at six W/C --------------------------------------------------------------

StrengthInput sixSteps()
{
    StrengthInput in;
    in.wc = {40, 45, 50, 55, 60, 65};
    in.referenceWc = 50;
    in.sa = 45;
    in.wa = 175;
    in.wwcsa = 1.0;
    in.gwc = 50;
    in.gsa1 = 1;
    in.gwa1 = 1.5;
    in.gsa2 = 2;
    in.gwa2 = 1.2;
    in.su = 955;
    in.mmi = 20;
    in.cbij = 3.15;
    in.sbij = 2.60;
    in.gbij = 2.65;
    in.hon = 1.0;
    in.spy = 3;
    in.gpy = 1;
    return in;
}

// The base step is counted from 1, while the arrays are indexed from 0. The case with 50 at steps
// 1 and 4 expects 4, so a search that stops at the first match would fail.
TEST(StrengthSteps, BaseStep)
{
    struct Case {
        const char *name;
        std::array<double, 6> wc;
        double reference;
        int base;
    } cases[] = {
        {"reference at step 3", {40, 45, 50, 55, 60, 65}, 50, 3},
        {"reference at step 5", {40, 45, 50, 55, 60, 65}, 60, 5},
        {"no step equal stays 3", {40, 45, 50, 55, 60, 65}, 52, 3},
        {"the later of two equal", {50, 45, 40, 50, 60, 65}, 50, 4},
        {"step 1", {50, 45, 40, 35, 60, 65}, 50, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(baseStep(c.wc, c.reference), c.base) << c.name;
}

TEST(StrengthSteps, SandRatiosAndWaterRule)
{
    // Each step away from the base moves the ratio by wwcsa, here 1.0: step 1 is two steps below
    // 45 and gives 43.0, step 6 is three above and gives 48.0.
    const auto steps = strengthSteps(sixSteps());
    const char *sa[] = {"43.0", "44.0", "45.0", "46.0", "47.0", "48.0"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(s(steps[i].sa), sa[i]) << "step " << i + 1;
    EXPECT_EQ(s(steps[0].wa), "176");  // 175 + 1.2 × (45 − 43) ÷ 2 = 176.2
    EXPECT_EQ(s(steps[4].wa), "178");  // 175 + 1.5 × 2
    EXPECT_EQ(s(steps[2].wa), "175");  // W/C equal to the threshold: the rule above it, ΔW 0

    // A reference W/C none of the steps has: the shift is still measured from step 3.
    StrengthInput off = sixSteps();
    // With no match the base falls back to step 3, so step 1 is still 45 − 2 × 1.0 = 43.0.
    off.referenceWc = 52;
    EXPECT_EQ(s(strengthSteps(off)[0].sa), "43.0");
}

TEST(StrengthSteps, StepFiveFigures)
{
    const StrengthStep st = strengthSteps(sixSteps())[4];
    // 178 ÷ 60 × 100 = 296.67, shown as 297. The volume uses that rounded value: 955 − 178 − 297 ÷
    // 3.15 = 682.71, giving sand 682.71 × 0.47 × 2.60 = 834.3 and gravel 682.71 × 0.53 × 2.65 =
    // 958.87.
    EXPECT_EQ(s(st.ce), "297");
    EXPECT_EQ(s(st.sd), " 834");
    EXPECT_EQ(s(st.gr), " 959");
    EXPECT_EQ(s(st.ad), " 2.97");
    EXPECT_EQ(s(st.sdCorr), " 859");
    // Matches a correction of the unrounded gravel: 958.87 × 1.01 = 968.46. The rounded 959 would
    // give 968.59 and show 969.
    EXPECT_EQ(s(st.grCorr), " 968");
    EXPECT_EQ(s(st.mwa), "3.560");
    EXPECT_EQ(s(st.mce), "5.933");  // 178 ÷ 60 × 20 ÷ 10, from the unrounded cement
    // Unlike the cement above, these start from the rounded masses: 834 × 20 ÷ 1000 = 16.680 and
    // 959 × 20 ÷ 1000 = 19.180.
    EXPECT_EQ(s(st.msd), "16.680");
    EXPECT_EQ(s(st.mgr), "19.180");
    EXPECT_EQ(s(st.mad), "59.400");  // grams
}

TEST(StrengthSteps, WideFigures)
{
    // A batch water of 10.5 keeps one decimal fewer in its 5 characters.
    StrengthInput in = sixSteps();
    // 175 × 60 ÷ 1000 = 10.5. Three decimals would need six characters, so the text becomes 10.50.
    in.mmi = 60;
    in.wa = 175;
    EXPECT_EQ(s(strengthSteps(in)[2].mwa), "10.50");

    // A unit water of 1000 or more shows asterisks; the step goes on with its rounded number.
    StrengthInput wet = sixSteps();
    wet.wa = 1200;
    // Raised along with the water: 1200 and 2400 ÷ 3.15 together already exceed the usual 955,
    // which would leave a negative volume for the aggregates.
    wet.su = 3000;
    const StrengthStep st = strengthSteps(wet)[2];
    EXPECT_EQ(s(st.wa), "***");
    EXPECT_EQ(s(st.ce), "***");               // 1200 ÷ 50 × 100 = 2400
    EXPECT_EQ(s(st.mwa), "24.00");            // 1200 × 20 ÷ 1000, not 0
    EXPECT_EQ(s(st.ad), "24.00");             // from the cement 2400
}

TEST(StrengthSteps, UndefinedFiguresStayBlank)
{
    StrengthInput noWc = sixSteps();
    // A zero ratio blanks its own step only; the step before it must still be computed.
    noWc.wc[1] = 0;
    const auto a = strengthSteps(noWc);
    EXPECT_TRUE(a[1].sa.isEmpty() && a[1].wa.isEmpty() && a[1].mad.isEmpty());
    EXPECT_FALSE(a[0].wa.isEmpty());

    StrengthInput noRule = sixSteps();
    noRule.gsa2 = 0;  // the rule below the threshold: steps 1 and 2
    const auto b = strengthSteps(noRule);
    EXPECT_EQ(s(b[0].sa), "43.0");
    // The missing divisor blanks the water and what is derived from it. The sand ratio does not
    // need it, and step 5 uses the other rule, so both survive.
    EXPECT_TRUE(b[0].wa.isEmpty() && b[0].ce.isEmpty() && b[0].sd.isEmpty());
    EXPECT_EQ(s(b[4].wa), "178");

    StrengthInput noDensity = sixSteps();
    noDensity.cbij = 0;
    const StrengthStep c = strengthSteps(noDensity)[4];
    // The cement and admixture figures need no density, so they stay. Everything that goes through
    // the aggregate volume is blank, including the batch and corrected masses.
    EXPECT_EQ(s(c.ce), "297");
    EXPECT_EQ(s(c.mad), "59.400");
    EXPECT_TRUE(c.sd.isEmpty() && c.gr.isEmpty() && c.msd.isEmpty() && c.grCorr.isEmpty());

    for (const StrengthStep &st : strengthSteps(StrengthInput{}))  // a blank new document
        EXPECT_TRUE(st.sa.isEmpty() && st.wa.isEmpty());
}

// --- W/C formula by regression -------------------------------------------------------------

RegressionInput workedRegression()
{
    RegressionInput in;
    in.wc = {40, 45, 50, 55, 60, 0};
    in.s28 = {{{42.1, 41.5, 42.8}, {37.0, 36.2, 0}, {33.0, 32.4, 33.6}, {29.5, 30.1, 29.2}, {26.0, 25.4, 26.9}, {}}};
    in.k = 45;
    return in;
}

TEST(WcRegression, WorkedExample)
{
    const RegressionResult r = regressWcFormula(workedRegression());
    EXPECT_EQ(r.n, 5);
    EXPECT_NEAR(r.cw, 10.207, 1e-9);
    // Each square is rounded to three decimals before adding: 6.250 + 4.937 + 4.000 + 3.305 +
    // 2.779 = 21.271. Unrounded squares would sum to 21.2713 and miss the tolerance.
    EXPECT_NEAR(r.ccw2, 21.271, 1e-9);
    ASSERT_TRUE(r.sxx && r.syy && r.sxy && r.b && r.r && r.bbc && r.a && r.bj);
    // 21.271 − 10.207² ÷ 5 = 0.43443.
    EXPECT_NEAR(*r.sxx, 0.43443, 5e-6);
    EXPECT_NEAR(*r.syy, 154.364, 5e-4);
    EXPECT_NEAR(*r.sxy, 8.18159, 5e-6);
    EXPECT_EQ(*r.b, 18.833);
    EXPECT_EQ(*r.r, 0.999);
    // Uses the means rounded to three decimals and the rounded slope: 33.487 − 18.833 × 2.041 =
    // −4.951153. Unrounded means would give about −4.959.
    EXPECT_NEAR(*r.bbc, -4.951153, 1e-9);
    // Both are divided by K with the intercept's sign turned: 18.833 ÷ 45 = 0.4185 and 4.951153 ÷
    // 45 = 0.1100.
    EXPECT_EQ(*r.a, 0.419);
    EXPECT_EQ(*r.bj, 0.110);
    EXPECT_EQ(s(r.sxxText()), "0.434");
    EXPECT_EQ(s(r.sxyText()), " 8.2");
    EXPECT_EQ(s(r.syyText()), "  154.4");
    EXPECT_EQ(s(r.bText()), " 18.8");
    EXPECT_EQ(s(r.rText()), "0.999");
    EXPECT_EQ(s(r.interceptText()), "  -5.0");
    EXPECT_EQ(s(r.aText()), "0.419");
    EXPECT_EQ(s(r.bjText()), " 0.110");
    EXPECT_NEAR(r.levels[1].mean, 36.6, 1e-9);  // 37.0 and 36.2: the 0 is missing
    EXPECT_EQ(r.levels[5].cw, 0);
}

TEST(WcRegression, LevelsAndTheirCw)
{
    const RegressionResult r = regressWcFormula(workedRegression());
    // 100 ÷ W/C rounded to three decimals, for example 100 ÷ 45 = 2.222. Exact comparison is
    // intended, as later sums build on the rounded values.
    const double cw[] = {2.5, 2.222, 2.0, 1.818, 1.667};
    for (size_t j = 0; j < 5; ++j) {
        EXPECT_EQ(r.levels[j].cw, cw[j]) << "level " << j + 1;
        EXPECT_TRUE(r.levels[j].made) << "level " << j + 1;
    }

    // A level with readings but no ratio adds nothing and is not counted.
    RegressionInput noRatio = workedRegression();
    noRatio.s28[5] = {50, 51, 52};
    const RegressionResult same = regressWcFormula(noRatio);
    EXPECT_EQ(same.n, 5);
    EXPECT_EQ(same.levels[5].cw, 0);
    EXPECT_EQ(same.levels[5].mean, 0);
    EXPECT_FALSE(same.levels[5].made);
    EXPECT_EQ(same.s8, r.s8);
}

TEST(WcRegression, SignsAndWidths)
{
    // A positive intercept gives a negative BJ.
    RegressionInput in;
    // The means fall by only 4 over this range, so the slope is about 4.7 and the line meets the
    // axis near 18, above zero.
    in.wc = {40, 50, 60, 0, 0, 0};
    in.s28 = {{{30, 30, 30}, {28, 28, 28}, {26, 26, 26}, {}, {}, {}}};
    in.k = 40;
    const RegressionResult r = regressWcFormula(in);
    ASSERT_TRUE(r.bbc && r.bj);
    EXPECT_GT(*r.bbc, 0);
    EXPECT_LT(*r.bj, 0);
    // The minus sign must be the first character after the padding, not separated from its digits.
    EXPECT_EQ(s(r.bjText()).find('-'), s(r.bjText()).find_first_not_of(' '));

    // S(XY) 123.4 in its 4 characters with 1 decimal: " 123".
    RegressionResult wide;
    wide.sxy = 123.4;
    EXPECT_EQ(s(wide.sxyText()), " 123");
}

TEST(WcRegression, UndefinedResultsStayBlank)
{
    struct Case {
        const char *name;
        RegressionInput in;
        bool spreads, correlation, slope, formula;
    };
    // The readings of the other levels stay in place, so this also shows that readings without a
    // ratio do not help to reach the two levels a spread needs.
    RegressionInput one = workedRegression();
    one.wc = {40, 0, 0, 0, 0, 0};
    RegressionInput sameCw = workedRegression();
    // With squares rounded as in the worked example, the spread is 3 × 4.937 − 6.666² ÷ 3 =
    // −0.00085, not 0. A test for exactly 0 would let a meaningless slope through.
    sameCw.wc = {45, 45, 45, 0, 0, 0};
    RegressionInput sameMean = workedRegression();
    // A flat line is a valid fit with slope 0, so the formula exists. Only the correlation is
    // undefined, because it divides by the spread of the means.
    sameMean.s28 = {{{30, 30, 30}, {30, 30, 30}, {30, 30, 30}, {30, 30, 30}, {30, 30, 30}, {}}};
    RegressionInput noK = workedRegression();
    // K divides only in the last step, so the fit itself remains.
    noK.k = 0;
    RegressionInput unread = workedRegression();
    unread.s28[4] = {0, 0, 0};  // level 5 has a ratio but no reading
    const Case cases[] = {
        {"a blank document", RegressionInput{}, false, false, false, false},
        {"one level", one, false, false, false, false},
        {"every C/W the same", sameCw, true, false, false, false},
        {"every mean the same", sameMean, true, false, true, true},
        {"K 0", noK, true, true, true, false},
    };
    for (const Case &c : cases) {
        const RegressionResult r = regressWcFormula(c.in);
        EXPECT_EQ(r.sxx.has_value(), c.spreads) << c.name;
        EXPECT_EQ(r.b.has_value(), c.slope) << c.name;
        EXPECT_EQ(r.bj.has_value() && r.a.has_value(), c.formula) << c.name;
        // A text must be blank exactly when its value is missing, never a formatted zero.
        EXPECT_EQ(r.bText().isEmpty(), !c.slope) << c.name;
        EXPECT_EQ(r.bjText().isEmpty(), !c.formula) << c.name;
        EXPECT_EQ(r.r.has_value(), c.correlation) << c.name;
        EXPECT_EQ(r.rText().isEmpty(), !c.correlation) << c.name;
    }
    const RegressionResult r = regressWcFormula(unread);
    EXPECT_EQ(r.n, 4);
    EXPECT_EQ(r.levels[4].cw, 0);
    EXPECT_FALSE(r.levels[4].made);  // a ratio without a reading
    EXPECT_TRUE(r.r);
}

// --- mix cost ------------------------------------------------------------------------------

TEST(MixCost, WonPicture)
{
    struct Case {
        double value;
        const char *text;
    } cases[] = {{8906.25, "  8,906"}, {0, "      0"}, {49568.25, " 49,568"}, {999.5, "  1,000"},
                 {999999.4, "999,999"}, {999999.5, "*******"}, {1234567, "*******"}, {-1500, " -1,500"}};
    for (const Case &c : cases)
        EXPECT_EQ(s(wonText(c.value)), c.text) << c.value;
}

TEST(MixCost, LinesAndTotal)
{
    CostInput in;
    in.quantity[0] = 950.0;  // G1
    in.price[0] = 15000;
    // The price applies per unit mass: 950 ÷ 1600 × 15000 = 8906.25.
    in.unitMass[0] = 1600;
    in.quantity[3] = 820.0;  // S1 with unit mass 0
    // A zero unit mass falls back to 1500 instead of dividing by zero: 820 ÷ 1500 × 18000 = 9840.
    in.price[3] = 18000;
    in.quantity[6] = 330.0;  // C1
    in.price[6] = 85;
    in.quantity[10] = 2.31;  // AD1
    in.price[10] = 1200;
    const CostSheet c = mixCost(in);
    EXPECT_EQ(s(c.quantityText[0]), " 950.0");
    EXPECT_EQ(s(c.costText[0]), "  8,906");
    EXPECT_EQ(c.cost[0], 8906.25);
    EXPECT_EQ(s(c.costText[3]), "  9,840");  // at 1500, shown as what it adds
    EXPECT_EQ(s(c.costText[6]), " 28,050");
    EXPECT_EQ(s(c.quantityText[10]), " 2.31");
    EXPECT_EQ(s(c.costText[10]), "  2,772");
    // The total adds the unrounded costs: 8906.25 + 9840 + 28050 + 2772. Only its text is rounded.
    EXPECT_EQ(c.total, 49568.25);
    EXPECT_EQ(s(c.totalText), " 49,568");
    EXPECT_EQ(s(c.costText[7]), "      0");  // a cement line with quantity 0
    // Admixture quantities show two decimals, the other lines one, even when the quantity is zero.
    EXPECT_EQ(s(c.quantityText[9]), "  0.0");
    EXPECT_EQ(s(c.quantityText[14]), " 0.00");
    EXPECT_EQ(s(c.costText[1]), "      0");  // G2 at its default unit mass
}

TEST(MixCost, QuantitiesAsTheirTextsReadAndOwnUnitMasses)
{
    CostInput in;
    // Cost follows the quantity as shown, so the sheet can be checked by hand: 350.0 × 100 =
    // 35000, not 35004.
    in.quantity[6] = 350.04;  // C1 costed as 350.0
    in.price[6] = 100;
    in.quantity[11] = 2.346;  // AD2 as 2.35
    in.price[11] = 1000;
    in.quantity[1] = 1000;    // G2 by its own unit mass, whatever G1's is
    in.price[1] = 1550;
    // The extreme value 1 for G1 would make G2 cost 1,550,000 if the wrong entry were used; its
    // own 1000 gives 1550.
    in.unitMass = {1, 1000, 0, 0, 0, 0};
    const CostSheet c = mixCost(in);
    EXPECT_EQ(c.cost[6], 35000);
    EXPECT_EQ(c.cost[11], 2350);
    EXPECT_EQ(c.cost[1], 1550);
    EXPECT_EQ(s(costLineCaption(0)), "G1");
    EXPECT_EQ(s(costLineCaption(14)), "AD5");

    CostInput dear;
    dear.quantity[6] = 400;
    dear.price[6] = 3000;  // 1,200,000 won
    const CostSheet d = mixCost(dear);
    EXPECT_EQ(s(d.costText[6]), "*******");
    EXPECT_EQ(s(d.totalText), "*******");
    // Asterisks affect the text only; the number behind it stays complete for further use.
    EXPECT_EQ(d.total, 1200000);
}

}  // namespace
}  // namespace vmz::mix
