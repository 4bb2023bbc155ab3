/*
 * Computes soundness results from fraction masses and, in reverse, the masses that would give
 * typed percentages. The forward path goes from shares to losses to weighted losses, and finish
 * adds the total, verdict, damage count and rock loss for both tests. Losses are kept as rounded
 * text and read back for each later step, so totals agree with the figures shown. The reverse
 * functions hand back either a full set of values or a refusal, never a partly filled set.
 */
#include "aggregate/soundness_calc.h"

#include "aggregate/reading_checks.h"
#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::aggregate {
namespace {

using text::roundHalfAway;

double one(double v)
{
    return roundHalfAway(v, 1);
}

double sumOf(const QList<double> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum;
}

double totalMass(const QList<SoundFraction> &fractions)
{
    double sum = 0;
    for (const SoundFraction &f : fractions)
        sum += f.mass;
    return sum;
}

// Each share rounded from its own mass; all 0.0 when there is no mass to divide by.
QList<double> ownShares(const QList<SoundFraction> &fractions, double total)
{
    QList<double> shares;
    for (const SoundFraction &f : fractions)
        shares << (total != 0 ? one(f.mass / total * 100) : 0.0);
    return shares;
}

// Divides by the before-test mass, so callers make sure it is not 0. Before 500 and after 480 give
// 4.0.
QString ownLoss(const SoundFraction &f)
{
    return lossText((1 - f.after / f.before) * 100);
}

// Works from the rounded loss text, not the raw loss: share 25.3 and loss 4.0 give 1.012, kept as
// 1.0.
QString weightedText(double share, const QString &loss)
{
    return lossText(share * lossValue(loss) / 100);
}

// What both tests form beside the fractions: verdict, damage total, rock loss.
void finish(SoundResult &r, const SoundRecord &record, int firstCounted)
{
    // Adds the weighted losses as rounded for display; rows before firstCounted are left out here
    // and in the weighing check below.
    double total = 0;
    for (int i = firstCounted; i < r.weighted.size(); ++i)
        total += lossValue(r.weighted[i]);
    r.f14 = one(total);
    // Judged once the sample is graded and every fraction taken into the test is weighed
    // before and after it, no after-test mass above its before-test one.
    bool tested = false;
    bool consistent = true;
    for (int i = firstCounted; i < record.fractions.size(); ++i) {
        const SoundFraction &f = record.fractions[i];
        tested = tested || (f.before > 0 && f.after > 0);
        // A fraction must have both masses or neither. One weighed only before the test leaves the
        // whole sample unjudged, while one with no masses does no harm as long as another is
        // complete.
        consistent = consistent && (f.before > 0) == (f.after > 0) && !contradicts(f.before, f.after);
    }
    r.judged = r.a14 > 0 && tested && consistent;
    // The limit is rounded to the same one place as the total, so a limit of 12.04 is compared as
    // 12.0 and a total of 12.0 passes.
    r.pf = itemVerdict(r.judged, record.hapbu, r.f14 <= one(record.hapbu), kSoundPass, kSoundFail);
    r.isang = 0;
    for (double count : record.damage)
        r.isang += count;
    // No particle counted is no observation: its total shows and prints blank.
    r.isangText = r.isang > 0 ? text::fixedNumber(r.isang, 2, 0) : QString();
    r.son = rockLoss(record.siro, record.naro);
}

const QString kNegativeMass = QStringLiteral("역산하면 질량이 음수가 되어 바꾸지 않았습니다. 입력한 값을 확인하십시오.");

bool writable(double mass)
{
    // The finite test catches NaN and infinity, for instance from a total or share that is not a
    // usable number.
    return std::isfinite(mass) && mass >= 0;
}

ShareBackCalc shareBackCalc(double total, const QList<double> &shares, const QList<double> &losses,
                            const QList<double> &before)
{
    ShareBackCalc out;
    for (int i = 0; i < shares.size(); ++i) {
        // Share 25 of a total of 2000 gives 500.0; before 500 with a loss of 4 gives 480.0 after.
        // A list shorter than the shares counts as 0 for its absent entries.
        out.masses << one(shares[i] * total / 100);
        out.after << one(before.value(i) * (1 - losses.value(i) / 100));
    }
    for (const QList<double> *list : {&out.masses, &out.after})
        for (double mass : *list)
            if (!writable(mass)) {
                // One bad mass empties both lists, so a caller cannot write half a result.
                out.masses.clear();
                out.after.clear();
                out.refusal = kNegativeMass;
                return out;
            }
    return out;
}

// `weights` per fraction; `decimals` of the after-test masses.
TotalBackCalc spread(const QList<SoundFraction> &fractions, const QList<double> &shares, const QList<double> &weights,
                     double typedTotal, int decimals)
{
    TotalBackCalc out;
    out.shares = shares;
    const double sum = sumOf(weights);
    for (int i = 0; i < fractions.size(); ++i) {
        // Both values are divisors below. An empty entry means that nothing can be derived for
        // this fraction, which differs from a mass of 0.
        if (sum == 0 || shares[i] == 0) {
            out.after << std::nullopt;
            continue;
        }
        // The typed total is split in proportion to the weights, then each part is turned back
        // into a loss through the share. Total 6 with weights 1 and 2 gives the second fraction 4;
        // at share 40 that is a loss of 10, so 500 before becomes 450 after.
        const double part = typedTotal * weights[i] / sum;
        const double loss = part / shares[i] * 100;
        const double after = roundHalfAway(fractions[i].before * (1 - loss / 100), decimals);
        if (!writable(after)) {
            // Masses already worked out are replaced by empty entries, keeping one entry per
            // fraction.
            out.after = QList<std::optional<double>>(fractions.size(), std::nullopt);
            out.refusal = kNegativeMass;
            return out;
        }
        out.after << after;
    }
    return out;
}

}  // namespace

double SoundResult::shownLoss(int row) const
{
    return lossValue(losses.value(row));
}

double SoundResult::shownWeighted(int row) const
{
    return lossValue(weighted.value(row));
}

SoundRecord soundRecordFrom(int fractions, const std::function<double(const QString &field)> &number)
{
    SoundRecord r;
    for (int k = 1; k <= fractions; ++k) {
        // Fractions start at field row 7, so the third one reads a9, c9 and d9.
        const QString place = QString::number(k + 6);
        r.fractions << SoundFraction{number(QStringLiteral("a") + place), number(QStringLiteral("c") + place),
                                     number(QStringLiteral("d") + place)};
    }
    r.hapbu = number(QStringLiteral("hapbu"));
    // The order fixes which count lands in which place of the damage array, and the loop runs to
    // that array's size, so every entry needs a name here.
    const char *counts[] = {"bu1", "ha1", "ba1", "gu1", "ki1"};
    for (size_t j = 0; j < r.damage.size(); ++j)
        r.damage[j] = number(QString::fromLatin1(counts[j]));
    r.siro = number(QStringLiteral("siro"));
    r.naro = number(QStringLiteral("naro"));
    return r;
}

QVariantMap soundPrintValues(const SoundResult &result)
{
    QVariantMap values;
    for (int i = 0; i < result.shares.size(); ++i) {
        // Uses the same row numbering as soundRecordFrom: index 0 prints to b7, e7 and f7.
        const QString place = QString::number(i + 7);
        values.insert(QStringLiteral("b") + place, result.shares[i]);
        values.insert(QStringLiteral("e") + place, result.losses.value(i));
        values.insert(QStringLiteral("f") + place, result.weighted.value(i));
    }
    values.insert(QStringLiteral("a14"), result.a14);
    values.insert(QStringLiteral("b14"), result.b14);
    values.insert(QStringLiteral("f14"), result.f14);
    values.insert(QStringLiteral("pf"), result.pf);
    values.insert(QStringLiteral("isang"), result.isang > 0 ? QVariant(result.isang) : QVariant(QString()));
    values.insert(QStringLiteral("son"), result.son);
    return values;
}

QString lossText(double value)
{
    return text::fixedNumber(value, 6, 1);
}

double lossValue(QStringView text)
{
    return text::leadingNumber(text);
}

double rockLoss(double siro, double naro)
{
    // Without this mass the ratio below would divide by 0.
    if (siro == 0)
        return 0.0;
    // Reduces to naro as a percentage of siro: 400 and 10 give 2.5.
    return one((1 - (siro - naro) / siro) * 100);
}

SoundResult coarseSoundness(const SoundRecord &record)
{
    SoundResult r;
    const QList<SoundFraction> &fractions = record.fractions;
    r.a14 = totalMass(fractions);
    double firstFour = 0;
    for (int i = 0; i < fractions.size(); ++i) {
        const bool last = i == fractions.size() - 1;
        double share = 0.0;
        // With no mass at all each share stays 0.0; the last one must not become 100 by
        // subtraction.
        if (r.a14 != 0)
            share = last ? one(100 - firstFour) : one(fractions[i].mass / r.a14 * 100);
        firstFour += share;
        r.shares << share;
    }
    r.b14 = one(sumOf(r.shares));
    for (int i = 0; i < fractions.size(); ++i) {
        // No before-test mass means no loss can be formed, so the row gets the no-loss text and
        // the division is avoided.
        if (fractions[i].before == 0) {
            r.losses << kNoLoss;
            r.weighted << kNoLoss;
            continue;
        }
        r.losses << ownLoss(fractions[i]);
        r.weighted << weightedText(r.shares[i], r.losses.last());
    }
    finish(r, record, 0);
    return r;
}

SoundResult fineSoundness(const SoundRecord &record)
{
    SoundResult r;
    const QList<SoundFraction> &fractions = record.fractions;
    r.a14 = totalMass(fractions);
    r.shares = ownShares(fractions, r.a14);
    r.b14 = one(sumOf(r.shares));
    // Every row starts with the no-loss text, which rows 1 and 2 keep unless the last loop finds
    // masses for them.
    r.losses = QStringList(fractions.size(), kNoLoss);
    r.weighted = QStringList(fractions.size(), kNoLoss);
    // Rows 1 and 2 (index 0, 1) are not tested. Row 3 always uses its own masses.
    if (fractions.size() > 2 && fractions[2].before != 0) {
        r.losses[2] = ownLoss(fractions[2]);
        r.weighted[2] = weightedText(r.shares[2], r.losses[2]);
    }
    for (int i = 3; i < fractions.size(); ++i) {
        const double share = r.shares[i];
        // Rows must be handled in ascending order, because the borrowed loss may itself have been
        // borrowed. A share of 3.2 after a loss of 6.0 takes 6.0 and weighs 0.192, shown as 0.2. A
        // share of exactly 5, or of 0, uses the row's own masses.
        if (share > 0 && share < 5)
            r.losses[i] = r.losses[i - 1];  // a small fraction carries the next finer one's loss
        else if (fractions[i].before == 0)
            r.losses[i] = kNoLoss;
        else
            r.losses[i] = ownLoss(fractions[i]);
        r.weighted[i] = weightedText(share, r.losses[i]);
    }
    for (int i = 0; i < fractions.size(); ++i) {
        const SoundFraction &f = fractions[i];
        // Runs after the weighting, so losses set here are shown without entering the weighted
        // column or being borrowed by a neighbour. The row needs both masses, with after not above
        // before; its index is noted in uncounted.
        if ((i < 2 || f.mass == 0) && f.before > 0 && f.after > 0 && f.after <= f.before) {
            r.losses[i] = ownLoss(f);
            r.uncounted.append(i);
        } else if (f.mass == 0) {
            r.losses[i] = lossText(0);
        }
    }
    // Index 2 is the first fraction counted, which keeps rows 1 and 2 out of the total and the
    // verdict.
    finish(r, record, 2);
    return r;
}

ShareBackCalc coarseShareBackCalc(double total, const QList<double> &shares, const QList<double> &losses,
                                  const QList<double> &before)
{
    // The last share passed in is ignored and replaced by what the others leave of 100, so shares
    // adding up to 85 leave 15.
    QList<double> own = shares.mid(0, kCoarseFractions - 1);
    own << 100 - sumOf(own);
    return shareBackCalc(total, own, losses, before);
}

ShareBackCalc fineShareBackCalc(double total, const QList<double> &shares, const QList<double> &losses,
                                const QList<double> &before)
{
    return shareBackCalc(total, shares, losses, before);
}

TotalBackCalc coarseTotalBackCalc(const QList<SoundFraction> &fractions, const QList<double> &weighted,
                                  double typedTotal)
{
    const QList<double> shares = ownShares(fractions, totalMass(fractions));
    QList<double> weights;
    for (int i = 0; i < fractions.size(); ++i)
        weights << weighted.value(i);
    // The final 0 rounds the after-test masses to whole units; the fine test keeps one decimal.
    return spread(fractions, shares, weights, typedTotal, 0);
}

TotalBackCalc fineTotalBackCalc(const QList<SoundFraction> &fractions, const QList<double> &weighted,
                                double typedTotal)
{
    const QList<double> shares = ownShares(fractions, totalMass(fractions));
    QList<double> weights;
    for (int i = 0; i < fractions.size(); ++i)
        weights << (i == 0 || shares[i] > 5 ? weighted.value(i) : 0.0);
    return spread(fractions, shares, weights, typedTotal, 1);
}

RockBackCalc rockBackCalc(double siro, double typedLoss)
{
    RockBackCalc out;
    // Inverse of rockLoss, kept to two places: siro 400 and a loss of 2.5 give 10.
    const double naro = roundHalfAway(siro - (1 - typedLoss / 100) * siro, 2);
    if (!writable(naro)) {
        out.refusal = kNegativeMass;
        return out;
    }
    out.naro = naro;
    // Recomputed from the rounded naro, so the loss returned matches the mass returned and may
    // differ slightly from the typed one.
    out.son = rockLoss(siro, naro);
    return out;
}

}  // namespace vmz::aggregate
