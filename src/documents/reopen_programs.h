#pragma once

#include "documents/shipment_source.h"

#include <QList>

namespace vmz::store {
class Session;
}

// Two programs that no screen calls: a bare reopening of the open form's table and the day's
// shipping invoices. They are kept callable by name for whatever step needs them.
namespace vmz::documents {

// `form1_load`: opens the table `finame` of ZNQC_KDBF in table slot 1 (shared, table
// buffering), runs `gul` (through documentHooks().printSettings when printing has installed
// it), goes to the last row, sets `ddocuno` and `현레코드위치`, and opens the master tables
// (`sdbf_open`). Unlike `form_load` it builds no order on the document number and does not
// widen `tno`. Throws StoreError when the table cannot be opened.
void form1_load(store::Session &session);

// `form_출하현황`: the shipping invoices of the date `tdate` of the current row of slot 1 and
// the corporation code, whose state `chek` is neither 1 nor 5, ordered by time, kept in
// invoiceCursor() (the run's `t1_chul` of invoice rows). No open row of slot 1 reads nothing.
// The shipping server not connected gives an empty cursor and the notice of the reading.
PlantRead form_출하현황(store::Session &session);

// The invoice rows `form_출하현황` read last.
const QList<InvoiceRow> &invoiceCursor();

}  // namespace vmz::documents
