/*
 * Finds the rule row for a mix, first by size and strength together, then, if that misses, by
 * strength alone over the table plus one made-up row. That row is handed back in `added`; the
 * input list stays unchanged.
 */
#include "mix/band_lookup.h"

#include "mix/mix_engine.h"

namespace vmz::mix {

bool holdsStrength(const QVariantMap &row, double strength)
{
    return row.value(QStringLiteral("ihgd")).toDouble() <= strength && strength < row.value(QStringLiteral("mhgd")).toDouble();
}

bool inBand(const QVariantMap &row, double size, double strength)
{
    return row.value(QStringLiteral("size")).toDouble() == size && holdsStrength(row, strength);
}

BandLookup bandLookup(const QList<QVariantMap> &rows, const QString &ggm, double strength)
{
    BandLookup look;
    const double size = seriesNumber(ggm);
    for (int i = 0; i < rows.size(); ++i)
        if (inBand(rows[i], size, strength)) {
            look.found = i;
            look.row = rows[i];
            return look;
        }
    look.missed = true;
    QVariantMap copy;
    for (const QVariantMap &row : rows)
        if (row.value(QStringLiteral("size")).toDouble() == 25) {
            copy = row;
            break;
        }
    if (copy.isEmpty() && !rows.isEmpty())
        copy = rows.first();
    copy.insert(QStringLiteral("size"), size);
    copy.insert(QStringLiteral("ihgd"), 0);
    copy.insert(QStringLiteral("mhgd"), 50);
    look.added = copy;
    QList<QVariantMap> all = rows;
    all << copy;
    // The old rows come first, so one of another size can win: for size 20 and strength 24, a
    // size-25 row with band 21 to 30 is read before the appended row.
    for (int i = 0; i < all.size(); ++i)
        if (holdsStrength(all[i], strength)) {
            look.found = i;
            look.row = all[i];
            break;
        }
    return look;
}

}  // namespace vmz::mix
