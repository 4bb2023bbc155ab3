/*
 * Stores tables of typed fields and named orders in one SQL database, reached through a Backend
 * for SQLite or a server. The structure lives in the catalog tables _tables, _fields and _orders,
 * and a data table carries _recno, _deleted and _rev beside its fields. An operation on a table
 * first reads its TableDef from the catalog, then writes inside inWriteTransaction, or inOrJoining
 * where it may join an open transaction. Building a table goes in a fixed order: columns, then
 * rows if there are some to copy, then indexes and the counter. The counter is a row of _counts
 * kept by triggers, which the bulk writers switch off and settle with one sum.
 */
#include "platform/store/database.h"

#include "platform/store/stored_value.h"
#include "platform/store/written_text.h"
#include "platform/text/compare_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDateTime>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <optional>

namespace vmz::store {
namespace {

// Separates the keys of one order when they are joined into a single text, both in the catalog's
// keys column and before hashing in indexName. With another character here, stored key lists would
// no longer split and existing indexes would no longer be found by name.
const QChar keySeparator(0x1f);

// Serves both CREATE TABLE and ALTER TABLE ADD COLUMN, so the default is also what rows already
// stored get when a field is added: empty text, 0, or NULL for a date.
QString columnDecl(const FieldDef &f, const Backend &b)
{
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo:
        return QStringLiteral("%1 %2 DEFAULT ''").arg(quoted(f.name), b.columnType(ColumnType::Text));
    case FieldType::Numeric:
        return QStringLiteral("%1 %2 DEFAULT 0").arg(quoted(f.name), b.columnType(ColumnType::Real));
    case FieldType::Integer:
    case FieldType::Logical:
        return QStringLiteral("%1 %2 DEFAULT 0").arg(quoted(f.name), b.columnType(ColumnType::Integer));
    case FieldType::Date:
        return QStringLiteral("%1 %2 DEFAULT NULL").arg(quoted(f.name), b.columnType(ColumnType::Text));
    }
    // The switch has no default case, which lets a compiler warn when a new FieldType is not
    // handled; a value outside the cases ends here as a column without type or default.
    return quoted(f.name);
}

// Gives `stored` the larger of its own and `wanted`'s whole digits and decimals; the
// column is a floating-point column either way, so its values stay as they are. Returns
// whether anything grew.
bool widenNumeric(FieldDef &stored, const FieldDef &wanted)
{
    // The width includes the decimal point when there are decimals: width 8 with 2 decimals leaves
    // 8 - 2 - 1 = 5 whole digits.
    const auto whole = [](const FieldDef &f) { return f.decimals > 0 ? f.width - f.decimals - 1 : f.width; };
    // Digits and decimals are widened separately, so neither side loses room: stored 8,2 has 5
    // whole digits, wanted 7,0 has 7, and the result is 7 + 2 + 1 = 10 with 2 decimals.
    const int decimals = std::max(stored.decimals, wanted.decimals);
    const int width = std::max(whole(stored), whole(wanted)) + (decimals > 0 ? decimals + 1 : 0);
    if (decimals == stored.decimals && width <= stored.width)
        return false;
    stored.decimals = decimals;
    stored.width = std::max(stored.width, width);
    return true;
}

// Rows inserted in groups, one statement each: a statement's own cost (a server's round
// trip, the record number's sequence written once per statement) is shared by the group.
// At most 999 values a statement, the smallest limit of bound values SQLite has had.
class GroupInsert {
public:
    // The group is as many rows as 999 values allow, between 1 and 64: 20 columns give 49 rows, 5
    // columns would give 199 and are held to 64. Members are initialised in the order they are
    // declared, so width_ must stay before group_ and group_ before values_.
    GroupInsert(Backend &b, const QString &quotedTable, const QStringList &quotedCols)
        : b_(b), table_(quotedTable), cols_(quotedCols), width_(int(quotedCols.size())),
          group_(width_ == 0 ? 1 : std::clamp(999 / width_, 1, 64)),
          values_(std::size_t(group_) * std::size_t(std::max(width_, 1)))
    {
        // The statement for a full group is prepared once and used again for each full group; a
        // smaller last group gets its own in finish().
        full_ = prepared(group_);
    }
    GroupInsert(const GroupInsert &) = delete;
    GroupInsert &operator=(const GroupInsert &) = delete;

    // The values of the next row, to be filled in place (as many as the columns).
    QVariant *next() { return values_.data() + std::size_t(held_) * std::size_t(width_); }
    // Takes the row filled through next(); writes a full group.
    void add()
    {
        // The row is counted before the test, and write() sets held_ back to 0, so the following
        // next() starts again at the first slot. With groups of 64, 130 rows make two writes here
        // and leave 2 rows for finish().
        if (++held_ == group_)
            write(*full_);
    }
    // Writes the rows held.
    void finish()
    {
        // The rest needs a statement with fewer value lists than full_. The destructor writes
        // nothing, so a caller that leaves out finish() loses the rows still held.
        if (held_ > 0)
            write(*prepared(held_));
    }

private:
    // The bulk writes move rows as the caller has them (stored rows, a file's): texts go in
    // as they are.
    std::unique_ptr<Statement> prepared(int rows) const
    {
        auto st = b_.prepare(sql(rows));
        st->keepStoredTexts();
        return st;
    }
    // Two columns and three rows give INSERT INTO t(a,b) VALUES(?,?),(?,?),(?,?).
    QString sql(int rows) const
    {
        // DEFAULT VALUES makes exactly one row a statement, which is why a table without columns
        // has a group of 1.
        if (width_ == 0)
            return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table_);
        const QString one = u'(' + QStringList(width_, QStringLiteral("?")).join(u',') + u')';
        return QStringLiteral("INSERT INTO %1(%2) VALUES%3").arg(table_, cols_.join(u','), QStringList(rows, one).join(u','));
    }
    // Expects a statement prepared for exactly held_ rows: add() passes full_ only when held_
    // equals group_, and finish() prepares one for held_.
    void write(Statement &st)
    {
        if (width_ == 0) {
            for (int i = 0; i < held_; ++i) {
                st.run();
                st.reset();
            }
        } else {
            // Parameters count from 1, row after row: with 3 columns, the first value of the
            // second row is parameter 4.
            for (int i = 0; i < held_ * width_; ++i)
                st.bind(i + 1, values_[std::size_t(i)]);
            st.run();
            st.rewind();
        }
        // Cleared only now, since the loops above still count by it.
        held_ = 0;
    }

    Backend &b_;
    QString table_;
    QStringList cols_;
    int width_;
    int group_;
    // One flat buffer of group_ times width_ values, used again for each group. A slot the caller
    // does not fill keeps the value of an earlier row, so every column must be set after next().
    std::vector<QVariant> values_;
    std::unique_ptr<Statement> full_;
    int held_ = 0;
};

// The name follows from the table and the keys alone, so ensureIndex and lacksIndexes can look for
// an index without any record of it, and two orders with the same keys share one. The result comes
// with its double quotes; code that asks hasObject takes them off first.
QString indexName(const QString &table, const QStringList &keys, const Backend &b)
{
    const QByteArray h = QCryptographicHash::hash(keys.join(keySeparator).toUtf8(),
                                                  QCryptographicHash::Sha1)
                             .toHex()
                             .left(12);
    // The fixed parts and the 12 hash digits take 17 bytes, so on a server a table name of more
    // than 46 bytes goes the way below.
    const QString name = QStringLiteral("_ix_%1_%2").arg(table, QString::fromLatin1(h));
    // A server cuts names after 63 bytes, which would cut the keys' part: a long table
    // name goes into the hash there.
    if (b.isServer() && name.toUtf8().size() > 63) {
        const QByteArray all = QCryptographicHash::hash((table + keySeparator + keys.join(keySeparator)).toUtf8(),
                                                        QCryptographicHash::Sha1)
                                   .toHex()
                                   .left(24);
        return QStringLiteral("\"_ix_%1\"").arg(QString::fromLatin1(all));
    }
    return u'"' + name + u'"';
}

// The index's terms: on a server NULLs go first going up, as the engine's orders put
// them, and the record number ends the key so that the order is read from the index alone.
QString indexTerms(const QStringList &keys, const Backend &b)
{
    // Without the need for explicit NULL placing, the keys are the terms as they stand, and no
    // record number is added.
    if (!b.explicitNulls())
        return keys.join(u',');
    QStringList terms;
    for (const QString &k : keys) {
        // The keys NAME and DATE DESC become NAME NULLS FIRST,DATE DESC NULLS LAST,_recno.
        const QString t = k.trimmed();
        terms << (t.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive) ? t + QStringLiteral(" NULLS LAST")
                                                                          : t + QStringLiteral(" NULLS FIRST"));
    }
    terms << QStringLiteral("_recno");
    return terms.join(u',');
}

// A small index over every row that no statement uses for a condition: the plain row count
// is read from its pages (a cursor's count without a filter), and the deleted rows are a
// range of it.
QString countIndexName(const QString &table)
{
    // The ending n is no hexadecimal digit, so this name cannot meet one from indexName, which
    // ends in a hash.
    return QStringLiteral("\"_ix_%1_n\"").arg(table);
}

// Keys whose text holds vmz_, in any case, are taken as function calls and get an index only where
// the backend can index functions. The orders it turns down still stand in the catalog; they just
// have no index.
bool indexable(const QStringList &keys, const Backend &b)
{
    return b.indexesFunctions() || !keys.join(u' ').contains(QStringLiteral("vmz_"), Qt::CaseInsensitive);
}

}  // namespace

// SQL takes no bound parameter for a table or column name, so names are written into the
// statement's text. A name that isValidName turns down throws here, before a statement is built
// from it; the quotes are added without any escaping.
QString quoted(QStringView name)
{
    if (!isValidName(name))
        throw StoreError(QStringLiteral("invalid name '%1'").arg(name));
    return u'"' + name.toString() + u'"';
}

// The name also becomes the file's name, so it is checked before the path is put together: "stock"
// in a folder gives stock.db there.
std::shared_ptr<Database> Database::open(const QString &folder, const QString &name, OpenMode mode,
                                         const LockSettings &locks)
{
    if (!isValidName(name))
        throw StoreError(QStringLiteral("invalid database name '%1'").arg(name));
    const QString path = QDir(folder).filePath(name + QStringLiteral(".db"));
    auto backend = openSqliteBackend(path, mode == OpenMode::CreateIfMissing, locks);
    std::shared_ptr<Database> db(new Database(name, std::move(backend)));
    // Runs before the object is handed out, as every look-up of a table reads the catalog. If it
    // throws, the shared pointer lets go of the object and the caller gets none.
    db->initCatalog();
    return db;
}

// Goes the same way as open(), with the server's settings in place of a file path.
std::shared_ptr<Database> Database::openServer(const ServerSettings &server, const QString &name, OpenMode mode,
                                               const LockSettings &locks)
{
    if (!isValidName(name))
        throw StoreError(QStringLiteral("invalid database name '%1'").arg(name));
    auto backend = openPostgresBackend(server, name, mode == OpenMode::CreateIfMissing, locks);
    std::shared_ptr<Database> db(new Database(name, std::move(backend)));
    db->initCatalog();
    return db;
}

// An SQLite database named :memory: lives only as long as its connection, so there is nothing to
// find beforehand and creation is always asked for.
std::shared_ptr<Database> Database::openMemory(const QString &name, const LockSettings &locks)
{
    if (!isValidName(name))
        throw StoreError(QStringLiteral("invalid database name '%1'").arg(name));
    std::shared_ptr<Database> db(new Database(name, openSqliteBackend(QStringLiteral(":memory:"), true, locks)));
    db->initCatalog();
    return db;
}

// The holder is a new UUID for each object, not for each database, so that two objects open on the
// same data keep separate rows in _commits.
Database::Database(QString name, std::unique_ptr<Backend> backend)
    : name_(std::move(name)), backend_(std::move(backend)), holder_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

Database::~Database() = default;

QString Database::filePath() const
{
    const QString p = backend_->filePath();
    // A database in memory has no file, so callers get an empty text, which label() takes as the
    // sign to show the bare name.
    return p == u":memory:" ? QString() : p;
}

// Names the database in error messages: the name with the server's location, the file's name
// without its folder, or the bare name for one in memory.
QString Database::label() const
{
    if (backend_->isServer())
        return QStringLiteral("%1 (%2)").arg(name_, backend_->location());
    const QString path = filePath();
    return path.isEmpty() ? name_ : QFileInfo(path).fileName();
}

// Runs `fn` under the write lock and commits, or rolls back and passes the exception on, so a
// throw from inside `fn` is the way to undo its work. It does not nest: with a transaction already
// open it throws. Code that may be called within another transaction goes through inOrJoining.
template <typename Fn>
void Database::inWriteTransaction(Fn &&fn)
{
    if (backend_->inTransaction())
        throw StoreError(QStringLiteral("%1: a transaction is already open").arg(label()));
    if (backend_->beginWrite() == LockResult::Refused)
        throw StoreError(QStringLiteral("%1: lock refused").arg(label()));
    try {
        fn();
        // A refused commit throws inside the try, so it takes the same rollback as a failure of
        // `fn`.
        if (backend_->commit() == LockResult::Refused)
            throw StoreError(QStringLiteral("%1: lock refused").arg(label()));
    } catch (...) {
        backend_->rollback();
        throw;
    }
    // Reached only after a commit that went through; a rolled back transaction is not noted.
    noteLocalWrite();
}

// Leaves a mark that commits or vanishes together with the rows of the open transaction. If the
// reply to the commit is lost, the caller can hand the returned token to commitStored() and learn
// which of the two happened.
QString Database::writeCommitToken()
{
    if (!backend_->inTransaction())
        throw StoreError(QStringLiteral("%1: a commit token is written inside a transaction").arg(label()));
    // One row per Database object, its last transaction's token: rows of objects long
    // closed are taken away by the first commit of each object.
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    if (!tokensThere_) {
        // When the table has to be made here, tokensThere_ stays false on purpose: the transaction
        // may still roll back and take the table with it, so the next call looks again.
        tokensThere_ = backend_->hasObject(QStringLiteral("_commits"), false);
        if (!tokensThere_)
            backend_->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS _commits(holder TEXT PRIMARY KEY,"
                                             " token TEXT NOT NULL, at TEXT NOT NULL)"));
        // The times are UTC texts in ISO form, whose order as texts is their order in time, so a
        // plain comparison finds the rows older than 31 days.
        const QString monthAgo = QDateTime::currentDateTimeUtc().addDays(-31).toString(Qt::ISODate);
        backend_->execute(QStringLiteral("DELETE FROM _commits WHERE at < ?"), {monthAgo});
    }
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The holder's earlier token is overwritten, so only the last one can still be asked about.
    backend_->execute(QStringLiteral("INSERT INTO _commits(holder, token, at) VALUES(?, ?, ?)"
                                     " ON CONFLICT(holder) DO UPDATE SET token = excluded.token, at = excluded.at"),
                      {holder_, token, now});
    return token;
}

// Returns true when the token's row is there, false when its transaction left nothing, and throws
// when neither can be said. A token that a later one of this object has replaced also gives false,
// so the question must come before the next writeCommitToken().
bool Database::commitStored(const QString &token)
{
    // The transaction asked about holds the write lock until it has committed or rolled
    // back, and a server may still be finishing a COMMIT whose reply was lost: looked for
    // before, the token is not there yet, and the next save would store the rows again. So
    // the look-up waits for the lock; while it is refused, the outcome cannot be told.
    LockResult lock = LockResult::Refused;
    try {
        lock = backend_->beginWrite();
    } catch (const StoreError &) {
        // The statement that finds the connection lost fails; the next one makes it again.
        backend_->rollback();
        lock = backend_->beginWrite();
    }
    // Throws instead of returning false, because a caller told "not stored" would save the rows a
    // second time.
    if (lock == LockResult::Refused)
        throw StoreError(QStringLiteral("%1: whether the last save was stored cannot be told yet: lock refused").arg(label()));
    bool stored = false;
    try {
        // No table: made by the transaction asked about, which is then not stored.
        if (backend_->hasObject(QStringLiteral("_commits"), false)) {
            auto st = backend_->prepare(QStringLiteral("SELECT 1 FROM _commits WHERE holder = ? AND token = ?"));
            st->bindAll({holder_, token});
            stored = st->step();
        }
    } catch (...) {
        backend_->rollback();
        throw;
    }
    // Nothing was written; the rollback only gives the lock back.
    backend_->rollback();
    return stored;
}

// Makes the catalog tables when one of them is missing.
void Database::initCatalog()
{
    // Looked for without a lock, so that opening a database that has its catalog needs no write
    // lock and does not wait for one.
    if (backend_->hasObject(QStringLiteral("_tables"), false) && backend_->hasObject(QStringLiteral("_fields"), false)
        && backend_->hasObject(QStringLiteral("_orders"), false))
        return;
    const QString nc = backend_->caseBlindCollation();
    // Two programs may both find the catalog missing. The second gets the lock after the first has
    // committed, and IF NOT EXISTS then leaves the first one's tables alone.
    inWriteTransaction([&] {
        backend_->execute(
            QStringLiteral("CREATE TABLE IF NOT EXISTS _tables(name TEXT %1 PRIMARY KEY, version INTEGER NOT NULL)").arg(nc));
        // arg() replaces every %1, so the one collation goes to both name columns, and the primary
        // key compares names by it.
        backend_->execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS _fields(table_name TEXT %1 NOT NULL, position INTEGER NOT NULL,"
            " name TEXT %1 NOT NULL, type TEXT NOT NULL, width INTEGER NOT NULL,"
            " decimals INTEGER NOT NULL, since INTEGER NOT NULL, PRIMARY KEY(table_name, name))").arg(nc));
        backend_->execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS _orders(table_name TEXT %1 NOT NULL, position INTEGER NOT NULL,"
            " name TEXT %1 NOT NULL, keys TEXT NOT NULL, PRIMARY KEY(table_name, name))").arg(nc));
    });
}

// Asks the catalog and not the database's own list of tables, so helper tables such as _counts are
// not reported.
bool Database::hasTable(QAnyStringView table) const
{
    auto st = backend_->prepare(QStringLiteral("SELECT 1 FROM _tables WHERE ") + backend_->sameName(QStringLiteral("name")));
    st->bind(1, table.toString());
    return st->step();
}

QStringList Database::tableNames() const
{
    QStringList names;
    auto st = backend_->prepare(QStringLiteral("SELECT name FROM _tables ORDER BY name"));
    while (st->step())
        names << st->column(0).toString();
    return names;
}

// Builds the TableDef from the three catalog tables. Its name is the catalog's spelling, not the
// caller's, and the other methods use def.name in their statements for that reason. An unknown
// table throws, so callers need no check of their own.
TableDef Database::definition(QAnyStringView table) const
{
    auto t = backend_->prepare(QStringLiteral("SELECT name FROM _tables WHERE ") + backend_->sameName(QStringLiteral("name")));
    t->bind(1, table.toString());
    if (!t->step())
        throw StoreError(QStringLiteral("%1: no table %2").arg(label(), table.toString()));
    TableDef def;
    def.name = t->column(0).toString();
    auto f = backend_->prepare(QStringLiteral(
        "SELECT name, type, width, decimals, since FROM _fields WHERE %1 ORDER BY position")
                                    .arg(backend_->sameName(QStringLiteral("table_name"))));
    f->bind(1, def.name);
    while (f->step()) {
        FieldDef fd;
        fd.name = f->column(0).toString();
        const QString letter = f->column(1).toString();
        // An unknown type letter stops the load, since the type decides how the column's values
        // are read and written.
        if (letter.isEmpty() || !typeFromLetter(letter[0], &fd.type))
            throw StoreError(QStringLiteral("bad field type '%1' of %2.%3").arg(letter, def.name, fd.name));
        fd.width = f->column(2).toInt();
        fd.decimals = f->column(3).toInt();
        fd.since = f->column(4).toInt();
        // These names go into the text of later statements, so a bad one in the catalog is caught
        // while it is read.
        if (!isValidName(fd.name))
            throw StoreError(QStringLiteral("bad field name '%1' in the catalog of %2").arg(fd.name, def.name));
        def.fields << fd;
    }
    auto o = backend_->prepare(QStringLiteral("SELECT name, keys FROM _orders WHERE %1 ORDER BY position")
                                   .arg(backend_->sameName(QStringLiteral("table_name"))));
    o->bind(1, def.name);
    while (o->step()) {
        Order order;
        order.name = o->column(0).toString();
        // Reverses the join in writeCatalog. Empty parts are skipped so that an order without keys
        // comes back as an empty list and not as one empty key.
        order.keys = o->column(1).toString().split(keySeparator, Qt::SkipEmptyParts);
        def.orders << order;
    }
    return def;
}

// Replaces everything the catalog holds about the table with `def`, so fields and orders missing
// from `def` disappear from it. Must run inside a transaction: between the deletes and the inserts
// the table is not in the catalog. The data table itself is not touched.
void Database::writeCatalog(const TableDef &def)
{
    const QString tableIs = backend_->sameName(QStringLiteral("table_name"));
    backend_->execute(QStringLiteral("DELETE FROM _fields WHERE ") + tableIs, {def.name});
    backend_->execute(QStringLiteral("DELETE FROM _orders WHERE ") + tableIs, {def.name});
    backend_->execute(QStringLiteral("DELETE FROM _tables WHERE ") + backend_->sameName(QStringLiteral("name")), {def.name});
    backend_->execute(QStringLiteral("INSERT INTO _tables(name, version) VALUES(?, ?)"), {def.name, def.version()});
    auto f = backend_->prepare(QStringLiteral(
        "INSERT INTO _fields(table_name, position, name, type, width, decimals, since) VALUES(?,?,?,?,?,?,?)"));
    // Positions are numbered anew from 1, and definition() sorts by them, so the order of fields
    // in the list is the order kept.
    for (int i = 0; i < def.fields.size(); ++i) {
        const FieldDef &fd = def.fields[i];
        f->bindAll({def.name, i + 1, fd.name, QString(typeLetter(fd.type)), fd.width, fd.decimals, fd.since});
        f->run();
        f->reset();
    }
    auto o = backend_->prepare(QStringLiteral("INSERT INTO _orders(table_name, position, name, keys) VALUES(?,?,?,?)"));
    for (int i = 0; i < def.orders.size(); ++i) {
        o->bindAll({def.name, i + 1, def.orders[i].name, def.orders[i].keys.join(keySeparator)});
        o->run();
        o->reset();
    }
}

// Makes whatever is missing of the table's indexes and its counter. IF NOT EXISTS lets ensureTable
// call it again for a table that has some of them. The data table must already exist under its
// final name.
void Database::createIndexes(const TableDef &def)
{
    for (const Order &o : def.orders) {
        if (!indexable(o.keys, *backend_))
            continue;
        // Only rows not marked deleted are in the index, so a query can use it only if it also
        // asks for _deleted = 0.
        backend_->execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3) WHERE _deleted = 0")
                              .arg(indexName(def.name, o.keys, *backend_), quoted(def.name),
                                   indexTerms(o.keys, *backend_)));
    }
    // A server counts rows from its table statistics' pages whatever indexes there are.
    if (!backend_->isServer())
        backend_->execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(_deleted + 0)")
                              .arg(countIndexName(def.name), quoted(def.name)));
    makeCounter(def);
}

// The fields that some order's keys mention, in the table's field order and each once; makeCounter
// hands them to the triggers.
QStringList Database::keyFields(const TableDef &def)
{
    QStringList fields;
    for (const FieldDef &f : def.fields) {
        for (const Order &o : def.orders) {
            // A key may be an expression, such as DATE DESC, so the field's name is looked for
            // within the text and not compared with the whole key.
            if (mentionsName(o.keys.join(u' '), f.name)) {
                fields << f.name;
                break;
            }
        }
    }
    return fields;
}

// Sets the triggers up and then counts the rows afresh, so it can also be run on a table that
// already has a counter. Needs the write lock: a row added by someone else between the count and
// the commit would be missing from `live`.
void Database::makeCounter(const TableDef &def)
{
    const QString nc = backend_->caseBlindCollation();
    backend_->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS _counts(name TEXT %1 PRIMARY KEY, live INTEGER NOT NULL,"
                                     " moves INTEGER NOT NULL)")
                          .arg(nc));
    for (const QString &sql : backend_->counterTriggers(def.name, keyFields(def)))
        backend_->execute(sql);
    // Counted under the write lock that the triggers keep it by from now on; the moves go on
    // from where they were, so that a cursor that read them sees the change.
    const QString live = QStringLiteral("(SELECT count(*) FROM %1 WHERE _deleted = 0)").arg(quoted(def.name));
    backend_->execute(QStringLiteral("UPDATE _counts SET live = %1, moves = moves + 1 WHERE name = ?").arg(live), {def.name});
    // Changes() speaks of the last statement, so nothing may be executed between the UPDATE and
    // this test. No row changed means the table had no counter yet, and it starts with `moves` at
    // 0.
    if (backend_->changes() == 0)
        backend_->execute(QStringLiteral("INSERT INTO _counts(name, live, moves) VALUES(?, %1, 0)").arg(live), {def.name});
    // Names are kept in upper case so that the look-up does not depend on the caller's spelling.
    countersMade_.insert(def.name.toUpper());
}

// The table _counts is looked for first, because a SELECT from a missing table is an error, and on
// PostgreSQL an error spoils the whole open transaction.
bool Database::hasCounter(const QString &table) const
{
    if (!backend_->hasObject(QStringLiteral("_counts"), false))
        return false;
    auto st = backend_->prepare(QStringLiteral("SELECT 1 FROM _counts WHERE name = ?"));
    st->bind(1, table);
    return st->step();
}

// Tells whether the table has a counter, making one if that can be done without waiting. False is
// no failure: the caller has to do without the counter this time, and a later call tries again, as
// only a positive answer is remembered.
bool Database::ensureCounter(QAnyStringView table)
{
    const QString key = table.toString().toUpper();
    if (countersMade_.contains(key))
        return true;
    const TableDef def = definition(table);
    bool there = hasCounter(def.name);
    // Inside an open transaction no second one can begin, so a missing counter stays missing for
    // now.
    if (!there && !backend_->inTransaction()) {
        // A table of an earlier version: counted once, when the write lock is free at once.
        const LockSettings locks = backend_->lockSettings();
        backend_->setLockSettings(LockSettings{0, 0});
        try {
            if (backend_->beginWrite() == LockResult::Granted) {
                makeCounter(def);
                there = backend_->commit() == LockResult::Granted;
                if (there)
                    noteLocalWrite();
            }
        } catch (const StoreError &) {
            // The counter is an extra, so an error while making it is not passed on; the old lock
            // settings are put back below either way.
            backend_->rollback();
            there = false;
        }
        backend_->setLockSettings(locks);
        // makeCounter notes the table before the commit, so the note has to go when the commit did
        // not follow.
        if (!there)
            countersMade_.remove(key);
    }
    if (there)
        countersMade_.insert(key);
    return there;
}

// A missing counter counts as a missing index, because createIndexes makes both.
bool Database::lacksIndexes(const TableDef &def) const
{
    if (!hasCounter(def.name))
        return true;
    QStringList wanted;
    if (!backend_->isServer())
        wanted << countIndexName(def.name);
    for (const Order &o : def.orders) {
        if (indexable(o.keys, *backend_))
            wanted << indexName(def.name, o.keys, *backend_);
    }
    for (const QString &quotedName : wanted) {
        // The names carry their double quotes, while hasObject is asked for the bare name.
        if (!backend_->hasObject(quotedName.mid(1, quotedName.size() - 2), true))
            return true;
    }
    return false;
}

// The structure is checked before the write lock is asked for, so a bad definition never makes
// others wait.
void Database::createTable(const TableDef &def)
{
    const QString problem = def.problem();
    if (!problem.isEmpty())
        throw StoreError(problem);
    inWriteTransaction([&] { createTableNow(def); });
}

// The caller must hold the transaction. The table is looked for under its lock, so two programs
// cannot both find the name free.
void Database::createTableNow(const TableDef &def)
{
    if (hasTable(def.name))
        throw StoreError(QStringLiteral("table %1 exists in %2").arg(def.name, name_));
    createColumns(def);
    writeCatalog(def);
    createIndexes(def);
}

// Makes the data table alone, without catalog rows, indexes or counter. There is no IF NOT EXISTS:
// a table already there is an error and ends the caller's transaction.
void Database::createColumns(const TableDef &def)
{
    // The engine's own columns come before the fields. The revision starts at 1 and goes up with
    // the updates made by removeWhere and updateRows.
    QStringList cols{backend_->recnoDeclaration(), QStringLiteral("_deleted INTEGER NOT NULL DEFAULT 0"),
                     QStringLiteral("_rev INTEGER NOT NULL DEFAULT 1")};
    for (const FieldDef &f : def.fields)
        cols << columnDecl(f, *backend_);
    backend_->execute(QStringLiteral("CREATE TABLE %1(%2)").arg(quoted(def.name), cols.join(u',')));
}

// Replaces all rows of the table by those `next` gives until it returns false, and returns how
// many were written. Fields of the table that `fields` does not name get their blank value; names
// in `fields` that the table lacks are passed over. If `next` throws, the rollback brings the old
// table back with its rows.
qint64 Database::fillTable(QAnyStringView table, const QList<FieldDef> &fields,
                           const std::function<bool(QVariantList &row)> &next, GivenValues held)
{
    const TableDef def = definition(table);
    const int width = int(def.fields.size());
    QList<int> sourceOf;  // per field of the table: its place in a row of `next`, or -1
    QStringList cols;
    for (const FieldDef &f : def.fields) {
        cols << quoted(f.name);
        // For a table with A, B, C and rows holding C, A, the places are 1, -1, 0.
        int source = -1;
        for (int i = 0; i < fields.size(); ++i) {
            if (fields[i].name.compare(f.name, Qt::CaseInsensitive) == 0) {
                source = i;
                break;
            }
        }
        sourceOf << source;
    }
    qint64 written = 0;
    inWriteTransaction([&] {
        // A table made again empties at the cost of freeing its pages, where a delete works
        // row by row through the counter's triggers; its indexes, triggers and count are then
        // made once over all the rows instead of being kept up for each.
        const qint64 seq = backend_->recnoHighWater(def.name);
        backend_->execute(QStringLiteral("DROP TABLE %1").arg(quoted(def.name)));
        createColumns(def);
        backend_->keepRecnoAbove(def.name, seq);
        GroupInsert insert(*backend_, quoted(def.name), cols);
        QVariantList row;
        row.resize(fields.size());
        // The same `row` goes to `next` each time. With AsHeld its values have been moved out, so
        // `next` must set every one again and cannot count on finding the previous row.
        while (next(row)) {
            QVariant *out = insert.next();
            for (int k = 0; k < width; ++k) {
                const int s = sourceOf[k];
                if (s < 0 || s >= row.size())
                    out[k] = def.fields[k].blank();
                else if (held == GivenValues::AsHeld)
                    out[k] = std::move(row[s]);
                else
                    out[k] = def.fields[k].normalize(row[s]);
            }
            insert.add();
            ++written;
        }
        insert.finish();
        createIndexes(def);
    });
    return written;
}

// Lets a caller put several writes under one lock and one commit. Within `work`, appendRows,
// removeWhere and updateRows join the transaction; methods that open their own, such as
// createTable or pack, throw there.
void Database::writeTransaction(const std::function<void()> &work)
{
    inWriteTransaction([&] { work(); });
}

// Inside an open transaction `fn` simply runs: commit and rollback stay with whoever opened it,
// and an exception goes through to there. Otherwise `fn` gets a transaction of its own.
template <typename Fn>
void Database::inOrJoining(Fn &&fn)
{
    if (backend_->inTransaction()) {
        fn();
        noteLocalWrite();
    } else {
        inWriteTransaction(std::forward<Fn>(fn));
    }
}

// Adds rows after those present. Unlike fillTable, a name the table lacks throws, before anything
// is written. Fields not named are left out of the statement and get their column's default.
qint64 Database::appendRows(QAnyStringView table, const QList<FieldDef> &fields,
                            const std::function<bool(QVariantList &row)> &next)
{
    const TableDef def = definition(table);
    QStringList cols;
    QList<int> fieldOf;  // per column: the table's field
    for (const FieldDef &f : fields) {
        const int i = def.indexOf(f.name);
        if (i < 0)
            throw StoreError(QStringLiteral("no field %1 in %2").arg(f.name, def.name));
        cols << quoted(def.fields[i].name);
        fieldOf << i;
    }
    qint64 written = 0;
    inOrJoining([&] {
        countedOnce(def, [&] {
            GroupInsert insert(*backend_, quoted(def.name), cols);
            QVariantList row;
            row.resize(fields.size());
            while (next(row)) {
                // A row shorter than `fields` is filled up with blanks, and values beyond the
                // named fields are ignored.
                QVariant *out = insert.next();
                for (int k = 0; k < fieldOf.size(); ++k)
                    out[k] = k < row.size() ? def.fields[fieldOf[k]].normalize(row[k]) : def.fields[fieldOf[k]].blank();
                insert.add();
                ++written;
            }
            insert.finish();
            // Tells countedOnce by how much the number of live rows grew.
            return written;  // appended rows are not deleted
        });
    });
    return written;
}

// Runs a bulk write with the row triggers off and settles the count in one UPDATE. `write` returns
// the change in live rows: 500 appended rows give 500, 20 removed ones give -20.
void Database::countedOnce(const TableDef &def, const std::function<qint64()> &write)
{
    if (!hasCounter(def.name)) {
        write();
        return;
    }
    qint64 change = 0;
    // The sum is added only when withoutRowTriggers returns true; a change that the triggers have
    // counted as well would count twice.
    if (backend_->withoutRowTriggers([&] { change = write(); }) && change != 0)
        backend_->execute(QStringLiteral("UPDATE _counts SET live = live + ? WHERE name = ?"), {change, def.name});
}

// Marks rows as deleted and raises their revision; they stay in the table until pack(). The
// condition becomes part of the statement's text, while its values are bound from `params`.
int Database::removeWhere(QAnyStringView table, const QString &condition, const QVariantList &params)
{
    const TableDef def = definition(table);
    int removed = 0;
    inOrJoining([&] {
        countedOnce(def, [&] {
            // The brackets around the condition matter: with a OR b and no brackets, b alone would
            // also reach rows already marked, and `removed` would take too many off the count.
            backend_->execute(QStringLiteral("UPDATE %1 SET _deleted = 1, _rev = _rev + 1 WHERE _deleted = 0 AND (%2)")
                                  .arg(quoted(def.name), condition),
                              params);
            removed = backend_->changes();
            return -qint64(removed);  // every row it marks was not deleted
        });
    });
    return removed;
}

// Writes the named fields of single rows, found by record number, until `next` returns false. The
// number of live rows stays the same, so there is no need for countedOnce here.
qint64 Database::updateRows(QAnyStringView table, const QStringList &fields,
                            const std::function<bool(qint64 &recno, QVariantList &values)> &next)
{
    const TableDef def = definition(table);
    QStringList sets;
    QList<int> fieldOf;
    for (const QString &name : fields) {
        const int i = def.indexOf(name);
        if (i < 0)
            throw StoreError(QStringLiteral("no field %1 in %2").arg(name, def.name));
        sets << QStringLiteral("%1 = ?").arg(quoted(def.fields[i].name));
        fieldOf << i;
    }
    qint64 written = 0;
    // With no fields to set there is no valid UPDATE, so `next` is not called at all.
    if (sets.isEmpty())
        return written;
    inOrJoining([&] {
        auto st = backend_->prepare(QStringLiteral("UPDATE %1 SET %2, _rev = _rev + 1 WHERE _recno = ? AND _deleted = 0")
                                        .arg(quoted(def.name), sets.join(u',')));
        st->keepStoredTexts();
        qint64 recno = 0;
        QVariantList values;
        while (next(recno, values)) {
            // value(k) gives an invalid QVariant for a place past the end, so a short list is not
            // read beyond its end.
            for (int k = 0; k < fieldOf.size(); ++k)
                st->bind(k + 1, def.fields[fieldOf[k]].normalize(values.value(k)));
            // The record number is the last parameter: with 3 fields it is number 4.
            st->bind(int(fieldOf.size()) + 1, recno);
            st->run();
            // A record number that is unknown or marked deleted changes no row, so the result
            // counts rows written, not rows offered.
            written += backend_->changes();
            st->rewind();
        }
    });
    return written;
}

// Copies every table of `source` into this empty database in one transaction, so it ends up with
// all of them or none. Texts with refused characters are reported through `refused`, if given.
// With `leaveOut` those characters are dropped and the copy goes on; without it the copy fails,
// but only after all tables are read, so that one run names every such text.
Database::CopyCount Database::copyFrom(Database &source, bool leaveOut,
                                       const std::function<void(const RefusedText &)> &refused)
{
    if (!tableNames().isEmpty())
        throw StoreError(QStringLiteral("%1: the database is not empty").arg(label()));
    CopyCount count;
    bool writing = true;  // until a text is refused: then the rest is only read, to name every one
    inWriteTransaction([&] {
        for (const QString &table : source.tableNames()) {
            const TableDef def = source.definition(table);
            if (hasTable(def.name))
                throw StoreError(QStringLiteral("table %1 exists in %2").arg(def.name, name_));
            // The rows go in before the indexes and the counter's triggers: each is then made
            // once over all of them, where keeping them up row by row grows with the table
            // (a server keeps every version of the counter's row until the commit).
            if (writing) {
                createColumns(def);
                writeCatalog(def);
            }
            QStringList cols{QStringLiteral("_recno"), QStringLiteral("_deleted"), QStringLiteral("_rev")};
            for (const FieldDef &f : def.fields)
                cols << quoted(f.name);
            auto read = source.backend().prepare(
                QStringLiteral("SELECT %1 FROM %2 ORDER BY _recno").arg(cols.join(u','), quoted(def.name)));
            // Absent once writing has stopped. The values then go to `scratch`, because they are
            // still needed for the checks.
            std::optional<GroupInsert> insert;
            if (writing)
                insert.emplace(*backend_, quoted(def.name), cols);
            QVariantList scratch(cols.size());
            while (read->step()) {
                QVariant *out = insert ? insert->next() : scratch.data();
                // Record number, deleted mark and revision are taken over as they are, so rows
                // marked deleted come along too.
                for (int c = 0; c < 3; ++c)
                    out[c] = read->column(c);
                // Values as the fields hold them: a file written by other programs may hold
                // a text in a number column, which a server would refuse.
                for (int k = 0; k < def.fields.size(); ++k) {
                    out[k + 3] = def.fields[k].normalize(detail::fromStored(def.fields[k], read->column(k + 3)));
                    if (out[k + 3].typeId() != QMetaType::QString)
                        continue;
                    // Refers to the text inside the slot itself, so it is used before the slot
                    // gets its new value below.
                    const QString &text = *static_cast<const QString *>(out[k + 3].constData());
                    if (detail::refusedCharacter(text) < 0)
                        continue;
                    if (refused)
                        refused(RefusedText{def.name, out[0].toLongLong(), out[1].toLongLong() != 0,
                                            def.fields[k].name, text});
                    ++count.changed;
                    if (leaveOut)
                        out[k + 3] = detail::withoutRefused(text);
                    else
                        writing = false;
                }
                // When writing stops in the middle of a table, the rows are no longer added, and
                // next() keeps giving the same slot to fill.
                if (writing)
                    insert->add();
                ++count.rows;
            }
            if (writing) {
                // The last group has to be in the table before the counter made by createIndexes
                // counts the rows.
                insert->finish();
                // The source's highest number is taken and not the highest among the copied rows,
                // so numbers of rows long gone stay unused here too.
                backend_->keepRecnoAbove(def.name, source.backend().recnoHighWater(def.name));
                createIndexes(def);
            }
            ++count.tables;
        }
        // The throw makes inWriteTransaction roll back the tables written before the first refused
        // text.
        if (!writing)
            throw StoreError(QStringLiteral("%1: texts holding control characters that no field holds: %2")
                                 .arg(source.label())
                                 .arg(count.changed));
    });
    return count;
}

// Brings a table up to `def` by adding only: a missing table, field or order is made, and
// Character and Numeric fields may get wider. Nothing is removed or narrowed, and a field whose
// type differs is left as it is. Returns whether anything was done.
bool Database::ensureTable(const TableDef &def)
{
    const QString problem = def.problem();
    if (!problem.isEmpty())
        throw StoreError(problem);
    if (!hasTable(def.name)) {
        createTable(def);
        return true;
    }
    TableDef stored = definition(def.name);
    bool changed = false;
    QList<FieldDef> added;
    for (const FieldDef &f : def.fields) {
        // Widening changes the catalog alone, since the column declarations carry no width; only
        // added fields need an ALTER TABLE.
        const int i = stored.indexOf(f.name);
        if (i < 0) {
            stored.fields << f;
            added << f;
            changed = true;
        } else if (stored.fields[i].type == FieldType::Character && f.type == FieldType::Character
                   && f.width > stored.fields[i].width) {
            stored.fields[i].width = f.width;
            changed = true;
        } else if (stored.fields[i].type == FieldType::Numeric && f.type == FieldType::Numeric
                   && widenNumeric(stored.fields[i], f)) {
            changed = true;
        }
    }
    for (const Order &o : def.orders) {
        // Orders are matched by name, so one already stored keeps its keys even if `def` gives
        // others.
        if (!stored.order(o.name)) {
            stored.orders << o;
            changed = true;
        }
    }
    // The indexes of the declared orders are made here, with the structure, and not first
    // when a workstation sets the order (a table written by an earlier version lacks them).
    if (!changed && !lacksIndexes(stored))
        return false;
    inWriteTransaction([&] {
        for (const FieldDef &f : added)
            backend_->execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(stored.name), columnDecl(f, *backend_)));
        // Writes the merged definition and not `def`, so fields and orders that only the stored
        // table has are kept.
        writeCatalog(stored);
        createIndexes(stored);
    });
    return true;
}

void Database::addField(QAnyStringView table, const FieldDef &field)
{
    TableDef def = definition(table);
    if (def.field(field.name))
        throw StoreError(QStringLiteral("field %1 exists in %2").arg(field.name, def.name));
    def.fields << field;
    // Checked with the new field in place, so that the structure is judged as a whole before the
    // lock is taken.
    const QString problem = def.problem();
    if (!problem.isEmpty())
        throw StoreError(problem);
    inWriteTransaction([&] {
        backend_->execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(def.name), columnDecl(field, *backend_)));
        writeCatalog(def);
    });
}

// Only the catalog changes, as a text column has no width of its own. A width no larger than the
// present one is silently passed over, so the call can be repeated.
void Database::widenField(QAnyStringView table, QAnyStringView field, int width)
{
    TableDef def = definition(table);
    const int i = def.indexOf(field);
    if (i < 0)
        throw StoreError(QStringLiteral("no field %1 in %2").arg(field.toString(), def.name));
    if (def.fields[i].type != FieldType::Character)
        throw StoreError(QStringLiteral("field %1 of %2 is not a character field").arg(field.toString(), def.name));
    if (width <= def.fields[i].width)
        return;
    def.fields[i].width = width;
    inWriteTransaction([&] { writeCatalog(def); });
}

// Gives a table a new set of fields by copying it into a temporary table and renaming that. Fields
// are matched by name: one missing from `def` is lost with its values, and a new one starts blank.
// Rows marked deleted are not copied, while the others keep their record number and revision.
void Database::replaceStructure(const TableDef &def)
{
    const QString problem = def.problem();
    if (!problem.isEmpty())
        throw StoreError(problem);
    const TableDef old = definition(def.name);
    TableDef target = def;
    // The catalog's spelling of the name is kept, whatever way `def` writes it.
    target.name = old.name;
    const QString tmp = QStringLiteral("\"_new_%1\"").arg(old.name);
    inWriteTransaction([&] {
        backend_->execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tmp));
        QStringList cols{backend_->recnoDeclaration(),
                         QStringLiteral("_deleted INTEGER NOT NULL DEFAULT 0"),
                         QStringLiteral("_rev INTEGER NOT NULL DEFAULT 1")};
        for (const FieldDef &f : target.fields)
            cols << columnDecl(f, *backend_);
        backend_->execute(QStringLiteral("CREATE TABLE %1(%2)").arg(tmp, cols.join(u',')));

        // Old columns that the new structure keeps, by name.
        QStringList readCols{QStringLiteral("_recno"), QStringLiteral("_rev")};
        // The first two columns read are _recno and _rev, so fields start at 2: for old fields A,
        // B and new fields B, C the places are 2 and -1.
        QList<int> sourceOf;  // per new field: column in the read statement, or -1
        for (const FieldDef &f : target.fields) {
            const int i = old.indexOf(f.name);
            if (i < 0) {
                sourceOf << -1;
            } else {
                sourceOf << static_cast<int>(readCols.size());
                readCols << quoted(old.fields[i].name);
            }
        }
        QStringList insertCols{QStringLiteral("_recno"), QStringLiteral("_rev")};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
        for (const FieldDef &f : target.fields) {
            insertCols << quoted(f.name);
            marks << QStringLiteral("?");
        }
        auto read = backend_->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE _deleted = 0")
                                          .arg(readCols.join(u','), quoted(old.name)));
        auto write = backend_->prepare(
            QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(tmp, insertCols.join(u','), marks.join(u',')));
        write->keepStoredTexts();
        while (read->step()) {
            write->bind(1, read->column(0));
            write->bind(2, read->column(1));
            for (int k = 0; k < target.fields.size(); ++k) {
                const FieldDef &f = target.fields[k];
                // The stored value is read by the old field's type and then normalized by the new
                // one, which is what converts it when the type has changed.
                const QVariant v = sourceOf[k] < 0
                                       ? f.blank()
                                       : detail::fromStored(old.fields[old.indexOf(f.name)], read->column(sourceOf[k]));
                // Parameters 1 and 2 are the record number and the revision, so field k is
                // parameter k + 3.
                write->bind(k + 3, f.normalize(v));
            }
            write->run();
            write->reset();
        }
        // Both statements are let go before the drop, as SQLite will not drop a table while a
        // statement is still reading.
        read.reset();
        write.reset();

        // Record numbers stay unused once given, also those of the dropped rows.
        const qint64 seq = backend_->recnoHighWater(old.name);
        backend_->execute(QStringLiteral("DROP TABLE %1").arg(quoted(old.name)));
        backend_->execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(tmp, quoted(old.name)));
        backend_->keepRecnoAbove(old.name, seq);
        writeCatalog(target);
        // The old table's indexes went with it, and these are made only after the rename, when the
        // table has its final name.
        createIndexes(target);
    });
}

// The data table, its counter and its catalog rows go in one transaction, so the catalog never
// names a table that is not there.
void Database::dropTable(QAnyStringView table)
{
    const TableDef def = definition(table);
    inWriteTransaction([&] {
        backend_->execute(QStringLiteral("DROP TABLE %1").arg(quoted(def.name)));
        if (backend_->hasObject(QStringLiteral("_counts"), false))
            backend_->execute(QStringLiteral("DELETE FROM _counts WHERE name = ?"), {def.name});
        // Forgets the remembered counter, so that ensureCounter does not report one for a table
        // that is gone.
        countersMade_.remove(def.name.toUpper());
        const QString tableIs = backend_->sameName(QStringLiteral("table_name"));
        backend_->execute(QStringLiteral("DELETE FROM _fields WHERE ") + tableIs, {def.name});
        backend_->execute(QStringLiteral("DELETE FROM _orders WHERE ") + tableIs, {def.name});
        backend_->execute(QStringLiteral("DELETE FROM _tables WHERE ") + backend_->sameName(QStringLiteral("name")), {def.name});
    });
}

// Takes the rows marked deleted out of the table for good and returns how many. The live count is
// not affected, since these rows were no longer part of it.
int Database::pack(QAnyStringView table)
{
    const TableDef def = definition(table);
    int removed = 0;
    inWriteTransaction([&] {
        backend_->execute(QStringLiteral("DELETE FROM %1 WHERE _deleted <> 0").arg(quoted(def.name)));
        removed = backend_->changes();
    });
    return removed;
}

// Deletes all rows, marked or not; the structure, the indexes and the catalog stay.
void Database::emptyTable(QAnyStringView table)
{
    const TableDef def = definition(table);
    inWriteTransaction([&] { backend_->execute(QStringLiteral("DELETE FROM %1").arg(quoted(def.name))); });
}

// Counts the rows themselves and does not read _counts, so the result does not depend on the table
// having a counter.
qint64 Database::count(QAnyStringView table) const
{
    const TableDef def = definition(table);
    auto st = backend_->prepare(QStringLiteral("SELECT count(*) FROM %1 WHERE _deleted = 0").arg(quoted(def.name)));
    st->step();
    return st->column(0).toLongLong();
}

// Appends the live rows of another table, matching fields by name; the rest of this table's fields
// are blank. The rows get new record numbers. All of them are held in memory between reading and
// writing, so a large source needs room accordingly.
qint64 Database::appendFrom(QAnyStringView table, Database &source, QAnyStringView sourceTable)
{
    const TableDef def = definition(table);
    const TableDef src = source.definition(sourceTable);
    QStringList readCols;
    QList<int> targetOf;
    for (const FieldDef &f : src.fields) {
        const int i = def.indexOf(f.name);
        if (i >= 0) {
            // Both lists grow together: column c of the read statement belongs to field
            // targetOf[c] of this table.
            readCols << quoted(f.name);
            targetOf << i;
        }
    }
    QStringList insertCols, marks;
    for (const FieldDef &f : def.fields) {
        insertCols << quoted(f.name);
        marks << QStringLiteral("?");
    }
    qint64 appended = 0;
    // Rows are read before the write lock is taken when the source is another file, so
    // that reading it never waits inside this transaction.
    QList<QVector<QVariant>> rows;
    {
        // With no field in common, _recno is read just to have a column, and each source row still
        // gives one blank row.
        auto read = source.backend().prepare(QStringLiteral("SELECT %1 FROM %2 WHERE _deleted = 0 ORDER BY _recno")
                                                 .arg(readCols.isEmpty() ? QStringLiteral("_recno") : readCols.join(u','),
                                                      quoted(src.name)));
        while (read->step()) {
            QVector<QVariant> row(def.fields.size());
            for (int k = 0; k < def.fields.size(); ++k)
                row[k] = def.fields[k].blank();
            // Runs over the matched fields and not over the columns read, so that stand-by _recno
            // is never taken for a value.
            for (int c = 0; c < targetOf.size(); ++c) {
                const FieldDef &from = src.fields[src.indexOf(def.fields[targetOf[c]].name)];
                row[targetOf[c]] = def.fields[targetOf[c]].normalize(detail::fromStored(from, read->column(c)));
            }
            rows << row;
        }
    }
    inWriteTransaction([&] {
        auto write = backend_->prepare(
            QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(quoted(def.name), insertCols.join(u','), marks.join(u',')));
        write->keepStoredTexts();
        for (const auto &row : rows) {
            for (int k = 0; k < row.size(); ++k)
                write->bind(k + 1, row[k]);
            write->run();
            write->reset();
            ++appended;
        }
    });
    return appended;
}

// True means the order can count on an index or needs none, as with no keys; false means the
// caller has to sort without one, because the keys cannot be indexed or the index could not be
// built now.
bool Database::ensureIndex(QAnyStringView table, const QStringList &keys)
{
    if (keys.isEmpty())
        return true;
    if (!indexable(keys, *backend_))
        return false;
    const TableDef def = definition(table);
    const QString index = indexName(def.name, keys, *backend_);
    if (backend_->hasObject(index.mid(1, index.size() - 2), true))
        return true;
    // An order nobody declared: its index is built once, by the first workstation that
    // sets it.
    return createIndexNow(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3) WHERE _deleted = 0")
                              .arg(index, quoted(def.name), indexTerms(keys, *backend_)));
}

// Runs one statement in a transaction of its own and reports success. A StoreError ends in false
// and not in an exception, as an index only makes reading faster.
bool Database::createIndexNow(const QString &sql)
{
    if (backend_->inTransaction())
        return false;
    // Building needs the write lock for as long as it reads the table, so it is taken only
    // when free at once: this workstation never queues behind another's commit for it, and
    // when it is busy the caller goes without the index this time.
    const LockSettings locks = backend_->lockSettings();
    backend_->setLockSettings(LockSettings{0, 0});
    bool built = false;
    try {
        if (backend_->beginWrite() == LockResult::Granted) {
            backend_->execute(sql);
            built = backend_->commit() == LockResult::Granted;
            if (built)
                noteLocalWrite();
        }
    } catch (const StoreError &) {
        backend_->rollback();
        built = false;
    }
    backend_->setLockSettings(locks);
    return built;
}

// Only a positive answer is remembered in counted_, so a build that found the lock busy is tried
// again at the next call. A server needs no such index and gets true at once.
bool Database::ensureCountIndex(QAnyStringView table)
{
    const QString key = table.toString().toUpper();
    if (counted_.contains(key) || backend_->isServer())
        return true;
    const TableDef def = definition(table);
    const QString index = countIndexName(def.name);
    bool there = backend_->hasObject(index.mid(1, index.size() - 2), true);
    if (!there)
        there = createIndexNow(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(_deleted + 0)").arg(index, quoted(def.name)));
    if (there)
        counted_.insert(key);
    return there;
}

qint64 Database::dataVersion()
{
    return backend_->changeCounter();
}

void Database::setLockSettings(const LockSettings &locks)
{
    backend_->setLockSettings(locks);
}

LockSettings Database::lockSettings() const
{
    return backend_->lockSettings();
}

}  // namespace vmz::store
