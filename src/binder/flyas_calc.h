#pragma once

#include <QList>
#include <QString>

// The judgement of the fly-ash acceptance test: nineteen typed properties against the limit
// row of the fly-ash kind.
namespace vmz::binder {

// One item: its measured field, the limit column it is judged against and its direction.
struct FlyasItem {
    const char *field;
    const char *limitColumn;
    bool atLeast;  // false: must not exceed the limit
};
// Items 1 to 19 in order.
const QList<FlyasItem> &flyasItems();

struct FlyasResult {
    QList<QString> verdicts;  // PAN1-PAN19: kGood, kNoGood or "" when not judged
    QString overall;          // JP
};

// Each item is judged only above 0; a value equal to its limit passes either way.
FlyasResult judgeFlyas(const QList<double> &values, const QList<double> &limits);

}  // namespace vmz::binder
