#include "documents/share_rule.h"

namespace vmz::documents {

QString shareProblem(double value, const QString &name, const QString &typed)
{
    if (value >= 0 && value <= 100)
        return {};
    return QStringLiteral("%1: 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 %2).").arg(name, typed.trimmed());
}

}  // namespace vmz::documents
