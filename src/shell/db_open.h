#pragma once

// Opening of the shared data folder's databases at start.
namespace vmz::shell {

// Start-up step after the server connections: outside test mode replaces sha_d by the
// server share (forceServerShare, unless it lies on drive C), then resets the chart scratch
// tables, opens the databases and the fixed table slots, refreshes the delivered test
// tables and writes the column map PP. A failing action raises an error, which the error
// trap reports; the step goes on with the next action.
void DB_OPEN();

}  // namespace vmz::shell
