#include "aggregate/grading_calc.h"

#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"

#include <algorithm>
#include <cmath>

namespace vmz::aggregate {
namespace {

constexpr int kFineSieves = 7;
constexpr int kCoarseSieves = 9;

// The standard sieve series of the fineness modulus, mm.
constexpr double kStandardSieves[] = {80, 40, 20, 10, 5, 2.5, 1.2, 0.6, 0.3, 0.15};

bool isFine(GradingSheet sheet)
{
    return sheet == GradingSheet::Newgr5 || sheet == GradingSheet::Grade5 || sheet == GradingSheet::Hapsung;
}

double valueAt(const QList<double> &values, int index)
{
    return index < values.size() ? values[index] : 0.0;
}

// The first two characters of the trimmed name, read as a number ("25mm 자갈" -> 25).
double leadingSize(QStringView name)
{
    return text::leadingNumber(QStringView(text::trimBoth(name)).left(2));
}

QList<CurveRow> rowsOfSizes(std::initializer_list<double> sizes)
{
    QList<CurveRow> rows;
    for (double size : sizes)
        rows.append(CurveRow{size, 0, 0, 0});
    return rows;
}

// The band and the FM as items, the verdict words and the failure count of a grading.
void settleVerdict(GradingResult &r, const GradingInput &in)
{
    using documents::ItemState;
    r.band = r.weighed && r.bandJudged ? (r.bandFailures > 0 ? ItemState::Failed : ItemState::Passed) : ItemState::Waiting;
    // The FM is judged as part of the specified grading: without a specification the
    // document shows and prints its FM unjudged.
    r.fmState = r.weighed && r.fmJudged && in.spec ? (r.fmFails ? ItemState::Failed : ItemState::Passed)
                                                   : ItemState::Waiting;
    r.pan_ipdo = documents::verdictWord(r.band, kPass, kFail, QString());
    r.pan_fm = documents::verdictWord(r.fmState, kPass, kFail, QString());
    r.PTOT_PAN = in.itemFlags + r.bandFailures + (r.fmState == ItemState::Failed ? 1 : 0);
    const bool summary = in.sheet == GradingSheet::Grade5 || in.sheet == GradingSheet::Grade25;
    // A sieve certificate's verdict needs its grading judged.
    const documents::Overall overall = summary ? documents::certificateOverall(r.band, {in.items, r.band, r.fmState})
                                               : documents::certificateOverall(r.band, {r.band, r.fmState});
    r.ptot = documents::verdictWord(overall, in.sheet == GradingSheet::Newgr25 ? kCoarseSievePass : kPass, kFail);
}

}  // namespace

QString sieveLimitText(const std::optional<SpecRow> &spec, int position, bool upper, int decimals)
{
    if (!spec || position < 0 || position >= kSpecPositions)
        return {};
    const double sa = spec->SA[size_t(position)], ha = spec->HA[size_t(position)];
    if (!documents::bandGiven(sa, ha))
        return {};
    const double value = upper ? sa : ha;
    return decimals < 0 ? QString::number(value) : QString::number(value, 'f', decimals);
}

QList<CurveRow> curveWithLimits(QList<CurveRow> curve, const QList<double> &UPP, const QList<double> &LOW)
{
    for (int i = 0; i < UPP.size(); ++i) {
        if (i >= curve.size())
            curve.append(CurveRow{});
        curve[i].상한 = UPP[i];
        curve[i].하한 = LOW.value(i);
    }
    curve.removeIf([](const CurveRow &row) { return row.체크기 == 0; });
    return curve;
}

// Whether any row of a curve bears limits. A coarse curve without any still shows and prints
// the passing of every row (without limit lines), as the fine curves do.
bool anyLimits(const QList<CurveRow> &rows)
{
    return std::any_of(rows.cbegin(), rows.cend(), [](const CurveRow &row) { return row.bearsLimits(); });
}

void settleWalk(GradingResult &r, bool fine)
{
    r.walked.clear();
    if (fine) {
        r.walked = r.curve.mid(0, kFineSieves);
    } else {
        for (const CurveRow &row : r.curve) {
            if (!(row.체크기 > 0))
                break;
            r.walked.append(row);
        }
    }
    r.체개수 = int(r.walked.size());
    r.pointRows.clear();
    const bool limited = anyLimits(r.walked);
    for (int k = 0; k < r.walked.size(); ++k)
        if (fine || (k > 0 && (r.walked[k].bearsLimits() || !limited)))
            r.pointRows.append(k);
}

void settleScale(GradingResult &r, bool fine)
{
    r.scaleMax = r.scaleMin = 0;
    if (fine) {
        if (!r.walked.isEmpty()) {
            r.scaleMax = r.walked.first().통과율;
            r.scaleMin = r.walked.last().통과율;
        }
    } else {
        int first = -1;
        for (int k = 0; k < r.walked.size() && first < 0; ++k)
            if (r.walked[k].통과율 > 0)
                first = k;
        if (first >= 0) {
            r.scaleMax = r.walked[first].통과율;
            for (int k = first + 1; k < r.walked.size(); ++k)
                if (r.walked[k].통과율 > 0 && r.walked[k].통과율 < r.scaleMax)
                    r.scaleMin = r.walked[k].통과율;
        }
    }
    r.scalable = r.scaleMax != r.scaleMin;
}

bool isBlend(GradingSheet sheet)
{
    return sheet == GradingSheet::Hapsung || sheet == GradingSheet::Hapsun25;
}

std::optional<double> standardFmSum(const QList<CurveRow> &walked, const QList<double> &p)
{
    // The 1.25 mm row of the sheets is the standard 1.2 mm sieve.
    const auto standardSize = [](double size) { return size == 1.25 ? 1.2 : size; };
    QList<double> sizes;  // of each walked row with a p
    bool anyStandard = false;
    for (int k = 0; k < walked.size() && k < p.size(); ++k) {
        sizes << standardSize(walked[k].체크기);
        anyStandard = anyStandard || std::find(std::begin(kStandardSieves), std::end(kStandardSieves), sizes.last()) !=
                                         std::end(kStandardSieves);
    }
    if (!anyStandard)
        return std::nullopt;
    const double coarsest = *std::max_element(sizes.begin(), sizes.end());
    const double finest = *std::min_element(sizes.begin(), sizes.end());
    double sum = 0;
    for (double sieve : kStandardSieves) {
        if (sieve > coarsest)
            continue;  // above the coarsest row: nothing known to be retained
        if (sieve < finest) {
            sum += 100;
            continue;
        }
        // Its own row, else the nearest coarser one.
        int row = -1;
        for (int k = 0; k < sizes.size(); ++k)
            if (sizes[k] >= sieve && (row < 0 || sizes[k] <= sizes[row]))
                row = k;
        sum += p[row];
    }
    return sum;
}

QString fmText(double sum)
{
    return text::fixedNumber(roundDecimal(roundDecimal(sum, 1) / 100, 2), 4, 2);
}

std::optional<SpecRow> findSpecRow(const QList<SpecRow> &rows, QStringView jCode)
{
    if (text::trimBoth(jCode).isEmpty())
        return std::nullopt;
    for (const SpecRow &row : rows)
        if (text::prefixEquals(row.code, jCode))
            return row;
    return std::nullopt;
}

QList<CurveRow> fineCurveTemplate()
{
    return rowsOfSizes({10, 5, 2.5, 1.25, 0.6, 0.3, 0.15});
}

QList<CurveRow> coarseCurveTemplate()
{
    return rowsOfSizes({50, 40, 25, 20, 13, 10, 5, 2.5, 1.25});
}

int sieveCount(GradingSheet sheet)
{
    return isFine(sheet) ? kFineSieves : kCoarseSieves;
}

double roundDecimal(double value, int decimals)
{
    return text::roundHalfAway(text::roundHalfAway(value, 9), decimals);
}

QString coarseRow3Caption(QStringView agg)
{
    const bool crushed32 = text::containsText(agg, QStringLiteral("부순")) && text::containsText(agg, QStringLiteral("32"));
    return crushed32 ? QStringLiteral("30mm") : QStringLiteral("25mm");
}

QString specHeading(QStringView name)
{
    if (leadingSize(name) > 0)
        return name.toString() + QStringLiteral("굵은 골재");
    return kFineHeading;
}

QString chartDataText(const QList<CurveRow> &rows)
{
    const auto line = [&rows](auto cell) {
        QString out;
        for (const CurveRow &row : rows)
            out += QLatin1Char('\t') + cell(row);
        return out + QStringLiteral("\r\n");
    };
    // A row without a band leaves its limit cells blank: no limit line is drawn through it.
    const auto bound = [](const CurveRow &r, double value) {
        return r.bearsLimits() ? text::fixedNumber(value, 5, 1) : QString();
    };
    return line([](const CurveRow &r) { return text::fixedNumber(std::log10(r.체크기), 4, 1); }) +
           line([&](const CurveRow &r) { return bound(r, r.상한); }) +
           line([&](const CurveRow &r) { return bound(r, r.하한); }) +
           line([](const CurveRow &r) { return text::fixedNumber(r.통과율, 5, 1); });
}

GradingResult gradeSieves(const GradingInput &in)
{
    const bool fine = isFine(in.sheet);
    const int n = sieveCount(in.sheet);
    const QString specName = in.spec ? in.spec->name : QString();
    GradingResult r;

    r.jjong = specHeading(specName);
    for (int i = 0; i < n; ++i) {
        r.UPP.append(in.spec ? in.spec->SA[size_t(i)] : 0.0);
        r.LOW.append(in.spec ? in.spec->HA[size_t(i)] : 0.0);
    }

    // The curve table gets the limits by position, then loses its unsized rows.
    r.curve = curveWithLimits(in.curve, r.UPP, r.LOW);
    for (CurveRow &row : r.curve)
        row.통과율 = 0;

    if (fine) {
        const bool crushed = text::containsText(in.agg, QStringLiteral("부순"));
        r.fmLow = crushed ? 2.3 : 2.0;
        r.fmHigh = crushed ? 3.6 : 3.3;
        r.fmCriterion = crushed ? QStringLiteral("조립율 합부판정기준:2.3이상-3.6이하")
                                : QStringLiteral("조립율 합부판정기준:2.0이상-3.3이하");
    } else {
        r.fmLow = 6;
        r.fmHigh = 8;
    }

    double total = 0;
    for (int i = 0; i <= n; ++i)
        total += valueAt(in.jr, i);
    total = roundDecimal(total, 1);
    r.weighed = total > 0;
    if (!r.weighed) {
        // Nothing weighed: nothing to grade or draw; the verdict waits for the grading.
        settleWalk(r, fine);
        settleVerdict(r, in);
        return r;
    }
    r.시료량 = total;

    // Each passing mass continues from the number its text shows, as the printed table does.
    const bool limited = anyLimits(r.curve);
    double passingMass = total;
    for (int i = 0; i < n; ++i) {
        const QString massText = text::fixedNumber(roundDecimal(passingMass - valueAt(in.jr, i), 1), 7, 1);
        passingMass = text::leadingNumber(massText);
        const double j = roundDecimal(passingMass / total * 100, 1);
        r.t.append(massText);
        r.j.append(j);
        r.p.append(roundDecimal(100 - j, 1));
        r.통과율.append(j);
        // The coarse curve table (and so its chart) holds the rows that bear limits, or
        // every row when none does.
        if (i < r.curve.size())
            r.curve[i].통과율 = fine || !limited || r.curve[i].bearsLimits() ? j : 0.0;
    }

    settleWalk(r, fine);

    // Fineness modulus.
    std::optional<double> sum;
    if (fine) {
        sum = 0;
        for (int i = 0; i < n; ++i)
            *sum += r.p[i];
    } else {
        sum = standardFmSum(r.walked, r.p);
    }
    r.fmJudged = sum.has_value();
    if (r.fmJudged) {
        r.fm = fmText(*sum);
        r.fmValue = text::leadingNumber(r.fm);
        r.fmFails = r.fmValue < r.fmLow || r.fmValue > r.fmHigh;
    }

    // Band: the sieve analysis judges its seven sieves against the limits; the summaries
    // judge the rows the curve walks. A sieve without limits has nothing to be judged by.
    const auto judge = [&r](double passing, double upper, double lower) {
        if (upper + lower <= 0)
            return;
        r.bandJudged = true;
        if (passing > upper || passing < lower)
            ++r.bandFailures;
    };
    if (in.sheet == GradingSheet::Newgr5 || in.sheet == GradingSheet::Hapsung) {
        for (int i = 0; i < n; ++i)
            judge(r.j[i], r.UPP[i], r.LOW[i]);
    } else {
        for (const CurveRow &row : r.walked)
            judge(row.통과율, row.상한, row.하한);
    }
    settleVerdict(r, in);

    settleScale(r, fine);

    if (r.scalable) {
        if (fine) {
            r.chartData = chartDataText(r.curve);
        } else {
            const bool agg25 = text::trimBoth(in.agg).startsWith(QStringLiteral("25"));
            QList<CurveRow> rows;
            for (int k = 0; k < r.curve.size(); ++k) {
                // Record positions 4 and 6 are the 20 and 10 mm rows of the template.
                if (agg25 && (k == 3 || k == 5))
                    continue;
                if (limited ? r.curve[k].bearsLimits() : k < r.walked.size())
                    rows.append(r.curve[k]);
            }
            r.chartData = chartDataText(rows);
        }
    }
    return r;
}

CurveMapping::CurveMapping(GradingSheet sheet, const GradingResult &result, double gridRatio)
    : left_((sheet == GradingSheet::Newgr5 || sheet == GradingSheet::Grade25 ? 882
             : sheet == GradingSheet::Newgr25                               ? 1158
                                                                            : 902) *
            gridRatio),
      width_(220 * gridRatio),
      top_(isBlend(sheet) ? 568 * gridRatio - 65 : sheet == GradingSheet::Newgr25 ? 254 * gridRatio : 488 * gridRatio),
      nominal_(170 * gridRatio),
      span_(result.scaleMax - result.scaleMin)
{
    for (const CurveRow &row : result.walked)
        logSizes_.append(std::log10(row.체크기));
}

double CurveMapping::gridStep() const
{
    return scalable() ? 10 * nominal_ / span_ : 0.0;
}

double CurveMapping::sieveX(int row) const
{
    if (logSizes_.size() < 2 || row < 0 || row >= logSizes_.size())
        return left_;
    const double d1 = logSizes_.first();
    const double dn = logSizes_.last();
    if (d1 == dn)
        return left_;
    return left_ + width_ * (d1 - logSizes_[row]) / (d1 - dn);
}

double CurveMapping::y(double passing) const
{
    return scalable() ? top_ + (100 - passing) * nominal_ / span_ : 0.0;
}

double CurveMapping::passingAt(double y) const
{
    // Needs no division by the span: with equal scale ends every height reads the top.
    return nominal_ > 0 ? 100 - (y - top_) / nominal_ * span_ : 100.0;
}

QString CurveMapping::readoutText(double passing)
{
    return QStringLiteral("통과율:") + text::fixedNumber(passing, 5, 1) + QStringLiteral("%");
}

QVariantMap gradingPrintValues(const GradingResult &r, int rows, const QString &headingName)
{
    QVariantMap v;
    const auto result = [&r](const QVariant &value) { return r.weighed ? value : QVariant(QString()); };
    for (int i = 1; i <= rows; ++i) {
        const QString n = QString::number(i);
        v.insert(QStringLiteral("t") + n, result(r.t.value(i - 1)));
        v.insert(QStringLiteral("j") + n, result(r.j.value(i - 1)));
        v.insert(QStringLiteral("p") + n, result(r.p.value(i - 1)));
        const bool given = documents::bandGiven(r.UPP.value(i - 1), r.LOW.value(i - 1));
        v.insert(QStringLiteral("UPP") + n, documents::limitValue(given, r.UPP.value(i - 1)));
        v.insert(QStringLiteral("LOW") + n, documents::limitValue(given, r.LOW.value(i - 1)));
    }
    v.insert(QStringLiteral("시료량"), result(r.시료량));
    v.insert(QStringLiteral("fm"), r.fm);
    v.insert(QStringLiteral("ptot"), r.ptot);
    v.insert(headingName, r.jjong);
    v.insert(QStringLiteral("체개수"), r.체개수);
    QVariantList d, t, u, l;
    for (const CurveRow &c : r.walked) {
        d << (c.체크기 > 0 ? std::log10(c.체크기) : 0.0);
        t << c.통과율;
        u << documents::limitValue(c.bearsLimits(), c.상한);
        l << documents::limitValue(c.bearsLimits(), c.하한);
    }
    v.insert(QStringLiteral("ch_d"), d);
    v.insert(QStringLiteral("ch_t"), t);
    v.insert(QStringLiteral("ch_u"), u);
    v.insert(QStringLiteral("ch_l"), l);
    return v;
}

}  // namespace vmz::aggregate
