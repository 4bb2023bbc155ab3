/*
 * Keeps a set of open databases and numbered cursors, and runs SELECTs across them. Databases are
 * keyed by upper-cased name and searched in opening order; a cursor shares ownership of its
 * database. A local query attaches the files it needs to a private memory database and reads them
 * through temporary views that hide deleted rows, while a query on server tables uses a separate
 * connection and a transaction that is rolled back. Both paths meet in runQuery, whose rows go to
 * memory (fetch) or into a table of the memory database (query). Slots, attachments and views must
 * be released before the database they read.
 */
#include "platform/store/session.h"

#include <algorithm>

#include "platform/store/stored_value.h"
#include "platform/text/cp949.h"

#include <QRegularExpression>
#include <QSet>

namespace vmz::store {
namespace {

// Matched without regard to case, because a query may spell these columns either way. They are
// left out of a result table's fields, but fetch still returns them.
bool isHiddenColumn(const QString &name)
{
    return name.compare(u"_recno", Qt::CaseInsensitive) == 0 || name.compare(u"_deleted", Qt::CaseInsensitive) == 0
           || name.compare(u"_rev", Qt::CaseInsensitive) == 0;
}

const QString queryDbName = QStringLiteral("query");

// Letters of any script count, so an unquoted Hangul table name stays one token.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The tables a SELECT names: the names after FROM and JOIN, and those after commas of a
// FROM list. Texts in quotes are skipped; quoted names count.
QStringList namedTables(const QString &sql)
{
    // `name` is true for bare words and double-quoted names. String literals and punctuation carry
    // false, so a word inside a literal can never be taken for a table.
    struct Token {
        QString text;
        bool name;
    };
    QList<Token> tokens;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            const qsizetype end = sql.indexOf(u'\'', i + 1);
            i = end < 0 ? sql.size() : end + 1;
            tokens.append({QString(), false});
        } else if (c == u'"') {
            const qsizetype end = sql.indexOf(u'"', i + 1);
            // An unclosed quote runs to the end of the text, and `stop + 1` then ends the loop.
            const qsizetype stop = end < 0 ? sql.size() : end;
            tokens.append({sql.mid(i + 1, stop - i - 1), true});
            i = stop + 1;
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < sql.size() && isWordChar(sql[j]))
                ++j;
            tokens.append({sql.mid(i, j - i), true});
            i = j;
        } else {
            tokens.append({QString(c), false});
            ++i;
        }
    }
    static const QSet<QString> ends{QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("ORDER"),
                                    QStringLiteral("HAVING"), QStringLiteral("LIMIT"), QStringLiteral("UNION"),
                                    QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("ON"),
                                    QStringLiteral("USING"), QStringLiteral("SELECT"), QStringLiteral("LEFT"),
                                    QStringLiteral("RIGHT"), QStringLiteral("INNER"), QStringLiteral("CROSS"),
                                    QStringLiteral("FULL"), QStringLiteral("NATURAL"), QStringLiteral("JOIN")};
    QStringList tables;
    bool inFrom = false;
    // `expect` means the next name is a table. For `FROM a x, b y` FROM sets it, `a` takes it, the
    // alias `x` is passed over, the comma sets it again and `b` takes it, giving a and b.
    bool expect = false;
    int depth = 0, fromDepth = 0;
    for (const Token &t : tokens) {
        const QString upper = t.text.toUpper();
        if (!t.name) {
            if (t.text == u"(") {
                ++depth;
                expect = false;
            } else if (t.text == u")") {
                --depth;
                // Leaving the parentheses that hold the FROM ends its list, so commas of the outer
                // query are not read as table separators.
                if (depth < fromDepth)
                    inFrom = false;
            } else if (t.text == u"," && inFrom && depth == fromDepth) {
                expect = true;
            }
            continue;
        }
        if (upper == u"FROM" || upper == u"JOIN") {
            inFrom = true;
            expect = true;
            fromDepth = depth;
            continue;
        }
        // A closing keyword counts only at the depth of the current FROM. In `a LEFT JOIN b ON
        // ...` LEFT ends the list, JOIN starts it again for `b`, and ON ends it before the
        // condition is read.
        if (ends.contains(upper) && depth == fromDepth) {
            inFrom = false;
            expect = false;
            continue;
        }
        if (expect) {
            tables << t.text;
            expect = false;
        }
    }
    return tables;
}

}  // namespace

// The rows of a query with the field each kept column becomes.
struct QueryOutcome {
    QList<FieldDef> fields;
    // Needed because hidden columns are skipped: with result columns _recno, NAME, QTY the two
    // fields read columns 1 and 2.
    QList<int> columns;  // result column of each field
    // Stays empty when runQuery is called with `fieldRows` false.
    QList<QVector<QVariant>> rows;  // typed values, one per field
    QStringList allColumns;
    QList<QVariantList> allRows;  // every column, typed where its origin is known
};

Session::Session(const LockSettings &locks) : locks_(locks) {}

Session::~Session()
{
    // Members are destroyed in reverse order of declaration, which would let queryDb_ go before
    // slots_. Clearing here ends the cursors while the session still holds their databases.
    slots_.clear();
}

Database &Session::openDatabase(const QString &folder, const QString &name, OpenMode mode)
{
    const QString key = name.toUpper();
    const auto it = databases_.find(key);
    // The name alone decides: an open database is returned as it is, and `folder` and `mode` are
    // then not looked at.
    if (it != databases_.end())
        return *it->second;
    auto db = Database::open(folder, name, mode, locks_);
    // Reached only when opening succeeded. databases_ and openOrder_ must hold the same keys,
    // since other methods look up the keys of openOrder_ with at(), which throws for a missing
    // one.
    databases_.emplace(key, db);
    openOrder_ << key;
    return *db;
}

Database &Session::openServerDatabase(const ServerSettings &server, const QString &name, OpenMode mode)
{
    const QString key = name.toUpper();
    const auto it = databases_.find(key);
    if (it != databases_.end())
        return *it->second;
    auto db = Database::openServer(server, name, mode, locks_);
    // The first server's settings are kept for the query connection. While server_ is null,
    // serverTables returns at once and queries run locally.
    if (!server_)
        server_ = std::make_unique<ServerSettings>(server);
    databases_.emplace(key, db);
    openOrder_ << key;
    return *db;
}

Database *Session::database(QAnyStringView name) const
{
    // The pointer is borrowed; a caller that must outlive closeDatabase takes databasePtr instead.
    return databasePtr(name).get();
}

std::shared_ptr<Database> Session::databasePtr(QAnyStringView name) const
{
    const auto it = databases_.find(name.toString().toUpper());
    return it == databases_.end() ? nullptr : it->second;
}

QStringList Session::databaseNames() const
{
    QStringList names;
    for (const QString &key : openOrder_)
        names << databases_.at(key)->name();
    return names;
}

void Session::closeDatabase(QAnyStringView name)
{
    const QString key = name.toString().toUpper();
    const auto it = databases_.find(key);
    if (it == databases_.end())
        return;
    // The cursors are erased directly rather than through close(), because a database found in
    // databases_ is not the query database and so has no result table to drop.
    for (auto s = slots_.begin(); s != slots_.end();) {
        if (s->second->databasePtr() == it->second)
            s = slots_.erase(s);
        else
            ++s;
    }
    // Must come before the erase below: detach looks up the database's name in databases_.
    if (queryDb_ && attached_.contains(key))
        detach(key);
    databases_.erase(it);
    openOrder_.removeAll(key);
}

void Session::setLockSettings(const LockSettings &locks)
{
    // Kept for databases opened later; the loop and the two checks below reach the connections
    // that exist already, including the two used for queries.
    locks_ = locks;
    for (auto &[key, db] : databases_)
        db->setLockSettings(locks);
    if (queryDb_)
        queryDb_->setLockSettings(locks);
    if (serverQuery_)
        serverQuery_->setLockSettings(locks);
}

Cursor &Session::open(int slot, const QString &database, const QString &table, const QString &alias, Buffering buffering)
{
    auto db = databasePtr(database);
    if (!db)
        throw DatabaseNotOpen(database);
    return open(slot, *db, table, alias, buffering);
}

Cursor &Session::open(int slot, Database &database, const QString &table, const QString &alias, Buffering buffering)
{
    // Zero is what slotOf returns for "not found", so it cannot be a slot number.
    if (slot < 1)
        throw StoreError(QStringLiteral("no table slot %1").arg(slot));
    // The cursor needs shared ownership, so the reference is matched by address to the pointer the
    // session holds. The query database is not in databases_ and is checked separately.
    std::shared_ptr<Database> db;
    for (auto &[key, d] : databases_) {
        if (d.get() == &database)
            db = d;
    }
    if (!db && queryDb_.get() == &database)
        db = queryDb_;
    if (!db)
        throw StoreError(QStringLiteral("database %1 is not open in this session").arg(database.name()));
    const QString name = alias.isEmpty() ? table : alias;
    const int holder = slotOf(name);
    // The same alias in the same slot is allowed, as that cursor is about to be replaced.
    if (holder != 0 && holder != slot)
        throw StoreError(QStringLiteral("alias %1 is in use in slot %2").arg(name).arg(holder));
    // Built before the old cursor is closed, so a table that cannot be opened leaves the slot as
    // it was. query() has emptied the slot before it calls here, so the close below does not drop
    // the result it has just filled.
    auto cursor = std::make_unique<Cursor>(db, table, alias, buffering);
    close(slot);
    cursor->setSlotNumber(slot);
    Cursor &ref = *cursor;
    slots_[slot] = std::move(cursor);
    return ref;
}

Cursor &Session::slot(int slot)
{
    const auto it = slots_.find(slot);
    if (it == slots_.end())
        throw StoreError(QStringLiteral("table slot %1 is empty").arg(slot));
    return *it->second;
}

Cursor *Session::find(QAnyStringView alias)
{
    for (auto &[n, c] : slots_) {
        if (QAnyStringView::compare(c->alias(), alias, Qt::CaseInsensitive) == 0)
            return c.get();
    }
    return nullptr;
}

bool Session::isOpen(int slot) const
{
    return slots_.count(slot) != 0;
}

int Session::slotOf(QAnyStringView alias) const
{
    for (const auto &[n, c] : slots_) {
        if (QAnyStringView::compare(c->alias(), alias, Qt::CaseInsensitive) == 0)
            return n;
    }
    return 0;
}

int Session::freeSlot(int from) const
{
    // With slots 1 and 2 open and 3 fixed, a search from 1 gives 4. A start below 1 is raised to
    // 1.
    int n = std::max(from, 1);
    while (slots_.count(n) || fixed_.contains(n))
        ++n;
    return n;
}

void Session::setFixedSlots(const QList<int> &fixed)
{
    fixed_ = fixed;
}

bool Session::isFixedSlot(int slot) const
{
    return fixed_.contains(slot);
}

QList<int> Session::openSlots() const
{
    // Ascending, as the map is ordered by number. It is a copy, so giveBack can close slots while
    // walking it.
    QList<int> list;
    for (const auto &[n, c] : slots_)
        list << n;
    return list;
}

void Session::close(int slot)
{
    const auto it = slots_.find(slot);
    if (it == slots_.end())
        return;
    // Both facts are read before the erase, which destroys the cursor they come from.
    const bool isQuery = queryDb_ && it->second->databasePtr() == queryDb_;
    const QString table = it->second->tableName();
    slots_.erase(it);
    if (isQuery) {
        // A query result lives as long as its slot.
        dropView(table);
        if (queryDb_->hasTable(table))
            queryDb_->dropTable(table);
    }
}

void Session::closeAll()
{
    // The first slot is looked up afresh on each pass, since close() removes the entry.
    while (!slots_.empty())
        close(slots_.begin()->first);
}

Session::Mark Session::mark() const
{
    return {openOrder_, openSlots(), attached_};
}

void Session::giveBack(const Mark &mark)
{
    // Only the number is compared: this loop leaves a slot that was open at the mark, even if
    // another cursor has been put in it since.
    for (const int slot : openSlots())
        if (!mark.tableSlots.contains(slot))
            close(slot);
    // Walks a copy, because closeDatabase removes keys from openOrder_. Closing also detaches, so
    // the last loop meets only databases that were open at the mark but not yet attached.
    for (const QString &key : QStringList(openOrder_))
        if (!mark.databases.contains(key))
            closeDatabase(key);
    for (const QString &key : QStringList(attached_))
        if (!mark.attached.contains(key))
            detach(key);
}

Database &Session::queryDatabase()
{
    // Created on first use. It lives outside databases_, so database() does not find it by name.
    if (!queryDb_)
        queryDb_ = Database::openMemory(queryDbName, locks_);
    return *queryDb_;
}

// SQLite's default build attaches at most ten databases to one connection.
constexpr int maxAttached = 10;

void Session::prepareViews(const QString &sql)
{
    Database &q = queryDatabase();
    Backend &b = q.backend();
    // Each named table is read where the session finds it first: a query result of the
    // session, else the first database opened that holds it. A name found nowhere is
    // left to SQLite, which refuses it.
    QList<std::pair<QString, QString>> wanted;  // table, upper-cased database name ("" = query results)
    QSet<QString> needed, seen;
    for (const QString &t : namedTables(sql)) {
        const QString upper = t.toUpper();
        if (!isValidName(t) || seen.contains(upper))
            continue;
        seen.insert(upper);
        // An empty key stands for the session's own query results, which are looked up first and
        // so shadow database tables of the same name.
        if (q.hasTable(t)) {
            wanted.append({t, QString()});
            continue;
        }
        for (const QString &key : openOrder_) {
            const auto &db = databases_.at(key);
            // A database without a file path cannot be attached and is passed over.
            if (db->filePath().isEmpty() || !db->hasTable(t))
                continue;
            wanted.append({t, key});
            needed.insert(key);
            break;
        }
    }
    // Checked before anything is attached or detached, so a refused query leaves the attachments
    // as they were.
    if (needed.size() > maxAttached)
        throw StoreError(QStringLiteral("a query cannot read tables of more than %1 databases at once").arg(maxAttached));
    for (const QString &key : openOrder_) {
        if (!needed.contains(key))
            continue;
        // Moving a used database to the end keeps the least recently queried one at the front,
        // where attach() starts looking for one to give up.
        if (attached_.contains(key))
            attached_.move(attached_.indexOf(key), attached_.size() - 1);
        else
            attach(key, needed);
    }
    for (const auto &[table, key] : wanted) {
        const QString upper = table.toUpper();
        const auto view = views_.constFind(upper);
        // A view is reused while its name still means the same database. If GORAE was read from a
        // database and a query result GORAE has been made since, the key changes to empty and the
        // view is rebuilt over `main`.
        if (view != views_.cend() && *view == key)
            continue;
        dropView(upper);
        const QString schema = key.isEmpty() ? QStringLiteral("main") : quoted(databases_.at(key)->name());
        // SQLite looks up an unqualified name among temporary objects first, so the query's plain
        // table name reaches this view. The view names its schema, so it does not refer to itself.
        b.execute(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%1 WHERE _deleted = 0").arg(quoted(table), schema));
        views_.insert(upper, key);
    }
}

void Session::attach(const QString &key, const QSet<QString> &needed)
{
    // The loop runs when ten are attached. `key` is itself needed but not yet attached, so at most
    // nine of those ten can be needed.
    while (attached_.size() >= maxAttached) {
        const auto spare = std::find_if(attached_.cbegin(), attached_.cend(),
                                        [&](const QString &k) { return !needed.contains(k); });
        detach(*spare);  // one exists: no query needs more than maxAttached
    }
    const auto &db = databases_.at(key);
    // The schema is called by the database's name, which lets runQuery get from a column's origin
    // schema back to the Database.
    queryDb_->backend().execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoted(db->name())), {db->filePath()});
    attached_ << key;
}

void Session::detach(const QString &key)
{
    // keys() returns a separate list, so dropView may change views_ meanwhile. The views go first,
    // as they read the schema being detached.
    for (const QString &view : views_.keys(key))
        dropView(view);
    queryDb_->backend().execute(QStringLiteral("DETACH DATABASE %1").arg(quoted(databases_.at(key)->name())));
    attached_.removeAll(key);
}

void Session::dropView(const QString &view)
{
    // A name without an entry in views_ costs no statement, so callers need not check whether
    // there is a view.
    if (views_.remove(view.toUpper()))
        queryDb_->backend().execute(QStringLiteral("DROP VIEW IF EXISTS temp.%1").arg(quoted(view)));
}

// Decides where a query runs: an empty list means locally, otherwise on the server. Names resolve
// in the same order as in prepareViews, query results first and then databases as opened. Names
// found nowhere are left out and do not count towards mixing.
QList<std::pair<QString, QString>> Session::serverTables(const QString &sql) const
{
    QList<std::pair<QString, QString>> server;  // database key, table
    QStringList onServer, local;
    if (!server_)
        return server;
    for (const QString &t : namedTables(sql)) {
        if (!isValidName(t))
            continue;
        if (queryDb_ && queryDb_->hasTable(t)) {
            local << t;
            continue;
        }
        for (const QString &key : openOrder_) {
            Database &db = *databases_.at(key);
            if (!db.hasTable(t))
                continue;
            if (db.backend().isServer()) {
                onServer << t;
                // The table's own spelling is passed on, not the query's.
                server.append({key, db.definition(t).name});
            } else {
                local << t;
            }
            break;
        }
    }
    if (!onServer.isEmpty() && !local.isEmpty())
        throw StoreError(QStringLiteral("a query cannot join tables of the database server (%1) with tables of this "
                                        "workstation (%2)")
                             .arg(onServer.join(QStringLiteral(", ")), local.join(QStringLiteral(", "))));
    return server;
}

// The server's views live only as long as one query, in a transaction of the query
// connection that ends by rolling back: a view kept open would hold other workstations off
// dropping or rebuilding its table.
void Session::beginServerQuery(const QList<std::pair<QString, QString>> &tables)
{
    if (!serverQuery_)
        serverQuery_ = openPostgresConnection(*server_, locks_);
    Backend &b = *serverQuery_;
    // Entries from the previous query stay until here, as endServerQuery does not clear them.
    serverViews_.clear();
    b.execute(QStringLiteral("BEGIN"));
    try {
        for (const auto &[key, table] : tables) {
            const QString view = table.toLower();
            // A table named twice, as in a self-join, needs one view only.
            if (serverViews_.contains(view))
                continue;
            b.execute(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%1 WHERE _deleted = 0")
                          .arg(quoted(table), quoted(serverSchema(*server_, databases_.at(key)->name()))));
            serverViews_.insert(view, {key, table});
        }
    } catch (...) {
        // Ends the transaction here, because runQuery arms its own rollback only after this method
        // has returned.
        endServerQuery();
        throw;
    }
}

void Session::endServerQuery()
{
    if (!serverQuery_)
        return;
    // This also runs from a destructor, where an exception that escaped would end the program.
    try {
        serverQuery_->execute(QStringLiteral("ROLLBACK"));
    } catch (const StoreError &) {
        // A lost connection has ended the transaction with it; the next query reconnects.
        serverQuery_.reset();
    }
}

// Resolves the tables, prepares the statement on the server or locally, traces each column to the
// field it reads, loads the rows and then derives the result's fields. The rows are read before
// the fields are made because a computed column's type depends on its values.
QueryOutcome Session::runQuery(const QString &sql, const QVariantList &params, bool fieldRows)
{
    const QList<std::pair<QString, QString>> tables = serverTables(sql);
    const bool onServer = !tables.isEmpty();
    Database &q = queryDatabase();
    std::unique_ptr<Statement> st;
    // Rolls the server transaction back however the function is left. It stays idle for a local
    // query.
    struct ServerQuery {
        Session *s;
        ~ServerQuery()
        {
            if (s)
                s->endServerQuery();
        }
    } ending{nullptr};
    if (onServer) {
        beginServerQuery(tables);
        ending.s = this;
        st = serverQuery_->prepare(sql);
    } else {
        prepareViews(sql);
        st = q.backend().prepare(sql);
    }
    st->bindAll(params);
    QueryOutcome out;
    const int n = st->columnCount();
    QList<const FieldDef *> origin(n, nullptr);
    QList<FieldDef> originDefs;
    originDefs.reserve(n);
    QList<TableDef> defs;
    // `origin` points into these definitions, so the list must not reallocate. At most one is
    // added per column, and the reserve covers that.
    defs.reserve(n);
    for (int c = 0; c < n; ++c) {
        out.allColumns << st->columnName(c);
        QString table = st->originTable(c);
        const QString column = st->originColumn(c);
        const QString schema = st->originDatabase(c);
        // A computed value has no origin; its entry stays null, and its type is later taken from
        // its values.
        if (table.isEmpty() || column.isEmpty())
            continue;
        Database *db = nullptr;
        if (onServer) {
            // The origin reported by the server is a temporary view, which serverViews_ maps back
            // to database and table. SQLite reports the table beneath the view, with `main` for a
            // query result.
            const auto view = serverViews_.constFind(table);
            if (view == serverViews_.cend())
                continue;
            db = database(view->first);
            table = view->second;
        } else {
            db = schema == u"main" ? &q : database(schema);
        }
        if (!db || !db->hasTable(table))
            continue;
        defs << db->definition(table);
        origin[c] = defs.last().field(column);
        // The server gives names folded to lower case; a column read straight from a field
        // keeps the field's name, as SQLite gives it.
        if (onServer && origin[c] && out.allColumns[c].compare(origin[c]->name, Qt::CaseInsensitive) == 0)
            out.allColumns[c] = origin[c]->name;
    }
    if (onServer) {
        // The server folds names; a column not named after its field (an alias, a computed
        // value) is named as the query spells it.
        QHash<QString, QString> spelled;
        static const QRegularExpression word(QStringLiteral("\"([^\"]+)\"|([\\w]+)"),
                                             QRegularExpression::UseUnicodePropertiesOption);
        for (auto it = word.globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString w = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            // The first spelling wins: with `sum(a) AS Total ... ORDER BY TOTAL` the server's
            // `total` becomes `Total`.
            if (!spelled.contains(w.toLower()))
                spelled.insert(w.toLower(), w);
        }
        for (int c = 0; c < n; ++c) {
            if (!origin[c] || out.allColumns[c] != origin[c]->name)
                out.allColumns[c] = spelled.value(out.allColumns[c], out.allColumns[c]);
        }
    }
    QList<QVariantList> raw;
    while (st->step()) {
        QVariantList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row << (origin[c] ? detail::fromStored(*origin[c], st->column(c)) : st->column(c));
        raw << row;
    }
    // The rows are in memory now, so the statement is released before the rollback that comes when
    // this function returns.
    st.reset();

    QSet<QString> names;
    for (int c = 0; c < n; ++c) {
        QString name = out.allColumns[c];
        if (isHiddenColumn(name))
            continue;
        if (!isValidName(name))
            name = QStringLiteral("exp_%1").arg(c + 1);
        // Field names must differ without regard to case: a second NAME becomes NAME_2, a third
        // NAME_3. The base is cut to 60 characters before the suffix is added.
        for (int k = 2; names.contains(name.toUpper()); ++k)
            name = QStringLiteral("%1_%2").arg(out.allColumns[c].left(60)).arg(k);
        if (!isValidName(name))
            name = QStringLiteral("exp_%1").arg(c + 1);
        names.insert(name.toUpper());
        FieldDef f;
        if (origin[c]) {
            f = *origin[c];
            // The definition is copied from the source table, but `since` starts again at 1 for
            // the result table.
            f.since = 1;
        } else {
            // A computed column: its type from the values it holds.
            bool anyText = false, anyReal = false, anyInt = false;
            int width = 1;
            for (const QVariantList &row : raw) {
                const QVariant &v = row[c];
                switch (v.typeId()) {
                case QMetaType::LongLong: anyInt = true; break;
                case QMetaType::Double: anyReal = true; break;
                case QMetaType::UnknownType: break;
                default:
                    anyText = true;
                    width = std::max(width, text::cp949Length(v.toString()));
                }
            }
            // One text value makes the column text, otherwise one real makes it Numeric: 3 and 2.5
            // give Numeric 20,6. Width counts CP949 bytes, so a widest text of three Hangul
            // syllables gives Character 6; 254 still fits Character and 255 becomes Memo. With no
            // rows, or only NULLs, it is Character 1.
            if (anyText)
                f = width > 254 ? FieldDef::memo(name) : FieldDef::character(name, width);
            else if (anyReal)
                f = FieldDef::numeric(name, 20, 6);
            else if (anyInt)
                f = FieldDef::integer(name);
            else
                f = FieldDef::character(name, 1);
        }
        // Set last, since a copied definition still carries the source field's name, which may
        // have been changed by an alias or a suffix.
        f.name = name;
        out.fields << f;
        out.columns << c;
    }
    out.allRows = raw;
    // fetch uses only the rows as read, so the conversion to the fields' form is skipped.
    if (!fieldRows)
        return out;
    out.rows.reserve(raw.size());
    for (const QVariantList &row : raw) {
        QVector<QVariant> vals(out.fields.size());
        for (int k = 0; k < out.fields.size(); ++k)
            vals[k] = out.fields[k].normalize(row[out.columns[k]]);
        out.rows << vals;
    }
    return out;
}

Cursor &Session::query(int slot, const QString &alias, const QString &sql, const QVariantList &params)
{
    // The slot and alias rules of open() are checked here too, before the query runs, so a wrong
    // call leaves the slot's present contents alone.
    if (slot < 1)
        throw StoreError(QStringLiteral("no table slot %1").arg(slot));
    if (!isValidName(alias))
        throw StoreError(QStringLiteral("invalid alias '%1'").arg(alias));
    const int holder = slotOf(alias);
    if (holder != 0 && holder != slot)
        throw StoreError(QStringLiteral("alias %1 is in use in slot %2").arg(alias).arg(holder));
    // Runs while the slot is still filled, so the SELECT may read the very result it is going to
    // replace.
    QueryOutcome out = runQuery(sql, params);
    // Also the case when the query selects nothing but hidden columns.
    if (out.fields.isEmpty())
        throw StoreError(QStringLiteral("query for %1 gives no columns").arg(alias));
    // The slot is emptied first: the result may replace the result it held.
    close(slot);
    Database &q = queryDatabase();
    // close() drops only the result this slot held. A table under this alias can remain from an
    // earlier call that failed after createTable, since the rollback below covers the inserted
    // rows only.
    if (q.hasTable(alias)) {
        dropView(alias);
        q.dropTable(alias);
    }
    q.createTable(TableDef(alias, out.fields));
    QStringList cols, marks;
    for (const FieldDef &f : out.fields) {
        cols << quoted(f.name);
        marks << QStringLiteral("?");
    }
    Backend &b = q.backend();
    if (b.beginWrite() == LockResult::Refused)
        throw StoreError(QStringLiteral("query result %1: lock refused").arg(alias));
    try {
        // `main.` is needed because a temporary view may bear the same name: after `SELECT * FROM
        // GORAE` into alias GORAE, the plain name would mean the view over the source table.
        auto ins = b.prepare(QStringLiteral("INSERT INTO main.%1(%2) VALUES(%3)")
                                 .arg(quoted(alias), cols.join(u','), marks.join(u',')));
        ins->keepStoredTexts();  // what the query read
        for (const auto &row : out.rows) {
            // Parameters count from 1, row values from 0.
            for (int k = 0; k < row.size(); ++k)
                ins->bind(k + 1, row[k]);
            ins->run();
            ins->reset();
        }
        b.commit();
    } catch (...) {
        b.rollback();
        throw;
    }
    // The rows went in through the backend, so the Database object is told of the write
    // separately.
    q.noteLocalWrite();
    return open(slot, q, alias, alias, Buffering::None);
}

QueryRows Session::fetch(const QString &sql, const QVariantList &params)
{
    // No slot, alias or result table is involved, so column names stay as read, with duplicates
    // and hidden columns kept.
    QueryOutcome out = runQuery(sql, params, false);
    QueryRows rows;
    rows.columns = out.allColumns;
    rows.rows = std::move(out.allRows);
    return rows;
}

}  // namespace vmz::store
