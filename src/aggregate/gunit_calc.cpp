/*
 * Turns the weighings of one or two runs into unit mass, solid volume and voids, sets them as
 * fourteen texts and judges two of them against lower limits. Each run is worked out alone by
 * gunitRun, and computeGunit then averages and judges. The back-calculation goes the other way and
 * shares the rounded container factor, so both directions use the same F.
 */
#include "aggregate/gunit_calc.h"

#include "aggregate/density_calc.h"
#include "aggregate/reading_checks.h"
#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::aggregate {
namespace {

using text::roundHalfAway;

double factor(double wunit, double water)
{
    return water == 0 ? 0.0 : roundHalfAway(wunit / water, 4);
}

}  // namespace

double gunitFallbackTemperature(double wat_on)
{
    return fallbackTemperature(DensityMethod::Coarse, wat_on);
}

GunitRunResult gunitRun(const GunitRun &run)
{
    GunitRunResult r;
    // An empty container of 0 is a scale tared with it; a water or sample mass of 0 is none.
    r.calibrated = run.cwwt > run.cwt;
    r.filled = r.calibrated && run.gcsw > run.cwt;
    r.solidKnown = r.filled && run.biju > 0;
    r.B = run.cwwt - run.cwt;
    r.F = factor(run.wunit, r.B);
    r.M = roundHalfAway((run.gcsw - run.cwt) * r.F, 3);
    r.Ms = roundHalfAway(r.M * (1 + run.hubsu / 100), 3);
    // With M 1.560, biju 2.60 and hubsu 1 this is 0.6 x 101 = 60.6, which leaves voids of 39.4.
    // Without a density the voids come out as 100, so solidKnown has to be asked before either is
    // used.
    r.solid = run.biju == 0 ? 0.0 : roundHalfAway(r.M / run.biju * (100 + run.hubsu), 1);
    r.voids = roundHalfAway(100 - r.solid, 1);
    return r;
}

GunitResult computeGunit(const std::array<GunitRun, 2> &runs, double gibiju, double gihub)
{
    GunitResult out;
    out.twoRuns = runs[1].cwwt != 0;
    out.run[0] = gunitRun(runs[0]);
    if (out.twoRuns)
        out.run[1] = gunitRun(runs[1]);

    const GunitRun &a = runs[0];
    const GunitRun &b = runs[1];
    const GunitRunResult &x = out.run[0];
    const GunitRunResult &y = out.run[1];
    // The order of the rows is the numbering of P, and the verdicts below pick Ms and the solid
    // volume by index 9 and 12. The water unit mass stands in two rows, at different decimals.
    const struct {
        double one, two;
        int width1, decimals1, width2, decimals2;
    } texts[14] = {
        {a.cwwt, b.cwwt, 6, 3, 6, 3},   {a.cwt, b.cwt, 6, 3, 6, 3},     {x.B, y.B, 6, 3, 6, 3},
        {a.wat_on, b.wat_on, 4, 1, 4, 1}, {a.wunit, b.wunit, 6, 2, 7, 5}, {x.F, y.F, 8, 2, 8, 4},
        {a.gcsw, b.gcsw, 6, 2, 6, 2},   {x.M, y.M, 6, 1, 6, 3},         {a.hubsu, b.hubsu, 4, 2, 4, 2},
        {x.Ms, y.Ms, 6, 1, 6, 3},       {a.biju, b.biju, 4, 2, 4, 2},   {a.wunit, b.wunit, 5, 1, 5, 1},
        {x.solid, y.solid, 4, 1, 4, 1}, {x.voids, y.voids, 4, 1, 4, 1},
    };
    for (int i = 0; i < 14; ++i) {
        const auto &t = texts[i];
        out.P[size_t(i)] = out.twoRuns ? text::fixedNumber((t.one + t.two) / 2, t.width2, t.decimals2)
                                       : text::fixedNumber(t.one, t.width1, t.decimals1);
    }
    // Judged once every run of the document is weighed (and, for the solid volume, has its
    // density), with no container heavier empty than filled.
    out.massJudged = x.filled && (!out.twoRuns || y.filled);
    out.solidJudged = x.solidKnown && (!out.twoRuns || y.solidKnown);
    // The comparison uses the number as shown: a one-run Ms of 1.576 is judged as 1.6, while two
    // runs are judged at three decimals.
    out.PAN = itemVerdict(out.massJudged, gibiju, text::leadingNumber(out.P[9]) >= gibiju, kGunitGood, kGunitNoGood);
    out.PAN1 = itemVerdict(out.solidJudged, gihub, text::leadingNumber(out.P[12]) >= gihub, kGunitGood, kGunitNoGood);
    return out;
}

std::optional<double> gunitSampleBackCalc(const GunitRun &run, double gunit)
{
    const double F = factor(run.wunit, run.cwwt - run.cwt);
    if (F == 0 || run.hubsu == -100)
        return std::nullopt;
    // With wunit 1, cwwt 12 and cwt 2, F is 0.1; a gunit of 1.515 at hubsu 1 then gives 1.5 / 0.1
    // + 2 = 17.
    const double gcsw = gunit / (1 + run.hubsu / 100) / F + run.cwt;
    if (!std::isfinite(gcsw) || gcsw < 0)
        return std::nullopt;
    return gcsw;
}

}  // namespace vmz::aggregate
