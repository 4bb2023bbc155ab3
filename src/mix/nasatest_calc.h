#pragma once

#include "mix/mix_engine.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The W/C estimation from three trial batches as pure computation: the batch generator, the
// design-value copy, the strength regression over C/W with its report texts, the completion
// of the target mix, the chart's points, axes and data text, and the re-draw of a dragged
// batch. Units: W/C, s/a and air percent, masses kg (admixture per batch g), volumes litres,
// strengths MPa, slumps mm.
//
// Number texts (w.d) are text::fixedNumber; a calculation that goes on from a value as shown
// takes shownNumber() of it.
namespace vmz::mix {

// The number the text (w.d) of `value` reads back as; a text of asterisks reads as the value
// rounded to `decimals`, never as 0.
double shownNumber(double value, int width, int decimals);
// The mean of a trial batch's three 28-day strengths over the specimens broken (above 0),
// rounded once half away from zero to `decimals`; 0 when none was (35, 36 and a blank give
// 35.5, not 23.7).
double batchStrengthMean(const std::array<double, 3> &strengths, int decimals);
// (w.d) of `value`, or w blanks when there is none (a zero divisor left it undefined).
QString numberOrBlank(std::optional<double> value, int width, int decimals);

// --- trial-batch generator ---------------------------------------------------------------
struct GeneratorInput {
    // engine values of the generator's own run
    double vvv = 0, prsa = 0, prwa = 0, ccbij = 0, wcp = 0;
    double jjan = 0, sss = 0, aair = 0, ssbiju1 = 0, gbiju = 0, aadq = 0;
    bool engineError = false;
    // the document
    double pyar = 0, pyosa = 0, pyowa = 0, chwc = 0;
    std::array<double, 3> mi{};  // batch volumes, litres
    double spyo = 0, gpyo = 0;   // surface moisture of sand and gravel, %
    // the form
    double slump1 = 0, slump3 = 0;  // typed on page 1
    double sslmp = 0;               // the specification's slump
    double ppyowa = 0;              // pyowa as the last recompute left it
};

struct GeneratedBatch {
    double wc = 0, wa = 0, sa = 0, sl = 0, ar = 0, su = 0;
    QString bi;
    double sce = 0, ssd = 0, sgr = 0, sad = 0, swa = 0;  // per m³
    double bce = 0, bsd = 0, bgr = 0, bad = 0, bwa = 0;  // per batch (admixture g)
};

struct Generation {
    // always written
    double vvv = 0, prsa = 0, prwa = 0, ccbij = 0, moar = 0;
    double moce = 0, mowa = 0, mowc = 0;
    // written only when the engine ran clean
    bool batchesWritten = false;
    std::array<GeneratedBatch, 3> batches;

    // Every field the generator writes, in the order written.
    std::vector<std::pair<QString, QVariant>> fields() const;
};

// 데이타생성 steps 5 to 17. `draw` gives uniform numbers in [0, 1): batch 1's air, then
// batch 2's. Without a divisor batch 2's slump is batch 3's (sss or the provisional water 0),
// its air takes no correction (batch-2 water or aair 0), moce is 0 (chwc 0), and a batch
// W/C or a binder density of 0 gives that batch no binder or no binder volume.
Generation generateBatches(const GeneratorInput &in, const std::function<double()> &draw);

// The generator's moisture line: "SSHUB=" shub (5.1) " ,GGHUB=" ghub (5.1) " ,SSPYO=" spyo
// (5.1) " ,GGPYO=" gpyo (5.1).
QString moistureLogLine(double shub, double ghub, double spyo, double gpyo);

// --- design-value copy ------------------------------------------------------------------
// What data_check copies into the document after engine run `run` (1 to 5): kkgd; wcsa;
// mmult, mmult2..4; hhsy1..3; ccbij, ccbij2..4.
std::vector<std::pair<QString, double>> designCopy(int run, const MixResult &engine);

// --- regression ---------------------------------------------------------------------------
struct Regression {
    bool solved = false;                    // A, B and the W/C are defined (A and B may be alone)
    std::array<std::optional<double>, 3> x; // C/W of each batch, 1 decimal
    std::array<double, 3> mean{};           // batch means, 1 decimal
    QString aText, bText, cText, wcText;    // (10.4), (10.4), (6.3), (5.1); "" unsolved
    QString explanation;                    // 기준설명
    QString worked;                         // nn
};

// wc계산: F = A + B x C/W through the three batch means. A W/C of 0, D = 0, B = 0, a target
// strength not above 0 or a target C/W of 0 leave the values they make undefined blank in the
// texts and unsolved.
Regression regress(const std::array<double, 3> &wc, const std::array<std::array<double, 3>, 3> &strengths,
                   double mostr, double tsl);

// The fixed explanation 기준설명: twelve lines, each ended by CR.
QString regressionExplanation();

// --- target triple ------------------------------------------------------------------------
struct TargetTriple {
    double mowc = 0, mowa = 0, moce = 0;
};
// graph: the first of mowc, mowa, moce that is 0 is derived from the other two; a zero
// divisor leaves the triple unchanged.
TargetTriple completeTriple(TargetTriple t);

// --- chart ----------------------------------------------------------------------------------
// The chart step's values: means, the form coordinates of the four points (the older fixed
// chart area 647,375 to 880,545) and the chart rows (W/C, strength) of batches 1 to 3 and the
// target.
struct ChartStep {
    std::array<double, 3> mean{};
    std::optional<double> yAdjust;  // mean of batch 3 − 60
    std::optional<double> xAdjust;  // 100 / wc1 − 0.60 (none when wc1 is 0)
    std::array<std::optional<QPointF>, 4> formPoint;  // none for a W/C of 0
    std::array<std::pair<double, double>, 4> rows{};  // (wc, rr)
};
ChartStep chartStep(const std::array<double, 3> &wc, const std::array<std::array<double, 3>, 3> &strengths,
                    double mostr, double chwc);

struct ChartPicture {
    double minX = 0, maxX = 0;      // W/C axis
    double minRR = 0, maxRR = 0;    // the axis runs from minRR − 10 to maxRR + 10
    double targetWc = 0, targetStrength = 0;
    QString data;                   // the data text of the chart
    double yLow() const { return minRR - 10; }
    double yHigh() const { return maxRR + 10; }
};
// wc분석 from the four chart rows.
ChartPicture chartPicture(const std::array<std::pair<double, double>, 4> &rows);

// Where (wc, strength) lies in `plot` (the drawn plot area) for the picture's axes: W/C
// rightward, strength upward.
QPointF plotPoint(const ChartPicture &picture, const QRectF &plot, double wc, double strength);
// The strength a height `y` in `plot` stands for, to 1 decimal.
double plotStrength(const ChartPicture &picture, const QRectF &plot, double y);
// The point (1 to 4, first in order) whose drawn position lies within 3 px of `press` across
// and down, limits included; 0 for none.
int heldPoint(const std::array<std::optional<QPointF>, 4> &drawn, const QPointF &press);

// The dragged batch's three strengths around the new mean `mean` (1 decimal): two values
// I x (1 + k x r / 500), k = whole part of (draw x 10) made negative when even, r a fresh
// draw, each to 1 decimal, and the third closing 3 x I. Draws: k of the first, its r, k of
// the second, its r.
std::array<double, 3> dragStrengths(double mean, const std::function<double()> &draw);

}  // namespace vmz::mix
