#pragma once

#include "mix/mix_import.h"
#include "platform/net/odbc_link.h"

#include <functional>


// The imports behind the lookup form's hidden buttons: one customer mix ("배합저장"), all
// customer mixes ("일괄저장") and the other vendor's mixes (right click on "배합저장"). They
// replace the mixes of the series in view (mmsx) in MDESIGN (table slot 50) and, for the
// customer's, the series' MDATA row (table slot 54); they ask and tell through the shell's
// prompter and show the error details box for a failed read. `refresh` (may be empty) is
// run where the form refreshes its grid: after the rows are stored, before the closing
// message.
namespace vmz::mix {

using Refresh = std::function<void()>;

// The customer's data source from the settings ([customer_mixes]).
net::OdbcLogin customerLogin();
// The other vendor's database MISR on the plant's SQL Server, with the plant server's own
// login (the test server in test mode).
net::OdbcLogin misrLogin();

// 케스트린연결: connects to the customer's database; sets kestrinHandle and kestchk (0
// connected, 1 failed) and shows "케스트린 배합 DB 연결 실패" itself. Returns the handle, 0 on
// failure.
int 케스트린연결(const net::OdbcLogin &login = customerLogin());

// "배합저장": customer mix `listNumber` (1 to 15) of `kind` into the series in view.
void importCustomerMix(int listNumber, CustomerMixKind kind, const Refresh &refresh,
                       const net::OdbcLogin &login = customerLogin());
// "일괄저장": every customer mix into the series in view; `listNumber` names the rows.
void importAllCustomerMixes(int listNumber, const Refresh &refresh, const net::OdbcLogin &login = customerLogin());
// Right click on "배합저장": the other vendor's mixes of kind 1 into the series in view;
// the changes stay pending like cell edits.
void importMisrMixes(const Refresh &refresh, const net::OdbcLogin &login = misrLogin());

// Sets the lookup form's import hooks to the three imports above.
void installMixImports();

}  // namespace vmz::mix
