/*
 * Prepares the rows of a reference series for editing, working on copies of the maps it is given.
 * baseLineFields and correctionFields fix which columns are read, and baseLines returns both the
 * lines to show and the rows the caller has to append.
 */
#include "mix/mix_reference_rows.h"

namespace vmz::mix {

const QStringList &baseLineFields()
{
    static const QStringList f{"ihgd", "mhgd", "size", "pwc", "pfm", "psa", "pwa", "psl", "par"};
    return f;
}

const QStringList &correctionFields()
{
    static const QStringList f{"mfm", "ssj", "ss", "air1", "air", "mul", "jan", "nc1", "nc", "sc1", "sc", "kc1", "kc"};
    return f;
}

QVariantMap firstBaseRow()
{
    QVariantMap row;
    for (const QString &f : baseLineFields())
        row.insert(f, 0.0);
    row.insert(QStringLiteral("mhgd"), 50.0);
    row.insert(QStringLiteral("size"), 25.0);
    return row;
}

namespace {

QVariantMap baseValues(const QVariantMap &row)
{
    // Columns outside the nine base fields are dropped here, and a missing value becomes 0.
    QVariantMap out;
    for (const QString &f : baseLineFields())
        out.insert(f, row.value(f).toDouble());
    return out;
}

}  // namespace

BaseLines baseLines(const QList<QVariantMap> &rows)
{
    BaseLines out;
    QList<QVariantMap> shown;
    for (int i = 0; i < rows.size() && i < 4; ++i)
        shown << baseValues(rows[i]);
    if (shown.isEmpty()) {
        shown << firstBaseRow();
        out.appended << firstBaseRow();
    }
    while (shown.size() < 4) {
        shown << shown.last();
        out.appended << shown.last();
    }
    out.lines = shown;
    return out;
}

QVariantMap correctionRates(const QList<QVariantMap> &rows, int n)
{
    QVariantMap out;
    // Guards the index: n of 0 or below also yields zeros.
    const bool has = n >= 1 && n <= rows.size();
    for (const QString &f : correctionFields())
        out.insert(f, has ? rows[n - 1].value(f).toDouble() : 0.0);
    return out;
}

double openingBound(double bound)
{
    return bound > 60 ? bound / 10 : bound;
}

}  // namespace vmz::mix
