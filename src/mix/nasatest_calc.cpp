/*
 * Works out trial mixes, fits a strength line and lays out its chart as functions that keep no
 * state between calls: inputs arrive as arguments, and randomness comes through the caller's draw.
 * regress and chartStep take batch means from the same helper, so report and chart agree. The rows
 * chartStep fills have the shape chartPicture reads, and its axes then serve plotPoint, heldPoint
 * and plotStrength, whose strength can feed dragStrengths. Many intermediate values are rounded
 * before the next step uses them, so moving or dropping a rounding changes the results.
 */
#include "mix/nasatest_calc.h"

#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::mix {

using text::fixedNumber;
using text::roundHalfAway;

namespace {

double R0(double v) { return roundHalfAway(v, 0); }
double R1(double v) { return roundHalfAway(v, 1); }
double R2(double v) { return roundHalfAway(v, 2); }

// A slump taken down to a multiple of 5.
double downTo5(double slump)
{
    // fmod keeps the sign of the slump, so 83 becomes 80 and a negative value moves toward zero:
    // -3 becomes 0.
    return slump - std::fmod(slump, 5.0);
}

double batchMean(const std::array<double, 3> &s)
{
    return batchStrengthMean(s, 1);
}

const QString kCr = QStringLiteral("\r");

}  // namespace

double batchStrengthMean(const std::array<double, 3> &strengths, int decimals)
{
    std::array<double, 3> made{};
    size_t n = 0;
    // Packs the usable strengths at the front, so n alone tells which slots to average and an
    // unused slot's 0 never pulls the mean down.
    for (const double s : strengths)
        if (s > 0)
            made[n++] = s;
    switch (n) {
    case 0:
        return 0;
    case 1:
        return roundHalfAway(made[0], decimals);
    case 2:
        return text::meanHalfAway({made[0], made[1]}, decimals);
    default:
        return text::meanHalfAway({made[0], made[1], made[2]}, decimals);
    }
}

double shownNumber(double value, int width, int decimals)
{
    const QString shown = fixedNumber(value, width, decimals);
    // A field full of asterisks has no digits to read back, so the value itself is rounded. The
    // isEmpty test matters because an empty text would also match, with 0 asterisks in 0
    // characters.
    if (!shown.isEmpty() && shown.count(u'*') == shown.size())
        return roundHalfAway(value, decimals);
    return text::leadingNumber(shown);
}

QString numberOrBlank(std::optional<double> value, int width, int decimals)
{
    return value ? fixedNumber(*value, width, decimals) : QString(width, u' ');
}

// --- generator ----------------------------------------------------------------------------

std::vector<std::pair<QString, QVariant>> Generation::fields() const
{
    std::vector<std::pair<QString, QVariant>> f = {
        {QStringLiteral("vvv"), vvv}, {QStringLiteral("prsa"), prsa}, {QStringLiteral("prwa"), prwa},
        {QStringLiteral("ccbij"), ccbij}, {QStringLiteral("moar"), moar}};
    // After an engine error the batch fields are left out of the list altogether, rather than
    // listed with their zero defaults.
    if (batchesWritten)
        for (int n = 0; n < 3; ++n) {
            const GeneratedBatch &b = batches[size_t(n)];
            const QString k = QString::number(n + 1);
            const std::pair<const char *, QVariant> values[] = {
                {"wc", b.wc},   {"wa", b.wa},   {"sa", b.sa},   {"sl", b.sl},   {"ar", b.ar},   {"su", b.su},
                {"bi", b.bi},   {"sce", b.sce}, {"ssd", b.ssd}, {"sgr", b.sgr}, {"sad", b.sad}, {"swa", b.swa},
                {"bce", b.bce}, {"bsd", b.bsd}, {"bgr", b.bgr}, {"bad", b.bad}, {"bwa", b.bwa}};
            // The batch number is appended to each stem, so batch 2's water is listed as wa2.
            for (const auto &[stem, value] : values)
                f.emplace_back(QString::fromLatin1(stem) + k, value);
        }
    f.emplace_back(QStringLiteral("moce"), moce);
    f.emplace_back(QStringLiteral("mowa"), mowa);
    f.emplace_back(QStringLiteral("mowc"), mowc);
    return f;
}

Generation generateBatches(const GeneratorInput &in, const std::function<double()> &draw)
{
    Generation g;
    g.vvv = in.vvv;
    g.prsa = in.prsa;
    g.prwa = in.prwa;
    g.ccbij = in.ccbij;
    g.moar = in.pyar;

    // Litres left of 1000 after taking off 10 for each unit of vvv: 4.5 leaves 955.
    const double U = 1000 - 10 * in.vvv;
    const double L1 = downTo5(in.slump1), L3 = downTo5(in.slump3);
    const double A = g.moar;
    // The two draws stand in separate statements so that batch 1 takes the first number. Batch 1's
    // air ends up to 0.5 below the target and batch 2's starts up to 0.3 above it.
    const double A1 = A - 0.5 * draw();
    double A2 = A + 0.3 * draw();
    const double A3 = A;
    const double S1 = in.prsa, W1 = in.prwa, S3 = in.pyosa, W3 = in.pyowa;
    const double S2 = S1 + (S3 - S1) / 2;
    // Provisional water of batch 2, needed only to find its slump. It starts from W1 and adds the
    // effects of sand ratio, slump and air, each rounded to one decimal before the sum.
    const double W2p = R1((S2 - S1) * in.jjan) + R1((L3 - L1) * in.sss / 1000 * W1) +
                       R1((A1 - A3) * W1 * in.aair / 100) + W1;
    const double D = (W3 - W2p) - (S3 - S2) * in.jjan;
    const double N = in.sss / 1000 * W2p;
    // D is the water change still unexplained once the sand ratio is allowed for, and N the water
    // per mm of slump. With L3 150, D 3.2 and N 0.204 the slump is 134.3, cut to 134 and then to
    // 130.
    const double L2 = N == 0 ? L3 : downTo5(std::trunc(L3 - D / N));
    // The final water of batch 2 is corrected from batch 1 toward the specified slump sslmp, not
    // toward L3 as in W2p, and is rounded to a whole kilogram.
    const double W2 = R0(W1 + R1(R1((in.sslmp - L1) * in.sss) * W1 / 1000) + R1((A1 - A) * in.aair * W1 / 100) +
                         R1((S2 - S1) * in.jjan));
    // Predicts batch 3's water from batch 2's results. It must use A2 before the correction below,
    // because that correction is worked out from this prediction.
    const double W3p = W2 + R1(R1(R1((in.sslmp - L2) * in.sss) * W2 / 1000) + R1((S3 - S2) * in.jjan) +
                               R1((A2 - A3) * in.aair * W2 / 100));
    // The gap between ppyowa and the prediction is turned into air for batch 2. With ppyowa 170,
    // W3p 171.2, W2 168 and aair 3 the change is -120 / 504, so A2 drops by 0.2.
    if (W2 * in.aair != 0)
        A2 += R1((in.ppyowa - W3p) * 100 / (W2 * in.aair));

    if (!in.engineError) {
        g.batchesWritten = true;
        const std::array<double, 3> W{W1, W2, W3}, S{S1, S2, S3}, L{L1, L2, L3}, Air{A1, A2, A3};
        for (int n = 0; n < 3; ++n) {
            GeneratedBatch &b = g.batches[size_t(n)];
            // The batches step by 5 around wcp: 45 gives 40, 45 and 50. Batch 1 therefore has the
            // lowest W/C, the order chartPicture relies on for its axis.
            b.wc = in.wcp + 5.0 * (n - 1);
            b.wa = W[size_t(n)];
            b.sa = S[size_t(n)];
            b.sl = L[size_t(n)];
            b.ar = Air[size_t(n)];
            b.su = U;
            // The verdict follows from the batch's position alone; no computed value enters it.
            b.bi = n == 2 ? QStringLiteral("양호") : QStringLiteral("불량");
            const double C = b.wc == 0 ? 0 : R0(b.wa / b.wc * 100);
            // Volume left for sand and gravel: with su 955, binder 340 at density 3.15 and water
            // 170, about 677 litres remain. The sand ratio then splits it between the two.
            const double V = b.su - (in.ccbij == 0 ? 0 : C / in.ccbij) - b.wa;
            const double Sd = R0(V * b.sa / 100 * in.ssbiju1);
            const double G = R0(V * (1 - b.sa / 100) * in.gbiju);
            const double Ad = R2(C * in.aadq / 100);
            const double Sw = R0(Sd * (1 + in.spyo / 100));
            const double Gw = R0(G * (1 + in.gpyo / 100));
            // Surface moisture on the aggregates already brings water, so it comes off the mixing
            // water. Sand 800 at 5 % and gravel 1000 at 1 % carry 50 kg, so 170 becomes 120.
            const double Wc = R0(b.wa - Sd * in.spyo / 100 - G * in.gpyo / 100);
            const double mi = in.mi[size_t(n)];
            b.sce = C;
            b.ssd = Sd;
            b.sgr = G;
            b.sad = Ad;
            b.swa = Wc;
            b.bwa = R1(Wc * mi / 1000);
            b.bce = R1(C * mi / 1000);
            // Batch sand and gravel are weighed out moist, hence Sw and Gw here, while ssd and sgr
            // keep the masses without moisture.
            b.bsd = R1(Sw * mi / 1000);
            b.bgr = R1(Gw * mi / 1000);
            // There is no division by 1000 because the result is in grams: 3.4 kg per m³ in 30
            // litres is 102 g.
            b.bad = R1(Ad * mi);
        }
    }
    g.moce = in.chwc == 0 ? 0 : R1(in.pyowa / in.chwc * 100);
    g.mowa = in.pyowa;
    g.mowc = in.chwc;
    return g;
}

QString moistureLogLine(double shub, double ghub, double spyo, double gpyo)
{
    return QStringLiteral("SSHUB=") + fixedNumber(shub, 5, 1) + QStringLiteral(" ,GGHUB=") + fixedNumber(ghub, 5, 1) +
           QStringLiteral(" ,SSPYO=") + fixedNumber(spyo, 5, 1) + QStringLiteral(" ,GGPYO=") + fixedNumber(gpyo, 5, 1);
}

// --- design-value copy --------------------------------------------------------------------

std::vector<std::pair<QString, double>> designCopy(int run, const MixResult &engine)
{
    const auto same = [&engine](std::initializer_list<const char *> names) {
        std::vector<std::pair<QString, double>> out;
        for (const char *n : names)
            out.emplace_back(QString::fromLatin1(n), engine.num(QString::fromLatin1(n)));
        return out;
    };
    // Runs 1 and 2 store an engine value under another name, while runs 3 to 5 keep the engine's
    // names. Another run number yields an empty list, so nothing is copied.
    switch (run) {
    case 1:
        return {{QStringLiteral("kkgd"), engine.num(QStringLiteral("kkgd1"))}};
    case 2:
        return {{QStringLiteral("wcsa"), engine.num(QStringLiteral("safm"))}};
    case 3:
        return same({"mmult", "mmult2", "mmult3", "mmult4"});
    case 4:
        return same({"hhsy1", "hhsy2", "hhsy3"});
    case 5:
        return same({"ccbij", "ccbij2", "ccbij3", "ccbij4"});
    default:
        return {};
    }
}

// --- regression ---------------------------------------------------------------------------

QString regressionExplanation()
{
    const char *lines[] = {"각각 3배치의 W/C비와 F(28일압축강도)와의 회귀분석을 통하여",
                           "W/C비와 F(28일압축강도)와의 관계식을 구한다",
                           "즉, C/W가 a1,a2,a3일때의F가 M1,M2,M3라고 하면",
                           "F= A + BxW/C 에서 A,B를 구하여 목표강도에 대응하는 W/C비를 구한다.",
                           "                              ",
                           " 1) A= [aa][M] - [a][aM] / 3[aa] -[a]x[a] ",
                           " 2) B= 3a[M] - [a][M] / 3[aa] -[a]x[a] ",
                           " 여기서",
                           " [aa] = a1 x a1 + a2 x a2 + a3 x a3 ",
                           " [a] = a1 + a2 + a3 ",
                           " [aM]= a1xM1 + a2xM2 + a3xM3 ",
                           " [M] = M1 + M2 + M3 "};
    QString text;
    for (const char *line : lines)
        text += QString::fromUtf8(line) + kCr;
    return text;
}

Regression regress(const std::array<double, 3> &wc, const std::array<std::array<double, 3>, 3> &strengths,
                   double mostr, double tsl)
{
    Regression r;
    r.explanation = regressionExplanation();
    bool allX = true, allMeans = true;
    for (size_t i = 0; i < 3; ++i) {
        // C/W is rounded before it enters the sums, so a W/C of 45 counts as 2.2, not 2.222.
        if (wc[i] != 0)
            r.x[i] = R1(100 / wc[i]);
        else
            allX = false;
        r.mean[i] = batchMean(strengths[i]);
        allMeans = allMeans && r.mean[i] > 0;
    }
    const auto xs = [&r](size_t i, int w, int d) { return numberOrBlank(r.x[i], w, d); };
    // A batch without a strength has no mean: it is blank and the fit is not made.
    const auto ms = [&r](size_t i) { return r.mean[i] > 0 ? fixedNumber(r.mean[i], 4, 1) : QString(4, u' '); };

    std::optional<double> aa, a, aM, M;
    if (allMeans)
        M = r.mean[0] + r.mean[1] + r.mean[2];
    if (allX) {
        aa = *r.x[0] * *r.x[0] + *r.x[1] * *r.x[1] + *r.x[2] * *r.x[2];
        a = *r.x[0] + *r.x[1] + *r.x[2];
        if (allMeans)
            aM = *r.x[0] * r.mean[0] + *r.x[1] * r.mean[1] + *r.x[2] * r.mean[2];
    }
    const QString aaT = numberOrBlank(aa, 7, 4), aT = numberOrBlank(a, 5, 2), aMT = numberOrBlank(aM, 7, 2);
    const QString MT = numberOrBlank(M, 6, 1);
    std::optional<double> A, B, c;
    if (allX && allMeans) {
        // The fit goes on from the sums as printed, so a reader can rework the report by hand. C/W
        // 2.5, 2.2, 2.0 with means 40, 34, 30 give sums 15.09, 6.7, 234.8 and 104, then D 0.38, A
        // -10 and B 20.
        const double vaa = shownNumber(*aa, 7, 4), va = shownNumber(*a, 5, 2), vaM = shownNumber(*aM, 7, 2);
        const double vM = shownNumber(*M, 6, 1);
        // The shown sums carry at most 4 decimals, so D is exact at 8: binary noise is no divisor.
        const double D = round15(3 * vaa - va * va, 8);
        // D is 0 when the three rounded C/W values are equal, as with 2.2 three times (43.56 -
        // 43.56); no line can be fitted then.
        if (D != 0) {
            A = (vaa * vM - va * vaM) / D;
            B = (3 * vaM - va * vM) / D;
            const double vB = shownNumber(*B, 10, 4);
            // No target strength, no target C/W: the W/C for 0 MPa is nobody's answer.
            if (vB != 0 && mostr > 0) {
                c = (mostr - shownNumber(*A, 10, 4)) / vB;
                // The W/C below divides by c as shown, so a c that prints as 0.000 has to count as
                // no solution.
                if (shownNumber(*c, 6, 3) == 0)
                    c.reset();
            }
        }
    }
    const QString AT = numberOrBlank(A, 10, 4), BT = numberOrBlank(B, 10, 4), cT = numberOrBlank(c, 6, 3);
    // A and B are reported even when no target C/W follows from them; solved then stays false.
    if (A && B) {
        r.aText = AT;
        r.bText = BT;
    }
    if (c) {
        r.solved = true;
        r.cText = cT;
        // Continuing the example, a target of 35 gives C/W 45 / 20 = 2.25 and a W/C of 44.4.
        r.wcText = fixedNumber(100 / shownNumber(*c, 6, 3), 5, 1);
    }
    const QString target = fixedNumber(mostr, 5, 1);
    // Missing values appear as blanks of the same width, so the layout holds when the fit fails.
    // The closing W/C is tsl as passed in, not wcText.
    const QStringList lines = {
        " [aa] = " + xs(0, 4, 2) + "x" + xs(0, 4, 2) + " + " + xs(1, 4, 2) + "x" + xs(1, 4, 2) + " + " + xs(2, 4, 2) +
            "x" + xs(2, 4, 2) + "= " + aaT,
        " [a]  = " + xs(0, 4, 2) + "+" + xs(1, 4, 2) + "+" + xs(2, 4, 2) + " = " + aT,
        " [aM] = " + xs(0, 4, 2) + "x" + ms(0) + " + " + xs(1, 4, 2) + "x" + ms(1) + " + " + xs(2, 4, 2) + "x" + ms(2) +
            " = " + aMT,
        " [M]  = " + ms(0) + " + " + ms(1) + " + " + ms(2) + " = " + MT,
        " [A]  = {(" + aaT + " x " + MT + ") - (" + aT + " x " + aMT + ")}/{( 3 x " + aaT + ") - (" + aT + "x" + aT +
            ")} = " + AT,
        " [B]  = {(3 x " + aMT + " ) - (" + aT + " x " + MT + ")}/{( 3 x " + aaT + ") - (" + aT + "x" + aT + ")} = " + BT,
        target + " = " + AT + " + " + BT + " x C/W",
        " C/W = (" + target + " - (" + AT + "))/" + BT + " = " + cT,
        QString(10, u' '),
        " W/C = 1 / " + cT + " x 100 =" + fixedNumber(tsl, 5, 1),
    };
    r.worked = lines.join(kCr);
    return r;
}

// --- target triple ------------------------------------------------------------------------

TargetTriple completeTriple(TargetTriple t)
{
    // At most one value is derived per call, with mowc tried first: water 170 and binder 340 give
    // 50.0. In the last branch mowc is known to be nonzero, so the division needs no test.
    if (t.mowc == 0) {
        if (t.moce != 0)
            t.mowc = R1(t.mowa / t.moce * 100);
    } else if (t.mowa == 0) {
        t.mowa = R0(t.mowc * t.moce / 100);
    } else if (t.moce == 0) {
        t.moce = R0(t.mowa / t.mowc * 100);
    }
    return t;
}

// --- chart ----------------------------------------------------------------------------------

namespace {
constexpr double kP1X = 647, kP2Y = 545, kHeight = 170, kWidth = 233;
}

ChartStep chartStep(const std::array<double, 3> &wc, const std::array<std::array<double, 3>, 3> &strengths,
                    double mostr, double chwc)
{
    ChartStep c;
    for (size_t i = 0; i < 3; ++i)
        c.mean[i] = batchMean(strengths[i]);
    // These offsets pin the picture to the batches: batch 3 always lies 60 strength units above
    // the base line, at y 494, and batch 1 at 0.60 C/W from the left edge, near x 815.
    c.yAdjust = c.mean[2] - 60;
    if (wc[0] != 0)
        c.xAdjust = 100 / wc[0] - 0.60;
    // Without batch 1's W/C there is no horizontal offset, so not even the target gets a point.
    // The x position grows with C/W, the reverse of plotPoint, where it grows with W/C.
    const auto place = [&c](double w, double s) -> std::optional<QPointF> {
        if (w == 0 || !c.xAdjust)
            return std::nullopt;
        return QPointF(kP1X + (100 / w - *c.xAdjust) * (kWidth / 1.5) * 1.8, kP2Y - (s - *c.yAdjust) * (kHeight / 300) * 1.5);
    };
    for (size_t i = 0; i < 3; ++i) {
        c.formPoint[i] = place(wc[i], c.mean[i]);
        c.rows[i] = {wc[i], c.mean[i]};
    }
    c.formPoint[3] = place(chwc, mostr);
    c.rows[3] = {chwc, mostr};
    return c;
}

ChartPicture chartPicture(const std::array<std::pair<double, double>, 4> &rows)
{
    ChartPicture p;
    p.targetWc = rows[3].first;
    p.targetStrength = rows[3].second;
    // Takes batch 1 as the lowest W/C and batch 3 as the highest, without sorting: 40 and 50 give
    // an axis from 35 to 55.
    p.minX = std::trunc(rows[0].first) - 5;
    p.maxX = std::trunc(rows[2].first) + 5;
    const double top = std::trunc(rows[0].second);
    // Batch 1's strength is cut down to a multiple of 5: 43.7 gives 40. The 10 added by yHigh
    // keeps the point below the top of the axis.
    p.maxRR = top - std::fmod(top, 5.0);
    const double target = std::trunc(p.targetStrength);
    p.minRR = target + std::fmod(target, 5.0);

    const QString blank(5, u' ');
    const auto row = [](const QStringList &cells) {
        QString line;
        for (const QString &cell : cells)
            line += u'\t' + cell;
        return line + QStringLiteral("\r\n");
    };
    const QString tw = fixedNumber(p.targetWc, 5, 1), tf = fixedNumber(p.targetStrength, 4, 1);
    // The first row holds W/C, the second the batch strengths, the third the target's. Columns 4
    // to 7 pair up as a path from the target down to the axis, back up, and left to minX.
    p.data = row({fixedNumber(rows[0].first, 5, 2), fixedNumber(rows[1].first, 5, 2), fixedNumber(rows[2].first, 5, 2),
                  tw, tw, tw, fixedNumber(p.minX, 5, 1)}) +
             row({fixedNumber(rows[0].second, 5, 1), fixedNumber(rows[1].second, 5, 1),
                  fixedNumber(rows[2].second, 5, 1), blank, blank, blank, blank}) +
             row({blank, blank, blank, tf, fixedNumber(p.yLow(), 4, 1), tf, tf});
    return p;
}

QPointF plotPoint(const ChartPicture &picture, const QRectF &plot, double wc, double strength)
{
    // An axis without extent puts the point on the left or bottom edge instead of dividing by
    // zero.
    const double spanX = picture.maxX - picture.minX, spanY = picture.yHigh() - picture.yLow();
    const double x = plot.left() + (spanX == 0 ? 0 : (wc - picture.minX) / spanX * plot.width());
    const double y = plot.bottom() - (spanY == 0 ? 0 : (strength - picture.yLow()) / spanY * plot.height());
    return {x, y};
}

double plotStrength(const ChartPicture &picture, const QRectF &plot, double y)
{
    const double spanY = picture.yHigh() - picture.yLow();
    if (plot.height() == 0)
        return R1(picture.yLow());
    // Reverses plotPoint's height: on an axis from 20 to 50 drawn 300 px high, 100 px above the
    // bottom reads 30.0. Heights outside the plot are not clamped and extrapolate.
    return R1(picture.yLow() + (plot.bottom() - y) / plot.height() * spanY);
}

int heldPoint(const std::array<std::optional<QPointF>, 4> &drawn, const QPointF &press)
{
    for (size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i] && std::abs(press.x() - drawn[i]->x()) <= 3 && std::abs(press.y() - drawn[i]->y()) <= 3)
            return int(i) + 1;
    return 0;
}

std::array<double, 3> dragStrengths(double mean, const std::function<double()> &draw)
{
    const auto deviated = [&] {
        // k runs from 0 to 9, odd values raising and even ones lowering the strength, so a value
        // strays less than 2 % from the mean before rounding. With mean 30 and r 0.5, k 3 gives
        // 30.1 and k 4 gives 29.9.
        int k = int(std::trunc(draw() * 10));
        if (k % 2 == 0)
            k = -k;
        const double r = draw();
        return round15(mean * (1 + k * r / 500), 1);
    };
    const double a = deviated();
    const double b = deviated();
    // The third value absorbs both deviations, so the mean of the three stays where the point was
    // dropped: 90 - 30.1 - 29.9 = 30.0.
    return {a, b, round15(3 * mean - a - b, 1)};
}

}  // namespace vmz::mix
