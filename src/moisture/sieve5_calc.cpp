/*
 * Rounds each sample's retained share to one decimal before averaging, while the way back from a
 * typed share to a mass stays unrounded.
 */
#include "moisture/sieve5_calc.h"

#include "platform/text/number_text.h"

namespace vmz::moisture {

double retainedShare(const SieveSample &s)
{
    if (s.mass == 0)
        return 0;
    return text::roundHalfAway(s.retained / s.mass * 100, 1);
}

bool countsForMean(const SieveSample &s)
{
    // A retained mass of 0 leaves the sample out: shares of 0 and 4.5 give a mean of 4.5, not 2.3.
    return s.mass != 0 && s.retained != 0;
}

QString meanText(const SieveSample &first, const SieveSample &second)
{
    const bool a = countsForMean(first);
    const bool b = countsForMean(second);
    // Decimal mean: 2.5 and 2.6 give 2.6, not the binary 2.5499... cut to 2.5.
    // No sample that counts: no mean.
    if (!a && !b)
        return QString();
    const double mean = a && b ? text::meanHalfAway({retainedShare(first), retainedShare(second)}, 1)
                        : a    ? retainedShare(first)
                               : retainedShare(second);
    return text::fixedNumber(mean, 7, 1);
}

double retainedFor(double mass, double share)
{
    return share * mass / 100;
}

}  // namespace vmz::moisture
