#include "platform/store/backend.h"
#include "platform/store/written_text.h"

#include <QCryptographicHash>
#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QThread>
#include <libpq-fe.h>
#include <optional>
#include <vector>

// The engine's tables on a PostgreSQL server: one schema per database, values in SQLite's
// representation (text, double precision, bigint; dates as ISO text), the write lock an
// advisory lock of the transaction keyed on the database, the change notice pg_notify on
// the database's channel.
namespace vmz::store {
namespace {

// Type oids of the server's built-in types the engine's columns and functions give.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700;

// The server keeps the first 63 bytes of a name: two long Hangul names (three bytes a
// letter) sharing their first 21 letters would be one table. A longer name keeps a head that
// fits and ends in a hash of the whole name, the same on every workstation; a name that
// fits is the server's name as it always was.
constexpr int kNameBytes = 63;

QString fitName(const QString &name)
{
    const QByteArray all = name.toUtf8();
    if (all.size() <= kNameBytes)
        return name;
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(all, QCryptographicHash::Sha1).toHex().left(8));
    QString head;
    int bytes = 0;
    for (QChar c : name) {
        const int n = QString(c).toUtf8().size();
        if (bytes + n > kNameBytes - 1 - hash.size())
            break;
        head += c;
        bytes += n;
    }
    return head + u'_' + hash;
}

// The server folds unquoted names to lower case (ASCII only) and compares quoted ones
// exactly; SQLite compares names case-blind. Folding every quoted name the engine and its
// callers write gives the SQLite behaviour whatever case they use.
QString foldName(QStringView name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name)
        out += (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
    return fitName(out);
}

QString quotedName(QStringView name)
{
    return u'"' + foldName(name) + u'"';
}

// SQLite's "?" parameters become "$1", "$2" ...; quoted names are folded. Texts between
// single quotes and comments are left as they are. `several` tells whether anything but
// blanks follows a ";" (SQLite prepares one statement of a text and refuses the rest).
QByteArray translate(const QString &sql, int *params, bool *several)
{
    *several = false;
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            const qsizetype end = sql.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? sql.size() - 1 : end;
            out += sql.mid(i, stop - i + 1);
            i = stop;
        } else if (c == u'"') {
            qsizetype end = sql.indexOf(u'"', i + 1);
            if (end < 0)
                end = sql.size() - 1;
            out += u'"' + foldName(QStringView(sql).mid(i + 1, end - i - 1)) + u'"';
            i = end;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? sql.size() - 1 : end;
            out += sql.mid(i, stop - i + 1);
            i = stop;
        } else if (c == u'?') {
            // SQLite's "x IS ?" compares NULLs as values; the server writes that so.
            static const QRegularExpression isNot(QStringLiteral("\\bIS\\s+NOT\\s*$"),
                                                  QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression is(QStringLiteral("\\bIS\\s*$"), QRegularExpression::CaseInsensitiveOption);
            QRegularExpressionMatch m = isNot.match(out);
            if (m.hasMatch()) {
                out.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("IS DISTINCT FROM "));
            } else if ((m = is.match(out)).hasMatch()) {
                out.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("IS NOT DISTINCT FROM "));
            }
            out += u'$' + QString::number(++n);
        } else {
            if (c == u';' && !QStringView(sql).mid(i + 1).trimmed().isEmpty()
                && !QStringView(sql).mid(i + 1).trimmed().startsWith(u';'))
                *several = true;
            out += c;
        }
    }
    *params = n;
    return out.toUtf8();
}

// The names SQLite gives the columns of a SELECT: an alias as written, an expression by its
// text as written ("count(*)"). Empty for a column read straight from a field (the server's
// name, which the caller matches with the field) and when the list cannot be read here
// (no SELECT first, a "*").
QStringList sqliteColumnNames(const QString &sql)
{
    static const QRegularExpression head(QStringLiteral("^\\s*SELECT\\s+(?:(?:DISTINCT|ALL)\\s+)?"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression stop(QStringLiteral("^(FROM|WHERE|GROUP|ORDER|LIMIT|HAVING|WINDOW|UNION|EXCEPT|INTERSECT)\\b"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression aliased(QStringLiteral("^(.*\\S)\\s+AS\\s+(?:\"([^\"]+)\"|(\\w+))$"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption
                                                | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression field(QStringLiteral("^(?:(?:\"[^\"]+\"|[^\\W\\d]\\w*)\\.)?(?:\"[^\"]+\"|[^\\W\\d]\\w*)$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = head.match(sql);
    if (!m.hasMatch())
        return {};
    QStringList items;
    QString item;
    int depth = 0;
    for (qsizetype i = m.capturedEnd(); i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype to = end < 0 ? sql.size() - 1 : end;
            item += sql.mid(i, to - i + 1);
            i = to;
            continue;
        }
        if (depth == 0 && (c == u',' || c == u';')) {
            items << item.trimmed();
            item.clear();
            if (c == u';')
                break;
            continue;
        }
        if (depth == 0 && (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == u'_'))
            && stop.match(QStringView(sql).mid(i)).hasMatch())
            break;
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        item += c;
    }
    if (!item.trimmed().isEmpty())
        items << item.trimmed();
    QStringList names;
    for (const QString &it : items) {
        if (it.isEmpty() || it == u"*" || it.endsWith(QLatin1String(".*")))
            return {};
        const QRegularExpressionMatch a = aliased.match(it);
        if (a.hasMatch())
            names << (a.captured(2).isEmpty() ? a.captured(3) : a.captured(2));
        else if (field.match(it).hasMatch())
            names << QString();
        else
            names << it;
    }
    return names;
}

bool isWriting(const QByteArray &sql)
{
    const QByteArray head = sql.trimmed().left(8).toUpper();
    return !(head.startsWith("SELECT") || head.startsWith("WITH") || head.startsWith("SET ")
             || head.startsWith("SHOW") || head.startsWith("LISTEN") || head.startsWith("VALUES")
             || head.startsWith("BEGIN") || head.startsWith("COMMIT") || head.startsWith("ROLLBACK")
             || sql.trimmed().left(12).toUpper() == "CREATE TEMP ");
}

QString numberText(double v)
{
    return QString::number(v, 'g', 17);
}

// The text form of a bound value, as SQLite would store it; nullopt is NULL.
std::optional<QByteArray> boundText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return std::nullopt;
    case QMetaType::Bool:
        return QByteArray(value.toBool() ? "1" : "0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return QByteArray::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble()).toLatin1();
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (!d.isValid())
            return std::nullopt;
        return d.toString(Qt::ISODate).toLatin1();
    }
    case QMetaType::QByteArray:
        return value.toByteArray();
    default: {
        // A value goes as a string that ends at its first NUL: a text holding one would be
        // stored cut, without a word.
        QByteArray text = value.toString().toUtf8();
        if (text.contains('\0'))
            throw StoreError(QStringLiteral("a text holding a NUL character is refused"));
        return text;
    }
    }
}

// A key of pg_advisory_xact_lock for the database: the first 8 bytes of a hash of its
// schema name, the same in every process.
qint64 lockKey(const QString &schema)
{
    const QByteArray h = QCryptographicHash::hash("vmz-store-lock:" + schema.toUtf8(), QCryptographicHash::Sha1);
    qint64 k = 0;
    for (int i = 0; i < 8; ++i)
        k = (k << 8) | static_cast<unsigned char>(h[i]);
    return k;
}

// The engine's SQL functions, with the results SQLite's give (sql_functions.cpp). Immutable,
// so that orders on them get expression indexes. Kept in the schema public.
const char *const kFunctions[] = {
    "CREATE OR REPLACE FUNCTION public.vmz_trim(x text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE"
    " AS $$ SELECT coalesce(btrim(x, ' '), '') $$",
    // A real as SQLite writes it: 15 significant digits, and a point in every number
    // ("2.0", "1.0e+20"), "Inf" for an infinite value.
    "CREATE OR REPLACE FUNCTION public.vmz_trim(x double precision) RETURNS text LANGUAGE plpgsql IMMUTABLE"
    " PARALLEL SAFE SET extra_float_digits = 0 AS $$ DECLARE t text; BEGIN"
    " IF x IS NULL THEN RETURN ''; END IF;"
    " IF x = 0 THEN RETURN '0.0'; END IF;"
    " IF x = 'Infinity'::double precision THEN RETURN 'Inf'; END IF;"
    " IF x = '-Infinity'::double precision THEN RETURN '-Inf'; END IF;"
    " t := x::text;"
    " IF position('e' in t) > 0 THEN"
    "   IF position('.' in split_part(t, 'e', 1)) = 0 THEN t := replace(t, 'e', '.0e'); END IF;"
    " ELSIF position('.' in t) = 0 THEN t := t || '.0'; END IF;"
    " RETURN t; END $$",
    "CREATE OR REPLACE FUNCTION public.vmz_trim(x bigint) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE"
    " AS $$ SELECT coalesce(x::text, '') $$",
    "CREATE OR REPLACE FUNCTION public.vmz_rtrim(x text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE"
    " AS $$ SELECT coalesce(rtrim(x, ' '), '') $$",
    // A NULL text begins only with NULL, as in SQLite's (a NULL text is not an empty one).
    "CREATE OR REPLACE FUNCTION public.vmz_prefix(a text, b text) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE"
    " AS $$ SELECT CASE WHEN a IS NULL THEN CASE WHEN b IS NULL THEN 1 ELSE 0 END"
    " WHEN starts_with(a, coalesce(b, '')) THEN 1 ELSE 0 END $$",
    // The number the text begins with: blanks, a sign, digits with at most one point, an
    // exponent of up to four digits; none or out of range: 0.
    "CREATE OR REPLACE FUNCTION public.vmz_val(x text) RETURNS double precision LANGUAGE plpgsql IMMUTABLE"
    " PARALLEL SAFE AS $$ BEGIN"
    " RETURN coalesce(substring(x from '^[ \t]*[-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][-+]?[0-9]{1,4})?')"
    "::double precision, 0) + 0;"
    " EXCEPTION WHEN numeric_value_out_of_range OR invalid_text_representation THEN RETURN 0; END $$",
    "CREATE OR REPLACE FUNCTION public.vmz_val(x double precision) RETURNS double precision LANGUAGE sql"
    " IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(x, 0) $$",
    "CREATE OR REPLACE FUNCTION public.vmz_val(x bigint) RETURNS double precision LANGUAGE sql"
    " IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(x, 0)::double precision $$",
};

// The triggers of a table's row counter ("_counts" of the table's own schema): the rows
// an INSERT, UPDATE or DELETE statement adds or takes off, counted once per statement from
// its transition tables; a row whose key fields change raises the moves.
const char *const kCounterFunctions[] = {
    "CREATE OR REPLACE FUNCTION public.vmz_count_in() RETURNS trigger LANGUAGE plpgsql AS $$"
    " DECLARE d bigint; BEGIN SELECT count(*) INTO d FROM vmz_new WHERE _deleted = 0;"
    " IF d <> 0 THEN EXECUTE format('UPDATE %I._counts SET live = live + $1 WHERE name = $2', TG_TABLE_SCHEMA)"
    " USING d, TG_ARGV[0]; END IF; RETURN NULL; END $$",
    "CREATE OR REPLACE FUNCTION public.vmz_count_out() RETURNS trigger LANGUAGE plpgsql AS $$"
    " DECLARE d bigint; BEGIN SELECT count(*) INTO d FROM vmz_old WHERE _deleted = 0;"
    " IF d <> 0 THEN EXECUTE format('UPDATE %I._counts SET live = live - $1 WHERE name = $2', TG_TABLE_SCHEMA)"
    " USING d, TG_ARGV[0]; END IF; RETURN NULL; END $$",
    "CREATE OR REPLACE FUNCTION public.vmz_count_change() RETURNS trigger LANGUAGE plpgsql AS $$"
    " DECLARE d bigint; BEGIN"
    " SELECT (SELECT count(*) FROM vmz_new WHERE _deleted = 0) - (SELECT count(*) FROM vmz_old WHERE _deleted = 0) INTO d;"
    " IF d <> 0 THEN EXECUTE format('UPDATE %I._counts SET live = live + $1 WHERE name = $2', TG_TABLE_SCHEMA)"
    " USING d, TG_ARGV[0]; END IF; RETURN NULL; END $$",
    "CREATE OR REPLACE FUNCTION public.vmz_count_move() RETURNS trigger LANGUAGE plpgsql AS $$"
    " BEGIN EXECUTE format('UPDATE %I._counts SET moves = moves + 1 WHERE name = $1', TG_TABLE_SCHEMA)"
    " USING TG_ARGV[0]; RETURN NULL; END $$",
};

// vmz_last(x, recno) for each column type: the state holds the highest record number so
// far and its value; an equal one replaces it, as in SQLite.
const char *const kLastTypes[][2] = {{"text", "text"}, {"float", "double precision"}, {"int", "bigint"}};

QStringList functionStatements()
{
    QStringList out;
    for (const char *f : kFunctions)
        out << QString::fromLatin1(f);
    for (const char *f : kCounterFunctions)
        out << QString::fromLatin1(f);
    for (const auto &t : kLastTypes) {
        const QString n = QString::fromLatin1(t[0]);
        const QString type = QString::fromLatin1(t[1]);
        out << QStringLiteral("DO $$ BEGIN CREATE TYPE public.vmz_last_%1 AS (r bigint, v %2);"
                              " EXCEPTION WHEN duplicate_object THEN NULL; END $$")
                   .arg(n, type);
        out << QStringLiteral("CREATE OR REPLACE FUNCTION public.vmz_last_step(s public.vmz_last_%1, x %2, r bigint)"
                              " RETURNS public.vmz_last_%1 LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$"
                              " SELECT CASE WHEN s IS NULL OR coalesce(r, 0) >= (s).r"
                              " THEN ROW(coalesce(r, 0), x)::public.vmz_last_%1 ELSE s END $$")
                   .arg(n, type);
        out << QStringLiteral("CREATE OR REPLACE FUNCTION public.vmz_last_final(s public.vmz_last_%1) RETURNS %2"
                              " LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT (s).v $$")
                   .arg(n, type);
        out << QStringLiteral("CREATE OR REPLACE AGGREGATE public.vmz_last(%2, bigint) (SFUNC = public.vmz_last_step,"
                              " STYPE = public.vmz_last_%1, FINALFUNC = public.vmz_last_final)")
                   .arg(n, type);
    }
    return out;
}

// Raised with every change of the statements above.
constexpr char kFunctionsVersion[] = "vmz functions 4";

class PgCore;

class PgStatement final : public Statement {
public:
    PgStatement(std::shared_ptr<PgCore> core, QByteArray sql, int params, QString text)
        : b_(std::move(core)), sql_(std::move(sql)), text_(std::move(text)), params_(static_cast<size_t>(params))
    {
    }
    ~PgStatement() override { clear(); }

    void bind(int index, const QVariant &value) override;

    bool step() override;
    int columnCount() const override
    {
        const_cast<PgStatement *>(this)->ensureRun();
        return PQnfields(res_);
    }
    QString columnName(int column) const override
    {
        const_cast<PgStatement *>(this)->ensureRun();
        if (!named_) {
            names_ = sqliteColumnNames(text_);
            if (names_.size() != PQnfields(res_))
                names_.clear();
            named_ = true;
        }
        const QString sqlite = names_.value(column);
        return sqlite.isEmpty() ? QString::fromUtf8(PQfname(res_, column)) : sqlite;
    }
    QVariant column(int column) const override;
    QString originTable(int column) const override { return origin(column, 1); }
    QString originColumn(int column) const override { return origin(column, 2); }
    QString originDatabase(int column) const override { return origin(column, 0); }

    void reset() override
    {
        clear();
        for (auto &p : params_)
            p.reset();
    }

private:
    void ensureRun();
    void clear()
    {
        if (res_)
            PQclear(res_);
        res_ = nullptr;
        row_ = -1;
    }
    QString origin(int column, int part) const;

    std::shared_ptr<PgCore> b_;  // keeps the connection while the statement lives
    QByteArray sql_;
    QString text_;
    std::vector<std::optional<QByteArray>> params_;
    PGresult *res_ = nullptr;
    int row_ = -1;
    mutable QStringList names_;  // SQLite's names of the columns, where they differ
    mutable bool named_ = false;
};

// The connection and its transaction state, shared by the backend and its statements (a
// statement may outlive the Database it was prepared on, as SQLite's do).
class PgCore final : public Backend {
public:
    PgCore(PGconn *conn, ServerSettings server, QString name, QString schema, const LockSettings &locks)
        : conn_(conn), server_(std::move(server)), name_(std::move(name)), schema_(std::move(schema)), locks_(locks),
          key_(lockKey(schema_)), pid_(PQbackendPID(conn))
    {
    }
    ~PgCore() override { PQfinish(conn_); }

    QString filePath() const override { return {}; }
    QString location() const override
    {
        return QStringLiteral("server %1:%2/%3").arg(server_.host).arg(server_.port).arg(server_.database);
    }

    std::unique_ptr<Statement> prepare(const QString &sql) override
    {
        int n = 0;
        bool several = false;
        QByteArray text = translate(sql, &n, &several);
        if (text.trimmed().isEmpty())
            throw StoreError(QStringLiteral("%1: empty statement").arg(location()));
        // Refused here, as SQLite refuses it, not first when it runs.
        if (several)
            throw StoreError(QStringLiteral("%1: more than one statement: %2").arg(location(), sql));
        return std::make_unique<PgStatement>(self_.lock(), std::move(text), n, sql);
    }

    // Runs one statement; a writing one outside a transaction gets one of its own, under
    // the write lock, so that every write is serialised and noticed.
    PGresult *run(const QByteArray &sql, const std::vector<std::optional<QByteArray>> &params, const QString &text)
    {
        reconnectIfLost();
        const bool writing = isWriting(sql);
        if (writing && !inTx_) {
            if (beginWrite() == LockResult::Refused)
                throw StoreError(QStringLiteral("%1: lock refused: %2").arg(label(), text));
            PGresult *res = nullptr;
            try {
                res = exec(sql, params, text);
                wrote_ = true;
                commit();
            } catch (...) {
                rollback();
                throw;
            }
            return res;
        }
        if (writing)
            wrote_ = true;
        return exec(sql, params, text);
    }

    LockResult beginWrite() override
    {
        if (inTx_)
            throw StoreError(QStringLiteral("%1: a transaction is already open").arg(label()));
        reconnectIfLost();
        simple("BEGIN");
        inTx_ = true;
        wrote_ = false;
        aborted_ = false;
        const QByteArray key = QByteArray::number(key_);
        for (int attempt = 0;; ++attempt) {
            PGresult *r = exec("SELECT pg_try_advisory_xact_lock($1::bigint)", {key}, QStringLiteral("write lock"));
            const bool got = PQgetvalue(r, 0, 0)[0] == 't';
            PQclear(r);
            if (got)
                return LockResult::Granted;
            if (attempt >= locks_.retries)
                break;
            if (locks_.retrySleepMs > 0)
                QThread::msleep(static_cast<unsigned long>(locks_.retrySleepMs));
        }
        rollback();
        return LockResult::Refused;
    }

    LockResult commit() override
    {
        if (aborted_) {
            rollback();
            throw StoreError(QStringLiteral("%1: COMMIT: an earlier statement of the transaction failed").arg(label()));
        }
        try {
            if (wrote_ && !schema_.isEmpty()) {
                PGresult *r = exec("SELECT pg_notify($1, $2)", {channel(), QByteArray::number(pid_)},
                                   QStringLiteral("notify"));
                PQclear(r);
            }
            simple("COMMIT");
        } catch (...) {
            rollback();
            throw;
        }
        inTx_ = false;
        wrote_ = false;
        return LockResult::Granted;
    }

    void rollback() override
    {
        if (!inTx_)
            return;
        inTx_ = false;
        wrote_ = false;
        aborted_ = false;
        PGresult *r = PQexec(conn_, "ROLLBACK");
        PQclear(r);
    }

    bool inTransaction() const override { return inTx_; }

    // Counts the commits of other connections noticed since the last call; never waits for
    // a lock. The server signals a commit's notice to the listeners before the commit
    // returns, and hands it to its client at latest with the next reply: an empty statement
    // makes sure that every commit done before this call is counted.
    qint64 changeCounter() override
    {
        try {
            reconnectIfLost();
        } catch (const StoreError &) {
            // Still unreachable: the next statement says so; watching for changes is quiet.
            return changes_;
        }
        if (!inTx_)
            PQclear(PQexec(conn_, ""));
        PQconsumeInput(conn_);
        while (PGnotify *n = PQnotifies(conn_)) {
            if (n->be_pid != pid_)
                ++changes_;
            PQfreemem(n);
        }
        return changes_;
    }

    qint64 lastInsertId() const override
    {
        PGresult *r = PQexec(conn_, "SELECT lastval()");
        qint64 id = 0;
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
            id = QByteArray(PQgetvalue(r, 0, 0)).toLongLong();
        PQclear(r);
        return id;
    }
    int changes() const override { return changed_; }

    void setLockSettings(const LockSettings &settings) override { locks_ = settings; }
    LockSettings lockSettings() const override { return locks_; }

    bool isServer() const override { return true; }
    bool hasObject(const QString &name, bool index) override
    {
        reconnectIfLost();
        PGresult *r = exec("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                           " WHERE n.nspname = $1 AND c.relname = $2 AND c.relkind = ANY($3::\"char\"[])",
                           {schema_.toUtf8(), foldName(name).toUtf8(), QByteArray(index ? "{i}" : "{r,p,v}")},
                           QStringLiteral("catalog"));
        const bool there = PQntuples(r) > 0;
        PQclear(r);
        return there;
    }
    QString columnType(ColumnType type) const override
    {
        switch (type) {
        case ColumnType::Text:
            return QStringLiteral("TEXT COLLATE ucs_basic");
        case ColumnType::Real:
            return QStringLiteral("DOUBLE PRECISION");
        case ColumnType::Integer:
            return QStringLiteral("BIGINT");
        }
        return {};
    }
    QString recnoDeclaration() const override
    {
        return QStringLiteral("_recno BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    }
    QString caseBlindCollation() const override { return QStringLiteral("COLLATE ucs_basic"); }
    QString sameName(const QString &column) const override
    {
        return QStringLiteral("lower(%1) = lower(?)").arg(column);
    }
    QString tableRef(const QString &quotedTable) const override
    {
        return quotedName(schema_) + u'.' + quotedTable;
    }
    bool explicitNulls() const override { return true; }
    bool indexesFunctions() const override { return true; }

    qint64 recnoHighWater(const QString &table) override
    {
        const QString seq = sequenceOf(table);
        if (seq.isEmpty())
            return 0;
        PGresult *r = exec(QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM %1").arg(seq).toUtf8(),
                           {}, QStringLiteral("record numbers"));
        const qint64 v = PQntuples(r) ? QByteArray(PQgetvalue(r, 0, 0)).toLongLong() : 0;
        PQclear(r);
        return v;
    }
    void keepRecnoAbove(const QString &table, qint64 recno) override
    {
        const QString seq = sequenceOf(table);
        if (seq.isEmpty())
            return;
        PGresult *r = exec(QStringLiteral("SELECT setval($1, greatest($2::bigint, (SELECT coalesce(max(_recno), 0) FROM %1), 1),"
                                          " greatest($2::bigint, (SELECT coalesce(max(_recno), 0) FROM %1)) > 0)")
                               .arg(tableRef(quotedName(table)))
                               .toUtf8(),
                           {seq.toUtf8(), QByteArray::number(recno)}, QStringLiteral("record numbers"));
        PQclear(r);
    }

    QStringList counterTriggers(const QString &table, const QStringList &keyFields) const override
    {
        const QString t = quotedName(table);
        const QString arg = u'\'' + table + u'\'';
        QStringList out;
        for (const char *name : {"_tc_i", "_tc_d", "_tc_u", "_tc_m"})
            out << QStringLiteral("DROP TRIGGER IF EXISTS \"%1\" ON %2").arg(QString::fromLatin1(name), t);
        out << QStringLiteral("CREATE TRIGGER \"_tc_i\" AFTER INSERT ON %1 REFERENCING NEW TABLE AS vmz_new"
                              " FOR EACH STATEMENT EXECUTE FUNCTION public.vmz_count_in(%2)")
                   .arg(t, arg);
        out << QStringLiteral("CREATE TRIGGER \"_tc_d\" AFTER DELETE ON %1 REFERENCING OLD TABLE AS vmz_old"
                              " FOR EACH STATEMENT EXECUTE FUNCTION public.vmz_count_out(%2)")
                   .arg(t, arg);
        out << QStringLiteral("CREATE TRIGGER \"_tc_u\" AFTER UPDATE ON %1 REFERENCING OLD TABLE AS vmz_old NEW TABLE AS"
                              " vmz_new FOR EACH STATEMENT EXECUTE FUNCTION public.vmz_count_change(%2)")
                   .arg(t, arg);
        if (!keyFields.isEmpty()) {
            QStringList cols, changed;
            for (const QString &f : keyFields) {
                cols << quotedName(f);
                changed << QStringLiteral("OLD.%1 IS DISTINCT FROM NEW.%1").arg(quotedName(f));
            }
            out << QStringLiteral("CREATE TRIGGER \"_tc_m\" AFTER UPDATE OF %1 ON %2 FOR EACH ROW WHEN (OLD._deleted = 0 AND"
                                  " (%3)) EXECUTE FUNCTION public.vmz_count_move(%4)")
                       .arg(cols.join(u','), t, changed.join(QStringLiteral(" OR ")), arg);
        }
        return out;
    }

    // A connection the server dropped (a restart, an idle timeout, the network) is made again
    // at the next statement outside a transaction. The statement that found it lost has
    // failed and said so; a transaction it was in is gone with it and is never redone here.
    // Commits of others while it was down sent no notice that reached us: they count as one
    // change, so that what is shown is read again.
    void reconnectIfLost()
    {
        if (inTx_ || PQstatus(conn_) == CONNECTION_OK)
            return;
        PQreset(conn_);
        if (PQstatus(conn_) != CONNECTION_OK)
            throw StoreError(QStringLiteral("%1: the connection to the server is lost: %2")
                                 .arg(label(), scrub(QString::fromUtf8(PQerrorMessage(conn_)).trimmed())));
        pid_ = PQbackendPID(conn_);
        origins_.clear();
        aborted_ = false;
        setUp(false);
        ++changes_;
    }

    // Makes the schema (or finds it), the search path, the channel and the functions.
    void setUp(bool create)
    {
        if (!schema_.isEmpty()) {
            PGresult *r = exec("SELECT 1 FROM pg_namespace WHERE nspname = $1", {schema_.toUtf8()}, QStringLiteral("schema"));
            const bool there = PQntuples(r) > 0;
            PQclear(r);
            if (!there) {
                if (!create)
                    throw StoreError(QStringLiteral("%1: database not found").arg(label()));
                PQclear(exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(quotedName(schema_)).toUtf8(), {},
                             QStringLiteral("CREATE SCHEMA")));
            }
            simple(QStringLiteral("SET search_path TO %1, public").arg(quotedName(schema_)).toUtf8());
            simple(QStringLiteral("LISTEN %1").arg(QString::fromUtf8(channel())).toUtf8());
        } else {
            simple("SET search_path TO public");
        }
        ensureFunctions();
    }

    PGresult *exec(const QByteArray &sql, const std::vector<std::optional<QByteArray>> &params, const QString &text) const
    {
        std::vector<const char *> values(params.size());
        std::vector<int> lengths(params.size());
        std::vector<int> formats(params.size(), 0);
        for (size_t i = 0; i < params.size(); ++i) {
            values[i] = params[i] ? params[i]->constData() : nullptr;
            lengths[i] = params[i] ? static_cast<int>(params[i]->size()) : 0;
        }
        PGresult *r = PQexecParams(conn_, sql.constData(), static_cast<int>(params.size()), nullptr, values.data(),
                                   lengths.data(), formats.data(), 0);
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
            const QString msg = scrub(QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn_)).trimmed());
            PQclear(r);
            // The server ends a transaction at its first failed statement; its COMMIT
            // would then roll back quietly, so the commit is refused instead.
            if (inTx_)
                aborted_ = true;
            if (PQstatus(conn_) != CONNECTION_OK)
                throw StoreError(QStringLiteral("%1: the connection to the server is lost: %2: %3").arg(label(), text, msg));
            throw StoreError(QStringLiteral("%1: %2: %3").arg(label(), text, msg));
        }
        changed_ = QByteArray(PQcmdTuples(r)).toInt();
        if (sql.startsWith("ROLLBACK"))
            origins_.clear();
        return r;
    }

    // The schema, table and column a result column reads directly.
    QStringList originOf(Oid table, int column)
    {
        const QString key = QStringLiteral("%1/%2").arg(table).arg(column);
        const auto it = origins_.constFind(key);
        if (it != origins_.cend())
            return *it;
        QStringList found{QString(), QString(), QString()};
        PGresult *r = exec("SELECT n.nspname, c.relname, a.attname FROM pg_attribute a"
                           " JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
                           " WHERE a.attrelid = $1::oid AND a.attnum = $2::smallint",
                           {QByteArray::number(table), QByteArray::number(column)}, QStringLiteral("origin"));
        if (PQntuples(r) == 1)
            found = {QString::fromUtf8(PQgetvalue(r, 0, 0)), QString::fromUtf8(PQgetvalue(r, 0, 1)),
                     QString::fromUtf8(PQgetvalue(r, 0, 2))};
        PQclear(r);
        origins_.insert(key, found);
        return found;
    }

    QString label() const
    {
        return name_.isEmpty() ? location() : QStringLiteral("%1 (%2)").arg(name_, location());
    }

    QString scrub(QString text) const
    {
        if (!server_.password.isEmpty())
            text.replace(server_.password, QStringLiteral("***"));
        return text;
    }

private:
    QByteArray channel() const { return foldName(QStringLiteral("vmz_") + schema_).toUtf8(); }

    void simple(const QByteArray &sql)
    {
        PQclear(exec(sql, {}, QString::fromUtf8(sql)));
    }

    QString sequenceOf(const QString &table)
    {
        PGresult *r = exec("SELECT pg_get_serial_sequence($1, '_recno')",
                           {(quotedName(schema_) + u'.' + quotedName(table)).toUtf8()}, QStringLiteral("record numbers"));
        const QString seq = PQntuples(r) && !PQgetisnull(r, 0, 0) ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        PQclear(r);
        return seq;
    }

    // The functions are made once per server database (and again when this program's
    // differ: the version is the comment of vmz_last's aggregate, made last), under a lock
    // of their own so that two workstations starting together do not make them at once.
    void ensureFunctions()
    {
        auto current = [&] {
            PGresult *r = exec("SELECT obj_description(to_regprocedure('public.vmz_last(text,bigint)'), 'pg_proc')",
                               {}, QStringLiteral("functions"));
            const bool same = QByteArray(PQgetvalue(r, 0, 0)) == kFunctionsVersion;
            PQclear(r);
            return same;
        };
        if (current())
            return;
        simple("BEGIN");
        try {
            simple("SELECT pg_advisory_xact_lock(7629, 1)");
            if (!current()) {
                for (const QString &st : functionStatements())
                    simple(st.toUtf8());
                simple(QByteArray("COMMENT ON AGGREGATE public.vmz_last(text, bigint) IS '") + kFunctionsVersion + "'");
            }
            simple("COMMIT");
        } catch (...) {
            PQclear(PQexec(conn_, "ROLLBACK"));
            throw;
        }
    }

public:
    std::weak_ptr<PgCore> self_;

private:
    PGconn *conn_;
    ServerSettings server_;
    QString name_;
    QString schema_;
    LockSettings locks_;
    qint64 key_;
    int pid_;
    bool inTx_ = false;
    bool wrote_ = false;
    mutable bool aborted_ = false;
    qint64 changes_ = 0;
    mutable int changed_ = 0;
    mutable QHash<QString, QStringList> origins_;  // the session's views end with their query
};

// The backend: the shared core under the Backend interface.
class PgBackend final : public Backend {
public:
    explicit PgBackend(std::shared_ptr<PgCore> core) : core_(std::move(core)) { core_->self_ = core_; }
    // A transaction left open ends with the backend, as SQLite's does with its connection.
    ~PgBackend() override { core_->rollback(); }
    PgCore &core() { return *core_; }

    QString filePath() const override { return {}; }
    std::unique_ptr<Statement> prepare(const QString &sql) override { return core_->prepare(sql); }
    LockResult beginWrite() override { return core_->beginWrite(); }
    LockResult commit() override
    {
        const LockResult r = core_->commit();
        committed();
        return r;
    }
    void rollback() override { core_->rollback(); }
    bool inTransaction() const override { return core_->inTransaction(); }
    qint64 changeCounter() override { return core_->changeCounter(); }
    qint64 lastInsertId() const override { return core_->lastInsertId(); }
    int changes() const override { return core_->changes(); }
    void setLockSettings(const LockSettings &settings) override { core_->setLockSettings(settings); }
    LockSettings lockSettings() const override { return core_->lockSettings(); }
    bool isServer() const override { return true; }
    QString location() const override { return core_->location(); }
    bool hasObject(const QString &name, bool index) override { return core_->hasObject(name, index); }
    QString columnType(ColumnType type) const override { return core_->columnType(type); }
    QString recnoDeclaration() const override { return core_->recnoDeclaration(); }
    QString caseBlindCollation() const override { return core_->caseBlindCollation(); }
    QString sameName(const QString &column) const override { return core_->sameName(column); }
    QString tableRef(const QString &quotedTable) const override { return core_->tableRef(quotedTable); }
    bool explicitNulls() const override { return true; }
    bool indexesFunctions() const override { return true; }
    qint64 recnoHighWater(const QString &table) override { return core_->recnoHighWater(table); }
    void keepRecnoAbove(const QString &table, qint64 recno) override { core_->keepRecnoAbove(table, recno); }
    QStringList counterTriggers(const QString &table, const QStringList &keyFields) const override
    {
        return core_->counterTriggers(table, keyFields);
    }

private:
    std::shared_ptr<PgCore> core_;
};

void PgStatement::bind(int index, const QVariant &value)
{
    if (index < 1 || index > static_cast<int>(params_.size()))
        throw StoreError(QStringLiteral("bind: no parameter %1 in %2").arg(index).arg(text_));
    if (!keepsTexts() && value.typeId() == QMetaType::QString)
        detail::checkWrittenText(b_->label(), text_, index, *static_cast<const QString *>(value.constData()));
    params_[static_cast<size_t>(index - 1)] = boundText(value);
}

void PgStatement::ensureRun()
{
    if (!res_) {
        res_ = b_->run(sql_, params_, text_);
        row_ = -1;
    }
}

bool PgStatement::step()
{
    ensureRun();
    if (row_ < PQntuples(res_))
        ++row_;
    return row_ < PQntuples(res_);
}

QVariant PgStatement::column(int column) const
{
    if (!res_ || row_ < 0 || row_ >= PQntuples(res_) || PQgetisnull(res_, row_, column))
        return {};
    const char *v = PQgetvalue(res_, row_, column);
    const int len = PQgetlength(res_, row_, column);
    switch (PQftype(res_, column)) {
    case kInt8:
    case kInt2:
    case kInt4:
    case kOid:
        return QByteArray(v, len).toLongLong();
    case kFloat4:
    case kFloat8:
        return QByteArray(v, len).toDouble();
    case kNumeric: {
        const QByteArray t(v, len);
        if (t.contains('.') || t.contains('e') || t.contains('E') || t.contains('N'))
            return t.toDouble();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant(t.toDouble());
    }
    case kBool:
        return qlonglong(v[0] == 't' ? 1 : 0);
    case kBytea: {
        size_t n = 0;
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &n);
        QByteArray out(reinterpret_cast<const char *>(raw), static_cast<qsizetype>(n));
        PQfreemem(raw);
        return out;
    }
    default:
        return QString::fromUtf8(v, len);
    }
}

QString PgStatement::origin(int column, int part) const
{
    const_cast<PgStatement *>(this)->ensureRun();
    const Oid table = PQftable(res_, column);
    const int col = PQftablecol(res_, column);
    if (table == InvalidOid || col <= 0)
        return {};
    return b_->originOf(table, col).value(part);
}

PGconn *connect(const ServerSettings &server)
{
    const QByteArray host = server.host.toUtf8(), port = QByteArray::number(server.port),
                     db = server.database.toUtf8(), user = server.user.toUtf8(), password = server.password.toUtf8(),
                     ssl = server.sslmode.isEmpty() ? QByteArray("prefer") : server.sslmode.toUtf8(),
                     timeout = QByteArray::number(std::max(1, server.connectTimeoutSeconds));
    const char *keys[] = {"host", "port", "dbname", "user", "password", "sslmode", "connect_timeout",
                          "application_name", "client_encoding", nullptr};
    const char *values[] = {host.constData(), port.constData(), db.constData(), user.constData(), password.constData(),
                            ssl.constData(), timeout.constData(), "vmz", "UTF8", nullptr};
    PGconn *conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        QString msg = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        if (!server.password.isEmpty())
            msg.replace(server.password, QStringLiteral("***"));
        throw StoreError(QStringLiteral("server %1:%2/%3: cannot reach the database server: %4")
                             .arg(server.host)
                             .arg(server.port)
                             .arg(server.database, msg));
    }
    // Notices ("relation exists, skipping") are no concern of the user.
    PQsetNoticeProcessor(conn, [](void *, const char *) {}, nullptr);
    return conn;
}

}  // namespace

ServerSettings ServerSettings::fromConnInfo(const QString &conninfo)
{
    ServerSettings s;
    char *err = nullptr;
    PQconninfoOption *opts = PQconninfoParse(conninfo.toUtf8().constData(), &err);
    if (!opts) {
        const QString msg = err ? QString::fromUtf8(err).trimmed() : QString();
        PQfreemem(err);
        throw StoreError(QStringLiteral("bad connection settings: %1").arg(msg));
    }
    for (PQconninfoOption *o = opts; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString key = QString::fromLatin1(o->keyword);
        const QString val = QString::fromUtf8(o->val);
        if (key == u"host" || key == u"hostaddr")
            s.host = val;
        else if (key == u"port")
            s.port = val.toInt();
        else if (key == u"dbname")
            s.database = val;
        else if (key == u"user")
            s.user = val;
        else if (key == u"password")
            s.password = val;
        else if (key == u"sslmode")
            s.sslmode = val;
        else if (key == u"connect_timeout")
            s.connectTimeoutSeconds = val.toInt();
    }
    PQconninfoFree(opts);
    return s;
}

QString serverSchema(const ServerSettings &server, const QString &name)
{
    return foldName(server.schemaPrefix + name);
}

std::unique_ptr<Backend> openPostgresBackend(const ServerSettings &server, const QString &name, bool create,
                                             const LockSettings &locks)
{
    auto b = std::make_unique<PgBackend>(
        std::make_shared<PgCore>(connect(server), server, name, serverSchema(server, name), locks));
    b->core().setUp(create);
    return b;
}

std::unique_ptr<Backend> openPostgresConnection(const ServerSettings &server, const LockSettings &locks)
{
    auto b = std::make_unique<PgBackend>(std::make_shared<PgCore>(connect(server), server, QString(), QString(), locks));
    b->core().setUp(false);
    return b;
}

}  // namespace vmz::store
