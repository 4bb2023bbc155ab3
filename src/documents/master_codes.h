#pragma once

#include "platform/store/store.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// Codes of the master tables (GORAE, MAN, JONG, SANJI): texts of decimal digits, zero-filled
// to the table's width ("0001", persons "001").
namespace vmz::documents {

// The next code: the highest numeric value among `codes` (blank and non-numeric codes count
// as 0) plus 1, zero-filled to `width` digits. Empty list: "1" zero-filled. Nothing when the
// next number needs more than `width` digits (after 9999, persons 999).
// Examples: ({}, 4) -> "0001"; ({"001","005","003"}, 3) -> "006"; ({"999"}, 3) -> nothing.
std::optional<QString> nextCode(const QStringList &codes, int width);

struct NewCode {
    enum class Status {
        Added,        // committed; the cursor stands on the new row
        LockRefused,  // nothing added
        Full,         // the highest code is the widest there is; nothing added
        Failed,       // the database failed; nothing added
    };
    Status status = Status::Added;
    QString code;
    qint64 recno = 0;
    QString error;
};

// Adds a master row with the next code in one write transaction: the lock is taken first,
// the codes of the stored rows that are not deleted are read under it (so two workstations
// never obtain one code), the row is inserted with `code` and `values` (field -> value) and
// committed. The cursor's own pending edits are left pending. Afterwards the cursor is
// re-read and stands on the new row.
NewCode addMasterCode(store::Cursor &master, int width, const QVariantMap &values = {});

}  // namespace vmz::documents
