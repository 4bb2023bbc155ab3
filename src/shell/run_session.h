#pragma once

#include "platform/store/session.h"

// The table session of the run: the databases DB_OPEN opens and every table slot of the
// program (1 the work form's table, 2 GORAE ... 88 PP). One per run, single-threaded.
namespace vmz::shell {

store::Session &session();

// Closes every slot (pending edits dropped) and every database of the run's session.
void closeSession();

}  // namespace vmz::shell
