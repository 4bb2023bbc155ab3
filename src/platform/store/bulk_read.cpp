/*
 * Runs one SELECT over a table's undeleted rows and hands each to a callback, converting a field
 * only when the callback asks for it.
 */
#include "platform/store/bulk_read.h"

#include "platform/store/stored_value.h"

namespace vmz::store {

qint64 StoredRow::recno() const
{
    return st_.column(0).toLongLong();
}

QVariant StoredRow::value(int field) const
{
    // Column 0 holds the record number, so field 0 is column 1.
    return detail::fromStored(*fields_[field], st_.column(field + 1));
}

void readRows(Database &db, QAnyStringView table, const QStringList &fields, const QString &condition,
              const QVariantList &params, const std::function<void(const StoredRow &row)> &visit)
{
    const TableDef def = db.definition(table);
    QStringList cols{QStringLiteral("_recno")};
    QList<const FieldDef *> typed;
    for (const QString &name : fields) {
        const FieldDef *f = def.field(name);
        if (!f)
            throw StoreError(QStringLiteral("no field %1 in %2").arg(name, def.name));
        cols << quoted(f->name);
        // Points into `def`, which must outlive the loop below.
        typed << f;
    }
    // The parentheses keep an OR inside the condition from letting deleted rows through.
    auto st = db.backend().prepare(QStringLiteral("SELECT %1 FROM %2 WHERE _deleted = 0%3 ORDER BY _recno")
                                       .arg(cols.join(u','), quoted(def.name),
                                            condition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(condition)));
    st->bindAll(params);
    // One object serves all rows and reads the statement's current one, so `visit` must not keep
    // it.
    const StoredRow row(*st, typed);
    while (st->step())
        visit(row);
}

}  // namespace vmz::store
