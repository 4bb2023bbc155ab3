#pragma once

#include "documents/past_results.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

class QWidget;

namespace vmz::store {
class Session;
}

namespace vmz::documents {

// The rows and column names the past-results popup shows for `title`, read from the
// session's selected table (or CUNIT / XBAR of ZNQC_KDBF on the current row's test date of
// table slot 1), in stored order, deleted rows left out, each with its record number. An
// unknown title gives no rows.
PastResultsRows pastResultsRows(store::Session &session, const QString &title,
                                PastResultsTitles titles = PastResultsTitles::Popup);

// The row the user took from a pick window: the values as listed, under the list's column
// names, and the row's record number in the table it was read from (0 when the list was
// not read from a table).
struct ListedRow {
    QStringList columns;
    QVariantList values;
    qint64 recno = 0;
    // The value under the column named `column`; invalid for a column the list lacks.
    QVariant value(const QString &column) const;
};

// Whether Esc (only Esc) cancels a pick window. Without it every way of closing the window
// takes the row the user stands on.
enum class PickCancel { No, OnEscape };

// A modal pick window of 600 by 400 named "list_data", caption `title`, one grid "결과" of
// `rows` (dates shown YYYY.MM.DD), standing on the first row. Closing it (the title bar,
// Enter, a double click) takes the row the user stands on; Esc cancels when `cancel` says
// so. Returns that row's index in `rows`, nothing for an empty list or a cancel.
std::optional<int> pickListedRow(const QString &title, const PastResultsRows &rows, QWidget *parent,
                                 PickCancel cancel = PickCancel::No);

// `list_data`: shows the popup of `title` (pickListedRow, no cancel) and moves the table
// that was selected to the chosen row: the listed row itself when the list was read from
// that table (where several rows share a document number, as chart rows do), otherwise
// the first row, in its order, whose document number begins with the chosen "서류번호".
// Returns the chosen row. With no rows the table stands past its last row and nothing is
// returned.
std::optional<ListedRow> list_data(store::Session &session, const QString &title, QWidget *parent);

}  // namespace vmz::documents
