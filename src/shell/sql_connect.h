#pragma once

// Connections to the plant's SQL Server.
namespace vmz::shell {

// Start-up step after the data folder is fixed: sets server_name, cdb_name, uid and pwd
// from the installation settings, then opens the shipping, quality and sales connections
// into nhnd, nhnd1 and nhnd2 (0 or less: not connected). A failed connection shows its
// message and the next one is tried.
void sql_연결();

}  // namespace vmz::shell
