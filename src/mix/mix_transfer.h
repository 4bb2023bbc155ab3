#pragma once

#include "mix/error_details.h"
#include "mix/mix_data.h"
#include "mix/transfer_formats.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace vmz::store {
class Cursor;
}

// The transfers of the specified mixes: to the plant's sales and quality servers, into a
// batching panel's mix table B, the copy of a series and the slump restore. Nothing here
// shows anything: each call returns its outcome with the message and the error items the
// calling form shows. Every statement is a fixed text with bound values; numeric
// comparisons of text keys (d14_code, msx, Sn) are made here over the rows read, so the
// statements run unchanged on SQL Server and on the SQLite ODBC peer.
namespace vmz::mix {

// --- work tables ----------------------------------------------------------------------------
// The rows of `table` (its filter and order) with every field, as snapshots: all of them,
// or only the ticked ones (chk true).
QList<MixRow> tableRows(store::Cursor &table);
QList<MixRow> tickedRows(store::Cursor &table);
// Clears every tick of the rows `table` shows (edits, committed by the caller).
void clearTicks(store::Cursor &table);

// --- plant servers ----------------------------------------------------------------------------
struct ServerLink {
    int sales = 0;    // nhnd2
    int quality = 0;  // nhnd1
    ServerKeys keys;
    QString secret;   // the login's password, masked in every error text
};

struct TransferOutcome {
    bool ok = true;
    QString notice;      // a message shown before the error box (may be empty)
    QString errorTitle;  // the failed step, the error box's title; empty when ok
    ErrorDetails error;
    int salesSent = 0;    // rows through the sales phase
    int qualitySent = 0;  // rows through the quality phase
};

// The sales phase over every row (ksms140: insert, rename or keep), then the quality phase
// (mdesign: the mix's former rows deleted and the new one inserted in one transaction, so a
// failed insert keeps the former row). Stops at the first failed statement.
TransferOutcome sendToServers(const QList<MixRow> &rows, const ServerLink &link, const QDate &day);

// --- batching panel -------------------------------------------------------------------------
struct PanelLink {
    int line = 1;    // 1 or 2
    QString driver;  // the ODBC driver of the panel database
    QString file;    // the panel database file
};

struct PanelRow {
    QString sn, na, tp;
};

struct PanelOutcome {
    enum class Status { Done, NoFile, ConnectFailed, ListFailed, Misfit, UpdateFailed, InsertFailed };
    Status status = Status::Done;
    QString message;     // the message to show ("전송작업종료" when done)
    QString errorTitle;  // the error box's title for a failed statement
    ErrorDetails error;
    QList<PanelRow> panelRows;  // the panel's row list as read (shown after a failed write)
    int inserted = 0;
    int updated = 0;
};

// Progress for the caller's status label (ribbonlabel5): "<Sn>전송중...", then "1호기 완료".
using PanelProgress = std::function<void(const QString &caption)>;
using Clock = std::function<QDateTime()>;

// The one panel writer: rows in their order into table B of the line's panel database, each
// updated where the panel already holds its code (the list read first, then every code
// inserted), else inserted with Tm from `clock`. A row whose amount its slot cannot hold
// stops the transfer before anything is written.
PanelOutcome sendToPanel(const QList<MixRow> &rows, const PanelLink &link, const PanelProgress &progress,
                         const Clock &clock = &QDateTime::currentDateTime);
// The connection-failure message of the line: "1호기 생산 판넬에 연결할 수 없습니다.".
QString panelConnectMessage(int line);

// --- a new mix ---------------------------------------------------------------------------------
struct NewMix {
    enum class Status { Added, LockRefused, Failed };
    Status status = Status::Added;
    double code = 0;
    QString error;
};
// Appends a row of series `series` (msx its three digits) with the code above the highest of
// the series' stored rows (1 for an empty series), every other field blank, found inside the
// locked write that inserts the row, so two workstations never get one code. The cursor's
// own pending edits stay pending; it is re-read and stands on the new row.
NewMix addMix(store::Cursor &table, const QString &series);

// --- series copy and slump restore -------------------------------------------------------
struct CopyOutcome {
    enum class Status { Copied, SameTarget, NotStored };
    Status status = Status::Copied;
    CommitOutcome commit = CommitOutcome::Done;
    int rows = 0;
};
// Replaces every row of series `target` of `table`'s database table by a copy of the stored
// rows of series `source` (msx the target's three digits, no tick), in one commit through
// the mix layer's commit step; a refused lock or a conflict stores nothing of the copy.
CopyOutcome copySeries(store::Cursor &table, const QString &source, int target, QWidget *window);

struct RestoreOutcome {
    bool ok = true;
    QString error;
    int changed = 0;
};
// Sets the slump of each row `table` shows to the slmp of the row of `slumpTable` (an xBase
// table with code and slmp) with the same code, as pending edits. Codes the table lacks are
// passed over; an unreadable file changes nothing.
RestoreOutcome restoreSlumps(store::Cursor &table, const QString &slumpTable);

}  // namespace vmz::mix
