#pragma once

#include "platform/store/field.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace vmz::store {
class Cursor;
class Session;
}  // namespace vmz::store

// What the plant's servers deliver to the documents: the day's shipping plan `yejung` and
// invoices `songjang` of the shipping database (connection nhnd), and the batch records
// `da1000000` of the quality database (connection nhnd1). Every query binds its values (the
// corporation code, the day, the plant line); nothing from a row or a box reaches SQL text.
//
// A reader never throws: a connection that is not open, or a query the server refuses,
// gives an empty result with a short notice for the page to show; the driver's reason goes
// to the warning log without the password. So nothing of these readers reaches the global
// error trap.
namespace vmz::documents {

// One planned order of the day, as the cursor `t1_chul` holds it.
struct ShipmentRow {
    QDate date;
    QString code;   // order number of the day
    QString nap;    // customer (yejung.saho)
    QString hjang;  // site (yejung.hyun)
    QString sno;    // mix code as text (yejung.bcode)
    QString type;   // specification text (yejung.bhap)
    double ye = 0;  // planned m³
    double ch = 0;  // shipped m³
};

// A cursor of shipment rows: the rows in their order and the current row, by record
// number counted from 1 (0: no row).
class ShipmentCursor {
public:
    // Replaces the rows; the current row becomes the first (none when empty).
    void replace(QList<ShipmentRow> rows);
    const QList<ShipmentRow> &rows() const { return rows_; }
    int count() const { return int(rows_.size()); }
    qint64 recno() const { return recno_; }
    // To the row of that record number; false (pointer unchanged) when there is none.
    bool go(qint64 recno);
    // The current row, or nullptr.
    const ShipmentRow *current() const;

private:
    QList<ShipmentRow> rows_;
    qint64 recno_ = 0;
};

// The run's cursors: `t1_chul` the day's planned orders, `t1x_chul` the same grouped by
// specification. They outlive the forms that fill them.
ShipmentCursor &t1_chul();
ShipmentCursor &t1x_chul();

// Outcome of a reading from a plant server.
struct PlantRead {
    enum class Status {
        Read,          // the rows were read (possibly none)
        NotConnected,  // the connection handle is 0 or names no open connection
        Failed,        // the server refused the query
    };
    Status status = Status::Read;
    QString notice;  // short text for the page; empty after a reading
    bool ok() const { return status == Status::Read; }
};

// Notices the pages show.
QString shippingNotConnectedNotice();  // "출하 서버에 연결되어 있지 않습니다."
QString shippingFailedNotice();        // "출하 서버에서 출하현황을 읽지 못했습니다."
QString qualityNotConnectedNotice();   // "품질 서버에 연결되어 있지 않습니다."
QString qualityFailedNotice();         // "품질 서버에서 계량 데이타를 읽지 못했습니다."

// The planned orders of `day` for `corporation` from `yejung` on the connection `handle`,
// ordered by order number: date, code, saho as nap, hyun as hjang, bcode as sno, bhap as
// type, ye, ch. Texts come trimmed of trailing blanks.
PlantRead readShipments(int handle, const QString &corporation, const QDate &day, QList<ShipmentRow> *rows);

// `t1x_chul` from the day's orders: one row per specification text, ordered by it, with
// the greatest customer, site and mix code (compared as texts) and the latest date among
// the orders of that specification, and the sums of planned and shipped volume.
QList<ShipmentRow> groupBySpecification(const QList<ShipmentRow> &rows);

// One shipping invoice of the day (`songjang`).
struct InvoiceRow {
    QDate date;
    QString cno;    // truck
    QString time;   // HHMM
    QString bcode;  // mix code
    QString bhap;   // specification text
    double lube = 0;  // m³
    QString nap;    // saho
    QString hjang;  // hyun
};

// The invoices of `day` for `corporation` whose state `chek` is neither 1 nor 5, ordered by
// time (`form_출하현황`; no screen calls it).
PlantRead readInvoices(int handle, const QString &corporation, const QDate &day, QList<InvoiceRow> *rows);

// --- batch records ---------------------------------------------------------------------

// The weighed batch records (record kind g3 = 1) of `day` for `corporation` from
// `da1000000` on the connection `handle`, of plant line `line` (column g4) when `line` is 1
// or more, every line otherwise; ordered by time. Each row holds every column the server
// gives, by lower-cased column name.
PlantRead readBatchRecords(int handle, const QString &corporation, const QDate &day, int line,
                           QList<QVariantMap> *rows);

// The batch records of one truck load (the site water-cement analysis): the rows of
// `da1000000` of `corporation` with the production date `day`, mix code `sno`, truck `cno`,
// record kind `kind` (g3: 1 weighed, 2 set values) and plant line `line` (g4), ordered by
// time, each row as readBatchRecords gives it.
PlantRead readLoadBatches(int handle, const QString &corporation, const QDate &day, const QString &sno,
                          const QString &cno, int kind, int line, QList<QVariantMap> *rows);

// One batch record of the daily dynamic-load charts: g3 2 the set values of a batch, 1 its
// weighed values; quantities in kg.
struct LineBatchRow {
    QDate date;
    double bno = 0;
    QString time, sno, type, cno;
    double m3 = 0;
    double c1 = 0, c2 = 0, c3 = 0, w1 = 0, w2 = 0;
    int g3 = 0, g4 = 0;
};

// The batch records of batching line `line` (column bp) of `corporation` dated `from` to `to`
// (both included), of the flag g4 = 1 and a record kind g3 above 0, from `da1000000` on the
// connection `handle`, ordered by date, then batch number. A start after the end finds none.
PlantRead readLineBatches(int handle, const QString &corporation, const QDate &from, const QDate &to, int line,
                          QList<LineBatchRow> *rows);

// The rows readLineBatches gives, read on a thread of their own from the start, and taken
// on the caller's thread as they arrive, so that the caller can store rows while the server
// is still sending the rest. The connection is used only by that thread until the reading
// ends: nothing else may use it meanwhile.
class LineBatchStream {
public:
    LineBatchStream(int handle, const QString &corporation, const QDate &from, const QDate &to, int line);
    // Ends the reading early when the rows were not all taken, and waits for its thread.
    ~LineBatchStream();
    LineBatchStream(const LineBatchStream &) = delete;
    LineBatchStream &operator=(const LineBatchStream &) = delete;

    // The next row, in the order of readLineBatches, waiting for it; nullptr after the last
    // row or when the reading failed. The row stays valid until the next call.
    const LineBatchRow *next();
    // Once next() gave nullptr: how the reading went (as readLineBatches says it; a failure
    // is logged here). A failed reading may have given rows before: they are not all.
    PlantRead result();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    QList<LineBatchRow> taking_;
    qsizetype at_ = 0;
    bool told_ = false;
};

// The work table `tbp1_data`: a tick `chk` followed by the columns of the batch records:
// date, time (HHMM), bno, msx, sno, type, cno, m3 (m³), the weighed quantities in kg g1 to
// g4 (g3 and g4 as the records carry them), s1 to s3, c1 to c4, w1, w2, ad1 to ad10, the
// panel's surface moisture sms1 to sms4 (sms4 the sludge concentration) and smg1 to smg3 in
// percent, its 5 mm values s1g1, s2g2, s3g3, g1s1, g2s2, g3s3 in percent, and bp.
store::TableDef batchWorkTableDef();

// The folder of the work table: "<programFolder>/kdbf"; the table lives in the database
// file tbp1_data.db there, apart from the four shared databases.
QString batchWorkFolder(const QString &programFolder);
inline const QString kBatchWorkTable = QStringLiteral("tbp1_data");

// Rewrites the work table `table` (shaped as batchWorkTableDef(), in its own database file
// <table>.db of the work folder) of `programFolder` with `rows` (column names as
// readBatchRecords gives them; columns the table lacks are dropped), in time order, each
// unticked. Opens the database, named after the table, in `session` (created when missing).
// Returns the number of rows written. Throws StoreError when the file cannot be written.
int writeBatchWorkTable(store::Session &session, const QString &programFolder, const QList<QVariantMap> &rows,
                        const QString &table = kBatchWorkTable);

}  // namespace vmz::documents
