#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// The band look-up of the per-series rule tables, with its fallback row: one function for
// every engine that reads those tables (the older per-series engine and its prompted variant,
// the W/C estimation's report). Pure: the table is a list of rows in record order.
namespace vmz::mix {

// A row's band holds the mix: `size` equal to `size` and ihgd <= strength < mhgd.
bool inBand(const QVariantMap &row, double size, double strength);
// The strength part of the band alone: ihgd <= strength < mhgd, of whatever size.
bool holdsStrength(const QVariantMap &row, double strength);

struct BandLookup {
    bool missed = false;               // no band row of the mix: the fallback row was added
    std::optional<QVariantMap> added;  // the row appended to the table (missed only)
    std::optional<int> found;          // index of the row read (among rows + added), if any
    QVariantMap row;                   // the row read; empty when none holds the strength
    double operator[](const QString &field) const { return row.value(field).toDouble(); }
};

// The first band row of the mix (size the numeric value of `ggm`). Without one: the first
// row of size 25, or the first row, or on an empty table a blank row, copied with size,
// ihgd 0 and mhgd 50 as a new last row; then the first row whose band holds the strength,
// of whatever size, is read (none: every value reads 0).
BandLookup bandLookup(const QList<QVariantMap> &rows, const QString &ggm, double strength);

}  // namespace vmz::mix
