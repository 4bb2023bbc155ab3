#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QString>
#include <QStringView>

// The queries of the past-results popup (`list_data`): which rows and which columns are
// shown for a test title. Plain data, no table access.
namespace vmz::documents {

struct PastResultsColumn {
    enum class Source {
        Field,     // the value of `field`
        Zero,      // the number 0 in every row
        Customer,  // the trimmed `nap`, right-aligned in 20 characters (its last 20 when longer)
        CustomerBytes,  // `nap` without any blank, right-aligned in 20 CP949 bytes (customerSourceText)
    };
    QString header;  // the column name the popup shows
    QString field;   // for Source::Field
    Source source = Source::Field;
};

struct PastResultsQuery {
    // Empty: the table selected by the caller. Otherwise a table of the test database
    // ("CUNIT", "XBAR"), restricted to the rows whose `tdate` equals the `tdate` of the
    // current row of the open form's table.
    QString table;
    QList<PastResultsColumn> columns;
};

// What the popup shows: column names and the rows' values, in stored order.
struct PastResultsRows {
    QStringList columns;
    QList<QVariantList> rows;
    QList<qint64> recnos;  // the record number of each row in the table it was read from
    QString table;         // that table's name
};

// Which title table a list reads: the popup's, or the older list's, which knows the sand
// chloride test YUM too and shows the customer by CP949 bytes (Source::CustomerBytes).
enum class PastResultsTitles { Popup, Older };

// The query of the first known title text found anywhere inside `title` ("골 재 밀 도 시 험 "
// finds the density query); nullptr for a title no query knows.
const PastResultsQuery *pastResultsQuery(QStringView title, PastResultsTitles titles = PastResultsTitles::Popup);

// The "납품처" column text: ("ABC") -> 17 blanks and "ABC"; a longer name keeps its last 20
// characters.
QString customerColumnText(QStringView nap);

// The older list's "납품처": `nap` with every blank removed, right-aligned in 20 CP949 bytes;
// a longer name loses its first bytes, never half a Hangul character ("가나" -> 16 blanks
// and "가나").
QString customerSourceText(QStringView nap);

}  // namespace vmz::documents
