#pragma once

#include "documents/item_verdict.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The item judgement of the binder acceptance tests: a measured value against its limit,
// each form's items given as a table of data. An item is judged only when it was measured
// and its limit is given; a document's overall verdict waits for every item with a limit
// (documents/item_verdict.h).
namespace vmz::binder {

// The verdict words (the shell's `good` and `nogood`).
inline const QString kGood = QStringLiteral("합  격");
inline const QString kNoGood = QStringLiteral("불합격");

enum class Sense {
    AtLeast,  // "이상": fails below the limit
    AtMost,   // "이하": fails above the limit
    Within,   // "이내": fails outside [limit, upper]
    Between,  // "초과" and "미만": fails unless strictly between limit and upper
};

// Which values count as measured; a value that is not is never judged (its 0 is the 0 of a
// box nobody filled).
enum class JudgedWhen {
    NonZero,   // a value of exactly 0 was not measured
    Positive,  // a value of 0 or less was not measured
};

struct ItemRule {
    Sense sense = Sense::AtLeast;
    JudgedWhen when = JudgedWhen::NonZero;
};

// A limit of the limit row: nullopt where the row leaves it blank (or there is no row).
using Limit = std::optional<double>;

// The state of one item: measured by its rule, limited when `limit` (and `upper` for Within
// and Between) is given, and then passed unless the value lies on the failing side (a value
// equal to its limit passes in either direction).
documents::ItemState itemState(double value, Limit limit, const ItemRule &rule, Limit upper = {});
// The words of a state: kGood, kNoGood, documents::kNoLimitWord or the form's `blank`.
QString itemWord(documents::ItemState state, const QString &blank);
// itemWord(itemState(...)).
QString judgeItem(double value, Limit limit, const ItemRule &rule, const QString &blank, Limit upper = {});

// One item of a form's item table: its rule and the value and limits of a document.
struct ItemCase {
    ItemRule rule;
    double value = 0;
    Limit limit;
    Limit upper;  // Sense::Within and Sense::Between
};
struct ItemVerdicts {
    QList<QString> verdicts;  // in item order
    // kNoGood as soon as an item failed, kGood once every item with a limit passed, else "".
    QString overall;
};
// Every item judged in order, and the overall verdict; without the limit row of the kind
// (`rowFound` false) the document is never passed (documents::limitRowState).
ItemVerdicts judgeItems(const QList<ItemCase> &items, const QString &blank, bool rowFound = true);

// One row of a form's item table: the measured field, the limit column(s) of the limit row
// and the rule.
struct ItemDef {
    const char *field;
    const char *limitColumn;
    ItemRule rule;
    const char *upperColumn = nullptr;  // Sense::Within
};
using NumberOf = std::function<double(const QString &name)>;
using LimitOf = std::function<Limit(const QString &column)>;
// The items of `defs` judged with their values (by field) and limits (by column).
ItemVerdicts judgeDefs(const QList<ItemDef> &defs, const NumberOf &value, const LimitOf &limit, const QString &blank,
                       bool rowFound = true);

}  // namespace vmz::binder
