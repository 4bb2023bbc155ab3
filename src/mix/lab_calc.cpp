#include "mix/lab_calc.h"

#include "mix/nasatest_calc.h"
#include "platform/text/number_text.h"

#include <algorithm>
#include <cmath>

namespace vmz::mix {

using text::fixedNumber;
using text::roundHalfAway;

namespace {

// The number a figure's text reads back as; asterisks read as 0.
double readBack(double value, int width, int decimals)
{
    return text::leadingNumber(fixedNumber(value, width, decimals));
}

QString optionalText(const std::optional<double> &value, int width, int decimals)
{
    return value ? fixedNumber(*value, width, decimals) : QString();
}

bool allEqual(const std::array<RegressionLevel, 6> &levels, double RegressionLevel::*member)
{
    std::optional<double> first;
    for (const RegressionLevel &l : levels) {
        if (l.cw == 0)
            continue;
        if (!first)
            first = l.*member;
        else if (l.*member != *first)
            return false;
    }
    return true;
}

}  // namespace

// --- trial batches ------------------------------------------------------------------------

std::array<double, 14> TrialFigures::printRow() const
{
    return {waterCorr, batchWater, cement,     cement,     batchCement, sand,      sandCorr,
            batchSand, gravel,     gravelCorr, batchGravel, admixture, admixture, batchAdmixture};
}

std::optional<TrialFigures> trialBatch(const TrialShared &sh, const TrialInput &b)
{
    if (b.wc == 0 || sh.cbij == 0)
        return std::nullopt;
    TrialFigures f;
    f.cement = roundHalfAway(b.wa / b.wc * 100, 0);
    const double volume = b.su - f.cement / sh.cbij - b.wa;
    f.sand = roundHalfAway(volume * b.sa / 100 * sh.sbij, 0);
    f.gravel = roundHalfAway(volume * (1 - b.sa / 100) * sh.gbij, 0);
    f.admixture = roundHalfAway(f.cement * sh.hon / 100, 2);
    f.gravelCorr = roundHalfAway(f.gravel * (1 + sh.gpyo / 100), 0);
    f.sandCorr = roundHalfAway(f.sand * (1 + sh.spyo / 100), 0);
    f.waterCorr = roundHalfAway(b.wa - f.sand * sh.spyo / 100 - f.gravel * sh.gpyo / 100, 0);
    f.batchWater = roundHalfAway(f.waterCorr * b.mi / 1000, 1);
    f.batchCement = roundHalfAway(f.cement * b.mi / 1000, 1);
    f.batchSand = roundHalfAway(f.sandCorr * b.mi / 1000, 1);
    f.batchGravel = roundHalfAway(f.gravelCorr * b.mi / 1000, 1);
    f.batchAdmixture = roundHalfAway(f.admixture * b.mi, 1);
    return f;
}

// --- strength test at six W/C --------------------------------------------------------------

int baseStep(const std::array<double, 6> &wc, double referenceWc)
{
    int base = 3;
    for (int i = 0; i < 6; ++i)
        if (wc[static_cast<size_t>(i)] == referenceWc)
            base = i + 1;
    return base;
}

std::array<StrengthStep, 6> strengthSteps(const StrengthInput &in)
{
    std::array<StrengthStep, 6> steps;
    const double wb = in.wc[static_cast<size_t>(baseStep(in.wc, in.referenceWc) - 1)];
    for (size_t i = 0; i < 6; ++i) {
        StrengthStep &st = steps[i];
        const double wi = in.wc[i];
        if (wi == 0)
            continue;
        const double saRaw = in.sa + (wi - wb) / 5 * in.wwcsa;
        st.sa = fixedNumber(saRaw, 4, 1);
        const double si = readBack(saRaw, 4, 1);

        const bool above = wi >= in.gwc;
        const double divisor = above ? in.gsa1 : in.gsa2;
        if (divisor == 0)
            continue;
        const double dw = above ? in.gwa1 * (si - in.sa) / in.gsa1 : in.gwa2 * (in.sa - si) / in.gsa2;
        const double waRaw = in.wa + dw;
        st.wa = fixedNumber(waRaw, 3, 0);
        const double w = shownNumber(waRaw, 3, 0);
        st.mwa = fixedNumber(w * in.mmi / 1000, 5, 3);
        const double ceRaw = w / wi * 100;
        st.ce = fixedNumber(ceRaw, 3, 0);
        const double c = shownNumber(ceRaw, 3, 0);
        // from the unrounded cement
        st.mce = fixedNumber(ceRaw * in.mmi / 1000, 5, 3);
        st.ad = fixedNumber(c * in.hon / 100, 5, 2);
        st.mad = fixedNumber(c * in.hon / 100 * in.mmi, 6, 3);

        if (in.cbij == 0)
            continue;
        const double volume = in.su - (c / in.cbij + w);
        const double sandRaw = volume * si / 100 * in.sbij;
        const double gravelRaw = volume * (1 - si / 100) * in.gbij;
        st.sd = fixedNumber(sandRaw, 4, 0);
        st.sdCorr = fixedNumber(sandRaw * (1 + in.spy / 100), 4, 0);
        st.msd = fixedNumber(readBack(sandRaw, 4, 0) * in.mmi / 1000, 6, 3);
        st.gr = fixedNumber(gravelRaw, 4, 0);
        st.grCorr = fixedNumber(gravelRaw * (1 + in.gpy / 100), 4, 0);
        st.mgr = fixedNumber(readBack(gravelRaw, 4, 0) * in.mmi / 1000, 6, 3);
    }
    return steps;
}

// --- W/C formula by regression -------------------------------------------------------------

QString RegressionResult::sxxText() const { return optionalText(sxx, 5, 3); }
QString RegressionResult::sxyText() const { return optionalText(sxy, 4, 1); }
QString RegressionResult::syyText() const { return optionalText(syy, 7, 1); }
QString RegressionResult::bText() const { return optionalText(b, 5, 1); }
QString RegressionResult::rText() const { return optionalText(r, 5, 3); }
QString RegressionResult::interceptText() const { return optionalText(bbc, 6, 1); }
QString RegressionResult::aText() const { return optionalText(a, 5, 3); }
QString RegressionResult::bjText() const { return optionalText(bj, 6, 3); }

RegressionResult regressWcFormula(const RegressionInput &in)
{
    RegressionResult r;
    for (size_t j = 0; j < 6; ++j) {
        if (in.wc[j] == 0)
            continue;
        double sum = 0;
        int count = 0;
        for (double reading : in.s28[j])
            if (reading != 0) {
                sum += reading;
                ++count;
            }
        const bool anyAbove = std::any_of(in.s28[j].begin(), in.s28[j].end(), [](double v) { return v > 0; });
        if (!anyAbove)
            continue;
        RegressionLevel &l = r.levels[j];
        l.made = true;
        l.mean = sum / count;
        l.cw = roundHalfAway(100 / in.wc[j], 3);
        l.xx = l.cw * l.cw;
        l.yy = l.mean * l.mean;
        l.xy = l.cw * l.mean;
        ++r.n;
        r.cw += l.cw;
        r.s8 += l.mean;
        r.ccw2 += roundHalfAway(l.xx, 3);
        r.ss8 += roundHalfAway(l.yy, 3);
        r.cs2 += roundHalfAway(l.xy, 3);
    }
    if (r.n < 2)
        return r;
    const double n = r.n;
    r.sxx = r.ccw2 - r.cw * r.cw / n;
    r.syy = r.ss8 - r.s8 * r.s8 / n;
    r.sxy = r.cs2 - r.cw * r.s8 / n;
    const bool xSpread = !allEqual(r.levels, &RegressionLevel::cw) && *r.sxx > 0;
    const bool ySpread = !allEqual(r.levels, &RegressionLevel::mean) && *r.syy > 0;
    if (xSpread && ySpread)
        r.r = roundHalfAway(*r.sxy / std::sqrt(*r.sxx * *r.syy), 3);
    if (!xSpread)
        return r;
    r.b = roundHalfAway(*r.sxy / *r.sxx, 3);
    const double meanCw = roundHalfAway(r.cw / n, 3);
    const double meanS = roundHalfAway(r.s8 / n, 3);
    r.bbc = meanS - meanCw * *r.b;
    if (in.k != 0) {
        r.a = roundHalfAway(*r.b / in.k, 3);
        r.bj = 0.0 - roundHalfAway(*r.bbc / in.k, 3);  // never minus zero
    }
    return r;
}

// --- mix cost ------------------------------------------------------------------------------

QString costLineCaption(int index)
{
    static const char *const captions[15] = {"G1", "G2", "G3", "S1",  "S2",  "S3",  "C1", "C2",
                                             "C3", "C4", "AD1", "AD2", "AD3", "AD4", "AD5"};
    return index >= 0 && index < 15 ? QString::fromLatin1(captions[index]) : QString();
}

QString wonText(double value)
{
    const double whole = roundHalfAway(value, 0);
    if (std::fabs(whole) > 999999)
        return QString(7, u'*');
    QString digits = QString::number(static_cast<qint64>(std::fabs(whole)));
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    if (whole < 0)
        digits.prepend(u'-');
    return digits.size() > 7 ? QString(7, u'*') : digits.rightJustified(7, u' ');
}

CostSheet mixCost(const CostInput &in)
{
    CostSheet s;
    for (int i = 0; i < 15; ++i) {
        const auto n = static_cast<size_t>(i);
        const int width = i < 9 ? 6 : 5;
        const int decimals = i < 10 ? 1 : 2;
        s.quantityText[n] = fixedNumber(in.quantity[n], width, decimals);
        const double q = text::leadingNumber(s.quantityText[n]);
        double c = q * in.price[n];
        if (i < 6) {
            const double own = in.unitMass[n];
            c /= own != 0 ? own : (i < 3 ? 1550.0 : 1500.0);
        }
        s.cost[n] = c;
        s.costText[n] = wonText(c);
        s.total += c;
    }
    s.totalText = wonText(s.total);
    return s;
}

}  // namespace vmz::mix
