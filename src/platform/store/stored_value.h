#pragma once

#include "platform/store/field.h"

#include <QDate>
#include <QVariant>

// How field values look in the SQLite columns (engine-internal).
namespace vmz::store::detail {

// The typed value of a stored column: Character/Memo QString (NULL -> ""), Numeric double
// (NULL -> 0), Integer qlonglong, Date QDate from ISO text (NULL -> empty date), Logical
// bool.
inline QVariant fromStored(const FieldDef &f, const QVariant &raw)
{
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo:
        return raw.isValid() ? raw.toString() : QString();
    case FieldType::Numeric:
        return raw.isValid() ? raw.toDouble() : 0.0;
    case FieldType::Integer:
        return raw.isValid() ? raw.toLongLong() : qlonglong(0);
    case FieldType::Date:
        return raw.isValid() ? QDate::fromString(raw.toString(), Qt::ISODate) : QDate();
    case FieldType::Logical:
        return raw.isValid() ? raw.toLongLong() != 0 : false;
    }
    return raw;
}

}  // namespace vmz::store::detail
