#pragma once

#include "mix/mix_engine.h"
#include "mix/page_rows.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace vmz::store {
class Cursor;
}

// The mix layer over the mix tables of table slots 50 to 69: the rule-row lookup, the engine
// gaesan1 with its fallback rows and write-backs, the series load db_mix, the series
// recompute gaesan, the formula option, the one commit step of every mix table, netconn.
// Everything works on the run's session (shell::session()) and its global state.
namespace vmz::mix {

// --- calculation log ------------------------------------------------------------------
// The log a caller creates empty before the engine runs and closes after: CP949, each line
// followed by the bytes 10 and 13, appended at the end of the file. tdbf/GAESAN.TXT for the
// series recompute, tdbf/CON_GAESAN.TXT and tdbf/GAESAN2.TXT for the study forms.
class MixLog {
public:
    // Creates the file empty (its folder too), replacing an existing one. Throws AppError
    // when it cannot be written.
    explicit MixLog(const QString &path);
    ~MixLog();
    MixLog(const MixLog &) = delete;
    MixLog &operator=(const MixLog &) = delete;

    void append(const QString &line);
    void close();
    QString path() const { return path_; }
    int lines() const { return lines_; }

private:
    QString path_;
    QFile file_;
    int lines_ = 0;
};

// The series recompute's log in the program folder (the current folder).
QString seriesLogPath();  // tdbf/gaesan.txt of the program folder, the file the log page shows

// --- series filter and lookups ------------------------------------------------------
// Filters `table` to the rows whose msx has the numeric value of `msx`.
void setSeriesFilter(store::Cursor &table, const QString &msx);
// The rule-row lookup: series filter, then the first row in the present order with `size`
// equal to the numeric value of `ggm` and ihgd <= strength < mhgd. Not found: false, the
// table at its end.
bool findRuleRow(store::Cursor &table, const QString &msx, const QString &ggm, double strength);

// --- rows as a page read them ------------------------------------------------------------
// The revisions of a mix table's rows as a page read them to show them. A row changed or
// deleted elsewhere after that is a conflict when the page commits an edit of it, even when
// the edit was typed after the other workstation's store (the table buffer takes a row's
// revision only at its first edit).
class ReadRows {
public:
    // Notes the stored revision of every row of the cursor's table, then lets the cursor read
    // the rows anew (the page's read; its pending edits stay, and a row pending here keeps the
    // revision noted before, which its edits were made over).
    void take(store::Cursor &table);
    // The rows pending in `table` that were changed or deleted elsewhere since take(); rows
    // appended here or not noted are not among them.
    QList<qint64> changedSince(store::Cursor &table) const;
    void clear() { revisions_.clear(); }

private:
    QHash<qint64, qint64> revisions_;  // record number -> revision
};

// --- the one commit step of the mix tables ---------------------------------------------
enum class CommitOutcome {
    Done,      // stored
    Waiting,   // lock refused (or the database failed): edits pending, "저장 대기" shown
    Conflict,  // another workstation changed rows: the user was told, those rows re-read
};
// Commits every pending edit of the mix table under its lock. A refused lock leaves the edits
// pending, shows "저장 대기" on `window` (its label named 저장대기, when it has one) and in the
// status bar, and asks nothing. A conflict tells the user, re-reads the rows another
// workstation changed (their edits here are dropped, never written over the other's) and
// stores the rest. Done hides the window's 저장대기 label.
// With `read` (the rows as the page read them), a pending row changed elsewhere since that
// read is such a conflict too; after the commit `read` holds the rows as they are now.
CommitOutcome commitMixTable(store::Cursor &table, QWidget *window = nullptr, ReadRows *read = nullptr);

// --- series rows ------------------------------------------------------------------------
struct NewSeries {
    enum class Status { Added, LockRefused, Failed };
    Status status = Status::Added;
    QString msx;  // the new series, three digits
    QString error;
};
// Appends an MDATA row (table slot 54's table) holding `values` with the next series number:
// the highest numeric series of the stored rows plus 1, as three digits, found inside the
// locked write that inserts the row, so two workstations never get one number. The cursor's
// own pending edits stay pending; it is re-read and stands on the new row.
NewSeries addSeries(store::Cursor &mdata, const QVariantMap &values);

// --- formula option -------------------------------------------------------------------
enum class Formula { Building, Civil };
// The formula in force for the series: the flags of the first DEWCIP and TEWCIP rows of the
// series (table slots 51, 52); one function for every form that shows the option.
struct FormulaFlags {
    bool hasBuildingRow = false;
    bool hasCivilRow = false;
    double gun = 0;
    double tom = 0;
};
FormulaFlags formulaFlags(const QString &msx);
// Building: gun 1 in the first DEWCIP row of the series and tom 0 in the first TEWCIP row;
// civil the other way round. Each table is committed through commitMixTable right after its
// change; a series without a row in a table leaves that table alone.
void setFormula(const QString &msx, Formula formula, QWidget *window = nullptr);

// --- series load ------------------------------------------------------------------------
// db_mix: loads the first MDATA row of the series into the series conditions (globals
// ssdate, cal1..cal3, ss_man, ggjong1..4, ggbiju1..4, ssbiju, ssbiju1..3, ccbij, ccbij2..4,
// aadq.., mmult.., ssfm, ss1fm..ss3fm, ss1pro..ss3pro, vvv, v_vv, ssv, ww2, yyj; zero or blank
// when the series has none), sets ext_ck 0 and msx to the series, makes the engine's result
// names exist, filters table slots 55, 56, 52, 60, 58, 59, 57, 50 and 61 to the series and
// leaves slot 61 selected.
void db_mix(const QString &msx1);
// The series conditions of db_mix from the current row of `mdata` (none: zero or blank), and
// ext_ck 0; for the loaders of the series' conditions.
void loadSeriesConditions(store::Cursor &mdata);
// The series conditions the engine reads, from the globals db_mix set.
SeriesConditions conditionsFromGlobals();
// Names of the series conditions db_mix sets.
const QStringList &seriesConditionNames();

// --- engine -----------------------------------------------------------------------------
// gaesan1: looks up the rule rows of the mix (adding fallback rows under the table's lock
// where a lookup fails), runs the engine, appends its lines to `log` (may be null), writes
// back the TESLW2 100 through the commit step, and publishes every result into the globals by
// name. Mode 1 writes the current row of table slot 50 (not committed) and leaves slot 50
// selected; mode 0 writes only aair into the current record of table slot 1 and leaves slot
// 61 selected. Mode 0 without a current record of table slot 1 holding giwc, gisa and giwa is
// refused before any lookup. A refused call (MixResult::refused) writes nothing, logs its
// lines and leaves every result name empty. Returns the result record; its err_flag is
// gaesan1's result.
MixResult gaesan1(const QString &msx1, double cchwc, const QString &ggm, double hc, double sslmp, int gubun,
                  MixLog *log);

// --- one specified mix ---------------------------------------------------------------------
// The calculation log of the calculation basis in the program folder: tdbf/CON_GAESAN.TXT.
QString conmixLogPath();

// What recomputeSpecifiedMix found and computed.
struct SpecifiedMixRun {
    bool found = false;  // the series holds a mix of the code: the engine ran
    // The mix row as read: its code, size, strength, slump and specification.
    double code = 0;
    QString gmax;
    double hcgd = 0, slmp = 0;
    QString type;
    MixResult result;
};
// One specified mix recomputed as the calculation basis recomputes its document's mix: ssno
// takes `code`; the series is loaded (db_mix); the first mix of the series with that code is
// sought in table slot 50 in the order 코드순; not found, nothing else is done. Found: ssno,
// GGM, HC and SSLMP take its code, size, strength and slump; the log `logPath` is made anew
// (its lines dropped when it cannot be made); gaesan1 runs in mode 1. The row keeps its own
// code, specification, strength and slump, and a hand-entered mix (gol4 1) its whole row;
// the engine's proportions are committed through commitMixTable (`window` shows the wait).
// Leaves table slot 50 selected.
SpecifiedMixRun recomputeSpecifiedMix(const QString &msx, double code, const QString &logPath, QWidget *window);

// The rule rows of series `msx` read once for every gaesan1 call over that series while the
// scope lives (as the series recompute reads them), for a caller that runs the engine several
// times in a row (the W/C estimation's design copy). Scopes do not nest.
class SeriesRulesScope {
public:
    explicit SeriesRulesScope(const QString &msx);
    ~SeriesRulesScope();
    SeriesRulesScope(const SeriesRulesScope &) = delete;
    SeriesRulesScope &operator=(const SeriesRulesScope &) = delete;

private:
    struct Rules;
    std::unique_ptr<Rules> rules_;
};

// --- series recompute -----------------------------------------------------------------
enum class RunOutcome {
    NoMixes,     // the series has no specified mix: " 먼저 규격명을 등록 하십시요!!!"
    Clean,       // every mix came out clean
    WithErrors,  // at least one mix wrote a log line
};
struct RunResult {
    RunOutcome outcome = RunOutcome::NoMixes;
    CommitOutcome commit = CommitOutcome::Done;
    int rows = 0;
    int errors = 0;
    int refused = 0;       // mixes the engine refused: their rows stay as they were
    QString firstRefusal;  // the first of them's refusal
};
// Progress: (done, of) with done the percentage 0..100 of rows already computed.
using Progress = std::function<void(int value, int maximum)>;
// gaesan: recomputes every specified mix of the series that is not hand-entered (a mix the
// engine refuses keeps its row as it was, and the closing message says why), with table
// buffering on slot 50 and one commit at the end (commitMixTable); writes tdbf/GAESAN.TXT;
// shows the closing message through the document prompter on `form`. A run-time error
// reverts the run's edits of slot 50 (never half a series), closes the log and passes the
// error on. The start code is received and does not limit the rows.
RunResult gaesan(QWidget *form, const Progress &progress, const QString &mmsx2, const QVariant &s_code);

// The closing messages of the recompute.
QString noMixesMessage();     // " 먼저 규격명을 등록 하십시요!!!"
QString cleanRunMessage();    // "시방배합표 계산이 정상적으로 완료 되었습니다"
QString failedRunMessage();   // "시방계산 미완료!,설계조건을 확인 하십시요!"
// What follows the failed-run message when mixes were refused: how many were not stored and
// the first one's refusal; "" when none was.
QString refusedMixesLines(const RunResult &run);

// --- specification text ---------------------------------------------------------------
// con_type: splits the specification text (conType) and publishes its parts as the globals
// STYPE_골재크기, STYPE_강도, STYPE_N강도 and STYPE_슬럼프, declared and emptied first at every
// call; they keep their values until the next call. Returns the parts.
SpecParts con_type(const QString &spec);

// --- names -------------------------------------------------------------------------------
// Releases the engine's results and the series conditions (the workspace's close).
void releaseMixNames();

// --- day's batch records ---------------------------------------------------------------
// netconn: returns at once; fetches nothing, changes no global, cursor or table.
void netconn();
// The day's batch records tbp1_dong the batch-data pages read after netconn: a cursor of the
// run with the columns they use (date, time, bno, sno, type, cno, m3, sms1..sms3, smg1, smg2,
// g1s1, g2s2, s1g1, s2g2, s3g3) and no rows, made in a free table slot at its first use.
store::Cursor &batchRecords();

}  // namespace vmz::mix
