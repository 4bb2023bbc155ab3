/*
 * Recomputes a concrete load with its water-cement ratio corrected, and studies the loads of a
 * period. siteImport() sums the ticked batches into thirteen slots and adds the register's slump
 * and strengths; siteRecompute() takes such slots, merges them into material rows and moves a
 * water correction between sand and water. siteAnalysis() and siteChart() each work from the
 * period's W/C and strength rows, one for statistics and a fitted line, the other for sorted
 * points, axes and data text; siteTrend() fits a line to such points. The functions share helpers
 * but no state.
 */
#include "concrete/site_wc_calc.h"

#include "concrete/measured_mean.h"
#include "concrete/premium_factor.h"
#include "platform/text/number_text.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <bit>
#include <cmath>

namespace vmz::concrete {

using text::roundHalfAway;

namespace {

// A number's bits: equal bits, equal rounding and text (0 and −0, alike as numbers, are not).
quint64 bitsOf(double value)
{
    return std::bit_cast<quint64>(value);
}

// The merge of the plant's slots into the page's rows: both gravels in G1, the three sands in
// S1, the three binders in C1, both waters in W1; the admixtures stay apart.
SiteSlots merged(const SiteSlots &q)
{
    // The slots folded into another stay 0, so siteRecompute() passes over them as rows without a
    // set weight.
    SiteSlots m{};
    m[0] = q[0] + q[1];
    m[2] = q[2] + q[3] + q[4];
    m[5] = q[5] + q[6] + q[7];
    m[8] = q[8] + q[9];
    m[10] = q[10];
    m[11] = q[11];
    m[12] = q[12];
    return m;
}

double number(const QVariantMap &row, const char *name)
{
    const QVariant v = row.value(QLatin1String(name));
    // A value may arrive as text or as a number; a missing column is an invalid variant and reads
    // 0.
    return v.typeId() == QMetaType::QString ? text::leadingNumber(v.toString()) : v.toDouble();
}

bool ticked(const QVariantMap &row)
{
    const QVariant v = row.value(QStringLiteral("chk"));
    // QVariant::toBool() takes a text such as "0.0" or " 0" as true, so texts are read as numbers
    // instead.
    return v.typeId() == QMetaType::QString ? text::leadingNumber(v.toString()) != 0 : v.toBool();
}

// The batch columns summed into su1 to su13 (S3 has none).
constexpr const char *kBatchSlots[kSiteSlots] = {"g1", "g2", "s1", "s2", nullptr, "c1", "c2", "c3",
                                                 "w1", "w2", "ad1", "ad2", "ad3"};

}  // namespace

double nominalSlump(const QString &type)
{
    return text::leadingNumber(type.trimmed().right(3));
}

std::optional<SiteRecompute> siteRecompute(const SiteLoad &load, WaterCorrection mode, double specifiedSa)
{
    if (load.m3 == 0)
        return std::nullopt;
    SiteRecompute r;
    r.nominalSlump = nominalSlump(load.type);
    // Two ways to find the water to move: from the slump's deviation, or from the differences of
    // the sand percentages.
    if (mode == WaterCorrection::BySlump) {
        // A load whose slump was not measured gets no slump correction.
        const double d = load.sl == 0 ? 0 : load.sl - r.nominalSlump;
        const double base = load.su[8] / (1 + load.pyo / 100) + load.su[9] / (1 + load.ipa / 100);
        // Moves 1.2 % of the base for every 10 of slump above nominal: 170 against 150 with a base
        // of 160 gives 2 × 0.012 × 160 = 3.84. A slump below nominal makes the correction
        // negative.
        r.correction = d / 10 * 0.012 * base;
    } else {
        // Each sand counts with its own difference: 400 of the first sand with ps1 5 and pyo 4
        // adds 4.
        r.correction = load.su[2] * (load.ps1 - load.pyo) / 100 + load.su[3] * (load.ps2 - load.ipa) / 100;
    }
    const SiteSlots s = merged(load.si);
    const SiteSlots w = merged(load.su);
    r.actual = w;
    // What leaves the sand row enters the water row, so the total mass is unchanged. The weighed
    // values in w stay uncorrected for the rows below.
    r.actual[2] -= r.correction;
    r.actual[8] += r.correction;
    for (int k = 0; k < kSiteSlots; ++k) {
        SiteSlotRow &row = r.rows[size_t(k)];
        row.set = s[size_t(k)];
        row.weighed = w[size_t(k)];
        // A row without a set weight has nothing to deviate from, and the percentage would divide
        // by 0.
        if (row.set == 0)
            continue;
        row.actual = r.actual[size_t(k)];
        // A positive error means too little was weighed: set 800 and actual 792 give 8 and 1.00 %.
        row.error = roundHalfAway(row.set - row.actual, 0);
        row.errorPercent = roundHalfAway((row.set - row.actual) / row.set * 100, 2);
    }
    if (s[5] != 0)
        r.setWc = s[8] / s[5] * 100;
    // Uses the corrected water but the weighed binder, which the correction does not touch: 168.84
    // over 340 is 49.66 %, and wc1 holds 49.7.
    if (w[5] != 0) {
        r.actualWc = r.actual[8] / w[5] * 100;
        r.wc1 = roundHalfAway(*r.actualWc, 1);
    }
    r.sa1 = roundHalfAway(specifiedSa, 1);
    return r;
}

const SpecifiedMix *specifiedMix(const QList<SpecifiedMix> &mixes, double msx, const QString &sno)
{
    const SpecifiedMix *first = nullptr;
    for (const SpecifiedMix &m : mixes) {
        if (m.msx != msx)
            continue;
        // The code decides only among mixes of the same msx. The result points into `mixes`, so
        // the list must outlive it and stay unchanged while it is used.
        if (m.code.trimmed() == sno.trimmed())
            return &m;
        // Kept as the fallback for when no code matches.
        if (!first)
            first = &m;
    }
    return first;
}

double siteStrengthMean(double s281, double s282, double s283)
{
    return measuredMean({s281, s282, s283}, 1).value_or(0);
}

std::optional<SiteAnalysis> siteAnalysis(const QList<SitePeriodRow> &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    SiteAnalysis a;
    a.n = int(rows.size());
    double sum = 0;
    for (const SitePeriodRow &r : rows)
        sum += r.xave;
    a.avr = sum / a.n;
    double squares = 0;
    for (const SitePeriodRow &r : rows)
        squares += (r.xave - a.avr) * (r.xave - a.avr);
    // Divides by n, not n − 1: strengths 24 and 26 give mean 25, deviation 1 and variation 4 %.
    a.stDev = std::sqrt(squares / a.n);
    if (a.avr != 0) {
        a.variation = a.stDev / a.avr * 100;
        // hal2 is the second premium term alone, hal1 the larger of both; at a variation of 4 %
        // they agree at about 1.074, as the first term is only 0.966. Either can be empty when a
        // denominator is not above 0.
        a.hal2 = premiumTerms(*a.variation).second;
        a.hal1 = premiumFactor(*a.variation);
    }

    // Counts only the rows usable for the fit, so it can be smaller than a.n.
    int n = 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    // A period's thousands of rows take a few hundred W/C and strength values: each term is
    // rounded once (rounding to decimals is the costly step).
    struct Terms {
        double x, xx;
    };
    QHash<quint64, Terms> ofWc;
    QHash<std::pair<quint64, quint64>, double> ofPair;
    for (const SitePeriodRow &r : rows) {
        // Leaves out rows without a strength or a ratio; a wc1 of 0 would also divide by zero
        // below.
        if (!(r.wc1 > 0 && r.xave > 0))
            continue;
        auto t = ofWc.constFind(bitsOf(r.wc1));
        if (t == ofWc.cend()) {
            // Turns W/C in percent into C/W: 48.5 gives 2.062. The square is taken from this
            // rounded value, 4.251844, and rounded again to 4.252.
            const double x = roundHalfAway(100 / r.wc1, 3);
            t = ofWc.insert(bitsOf(r.wc1), {x, roundHalfAway(x * x, 3)});
        }
        const double x = t->x;
        // Keyed by the rounded C/W, so different ratios that round to the same C/W share one
        // product.
        const std::pair<quint64, quint64> pair{bitsOf(x), bitsOf(r.xave)};
        auto xy = ofPair.constFind(pair);
        if (xy == ofPair.cend())
            xy = ofPair.insert(pair, roundHalfAway(x * r.xave, 3));
        ++n;
        sx += x;
        sy += r.xave;
        sxx += t->xx;
        sxy += *xy;
    }
    if (n >= 2) {
        // With a single C/W in all rows this is 0 and no line can be fitted; the fit and formula
        // are then not set.
        const double dxx = sxx - sx * sx / n;
        // The sums are of 3-decimal terms: a spread below that is no spread.
        if (std::abs(dxx) > 1e-9) {
            SiteFit f;
            f.n = n;
            f.slope = roundHalfAway((sxy - sx * sy / n) / dxx, 3);
            f.meanX = roundHalfAway(sx / n, 3);
            f.meanY = roundHalfAway(sy / n, 3);
            // Taken from the rounded means and slope, so it can be recalculated from the figures
            // kept in the fit: points (2.0, 24) and (2.5, 29) give slope 10, means 2.25 and 26.5,
            // intercept 4.
            f.intercept = f.meanY - f.meanX * f.slope;
            a.fit = f;
            a.formula = siteFormula(f.slope, f.intercept);
        }
    }
    return a;
}

QString siteFormula(double slope, double intercept)
{
    return QStringLiteral("W/C비공식:F28=") + text::fixedNumber(slope, 5, 1) + QStringLiteral("x C/W +")
           + text::fixedNumber(intercept, 6, 1);
}

std::optional<SiteChart> siteChart(const QList<SitePeriodRow> &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    SiteChart c;
    for (const SitePeriodRow &r : rows)
        c.points.append({r.wc1, r.xave});
    // Stable, so points of equal W/C keep the order of the rows; the axis bounds below read the
    // first and last point and rely on this sort.
    std::stable_sort(c.points.begin(), c.points.end(),
                     [](const SiteChartPoint &a, const SiteChartPoint &b) { return a.wc < b.wc; });
    // Cuts a strength down to a multiple of 5: 27.4 becomes 27, then 25. As the first point's
    // strength it sets the upper bound to 30.
    const auto lowered = [](double strength) {
        const double t = std::trunc(strength);
        return t - std::fmod(t, 5);
    };
    c.x.min = std::trunc(c.points.first().wc) - 5;
    c.x.max = std::trunc(c.points.last().wc) + 5;
    c.y.max = lowered(c.points.first().rr) + 5;
    c.y.min = lowered(c.points.last().rr) - 5;
    // Each value written out once: a period's points take a few hundred of them.
    QHash<quint64, QByteArray> wcTexts, rrTexts;
    // The two tables must stay apart: the key holds only the value, while ratios are written with
    // two decimals and strengths with one.
    const auto textOf = [](QHash<quint64, QByteArray> &known, double value, int decimals) {
        auto it = known.constFind(bitsOf(value));
        if (it == known.cend())
            it = known.insert(bitsOf(value), text::fixedNumber(value, 5, decimals).toLatin1());
        return *it;
    };
    QByteArray xs, ys;
    // Six for each point, a tab and five characters, plus two for the line end.
    xs.reserve(c.points.size() * 6 + 2);
    ys.reserve(c.points.size() * 6 + 2);
    for (const SiteChartPoint &p : c.points) {
        xs += '\t';
        xs += textOf(wcTexts, p.wc, 2);
        ys += '\t';
        ys += textOf(rrTexts, p.rr, 1);
    }
    // Two lines, ratios first and strengths second, each value led by a tab, so the columns of
    // both lines pair up.
    c.dataText = xs + "\r\n" + ys + "\r\n";
    return c;
}

std::optional<SiteTrend> siteTrend(const QList<SiteChartPoint> &points)
{
    const int n = int(points.size());
    if (n < 2)
        return std::nullopt;
    // Fits strength against W/C itself, where siteAnalysis() uses its inverse, so the two slopes
    // cannot be compared.
    double mx = 0, my = 0;
    for (const SiteChartPoint &p : points) {
        mx += p.wc;
        my += p.rr;
    }
    mx /= n;
    my /= n;
    double sxx = 0, sxy = 0;
    for (const SiteChartPoint &p : points) {
        sxx += (p.wc - mx) * (p.wc - mx);
        sxy += (p.wc - mx) * (p.rr - my);
    }
    // Points that all share one W/C have no slope.
    if (!(sxx > 0))
        return std::nullopt;
    const double slope = sxy / sxx;
    return SiteTrend{slope, my - slope * mx};
}

int registerMinutes(const QString &time)
{
    const QString t = time.trimmed();
    // Reads only the first two and last two characters, whatever stands between: "08:45" gives 8 ×
    // 60 + 45 = 525.
    return int(text::leadingNumber(t.left(2))) * 60 + int(text::leadingNumber(t.right(2)));
}

MinuteWindow registerWindow(const QString &time)
{
    const int t = registerMinutes(time);
    return {t - 5, t + 5};
}

std::optional<QVariantMap> siteImport(const QList<QVariantMap> &weighed, const QList<QVariantMap> &set,
                                      const RegisterRow &reg)
{
    const QVariantMap *first = nullptr;
    double m3 = 0;
    SiteSlots su{}, si{};
    for (const QVariantMap &row : weighed) {
        // An unticked batch adds nothing to the sums and cannot become the row that supplies the
        // document's single values.
        if (!ticked(row))
            continue;
        if (!first)
            first = &row;
        m3 += number(row, "m3");
        const QString bno = row.value(QStringLiteral("bno")).toString().trimmed();
        const QVariantMap *setRow = nullptr;
        // The first set row with the same bno counts; a batch without one still adds its weighed
        // amounts, but nothing to the set sums.
        for (const QVariantMap &s : set) {
            if (s.value(QStringLiteral("bno")).toString().trimmed() == bno) {
                setRow = &s;
                break;
            }
        }
        for (int k = 0; k < kSiteSlots; ++k) {
            if (!kBatchSlots[k])
                continue;
            su[size_t(k)] += number(row, kBatchSlots[k]);
            if (setRow)
                si[size_t(k)] += number(*setRow, kBatchSlots[k]);
        }
    }
    if (!first)
        return std::nullopt;

    QVariantMap doc;
    const QVariantMap &f = *first;
    for (const char *name : {"msx", "sno", "type", "cno", "time"})
        doc.insert(QLatin1String(name), f.value(QLatin1String(name)).toString().trimmed());
    // Replaces the text msx stored by the loop above with its number.
    doc.insert(QStringLiteral("msx"), number(f, "msx"));
    doc.insert(QStringLiteral("cdate"), f.value(QStringLiteral("date")).toDate());
    doc.insert(QStringLiteral("nap"), reg.hyun.trimmed());
    doc.insert(QStringLiteral("cman"), reg.cman.trimmed());
    doc.insert(QStringLiteral("sl"), reg.slump);
    doc.insert(QStringLiteral("m3"), m3);
    doc.insert(QStringLiteral("s281"), reg.str281);
    doc.insert(QStringLiteral("s282"), reg.str282);
    doc.insert(QStringLiteral("s283"), reg.str283);
    doc.insert(QStringLiteral("xave"), siteStrengthMean(reg.str281, reg.str282, reg.str283));
    doc.insert(QStringLiteral("pyo"), number(f, "sms1"));
    doc.insert(QStringLiteral("ipa"), number(f, "sms2"));
    // ps1 and ps2 start from the same batch values as pyo and ipa, so each pair begins without a
    // difference.
    doc.insert(QStringLiteral("ps1"), number(f, "sms1"));
    doc.insert(QStringLiteral("ps2"), number(f, "sms2"));
    doc.insert(QStringLiteral("pg1"), number(f, "smg1"));
    doc.insert(QStringLiteral("pg2"), number(f, "smg2"));
    // The plant names a sand's 5 mm residue after the sand and a gravel's passing after the
    // gravel; the document names each share after the size found in the other material.
    doc.insert(QStringLiteral("g1s1"), number(f, "s1g1"));
    doc.insert(QStringLiteral("g2s2"), number(f, "s2g2"));
    doc.insert(QStringLiteral("s1g1"), number(f, "g1s1"));
    doc.insert(QStringLiteral("s2g2"), number(f, "g2s2"));
    for (int k = 0; k < kSiteSlots; ++k) {
        // The names count from 1, the slots from 0: slot 8, the first water, becomes su9 and si9.
        doc.insert(QStringLiteral("su%1").arg(k + 1), su[size_t(k)]);
        doc.insert(QStringLiteral("si%1").arg(k + 1), si[size_t(k)]);
    }
    return doc;
}

}  // namespace vmz::concrete
