#include "platform/store/cursor.h"

#include "platform/store/stored_value.h"
#include "platform/text/date_text.h"

#include <QSet>
#include <algorithm>

namespace vmz::store {
namespace {

// Whether the SQL text may read the field: a conservative test on the name as a word.
bool mentions(const QString &sql, const QString &field)
{
    qsizetype from = 0;
    while ((from = sql.indexOf(field, from, Qt::CaseInsensitive)) >= 0) {
        const qsizetype end = from + field.size();
        const bool startOk = from == 0 || !(sql[from - 1].isLetterOrNumber() || sql[from - 1] == u'_');
        const bool endOk = end >= sql.size() || !(sql[end].isLetterOrNumber() || sql[end] == u'_');
        if (startOk && endOk)
            return true;
        from = end;
    }
    return false;
}

}  // namespace

Cursor::Cursor(std::shared_ptr<Database> db, const QString &table, const QString &alias, Buffering buffering)
    : db_(std::move(db)), buffering_(buffering)
{
    if (!db_)
        throw StoreError(QStringLiteral("no database for table %1").arg(table));
    def_ = db_->definition(table);
    table_ = def_.name;
    alias_ = alias.isEmpty() ? table_ : alias;
    if (!isValidName(alias_))
        throw StoreError(QStringLiteral("invalid alias '%1'").arg(alias_));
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
        const_cast<Cursor *>(this)->reload(0);
}

int Cursor::count() const
{
    ensureLoaded();
    return size();
}

int Cursor::position() const
{
    ensureLoaded();
    return pos_;
}

Cursor::~Cursor() = default;

QString Cursor::selectColumns() const
{
    QStringList cols;
    cols.reserve(def_.fields.size());
    for (const FieldDef &f : def_.fields)
        cols << quoted(f.name);
    return cols.join(u',');
}

QString Cursor::tableSql() const
{
    // Always the table of the connection's own file: the session's query connection has
    // views of the same names over its results, which must not stand in for them here.
    return QStringLiteral("main.") + quoted(table_);
}

int Cursor::fieldIndex(QAnyStringView field) const
{
    QString key = field.toString();
    auto it = names_.constFind(key);
    if (it == names_.cend())
        it = names_.constFind(key.toLower());
    const int i = it == names_.cend() ? -1 : it.value();
    if (i < 0)
        throw StoreError(QStringLiteral("no field %1 in %2").arg(field.toString(), alias_));
    return i;
}

void Cursor::reload(qint64 keepRecno)
{
    const bool wasEof = loaded_ && !rows_.empty() && pos_ >= size();
    QString sql = QStringLiteral("SELECT _recno FROM %1 WHERE _deleted = 0").arg(tableSql());
    if (!filter_.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(filter_);
    sql += QStringLiteral(" ORDER BY ");
    sql += order_.keys.isEmpty() ? QStringLiteral("_recno") : order_.keys.join(u',') + QStringLiteral(", _recno");
    auto st = db_->backend().prepare(sql);
    st->bindAll(filterParams_);
    std::vector<qint64> rows;
    rows.reserve(rows_.size() + 16);
    bool anyDeleted = false;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it)
        anyDeleted = anyDeleted || it->deleted;
    while (st->step()) {
        const qint64 r = st->column(0).toLongLong();
        if (anyDeleted) {
            const auto p = pending_.constFind(r);
            if (p != pending_.cend() && p->deleted)
                continue;
        }
        rows.push_back(r);
    }
    // Rows appended here and not yet committed follow, in the order they were added.
    QList<qint64> fresh;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        if (it->isNew && !it->deleted)
            fresh << it.key();
    }
    std::sort(fresh.begin(), fresh.end(), std::greater<qint64>());
    for (qint64 r : fresh)
        rows.push_back(r);
    rows_ = std::move(rows);
    loaded_ = true;
    cacheValid_ = false;
    bof_ = false;
    const auto found = keepRecno ? std::find(rows_.begin(), rows_.end(), keepRecno) : rows_.end();
    if (found != rows_.end())
        pos_ = static_cast<int>(found - rows_.begin());
    else
        pos_ = wasEof ? size() : 0;
}

void Cursor::setOrder(const Order &order)
{
    for (const QString &k : order.keys) {
        if (k.trimmed().isEmpty())
            throw StoreError(QStringLiteral("empty key term in an order of %1").arg(alias_));
    }
    const Order old = order_;
    order_ = order;
    try {
        db_->ensureIndex(table_, order_.keys);
        reload(loaded_ ? recno() : 0);
    } catch (...) {
        order_ = old;
        throw;
    }
}

void Cursor::setOrder(QAnyStringView orderName)
{
    const Order *o = def_.order(orderName);
    if (!o)
        throw StoreError(QStringLiteral("no order %1 in %2").arg(orderName.toString(), alias_));
    setOrder(*o);
}

void Cursor::setFilter(const QString &condition, const QVariantList &params)
{
    const QString oldFilter = filter_;
    const QVariantList oldParams = filterParams_;
    filter_ = condition.trimmed();
    filterParams_ = params;
    try {
        reload(loaded_ ? recno() : 0);
    } catch (...) {
        filter_ = oldFilter;
        filterParams_ = oldParams;
        throw;
    }
}

void Cursor::leaveRow()
{
    if (buffering_ == Buffering::Row && onRow() && pending_.contains(recno()))
        commit();
}

bool Cursor::moveTo(int position)
{
    position = std::clamp(position, 0, count());
    if (position != pos_ && buffering_ == Buffering::Row) {
        // Leaving the row commits it, which may re-read the order: the move goes to the
        // row that stood at the place asked for.
        qint64 target = position < count() ? rows_[static_cast<size_t>(position)] : 0;
        leaveRow();
        target = lastCommit_.assigned.value(target, target);
        const auto it = std::find(rows_.begin(), rows_.end(), target);
        if (target != 0 && it != rows_.end())
            position = static_cast<int>(it - rows_.begin());
    }
    pos_ = std::clamp(position, 0, count());
    bof_ = false;
    cacheValid_ = false;
    return onRow();
}

bool Cursor::first()
{
    ensureLoaded();
    return moveTo(0);
}

bool Cursor::last()
{
    ensureLoaded();
    return moveTo(rows_.empty() ? 0 : count() - 1);
}

bool Cursor::next()
{
    ensureLoaded();
    if (eof())
        return false;
    return moveTo(pos_ + 1);
}

bool Cursor::previous()
{
    ensureLoaded();
    if (rows_.empty() || pos_ == 0) {
        bof_ = true;
        return false;
    }
    return moveTo(pos_ - 1);
}

bool Cursor::skip(int n)
{
    ensureLoaded();
    if (n == 0)
        return onRow();
    const qint64 target = static_cast<qint64>(pos_) + n;
    if (target < 0) {
        moveTo(0);
        bof_ = true;
        return false;
    }
    return moveTo(static_cast<int>(std::min<qint64>(target, count())));
}

bool Cursor::go(qint64 recno)
{
    ensureLoaded();
    const auto it = std::find(rows_.begin(), rows_.end(), recno);
    if (it == rows_.end())
        return false;
    return moveTo(static_cast<int>(it - rows_.begin()));
}

bool Cursor::goPosition(int position)
{
    ensureLoaded();
    if (position < 0 || position >= count())
        return false;
    return moveTo(position);
}

qint64 Cursor::recnoAt(int position) const
{
    ensureLoaded();
    if (position < 0 || position >= count())
        return 0;
    return rows_[static_cast<size_t>(position)];
}

bool Cursor::eof() const
{
    ensureLoaded();
    return pos_ >= count();
}

bool Cursor::onRow() const
{
    ensureLoaded();
    return pos_ < count();
}

qint64 Cursor::recno() const
{
    ensureLoaded();
    return onRow() ? rows_[static_cast<size_t>(pos_)] : 0;
}

bool Cursor::locate(const QString &condition, const QVariantList &params)
{
    ensureLoaded();
    QString sql = QStringLiteral("SELECT _recno FROM %1 WHERE _deleted = 0").arg(tableSql());
    if (!filter_.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(filter_);
    sql += QStringLiteral(" AND (%1)").arg(condition);
    auto st = db_->backend().prepare(sql);
    st->bindAll(filterParams_ + params);
    QSet<qint64> hits;
    while (st->step())
        hits.insert(st->column(0).toLongLong());
    st.reset();
    if (!pending_.isEmpty()) {
        // Pending rows are tested on their pending values: the condition runs over one
        // row of bound values named like the fields.
        QStringList cols;
        for (const FieldDef &f : def_.fields)
            cols << QStringLiteral("? AS %1").arg(quoted(f.name));
        auto test = db_->backend().prepare(QStringLiteral("SELECT CASE WHEN (%1) THEN 1 ELSE 0 END FROM (SELECT ? AS _recno, %2)")
                                               .arg(condition, cols.join(u',')));
        for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
            hits.remove(it.key());
            if (it->deleted)
                continue;
            int n = 1;
            for (const QVariant &p : params)
                test->bind(n++, p);
            test->bind(n++, it.key());
            for (const QVariant &v : it->values)
                test->bind(n++, v);
            if (test->step() && test->column(0).toInt() == 1)
                hits.insert(it.key());
            test->reset();
        }
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (hits.contains(rows_[i]))
            return moveTo(static_cast<int>(i));
    }
    moveTo(count());
    return false;
}

bool Cursor::locateWhere(const std::function<bool(const Cursor &)> &test)
{
    ensureLoaded();
    for (int i = 0; i < count(); ++i) {
        moveTo(i);
        if (test(*this))
            return true;
    }
    moveTo(count());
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
        throw StoreError(QStringLiteral("seek on %1 without an order").arg(alias_));
    if (keys.isEmpty() || keys.size() > order_.keys.size())
        throw StoreError(QStringLiteral("seek on %1 with %2 keys").arg(alias_).arg(keys.size()));
    const int n = static_cast<int>(keys.size());
    const QString lastTerm = order_.keys[n - 1];
    const QVariant lastKey = keys[n - 1];
    const bool prefix = lastKey.typeId() == QMetaType::QString;
    QString sql = QStringLiteral("SELECT _recno, %1 FROM %2 WHERE _deleted = 0").arg(lastTerm, tableSql());
    if (!filter_.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(filter_);
    for (int i = 0; i < n - 1; ++i)
        sql += QStringLiteral(" AND (%1) = ?").arg(order_.keys[i]);
    sql += prefix ? QStringLiteral(" AND (%1) >= ?").arg(lastTerm) : QStringLiteral(" AND (%1) = ?").arg(lastTerm);
    sql += QStringLiteral(" ORDER BY ") + order_.keys.join(u',') + QStringLiteral(", _recno");
    auto st = db_->backend().prepare(sql);
    st->bindAll(filterParams_ + keys);
    const QString wanted = prefix ? lastKey.toString() : QString();
    while (st->step()) {
        if (prefix && !st->column(1).toString().startsWith(wanted))
            break;
        const qint64 r = st->column(0).toLongLong();
        const auto it = std::find(rows_.begin(), rows_.end(), r);
        if (it != rows_.end()) {
            st.reset();
            return moveTo(static_cast<int>(it - rows_.begin()));
        }
    }
    st.reset();
    moveTo(count());
    return false;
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
    const qint64 r = rows_[static_cast<size_t>(pos_)];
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
    StoredRow row;
    if (!fetch(recno, &row))
        return def_.fields[i].blank();
    return row.values[i];
}

void Cursor::writeNow(int field, const QVariant &value)
{
    Backend &b = db_->backend();
    if (b.beginWrite() == LockResult::Refused)
        throw StoreError(QStringLiteral("%1: lock refused").arg(alias_));
    try {
        // A row deleted elsewhere is gone: the value must not land in it unseen.
        b.execute(QStringLiteral("UPDATE %1 SET %2 = ?, _rev = _rev + 1 WHERE _recno = ? AND _deleted = 0")
                      .arg(tableSql(), quoted(def_.fields[field].name)),
                  {value, recno()});
        if (b.changes() == 0)
            throw StoreError(QStringLiteral("%1: record %2 no longer exists").arg(alias_).arg(recno()));
        if (b.commit() == LockResult::Refused)
            throw StoreError(QStringLiteral("%1: lock refused").arg(alias_));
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
        throw StoreError(QStringLiteral("%1: no current row to write %2").arg(alias_, field.toString()));
    const int i = fieldIndex(field);
    const QVariant v = def_.fields[i].normalize(value);
    const qint64 r = recno();
    auto p = pending_.find(r);
    if (p == pending_.end()) {
        const QVector<QVariant> *stored = currentValues();
        if (!stored)
            throw StoreError(QStringLiteral("%1: record %2 no longer exists").arg(alias_).arg(r));
        // Writing what is stored already is no edit: a recompute that changes nothing
        // leaves nothing pending.
        if ((*stored)[i] == v)
            return;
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
    if (p->values[i] == v && !p->isNew)
        return;
    p->values[i] = v;
    p->changed[i] = true;
}

qint64 Cursor::append()
{
    ensureLoaded();
    if (buffering_ == Buffering::None) {
        Backend &b = db_->backend();
        if (b.beginWrite() == LockResult::Refused)
            throw StoreError(QStringLiteral("%1: lock refused").arg(alias_));
        qint64 r = 0;
        try {
            b.execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tableSql()));
            r = b.lastInsertId();
            if (b.commit() == LockResult::Refused)
                throw StoreError(QStringLiteral("%1: lock refused").arg(alias_));
        } catch (...) {
            b.rollback();
            throw;
        }
        db_->noteLocalWrite();
        rows_.push_back(r);
        pos_ = count() - 1;
        bof_ = false;
        cacheValid_ = false;
        return r;
    }
    leaveRow();
    const qint64 r = nextTemp_--;
    PendingRow row;
    row.isNew = true;
    row.values.resize(def_.fields.size());
    for (int i = 0; i < def_.fields.size(); ++i)
        row.values[i] = def_.fields[i].blank();
    row.changed = QVector<bool>(def_.fields.size(), false);
    pending_.insert(r, row);
    rows_.push_back(r);
    pos_ = count() - 1;
    bof_ = false;
    cacheValid_ = false;
    return r;
}

void Cursor::remove()
{
    if (!onRow())
        throw StoreError(QStringLiteral("%1: no current row to delete").arg(alias_));
    const qint64 r = recno();
    if (buffering_ == Buffering::None) {
        Backend &b = db_->backend();
        if (b.beginWrite() == LockResult::Refused)
            throw StoreError(QStringLiteral("%1: lock refused").arg(alias_));
        try {
            b.execute(QStringLiteral("UPDATE %1 SET _deleted = 1, _rev = _rev + 1 WHERE _recno = ?").arg(tableSql()),
                      {r});
            if (b.commit() == LockResult::Refused)
                throw StoreError(QStringLiteral("%1: lock refused").arg(alias_));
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
        } else {
            const QVector<QVariant> *stored = currentValues();
            PendingRow row;
            row.baseRev = stored ? cache_.rev : 0;
            row.deleted = true;
            row.values = stored ? *stored : QVector<QVariant>(def_.fields.size());
            row.changed = QVector<bool>(def_.fields.size(), false);
            pending_.insert(r, row);
        }
    }
    rows_.erase(rows_.begin() + pos_);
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
    ensureLoaded();
    CommitResult result;
    if (pending_.isEmpty()) {
        lastCommit_ = result;
        return result;
    }
    Backend &b = db_->backend();
    if (b.inTransaction()) {
        result.status = CommitStatus::Failed;
        result.error = QStringLiteral("%1: a transaction is already open").arg(alias_);
        lastCommit_ = result;
        return result;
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
    try {
        if (b.beginWrite() == LockResult::Refused) {
            result.status = CommitStatus::LockRefused;
            lastCommit_ = result;
            return result;
        }
        const QString table = tableSql();
        for (qint64 r : existing) {
            const PendingRow &p = *pending_.constFind(r);
            if (p.deleted) {
                if (mode == CommitMode::Force) {
                    b.execute(QStringLiteral("UPDATE %1 SET _deleted = 1, _rev = _rev + 1 WHERE _recno = ?").arg(table), {r});
                } else {
                    b.execute(QStringLiteral("UPDATE %1 SET _deleted = 1, _rev = _rev + 1 WHERE _recno = ? AND _rev = ?")
                                  .arg(table),
                              {r, p.baseRev});
                    if (b.changes() == 0) {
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
                if (!reorder && mentions(keysAndFilter, def_.fields[i].name))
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
            b.execute(sql, values);
            if (b.changes() == 0)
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
        if (b.commit() == LockResult::Refused) {
            result = CommitResult{};
            result.status = CommitStatus::LockRefused;
            lastCommit_ = result;
            return result;
        }
    } catch (const StoreError &e) {
        b.rollback();
        result = CommitResult{};
        result.status = CommitStatus::Failed;
        result.error = e.message();
        lastCommit_ = result;
        return result;
    }
    db_->noteLocalWrite();
    afterCommit(result, reorder);
    lastCommit_ = result;
    return result;
}

void Cursor::afterCommit(const CommitResult &result, bool reorder)
{
    // Rows appended here get their stored record numbers in place.
    for (qint64 &r : rows_) {
        const auto a = result.assigned.constFind(r);
        if (a != result.assigned.cend())
            r = a.value();
    }
    qint64 current = recno();
    pending_.clear();
    cacheValid_ = false;
    if (reorder)
        reload(current);
}

void Cursor::revert()
{
    const qint64 current = recno();
    const int oldPos = pos_;
    pending_.clear();
    reload(current);
    // A row that vanished with the revert (an append) leaves the pointer at its place.
    if (current != 0 && recno() != current)
        pos_ = std::clamp(oldPos, 0, std::max(0, count() - 1));
}

void Cursor::revert(qint64 recno)
{
    ensureLoaded();
    const auto p = pending_.find(recno);
    if (p == pending_.end())
        return;
    if (p->isNew) {
        pending_.erase(p);
        const auto it = std::find(rows_.begin(), rows_.end(), recno);
        if (it != rows_.end()) {
            const int at = static_cast<int>(it - rows_.begin());
            rows_.erase(it);
            if (pos_ > at || pos_ > count())
                --pos_;
            pos_ = std::clamp(pos_, 0, count());
        }
    } else if (p->deleted) {
        pending_.erase(p);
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
