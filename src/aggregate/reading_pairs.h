#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

namespace vmz::documents {
class TestForm;
}  // namespace vmz::documents

// Checks the aggregate test forms declare on their reading boxes (documents::BoxBinding::
// checkedBy): a value typed into one box of a pair that would contradict the other box of the
// current document is refused, the message naming both boxes.
namespace vmz::aggregate {

using ReadingCheck = std::function<QString(const QString &typed)>;

// Two readings of one specimen: `upper` (a before-test mass, a saturated mass, a filled
// container) is never below `lower` (the after-test mass, the oven-dry mass, the empty
// container) while `upper` is weighed (above 0). Captions are those beside the boxes.
struct ReadingPair {
    QString upperField;
    QString upperCaption;
    QString lowerField;
    QString lowerCaption;
    QString unit = QStringLiteral("g");
    int decimals = 1;  // places the message shows
};

// The check of the upper box: refuses a typed value above 0 below the stored lower reading.
ReadingCheck upperCheck(documents::TestForm &form, const ReadingPair &pair);
// The check of the lower box: refuses a typed value above the stored upper reading.
ReadingCheck lowerCheck(documents::TestForm &form, const ReadingPair &pair);
// A box in two pairs (a tested mass below its fraction's mass and above its soft stones):
// the first refusal of `checks`, "" when none refuses.
ReadingCheck allOf(std::initializer_list<ReadingCheck> checks);

// The check of a limit box in percent: refuses a limit above 100 ("기 준 120 % 은(는) 100 % 를
// 넘을 수 없습니다."); the box takes no sign, so no limit is negative.
ReadingCheck percentLimitCheck(const QString &caption);

// The number a typed text reads as (its leading number, thousands commas aside).
double typedNumber(const QString &typed);

}  // namespace vmz::aggregate
