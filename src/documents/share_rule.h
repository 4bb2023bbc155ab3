#pragma once

#include <QString>

namespace vmz::documents {

// What is wrong with `value` as a share of a whole in per cent (a sand's share of the fine
// aggregate, a sand-aggregate ratio, a percentage limit), told as the entry `name` with the
// text the user typed; "" from 0 to 100. The number check of its box goes first.
// Example: (150, "S1 사용량(%)", "150") ->
// "S1 사용량(%): 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 150)."
QString shareProblem(double value, const QString &name, const QString &typed);

}  // namespace vmz::documents
