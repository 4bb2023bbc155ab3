#pragma once

namespace vmz::text {

// Makes the process run under a UTF-8 locale before Qt, unixODBC or any driver starts:
// under the C locale they mangle Korean text and statements. A locale the environment
// already sets to UTF-8 is kept; otherwise LC_ALL becomes C.UTF-8. Returns whether the
// process locale is UTF-8 afterwards. Call it first in main(), before QApplication.
bool ensureUtf8Locale();

}  // namespace vmz::text
