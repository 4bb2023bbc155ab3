#pragma once

#include <QString>

// The published version number of the program, read from an address of the update server.
namespace vmz::net {

// GETs `url` (http or https only) and returns the number its answer begins with (leading
// blanks skipped, "14.01\n" gives 14.01). Returns 0 for an empty or other address, a server
// that does not answer within `timeoutSeconds` (at least 1), an HTTP error, an answer that
// does not begin with a number, or a number that is not positive. Blocks the caller, running
// the event loop meanwhile; at most the first 4 KiB of the answer are read.
double publishedVersion(const QString &url, int timeoutSeconds);

}  // namespace vmz::net
