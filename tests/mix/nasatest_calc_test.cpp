// The W/C estimation's computations: the batch generator's edge cases, the regression's worked
// example byte for byte, the target triple, the chart's worked example cell by cell, the drag's
// re-draw, and the report texts' edge cases from a fixture document.
#include "mix/nasatest_calc.h"
#include "mix/nasatest_report_calc.h"

#include <gtest/gtest.h>

#include <QHash>

#include <deque>

namespace vmz::mix {
namespace {

// Holds the estimation's arithmetic and printed texts to worked figures, calling the calculation
// functions directly on inputs built in memory. Random draws come from a scripted queue, and
// document and engine fields from name-to-number tables, so results are fixed and can be compared
// exactly, blanks included. The cases go from the batch generator through the regression and the
// chart to the report texts, and none depends on another. Helpers return a complete input and a
// case changes the fields it is about, so altering a base figure moves many expectations.
std::function<double()> drawsOf(std::deque<double> values)
{
    // The callable may be copied on its way into the tested code; a shared queue keeps the copies
    // on one position, so no draw is handed out twice.
    auto queue = std::make_shared<std::deque<double>>(std::move(values));
    return [queue] {
        // Past the listed values a draw is 0.0. A case therefore lists only the draws its checks
        // depend on, and drawsOf({}) is a source of zeros.
        if (queue->empty())
            return 0.0;
        const double v = queue->front();
        queue->pop_front();
        return v;
    };
}

// Builds the field source that the report functions read. A name missing from the table reads as 0
// and raises no error, so a misspelt field in a fixture shows up only as a zero or a blank in the
// expected text.
NumberLookup lookup(QHash<QString, double> values)
{
    return [values](const QString &name) { return values.value(name, 0.0); };
}

std::string s(const QString &text)
{
    return text.toStdString();
}

// --- generator ---------------------------------------------------------------------------

// A design from the generator's worked figures: W/C 47.3, air 4.5, typed slumps 183 and 150.
GeneratorInput design()
{
    GeneratorInput in;
    in.vvv = 4.5;
    in.prsa = 44.0;
    in.prwa = 180;
    in.ccbij = 3.15;
    in.wcp = 47.3;
    in.jjan = 1.5;
    in.sss = 1.2;
    in.aair = 3;
    in.ssbiju1 = 2.58;
    in.gbiju = 2.60;
    in.aadq = 0.8;
    in.pyar = 4.5;
    in.pyosa = 42;
    in.pyowa = 175;
    in.chwc = 47.3;
    in.mi = {30, 30, 30};
    in.slump1 = 183;
    in.slump3 = 150;
    in.sslmp = 150;
    in.ppyowa = 175;
    return in;
}

TEST(TrialBatchGenerator, BatchesFollowTheDesignAndTheTargets)
{
    const Generation g = generateBatches(design(), drawsOf({0.4, 0.5}));
    ASSERT_TRUE(g.batchesWritten);
    const auto &b = g.batches;
    EXPECT_EQ(b[0].sl, 180);  // 183 taken down to 5
    EXPECT_EQ(b[2].sl, 150);
    // The three batches straddle the design W/C by 5 points: 47.3 − 5, 47.3 and 47.3 + 5.
    EXPECT_DOUBLE_EQ(b[0].wc, 42.3);
    EXPECT_DOUBLE_EQ(b[1].wc, 47.3);
    EXPECT_DOUBLE_EQ(b[2].wc, 52.3);
    // 1000 L less 4.5 % target air is 955. It does not follow a batch's own air: batch 1 with 4.3
    // % would otherwise have 957.
    for (const GeneratedBatch &batch : b)
        EXPECT_EQ(batch.su, 955);
    EXPECT_EQ(s(b[0].bi), "불량");
    EXPECT_EQ(s(b[1].bi), "불량");
    // Only the third batch has both the target slump of 150 and the target air, and only it is
    // judged good.
    EXPECT_EQ(s(b[2].bi), "양호");
    // Air: batch 1 target − 0.5 × draw, batch 3 the target.
    EXPECT_DOUBLE_EQ(b[0].ar, 4.3);
    EXPECT_DOUBLE_EQ(b[2].ar, 4.5);
    EXPECT_DOUBLE_EQ(b[1].sa, 43.0);  // half-way between 44 and 42
    // Batch 1 per m³ and per 30 L: C = 180 / 42.3 × 100 → 426, V = 955 − 426 / 3.15 − 180.
    EXPECT_EQ(b[0].sce, 426);
    // V is 955 − 135.2 − 180 = 639.8 L. Sand takes 44 % of it at density 2.58, which is 726 kg,
    // and gravel the other 56 % at 2.60, which is 931 kg.
    EXPECT_EQ(b[0].ssd, 726);
    EXPECT_EQ(b[0].sgr, 931);
    EXPECT_DOUBLE_EQ(b[0].sad, 3.41);
    EXPECT_EQ(b[0].swa, 180);
    // A batch's mass is the mass per m³ × 30 / 1000, kept to 1 decimal: 426 gives 12.78, so 12.8.
    EXPECT_DOUBLE_EQ(b[0].bwa, 5.4);
    EXPECT_DOUBLE_EQ(b[0].bce, 12.8);
    EXPECT_DOUBLE_EQ(b[0].bsd, 21.8);
    EXPECT_DOUBLE_EQ(b[0].bgr, 27.9);
    // The admixture alone is in grams, and it starts from the rounded mass: 3.41 × 30 = 102.3,
    // where the unrounded 3.408 would give 102.2.
    EXPECT_DOUBLE_EQ(b[0].bad, 102.3);
    EXPECT_DOUBLE_EQ(g.moce, 370.0);  // 175 / 47.3 × 100 to 1 decimal
    EXPECT_DOUBLE_EQ(g.moar, 4.5);
}

TEST(TrialBatchGenerator, EdgeCases)
{
    struct Case {
        const char *name;
        std::function<void(GeneratorInput &)> change;
        std::deque<double> draws;
        std::function<void(const Generation &)> check;
    };
    const Case cases[] = {
        {"air ranges at the draws' ends", [](GeneratorInput &in) { in.aair = 0; }, {0.0, 0.9999},
         [](const Generation &g) {
             // Draw 0.0 takes nothing off, so batch 1 stands exactly at the target. Draw 0.9999 is
             // close to the excluded end, and batch 2 reaches 4.5 + 0.29997, still below 4.8.
             EXPECT_DOUBLE_EQ(g.batches[0].ar, 4.5);           // (target − 0.5, target]
             EXPECT_LT(g.batches[1].ar, 4.8);                  // [target, target + 0.3)
             EXPECT_NEAR(g.batches[1].ar, 4.5 + 0.3 * 0.9999, 1e-12);  // aair 0: no correction
         }},
        {"sss 0 gives batch 2 batch 3's slump", [](GeneratorInput &in) { in.sss = 0; }, {0.4, 0.5},
         [](const Generation &g) { EXPECT_EQ(g.batches[1].sl, 150); }},
        {"chwc 0 stores moce 0", [](GeneratorInput &in) { in.chwc = 0; }, {0.4, 0.5},
         [](const Generation &g) {
             // With no W/C there is nothing to divide the water by, so the cement target is stored
             // as 0 instead of a quotient.
             EXPECT_EQ(g.moce, 0);
             EXPECT_EQ(g.mowc, 0);
         }},
        {"batch volume 0: no batch mass, masses per m³ kept", [](GeneratorInput &in) { in.mi = {0, 0, 0}; }, {0.4, 0.5},
         [](const Generation &g) {
             for (const GeneratedBatch &b : g.batches) {
                 EXPECT_EQ(b.bwa + b.bce + b.bsd + b.bgr + b.bad, 0);
                 EXPECT_GT(b.sce, 0);
             }
         }},
        {"engine error writes no batch but the targets", [](GeneratorInput &in) { in.engineError = true; }, {0.4, 0.5},
         [](const Generation &g) {
             EXPECT_FALSE(g.batchesWritten);
             EXPECT_DOUBLE_EQ(g.moce, 370.0);
             bool anyBatchField = false;
             // fields() is the list of names and values to be stored. The target fields stay in it
             // after an engine error, while the batch fields, recognised here by how their names
             // begin, have to be absent.
             for (const auto &[field, value] : g.fields())
                 anyBatchField |= field.startsWith(u"wc") || field.startsWith(u"sce");
             EXPECT_FALSE(anyBatchField);
         }},
        {"moisture of the aggregates moves water to them", [](GeneratorInput &in) { in.spyo = 5; }, {0.4, 0.5},
         [](const Generation &g) {
             // The wet sand brings 726 × 5 % = 36.3 kg of water: 180 − 36.3 = 143.7 gives 144, and
             // the sand is weighed wet as 726 + 36.3, so 762.
             EXPECT_EQ(g.batches[0].swa, 144);  // 180 − 726 × 5 %
             EXPECT_DOUBLE_EQ(g.batches[0].bsd, 22.9);  // 762 × 30 / 1000
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh design for each case, so that one case's change cannot reach the next.
        GeneratorInput in = design();
        c.change(in);
        c.check(generateBatches(in, drawsOf(c.draws)));
    }
}

TEST(TrialBatchGenerator, MoistureLogLine)
{
    // Numbers are padded to 5 characters with 1 decimal, so 3 appears as two blanks and 3.0.
    EXPECT_EQ(s(moistureLogLine(1.2, 0.8, 3, 0)), "SSHUB=  1.2 ,GGHUB=  0.8 ,SSPYO=  3.0 ,GGPYO=  0.0");
}

// --- regression --------------------------------------------------------------------------

const std::array<double, 3> kWc{45, 50, 55};
// The batch means are 36.0, 31.0 and 27.0; they return in the worked lines and in the chart's
// rows.
const std::array<std::array<double, 3>, 3> kStrengths{{{36.2, 35.8, 36.0}, {31.4, 30.6, 31.0}, {27.3, 26.7, 27.0}}};

// A batch's mean is over its specimens broken, rounded once: a blank specimen is none.
TEST(Regression, ABatchMeanIsOverTheSpecimensBroken)
{
    // A strength of 0 means no specimen: 35, 36 and 0 average to 71 / 2 = 35.5, not 71 / 3. With
    // three blanks the mean is 0 and nothing is divided.
    const struct {
        std::array<double, 3> strengths;
        int decimals;
        double mean;
    } cases[] = {
        {{35, 36, 0}, 0, 36}, {{35, 36, 0}, 1, 35.5}, {{0, 0, 28.4}, 1, 28.4}, {{0, 0, 0}, 1, 0},
        {{2.8, 2.9, 0}, 1, 2.9},  // 2.85 rounds up, where its binary form would not
        {{30, 31, 31}, 1, 30.7},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(mix::batchStrengthMean(c.strengths, c.decimals), c.mean)
            << c.strengths[0] << " " << c.strengths[1] << " " << c.strengths[2];
    // The regression's [M] sums those means.
    const mix::Regression r = mix::regress({50, 45, 40}, {{{35, 36, 0}, {40, 0, 0}, {44, 45, 46}}}, 30, 0);
    // The regression takes its means to 1 decimal; with none, this one would be 36.
    EXPECT_DOUBLE_EQ(r.mean[0], 35.5);
    EXPECT_DOUBLE_EQ(r.mean[1], 40);
}

TEST(Regression, WorkedExampleByteForByte)
{
    // C/W enters rounded to 1 decimal: 100 / 45 gives 2.2, 100 / 50 gives 2.0 and 100 / 55 gives
    // 1.8. The divisor is 3 × 12.08 − 6.0 × 6.0 = 0.24, so A = −3.28 / 0.24 = −13.6667 and B = 5.4
    // / 0.24 = 22.5. So small a divisor makes A and B very sensitive to that rounding.
    const Regression r = regress(kWc, kStrengths, 30.5, 50.9);
    ASSERT_TRUE(r.solved);
    EXPECT_EQ(s(r.aText), "  -13.6667");
    EXPECT_EQ(s(r.bText), "   22.5000");
    EXPECT_EQ(s(r.cText), " 1.963");
    // Computed as 100 / 1.963 = 50.9. The 50.9 passed as last argument is a separate figure, which
    // ends the worked text; the case with 0 further down tells the two apart.
    EXPECT_EQ(s(r.wcText), " 50.9");
    const QStringList lines = r.worked.split(u'\r');
    // CR stands between the worked lines and not after the last, so ten lines split into ten
    // pieces.
    ASSERT_EQ(lines.size(), 10);
    const char *expected[] = {
        " [aa] = 2.20x2.20 + 2.00x2.00 + 1.80x1.80= 12.0800",
        " [a]  = 2.20+2.00+1.80 =  6.00",
        " [aM] = 2.20x36.0 + 2.00x31.0 + 1.80x27.0 =  189.80",
        " [M]  = 36.0 + 31.0 + 27.0 =   94.0",
        " [A]  = {(12.0800 x   94.0) - ( 6.00 x  189.80)}/{( 3 x 12.0800) - ( 6.00x 6.00)} =   -13.6667",
        " [B]  = {(3 x  189.80 ) - ( 6.00 x   94.0)}/{( 3 x 12.0800) - ( 6.00x 6.00)} =    22.5000",
        " 30.5 =   -13.6667 +    22.5000 x C/W",
        " C/W = ( 30.5 - (  -13.6667))/   22.5000 =  1.963",
        "          ",
        " W/C = 1 /  1.963 x 100 = 50.9",
    };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s(lines[i]), expected[i]) << "line " << i + 1;
    const QStringList explanation = r.explanation.split(u'\r');
    ASSERT_EQ(explanation.size(), 13);  // twelve lines, each ended by CR
    EXPECT_TRUE(explanation.last().isEmpty());
    EXPECT_FALSE(r.explanation.contains(u'\n'));
    EXPECT_EQ(explanation[4].size(), 30);
}

TEST(Regression, UnsolvedAndEdgeCases)
{
    // 45 and 46 both give C/W 2.2: three such batches make D zero.
    const Regression flat = regress({45, 46, 45}, kStrengths, 30.5, 0);
    EXPECT_FALSE(flat.solved);
    EXPECT_TRUE(flat.aText.isEmpty() && flat.bText.isEmpty() && flat.wcText.isEmpty());
    // Here the divisor is 9 × 4.84 − 6.6 × 6.6 = 0. The line is still written, with 10 blanks in
    // the place of A, the width A has when solved.
    EXPECT_TRUE(flat.worked.split(u'\r')[4].endsWith(QStringLiteral(")} = ") + QString(10, u' ')));

    // Without a target strength A and B stand, the target C/W and W/C stay blank.
    const Regression noTarget = regress(kWc, kStrengths, 0, 0);
    // `solved` means that the target W/C was found: it is false here although A and B are filled
    // in.
    EXPECT_FALSE(noTarget.solved);
    EXPECT_EQ(s(noTarget.aText), "  -13.6667");
    EXPECT_EQ(s(noTarget.bText), "   22.5000");
    EXPECT_TRUE(noTarget.cText.isEmpty() && noTarget.wcText.isEmpty());

    // A W/C of 0 leaves its C/W blank.
    const Regression noWc = regress({0, 50, 55}, kStrengths, 30.5, 0);
    EXPECT_FALSE(noWc.solved);
    // The missing term leaves four blanks, and the sum is blank as well, since a sum over two
    // batches would pass for a sum over three.
    EXPECT_EQ(s(noWc.worked.split(u'\r')[1]), " [a]  =     +2.00+1.80 =      ");

    // tsl 0: the last line ends with 0.0 after two blanks; the box keeps the computed W/C.
    const Regression r = regress(kWc, kStrengths, 30.5, 0);
    EXPECT_TRUE(r.worked.endsWith(QStringLiteral("x 100 =  0.0")));
    EXPECT_EQ(s(r.wcText), " 50.9");

    // A batch without a strength has no mean: blank in the worked text, and no fit is made
    // through a point nobody tested.
    const Regression untested = regress(kWc, {{{36.0, 36.2, 35.8}, {0, 0, 0}, {27.0, 27.3, 26.7}}}, 30.5, 0);
    EXPECT_FALSE(untested.solved);
    EXPECT_TRUE(untested.aText.isEmpty() && untested.bText.isEmpty() && untested.wcText.isEmpty());
    EXPECT_EQ(s(untested.worked.split(u'\r')[3]), " [M]  = 36.0 +      + 27.0 =       ");

    // Only the batch means enter.
    const Regression shuffled =
        regress(kWc, {{{36.0, 36.2, 35.8}, {31.0, 31.4, 30.6}, {27.0, 27.3, 26.7}}}, 30.5, 50.9);
    EXPECT_EQ(shuffled.worked, regress(kWc, kStrengths, 30.5, 50.9).worked);
}

TEST(Regression, TargetTriple)
{
    struct Case {
        TargetTriple in, out;
    };
    // Only a member that is 0 is filled from the other two, with W/C in percent: 175 / 50 × 100 =
    // 350, 175 / 350 × 100 = 50 and 340 × 50 / 100 = 170.
    const Case cases[] = {
        {{50, 175, 0}, {50, 175, 350}},    // moce from water and W/C
        {{50, 175, 340}, {50, 175, 340}},  // a value set stays
        {{0, 175, 350}, {50, 175, 350}},   // mowc first
        {{50, 0, 340}, {50, 170, 340}},    // then mowa
        {{0, 175, 0}, {0, 175, 0}},        // no divisor: unchanged
    };
    for (const Case &c : cases) {
        const TargetTriple t = completeTriple(c.in);
        EXPECT_EQ(t.mowc, c.out.mowc);
        EXPECT_EQ(t.mowa, c.out.mowa);
        EXPECT_EQ(t.moce, c.out.moce);
    }
}

// --- chart --------------------------------------------------------------------------------

TEST(StrengthChart, WorkedExample)
{
    const ChartStep step = chartStep(kWc, kStrengths, 30.5, 50);
    EXPECT_DOUBLE_EQ(*step.yAdjust, -33.0);
    EXPECT_EQ(s(QString::number(*step.xAdjust, 'f', 4)), "1.6222");
    // The points of the worked example, known to 2 and 3 decimals.
    const QPointF points[] = {{814.76, 486.35}, {752.63, 490.60}, {701.79, 494.00}, {752.63, 491.025}};
    // Form y grows downwards by 0.85 for each unit of strength lost: 36.0 lies at 486.35 and 31.0
    // at 490.60. Form x is linear in the unrounded C/W, so equal steps of W/C are not equal
    // distances: 62.13 from 45 to 50, but 50.84 from 50 to 55.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(step.formPoint[i]->x(), points[i].x(), 0.005) << i;
        EXPECT_NEAR(step.formPoint[i]->y(), points[i].y(), 0.0005) << i;
    }
    // The three batches with their mean strengths, then the target point as the fourth row.
    const std::array<std::pair<double, double>, 4> rows{{{45, 36.0}, {50, 31.0}, {55, 27.0}, {50, 30.5}}};
    EXPECT_EQ(step.rows, rows);

    const ChartPicture p = chartPicture(step.rows);
    // The W/C axis reaches 5 beyond the outer batches, 45 − 5 to 55 + 5, and the strength axis 10
    // beyond minRR and maxRR, so 20 to 45.
    EXPECT_EQ(p.minX, 40);
    EXPECT_EQ(p.maxX, 60);
    EXPECT_EQ(p.maxRR, 35);
    EXPECT_EQ(p.minRR, 30);
    EXPECT_EQ(p.yLow(), 20);
    EXPECT_EQ(p.yHigh(), 45);
    const QStringList rowsText = p.data.split(QStringLiteral("\r\n"));
    // Each of the three rows ends with CR LF, which leaves an empty fourth piece.
    ASSERT_EQ(rowsText.size(), 4);
    EXPECT_TRUE(rowsText[3].isEmpty());
    // W/C stands in the first row, batch strengths in the second and the target in the third. The
    // last four columns trace the target's guide lines: from (50, 30.5) down to the axis at 20,
    // back up, and across to the left edge at 40. Cells without a value keep their blanks.
    const QStringList expected[] = {
        {"", "45.00", "50.00", "55.00", " 50.0", " 50.0", " 50.0", " 40.0"},
        {"", " 36.0", " 31.0", " 27.0", "     ", "     ", "     ", "     "},
        {"", "     ", "     ", "     ", "30.5", "20.0", "30.5", "30.5"},
    };
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(rowsText[r].split(u'\t'), expected[r]) << "row " << r + 1;

    // A target strength of 27.3 starts the strength axis at 19.
    const ChartPicture low = chartPicture({{{45, 36.0}, {50, 31.0}, {55, 27.0}, {50, 27.3}}});
    EXPECT_EQ(low.minRR, 29);
    EXPECT_EQ(low.yLow(), 19);

    // No W/C: no place for the points.
    EXPECT_FALSE(chartStep({0, 50, 55}, kStrengths, 30.5, 50).formPoint[1]);
}

TEST(StrengthChart, DrawnPointsAndHits)
{
    const ChartPicture p = chartPicture({{{45, 36.0}, {50, 31.0}, {55, 27.0}, {50, 30.5}}});
    // With W/C from 40 to 60 and strength from 20 to 45, this plot has 20 px for a point of W/C
    // and 10 px for a unit of strength. Batch 3 thus falls on x = 100 + 15 × 20 = 400 and y = 50 +
    // 18 × 10 = 230.
    const QRectF plot(100, 50, 400, 250);
    const QPointF third = plotPoint(p, plot, 55, 27.0);
    EXPECT_EQ(third, QPointF(400, 50 + 250 * (45 - 27.0) / 25));
    // Turning the pixel back into a strength must give exactly 27.0, or pressing and releasing
    // without a move would change the batch.
    EXPECT_EQ(plotStrength(p, plot, third.y()), 27.0);  // released in place
    EXPECT_EQ(plotStrength(p, plot, plot.bottom()), 20.0);

    std::array<std::optional<QPointF>, 4> drawn{};
    for (size_t i = 0; i < 3; ++i)
        drawn[i] = plotPoint(p, plot, std::array{45.0, 50.0, 55.0}[i], std::array{36.0, 31.0, 27.0}[i]);
    drawn[3] = plotPoint(p, plot, 50, 30.5);
    // Points count from 1, and 0 means none is held. The reach is 3 px along each axis and not a
    // radius: this press is 4.2 px away in a straight line and still holds the point.
    EXPECT_EQ(heldPoint(drawn, third + QPointF(3, -3)), 3);  // limits included
    EXPECT_EQ(heldPoint(drawn, third + QPointF(3.5, 0)), 0);
    EXPECT_EQ(heldPoint(drawn, (*drawn[0] + *drawn[1]) / 2), 0);  // between points
    // Batch 2 and the target share x and lie 5 px apart: a press between holds batch 2.
    EXPECT_EQ(heldPoint(drawn, QPointF(drawn[1]->x(), (drawn[1]->y() + drawn[3]->y()) / 2)), 2);
}

TEST(StrengthChart, DragRedraw)
{
    // k from the whole part of draw × 10, negative when even; r 0.5 moves 50 by 0.05 × k.
    struct Case {
        double draw;
        double value;
    };
    const Case cases[] = {{0.05, 50.0}, {0.15, 50.1}, {0.25, 49.9}, {0.35, 50.2}, {0.45, 49.8},
                          {0.55, 50.3}, {0.65, 49.7}, {0.75, 50.4}, {0.85, 49.6}, {0.95, 50.5}};
    for (const Case &c : cases) {
        // The first two strengths take two draws each, one for k and one for r, and the third is
        // what remains of three times the released mean, so the mean stays where it was dropped.
        // With draw 0.35, k is 3: 50 + 0.15 = 50.15, shown as 50.2.
        const auto three = dragStrengths(50, drawsOf({c.draw, 0.5, 0.05, 0.5}));
        EXPECT_DOUBLE_EQ(three[0], c.value) << c.draw;
        EXPECT_DOUBLE_EQ(three[0] + three[1] + three[2], 150.0);
    }
    const auto kept = dragStrengths(27.0, drawsOf({0.25, 0.5, 0.35, 0.9}));
    EXPECT_DOUBLE_EQ(kept[0], 26.9);
    EXPECT_DOUBLE_EQ(kept[1], 27.1);
    // 3 × 27.0 = 81.0, less 26.9 and 27.1.
    EXPECT_DOUBLE_EQ(kept[2], 27.0);
}

TEST(StrengthChart, ShownNumbers)
{
    // 10.83 needs 5 characters and has 4, so a decimal is given up. The next number does not fit
    // even without decimals, yet its value must not be lost.
    EXPECT_DOUBLE_EQ(shownNumber(10.83, 4, 2), 10.8);
    EXPECT_DOUBLE_EQ(shownNumber(12345.6, 4, 1), 12345.6);  // asterisks read as the rounded value
    EXPECT_EQ(s(numberOrBlank(std::nullopt, 5, 1)), "     ");
}

// --- report texts --------------------------------------------------------------------------

DesignInput designFixture(double pjpc)
{
    DesignInput in;
    // pjpc is the s of the strength formulas. At 0 the required strength is Fck times the engine's
    // premium; above 0 it is the larger of the two formulas.
    in.document = lookup({{"pjpc", pjpc}, {"gisa", 45}, {"aair", 3}, {"prwa", 176.4}});
    in.engine = lookup({{"hjs", 1.15}, {"aaod", 0}, {"bgado", 27.6}, {"wcp", 52.1}, {"aadq", 0.8}, {"v_vv", 4.5},
                        {"bunja", 7.4}, {"bunmo", 16.2}, {"kkgd1", 32}, {"bbja", 0.61}, {"bbmo", 0.34}});
    in.mix = {QStringLiteral("25"), 24, 150, 0, 0, 1, 0};
    in.sslmp1 = 150;
    return in;
}

TEST(ReportTexts, RequiredStrength)
{
    const DesignTexts none = designTexts(designFixture(0));
    EXPECT_EQ(s(none.texts["PRT103"]), "Fcr=Fck x 1.15=  27.6N/㎟ ");
    EXPECT_TRUE(none.texts["PRT104"].isEmpty());
    EXPECT_TRUE(none.texts["PRT105"].isEmpty());
    EXPECT_EQ(s(none.texts["PRT122"]), "       28일강도=  24 x 1.15+ 0.0= 27.6N/㎟");
    EXPECT_DOUBLE_EQ(none.bgado, 27.6);

    // The formulas give 24 + 4.02 = 28.0 and 20.5 + 6.99 = 27.5. The larger governs, and the
    // premium is derived back from it: 28.0 / 24 = 1.1667, printed as 1.17.
    const DesignTexts three = designTexts(designFixture(3));
    EXPECT_EQ(s(three.texts["PRT103"]), "Fcr=Fck+1.34s :  24+1.34x3.00= 28.0N/㎟ ");
    EXPECT_EQ(s(three.texts["PRT104"]), "Fcr=(Fck-3.50)+2.33s : ( 24-3.50)+2.33 x3.00= 27.5N/㎟ ");
    EXPECT_EQ(s(three.texts["PRT105"]), "배합강도 결정   위 값중 큰 값 적용: Fcr = 28.0N/㎟ ");
    EXPECT_EQ(s(three.texts["PRT122"]), "       28일강도=  24 x 1.17= 28.0N/㎟");
    EXPECT_DOUBLE_EQ(three.bgado, 28.0);
    EXPECT_DOUBLE_EQ(three.hjs, 28.0 / 24);

    const DesignTexts four = designTexts(designFixture(4));
    // 24 + 1.34 × 4 = 29.4 against 20.5 + 2.33 × 4 = 29.8.
    EXPECT_DOUBLE_EQ(four.bgado, 29.8);  // the second formula governs

    // F1 = F2: 24 + 1.34 s = 20.5 + 2.33 s at s = 3.5354.., both 28.7 as shown.
    const DesignTexts equal = designTexts(designFixture(3.5354));
    EXPECT_DOUBLE_EQ(equal.bgado, 28.7);

    DesignInput noMix = designFixture(3);
    noMix.mix = {};
    EXPECT_DOUBLE_EQ(designTexts(noMix).hjs, 1.15);  // Fck 0: the engine's premium stays
}

TEST(ReportTexts, WordingAndAdmixtures)
{
    DesignInput in = designFixture(0);
    EXPECT_EQ(s(designTexts(in).texts["LWC2"]), "하나 구조물을 고려하여 압축강도에 소요되는");
    // The old source is copied into the lambda before the assignment replaces it; captured by
    // reference, the lambda would call itself without end. Raising wcp from 52.1 to 55 is enough
    // to switch the wording.
    in.engine = [base = in.engine](const QString &name) { return name == u"wcp" ? 55.0 : base(name); };
    const DesignTexts t = designTexts(in);
    EXPECT_EQ(s(t.texts["LWC2"]), "하나 경제성을 고려하여 압축강도에 소요되는 ");
    EXPECT_EQ(s(t.texts["PRT129"]), "     W/C값은 위의 2가지를 모두 만족 해야 하나 구조물을 고려하여");
    EXPECT_EQ(s(t.texts["APR"]), std::string(50, ' '));  // no standard AE admixture
    EXPECT_EQ(s(t.texts["PRT109"]), std::string(50, ' '));
    EXPECT_EQ(s(t.texts["APR1"]), "고성능 AE 감수제(저발열,시멘트질량 x 0.00 %)");
    // The percentage is the engine's wcp and is not recomputed from the printed terms, so the
    // fixture's 16.2 / 35.0 need not come to 55 %.
    EXPECT_EQ(s(t.texts["PRT124"]), "         W/C = 16.2/(27.60+ 7.4)= 55.0%");  // civil formula
    // ggun selects the formula: with 1 the calculation goes into PRT123 and PRT124 is left empty.
    in.ggun = 1;
    EXPECT_EQ(s(designTexts(in).texts["PRT123"]), "         W/C = 0.61/( 27.6/32.0+0.34) x100  = 55.0%");
    EXPECT_TRUE(designTexts(in).texts["PRT124"].isEmpty());
}

NumberLookup decidedDocument()
{
    // Neither a C3 share nor a C3 density is listed, so both read as 0 and C3 becomes the case
    // without a divisor.
    return lookup({{"chwc", 50}, {"pyosa", 45}, {"mowa", 175}, {"moce", 350}, {"vvv", 4.5}, {"hhsy1", 20},
                   {"hhsy3", 10}, {"ccbij", 3.15}, {"ccbij2", 2.9}, {"ccbij4", 2.2}});
}
NumberLookup decidedEngine()
{
    return lookup({{"ssbiju", 2.58}, {"ssbiju1", 2.58}, {"ss1pro", 100}, {"gbiju", 2.60}, {"ccsy1", 0.7},
                   {"ccsy3", 0.3}, {"aadq", 0.8}, {"aadq1", 0.5}, {"mmult1", 2}});
}

TEST(ReportTexts, DecidedMix)
{
    const DecidedMix m = decidedMix(decidedDocument(), decidedEngine());
    EXPECT_EQ(s(m.texts["PRT503"]), "       W/C =  50.0% , S/A=45.0% , W=175.0Kg/m3");
    // The binder is 175 / 0.5 = 350. C1 is that less 70 for C2 and less 35 for C4, although the C4
    // part is not among the printed terms.
    EXPECT_EQ(s(m.printLines["prt504"]), "       C1 질량= 175/0.500-  70-  0= 245 Kg");
    EXPECT_EQ(s(m.printLines["prt5061"]), "       C4 질량= 175/0.500x 0.10=  35 Kg");
    EXPECT_EQ(s(m.printLines["prt509"]), "       C3 절대용적=    0/0.00=0.00 ℓ");  // density 0: volume 0
    EXPECT_EQ(s(m.printLines["prt5091"]), "       C4 절대용적=   35/2.20=15.9 ℓ");
    // The binder's volume is 245 / 3.15 + 70 / 2.9 + 35 / 2.2 = 117.8 L, and 4.5 % air is 45 L.
    EXPECT_EQ(s(m.printLines["prt511"]), "       골재의절대용적=1000 -175.0-117.8-45.00= 662.2 ℓ");
    // ss1pro 100: one sand line with the single density, two of 7 blanks; INS1 by sand 1.
    EXPECT_EQ(s(m.printLines["prt514"]), "       모래의 질량=297.98x2.58=    769 Kg");
    EXPECT_EQ(s(m.printLines["prt5141"]), "       ");
    EXPECT_EQ(s(m.printLines["prt5142"]), "       ");
    EXPECT_EQ(s(m.printLines["prt516"]), "       A1 질량=350x0.0080=  2.80 Kg");
    const QMap<QString, double> q = m.quantities;
    EXPECT_EQ(q["INW1"], 175);  // ww2 0
    EXPECT_EQ(q["INW2"], 0);
    EXPECT_EQ(q["FCEM"], 245);  // net of the C4 mass
    EXPECT_EQ(q["FLY3"], 35);
    EXPECT_EQ(q["INS1"], 769);
    // Gravel weighs 662.17 × 0.55 × 2.60 = 947 kg, split 0.7 to 0.3 by ccsy1 and ccsy3.
    EXPECT_EQ(q["ING1"], 663);
    EXPECT_EQ(q["ING3"], 284);
    // The dosage applies to the whole binder, 350 × 0.8 %, and not to the 245 of C1.
    EXPECT_DOUBLE_EQ(q["INA1"], 2.8);   // dilution 0 counts as 1
    EXPECT_DOUBLE_EQ(q["INA2"], 3.5);   // 1.75 × 2
    // 175 water + 350 binder + 769 sand + 947 gravel; the admixtures are not counted.
    EXPECT_EQ(q["UTW"], 2241);
}

NumberLookup batchDocument(double number, double c2Share = 0)
{
    return lookup({{"wc1", 45}, {"wc2", 50}, {"wc3", 55}, {"wa1", 180}, {"wa2", 178}, {"wa3", 175}, {"sa1", 46},
                   {"sa2", 45}, {"sa3", 44}, {"sl1", 180}, {"sl2", 165}, {"sl3", 150}, {"ar1", 4.3}, {"ar2", 4.7},
                   {"ar3", 4.5}, {"mi1", 30}, {"mi2", 30}, {"mi3", 30}, {"vvv", 4.5}, {"moar", 4.5}, {"aair", 3},
                   {"ccbij", 3.15}, {"hhsy1", c2Share}, {"number", number}, {"gusl1", 150}, {"gusl2", 150},
                   {"gusl3", 150}, {"s11", 36.2}});
}
NumberLookup batchEngine()
{
    return lookup({{"wcp", 50}, {"ssbiju", 2.58}, {"ssbiju1", 2.58}, {"ss1pro", 100}, {"gbiju", 2.6}, {"aadq", 0.8},
                   {"sss", 1.2}, {"jjan", 1.5}, {"aair1", 0.75}});
}

TEST(ReportTexts, TrialBatchesAndSeries)
{
    const std::array<QString, 3> remarks{QStringLiteral("불량"), QStringLiteral("불량"), QStringLiteral("양호")};
    const BatchTexts b = batchTexts(batchDocument(2), batchEngine(), QStringLiteral("2026122801"), remarks, 150,
                                    drawsOf({0.4, 0.4, 0.4}));
    // An absent field gives −1, which no expected value equals, so a missing name fails the check.
    const auto value = [&b](const char *name) {
        for (const auto &[field, v] : b.series)
            if (field == QLatin1String(name))
                return v;
        return -1.0;
    };
    // number 2, sa3 44, wa3 175, jjan 1.5.
    EXPECT_EQ(value("gusa1"), 43);
    EXPECT_EQ(value("gusa2"), 44);
    EXPECT_EQ(value("gusa3"), 45);
    EXPECT_EQ(value("guwa1"), 174);  // 173.5 rounded half away
    EXPECT_EQ(value("guwa2"), 175);
    EXPECT_EQ(value("guwa3"), 177);  // 176.5
    EXPECT_EQ(value("guce1"), 387);  // the batch's own binder: 174 / 0.45
    // Batch 3 of section 6: the two "양호" lines only.
    EXPECT_EQ(s(b.texts["PRT3163"]), "위 시험 결과 슬럼프가 150mm로 물의 양과 공기량이 양호");
    // These texts belong to a batch judged bad: batch 3 is good and must have none of them, while
    // batch 1 has them.
    for (int stem = 319; stem <= 327; ++stem)
        EXPECT_FALSE(b.texts.contains(batchTextName(stem, 3))) << stem;
    EXPECT_TRUE(b.texts.contains(batchTextName(319, 1)));
    // No C2, C3 shares; no second admixture; 30 L.
    EXPECT_EQ(s(b.texts["PRT4081"]), "C1 : 387x 100%=387.0 kg, C2 :              , C3 :              ");
    EXPECT_EQ(s(b.texts["PRT4331"]), std::string(40, ' '));
    EXPECT_EQ(s(b.texts["PRT4341"]), std::string(40, ' '));
    EXPECT_EQ(s(b.texts["PRT4401"]), std::string(40, ' '));
    EXPECT_EQ(s(b.texts["PRT4311"]), " 174 x 0.0300=  5.22     Kg/m3");
    // 0.0928 is worked from a dosage not rounded to the printed 3.10, which would give 0.0930.
    EXPECT_EQ(s(b.texts["PRT4391"]), "3.10 x 0.0300= 0.0928     Kg");
    EXPECT_TRUE(b.texts["PRT4211"].endsWith(QString(9, u' ') + QStringLiteral(" 0.00")));
    // ss1pro 100: S1 carries the whole sand, S2 and S3 show 0.00.
    EXPECT_TRUE(b.texts["PRT3221"].contains(QStringLiteral("S2 :")));
    EXPECT_TRUE(b.texts["PRT3221"].endsWith(QStringLiteral("x 0.0%= 0.00 kg,")));
    // The series' air rises by 0.3 × draw per batch.
    EXPECT_NEAR(b.air[2], 4.86, 1e-9);
    EXPECT_EQ(s(b.texts["PRT4203"].mid(58, 4)), " 4.9");
    // In the copy for printing the series' water replaces the document's 180, while the measured
    // strength is carried over as it was.
    EXPECT_EQ(b.printCopy["wa1"].toDouble(), 174);
    EXPECT_EQ(b.printCopy["s11"].toDouble(), 36.2);
    EXPECT_EQ(b.printCopy["docuno"].toString(), QStringLiteral("2026122801"));

    // number 0: S/A0 + 1, + 2, + 3.
    const BatchTexts zero = batchTexts(batchDocument(0), batchEngine(), {}, remarks, 150, drawsOf({}));
    // Read by position, so the order of the series matters: index 1 is batch 1's S/A, 44 + 1,
    // index 2 its water and index 9 batch 3's S/A, 44 + 3.
    EXPECT_EQ(zero.series[1].second, 45);
    EXPECT_EQ(zero.series[2].second, 177);  // 175 + 1.5 rounded
    EXPECT_EQ(zero.series[9].second, 47);

    // A C2 share shows its calculation in text 408 and gives its batch line.
    const BatchTexts c2 = batchTexts(batchDocument(2, 20), batchEngine(), {}, remarks, 150, drawsOf({}));
    // 387 × 20 % = 77.4 is rounded to whole kilograms before being printed with 2 decimals.
    EXPECT_TRUE(c2.texts["PRT4081"].contains(QStringLiteral("C2 : 387x20.0%=77.00 kg, ")));
    EXPECT_NE(s(c2.texts["PRT4331"]), std::string(40, ' '));
}

TEST(ReportTexts, ZeroDivisorsLeaveBlanks)
{
    const std::array<QString, 3> remarks{};
    // The design W/C is the divisor in PRT3061 and batch 1's own W/C in PRT4071. At 0 the quotient
    // alone becomes blanks, and the operands and the unit stay in place.
    const NumberLookup noWcp = [e = batchEngine()](const QString &name) { return name == u"wcp" ? 0.0 : e(name); };
    const BatchTexts b = batchTexts(batchDocument(2), noWcp, {}, remarks, 150, drawsOf({}));
    EXPECT_EQ(s(b.texts["PRT3061"]), "5.40 / 0.000=         Kg/m3 ");
    const NumberLookup noWc = [d = batchDocument(2)](const QString &name) { return name == u"wc1" ? 0.0 : d(name); };
    EXPECT_EQ(s(batchTexts(noWc, batchEngine(), {}, remarks, 150, drawsOf({})).texts["PRT4071"]),
              "단위수량 / 물결합재비  =  174 /  0.000=     Kg/m3");
}

}  // namespace
}  // namespace vmz::mix
