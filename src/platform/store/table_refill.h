#pragma once

#include "platform/store/database.h"
#include "platform/store/field.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

// Tables of a database refilled with rows read from elsewhere (another database, an older
// table file), all of them in one write transaction.
namespace vmz::store {

// Rows by field: the values of each row in the order of `fields`, typed as those fields
// store them.
struct RowSet {
    QList<FieldDef> fields;
    QList<QVariantList> rows;
};

// The rows of `table` in `db` that are not deleted, in record order. Throws StoreError when
// the table does not exist.
RowSet readRows(Database &db, QAnyStringView table);

struct Refill {
    QString table;  // a table of the target database
    RowSet rows;
};

// In one transaction under the write lock of `target`: runs `whileLocked` (before anything
// is written: a consistent moment to copy the file), then empties each table of `refills`
// completely, deleted rows included, and appends the rows of its set. Values go into the
// field of the same name (case-blind), converted and cut as by FieldDef::normalize; fields
// the set lacks stay empty, values of fields the table lacks are dropped. All or nothing:
// a refused lock, a missing table, or an error in `whileLocked` throws StoreError (or the
// callback's exception) and leaves every table as it was.
void refillTables(Database &target, const QList<Refill> &refills, const std::function<void()> &whileLocked = {});

}  // namespace vmz::store
