#pragma once

struct sqlite3;

// The text helpers as SQL functions, registered on every connection the engine opens:
//   vmz_trim(x)          x without leading and trailing blanks ('' for NULL)
//   vmz_rtrim(x)         x without trailing blanks
//   vmz_prefix(a, b)     1 when text a begins with text b (the forms' comparison), else 0
//   vmz_val(x)           the number x begins with ("12.5kg" -> 12.5, "abc" -> 0)
//   vmz_last(x, recno)   aggregate: x of the row with the highest recno of the group
namespace vmz::store {

// Returns false when SQLite refuses a registration.
bool registerSqlFunctions(sqlite3 *db);

}  // namespace vmz::store
