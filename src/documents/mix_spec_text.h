#pragma once

#include <QString>

// The specification text the mix selector writes into a document's `type` from the mix's
// maximum aggregate size (text, as stored), nominal strength (MPa) and slump (mm):
//   strength below 5:     gmax + "-h" + strength with one decimal in 3 characters + "-" + slump in 3
//   strength exactly 13.5: gmax + "-" + strength with one decimal in 4 characters + "-" + slump in 3
//   any other strength:   gmax + "-" + strength without decimals in 4 characters + "-" + slump in 3
// Numbers are rounded half away from zero to the decimals shown and right-aligned with blanks.
// Examples: ("25", 24, 150) -> "25-  24-150"; ("25", 4.5, 80) -> "25-h4.5- 80";
// ("19", 13.5, 120) -> "19-13.5-120".
namespace vmz::documents {

QString mixSpecificationText(const QString &gmax, double strength, double slump);

}  // namespace vmz::documents
