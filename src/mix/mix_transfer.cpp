/*
 * Moves mixes between the local work table and other places: to the sales and quality servers, to
 * the database file of a batching panel, and within the table from one series to another. Rows are
 * first read into memory with tableRows or tickedRows, then passed to sendToServers or
 * sendToPanel, which stop at the first reported failure and return the counts reached so far.
 * addMix, copySeries and restoreSlumps change the work table itself. Codes and series are compared
 * as numbers in much of this code, because stored texts may write the same number differently.
 */
#include "mix/mix_transfer.h"

#include "mix/mix_engine.h"
#include "platform/net/odbc_link.h"
#include "platform/store/store.h"
#include "platform/store/xbase_table.h"
#include "platform/text/number_text.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace vmz::mix {

namespace {

using store::Cursor;

// The statements, fixed texts in one place.
constexpr auto kSalesRead = "SELECT d14_code, d14_name FROM ksms140";
// Sets the code as well as the name, so the stored spelling of the code is replaced by the one
// sent.
constexpr auto kSalesRename = "UPDATE ksms140 SET d14_name = ?, d14_code = ? WHERE d14_code = ?";
constexpr auto kQualityKeys = "SELECT msx FROM mdesign WHERE 법인코드 = ? AND code = ?";
constexpr auto kQualityDelete = "DELETE FROM mdesign WHERE 법인코드 = ? AND code = ? AND msx = ?";
constexpr auto kPanelRead = "SELECT Sn, Na, Tp FROM B";
constexpr auto kPanelUpdate = "UPDATE B SET Na = ?, Tp = ?, SoJa = ?, MTm = ?, Wr = ? WHERE Sn = ?";
constexpr auto kPanelInsert = "INSERT INTO B (Sn, Na, Tp, MTm, SoJa, Tm, Dam, Wr) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";

// "INSERT INTO <table> (<columns>) VALUES (?, ...)" over the fixed column list of a row.
QString insertStatement(const char *table, const ColumnValues &columns)
{
    QStringList names;
    QStringList marks;
    for (const auto &c : columns) {
        names << c.first;
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QString::fromLatin1(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// A statement on one connection; false with the error's items on failure.
class Statement {
public:
    Statement(int handle, const QString &secret) : handle_(handle), secret_(secret), query_(net::odbcConnection(handle)) {}

    bool run(const QString &sql, const QVariantList &values)
    {
        if (!query_.prepare(sql))
            return fail();
        // Binding is by position, so the values must come in the order of the question marks in
        // the statement.
        for (const QVariant &v : values)
            query_.addBindValue(v);
        return query_.exec() || fail();
    }
    // Decodes as UTF-8 because some of the fixed statements contain Korean column names.
    bool run(const char *sql, const QVariantList &values) { return run(QString::fromUtf8(sql), values); }
    bool next() { return query_.next(); }
    QVariant value(int column) const { return query_.value(column); }
    const ErrorDetails &error() const { return error_; }

private:
    bool fail()
    {
        error_ = errorDetails(query_.lastError(), handle_, secret_);
        return false;
    }

    int handle_;
    QString secret_;
    QSqlQuery query_;
    ErrorDetails error_;
};

QVariantList valuesOf(const ColumnValues &columns)
{
    QVariantList values;
    for (const auto &c : columns)
        values << c.second;
    return values;
}

double codeOf(const MixRow &row)
{
    return row.value(QStringLiteral("code")).toDouble();
}

bool sameNumber(const QVariant &stored, double code)
{
    // Compares by value, so the stored texts "7" and "007" both match code 7.
    return text::leadingNumber(stored.toString()) == code;
}

// Takes the outcome by value and returns it changed, so the counts of rows already sent survive a
// failure.
TransferOutcome failed(TransferOutcome out, const QString &title, const ErrorDetails &error,
                       const QString &notice = {})
{
    out.ok = false;
    out.errorTitle = title;
    out.error = error;
    out.notice = notice;
    return out;
}

// One sales row: read the codes equal in value, then insert, rename or keep.
bool sendSales(const MixRow &row, const ServerLink &link, const QDate &day, TransferOutcome &out)
{
    const QString code = salesCode(row);
    const QString name = salesName(row);
    const double number = codeOf(row);
    Statement read(link.sales, link.secret);
    // Reads all codes and names and matches them here, since a text comparison in the statement
    // would miss other spellings of the same number.
    if (!read.run(kSalesRead, {})) {
        out = failed(out, QStringLiteral("기존규격 조회 실패"), read.error(),
                     QStringLiteral("기존 규격을 불러오는데 실패했습니다. 작업을 중지합니다."));
        return false;
    }
    QStringList storedCodes;  // d14_code texts equal in value, each once
    bool named = false;
    bool found = false;
    while (read.next()) {
        if (!sameNumber(read.value(0), number))
            continue;
        found = true;
        if (!storedCodes.contains(read.value(0).toString()))
            storedCodes << read.value(0).toString();
        // A prefix is enough: a stored name that continues after the sent name still counts as up
        // to date. One such row among the matches prevents the rename.
        if (read.value(1).toString().trimmed().startsWith(name))
            named = true;
    }
    if (!found) {
        const ColumnValues columns = salesRow(row, day);
        Statement insert(link.sales, link.secret);
        if (!insert.run(insertStatement("ksms140", columns), valuesOf(columns))) {
            out = failed(out, QStringLiteral("규격입력 실패"), insert.error());
            return false;
        }
    } else if (!named) {
        // One update for each distinct spelling, as the statement finds rows by the exact stored
        // text. With "7" and "007" stored, two updates run and both rows end up with the same code
        // text.
        for (const QString &stored : storedCodes) {
            Statement rename(link.sales, link.secret);
            if (!rename.run(kSalesRename, {name, code, stored})) {
                out = failed(out, QStringLiteral("규격업데이트 실패"), rename.error());
                return false;
            }
        }
    }
    return true;
}

// One quality row: the former rows of the mix out and the new one in, in one transaction.
bool sendQuality(const MixRow &row, const ServerLink &link, TransferOutcome &out)
{
    QSqlDatabase db = net::odbcConnection(link.quality);
    // False when the connection is closed or the driver starts no transaction; commit and rollback
    // are then skipped below.
    const bool transaction = db.isOpen() && db.transaction();
    const double code = codeOf(row);
    const double series = seriesNumber(link.keys.msx);
    Statement keys(link.quality, link.secret);
    if (keys.run(kQualityKeys, {link.keys.corporation, code})) {
        // The statement narrows by corporation and code, and the series is compared here by
        // number. The exact msx texts are collected first, because the delete needs each one as it
        // is stored.
        QStringList former;
        while (keys.next())
            if (seriesNumber(keys.value(0).toString()) == series && !former.contains(keys.value(0).toString()))
                former << keys.value(0).toString();
        for (const QString &msx : former) {
            Statement remove(link.quality, link.secret);
            remove.run(kQualityDelete, {link.keys.corporation, code, msx});
        }
    }
    const ColumnValues columns = qualityRow(row, link.keys);
    Statement insert(link.quality, link.secret);
    if (!insert.run(insertStatement("mdesign", columns), valuesOf(columns))) {
        // Undoes the deletes above too, so the mix's former rows come back when the new one cannot
        // be inserted.
        if (transaction)
            db.rollback();
        out = failed(out, QStringLiteral("배합전송에러2"), insert.error());
        return false;
    }
    if (transaction && !db.commit()) {
        db.rollback();
        out = failed(out, QStringLiteral("배합전송에러2"), errorDetails(db.lastError(), link.quality, link.secret));
        return false;
    }
    return true;
}

QString lineName(int line)
{
    return line == 2 ? QStringLiteral("2호기") : QStringLiteral("1호기");
}

// The material of a field as the grid heads it: G1, S1, C1, W1, A1 ...
QString materialName(const QString &field)
{
    static const QHash<QString, QString> names{
        {"g25", "G1"},     {"g40", "G2"},     {"g19", "G3"},     {"g13", "G4"},    {"sand", "S1"},
        {"sand2", "S2"},   {"sand3", "S3"},   {"cement", "C1"},  {"cement2", "C2"}, {"cement3", "C3"},
        {"water", "W1"},   {"water2", "W2"},  {"water3", "W3"},  {"adm", "A1"},    {"adm1", "A2"},
        {"adm2", "A3"},    {"adm3", "A4"},    {"adm4", "A5"}};
    // A field outside the table is shown under its own name, so a message still tells which one is
    // meant.
    return names.value(field, field);
}

// Runs `body` with the cursor's pointer put back afterwards.
template <typename Body>
void overRows(Cursor &table, Body body)
{
    const qint64 at = table.recno();
    for (bool on = table.first(); on && !table.eof(); on = table.next())
        body();
    if (at != 0)
        table.go(at);
}

}  // namespace

// --- work tables ------------------------------------------------------------------------------

QList<MixRow> tableRows(Cursor &table)
{
    QList<MixRow> rows;
    const QStringList fields = table.fieldNames();
    overRows(table, [&] {
        MixRow row;
        for (const QString &f : fields)
            row.insert(f, table.value(f));
        rows << row;
    });
    return rows;
}

QList<MixRow> tickedRows(Cursor &table)
{
    QList<MixRow> rows;
    // A table without a chk field has nothing ticked, so the result is empty and not the whole
    // table.
    if (!table.hasField(u"chk"))
        return rows;
    for (const MixRow &row : tableRows(table))
        if (row.value(QStringLiteral("chk")).toBool())
            rows << row;
    return rows;
}

void clearTicks(Cursor &table)
{
    if (!table.hasField(u"chk"))
        return;
    overRows(table, [&] {
        // Writes only to rows that carry a tick, which keeps the others free of needless changes.
        if (table.flag(u"chk"))
            table.setValue(u"chk", false);
    });
}

// --- plant servers ----------------------------------------------------------------------------

TransferOutcome sendToServers(const QList<MixRow> &rows, const ServerLink &link, const QDate &day)
{
    TransferOutcome out;
    // The sales pass finishes for the whole list before the first quality row goes out, so a sales
    // failure leaves the quality server untouched. Each counter rises only after its row
    // succeeded.
    for (const MixRow &row : rows) {
        if (!sendSales(row, link, day, out))
            return out;
        ++out.salesSent;
    }
    for (const MixRow &row : rows) {
        if (!sendQuality(row, link, out))
            return out;
        ++out.qualitySent;
    }
    return out;
}

// --- batching panel ---------------------------------------------------------------------------

QString panelConnectMessage(int line)
{
    return lineName(line) + QStringLiteral(" 생산 판넬에 연결할 수 없습니다.");
}

PanelOutcome sendToPanel(const QList<MixRow> &rows, const PanelLink &link, const PanelProgress &progress,
                         const Clock &clock)
{
    PanelOutcome out;
    auto tell = [&progress](const QString &caption) {
        // The callback is optional; calling an empty std::function would throw.
        if (progress)
            progress(caption);
    };
    // Checked before connecting, so a wrong path gets its own status and message instead of a
    // general connection failure.
    if (!QFileInfo(link.file).isFile()) {
        out.status = PanelOutcome::Status::NoFile;
        out.message = QStringLiteral("생산판넬 연결실패 : 파일없음. ") + link.file;
        return out;
    }
    // The panel batches with what it gets: refuse the whole transfer before a row is written.
    for (const MixRow &row : rows) {
        // A value here is the name of the field that does not fit, used both to look up the
        // material name and to show the amount. For sand2 the message reads S2(sand2).
        if (const std::optional<QString> misfit = panelMisfit(row)) {
            out.status = PanelOutcome::Status::Misfit;
            out.message = QStringLiteral("코드 %1의 %2(%3) 재료량 %4은(는) 판넬에 보낼 수 없습니다. 전송하지 않았습니다.")
                              .arg(QString::number(codeOf(row)), materialName(*misfit), *misfit,
                                   text::plainNumber(row.value(*misfit).toDouble()));
            return out;
        }
    }

    net::OdbcLogin login;
    login.driver = link.driver;
    login.database = link.file;
    login.extra = QStringLiteral("DBQ=") + net::odbcValue(link.file);
    login.uid = QStringLiteral("Admin");  // the panel database's own default user, no password
    const int handle = net::openOdbc(login);
    if (handle <= 0) {
        out.status = PanelOutcome::Status::ConnectFailed;
        out.message = panelConnectMessage(link.line);
        return out;
    }
    // Closes the connection on every return below. It is declared before the statements, and
    // locals are destroyed in reverse order, so the queries are gone before their connection
    // closes.
    struct Closer {
        int handle;
        ~Closer() { net::closeOdbc(handle); }
    } closer{handle};

    QList<double> held;  // codes the panel holds: read first, then every code inserted
    {
        // The inner block ends the read query before the first write starts on the same
        // connection.
        Statement read(handle, QString());
        if (!read.run(kPanelRead, {})) {
            out.status = PanelOutcome::Status::ListFailed;
            out.errorTitle = QStringLiteral("판넬배합 조회 실패. 작업취소");
            out.error = read.error();
            return out;
        }
        while (read.next()) {
            out.panelRows << PanelRow{read.value(0).toString(), read.value(1).toString(), read.value(2).toString()};
            held << text::leadingNumber(read.value(0).toString());
        }
    }

    for (const MixRow &row : rows) {
        const double code = codeOf(row);
        const QString sn = panelSn(code);
        tell(sn + QStringLiteral("전송중..."));
        const QString spec = panelSpecText(row, link.line);
        const QString soja = panelQuantities(row);
        // The clock is asked once for each row, so inserted rows carry their own moment rather
        // than one shared by the whole transfer.
        const QString moment = panelMoment(clock());
        Statement write(handle, QString());
        if (held.contains(code)) {
            // An update leaves Tm and Dam as the panel has them; only an insert fills those two.
            if (!write.run(kPanelUpdate, {spec, spec, soja, QStringLiteral("0"), QStringLiteral("0"), sn})) {
                out.status = PanelOutcome::Status::UpdateFailed;
                out.errorTitle = QStringLiteral("배합업데이트 실패");
                out.error = write.error();
                return out;
            }
            ++out.updated;
        } else {
            if (!write.run(kPanelInsert,
                           {sn, spec, spec, QStringLiteral("0"), soja, moment, QString(), QStringLiteral("0")})) {
                out.status = PanelOutcome::Status::InsertFailed;
                out.errorTitle = QStringLiteral("배합입력 실패");
                out.error = write.error();
                return out;
            }
            // Makes a code that occurs twice in the rows an insert followed by an update, so the
            // later row's values stand.
            held << code;
            ++out.inserted;
        }
    }
    tell(lineName(link.line) + QStringLiteral(" 완료"));
    out.message = QStringLiteral("전송작업종료");
    return out;
}

// --- a new mix ---------------------------------------------------------------------------------

NewMix addMix(Cursor &table, const QString &series)
{
    NewMix out;
    store::Backend &b = table.database().backend();
    const QString name = store::quoted(table.tableName());
    const double number = seriesNumber(series);
    try {
        // A transaction already open on this connection is refused like a lock held elsewhere. The
        // write must begin before the highest code is read, otherwise two writers could arrive at
        // the same new code.
        if (b.inTransaction() || b.beginWrite() == store::LockResult::Refused) {
            out.status = NewMix::Status::LockRefused;
            return out;
        }
        double highest = 0;
        // Deleted rows do not count, so the code of a deleted last mix can be given out again.
        auto st = b.prepare(QStringLiteral("SELECT msx, code FROM %1 WHERE _deleted = 0").arg(name));
        while (st->step())
            if (seriesNumber(st->column(0).toString()) == number)
                highest = std::max(highest, st->column(1).toDouble());
        st.reset();
        // Codes 1, 2 and 5 give 6, as gaps are not filled; a series without rows starts at 1. The
        // code is set before the insert and commit, so callers must go by the status, not by a
        // code being present.
        out.code = highest + 1;
        b.execute(QStringLiteral("INSERT INTO %1(msx, code) VALUES(?, ?)").arg(name),
                  {seriesText(int(number)), out.code});
        // Taken straight after the insert, so that the cursor can be placed on the new row once it
        // has been refreshed.
        const qint64 recno = b.lastInsertId();
        if (b.commit() == store::LockResult::Refused) {
            out.status = NewMix::Status::LockRefused;
            return out;
        }
        table.database().noteLocalWrite();
        table.refresh();
        table.go(recno);
    } catch (const store::StoreError &e) {
        b.rollback();
        out.status = NewMix::Status::Failed;
        out.error = e.message();
    }
    return out;
}

// --- series copy and slump restore -------------------------------------------------------

CopyOutcome copySeries(Cursor &table, const QString &source, int target, QWidget *window)
{
    CopyOutcome out;
    const double from = seriesNumber(source);
    // Refusing the same series matters because the target's rows are removed below: a copy onto
    // itself would replace the very rows it was read from.
    if (target <= 0 || target == from) {
        out.status = CopyOutcome::Status::SameTarget;
        return out;
    }
    // A second cursor with table buffering holds the removals and new rows back until the commit,
    // and leaves the caller's cursor and its position alone.
    Cursor copy(table.databasePtr(), table.tableName(), {}, store::Buffering::Table);
    copy.setFilter(seriesCondition(), {from});
    // The source rows must be in memory before the filter moves on to the target series, as the
    // same cursor serves both.
    const QList<MixRow> rows = tableRows(copy);
    copy.setFilter(seriesCondition(), {double(target)});
    copy.first();
    // The loop has no step of its own: it relies on remove() taking the cursor off the removed
    // row.
    while (copy.onRow())
        copy.remove();
    const QString msx = seriesText(target);
    for (MixRow row : rows) {
        row.insert(QStringLiteral("msx"), msx);
        // A tick marks rows for an action, so the copies start without the one their source may
        // have had.
        if (row.contains(QStringLiteral("chk")))
            row.insert(QStringLiteral("chk"), false);
        copy.append();
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            copy.setValue(it.key(), it.value());
    }
    out.commit = commitMixTable(copy, window);
    // Counts the rows read from the source, also when the commit did not store them; the status
    // tells which it was.
    out.rows = int(rows.size());
    if (copy.hasPending()) {
        // Never half a copy: what the commit could not store is dropped and told.
        copy.revert();
        out.status = CopyOutcome::Status::NotStored;
    }
    table.refresh();
    return out;
}

RestoreOutcome restoreSlumps(Cursor &table, const QString &slumpTable)
{
    RestoreOutcome out;
    store::XbaseTable slumps;
    try {
        slumps = store::readXbaseTable(slumpTable);
    } catch (const std::exception &e) {
        out.ok = false;
        out.error = QString::fromUtf8(e.what());
        return out;
    }
    int codeColumn = -1;
    int slumpColumn = -1;
    // Looks the columns up by name, ignoring case, so their order in the file does not matter. An
    // index of -1 afterwards means the column is missing.
    for (int i = 0; i < slumps.fields.size(); ++i) {
        if (slumps.fields[i].name.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0)
            codeColumn = i;
        if (slumps.fields[i].name.compare(QLatin1String("slmp"), Qt::CaseInsensitive) == 0)
            slumpColumn = i;
    }
    if (codeColumn < 0 || slumpColumn < 0) {
        out.ok = false;
        out.error = QStringLiteral("%1: code, slmp 필드가 없습니다").arg(QFileInfo(slumpTable).fileName());
        return out;
    }
    const qint64 at = table.recno();
    for (const QVariantList &r : slumps.rows) {
        const double code = text::leadingNumber(r.value(codeColumn).toString());
        // Codes without a match in the table are skipped. If the file holds a code twice, the same
        // row is found again, so the later slump stands and changed rises twice.
        if (table.locateWhere([code](const Cursor &c) { return c.number(u"code") == code; })) {
            table.setValue(u"slmp", r.value(slumpColumn).toDouble());
            ++out.changed;
        }
    }
    // locateWhere moves the pointer for each match, so the caller's row is restored at the end.
    if (at != 0)
        table.go(at);
    return out;
}

}  // namespace vmz::mix
