/*
 * Reads the day's shipping plan, invoices and batch records from the plant's servers and rewrites
 * a local work table with batch rows. The short queries go through runQuery, which turns a closed
 * connection or a refused statement into a PlantRead status, while the long batch query fetches
 * blocks over the raw ODBC handle. That long query can run to its end on the caller's thread, or
 * on a reader thread that queues blocks under a mutex until LineBatchStream takes them row by row.
 * Fetched rows are matched to fields by column position, except in the batch maps, which are keyed
 * by column name.
 */
#include "documents/shipment_source.h"

#include "platform/net/odbc_blocks.h"
#include "platform/net/odbc_link.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"
#include "shell/installation.h"
#include "shell/pub_var.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vmz::documents {

namespace {

Q_LOGGING_CATEGORY(lcPlant, "vmz.documents.plant")

// Rows per fetch of the long readers: few calls into the driver, buffers of some 100 kB.
constexpr int kFetchBlockRows = 256;

// Tries the forms from the most certain to the loosest: a typed date, a typed date and time, ISO
// text, then the two looser text parsers. A later parser runs only when the earlier one gave an
// invalid date, and blank text gives an invalid date at once.
QDate dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = text::trimBoth(text::textOf(v));
    if (t.isEmpty())
        return {};
    // Ten characters are the length of an ISO date, so a text that carries a time of day after the
    // date still parses here.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        d = text::dateFromText(t);
    if (!d.isValid())
        d = text::dateFromKey(t);
    return d;
}

QString textAt(const QSqlQuery &q, int column)
{
    return text::trimRight(text::textOf(q.value(column)));
}

// A column may be declared as text, so a value that does not convert as a whole is read by its
// leading number instead of becoming 0 at once.
double numberAt(const QSqlQuery &q, int column)
{
    const QVariant v = q.value(column);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : text::leadingNumber(text::textOf(v));
}

// Runs the prepared `sql` with `params` on `handle`. False with the notice set when the
// connection is not open or the server refused; the reason is logged without the password.
bool runQuery(int handle, const QString &sql, const QVariantList &params, QSqlQuery *q, PlantRead *out,
              const QString &notConnected, const QString &failed)
{
    // Checked before the connection is looked up, so a handle of 0 or below does not reach
    // odbcConnection.
    if (handle <= 0 || !net::isOdbcOpen(handle)) {
        out->status = PlantRead::Status::NotConnected;
        out->notice = notConnected;
        return false;
    }
    *q = QSqlQuery(net::odbcConnection(handle));
    // Has to be set before the statement runs. The readers only step with next(), so the driver
    // need not keep rows already passed.
    q->setForwardOnly(true);
    bool ok = q->prepare(sql);
    if (ok) {
        // Binding is by position: the order of params has to match the order of the question marks
        // in sql.
        for (const QVariant &p : params)
            q->addBindValue(p);
        ok = q->exec();
    }
    // Reached by a failed prepare as well as a failed exec; lastError() holds the reason of
    // whichever failed.
    if (!ok) {
        out->status = PlantRead::Status::Failed;
        out->notice = failed;
        qCWarning(lcPlant).noquote() << net::scrubSecret(q->lastError().text(), shell::installation().sqlPassword);
        return false;
    }
    return true;
}

}  // namespace

// --- cursors ----------------------------------------------------------------------------

void ShipmentCursor::replace(QList<ShipmentRow> rows)
{
    // Replacing the list invalidates pointers that current() gave out earlier.
    rows_ = std::move(rows);
    recno_ = rows_.isEmpty() ? 0 : 1;
}

bool ShipmentCursor::go(qint64 recno)
{
    // Record numbers run from 1 to the row count, so with three rows 0 and 4 are refused and the
    // current row stays as it was.
    if (recno < 1 || recno > rows_.size())
        return false;
    recno_ = recno;
    return true;
}

const ShipmentRow *ShipmentCursor::current() const
{
    // Record numbers count from 1 and the list from 0: record 3 is rows_[2]. An empty list has
    // recno_ 0 and gives nullptr.
    return recno_ >= 1 && recno_ <= rows_.size() ? &rows_[recno_ - 1] : nullptr;
}

ShipmentCursor &t1_chul()
{
    // Built at the first call and kept until the program ends, so the callers share one set of
    // rows and one current row.
    static ShipmentCursor cursor;
    return cursor;
}

ShipmentCursor &t1x_chul()
{
    static ShipmentCursor cursor;
    return cursor;
}

// --- notices ----------------------------------------------------------------------------

QString shippingNotConnectedNotice() { return QStringLiteral("출하 서버에 연결되어 있지 않습니다."); }
QString shippingFailedNotice() { return QStringLiteral("출하 서버에서 출하현황을 읽지 못했습니다."); }
QString qualityNotConnectedNotice() { return QStringLiteral("품질 서버에 연결되어 있지 않습니다."); }
QString qualityFailedNotice() { return QStringLiteral("품질 서버에서 계량 데이타를 읽지 못했습니다."); }

// --- shipping plan and invoices -------------------------------------------------------------

PlantRead readShipments(int handle, const QString &corporation, const QDate &day, QList<ShipmentRow> *rows)
{
    // Cleared before the connection is checked, so a caller sees no rows of an earlier day after a
    // failure.
    rows->clear();
    PlantRead out;
    QSqlQuery q;
    if (!runQuery(handle,
                  QStringLiteral("SELECT date, code, saho, hyun, bcode, bhap, ye, ch FROM yejung "
                                 "WHERE 법인코드 = ? AND date = ? ORDER BY code"),
                  {corporation, day}, &q, &out, shippingNotConnectedNotice(), shippingFailedNotice()))
        return out;
    while (q.next()) {
        // The column numbers below follow the SELECT list; a column added or moved there has to be
        // moved here too.
        ShipmentRow r;
        r.date = dateOf(q.value(0));
        r.code = textAt(q, 1);
        r.nap = textAt(q, 2);
        r.hjang = textAt(q, 3);
        r.sno = textAt(q, 4);
        r.type = textAt(q, 5);
        r.ye = numberAt(q, 6);
        r.ch = numberAt(q, 7);
        rows->push_back(r);
    }
    return out;
}

// Collects the rows in a map keyed by specification, which also gives the output its order. Two
// orders of one specification with ye 10 and 6 and ch 4 and 6 become one row with ye 16 and ch 10.
QList<ShipmentRow> groupBySpecification(const QList<ShipmentRow> &rows)
{
    QMap<QString, ShipmentRow> groups;  // ordered by specification text
    for (const ShipmentRow &r : rows) {
        auto it = groups.find(r.type);
        if (it == groups.end()) {
            // The first order of a specification is copied whole and serves as the starting value
            // for the maxima, the latest date and the sums.
            groups.insert(r.type, r);
            continue;
        }
        ShipmentRow &g = *it;
        // Each text takes its own maximum, so customer, site and mix code of a group may come from
        // different orders.
        g.nap = std::max(g.nap, r.nap);
        g.hjang = std::max(g.hjang, r.hjang);
        g.sno = std::max(g.sno, r.sno);
        if (r.date > g.date)
            g.date = r.date;
        g.ye += r.ye;
        g.ch += r.ch;
    }
    QList<ShipmentRow> out;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        ShipmentRow g = it.value();
        // An order number names a single order, so the one copied from the first row would be
        // misleading on a group.
        g.code.clear();
        out.push_back(g);
    }
    return out;
}

PlantRead readInvoices(int handle, const QString &corporation, const QDate &day, QList<InvoiceRow> *rows)
{
    rows->clear();
    PlantRead out;
    QSqlQuery q;
    // In SQL a comparison with NULL is not true, so an invoice whose chek is NULL is left out
    // along with states 1 and 5.
    if (!runQuery(handle,
                  QStringLiteral("SELECT date, cno, time, bcode, bhap, lube, saho, hyun FROM songjang "
                                 "WHERE 법인코드 = ? AND date = ? AND chek <> 1 AND chek <> 5 ORDER BY time"),
                  {corporation, day}, &q, &out, shippingNotConnectedNotice(), shippingFailedNotice()))
        return out;
    while (q.next()) {
        InvoiceRow r;
        r.date = dateOf(q.value(0));
        r.cno = textAt(q, 1);
        r.time = textAt(q, 2);
        r.bcode = textAt(q, 3);
        r.bhap = textAt(q, 4);
        r.lube = numberAt(q, 5);
        r.nap = textAt(q, 6);
        r.hjang = textAt(q, 7);
        rows->push_back(r);
    }
    return out;
}

// --- batch records ---------------------------------------------------------------------------

namespace {

// Every column of the rows `sql` selects, by lower-cased name: dates as dates, texts without
// trailing blanks.
PlantRead readBatchRows(int handle, const QString &sql, const QVariantList &params, QList<QVariantMap> *rows)
{
    PlantRead out;
    QSqlQuery q;
    // Rows are appended to the caller's list, which both callers clear beforehand.
    if (!runQuery(handle, sql, params, &q, &out, qualityNotConnectedNotice(), qualityFailedNotice()))
        return out;
    // The field names are the same for the whole result, so the record is taken once, ahead of the
    // loop.
    const QSqlRecord rec = q.record();
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < rec.count(); ++i) {
            // Lower case lets callers look up a column without knowing how the server spells it.
            const QString name = rec.fieldName(i).toLower();
            QVariant v = q.value(i);
            // The driver may give the date as a date, a date with time or text; dateOf turns these
            // into a plain QDate.
            if (name == u"date")
                v = dateOf(v);
            else if (v.typeId() == QMetaType::QString)
                v = text::trimRight(v.toString());
            row.insert(name, v);
        }
        rows->push_back(row);
    }
    return out;
}

}  // namespace

PlantRead readBatchRecords(int handle, const QString &corporation, const QDate &day, int line,
                           QList<QVariantMap> *rows)
{
    rows->clear();
    PlantRead out;
    QString sql = QStringLiteral("SELECT * FROM da1000000 WHERE 법인코드 = ? AND date = ? AND g3 = 1");
    QVariantList params{corporation, day};
    if (line >= 1) {
        sql += QStringLiteral(" AND g4 = ?");
        params << line;
    }
    // Added last because ORDER BY has to follow the complete WHERE clause, including the optional
    // line condition.
    sql += QStringLiteral(" ORDER BY time");
    return readBatchRows(handle, sql, params, rows);
}

PlantRead readLoadBatches(int handle, const QString &corporation, const QDate &day, const QString &sno,
                          const QString &cno, int kind, int line, QList<QVariantMap> *rows)
{
    rows->clear();
    return readBatchRows(handle,
                         QStringLiteral("SELECT * FROM da1000000 WHERE 법인코드 = ? AND date = ? AND sno = ? AND cno = ? "
                                        "AND g3 = ? AND g4 = ? ORDER BY time"),
                         {corporation, day, sno, cno, kind, line}, rows);
}

namespace {

// The query of readLineBatches, and its rows from a block.
// The text columns go out cast to a sized type: a server that declares them unbounded (TEXT)
// makes a driver clear or fetch into a buffer of its largest size for every cell.
const QString kLineBatchSql = QStringLiteral(
    "SELECT date, bno, CAST(time AS NVARCHAR(255)), CAST(sno AS NVARCHAR(255)), CAST(type AS NVARCHAR(255)), "
    "CAST(cno AS NVARCHAR(255)), m3, c1, c2, c3, w1, w2, g3, g4 FROM da1000000 "
    "WHERE 법인코드 = ? AND date >= ? AND date <= ? AND g4 = 1 AND g3 > 0 AND bp = ? ORDER BY date, bno");

// Turns one fetched block into rows, by the column positions of kLineBatchSql. Both the direct
// reading and the stream use it, so they give the same rows.
void appendLineBatches(const net::OdbcRowBlock &b, QList<LineBatchRow> *rows)
{
    // Only an empty list is reserved. Reserving the exact size again for each further block could
    // force a reallocation per block, where the list's own growth spreads that cost.
    if (rows->isEmpty())
        rows->reserve(b.rowCount());
    for (int i = 0; i < b.rowCount(); ++i) {
        LineBatchRow r;
        r.date = dateOf(b.text(i, 0));
        r.bno = b.number(i, 1);
        r.time = text::trimRight(b.text(i, 2));
        r.sno = text::trimRight(b.text(i, 3));
        r.type = text::trimRight(b.text(i, 4));
        r.cno = text::trimRight(b.text(i, 5));
        r.m3 = b.number(i, 6);
        r.c1 = b.number(i, 7);
        r.c2 = b.number(i, 8);
        r.c3 = b.number(i, 9);
        r.w1 = b.number(i, 10);
        r.w2 = b.number(i, 11);
        r.g3 = int(b.number(i, 12));
        r.g4 = int(b.number(i, 13));
        rows->push_back(std::move(r));
    }
}

// Builds the failed outcome and logs its reason, with the password scrubbed, for both the direct
// and the streamed reading.
PlantRead lineBatchFailure(const QString &error)
{
    PlantRead out;
    out.status = PlantRead::Status::Failed;
    out.notice = qualityFailedNotice();
    qCWarning(lcPlant).noquote() << net::scrubSecret(error, shell::installation().sqlPassword);
    return out;
}

// Makes the check runQuery makes for itself, needed here because the block readers bypass it.
bool qualityOpen(int handle, PlantRead *out)
{
    if (handle > 0 && net::isOdbcOpen(handle))
        return true;
    out->status = PlantRead::Status::NotConnected;
    out->notice = qualityNotConnectedNotice();
    return false;
}

}  // namespace

PlantRead readLineBatches(int handle, const QString &corporation, const QDate &from, const QDate &to, int line,
                          QList<LineBatchRow> *rows)
{
    rows->clear();
    PlantRead out;
    if (!qualityOpen(handle, &out))
        return out;
    QString error;
    // The values follow the four placeholders of kLineBatchSql: corporation, first day, last day,
    // then bp.
    if (!net::readOdbcBlocks(net::odbcHandle(net::odbcConnection(handle)), kLineBatchSql, {corporation, from, to, line}, kFetchBlockRows,
                             [rows](const net::OdbcRowBlock &b) {
                                 // Runs during the call, once per block, so rows grows while the
                                 // server is still sending.
                                 appendLineBatches(b, rows);
                                 return true;
                             },
                             &error)) {
        // Blocks that came before the error are already in the list. If two blocks of 256 rows
        // arrive and the third fails, the 512 rows are dropped, so a failure leaves no partial
        // result.
        rows->clear();
        return lineBatchFailure(error);
    }
    return out;
}

// What the reading thread hands over: blocks of rows, and its end.
struct LineBatchStream::Shared {
    // Guards blocks, done, stop, failed and error once the reader runs.
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<QList<LineBatchRow>> blocks;
    // Set together with failed and error under one lock, so whoever sees done also sees how the
    // reading ended.
    bool done = false;
    bool stop = false;  // the taker wants no more rows
    bool failed = false;
    QString error;
    // Touched only on the owner's side, by the constructor and result(); the reader reports
    // through failed and error.
    PlantRead status;
    std::thread reader;
};

LineBatchStream::LineBatchStream(int handle, const QString &corporation, const QDate &from, const QDate &to,
                                 int line)
    : shared_(std::make_shared<Shared>())
{
    if (!qualityOpen(handle, &shared_->status)) {
        // No thread is started, so done has to be set here; otherwise next() and result() would
        // wait without end.
        shared_->done = true;
        return;
    }
    // The connection's ODBC handle is taken here, on the connection's thread; the reader
    // uses nothing of Qt's driver.
    void *const connection = net::odbcHandle(net::odbcConnection(handle));
    // The lambda owns its copy of the parameters and a share of the state, so it does not depend
    // on the constructor's reference arguments after the constructor returns.
    shared_->reader = std::thread([s = shared_, connection, params = QVariantList{corporation, from, to, line}] {
        QString error;
        bool read = false;
        try {
            read = net::readOdbcBlocks(connection, kLineBatchSql, params, kFetchBlockRows,
                                       [&s](const net::OdbcRowBlock &b) {
                                           // The block is converted before the lock is taken, so
                                           // the taker is held up only while the finished list is
                                           // queued.
                                           QList<LineBatchRow> rows;
                                           appendLineBatches(b, &rows);
                                           const std::lock_guard lock(s->mutex);
                                           s->blocks.push_back(std::move(rows));
                                           s->arrived.notify_one();
                                           // Read under the same lock the destructor sets it with;
                                           // a stop takes effect after the block in hand.
                                           return !s->stop;
                                       },
                                       &error);
        } catch (const std::exception &e) {
            // Nothing may leave the thread: the taker is told the reading failed.
            error = QString::fromLocal8Bit(e.what());
        }
        const std::lock_guard lock(s->mutex);
        // An exception leaves read false, so it counts as a failure just as a refused query does.
        s->failed = !read;
        s->error = error;
        s->done = true;
        s->arrived.notify_one();
    });
}

LineBatchStream::~LineBatchStream()
{
    {
        // The lock lives in its own scope because the reader needs the same mutex to finish;
        // holding it during join() would deadlock.
        const std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
    }
    // Not joinable when the constructor found no open connection. Otherwise the join is required,
    // since destroying a joinable std::thread ends the program.
    if (shared_->reader.joinable())
        shared_->reader.join();
}

// Serves rows from a block already taken and goes to the shared queue only when that is used up.
// With blocks of 256 and 44 rows, calls 1 to 256 use the first block, call 257 takes the second,
// and call 301 gives nullptr once the reader is done.
const LineBatchRow *LineBatchStream::next()
{
    // taking_ and at_ belong to the caller's thread alone, so this path needs no lock.
    if (at_ < taking_.size())
        return &taking_[at_++];
    std::unique_lock lock(shared_->mutex);
    // The condition is tested before sleeping, so a block queued before this call is not missed.
    // Blocks still queued when done is set are handed out first.
    shared_->arrived.wait(lock, [this] { return !shared_->blocks.empty() || shared_->done; });
    // A failed reading gives none of what it sent.
    if (shared_->blocks.empty() || shared_->failed)
        return nullptr;
    // The previous block is released here, which ends the life of the row returned by the call
    // before.
    taking_ = std::move(shared_->blocks.front());
    shared_->blocks.pop_front();
    // Unlocked before the possible recursion below, which locks the same non-recursive mutex
    // again.
    lock.unlock();
    at_ = 0;
    // An empty block carries no row but does not mean the end, so the next one is awaited.
    return taking_.isEmpty() ? next() : &taking_[at_++];
}

// Waits for the reader to end, whether or not the queued rows were taken. The failure notice is
// built here so that it is logged on the caller's thread.
PlantRead LineBatchStream::result()
{
    std::unique_lock lock(shared_->mutex);
    shared_->arrived.wait(lock, [this] { return shared_->done; });
    // told_ keeps a second call from logging the same failure again; the status stored by the
    // first call is returned.
    if (shared_->failed && !told_) {
        told_ = true;
        shared_->status = lineBatchFailure(shared_->error);
    }
    return shared_->status;
}

store::TableDef batchWorkTableDef()
{
    using store::FieldDef;
    QList<FieldDef> f{FieldDef::logical("chk"),        FieldDef::date("date"),
                      FieldDef::character("time", 4),  FieldDef::numeric("bno", 10),
                      FieldDef::character("msx", 3),   FieldDef::character("sno", 10),
                      FieldDef::character("type", 30), FieldDef::character("cno", 10),
                      FieldDef::numeric("m3", 8, 2)};
    // Adds numbered numeric fields of one width: "g" from 1 to 4 gives g1, g2, g3 and g4, each 10
    // wide with one decimal.
    auto series = [&f](const char *prefix, int from, int to, int width, int decimals) {
        for (int i = from; i <= to; ++i)
            f << FieldDef::numeric(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i), width, decimals);
    };
    series("g", 1, 4, 10, 1);
    series("s", 1, 3, 10, 1);
    series("c", 1, 4, 10, 1);
    series("w", 1, 2, 10, 1);
    series("ad", 1, 10, 10, 2);
    series("sms", 1, 4, 6, 2);
    series("smg", 1, 3, 6, 2);
    // These names do not follow the prefix and number pattern, so they are listed one by one.
    for (const char *n : {"s1g1", "s2g2", "s3g3", "g1s1", "g2s2", "g3s3"})
        f << FieldDef::numeric(QString::fromLatin1(n), 6, 2);
    f << FieldDef::numeric(QStringLiteral("bp"), 2);
    return store::TableDef(kBatchWorkTable, f, {store::Order::byFields({QStringLiteral("time")}, false,
                                                                       QStringLiteral("시간순"))});
}

QString batchWorkFolder(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("kdbf"));
}

int writeBatchWorkTable(store::Session &session, const QString &programFolder, const QList<QVariantMap> &rows,
                        const QString &tableName)
{
    const QString folder = batchWorkFolder(programFolder);
    QDir().mkpath(folder);
    store::Database *db = session.database(tableName);
    // The session finds a database by name only. One of the same name from another folder has to
    // be closed first, or the rows would go to the wrong file.
    if (!db || QFileInfo(db->filePath()) != QFileInfo(QDir(folder).filePath(tableName + QStringLiteral(".db")))) {
        if (db)
            session.closeDatabase(tableName);
        db = &session.openDatabase(folder, tableName, store::OpenMode::CreateIfMissing);
    }
    store::TableDef def = batchWorkTableDef();
    // The definition carries the default table name; it is renamed so that another table gets the
    // same fields and order.
    def.name = tableName;
    db->ensureTable(def);
    // The table has to exist before it is emptied, and the old rows have to go before the new ones
    // are appended.
    db->emptyTable(tableName);

    QList<QVariantMap> sorted = rows;
    // Times compare as text, which suits HHMM because its width is fixed: "0930" comes before
    // "1015". The stable sort keeps rows of the same time in the order given.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return text::textOf(a.value(QStringLiteral("time"))) < text::textOf(b.value(QStringLiteral("time")));
    });
    store::Cursor table(session.databasePtr(tableName), tableName, {}, store::Buffering::Table);
    for (const QVariantMap &row : sorted) {
        table.append();
        // A chk column in the source row is skipped, so the tick is set only by the line after
        // this loop.
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            if (table.hasField(it.key()) && !text::sameName(it.key(), u"chk"))
                table.setValue(it.key(), it.value());
        table.setValue(u"chk", false);
    }
    const store::CommitResult done = table.commit();
    // A commit that fails without an error text is reported as locked, so the exception still
    // gives a reason.
    if (!done.ok())
        throw store::StoreError(tableName + QStringLiteral(": %1").arg(done.error.isEmpty() ? QStringLiteral("locked")
                                                                                       : done.error));
    return int(sorted.size());
}

}  // namespace vmz::documents
