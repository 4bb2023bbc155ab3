#pragma once

#include "mix/mix_import.h"

#include <QList>
#include <QSqlError>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace vmz::store {
class Cursor;
}

// The reads of the customer's and the other vendor's databases and the writes of the rows
// they give into a series of MDESIGN and its MDATA row. Statements are fixed texts, the mix
// number bound. Nothing here shows a window.
namespace vmz::mix {

// Reads md_raw_materials ordered by SCODE: the rows of `mixNo` with SCODE below 10000, or
// every row without `mixNo`. Each row maps the columns of the mapping to their values. False
// on a failed read (`error` set).
bool readCustomerRows(int handle, std::optional<int> mixNo, QList<QVariantMap> *rows, QSqlError *error);

// Reads the 시방배합 rows of 배합구분 1, each with the 규격 of the 규격 row of the same 코드
// (column "규격", null without one), ordered by 코드 as a whole number. False on a failed
// read (`error` set).
bool readMisrRows(int handle, QList<QVariantMap> *rows, QSqlError *error);

struct ImportWrite {
    enum class Status {
        Done,
        LockRefused,  // nothing of the import stored; the cursors hold what they held before
        Failed,       // the database refused a write: nothing stored (`error` says why)
    };
    Status status = Status::Done;
    QString error;
    int rows = 0;  // rows written into the series
};

// A customer import into series `mmsx` of `mdesign` (the MDESIGN cursor) and `mdata` (the
// MDATA cursor of the same database); each cursor's own pending edits are committed first,
// and when they stay pending nothing is imported (LockRefused). With rows, every row of the
// series is deleted and each source row mapped by customerMixRow into a row of its own (one
// mix: a repeated SCODE overwrites the row it made; all mixes: every row its own); the
// series' MDATA rows are replaced by one holding msx and importedSeriesName. All of it is one
// commit under the write lock: a refused lock or a failed write stores nothing of it. Both
// cursors read the tables anew; `mdesign` stays filtered to the series.
ImportWrite storeCustomerMixes(store::Cursor &mdesign, store::Cursor &mdata, const QList<QVariantMap> &rows,
                               const QString &mmsx, int listNumber, CustomerMixKind kind, CustomerImport import);

// The MISR import into series `mmsx` of `mdesign`: deletes every row of the series and
// appends one row per source row mapped by misrMixRow, passing over the next row when it has
// the same 코드 (the pairing with 규격 repeats a row once). The changes stay pending, like the
// form's cell edits, for its next commit. Returns the number of rows appended.
int storeMisrMixes(store::Cursor &mdesign, const QList<QVariantMap> &rows, const QString &mmsx);

}  // namespace vmz::mix
