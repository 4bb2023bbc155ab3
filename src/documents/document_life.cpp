#include "documents/document_life.h"

#include "documents/approval_key.h"
#include "documents/document_number.h"
#include "shell/tables/start_tables.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"

namespace vmz::documents {
namespace {

using store::Backend;
using store::CommitStatus;
using store::Cursor;
using store::FieldType;
using store::quoted;

QString firstText(Backend &b, const QString &sql, const QVariantList &params = {})
{
    auto st = b.prepare(sql);
    st->bindAll(params);
    if (!st->step())
        return QString();
    return text::textOf(st->column(0));
}

bool exists(Backend &b, const QString &table, const QString &docuno)
{
    auto st = b.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE _deleted = 0 AND vmz_trim(docuno) = ? LIMIT 1")
                            .arg(quoted(table)));
    st->bind(1, docuno);
    return st->step();
}

// The next free number of `today`, read inside the caller's write transaction.
std::optional<QString> nextFreeNumber(Backend &b, const QString &table, const QDate &today)
{
    const QString highest = firstText(
        b, QStringLiteral("SELECT max(vmz_trim(docuno)) FROM %1 WHERE _deleted = 0").arg(quoted(table)));
    std::optional<QString> number = nextDocuno(highest, today);
    if (number && !exists(b, table, *number))
        return number;
    // The highest number is of another day while today's first number exists already (a
    // document numbered ahead of time): continue after today's highest serial.
    const QString todays = firstText(
        b,
        QStringLiteral("SELECT max(vmz_trim(docuno)) FROM %1 WHERE _deleted = 0 AND substr(vmz_trim(docuno), 1, 8) = ?")
            .arg(quoted(table)),
        {text::dateKey(today)});
    if (todays.isEmpty())
        return number;
    number = nextDocuno(todays, today);
    if (number && exists(b, table, *number))
        return std::nullopt;
    return number;
}

QList<qint64> recnosWhere(Cursor &cursor, const QString &condition, const QVariantList &params)
{
    auto st = cursor.database().backend().prepare(
        QStringLiteral("SELECT _recno FROM %1 WHERE _deleted = 0 AND (%2) ORDER BY _recno")
            .arg(quoted(cursor.tableName()), condition));
    st->bindAll(params);
    QList<qint64> recnos;
    while (st->step())
        recnos << st->column(0).toLongLong();
    return recnos;
}

// Marks the rows deleted in the buffer and commits them with the cursor's other edits;
// on failure the deletions are taken back and the rows keep their earlier edits.
std::optional<int> deleteRecnos(Cursor &cursor, const QList<qint64> &recnos)
{
    // The range goes in one commit, all or nothing, also from a row-buffered table,
    // which would otherwise commit each row as it is deleted.
    struct BufferingBack {
        Cursor &cursor;
        store::Buffering was;
        ~BufferingBack() { cursor.setBuffering(was); }
    } back{cursor, cursor.buffering()};
    cursor.setBuffering(store::Buffering::Table);
    const qint64 current = cursor.recno();
    QList<qint64> removed;
    bool refreshed = false;
    for (qint64 r : recnos) {
        if (!cursor.go(r) && !refreshed) {
            // A row another workstation stored since the cursor last read the table.
            cursor.refresh();
            refreshed = true;
            cursor.go(r);
        }
        if (cursor.recno() == r) {
            cursor.remove();
            removed << r;
        }
    }
    const store::CommitResult result = cursor.commit();
    if (!result.ok()) {
        cursor.undelete(removed);
        cursor.go(current);
        return std::nullopt;
    }
    cursor.go(current);
    return int(removed.size());
}

}  // namespace

bool widenLotNumber(store::Database &database, const QString &table)
{
    const store::TableDef def = database.definition(table);
    const store::FieldDef *tno = def.field(u"tno");
    if (!tno || tno->type != FieldType::Character || tno->width < 2 || tno->width > 14)
        return false;
    database.widenField(table, u"tno", kLotNumberWidth);
    return true;
}

store::Order documentOrder(const QString &formName)
{
    return tables::documentOrder(formName);
}

store::TableDef testTable(const QString &name, QList<store::FieldDef> fields, QList<store::Order> orders)
{
    return tables::withDocumentOrder(store::TableDef(name, std::move(fields), std::move(orders)));
}

store::Cursor &openFormTable(store::Session &session, const QString &database, const QString &formName)
{
    const QString alias = formName.toUpper();
    if (const int open = session.slotOf(alias))
        session.close(open);
    store::Database *db = session.database(database);
    if (!db)
        throw store::DatabaseNotOpen(database);
    if (!db->hasTable(formName))
        throw store::StoreError(QStringLiteral("table %1 does not exist in %2").arg(formName, database));
    try {
        widenLotNumber(*db, formName);
    } catch (const store::StoreError &) {
        // Another workstation holds the write lock past the retries: the form opens with
        // the narrow field, and the next opening widens it.
    }
    Cursor &cursor = session.open(kWorkSlot, *db, formName, alias, store::Buffering::Table);
    if (cursor.hasField(u"docuno"))
        cursor.setOrder(documentOrder(formName));
    cursor.last();
    session.select(kWorkSlot);
    return cursor;
}

SaveResult saveTable(store::Cursor &cursor)
{
    SaveResult out;
    store::CommitResult result = cursor.commit();
    if (result.status == CommitStatus::Conflict) {
        out.status = SaveResult::Status::Conflict;
        out.conflicts = result.conflicts;
        const qint64 current = cursor.recno();
        for (qint64 r : result.conflicts)
            cursor.revert(r);
        cursor.go(current);
        result = cursor.commit();
        if (result.status == CommitStatus::Conflict) {
            // A second round of changes elsewhere: re-read those rows too.
            out.conflicts += result.conflicts;
            for (qint64 r : result.conflicts)
                cursor.revert(r);
            cursor.go(current);
            result = cursor.commit();
        }
    } else if (!result.ok()) {
        out.status = SaveResult::Status::Pending;
    }
    out.error = result.error;
    out.pendingLeft = cursor.hasPending();
    if (out.status == SaveResult::Status::Saved && out.pendingLeft)
        out.status = SaveResult::Status::Pending;
    return out;
}

bool setIfChanged(store::Cursor &cursor, QStringView field, const QVariant &value)
{
    const int i = cursor.definition().indexOf(field);
    if (i < 0)
        throw store::StoreError(QStringLiteral("%1: no field %2").arg(cursor.alias(), field));
    const QVariant v = cursor.definition().fields[i].normalize(value);
    if (cursor.value(field) == v)
        return false;
    cursor.setValue(field, v);
    return true;
}

QString highestStoredDocuno(store::Cursor &cursor)
{
    return firstText(cursor.database().backend(),
                     QStringLiteral("SELECT max(vmz_trim(docuno)) FROM %1 WHERE _deleted = 0")
                         .arg(quoted(cursor.tableName())));
}

QStringList newDocumentDateFields()
{
    return {QStringLiteral("tdate"), QStringLiteral("cdate"), QStringLiteral("ndate"), QStringLiteral("ndate1"),
            QStringLiteral("bdate")};
}

QVariantMap rowValues(const store::Cursor &cursor)
{
    QVariantMap values;
    for (const store::FieldDef &f : cursor.definition().fields)
        values.insert(f.name, cursor.value(f.name));
    return values;
}

namespace {

// Commits the cursor's pending edits before a new document; false when some are left.
bool savedBefore(Cursor &cursor, NewDocument &out)
{
    if (!cursor.hasPending())
        return true;
    const SaveResult saved = saveTable(cursor);
    if (!saved.pendingLeft)
        return true;
    out.status = saved.error.isEmpty() ? NewDocument::Status::LockRefused : NewDocument::Status::Failed;
    out.error = saved.error;
    return false;
}

// The value `copy` holds for `field`, its keys compared as field names of the same table
// (other keys are ignored).
QVariant copiedValue(const QVariantMap &copy, const QString &field)
{
    QVariant v = copy.value(field);
    if (!v.isValid()) {
        for (auto it = copy.cbegin(); it != copy.cend(); ++it)
            if (text::sameName(it.key(), field))
                v = it.value();
    }
    return v;
}

// Inserts one row into the table of `cursor` inside the caller's transaction; `valueOf`
// gives each field's value. Returns its record number.
qint64 insertRow(Backend &b, Cursor &cursor, const std::function<QVariant(const store::FieldDef &)> &valueOf)
{
    QStringList cols, marks;
    QVariantList values;
    for (const store::FieldDef &f : cursor.definition().fields) {
        cols << quoted(f.name);
        marks << QStringLiteral("?");
        values << f.normalize(valueOf(f));
    }
    b.execute(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                  .arg(quoted(cursor.tableName()), cols.join(u','), marks.join(u',')),
              values);
    return b.lastInsertId();
}

NewDocument addDocumentWith(Cursor &cursor, const QDate &today, const QVariantMap &copy, const CompanionRow *companion)
{
    NewDocument out;
    if (companion && &companion->cursor->database() != &cursor.database()) {
        out.status = NewDocument::Status::Failed;
        out.error = QStringLiteral("%1: not in the database of %2").arg(companion->cursor->tableName(), cursor.tableName());
        return out;
    }
    if (!savedBefore(cursor, out) || (companion && !savedBefore(*companion->cursor, out)))
        return out;
    store::Database &db = cursor.database();
    Backend &b = db.backend();
    qint64 companionRecno = 0;
    try {
        if (b.beginWrite() == store::LockResult::Refused) {
            out.status = NewDocument::Status::LockRefused;
            return out;
        }
        const std::optional<QString> number = nextFreeNumber(b, cursor.tableName(), today);
        if (!number) {
            b.rollback();
            out.status = NewDocument::Status::DayFull;
            return out;
        }
        const QStringList dates = newDocumentDateFields();
        out.recno = insertRow(b, cursor, [&](const store::FieldDef &f) {
            if (text::sameName(f.name, u"docuno"))
                return QVariant(*number);
            if (f.type == FieldType::Date && dates.contains(f.name, Qt::CaseInsensitive))
                return QVariant(today);
            return copiedValue(copy, f.name);
        });
        if (companion)
            companionRecno = insertRow(b, *companion->cursor, [&](const store::FieldDef &f) {
                if (text::sameName(f.name, u"docuno"))
                    return QVariant(*number);
                if (f.name.startsWith(QLatin1String("docuno"), Qt::CaseInsensitive))
                    return QVariant();
                return copiedValue(companion->copy, f.name);
            });
        if (b.commit() == store::LockResult::Refused) {
            out = NewDocument{};
            out.status = NewDocument::Status::LockRefused;
            return out;
        }
        out.docuno = *number;
    } catch (const store::StoreError &e) {
        b.rollback();
        out = NewDocument{};
        out.status = NewDocument::Status::Failed;
        out.error = e.message();
        return out;
    }
    db.noteLocalWrite();
    if (companion) {
        companion->cursor->refresh();
        companion->cursor->go(companionRecno);
    }
    cursor.refresh();
    cursor.go(out.recno);
    return out;
}

}  // namespace

NewDocument addDocument(store::Cursor &cursor, const QDate &today, const QVariantMap &copy)
{
    return addDocumentWith(cursor, today, copy, nullptr);
}

NewDocument addDocument(store::Cursor &cursor, const QDate &today, const QVariantMap &copy,
                        const CompanionRow &companion)
{
    return addDocumentWith(cursor, today, copy, companion.cursor ? &companion : nullptr);
}

qint64 addRowCopy(store::Cursor &cursor, SaveResult *save)
{
    if (!cursor.onRow())
        return 0;
    const QVariantMap values = rowValues(cursor);
    qint64 recno = cursor.append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        cursor.setValue(it.key(), it.value());
    const SaveResult result = saveTable(cursor);
    if (result.saved()) {
        const auto assigned = cursor.lastCommit().assigned.constFind(recno);
        if (assigned != cursor.lastCommit().assigned.cend())
            recno = assigned.value();
        cursor.go(recno);
    }
    if (save)
        *save = result;
    return recno;
}

qint64 yun_input1(store::Cursor &cursor, const TableCommit &commit)
{
    if (!cursor.onRow())
        return 0;
    const QVariantMap values = rowValues(cursor);
    qint64 recno = cursor.append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        cursor.setValue(it.key(), it.value());
    if (commit)
        commit(cursor);
    else
        cursor.commit();
    if (!cursor.hasPending() || !cursor.isPending(recno)) {
        const auto assigned = cursor.lastCommit().assigned.constFind(recno);
        if (assigned != cursor.lastCommit().assigned.cend())
            recno = assigned.value();
    }
    cursor.last();
    return recno;
}

qint64 yun_input2(store::Cursor &cursor)
{
    if (!cursor.onRow())
        return 0;
    const QVariantMap values = rowValues(cursor);
    const qint64 recno = cursor.append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!it.key().toUpper().startsWith(QStringLiteral("DOCUNO")))
            cursor.setValue(it.key(), it.value());
    return recno;
}

QString addRegisterRow(store::Cursor &cursor, const QDate &today)
{
    const std::optional<QString> number = nextDocuno(highestStoredDocuno(cursor), today);
    if (!number)
        return QString();
    cursor.append();
    cursor.setValue(u"docuno", *number);
    if (cursor.hasField(u"cdate"))
        cursor.setValue(u"cdate", today);
    cursor.commit();
    cursor.refresh();
    cursor.locate(QStringLiteral("vmz_prefix(docuno, ?) = 1"), {*number});
    return *number;
}

QStringList storedDocumentNumbers(store::Cursor &cursor)
{
    auto st = cursor.database().backend().prepare(
        QStringLiteral("SELECT vmz_trim(docuno) FROM %1 WHERE _deleted = 0 ORDER BY vmz_trim(docuno), _recno")
            .arg(quoted(cursor.tableName())));
    QStringList numbers;
    while (st->step())
        numbers << text::textOf(st->column(0));
    return numbers;
}

std::optional<int> deleteTextRange(store::Cursor &cursor, const DocumentRange &range)
{
    return deleteRecnos(cursor, recnosWhere(cursor, QStringLiteral("vmz_trim(docuno) BETWEEN ? AND ?"),
                                            {range.lower, range.upper}));
}

std::optional<int> deleteNumericRange(store::Cursor &cursor, const DocumentRange &range)
{
    return deleteRecnos(cursor, recnosWhere(cursor, QStringLiteral("vmz_val(docuno) BETWEEN vmz_val(?) AND vmz_val(?)"),
                                            {range.lower, range.upper}));
}

}  // namespace vmz::documents
