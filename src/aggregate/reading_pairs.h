#pragma once

#include "documents/reading_checks.h"

#include <QString>

#include <initializer_list>

// The pairs of readings the aggregate test forms check on their boxes (documents::BoxBinding::
// checkedBy) through the shared order checks (documents/reading_checks.h): a value typed into
// one box of a pair that would contradict the other box of the current document is refused,
// the message naming both boxes.
namespace vmz::aggregate {

using documents::ReadingCheck;

// Two readings of one specimen: `upper` (a before-test mass, a saturated mass, a filled
// container) is never below `lower` (the after-test mass, the oven-dry mass, the empty
// container). Captions are those beside the boxes.
struct ReadingPair {
    QString upperField;
    QString upperCaption;
    QString lowerField;
    QString lowerCaption;
    QString unit = QStringLiteral("g");
};

// The check of the upper box: refuses a typed value below the stored lower reading.
inline ReadingCheck upperCheck(documents::TestForm &form, const ReadingPair &pair)
{
    return documents::orderCheck(form, {pair.upperField, pair.upperCaption, pair.unit},
                                 {pair.lowerField, pair.lowerCaption, pair.unit}, false);
}
// The check of the lower box: refuses a typed value above the stored upper reading.
inline ReadingCheck lowerCheck(documents::TestForm &form, const ReadingPair &pair)
{
    return documents::orderCheck(form, {pair.lowerField, pair.lowerCaption, pair.unit},
                                 {pair.upperField, pair.upperCaption, pair.unit}, true);
}

}  // namespace vmz::aggregate
