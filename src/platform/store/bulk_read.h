#pragma once

#include "platform/store/database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

// A table's stored rows read at once, in one statement, for work over thousands of them
// (a period's inspections): no cursor, and a value converted only when asked for.
namespace vmz::store {

// One row of readRows: the record number and the values of the fields read, each converted
// from its stored form to the field's type, as a cursor gives it, only when asked.
class StoredRow {
public:
    StoredRow(const Statement &st, const QList<const FieldDef *> &fields) : st_(st), fields_(fields) {}
    qint64 recno() const;
    // The value of the `field`-th field read.
    QVariant value(int field) const;

private:
    const Statement &st_;
    const QList<const FieldDef *> &fields_;
};

// Reads the rows not deleted of `table` for which `condition` holds (SQL over the table's
// fields from the program's own text, values only as "?" bound from `params`; empty: every
// row), in record order: `visit` gets each row in turn. Throws StoreError for a field the
// table lacks or a read that fails.
void readRows(Database &db, QAnyStringView table, const QStringList &fields, const QString &condition,
              const QVariantList &params, const std::function<void(const StoredRow &row)> &visit);

}  // namespace vmz::store
