#pragma once

#include <QString>

#include <functional>

// Readings a form generates from random numbers never pass for measured ones: the document
// records that it holds them (a numeric field of its table, FormSpec::generatedField, not 0),
// the form marks them, and every print of such a document carries kGeneratedNotice through
// the print value kGeneratedVariable. All random numbers come from one source, which tests
// replace so that what is generated is known.
namespace vmz::documents {

// A uniform random number in [0, 1).
using UniformSource = std::function<double()>;

// The next number of the installed source (by default the system's random generator).
double uniformRandom();
// Installs `source`; an empty function puts the default back.
void setUniformSource(UniformSource source);
// The installed source, to hand to a computation that draws several numbers.
UniformSource uniformSource();

// Printed on the page of a document holding generated values.
inline const QString kGeneratedNotice = QStringLiteral("※ 생성값 포함");
// The print value the layouts print: kGeneratedNotice or "".
inline const QString kGeneratedVariable = QStringLiteral("생성값");

}  // namespace vmz::documents
