#pragma once

#include <QString>

namespace vmz::store {
class Cursor;
class Session;
}  // namespace vmz::store

namespace vmz::documents {

// The specified mix of a document (series `series`, mix code `code`) among the specified
// mixes MDESIGN, which start-up holds open in table slot 50: the slot is filtered to the
// rows whose `msx` has the numeric value of `series` ("1" and "001" are one series), and the
// first row, in the order the slot has at that moment, whose `code` equals `code` is taken.
// The filter stays set and the pointer on that row (past the end when there is none), for
// the next user of the slot. Returns the cursor standing on the row, or nullptr when the
// series holds no such code or MDESIGN is not open.
store::Cursor *lookUpSpecifiedMix(store::Session &session, const QString &series, double code);

}  // namespace vmz::documents
