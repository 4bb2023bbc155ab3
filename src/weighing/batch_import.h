#pragma once

#include "documents/shipment_input.h"

#include <QDate>

namespace vmz::store {
class Session;
}

namespace vmz::weighing {

// 동하중데이타입력 over `session`: the ticked rows of tbp1_data (table slot 80) become one new
// row of the open weighing document in table slot 1 (DONG, DONGJ, DONGSIN): a copy of the
// current row (msx, bp, the tester, limits and divisions kept) with importedBatchFields()
// (the monitor values on a form whose finame begins with DONGSIN; slug where the table has
// it), numbered inside the locked append by the first ticked row's date (addImportedDocument:
// the day's count + 1, one above the day's highest when that is taken). Every tick is
// cleared and the batch grid's pointer goes back to 현레코드위치3 whatever happens. No tick:
// nothing added, nothing told. Done: 현레코드위치 the new row, sslug its sludge, " 데이타
// 입력 완료!". A refused lock adds nothing and tells "저장 대기"; a day holding 99 documents
// adds nothing and says so. `tdate` is the open document's date, which the new row does not take.
void 동하중데이타입력(store::Session &session, const QDate &tdate);

// What a batch-record input tells when it ends, under the title "계량값입력": done, a day
// whose numbers are all used, or a refused lock (nothing added, to be tried again).
void tellBatchInput(documents::InputResult::Status status);

// Installs it as the batch page's dynamic-load input.
void installBatchImport();

}  // namespace vmz::weighing
