#pragma once

#include "documents/past_results.h"

#include <QString>

class QWidget;

namespace vmz::store {
class Session;
}

namespace vmz::documents {

// The rows and column names the past-results popup shows for `title`, read from the
// session's selected table (or CUNIT / XBAR of ZNQC_KDBF on the current row's test date of
// table slot 1), in stored order, deleted rows left out. An unknown title gives no rows.
PastResultsRows pastResultsRows(store::Session &session, const QString &title);

// `list_data`: shows the popup (a modal window of 600 by 400 named "list_data", caption
// `title`, one grid) and moves the table that was selected to the first row, in its order,
// whose document number begins with the "서류번호" of the row the user stood on when closing
// (the first row when they did not move). With no rows the table stands past its last row.
void list_data(store::Session &session, const QString &title, QWidget *parent);

}  // namespace vmz::documents
