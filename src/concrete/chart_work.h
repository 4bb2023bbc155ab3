#pragma once

#include "concrete/chart_calc.h"
#include "documents/document_life.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vmz::store {
class Cursor;
class Database;
class Session;
class TableDef;
}  // namespace vmz::store

// The tables and the shared state of an X-Rs chart, as the chart document `xrschart` opens
// them and the chart work window `ga_xrs` uses them while the document form is open.
namespace vmz::concrete {

// Table slots of the chart tables (held while the chart document form is open). The local
// ones are tables of this running copy's scratch database XRS_WORK (PDBF), one file for all
// of them.
inline constexpr int kChartRowsSlot = 7;       // XBAR of ZNQC_KDBF as XBAR1, table-buffered, XRS_IDX
inline constexpr int kChartPrintSlot = 8;      // local XBAR, the print buffer, emptied at opening
inline constexpr int kGeneratedRowsSlot = 9;   // GA_XBAR of ZNQC_KDBF, unbuffered
inline constexpr int kWorkCopySlot = 10;       // local im_xbar (alias IM_XBAR), the work copy
inline constexpr int kDeviationSlot = 11;      // local RAVE, the generator's deviations
inline constexpr int kParameterSlot = 12;      // local GRAVE, the work window's parameter row
inline constexpr int kClassSlot = 13;          // local GUBSU, histogram class counts
inline constexpr int kXGraphSlot = 14;         // local XRGRAPH
inline constexpr int kHistoSlot = 15;          // local HISTO
inline constexpr int kRGraphSlot = 16;         // local RGRAPH

// The chart documents XRSCHART of ZNQC_KDBF (one row per chart): docuno, tdate, the kind's
// name pj and unit cj, the inspection item gy, the specification limits ul and ll, the lot
// tno, lot size gi, sample size sk and interval sg, the coefficients gesu1 and gesu2
// (2 decimals), the period gg1 to gg2, kind nnum1 and grouping nnum2, tester and confirmer,
// the header values ed, gu, ja, and gen (1 while the chart's rows hold generated data).
store::TableDef xrschartTableDef();
void ensureXrschartTable(store::Database &database);
// Stored generated data GA_XBAR of ZNQC_KDBF: docuno, tdate, g, ss281-ss283.
store::TableDef gaXbarTableDef();

// The coefficients a chart gets when nothing gives it its own (d2 1.128: E2 = 3/d2 = 2.660,
// D4 3.267): the first document of an empty table and a document the store step makes.
inline constexpr double kDefaultCoefficient1 = 2.66;
inline constexpr double kDefaultCoefficient2 = 3.27;

// A chart row as the work copy takes it: docuno, tdate, g, ss281-ss283, xxave.
using WorkCopyRow = std::array<QVariant, 7>;

// What the chart document and the work window share while the document form is open.
struct ChartState {
    int kind = kStrengthChart;  // NUM
    int grouping = 6;           // NUM1
    int storedGrouping = 0;     // NUM2
    int preparedGrouping = 0;   // KK1, the grouping the preparation charts by
    std::optional<MatchRule> rule;  // TYPE_CHK
    QString item;               // GGY (normalised by the import for grouping 2)
    QString docuno;             // the current chart
    QDate from, to;             // GD1, GD2
    double coefficient1 = 0, coefficient2 = 0;
    double upper = 0, lower = 0;  // UUL, LLL
    // Inputs of the work window, taken from its parameter boxes.
    QString specification;
    double targetMean = 0;
    int subgroups = 0;
    double variation = 0;
    bool inputsTaken = false;
    // The last statistics and drawing of the work window.
    std::optional<ChartStatistics> stats;
    std::optional<ChartGeometry> geometry;
    // The work copy holds generated or moved points (the print says so).
    bool workGenerated = false;
    // The work copy holds values typed into a grid since it was filled.
    bool workTyped = false;
    int stores = 0;  // store presses since the work window opened
    // What the last import left prepared: the chart, the kind and grouping it prepared by,
    // and the chart rows' database versions after its commit. The preparation that follows
    // has nothing to write while they hold. `rows` are the rows it wrote as the work copy
    // takes them, with the record numbers firstRecno, firstRecno + 1, ...; the preparation
    // fills the work copy from them once (reading only the other charts' rows of the same
    // number) and lets them go.
    struct Prepared {
        QString docuno;
        int kind = 0, grouping = 0;
        qint64 data = 0, local = 0;
        std::shared_ptr<std::vector<WorkCopyRow>> rows;
        qint64 firstRecno = 0;
    };
    std::optional<Prepared> imported;
};

// Opens slots 7 to 16 (closing what stands there), the work copy filled with the stored
// rows of chart `docuno` in stored order (refillWorkCopyAsStored with `kind` and `grouping`).
// The local tables are this running copy's own.
void openChartTables(store::Session &session, const QString &docuno, int kind = kStrengthChart, int grouping = 0);
// Closes slots 7 to 16 when they hold the chart tables.
void closeChartTables(store::Session &session);

// Import "제품검사1": the chart's rows in slot 7 replaced by the product inspection rows
// (RCHK) of the period from..to (both included; the 28-day test date for strength charts,
// else the sampling date) that the state's rule takes, with docuno, tdate and the
// normalised specification g; the other fields copied by name. Grouping 2 normalises the
// state's item first. Commits slot 7 under the lock. Returns the commit's outcome and the
// number of rows taken.
struct ChartImport {
    documents::SaveResult save;
    int taken = 0;
};
ChartImport importInspections(store::Session &session, ChartState &state, QDate from, QDate to);

// The hidden second import over RCHK3 (by tdate, every row of the period, their own dates).
ChartImport importIntermediate(store::Session &session, ChartState &state, QDate from, QDate to);

// 데이타정리: rows of any chart whose number has the value 0 deleted; the rows of the state's
// chart prepared by prepareChartRow; slot 7 committed under the lock; the work copy refilled.
// Lets go of the rows the import kept for it.
documents::SaveResult prepareChart(store::Session &session, ChartState &state);

// The work copy refilled with the stored rows of `docuno` (by numeric value), no = 1..n, their
// moving ranges rr from the second row on.
void refillWorkCopy(store::Session &session, const QString &docuno);
// The same with the charted values the rows carry, as a chart shown again shows them; a row
// stored without any (its charted values and mean all 0) gets those its readings give by
// `kind` and `grouping`, as the preparation would give them, without writing the rows.
void refillWorkCopyAsStored(store::Session &session, const QString &docuno, int kind, int grouping);

// A value of the row at `position` of the work copy was typed: the row's mean follows its three values
// (the mean of those above 0 at the kind's decimals; 0 with none), and the moving ranges of
// the row and of the next follow the mean. Returns whether anything changed.
bool followValues(store::Cursor &work, int kind, int position);

// The points of the work copy in point order: record, values, mean.
struct WorkPoint {
    qint64 recno = 0;
    std::array<double, 3> values{};
    double mean = 0;
};
std::vector<WorkPoint> workPoints(store::Cursor &work);

// Runs `edits` on an unbuffered local table as one commit (a work copy of hundreds of rows is
// written at once, not row by row).
void inOneCommit(store::Cursor &local, const std::function<void()> &edits);

}  // namespace vmz::concrete
