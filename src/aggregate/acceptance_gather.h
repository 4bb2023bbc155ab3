#pragma once

#include "aggregate/attached_tests.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

namespace vmz::store {
class Cursor;
class Database;
class Session;
}  // namespace vmz::store

// The gathering of an acceptance summary's attached tests (`data_load`): for each test
// table of the summary kind, the first document of the lot, and the values it gives the
// summary's fields, or the "no document" values.
namespace vmz::aggregate {

struct GatheredField {
    QString field;   // the summary's field
    QVariant value;
};

// The record number of the first row, in the table's physical order, whose trimmed number
// begins with the trimmed `summaryNumber` (testNumberBelongs); 0 when none, and for an
// empty number, which belongs to no lot. The pointer is left on it (or at eof).
qint64 firstDocumentOf(store::Cursor &table, QStringView summaryNumber);

// Reads the test tables of `kind` from `database`, each opened shared in a free table slot
// of `session` (under an alias of its own, so a table open elsewhere stays as it is) and
// closed again; none is created. Returns the fields the lot's documents give, in the order
// of the tables. A test without a document of the lot (or without its table) gives nothing:
// what the summary holds for it, typed or gathered before, stays; its table is added to
// `missing`. A fine lot without a YUHAE document takes its clay lumps (JUMTO1, JUMTO2) from
// JUMTO and its 0.08 mm (TONG1, TONG2 from NO2001, NO2002, to 1 decimal) from NO200 by the
// same rule; `missing` then names whichever of the two has none, or YUHAE when both have none.
QList<GatheredField> gatherAttachedTests(store::Session &session, store::Database &database, SummaryKind kind,
                                         QStringView summaryNumber, QStringList *missing = nullptr);

// The name the status bar gives a test table ("입도" for NEWGR5), for the tests not found.
QString gatheredTestName(QStringView table);

// The organic result a YUGI document gives: "연함" for "1", "진함 " (with its blank) for
// "2", and "측정 안함 " for anything else, as for a lot without that document.
QString organicResultOf(QStringView yugi1);

}  // namespace vmz::aggregate
