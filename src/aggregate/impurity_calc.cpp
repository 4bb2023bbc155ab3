/*
 * Judges four aggregate tests: clay, washing, a loss test by grading class, and a
 * lighter-or-darker comparison. Clay and washing take the same path, from percentages per run
 * through the mean to twoRunVerdict, and a before mass of 0 in run 2 makes them one-run tests. For
 * the loss test, losClassFill and losBoxFill supply standard masses and tolerances from the class
 * table, while judgeLos checks the measured masses against the fractions in the record it is
 * given. No state is kept between calls.
 */
#include "aggregate/impurity_calc.h"

#include "aggregate/reading_checks.h"
#include "platform/text/number_text.h"

#include <cmath>
#include <tuple>

namespace vmz::aggregate {
namespace {

using text::fixedNumber;
using text::roundHalfAway;

double percentOf(double part, double whole)
{
    // Multiplied first: 5.5 of 2000 is 0.275 %, not the 0.27499... that dividing first gives.
    return whole == 0 ? 0.0 : part * 100.0 / whole;
}

// Run 1 alone when run 2 was not done, else the mean of both.
double meanOf(double run1, double run2, bool twoRuns)
{
    return twoRuns ? (run1 + run2) / 2.0 : run1;
}

// The verdict of a two-run test: judged when run 1 is weighed, run 2 too when it was done,
// and no after-test mass is above its before-test one.
QString twoRunVerdict(double before1, double after1, double before2, double after2, double judged, double limit)
{
    const bool consistent = !contradicts(before1, after1) && !contradicts(before2, after2);
    // Run 2 counts as not done by its before mass alone. Once that is entered, a missing after
    // mass holds the verdict back instead of falling back to run 1.
    const bool complete = before1 > 0 && after1 > 0 && (before2 == 0 || after2 > 0);
    return itemVerdict(complete && consistent, limit, judged <= limit, kImpurityPass, kImpurityFail);
}

// The grading classes of the standard, fraction 1 the finest: 1 5-2.5, 2 10-5, 3 13-10,
// 4 20-13, 5 25-20, 6 40-25, 7 50-40, 8 65-50, 9 80-65 mm.
std::array<LosClass, 7> losClasses()
{
    // Fractions not listed stay at zero mass and zero tolerance, which the rest of the code reads
    // as not part of the class.
    const auto f = [](std::initializer_list<std::tuple<int, double, double>> entries) {
        LosFractions out{};
        for (const auto &[fraction, mass, tolerance] : entries)
            out[size_t(fraction - 1)] = {mass, tolerance};
        return out;
    };
    // The number after the fractions is the tolerance of the total mass, not the sum of theirs:
    // class A allows 10 on 5000, where its fractions add up to 70.
    return {{
        {QChar(u'A'), f({{3, 1250, 10}, {4, 1250, 10}, {5, 1250, 25}, {6, 1250, 25}}), 10, "12", "500"},
        {QChar(u'B'), f({{3, 2500, 10}, {4, 2500, 10}}), 10, "11", "500"},
        {QChar(u'C'), f({{1, 2500, 10}, {2, 2500, 10}}), 10, "8", "500"},
        {QChar(u'D'), f({{1, 5000, 10}}), 10, "6", "500"},
        {QChar(u'E'), f({{7, 5000, 50}, {8, 2500, 50}, {9, 2500, 50}}), 100, "12", "1000"},
        {QChar(u'F'), f({{6, 5000, 25}, {7, 5000, 50}}), 75, "12", "1000"},
        {QChar(u'G'), f({{5, 5000, 25}, {6, 5000, 25}}), 50, "12", "1000"},
    }};
}

}  // namespace

double shownNumber(double value, int width, int decimals)
{
    // Formats and reads back, so that further arithmetic starts from the number on the page.
    return text::leadingNumber(fixedNumber(value, width, decimals));
}

double massAfter(double before, double percent)
{
    // Turns percentOf around: 500 before at a loss of 2 % leaves 490.
    return before - before * percent / 100.0;
}

QString percentText(double value)
{
    return fixedNumber(value, 4, 2);
}

QString lossMassText(double grams)
{
    const QString shown = fixedNumber(grams, 4, 1);
    // Width 4 holds up to 99.9. A text with an asterisk in it is dropped for one set at width 12
    // and trimmed, so a larger loss such as 123.4 can still be read.
    return shown.contains(u'*') ? fixedNumber(grams, 12, 1).trimmed() : shown;
}

ClayResult judgeClay(const ClayRuns &runs, double limit)
{
    ClayResult r;
    r.K1 = roundHalfAway(percentOf(runs.before1 - runs.after1, runs.before1), 2);
    r.K2 = roundHalfAway(percentOf(runs.before2 - runs.after2, runs.before2), 2);
    r.C1 = runs.before1 - runs.after1;
    r.C2 = runs.before2 - runs.after2;
    const bool two = runs.before2 != 0;
    r.meanBefore = meanOf(runs.before1, runs.before2, two);
    r.meanAfter = meanOf(runs.after1, runs.after2, two);
    // The runs are rounded to two decimals but their mean is not: 0.25 and 0.26 give 0.255, which
    // is above a limit of 0.25.
    r.meanK = meanOf(r.K1, r.K2, two);
    r.weighed1 = runs.before1 > 0 && runs.after1 > 0;
    r.weighed2 = runs.before2 > 0 && runs.after2 > 0;
    r.complete = r.weighed1 && (!two || r.weighed2);
    r.verdict = twoRunVerdict(runs.before1, runs.after1, runs.before2, runs.after2, r.meanK, limit);
    return r;
}

WashResult judgeWashing(const WashRuns &runs, double limit)
{
    WashResult r;
    const bool two = runs.before2 != 0;
    r.L1 = runs.before1 - runs.after1;
    r.R1 = percentOf(runs.before1 - runs.after1, runs.before1);
    r.S1 = percentOf(runs.residue1, runs.before1);
    if (two) {
        r.L2 = runs.before2 - runs.after2;
        r.R2 = percentOf(runs.before2 - runs.after2, runs.before2);
        r.S2 = percentOf(runs.residue2, runs.before2);
    }
    r.meanBefore = meanOf(runs.before1, runs.before2, two);
    r.meanAfter = meanOf(runs.after1, runs.after2, two);
    r.meanL = meanOf(r.L1, r.L2, two);
    r.meanR = meanOf(r.R1, r.R2, two);
    r.meanResidue = meanOf(runs.residue1, runs.residue2, two);
    r.meanS = meanOf(r.S1, r.S2, two);
    r.P1 = fixedNumber(r.meanBefore, 7, 1);
    r.P2 = fixedNumber(r.meanAfter, 7, 1);
    r.P3 = lossMassText(r.meanL);
    r.P4 = fixedNumber(r.meanR, 4, 2);
    r.P5 = fixedNumber(r.meanResidue, 4, 1);
    r.P6 = fixedNumber(r.meanS, 4, 2);
    // Unlike the clay test, this one judges the mean as printed: 1.004 reads as 1.00 and meets a
    // limit of 1.
    r.judged = text::leadingNumber(r.P4);
    r.weighed1 = runs.before1 > 0 && runs.after1 > 0;
    r.weighed2 = runs.before2 > 0 && runs.after2 > 0;
    r.complete = r.weighed1 && (!two || r.weighed2);
    r.verdict = twoRunVerdict(runs.before1, runs.after1, runs.before2, runs.after2, r.judged, limit);
    return r;
}

std::optional<LosClass> losClass(const QString &dung)
{
    // Case and surrounding spaces do not matter, but a second character makes the class unknown.
    const QString letter = dung.trimmed().toUpper();
    if (letter.size() != 1)
        return std::nullopt;
    for (const LosClass &c : losClasses())
        if (c.letter == letter.front())
            return c;
    return std::nullopt;
}

LosFractions losClassFill(const QString &dung)
{
    const std::optional<LosClass> c = losClass(dung);
    // An unknown class gives all-zero fractions, so filling from it clears the boxes.
    return c ? c->fractions : LosFractions{};
}

LosFractions losBoxFill(const QString &dung, int box, LosFractions current)
{
    if (box < 1 || box > kLosFractions)
        return current;
    const LosFractions fill = losClassFill(dung);
    // Boxes count from 1 and the array from 0. Box 3 under class A takes 1250 with tolerance 10
    // and leaves the others as they were; a box the class does not use is set to zero.
    current[size_t(box - 1)] = fill[size_t(box - 1)];
    for (int k = 1; k <= kLosFractions; ++k) {
        // Box 1 is class D's only fraction; box 2 keeps fraction 1, the other one of class C.
        const bool cleared = (box == 1 && k != 1) || (box == 2 && k > 2);
        if (cleared)
            current[size_t(k - 1)] = {};
    }
    return current;
}

LosMasses generateLosMasses(const LosFractions &fractions, const std::function<double()> &uniform)
{
    LosMasses g{};
    for (int k = 0; k < kLosFractions; ++k) {
        // The parity of the digit picks the side, above or below the standard mass. A fraction
        // without a standard mass still uses up this draw, so the sequence taken from uniform()
        // depends on which fractions are filled.
        const int digit = int(10.0 * uniform());
        const double side = digit % 2 == 0 ? -0.8 : 0.8;
        const LosFraction &f = fractions[size_t(k)];
        // For draws from 0 to 1 the offset is 0.8 to 0.808 of the tolerance, so the mass stays
        // within it: 1250 with tolerance 10 gives 1258.00 to 1258.08, or 1241.92 to 1242.00.
        if (f.standard > 0)
            g[size_t(k)] = f.standard + (1.0 + uniform() / 100.0) * f.tolerance * side;
    }
    return g;
}

LosResult judgeLos(const LosRecord &record)
{
    LosResult r;
    for (int k = 0; k < kLosFractions; ++k) {
        r.W_10 += record.fractions[size_t(k)].tolerance;
        r.wea10 += record.fractions[size_t(k)].standard;
        r.ggswt1 += record.before[size_t(k)];
    }
    const std::optional<LosClass> c = losClass(record.dung);
    if (c) {
        // The class's own total tolerance replaces the sum taken in the loop, which remains only
        // when the class is unknown.
        r.W_10 = c->totalTolerance;
        r.printdung = c->printdung;
        r.printspin = c->printspin;
    }
    r.totalMassText = fixedNumber(r.wea10, 5, 0);
    r.totalToleranceText = fixedNumber(r.W_10, 10, 0).trimmed();
    r.beforeText = fixedNumber(r.ggswt1, 6, 1);
    r.lossText = fixedNumber(0, 4, 1);
    // This return also protects the division by ggswt1 further down; the texts set so far are
    // already complete.
    if (r.ggswt1 <= 0)
        return r;

    r.v_G6 = text::leadingNumber(record.agg);
    for (int k = 0; k < kLosFractions; ++k) {
        const double m = record.fractions[size_t(k)].standard;
        if (m > 0)
            r.shares[size_t(k)] = fixedNumber(m / r.wea10 * 100.0, 6, 1);
    }
    if (r.wea10 > 0)
        r.share10 = fixedNumber(r.wea10 / r.wea10 * 100.0, 6, 1);
    // Equal to a bound is inside; compared in hundredths of a gram, as the masses are kept.
    const auto outsideOf = [](double mass, double standard, double tolerance) {
        // A mass of 1260.00 on 1250 with tolerance 10 compares 1000 with 1000 and is inside;
        // 1260.01 gives 1001 and is outside.
        return std::llround(std::abs(mass - standard) * 100) > std::llround(tolerance * 100);
    };
    // The list holds indexes from 0. A mass in a fraction without a standard is not listed, but it
    // still counts in ggswt1 and so in the check of the total. Neither check holds back the
    // verdict.
    for (int k = 0; k < kLosFractions; ++k) {
        const LosFraction &f = record.fractions[size_t(k)];
        if (f.standard > 0 && outsideOf(record.before[size_t(k)], f.standard, f.tolerance))
            r.outside.append(k);
    }
    r.totalOutside = r.wea10 > 0 && outsideOf(r.ggswt1, r.wea10, r.W_10);
    // Without the mass retained after the test, or with one above the masses before it, there
    // is no loss to judge.
    if (record.after <= 0 || contradicts(r.ggswt1, record.after))
        return r;
    r.judged = true;
    // The loss is judged after rounding: 5000 before and 3748 after is 25.04 %, which becomes 25.0
    // and meets a limit of 25.
    r.v_G1 = roundHalfAway((r.ggswt1 - record.after) / r.ggswt1 * 100.0, 1);
    r.verdict = itemVerdict(true, record.limit, r.v_G1 <= record.limit, kImpurityPass, kImpurityFail);
    r.lossText = fixedNumber(r.v_G1, 4, 1);
    return r;
}

double losAfterMass(const LosMasses &before, double loss)
{
    double total = 0;
    for (double g : before)
        total += g;
    // Goes back from a loss to the mass judgeLos would need: a total of 5000 at 25 % gives 3750.
    return massAfter(total, loss);
}

YugiResult judgeYugi(const QString &code1, const QString &code2)
{
    // Only the numbers 1 and 2 record a run. Both runs must be 1 to pass, so a single 2 fails the
    // test, while a 2 beside an unrecorded run gives no verdict yet.
    const auto run = [](const QString &code) {
        const double value = text::leadingNumber(code);
        if (value == 1)
            return YugiRun{1, kLighter};
        if (value == 2)
            return YugiRun{2, kDarker};
        return YugiRun{};
    };
    YugiResult r{run(code1), run(code2), {}};
    // The verdict waits for both runs: a run not recorded is not a darker one.
    if (r.run1.option != 0 && r.run2.option != 0)
        r.pan3 = r.run1.option == 1 && r.run2.option == 1 ? kImpurityPass : kImpurityFail;
    return r;
}

}  // namespace vmz::aggregate
