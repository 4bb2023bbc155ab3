#include "aggregate/blend_calc.h"

#include "platform/text/number_text.h"

#include <cmath>
#include <tuple>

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

    // Every sieve is combined, limits or not, as the sieve analyses show each sieve's
    // passing; the gravels' FM counts every standard sieve.
    QList<double> fmRetained;
    for (int i = 0; i < n; ++i) {
        const double j = roundDecimal(in.first.value(i) * in.BI / 100 + in.second.value(i) * in.BI1 / 100, 1);
        fmRetained.append(roundDecimal(100 - j, 1));
        r.j.append(j);
        r.통과율.append(j);
        r.p.append(roundDecimal(100 - j, 1));
        if (i < r.curve.size())
            r.curve[i].통과율 = j;
    }
    settleWalk(r, fine);
    // Without a sieve that bears limits the screen draws the passing of every sieve, as the
    // print does.
    if (!fine && r.pointRows.isEmpty())
        for (int k = 1; k < r.walked.size(); ++k)
            r.pointRows.append(k);
    r.weighed = true;

    std::optional<double> sum;
    if (fine) {
        sum = 0;
        for (double p : r.p)
            *sum += p;
    } else {
        sum = standardFmSum(r.walked, fmRetained);
    }
    r.fmLow = fine ? 2.3 : 6;
    r.fmHigh = fine ? 3.1 : 8;
    r.fmJudged = sum.has_value();
    if (r.fmJudged) {
        r.fm = fmText(*sum);
        r.fmValue = text::leadingNumber(r.fm);
        r.fmFails = r.fmValue < r.fmLow || r.fmValue > r.fmHigh;
    }
    for (const CurveRow &row : r.walked) {
        if (!row.bearsLimits())
            continue;  // nothing to judge it by
        r.bandJudged = true;
        if (row.통과율 > row.상한 || row.통과율 < row.하한)
            ++r.bandFailures;
    }
    using documents::ItemState;
    r.band = r.bandJudged ? (r.bandFailures > 0 ? ItemState::Failed : ItemState::Passed) : ItemState::Waiting;
    // As on the sieve certificates: the FM is judged with a specification, and the verdict
    // needs the grading judged.
    r.fmState = r.fmJudged && in.spec ? (r.fmFails ? ItemState::Failed : ItemState::Passed) : ItemState::Waiting;
    r.ptot = documents::verdictWord(documents::certificateOverall(r.band, {r.band, r.fmState}), kBlendPass, kFail);

    settleScale(r, fine);
    // The blend of two gravels without a sieve that bears limits (no specification) is
    // drawn over every sieve, without limit lines, as its screen draws it.
    if (r.scalable)
        r.chartData = !fine && !r.bandJudged ? chartDataText(r.curve) : blendChartData(in.sheet, r.curve);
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

std::optional<QString> shareRefusal(double typed, double other, const QString &typedName, const QString &otherName,
                                    bool typedFirst)
{
    if (!std::isfinite(typed) || typed < 0 || typed > kBlendTotal)
        return QStringLiteral("합성비율 %1 은(는) 0 에서 100 사이로 넣어야 합니다.").arg(typedName);
    if (typed + other > kBlendTotal) {
        const QString first = typedFirst ? typedName : otherName, second = typedFirst ? otherName : typedName;
        const double a = typedFirst ? typed : other, b = typedFirst ? other : typed;
        return QStringLiteral("합성비율 %1 %2 : %3 %4 의 합이 100 을 넘습니다. 두 비율의 합이 100 이 되게 넣으세요.")
            .arg(first, QString::number(a, 'f', 1), second, QString::number(b, 'f', 1));
    }
    return std::nullopt;
}

std::optional<QString> blendShortfall(double BI, double BI1, bool firstWeighed, bool secondWeighed,
                                      const QString &firstName, const QString &secondName)
{
    const QString zero = QStringLiteral("시료량 또는 잔류량을 입력 하세요! 삭제에 들어가서 이 데이타 삭제 하세요!");
    if (!firstWeighed && !secondWeighed)
        return zero;
    for (const auto &[share, weighed, name] :
         {std::tuple{BI, firstWeighed, firstName}, std::tuple{BI1, secondWeighed, secondName}})
        if (share > 0 && !weighed)
            return name + QStringLiteral(": ") + zero;
    if (roundDecimal(BI + BI1, 1) != kBlendTotal)
        return QStringLiteral("합성비율 (%1 : %2) 의 합이 100 이 아니어서 합성하지 않았습니다: %3 : %4")
            .arg(firstName, secondName, QString::number(BI, 'f', 1), QString::number(BI1, 'f', 1));
    return std::nullopt;
}

}  // namespace vmz::aggregate
