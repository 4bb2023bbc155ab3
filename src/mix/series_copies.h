#pragma once

#include "mix/older_engine.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The per-series copies of the mix tables the older engine works on: one database file each,
// MDBF/<table><msx>.db of the program folder, holding one table of that name with the
// fields of the live mix table (made empty when missing), and their loader db_mix1.
namespace vmz::mix {

struct SeriesCopyTable {
    QString table;  // the live table's name ("MDATA")
    int slot;       // the fixed table slot of the loaded copy
};
// MDATA 11, MIXDATA 12, BDGS 13, FLY 14, MDESIGN 15, DEWCIP 16, TEWCIP 17, DESLW2 18,
// TESLW2 19, DEAIRON 20, TEAIRON 21, WCSA 23, in the order of loading.
const std::vector<SeriesCopyTable> &seriesCopyTables();
inline constexpr int kSeriesMixSlot = 15;

// Whether a series text may name files: not empty, digits and blanks only.
bool seriesNamesFiles(const QString &msx);
// The copy's name, the series kept as passed (a blank written "_", which no name holds):
// ("MDATA", "001") -> "MDATA001", ("MDATA", " 1") -> "MDATA_1".
QString seriesCopyName(const QString &table, const QString &msx);
// <folder>/MDBF/<name>.db.
QString seriesCopyFile(const QString &folder, const QString &table, const QString &msx);

struct SeriesLoad {
    bool refused = false;       // the series cannot name a file: nothing opened or touched
    QString message;            // the refusal's message, naming the series
    QStringList missingShared;  // shared copies that were missing or unreadable (local kept)
    std::array<int, 4> chg{};   // the copies' own gravel column positions (the live ones stay)
};

// db_mix1: with the installation's path2 set, each shared copy <path2>/MDBF/<name>.db replaces
// the local file whole (written beside it, then renamed over it); a shared copy missing or
// unreadable leaves the local file and is named in the status bar. Then the twelve copies are
// opened in their slots (made empty when missing), the series conditions loaded from the
// first MDATA row (as db_mix does), msx set, and the column map read from the master
// database's PP of path2 (else the program folder). A series that cannot name a file is told
// and refused before anything is touched.
SeriesLoad db_mix1(const QString &msx);

// The rows of a loaded copy, in record order, for the engine.
OlderInput olderInputFromCopies(const QString &msx, const QString &ggm, double hc, double sslmp);

// gaesan11 over the loaded copies: the engine on their rows, its fallback rows and formula
// switch stored in them, its values published by name, and the current row of slot 15
// written (gravels at the copies' own column positions) and stored. No gravel kind of the
// mix's size: slot 15 moves one row on (unless at its end), nothing is written, slot 23 is
// left selected.
OlderResult runGaesan11(const SeriesLoad &load, const QString &ggm, double hc, double sslmp);

// gaesan2 over the loaded copies, for a caller that gives the base unit water, the base sand
// ratio and the slump and has set ggm, hc and msx: each prompt goes to the status bar (the
// last one stays), the fallback rows are stored in the copies, the values published, no mix
// row written; slot 15 left selected, or slot 21 (slot 15 one row on) when no gravel kind has
// the mix's size. No screen calls it.
OlderResult runGaesan2(double baseWater, double baseSandRatio, double slump);

}  // namespace vmz::mix
