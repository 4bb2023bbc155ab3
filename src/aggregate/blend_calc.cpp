#include "aggregate/blend_calc.h"

#include "platform/text/number_text.h"

namespace vmz::aggregate {

std::optional<GradingResult> gradeBlendPart(GradingSheet sheet, const QList<double> &masses,
                                            const std::optional<SpecRow> &spec, const QList<CurveRow> &curve)
{
    double total = 0;
    for (double m : masses)
        total += m;
    if (roundDecimal(total, 1) == 0)
        return std::nullopt;
    GradingInput in;
    in.sheet = sheet;
    in.jr = masses;
    in.spec = spec;
    in.curve = curve;
    return gradeSieves(in);
}

GradingResult blendGradings(const BlendInput &in)
{
    const bool fine = in.sheet == GradingSheet::Hapsung;
    const int n = sieveCount(fine ? GradingSheet::Newgr5 : GradingSheet::Grade25);
    GradingResult r;
    r.jjong = specHeading(in.spec ? in.spec->name : QString());
    for (int i = 0; i < n; ++i) {
        r.UPP.append(in.spec ? in.spec->SA[size_t(i)] : 0.0);
        r.LOW.append(in.spec ? in.spec->HA[size_t(i)] : 0.0);
    }
    r.curve = curveWithLimits(in.curve, r.UPP, r.LOW);

    for (int i = 0; i < n; ++i) {
        const bool combined = fine || r.UPP[i] + r.LOW[i] > 0;
        const double j =
            combined ? roundDecimal(in.first.value(i) * in.BI / 100 + in.second.value(i) * in.BI1 / 100, 1) : 0.0;
        r.j.append(j);
        r.통과율.append(j);
        r.p.append(combined ? roundDecimal(100 - j, 1) : 0.0);
        if (i < r.curve.size())
            r.curve[i].통과율 = j;
    }
    settleWalk(r, fine);

    double sum = 0;
    if (fine) {
        for (double p : r.p)
            sum += p;
    } else {
        sum = coarseFmSum(r.walked, r.p, in.spec ? in.spec->name : QString(), false);
    }
    r.fm = text::fixedNumber(roundDecimal(roundDecimal(sum, 1) / 100, 2), 4, 2);
    r.fmValue = text::leadingNumber(r.fm);
    r.fmLow = fine ? 2.3 : 6;
    r.fmHigh = fine ? 3.1 : 8;
    r.fmFails = r.fmValue < r.fmLow || r.fmValue > r.fmHigh;
    for (const CurveRow &row : r.walked)
        if (row.통과율 > row.상한 || row.통과율 < row.하한)
            ++r.bandFailures;
    r.ptot = r.fmFails || r.bandFailures > 0 ? kFail : kBlendPass;

    settleScale(r, fine);
    if (r.scalable)
        r.chartData = blendChartData(in.sheet, r.curve);
    return r;
}

QString blendChartData(GradingSheet sheet, const QList<CurveRow> &curve)
{
    if (sheet == GradingSheet::Hapsung)
        return chartDataText(curve);
    QList<CurveRow> rows;
    for (const CurveRow &row : curve)
        if (row.bearsLimits())
            rows.append(row);
    return chartDataText(rows);
}

}  // namespace vmz::aggregate
