#include "documents/limit_rule.h"

#include "documents/share_rule.h"

#include <QRegularExpression>

namespace vmz::documents {

bool readLimitNumber(const QString &text, double *value, bool grouped)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    static const QRegularExpression thousands(QStringLiteral("^\\s*[-+]?\\d{1,3}(,\\d{3})+(\\.\\d*)?\\s*$"));
    if (!plain.match(text).hasMatch() && !(grouped && thousands.match(text).hasMatch()))
        return false;
    *value = text.trimmed().remove(QLatin1Char(',')).toDouble();
    return true;
}

QString limitProblem(const LimitRule &rule, const QString &name, const QString &typed, const QString &partnerText,
                     const QString &partnerName)
{
    const QString shown = typed.trimmed();
    if (shown.isEmpty() || !rule.number)
        return {};
    double value = 0;
    // Worded as a reading's refusal is ("<name>: … (입력한 값 …)."): one form of words for every box.
    if (!readLimitNumber(shown, &value, rule.grouped))
        return QStringLiteral("기준치 %1: 숫자만 입력할 수 있습니다 (입력한 값 %2).").arg(name, shown);
    if (value < 0 && !rule.signedLimit)
        return QStringLiteral("기준치 %1: 음수는 입력할 수 없습니다 (입력한 값 %2).").arg(name, shown);
    if (rule.percent)
        if (QString problem = shareProblem(value, QStringLiteral("기준치 ") + name, shown); !problem.isEmpty())
            return problem;
    double other = 0;
    if (rule.bound == LimitRule::Bound::Single || !readLimitNumber(partnerText, &other, rule.grouped))
        return {};
    const QString otherShown = partnerText.trimmed();
    if (rule.bound == LimitRule::Bound::Lower && value > other)
        return QStringLiteral("기준치 %1 %2 이(가) %3 %4 보다 큽니다.").arg(name, shown, partnerName, otherShown);
    if (rule.bound == LimitRule::Bound::Upper && value < other)
        return QStringLiteral("기준치 %1 %2 이(가) %3 %4 보다 작습니다.").arg(name, shown, partnerName, otherShown);
    return {};
}

}  // namespace vmz::documents
