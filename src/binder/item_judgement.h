#pragma once

#include <QList>
#include <QString>

#include <functional>

// The item judgement of the binder acceptance tests: a measured value against its limit,
// each form's items given as a table of data.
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

// When an item is judged at all; otherwise it keeps the form's blank text.
enum class JudgedWhen {
    Always,
    NonZero,   // a value of exactly 0 is blank
    Positive,  // a value of 0 or less is blank
};

struct ItemRule {
    Sense sense = Sense::AtLeast;
    JudgedWhen when = JudgedWhen::NonZero;
};

// The verdict of one item: `blank` when the rule does not judge `value`, otherwise kNoGood
// when the value is on the failing side of the limit and kGood when it is not (a value
// equal to its limit passes in either direction).
QString judgeItem(double value, double limit, const ItemRule &rule, const QString &blank, double upper = 0);

// The overall verdict: kNoGood when any verdict is kNoGood, else kGood (blanks pass).
QString overallVerdict(const QList<QString> &verdicts);

// One item of a form's item table: its rule and the value and limit of a document.
struct ItemCase {
    ItemRule rule;
    double value = 0;
    double limit = 0;
    double upper = 0;  // Sense::Within
};
struct ItemVerdicts {
    QList<QString> verdicts;  // in item order
    QString overall;
};
// Every item judged in order (judgeItem), and the overall verdict.
ItemVerdicts judgeItems(const QList<ItemCase> &items, const QString &blank);

// One row of a form's item table: the measured field, the limit column(s) of the limit row
// and the rule.
struct ItemDef {
    const char *field;
    const char *limitColumn;
    ItemRule rule;
    const char *upperColumn = nullptr;  // Sense::Within
};
using NumberOf = std::function<double(const QString &name)>;
// The items of `defs` judged with their values (by field) and limits (by column).
ItemVerdicts judgeDefs(const QList<ItemDef> &defs, const NumberOf &value, const NumberOf &limit, const QString &blank);

}  // namespace vmz::binder
