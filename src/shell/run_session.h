#pragma once

#include "platform/store/session.h"

// The table session of the run: the databases DB_OPEN opens and every table slot of the
// program (1 the work form's table, 2 GORAE ... 88 PP). One per run, single-threaded. The
// slots the program opens tables in by number are its fixed slots (kFixedSlots): a table
// opened in "a free slot" never lands in one of them.
namespace vmz::shell {

// 1 the work form's table; 2 to 6 the masters (GORAE, MAN, JONG, SANJI, L_CONTROL, the lot
// list); 7 to 9 the curve tables, the water-density look-up, the print working copy and
// the chart rows; 19 and 26 the blend forms' spare curve and import; 20 the unit weights;
// 40 the print settings SEO; 50 to 64 the mix tables; 80 the batch pages; 88 PP; 99 the
// extract of an attached test.
QList<int> fixedSlots();

store::Session &session();

// Closes every slot (pending edits dropped) and every database of the run's session.
void closeSession();

}  // namespace vmz::shell
