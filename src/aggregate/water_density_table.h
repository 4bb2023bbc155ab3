#pragma once

#include "aggregate/density_calc.h"
#include "platform/store/store.h"

#include <QList>
#include <QString>

// The water-density table `GUNI_MIL` of ZNQC_KDBF: one row per water temperature, `ondo`
// (°C, 1 decimal) and `unit_wt` (g/cm3, 5 decimals), in ascending order of `ondo`. The
// program never writes it: a database without it gets it with the rows of the seed file
// `water_density.json` (the seed folder of the limit tables), 0.0 to 40.0 °C by 0.1.
namespace vmz::aggregate {

inline constexpr int kWaterDensitySlot = 7;  // the density forms' look-up table

store::TableDef guniMilTableDef();

// Rows of a seed file {"table": "GUNI_MIL", "source": ..., "rows": [{"ondo": "20.0",
// "unit_wt": "0.99821"}, ...]} in file order. Throws StoreError when the file is missing,
// not JSON, or names another table.
QList<WaterDensityRow> readWaterDensitySeed(const QString &path);

// Creates `GUNI_MIL` in the open database `database` with the seed rows of `seedFolder`
// when it does not exist. Returns whether it created it. Throws StoreError when the seed
// cannot be read or the rows cannot be stored.
bool ensureGuniMilTable(store::Session &session, const QString &database, const QString &seedFolder);

// Opens `GUNI_MIL` of ZNQC_KDBF (ensureGuniMilTable first) in table slot 7 under its name,
// shared and unbuffered, in stored order, and returns its rows.
QList<WaterDensityRow> openGuniMil(store::Session &session);

// Closes the table opened by openGuniMil (nothing when it is not open).
void closeGuniMil(store::Session &session);
// The record numbers of the open table's rows, in its order.
QList<qint64> guniMilRecnos(store::Session &session);

// The rows of an open water-density table in its order.
QList<WaterDensityRow> waterDensityRows(const store::Cursor &table);

}  // namespace vmz::aggregate
