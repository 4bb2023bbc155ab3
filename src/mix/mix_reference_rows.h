#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>

// Pure steps of the base table editor pmda over the rows of one MIXDATA series (in table
// order): the four lines it shows and the rows it adds, a row's correction rates, and the strength
// bounds converted at opening.
namespace vmz::mix {

// The nine base values of a line: ihgd, mhgd, size, pwc, pfm, psa, pwa, psl, par.
const QStringList &baseLineFields();
// The thirteen correction rates: mfm, ssj, ss, air1, air, mul, jan, nc1, nc, sc1, sc, kc1, kc.
const QStringList &correctionFields();

// The first row of a series without rows: the band 0 to 50, size 25, the base values 0.
QVariantMap firstBaseRow();

struct BaseLines {
    QList<QVariantMap> lines;     // four lines of the nine base values
    QList<QVariantMap> appended;  // rows to append after the stored ones (their base values only)
};
// Lines 1 to 4 of a series whose stored rows are `rows`: a series without rows gets firstBaseRow
// and three copies of it; a series of fewer than four rows is extended by copies of the nine
// values of its last row; rows after the fourth are neither shown nor touched.
BaseLines baseLines(const QList<QVariantMap> &rows);

// The correction rates of row n (1-based) of the series; every rate 0 when it has fewer rows.
QVariantMap correctionRates(const QList<QVariantMap> &rows, int n);

// A strength bound at opening: above 60 it is taken as written in tenths (240 -> 24, 61 -> 6.1);
// 60 and below stay.
double openingBound(double bound);

}  // namespace vmz::mix
