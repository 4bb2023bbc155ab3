#pragma once

#include <QString>

// The verdict words of the concrete logs and checks.
namespace vmz::concrete {

inline const QString kGood = QStringLiteral("합  격");    // 합, two blanks, 격
inline const QString kNoGood = QStringLiteral("불합격");

}  // namespace vmz::concrete
