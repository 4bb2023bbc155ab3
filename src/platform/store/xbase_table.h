#pragma once

#include "platform/store/field.h"

#include <QList>
#include <QString>
#include <QVariantList>

// A reader of xBase tables (.dbf) as earlier installations of the program stored them,
// after the published layout: a 32-byte header (version byte, record count, header and
// record lengths), 32-byte field descriptors ended by 0x0D, then fixed-width records, each
// led by its deleted flag ('*' deleted, ' ' kept). Memo fields point into a memo file of
// the same name beside it: FoxPro's .fpt (blocks with a type and a length, big-endian) or
// dBASE's .dbt (dBASE III blocks ended by 0x1A, dBASE IV blocks with a length). Texts are
// CP949. Nothing is ever written.
namespace vmz::store {

struct XbaseTable {
    // The fields the reader gives values of, typed as the table engine stores them:
    // C -> Character (its width), N and F -> Numeric (width, decimals), D -> Date,
    // L -> Logical, M -> Memo, I -> Integer. Fields of other types are left out.
    QList<FieldDef> fields;
    // The records not deleted, in file order; values in the order of `fields`:
    // Character texts without their trailing blanks, Numeric double (a blank field 0),
    // Date QDate (blank: null QDate), Logical bool (T, t, Y, y true), Memo text (a block
    // number of 0 or blank: ""), Integer qlonglong.
    QList<QVariantList> rows;
    int deletedRows = 0;  // records skipped for their deleted flag
};

// Reads the table of `dbfPath` whole. Throws StoreError for a file that is missing, too
// short or not an xBase table, and for memo fields whose memo file is missing or too short.
XbaseTable readXbaseTable(const QString &dbfPath);

// The memo file beside `dbfPath` (same name, extension .fpt or .dbt in any letter case);
// empty when there is none.
QString xbaseMemoFile(const QString &dbfPath);

}  // namespace vmz::store
