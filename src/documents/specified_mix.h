#pragma once

#include <QString>

namespace vmz::store {
class Cursor;
class Session;
}  // namespace vmz::store

// The specified-mix lookup of the test documents: the mix of a document's series `msx` and
// mix code `sno` among the specified mixes MDESIGN of table slot 50.
namespace vmz::documents {

// Selects table slot 50, filters it to the rows whose series has the numeric value of `msx`
// ("1" finds "001"; a blank series finds the rows of series 0), and goes to the first row in
// the present order whose `code` equals `sno`. Returns whether one was found; when not, the
// table stands at its end, where every field reads as zero or blank. The filter stays set;
// the caller selects its own table again. Throws StoreError when slot 50 is empty.
bool findSpecifiedMix(store::Session &session, const QString &msx, double sno);

// The mixes of table slot 50 after findSpecifiedMix (for reading the found row).
store::Cursor &specifiedMixes(store::Session &session);

}  // namespace vmz::documents
