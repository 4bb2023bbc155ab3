#include "platform/store/table_refill.h"

#include "platform/store/stored_value.h"

namespace vmz::store {

RowSet readRows(Database &db, QAnyStringView table)
{
    const TableDef def = db.definition(table);
    RowSet set;
    set.fields = def.fields;
    QStringList cols;
    for (const FieldDef &f : def.fields)
        cols << quoted(f.name);
    auto st = db.backend().prepare(QStringLiteral("SELECT %1 FROM %2 WHERE _deleted = 0 ORDER BY _recno")
                                       .arg(cols.isEmpty() ? QStringLiteral("_recno") : cols.join(u','),
                                            quoted(def.name)));
    while (st->step()) {
        QVariantList row;
        row.reserve(def.fields.size());
        for (int c = 0; c < def.fields.size(); ++c)
            row << detail::fromStored(def.fields[c], st->column(c));
        set.rows << row;
    }
    return set;
}

void refillTables(Database &target, const QList<Refill> &refills, const std::function<void()> &whileLocked)
{
    // Structures and statements are settled before the lock is taken.
    struct Plan {
        QString deleteSql, insertSql;
        QList<FieldDef> fields;  // of the target, in column order
        QList<int> sourceOf;     // per target field: its column in the row set, or -1
        const RowSet *rows = nullptr;
    };
    QList<Plan> plans;
    for (const Refill &r : refills) {
        const TableDef def = target.definition(r.table);
        Plan p;
        p.fields = def.fields;
        p.rows = &r.rows;
        QStringList cols, marks;
        for (const FieldDef &f : def.fields) {
            cols << quoted(f.name);
            marks << QStringLiteral("?");
            int source = -1;
            for (int i = 0; i < r.rows.fields.size(); ++i) {
                if (r.rows.fields[i].name.compare(f.name, Qt::CaseInsensitive) == 0) {
                    source = i;
                    break;
                }
            }
            p.sourceOf << source;
        }
        p.deleteSql = QStringLiteral("DELETE FROM %1").arg(quoted(def.name));
        p.insertSql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(def.name))
                                     : QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                           .arg(quoted(def.name), cols.join(u','), marks.join(u','));
        plans << p;
    }

    Backend &db = target.backend();
    if (db.inTransaction())
        throw StoreError(QStringLiteral("%1: a transaction is already open").arg(target.name()));
    if (db.beginWrite() == LockResult::Refused)
        throw StoreError(QStringLiteral("%1: lock refused").arg(target.name()));
    try {
        if (whileLocked)
            whileLocked();
        for (const Plan &p : plans) {
            db.execute(p.deleteSql);
            auto insert = db.prepare(p.insertSql);
            for (const QVariantList &row : p.rows->rows) {
                for (int k = 0; k < p.fields.size(); ++k) {
                    const int s = p.sourceOf[k];
                    insert->bind(k + 1, s >= 0 && s < row.size() ? p.fields[k].normalize(row[s]) : p.fields[k].blank());
                }
                insert->run();
                insert->reset();
            }
        }
        if (db.commit() == LockResult::Refused)
            throw StoreError(QStringLiteral("%1: lock refused").arg(target.name()));
    } catch (...) {
        db.rollback();
        throw;
    }
    target.noteLocalWrite();
}

}  // namespace vmz::store
