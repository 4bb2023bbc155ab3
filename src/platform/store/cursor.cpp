#include "platform/store/cursor.h"

#include "platform/store/stored_value.h"
#include "platform/store/written_text.h"
#include "platform/text/date_text.h"

#include <QSet>
#include <algorithm>
#include <unordered_map>

namespace vmz::store {
namespace {

int g_windowRows = 64;

QString marks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(u',');
}

}  // namespace

void Cursor::setWindowRows(int rows)
{
    g_windowRows = std::max(2, rows);
}

int Cursor::windowRows()
{
    return g_windowRows;
}

Cursor::Cursor(std::shared_ptr<Database> db, const QString &table, const QString &alias, Buffering buffering)
    : db_(std::move(db)), buffering_(buffering)
{
    if (!db_)
        throw StoreError(QStringLiteral("no database for table %1").arg(table));
    def_ = db_->definition(table);
    table_ = def_.name;
    alias_ = alias.isEmpty() ? table_ : alias;
    if (!isValidName(alias_))
        throw StoreError(QStringLiteral("%1: invalid alias '%2' for table %3").arg(db_->label(), alias_, table_));
    fetchStmt_ = db_->backend().prepare(
        QStringLiteral("SELECT _rev, %1 FROM %2 WHERE _recno = ?").arg(selectColumns(), tableSql()));
    for (int i = 0; i < def_.fields.size(); ++i)
        names_.insert(def_.fields[i].name.toLower(), i);
    seenDataVersion_ = db_->dataVersion();
}

void Cursor::ensureLoaded() const
{
    // Reading the rows changes no observable state of a cursor that has not read them
    // yet; cursors are never defined const themselves.
    if (!loaded_)
        const_cast<Cursor *>(this)->reload(staleKeep_);
}

Cursor::~Cursor() = default;

QString Cursor::where() const
{
    return QStringLiteral("%1: %2").arg(db_->label(), table_ == alias_ ? table_ : table_ + u'(' + alias_ + u')');
}

QString Cursor::selectColumns() const
{
    QStringList cols;
    cols.reserve(def_.fields.size());
    for (const FieldDef &f : def_.fields)
        cols << quoted(f.name);
    return cols.join(u',');
}

QString Cursor::truth(const QString &condition) const
{
    // SQLite takes any number for a truth value ("0", "vmz_prefix(...)"); a server wants a
    // boolean, and casts a number to one.
    if (db_->backend().isServer())
        return QStringLiteral("CAST((%1) AS BOOLEAN)").arg(condition);
    return u'(' + condition + u')';
}

QString Cursor::tableSql() const
{
    // Always the table of the connection's own file: the session's query connection has
    // views of the same names over its results, which must not stand in for them here.
    return db_->backend().tableRef(quoted(table_));
}

int Cursor::fieldIndex(QAnyStringView field) const
{
    QString key = field.toString();
    auto it = names_.constFind(key);
    if (it == names_.cend())
        it = names_.constFind(key.toLower());
    const int i = it == names_.cend() ? -1 : it.value();
    if (i < 0)
        throw StoreError(QStringLiteral("%1: no field %2").arg(where(), field.toString()));
    return i;
}

// --- the window machinery -------------------------------------------------------------
//
// The order is the order's terms, then the record number. A stored row is visible when it
// is not deleted, meets the filter, is not pending deletion here and was there at the last
// read. Windows hold keys of consecutive visible rows; moving past a window's edge reads
// the next rows after (or before) its edge key, which an index on the order's terms finds
// in a few page reads whatever the table's size.

QVariantList Cursor::hiddenRows() const
{
    QVariantList hidden;
    hidden.reserve(hidden_.size());
    for (qint64 r : hidden_)
        hidden << r;
    return hidden;
}

QString Cursor::baseWhere(QVariantList *params, bool listHidden) const
{
    QString w = QStringLiteral("_deleted = 0");
    if (!filter_.isEmpty()) {
        w += QStringLiteral(" AND ") + truth(filter_);
        *params += filterParams_;
    }
    // The unary plus keeps this bound out of the planner's choice of index.
    w += QStringLiteral(" AND +_recno <= ?");
    *params << seenMax_;
    const QVariantList hidden = listHidden ? hiddenRows() : QVariantList();
    if (!hidden.isEmpty()) {
        w += QStringLiteral(" AND _recno NOT IN (%1)").arg(marks(hidden.size()));
        *params += hidden;
    }
    return w;
}

QString Cursor::orderBy(bool reverse) const
{
    // NULLs come first going up (SQLite's way); a server is told so.
    const bool nulls = db_->backend().explicitNulls();
    QStringList parts;
    for (const Term &t : terms_) {
        const bool down = t.desc != reverse;
        parts << t.expr + (down ? QStringLiteral(" DESC") : QString())
                     + (!nulls ? QString() : down ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST"));
    }
    parts << (reverse ? QStringLiteral("_recno DESC") : QStringLiteral("_recno"));
    return parts.join(u',');
}

bool Cursor::leadingNullTail(const Key &key, bool forward) const
{
    // Scanning towards smaller values of the first term, the rows where it is NULL come
    // last; they are read by a second statement so that the first one keeps to a range of
    // the index.
    return !terms_.isEmpty() && key.values.value(0).isValid() && forward == terms_[0].desc;
}

QString Cursor::beyond(const Key &key, bool forward, bool inclusive, bool nullTail, QVariantList *params) const
{
    if (nullTail)
        return QStringLiteral("(%1) IS NULL").arg(terms_[0].expr);
    // The leading terms read going up from values (no NULL among them) bound the rows as one
    // row value, which the order's index finds at once: bounded by the first term alone, a
    // read among many rows sharing its value (a chart's rows, one document number) would
    // pass every one of them before the key. Rows beyond the key are never below it.
    qsizetype together = 0;
    while (together < terms_.size() && forward != terms_[together].desc && key.values.value(together).isValid())
        ++together;
    QStringList range;
    if (together >= 2) {
        QStringList exprs, marks;
        for (qsizetype i = 0; i < together; ++i) {
            exprs << u'(' + terms_[i].expr + u')';
            marks << QStringLiteral("?");
            *params << key.values[i];
        }
        range << QStringLiteral("(%1) >= (%2)").arg(exprs.join(u','), marks.join(u','));
    }
    QStringList ors;
    QString equal;  // the terms before the current one, equal to the key's
    QVariantList equalParams;
    QVariantList orParams;
    for (int i = 0; i < terms_.size(); ++i) {
        const QString &e = terms_[i].expr;
        const QVariant &v = key.values.value(i);
        const bool up = forward != terms_[i].desc;
        const bool null = !v.isValid();
        if (i == 0 && range.isEmpty()) {
            if (up && !null) {
                range << QStringLiteral("(%1) >= ?").arg(e);
                *params << v;
            } else if (!up) {
                range << (null ? QStringLiteral("(%1) IS NULL").arg(e) : QStringLiteral("(%1) <= ?").arg(e));
                if (!null)
                    *params << v;
            }
        }
        QString b;
        if (up)
            b = null ? QStringLiteral("(%1) IS NOT NULL").arg(e) : QStringLiteral("(%1) > ?").arg(e);
        else if (null)
            b = QStringLiteral("FALSE");
        else
            b = i == 0 ? QStringLiteral("(%1) < ?").arg(e) : QStringLiteral("((%1) < ? OR (%1) IS NULL)").arg(e);
        ors << (equal.isEmpty() ? b : equal + QStringLiteral(" AND ") + b);
        orParams += equalParams;
        if (b != u"FALSE" && !(up && null))
            orParams << v;
        equal += (equal.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral("(%1) IS ?").arg(e);
        equalParams << v;
    }
    const QString op = forward ? (inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
                               : (inclusive ? QStringLiteral("<=") : QStringLiteral("<"));
    ors << (equal.isEmpty() ? QString() : equal + QStringLiteral(" AND ")) + QStringLiteral("_recno ") + op + QStringLiteral(" ?");
    orParams += equalParams;
    orParams << key.recno;
    *params += orParams;
    QString sql = ors.size() == 1 ? ors[0] : u'(' + ors.join(QStringLiteral(") OR (")) + u')';
    if (!range.isEmpty())
        sql = range[0] + QStringLiteral(" AND (") + sql + u')';
    return sql;
}

Cursor::Key Cursor::readKey(const Statement &st) const
{
    Key k;
    k.recno = st.column(0).toLongLong();
    k.values.reserve(terms_.size());
    for (int i = 0; i < terms_.size(); ++i)
        k.values << st.column(i + 1);
    return k;
}

std::vector<Cursor::Key> Cursor::readKeys(const Key *from, bool forward, bool inclusive, int limit, qint64 offset) const
{
    // An offset counts visible rows, so the statement must leave out the rows deleted here.
    if (hidden_.isEmpty() || offset > 0 || limit <= 0)
        return readStoredKeys(from, forward, inclusive, limit, offset, true);
    // Otherwise they are skipped as they come: listed in the statement, thousands of them
    // (a chart's rows replaced) would have every window's read parse and search a list as
    // long. Most lie behind the pointer; when they do not, each further read takes more.
    std::vector<Key> rows;
    Key edge;
    qint64 extra = 0;
    for (;;) {
        const qint64 want = std::min<qint64>(limit - static_cast<qint64>(rows.size()) + extra,
                                             limit + static_cast<qint64>(hidden_.size()));
        std::vector<Key> got = readStoredKeys(from, forward, inclusive, static_cast<int>(want), 0, false);
        const bool end = static_cast<qint64>(got.size()) < want;
        if (!got.empty())
            edge = got.back();
        for (Key &k : got) {
            if (static_cast<int>(rows.size()) < limit && !hidden_.contains(k.recno))
                rows.push_back(std::move(k));
        }
        if (end || static_cast<int>(rows.size()) >= limit)
            return rows;
        from = &edge;
        inclusive = false;
        extra = std::max<qint64>(limit, 2 * extra);
    }
}

std::vector<Cursor::Key> Cursor::readStoredKeys(const Key *from, bool forward, bool inclusive, int limit, qint64 offset,
                                                bool listHidden) const
{
    std::vector<Key> rows;
    QStringList cols{QStringLiteral("_recno")};
    for (const Term &t : terms_)
        cols << t.expr;
    const int phases = from && leadingNullTail(*from, forward) ? 2 : 1;
    for (int phase = 0; phase < phases && (phase == 0 || static_cast<int>(rows.size()) < limit); ++phase) {
        QVariantList params;
        QString sql =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols.join(u','), tableSql(), baseWhere(&params, listHidden));
        if (from)
            sql += QStringLiteral(" AND ") + beyond(*from, forward, inclusive, phase == 1, &params);
        sql += QStringLiteral(" ORDER BY ") + orderBy(!forward) + QStringLiteral(" LIMIT ?");
        params << limit - static_cast<int>(rows.size());
        if (offset > 0) {
            sql += QStringLiteral(" OFFSET ?");
            params << offset;
        }
        auto st = db_->backend().prepare(sql);
        st->bindAll(params);
        while (st->step())
            rows.push_back(readKey(*st));
    }
    return rows;
}

qint64 Cursor::countBeyond(const Key &key, bool forward, qint64 cap) const
{
    if (cap <= 0 && !terms_.isEmpty() && key.values.value(0).isValid())
        return countPast(key, forward);
    qint64 n = 0;
    const int phases = leadingNullTail(key, forward) ? 2 : 1;
    for (int phase = 0; phase < phases; ++phase) {
        QVariantList params;
        // Built in two steps: both parts append their values, in the order of the text.
        QString inner = QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(tableSql(), baseWhere(&params));
        inner += QStringLiteral(" AND ") + beyond(key, forward, false, phase == 1, &params);
        if (cap > 0) {
            inner += QStringLiteral(" LIMIT ?");
            params << cap - n;
        }
        auto st = db_->backend().prepare(QStringLiteral("SELECT count(*) FROM (%1) AS _rows").arg(inner));
        st->bindAll(params);
        if (st->step())
            n += st->column(0).toLongLong();
        if (cap > 0 && n >= cap)
            break;
    }
    return n;
}

qint64 Cursor::countPast(const Key &key, bool forward) const
{
    // The rows past the key's first value are one plain range of the order's index, counted
    // without the per-row bounds of a read (rows newer than the read, rows deleted here),
    // which are few and taken off by record number; the rows sharing that value, and those
    // where it is NULL, are counted with every bound.
    Backend &b = db_->backend();
    auto one = [&](const QString &sql, const QVariantList &params) {
        auto st = b.prepare(sql);
        st->bindAll(params);
        return st->step() ? st->column(0).toLongLong() : qint64(0);
    };
    const Term &t0 = terms_[0];
    const bool up = forward != t0.desc;
    const QString strict = QStringLiteral("(%1) %2 ?").arg(t0.expr, up ? QStringLiteral(">") : QStringLiteral("<"));
    const QString filter = filter_.isEmpty() ? QString() : QStringLiteral(" AND ") + truth(filter_);
    const QString t = tableSql();
    QVariantList ps = filterParams_;
    ps << key.values[0];
    qint64 n = one(QStringLiteral("SELECT count(*) FROM %1 WHERE _deleted = 0%2 AND %3").arg(t, filter, strict), ps);
    // The unary plus keeps these two off the order's index: they go by record number.
    QVariantList newer{seenMax_};
    newer += filterParams_;
    newer << key.values[0];
    n -= one(QStringLiteral("SELECT count(*) FROM %1 WHERE _recno > ? AND +_deleted = 0%2 AND %3").arg(t, filter, strict),
             newer);
    const QVariantList hidden = hiddenRows();
    if (!hidden.isEmpty()) {
        QVariantList hp = hidden;
        hp << seenMax_;
        hp += filterParams_;
        hp << key.values[0];
        n -= one(QStringLiteral("SELECT count(*) FROM %1 WHERE _recno IN (%2) AND +_deleted = 0 AND +_recno <= ?%3 AND %4")
                     .arg(t, marks(hidden.size()), filter, strict),
                 hp);
    }
    QVariantList eq;
    QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(t, baseWhere(&eq));
    sql += QStringLiteral(" AND (%1) IS ?").arg(t0.expr);
    eq << key.values[0];
    sql += QStringLiteral(" AND ") + beyond(key, forward, false, false, &eq);
    n += one(sql, eq);
    if (leadingNullTail(key, forward)) {
        QVariantList np;
        QString nsql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(t, baseWhere(&np));
        nsql += QStringLiteral(" AND ") + beyond(key, forward, false, true, &np);
        n += one(nsql, np);
    }
    return n;
}

bool Cursor::keyOf(qint64 recno, Key *key) const
{
    if (hidden_.contains(recno))
        return false;
    QStringList cols{QStringLiteral("_recno")};
    for (const Term &t : terms_)
        cols << t.expr;
    QVariantList params;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND _recno = ?")
                            .arg(cols.join(u','), tableSql(), baseWhere(&params, false));
    params << recno;
    auto st = db_->backend().prepare(sql);
    st->bindAll(params);
    if (!st->step())
        return false;
    *key = readKey(*st);
    return true;
}

QString Cursor::countsSql() const
{
    return db_->backend().tableRef(QStringLiteral("\"_counts\""));
}

qint64 Cursor::storedCount() const
{
    if (count_ >= 0)
        return count_;
    Backend &b = db_->backend();
    const QString t = tableSql();
    auto one = [&](const QString &sql, const QVariantList &params) {
        auto st = b.prepare(sql);
        st->bindAll(params);
        return st->step() ? st->column(0).toLongLong() : qint64(0);
    };
    if (filter_.isEmpty() && live_ >= 0) {
        // One statement, so one moment of the database: the counter less the rows committed
        // since the last read and those deleted here and not yet committed.
        QVariantList params{seenMax_};
        QString sql = QStringLiteral("SELECT live - (SELECT count(*) FROM %1 WHERE _recno > ? AND +_deleted = 0)").arg(t);
        const QVariantList hidden = hiddenRows();
        if (!hidden.isEmpty()) {
            sql += QStringLiteral(" - (SELECT count(*) FROM %1 WHERE _recno IN (%2) AND +_deleted = 0 AND +_recno <= ?)")
                       .arg(t, marks(hidden.size()));
            params += hidden;
            params << seenMax_;
        }
        sql += QStringLiteral(" FROM %1 WHERE name = ?").arg(countsSql());
        params << table_;
        auto st = b.prepare(sql);
        st->bindAll(params);
        if (st->step()) {
            count_ = std::max<qint64>(0, st->column(0).toLongLong());
            return count_;
        }
    }
    if (!filter_.isEmpty() || !db_->ensureCountIndex(table_)) {
        QVariantList params;
        const QString where = baseWhere(&params);
        count_ = one(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(t, where), params);
        return count_;
    }
    // The plain row count is read from the smallest index's page headers; the deleted
    // rows and those committed since the last read are few and found by index ranges.
    qint64 n = one(QStringLiteral("SELECT count(*) FROM %1").arg(t), {});
    n -= one(QStringLiteral("SELECT count(*) FROM %1 WHERE _deleted + 0 > 0").arg(t), {});
    n -= one(QStringLiteral("SELECT count(*) FROM %1 WHERE _recno > ? AND +_deleted = 0").arg(t), {seenMax_});
    const QVariantList hidden = hiddenRows();
    if (!hidden.isEmpty()) {
        n -= one(QStringLiteral("SELECT count(*) FROM %1 WHERE _recno IN (%2) AND +_deleted = 0 AND +_recno <= ?")
                     .arg(t, marks(hidden.size())),
                 hidden + QVariantList{seenMax_});
    }
    count_ = std::max<qint64>(0, n);
    return count_;
}

qint64 Cursor::tailIndex(qint64 recno) const
{
    const auto it = std::find(tail_.begin(), tail_.end(), recno);
    return it == tail_.end() ? -1 : static_cast<qint64>(it - tail_.begin());
}

bool Cursor::extendForward(Window &w, qint64 *droppedFront) const
{
    *droppedFront = 0;
    if (w.after == 0)
        return false;
    const int n = g_windowRows;
    std::vector<Key> more = w.rows.empty() ? readKeys(nullptr, true, false, n) : readKeys(&w.rows.back(), true, false, n);
    const qint64 got = static_cast<qint64>(more.size());
    if (w.rows.empty() && w.start < 0)
        w.start = 0;
    w.after = got < n ? 0 : (w.after > 0 ? std::max<qint64>(0, w.after - got) : -1);
    if (got < n)
        w.after = 0;
    if (more.empty())
        return false;
    w.rows.insert(w.rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    const qint64 keep = 3 * static_cast<qint64>(n);
    if (w.size() > keep) {
        const qint64 drop = w.size() - 2 * static_cast<qint64>(n);
        w.rows.erase(w.rows.begin(), w.rows.begin() + drop);
        if (w.start >= 0)
            w.start += drop;
        *droppedFront = drop;
    }
    return true;
}

bool Cursor::extendBackward(Window &w, qint64 *prepended) const
{
    *prepended = 0;
    if (w.start == 0 || w.rows.empty())
        return false;
    const int n = g_windowRows;
    std::vector<Key> more = readKeys(&w.rows.front(), false, false, n);
    const qint64 got = static_cast<qint64>(more.size());
    if (got < n)
        w.start = got;  // what was the window's first row stands after `got` rows
    if (more.empty()) {
        w.start = 0;
        return false;
    }
    std::reverse(more.begin(), more.end());
    w.rows.insert(w.rows.begin(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    if (w.start >= 0)
        w.start -= got;
    *prepended = got;
    const qint64 keep = 3 * static_cast<qint64>(n);
    if (w.size() > keep) {
        const qint64 drop = w.size() - 2 * static_cast<qint64>(n);
        w.rows.erase(w.rows.end() - drop, w.rows.end());
        if (w.after >= 0)
            w.after += drop;
    }
    return true;
}

void Cursor::placeAround(const Key &key)
{
    const int n = g_windowRows;
    const int before = std::max(1, n / 2);
    std::vector<Key> fwd = readKeys(&key, true, true, n);
    std::vector<Key> back = readKeys(&key, false, false, before);
    nav_.clear();
    if (static_cast<int>(back.size()) < before)
        nav_.start = 0;
    if (static_cast<int>(fwd.size()) < n)
        nav_.after = 0;
    const qint64 at = static_cast<qint64>(back.size());
    std::reverse(back.begin(), back.end());
    nav_.rows = std::move(back);
    nav_.rows.insert(nav_.rows.end(), std::make_move_iterator(fwd.begin()), std::make_move_iterator(fwd.end()));
    if (at < nav_.size()) {
        at_ = At::Row;
        cur_ = at;
    } else {
        at_ = tail_.empty() ? At::End : At::Tail;
        cur_ = 0;
    }
}

bool Cursor::toFirstStored()
{
    nav_.clear();
    nav_.rows = readKeys(nullptr, true, false, g_windowRows);
    nav_.start = 0;
    if (nav_.size() < g_windowRows)
        nav_.after = 0;
    if (nav_.rows.empty())
        return false;
    at_ = At::Row;
    cur_ = 0;
    return true;
}

bool Cursor::toLastStored()
{
    if (!nav_.rows.empty() && nav_.after == 0) {
        // The window ends the order already.
        at_ = At::Row;
        cur_ = nav_.size() - 1;
        return true;
    }
    nav_.clear();
    nav_.rows = readKeys(nullptr, false, false, g_windowRows);
    std::reverse(nav_.rows.begin(), nav_.rows.end());
    nav_.after = 0;
    if (nav_.size() < g_windowRows)
        nav_.start = 0;
    if (nav_.rows.empty())
        return false;
    at_ = At::Row;
    cur_ = nav_.size() - 1;
    return true;
}

bool Cursor::stepForward()
{
    switch (at_) {
    case At::Row: {
        if (cur_ + 1 < nav_.size()) {
            ++cur_;
            return true;
        }
        qint64 dropped = 0;
        if (extendForward(nav_, &dropped)) {
            cur_ = cur_ - dropped + 1;
            return true;
        }
        at_ = tail_.empty() ? At::End : At::Tail;
        cur_ = 0;
        return at_ != At::End;
    }
    case At::Tail:
        if (cur_ + 1 < static_cast<qint64>(tail_.size())) {
            ++cur_;
            return true;
        }
        at_ = At::End;
        cur_ = 0;
        return false;
    case At::End:
        return false;
    }
    return false;
}

bool Cursor::stepBackward()
{
    switch (at_) {
    case At::Row: {
        if (cur_ > 0) {
            --cur_;
            return true;
        }
        qint64 added = 0;
        if (extendBackward(nav_, &added)) {
            cur_ += added - 1;
            return true;
        }
        return false;
    }
    case At::Tail:
        if (cur_ > 0) {
            --cur_;
            return true;
        }
        return toLastStored();
    case At::End:
        if (!tail_.empty()) {
            at_ = At::Tail;
            cur_ = static_cast<qint64>(tail_.size()) - 1;
            return true;
        }
        return toLastStored();
    }
    return false;
}

void Cursor::settle(qint64 left)
{
    bof_ = false;
    cacheValid_ = false;
    // Under row buffering, leaving a row commits it; a commit that re-reads the order keeps
    // the pointer on the row the move went to.
    if (buffering_ == Buffering::Row && left != 0 && left != recno() && pending_.contains(left))
        commit();
}

void Cursor::dropWindows()
{
    nav_.clear();
    look_.clear();
    count_ = -1;
    cacheValid_ = false;
}

bool Cursor::windowAt(qint64 position) const
{
    auto holds = [&](const Window &w) { return w.start >= 0 && position >= w.start && position < w.start + w.size(); };
    if (holds(look_))
        return true;
    const qint64 n = g_windowRows;
    if (nav_.start >= 0 && !nav_.rows.empty() && position >= nav_.start - 2 * n && position < nav_.start + nav_.size() + 2 * n) {
        look_ = nav_;
        if (holds(look_))
            return true;
    }
    qint64 shift = 0;
    if (look_.start >= 0 && !look_.rows.empty()) {
        // Next to the rows read last (a grid scrolling): read on from their edge.
        for (int i = 0; i < 3 && !holds(look_); ++i) {
            if (position >= look_.start + look_.size() && position < look_.start + look_.size() + 2 * n) {
                if (!extendForward(look_, &shift))
                    break;
            } else if (position < look_.start && position >= look_.start - 2 * n) {
                if (!extendBackward(look_, &shift))
                    break;
            } else {
                break;
            }
        }
        if (holds(look_))
            return true;
    }
    const qint64 total = storedCount();
    if (position < 0 || position >= total)
        return false;
    look_.clear();
    if (position <= total - 1 - position) {
        const qint64 from = std::max<qint64>(0, position - n / 2);
        look_.rows = readKeys(nullptr, true, false, static_cast<int>(n), from);
        look_.start = from;
        look_.after = std::max<qint64>(0, total - from - look_.size());
    } else {
        const qint64 fromEnd = std::max<qint64>(0, total - 1 - position - n / 2);
        std::vector<Key> rows = readKeys(nullptr, false, false, static_cast<int>(n), fromEnd);
        std::reverse(rows.begin(), rows.end());
        look_.rows = std::move(rows);
        look_.after = fromEnd;
        look_.start = std::max<qint64>(0, total - fromEnd - look_.size());
    }
    return holds(look_);
}

void Cursor::readMark()
{
    live_ = -1;
    moves_ = -1;
    if (db_->ensureCounter(table_)) {
        // The highest record number and the counter at one moment: every row up to that
        // number that is not deleted is counted, and none after it.
        auto st = db_->backend().prepare(QStringLiteral("SELECT (SELECT max(_recno) FROM %1), live, moves FROM %2 WHERE name = ?")
                                             .arg(tableSql(), countsSql()));
        st->bind(1, table_);
        if (st->step()) {
            seenMax_ = st->column(0).toLongLong();
            live_ = st->column(1).toLongLong();
            moves_ = st->column(2).toLongLong();
            return;
        }
    }
    auto st = db_->backend().prepare(QStringLiteral("SELECT max(_recno) FROM %1").arg(tableSql()));
    seenMax_ = st->step() ? st->column(0).toLongLong() : 0;
}

bool Cursor::placeCarries() const
{
    return filter_.isEmpty() && live_ >= 0 && keysCounted_ && hiddenRows().isEmpty();
}

void Cursor::carryPlace(const Key &key, qint64 oldPlace, qint64 oldSeen, qint64 oldLive)
{
    // The rows committed since the last read, and those of them before the pointer's row,
    // found by record number. When they are all the counter gained, no row was deleted and
    // (the moves unchanged) none moved: the row stands that many places further on.
    QVariantList params;
    QStringList before{beyond(key, false, false, false, &params)};
    if (leadingNullTail(key, false))
        before << beyond(key, false, false, true, &params);
    params << oldSeen << seenMax_;
    auto st = db_->backend().prepare(
        QStringLiteral("SELECT count(*), sum(CASE WHEN (%1) THEN 1 ELSE 0 END) FROM %2"
                       " WHERE _recno > ? AND _recno <= ? AND _deleted = 0")
            .arg(before.join(QStringLiteral(") OR (")), tableSql()));
    st->bindAll(params);
    if (!st->step())
        return;
    const qint64 added = st->column(0).toLongLong();
    const qint64 ahead = st->column(1).toLongLong();
    if (oldLive + added != live_ || oldPlace + ahead < cur_)
        return;
    nav_.start = oldPlace + ahead - cur_;
}

void Cursor::reload(qint64 keepRecno)
{
    try {
        readAgain(keepRecno);
    } catch (...) {
        // Half a read is no state to move on: the cursor reads again at its next use.
        markStale(keepRecno);
        throw;
    }
}

void Cursor::markStale(qint64 keepRecno)
{
    loaded_ = false;
    staleKeep_ = keepRecno;
    dropWindows();
}

void Cursor::readAgain(qint64 keepRecno)
{
    const bool wasEof = loaded_ && at_ == At::End && (!nav_.rows.empty() || !tail_.empty());
    const qint64 oldPlace = loaded_ && at_ == At::Row && nav_.start >= 0 && keepRecno > 0 && keepRecno == recno()
                                    && placeCarries()
                                ? nav_.start + cur_
                                : -1;
    const qint64 oldSeen = seenMax_, oldLive = live_, oldMoves = moves_;
    readMark();
    ++reads_;
    dropWindows();
    if (filter_.isEmpty() && live_ >= 0 && hiddenRows().isEmpty())
        count_ = live_;
    // Rows appended here and not yet committed follow, in the order they were added;
    // rows appended without buffering are stored and now take their place in the order.
    tail_.clear();
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        if (it->isNew && !it->deleted)
            tail_.push_back(it.key());
    }
    std::sort(tail_.begin(), tail_.end(), std::greater<qint64>());
    loaded_ = true;
    bof_ = false;
    at_ = At::End;
    cur_ = 0;
    Key key;
    if (keepRecno < 0 && tailIndex(keepRecno) >= 0) {
        at_ = At::Tail;
        cur_ = tailIndex(keepRecno);
    } else if (keepRecno > 0 && keyOf(keepRecno, &key)) {
        placeAround(key);
        if (oldPlace >= 0 && nav_.start < 0 && at_ == At::Row && placeCarries() && moves_ == oldMoves)
            carryPlace(key, oldPlace, oldSeen, oldLive);
    } else if (wasEof) {
        // The window is read when the pointer moves back.
    } else if (!toFirstStored() && !tail_.empty()) {
        at_ = At::Tail;
        cur_ = 0;
    }
}

void Cursor::setOrder(const Order &order)
{
    QList<Term> terms;
    for (const QString &k : order.keys) {
        QString e = k.trimmed();
        if (e.isEmpty())
            throw StoreError(QStringLiteral("%1: empty key term in an order").arg(where()));
        Term t;
        if (e.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            t.desc = true;
            e.chop(5);
        } else if (e.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            e.chop(4);
        }
        t.expr = e.trimmed();
        terms << t;
    }
    const Order old = order_;
    const QList<Term> oldTerms = terms_;
    const bool oldCounted = keysCounted_;
    const qint64 keep = loaded_ ? recno() : 0;
    order_ = order;
    terms_ = terms;
    // A place is carried over a re-read only when the counter sees every change of the
    // fields this order reads.
    const QStringList counted = Database::keyFields(def_);
    keysCounted_ = true;
    for (const FieldDef &f : def_.fields) {
        if (mentionsName(order_.keys.join(u' '), f.name) && !counted.contains(f.name))
            keysCounted_ = false;
    }
    try {
        db_->ensureIndex(table_, order_.keys);
        readKeys(nullptr, true, false, 0);  // compiles the order's statement: an unknown field throws here
        reload(keep);
    } catch (...) {
        order_ = old;
        terms_ = oldTerms;
        keysCounted_ = oldCounted;
        try {
            reload(keep);
        } catch (...) {
        }
        throw;
    }
}

void Cursor::setOrder(QAnyStringView orderName)
{
    const Order *o = def_.order(orderName);
    if (!o)
        throw StoreError(QStringLiteral("%1: no order %2").arg(where(), orderName.toString()));
    setOrder(*o);
}

void Cursor::setFilter(const QString &condition, const QVariantList &params)
{
    const QString oldFilter = filter_;
    const QVariantList oldParams = filterParams_;
    const qint64 keep = loaded_ ? recno() : 0;
    filter_ = condition.trimmed();
    filterParams_ = params;
    try {
        readKeys(nullptr, true, false, 0);
        reload(keep);
    } catch (...) {
        filter_ = oldFilter;
        filterParams_ = oldParams;
        try {
            reload(keep);
        } catch (...) {
        }
        throw;
    }
}

int Cursor::count() const
{
    ensureLoaded();
    return static_cast<int>(storedCount() + static_cast<qint64>(tail_.size()));
}

int Cursor::position() const
{
    ensureLoaded();
    switch (at_) {
    case At::End:
        return count();
    case At::Tail:
        return static_cast<int>(storedCount() + cur_);
    case At::Row:
        break;
    }
    if (nav_.start < 0 && nav_.after < 0) {
        // Past this many rows after the window, the place is counted from the start instead.
        const qint64 cap = 32 * static_cast<qint64>(g_windowRows);
        const qint64 after = countBeyond(nav_.rows.back(), true, cap);
        if (after < cap)
            nav_.after = after;
        else
            nav_.start = countBeyond(nav_.rows.front(), false, 0);
    }
    if (nav_.start < 0)
        nav_.start = std::max<qint64>(0, storedCount() - nav_.after - nav_.size());
    return static_cast<int>(nav_.start + cur_);
}

bool Cursor::first()
{
    ensureLoaded();
    const qint64 left = recno();
    if (!toFirstStored()) {
        at_ = tail_.empty() ? At::End : At::Tail;
        cur_ = 0;
    }
    settle(left);
    return onRow();
}

bool Cursor::last()
{
    ensureLoaded();
    const qint64 left = recno();
    if (!tail_.empty()) {
        at_ = At::Tail;
        cur_ = static_cast<qint64>(tail_.size()) - 1;
    } else if (!toLastStored()) {
        at_ = At::End;
        cur_ = 0;
    }
    settle(left);
    return onRow();
}

bool Cursor::next()
{
    ensureLoaded();
    if (eof())
        return false;
    const qint64 left = recno();
    stepForward();
    settle(left);
    return onRow();
}

bool Cursor::previous()
{
    ensureLoaded();
    const qint64 left = recno();
    if (!stepBackward()) {
        bof_ = true;
        return false;
    }
    settle(left);
    return onRow();
}

bool Cursor::skip(int n)
{
    ensureLoaded();
    if (n == 0)
        return onRow();
    const qint64 left = recno();
    if (std::abs(n) <= g_windowRows) {
        bool atStart = false;
        for (int k = 0; k < std::abs(n); ++k) {
            if (n > 0 ? !stepForward() : !stepBackward()) {
                atStart = n < 0;
                break;
            }
        }
        settle(left);
        if (atStart) {
            bof_ = true;
            return false;
        }
        return onRow();
    }
    const qint64 target = static_cast<qint64>(position()) + n;
    if (target < 0) {
        first();
        bof_ = true;
        return false;
    }
    if (target >= count()) {
        at_ = At::End;
        cur_ = 0;
        settle(left);
        return false;
    }
    return goPosition(static_cast<int>(target));
}

bool Cursor::go(qint64 recno)
{
    ensureLoaded();
    const qint64 left = this->recno();
    if (const qint64 t = tailIndex(recno); t >= 0) {
        at_ = At::Tail;
        cur_ = t;
        settle(left);
        return true;
    }
    if (recno <= 0)
        return false;
    for (qint64 i = 0; i < nav_.size(); ++i) {
        if (nav_.rows[static_cast<size_t>(i)].recno == recno) {
            at_ = At::Row;
            cur_ = i;
            settle(left);
            return true;
        }
    }
    Key key;
    if (!keyOf(recno, &key))
        return false;
    placeAround(key);
    settle(left);
    return onRow();
}

bool Cursor::goPosition(int position)
{
    ensureLoaded();
    if (position < 0 || position >= count())
        return false;
    const qint64 left = recno();
    const qint64 stored = storedCount();
    if (position >= stored) {
        at_ = At::Tail;
        cur_ = position - stored;
    } else if (nav_.start >= 0 && position >= nav_.start && position < nav_.start + nav_.size()) {
        at_ = At::Row;
        cur_ = position - nav_.start;
    } else if (windowAt(position)) {
        nav_ = look_;
        at_ = At::Row;
        cur_ = position - nav_.start;
    } else {
        return false;
    }
    settle(left);
    return onRow();
}

qint64 Cursor::recnoAt(int position) const
{
    ensureLoaded();
    if (position < 0)
        return 0;
    const qint64 stored = storedCount();
    if (position >= stored) {
        const qint64 t = position - stored;
        return t < static_cast<qint64>(tail_.size()) ? tail_[static_cast<size_t>(t)] : 0;
    }
    if (nav_.start >= 0 && position >= nav_.start && position < nav_.start + nav_.size())
        return nav_.rows[static_cast<size_t>(position - nav_.start)].recno;
    if (!windowAt(position))
        return 0;
    return look_.rows[static_cast<size_t>(position - look_.start)].recno;
}

bool Cursor::eof() const
{
    ensureLoaded();
    return at_ == At::End;
}

bool Cursor::onRow() const
{
    ensureLoaded();
    return at_ != At::End;
}

qint64 Cursor::recno() const
{
    ensureLoaded();
    switch (at_) {
    case At::Row:
        return nav_.rows[static_cast<size_t>(cur_)].recno;
    case At::Tail:
        return tail_[static_cast<size_t>(cur_)];
    case At::End:
        return 0;
    }
    return 0;
}

bool Cursor::locate(const QString &condition, const QVariantList &params)
{
    ensureLoaded();
    const qint64 left = recno();
    Backend &b = db_->backend();
    // Rows with pending edits are tested on their pending values, the others in SQL.
    QVariantList edited;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        if (!it->deleted && !it->isNew)
            edited << it.key();
    }
    QVariantList ps;
    QString sql = QStringLiteral("SELECT _recno FROM %1 WHERE %2").arg(tableSql(), baseWhere(&ps));
    sql += QStringLiteral(" AND ") + truth(condition);
    ps += params;
    if (!edited.isEmpty()) {
        sql += QStringLiteral(" AND _recno NOT IN (%1)").arg(marks(edited.size()));
        ps += edited;
    }
    sql += QStringLiteral(" ORDER BY ") + orderBy(false) + QStringLiteral(" LIMIT 1");
    QVariantList hits;
    {
        auto st = b.prepare(sql);
        st->bindAll(ps);
        if (st->step())
            hits << st->column(0);
    }
    std::unique_ptr<Statement> test;
    auto pendingMeets = [&](qint64 r, const PendingRow &p) {
        if (!test) {
            // The condition runs over one row of bound values named like the fields.
            // A server types a bare parameter as text: each is cast to its column's type.
            auto param = [&](FieldType type) {
                if (!b.isServer())
                    return QStringLiteral("?");
                if (type == FieldType::Numeric)
                    return QStringLiteral("CAST(? AS DOUBLE PRECISION)");
                if (type == FieldType::Integer || type == FieldType::Logical)
                    return QStringLiteral("CAST(? AS BIGINT)");
                return QStringLiteral("CAST(? AS TEXT)");
            };
            QStringList cols;
            for (const FieldDef &f : def_.fields)
                cols << QStringLiteral("%1 AS %2").arg(param(f.type), quoted(f.name));
            test = b.prepare(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END FROM (SELECT %2 AS _recno, %3) AS _row")
                                 .arg(truth(condition), param(FieldType::Integer), cols.join(u',')));
        }
        int n = 1;
        for (const QVariant &v : params)
            test->bind(n++, v);
        test->bind(n++, r);
        for (const QVariant &v : p.values)
            test->bind(n++, v);
        const bool meets = test->step() && test->column(0).toInt() == 1;
        test->reset();
        return meets;
    };
    for (const QVariant &r : edited) {
        if (pendingMeets(r.toLongLong(), *pending_.constFind(r.toLongLong())))
            hits << r;
    }
    qint64 found = 0;
    if (hits.size() == 1) {
        found = hits[0].toLongLong();
    } else if (hits.size() > 1) {
        QVariantList qs;
        auto st = b.prepare(QStringLiteral("SELECT _recno FROM %1 WHERE %2 AND _recno IN (%3) ORDER BY %4 LIMIT 1")
                                .arg(tableSql(), baseWhere(&qs), marks(hits.size()), orderBy(false)));
        st->bindAll(qs + hits);
        if (st->step())
            found = st->column(0).toLongLong();
    }
    Key key;
    if (found != 0 && keyOf(found, &key)) {
        placeAround(key);
        settle(left);
        return onRow();
    }
    for (qint64 i = 0; i < static_cast<qint64>(tail_.size()); ++i) {
        const qint64 r = tail_[static_cast<size_t>(i)];
        const auto p = pending_.constFind(r);
        bool meets = false;
        if (p != pending_.cend()) {
            meets = pendingMeets(r, *p);
        } else {
            QVariantList ts;
            QString tsql = QStringLiteral("SELECT 1 FROM %1 WHERE _recno = ? AND _deleted = 0").arg(tableSql());
            ts << r;
            if (!filter_.isEmpty()) {
                tsql += QStringLiteral(" AND ") + truth(filter_);
                ts += filterParams_;
            }
            tsql += QStringLiteral(" AND ") + truth(condition);
            ts += params;
            auto st = b.prepare(tsql);
            st->bindAll(ts);
            meets = st->step();
        }
        if (meets) {
            at_ = At::Tail;
            cur_ = i;
            settle(left);
            return true;
        }
    }
    at_ = At::End;
    cur_ = 0;
    settle(left);
    return false;
}

bool Cursor::locateWhere(const std::function<bool(const Cursor &)> &test)
{
    ensureLoaded();
    for (bool ok = first(); ok; ok = next()) {
        if (test(*this))
            return true;
    }
    return false;
}

bool Cursor::seek(const QVariant &key)
{
    return seek(QVariantList{key});
}

bool Cursor::seek(const QVariantList &keys)
{
    ensureLoaded();
    if (order_.keys.isEmpty())
        throw StoreError(QStringLiteral("%1: seek without an order").arg(where()));
    if (keys.isEmpty() || keys.size() > order_.keys.size())
        throw StoreError(QStringLiteral("%1: seek with %2 keys").arg(where()).arg(keys.size()));
    const qint64 left = recno();
    const int n = static_cast<int>(keys.size());
    const QString lastTerm = terms_[n - 1].expr;
    const QVariant lastKey = keys[n - 1];
    const bool prefix = lastKey.typeId() == QMetaType::QString;
    QStringList cols{QStringLiteral("_recno")};
    for (const Term &t : terms_)
        cols << t.expr;
    QVariantList ps;
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols.join(u','), tableSql(), baseWhere(&ps));
    for (int i = 0; i < n - 1; ++i) {
        sql += QStringLiteral(" AND (%1) = ?").arg(terms_[i].expr);
        ps << keys[i];
    }
    sql += prefix ? QStringLiteral(" AND (%1) >= ?").arg(lastTerm) : QStringLiteral(" AND (%1) = ?").arg(lastTerm);
    ps << lastKey;
    sql += QStringLiteral(" ORDER BY ") + orderBy(false) + QStringLiteral(" LIMIT 1");
    Key key;
    bool found = false;
    {
        auto st = db_->backend().prepare(sql);
        st->bindAll(ps);
        if (st->step() && (!prefix || st->column(n).toString().startsWith(lastKey.toString()))) {
            key = readKey(*st);
            found = true;
        }
    }
    if (found) {
        placeAround(key);
    } else {
        at_ = At::End;
        cur_ = 0;
    }
    settle(left);
    return onRow();
}

bool Cursor::fetch(qint64 recno, StoredRow *row) const
{
    fetchStmt_->bind(1, recno);
    const bool found = fetchStmt_->step();
    if (found) {
        row->recno = recno;
        row->rev = fetchStmt_->column(0).toLongLong();
        row->values.resize(def_.fields.size());
        for (int i = 0; i < def_.fields.size(); ++i)
            row->values[i] = detail::fromStored(def_.fields[i], fetchStmt_->column(i + 1));
    }
    fetchStmt_->reset();
    return found;
}

const QVector<QVariant> *Cursor::currentValues() const
{
    ensureLoaded();
    if (!onRow())
        return nullptr;
    const qint64 r = recno();
    const auto p = pending_.constFind(r);
    if (p != pending_.cend())
        return &p->values;
    if (cacheValid_ && cache_.recno == r && cacheStamp_ == db_->localVersion())
        return &cache_.values;
    if (!fetch(r, &cache_)) {
        cacheValid_ = false;
        return nullptr;
    }
    cacheValid_ = true;
    cacheStamp_ = db_->localVersion();
    cacheDataVersion_ = -1;  // asked for only when a write needs it (setValue)
    return &cache_.values;
}

QVariant Cursor::value(QAnyStringView field) const
{
    const int i = fieldIndex(field);
    const QVector<QVariant> *vals = currentValues();
    return vals ? (*vals)[i] : def_.fields[i].blank();
}

QString Cursor::text(QAnyStringView field) const
{
    const QVariant v = value(field);
    if (v.typeId() == QMetaType::QDate)
        return text::dateText(v.toDate());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    return v.toString();
}

double Cursor::number(QAnyStringView field) const
{
    return value(field).toDouble();
}

QDate Cursor::date(QAnyStringView field) const
{
    return value(field).toDate();
}

bool Cursor::flag(QAnyStringView field) const
{
    return value(field).toBool();
}

QVariant Cursor::valueOf(qint64 recno, QAnyStringView field) const
{
    const int i = fieldIndex(field);
    const auto p = pending_.constFind(recno);
    if (p != pending_.cend())
        return p->values[i];
    if (cacheValid_ && cache_.recno == recno && cacheStamp_ == db_->localVersion())
        return cache_.values[i];
    const qint64 stamp = db_->localVersion() * 1000003 + reads_;
    if (peekStamp_ != stamp || peek_.recno != recno) {
        peekStamp_ = -1;
        if (!fetch(recno, &peek_))
            return def_.fields[i].blank();
        peekStamp_ = stamp;
    }
    return peek_.values[i];
}

void Cursor::writeNow(int field, const QVariant &value)
{
    Backend &b = db_->backend();
    if (b.beginWrite() == LockResult::Refused)
        throw StoreError(QStringLiteral("%1: lock refused").arg(where()));
    try {
        // A row deleted elsewhere is gone: the value must not land in it unseen.
        b.execute(QStringLiteral("UPDATE %1 SET %2 = ?, _rev = _rev + 1 WHERE _recno = ? AND _deleted = 0")
                      .arg(tableSql(), quoted(def_.fields[field].name)),
                  {value, recno()});
        if (b.changes() == 0)
            throw StoreError(QStringLiteral("%1: record %2 no longer exists").arg(where()).arg(recno()));
        if (b.commit() == LockResult::Refused)
            throw StoreError(QStringLiteral("%1: lock refused").arg(where()));
    } catch (...) {
        b.rollback();
        throw;
    }
    db_->noteLocalWrite();
    cacheValid_ = false;
}

void Cursor::setValue(QAnyStringView field, const QVariant &value)
{
    if (!onRow())
        throw StoreError(QStringLiteral("%1: no current row to write %2").arg(where(), field.toString()));
    const int i = fieldIndex(field);
    const QVariant v = def_.fields[i].normalize(value);
    if (v.typeId() == QMetaType::QString) {
        const QString &text = *static_cast<const QString *>(v.constData());
        const qsizetype at = detail::refusedCharacter(text);
        if (at >= 0)
            throw StoreError(detail::refusedMessage(where(), def_.fields[i].name, text, at));
    }
    const qint64 r = recno();
    auto p = pending_.find(r);
    bool stale = false;
    if (p == pending_.end()) {
        const QVector<QVariant> *stored = currentValues();
        if (!stored)
            throw StoreError(QStringLiteral("%1: record %2 no longer exists").arg(where()).arg(r));
        // Writing what is stored already is no edit: a recompute that changes nothing
        // leaves nothing pending. What was read may be stale, though: when the database
        // changed elsewhere since, the row's revision says whether this row did, and then
        // the write is an edit of what was read, which the commit finds in conflict.
        if ((*stored)[i] == v) {
            // The change notice is asked before the revision is read, so that a commit in
            // between shows at the next write.
            const qint64 version = db_->dataVersion();
            if (version == cacheDataVersion_)
                return;
            StoredRow now;
            stale = !fetch(r, &now) || now.rev != cache_.rev;
            if (!stale) {
                cacheDataVersion_ = version;
                return;
            }
        }
        if (buffering_ == Buffering::None) {
            writeNow(i, v);
            return;
        }
        PendingRow row;
        row.baseRev = cache_.rev;
        row.values = *stored;
        row.changed = QVector<bool>(def_.fields.size(), false);
        p = pending_.insert(r, row);
    }
    if (p->values[i] == v && !p->isNew && !stale)
        return;
    p->values[i] = v;
    p->changed[i] = true;
    // A field written back to what was read is no edit: a recompute that clears a result and
    // computes it again leaves the row as it was, so nothing of it goes to the commit and its
    // revision stays. Not for a row found stale: its write must reach the commit, which
    // finds the conflict.
    if (p->isNew || p->deleted || stale || !cacheValid_ || cache_.recno != r || cache_.rev != p->baseRev ||
        cache_.values[i] != v)
        return;
    p->changed[i] = false;
    if (!p->changed.contains(true))
        pending_.erase(p);
}

qint64 Cursor::append()
{
    ensureLoaded();
    if (buffering_ == Buffering::None) {
        Backend &b = db_->backend();
        if (b.beginWrite() == LockResult::Refused)
            throw StoreError(QStringLiteral("%1: lock refused").arg(where()));
        qint64 r = 0;
        try {
            b.execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tableSql()));
            r = b.lastInsertId();
            if (b.commit() == LockResult::Refused)
                throw StoreError(QStringLiteral("%1: lock refused").arg(where()));
        } catch (...) {
            b.rollback();
            throw;
        }
        db_->noteLocalWrite();
        tail_.push_back(r);
        at_ = At::Tail;
        cur_ = static_cast<qint64>(tail_.size()) - 1;
        bof_ = false;
        cacheValid_ = false;
        return r;
    }
    if (buffering_ == Buffering::Row && onRow() && pending_.contains(recno()))
        commit();
    const qint64 r = nextTemp_--;
    PendingRow row;
    row.isNew = true;
    row.values.resize(def_.fields.size());
    for (int i = 0; i < def_.fields.size(); ++i)
        row.values[i] = def_.fields[i].blank();
    row.changed = QVector<bool>(def_.fields.size(), false);
    pending_.insert(r, row);
    tail_.push_back(r);
    at_ = At::Tail;
    cur_ = static_cast<qint64>(tail_.size()) - 1;
    bof_ = false;
    cacheValid_ = false;
    return r;
}

void Cursor::remove()
{
    if (!onRow())
        throw StoreError(QStringLiteral("%1: no current row to delete").arg(where()));
    const qint64 r = recno();
    if (buffering_ == Buffering::None) {
        Backend &b = db_->backend();
        if (b.beginWrite() == LockResult::Refused)
            throw StoreError(QStringLiteral("%1: lock refused").arg(where()));
        try {
            b.execute(QStringLiteral("UPDATE %1 SET _deleted = 1, _rev = _rev + 1 WHERE _recno = ?").arg(tableSql()),
                      {r});
            if (b.commit() == LockResult::Refused)
                throw StoreError(QStringLiteral("%1: lock refused").arg(where()));
        } catch (...) {
            b.rollback();
            throw;
        }
        db_->noteLocalWrite();
    } else {
        auto p = pending_.find(r);
        if (p != pending_.end() && p->isNew) {
            pending_.erase(p);
        } else if (p != pending_.end()) {
            p->deleted = true;
            hidden_.insert(r);
        } else {
            const QVector<QVariant> *stored = currentValues();
            PendingRow row;
            row.baseRev = stored ? cache_.rev : 0;
            row.deleted = true;
            row.values = stored ? *stored : QVector<QVariant>(def_.fields.size());
            row.changed = QVector<bool>(def_.fields.size(), false);
            pending_.insert(r, row);
            hidden_.insert(r);
        }
    }
    if (at_ == At::Row) {
        // The next row takes its place: read on first when it stands last in the window.
        qint64 dropped = 0;
        if (cur_ + 1 == nav_.size() && extendForward(nav_, &dropped))
            cur_ -= dropped;
        nav_.rows.erase(nav_.rows.begin() + cur_);
        if (count_ > 0)
            --count_;
        look_.clear();
        if (cur_ >= nav_.size()) {
            at_ = tail_.empty() ? At::End : At::Tail;
            cur_ = 0;
        }
    } else if (at_ == At::Tail) {
        tail_.erase(tail_.begin() + cur_);
        if (cur_ >= static_cast<qint64>(tail_.size())) {
            at_ = At::End;
            cur_ = 0;
        }
    }
    cacheValid_ = false;
    bof_ = false;
    if (buffering_ == Buffering::Row && pending_.contains(r))
        commit();
}

QList<qint64> Cursor::pendingRecords() const
{
    QList<qint64> list = pending_.keys();
    std::sort(list.begin(), list.end());
    return list;
}

CommitResult Cursor::commit(CommitMode mode)
{
    CommitResult result;
    if (pending_.isEmpty()) {
        lastCommit_ = result;
        return result;
    }
    try {
        ensureLoaded();
    } catch (const StoreError &e) {
        result.status = CommitStatus::Failed;
        result.error = e.message();
        lastCommit_ = result;
        return result;
    }
    Backend &b = db_->backend();
    if (b.inTransaction()) {
        result.status = CommitStatus::Failed;
        result.error = QStringLiteral("%1: a transaction is already open").arg(where());
        lastCommit_ = result;
        return result;
    }
    QHash<qint64, qint64> assignedBefore;  // by an earlier commit found stored now
    if (unknownCommit_) {
        if (settleUnknownCommit(result, assignedBefore)) {
            lastCommit_ = result;
            return result;
        }
    }
    QList<qint64> existing, fresh;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        if (it->isNew) {
            if (!it->deleted)
                fresh << it.key();
        } else {
            existing << it.key();
        }
    }
    std::sort(existing.begin(), existing.end());
    std::sort(fresh.begin(), fresh.end(), std::greater<qint64>());

    bool reorder = !fresh.isEmpty();
    const QString keysAndFilter = order_.keys.join(u' ') + u' ' + filter_;
    QString token;           // on a server: makes the outcome of a COMMIT whose reply is lost knowable
    bool committing = false;
    try {
        if (b.beginWrite() == LockResult::Refused) {
            result.status = CommitStatus::LockRefused;
            lastCommit_ = result;
            return result;
        }
        if (b.isServer())
            token = db_->writeCommitToken();
        const QString table = tableSql();
        // Each kind of edit is one statement prepared once: thousands of rows deleted or
        // edited alike would otherwise compile thousands of statements.
        std::unordered_map<QString, std::unique_ptr<Statement>> statements;
        const auto run = [&](const QString &sql, const QVariantList &values) {
            std::unique_ptr<Statement> &st = statements[sql];
            if (!st)
                st = b.prepare(sql);
            st->bindAll(values);
            st->run();
            const int changed = b.changes();
            st->reset();
            return changed;
        };
        for (qint64 r : existing) {
            const PendingRow &p = *pending_.constFind(r);
            if (p.deleted) {
                if (mode == CommitMode::Force) {
                    run(QStringLiteral("UPDATE %1 SET _deleted = 1, _rev = _rev + 1 WHERE _recno = ?").arg(table), {r});
                } else {
                    const int changed =
                        run(QStringLiteral("UPDATE %1 SET _deleted = 1, _rev = _rev + 1 WHERE _recno = ? AND _rev = ?").arg(table),
                            {r, p.baseRev});
                    if (changed == 0) {
                        // Deleted or packed away elsewhere is the same end; changed is a conflict.
                        auto st = b.prepare(QStringLiteral("SELECT _deleted FROM %1 WHERE _recno = ?").arg(table));
                        st->bind(1, r);
                        if (st->step() && st->column(0).toInt() == 0)
                            result.conflicts << r;
                    }
                }
                ++result.written;
                continue;
            }
            QStringList sets;
            QVariantList values;
            for (int i = 0; i < def_.fields.size(); ++i) {
                if (!p.changed[i])
                    continue;
                sets << QStringLiteral("%1 = ?").arg(quoted(def_.fields[i].name));
                values << p.values[i];
                if (!reorder && mentionsName(keysAndFilter, def_.fields[i].name))
                    reorder = true;
            }
            if (sets.isEmpty())
                continue;
            values << r;
            // Even a forced commit does not write into a row deleted elsewhere: the edit
            // would vanish with it, so it is a conflict for the caller to see.
            QString sql = QStringLiteral("UPDATE %1 SET %2, _rev = _rev + 1 WHERE _recno = ? AND _deleted = 0")
                              .arg(table, sets.join(u','));
            if (mode == CommitMode::Optimistic) {
                sql += QStringLiteral(" AND _rev = ?");
                values << p.baseRev;
            }
            if (run(sql, values) == 0)
                result.conflicts << r;
            else
                ++result.written;
        }
        if (!result.conflicts.isEmpty()) {
            b.rollback();
            result.status = CommitStatus::Conflict;
            result.written = 0;
            lastCommit_ = result;
            return result;
        }
        if (!fresh.isEmpty()) {
            QStringList cols, marks;
            for (const FieldDef &f : def_.fields) {
                cols << quoted(f.name);
                marks << QStringLiteral("?");
            }
            auto ins = b.prepare(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(table, cols.join(u','), marks.join(u',')));
            for (qint64 r : fresh) {
                const PendingRow &p = *pending_.constFind(r);
                for (int i = 0; i < p.values.size(); ++i)
                    ins->bind(i + 1, p.values[i]);
                ins->run();
                ins->reset();
                result.assigned.insert(r, b.lastInsertId());
                ++result.written;
            }
        }
        committing = true;
        if (b.commit() == LockResult::Refused) {
            result = CommitResult{};
            result.status = CommitStatus::LockRefused;
            lastCommit_ = result;
            return result;
        }
    } catch (const StoreError &e) {
        b.rollback();
        // A COMMIT that failed may still have been done by the server, its reply lost with
        // the connection: reported failed, the edits kept would be stored twice by the
        // next save. The token tells; when it cannot be asked now, the next commit asks.
        bool stored = false;
        if (committing && !token.isEmpty()) {
            try {
                stored = db_->commitStored(token);
            } catch (const StoreError &) {
                unknownCommit_ = UnknownCommit{token, pending_, result, reorder};
            }
        }
        if (!stored) {
            result = CommitResult{};
            result.status = CommitStatus::Failed;
            result.error = e.message();
            lastCommit_ = result;
            return result;
        }
    }
    for (auto it = assignedBefore.cbegin(); it != assignedBefore.cend(); ++it)
        result.assigned.insert(it.key(), it.value());
    db_->noteLocalWrite();
    afterCommit(result, reorder);
    lastCommit_ = result;
    return result;
}

bool Cursor::settleUnknownCommit(CommitResult &result, QHash<qint64, qint64> &assigned)
{
    try {
        if (!db_->commitStored(unknownCommit_->token)) {
            unknownCommit_.reset();
            return false;
        }
    } catch (const StoreError &e) {
        result.status = CommitStatus::Failed;
        result.error = e.message();
        return true;
    }
    const UnknownCommit earlier = std::move(*unknownCommit_);
    unknownCommit_.reset();
    assigned = earlier.result.assigned;
    const auto same = [](const PendingRow &a, const PendingRow &b) {
        return a.isNew == b.isNew && a.deleted == b.deleted && a.values == b.values && a.changed == b.changed;
    };
    for (qint64 &r : tail_) {
        const auto a = earlier.result.assigned.constFind(r);
        if (a != earlier.result.assigned.cend())
            r = a.value();
    }
    for (auto it = earlier.rows.cbegin(); it != earlier.rows.cend(); ++it) {
        const auto p = pending_.find(it.key());
        if (p == pending_.end())
            continue;
        if (same(*p, it.value())) {
            pending_.erase(p);
            continue;
        }
        PendingRow now = *p;
        pending_.erase(p);
        qint64 recno = it.key();
        if (it->isNew) {
            // Stored under its number now, with the first revision: edits since write over it.
            const auto a = earlier.result.assigned.constFind(it.key());
            if (a != earlier.result.assigned.cend()) {  // else it was deleted: nothing was stored
                recno = a.value();
                now.isNew = false;
                now.baseRev = 1;
                now.changed.fill(true);
            }
        } else {
            now.baseRev = it->baseRev + 1;
        }
        pending_.insert(recno, now);
    }
    if (!pending_.isEmpty())
        return false;
    result = earlier.result;
    db_->noteLocalWrite();
    afterCommit(result, earlier.reorder);
    return true;
}

void Cursor::afterCommit(const CommitResult &result, bool reorder)
{
    // Rows appended here get their stored record numbers in place.
    for (qint64 &r : tail_) {
        const auto a = result.assigned.constFind(r);
        if (a != result.assigned.cend())
            r = a.value();
    }
    qint64 current = recno();
    pending_.clear();
    hidden_.clear();
    cacheValid_ = false;
    if (!reorder)
        return;
    // The rows are stored: a re-read that fails now (the server gone, the file locked by
    // another workstation) must not make a saved commit look failed, which would have the
    // user save the same rows again. The cursor reads again at its next move instead.
    try {
        reload(current);
    } catch (const StoreError &) {
        markStale(current);
    }
}

void Cursor::revert()
{
    const qint64 current = recno();
    const int oldPos = current != 0 ? position() : 0;
    pending_.clear();
    hidden_.clear();
    reload(current);
    // A row that vanished with the revert (an append) leaves the pointer at its place.
    if (current != 0 && recno() != current && count() > 0)
        goPosition(std::clamp(oldPos, 0, count() - 1));
}

void Cursor::revert(qint64 recno)
{
    ensureLoaded();
    const auto p = pending_.find(recno);
    if (p == pending_.end())
        return;
    if (p->isNew) {
        pending_.erase(p);
        const qint64 at = tailIndex(recno);
        if (at >= 0) {
            tail_.erase(tail_.begin() + at);
            if (at_ == At::Tail && cur_ > at)
                --cur_;
            if (at_ == At::Tail && cur_ >= static_cast<qint64>(tail_.size())) {
                at_ = At::End;
                cur_ = 0;
            }
        }
    } else if (p->deleted) {
        pending_.erase(p);
        hidden_.remove(recno);
        reload(this->recno());
    } else {
        pending_.erase(p);
    }
    cacheValid_ = false;
}

void Cursor::undelete(const QList<qint64> &recnos)
{
    ensureLoaded();
    bool any = false;
    for (qint64 r : recnos) {
        const auto p = pending_.find(r);
        if (p == pending_.end() || !p->deleted)
            continue;
        any = true;
        hidden_.remove(r);
        if (std::find(p->changed.cbegin(), p->changed.cend(), true) != p->changed.cend())
            p->deleted = false;
        else
            pending_.erase(p);
    }
    if (any)
        reload(recno());
}

void Cursor::refresh()
{
    seenDataVersion_ = db_->dataVersion();
    reload(recno());
}

bool Cursor::refreshIfChanged()
{
    const qint64 v = db_->dataVersion();
    if (v == seenDataVersion_)
        return false;
    seenDataVersion_ = v;
    reload(recno());
    return true;
}

}  // namespace vmz::store
