#pragma once

#include <QString>
#include <QStringView>

namespace vmz::documents {

// The key `seo` of the print-settings row of a document type (table SEO):
//  - finame beginning with GRADE25 or NEWGR25: its first five letters and the first two
//    characters of `agg` ("GRADE25", "25mm" -> "GRADE25");
//  - AGG40: "AGG" and the first two characters of `agg`;
//  - GRADE5, NEWGR5, GUNIT, NO200, JUMTO, SAND, LOS, JNO, ANJUNG, YUNSUK, YUHAE, IPTEST:
//    the whole finame and "05" when `agg` begins with "잔", "051" when it begins with "부",
//    else the first two characters of `agg`;
//  - any other type: finame itself.
// Keys are compared trimmed and without regard to case (sameApprovalKey).
QString approvalKey(QStringView finame, QStringView agg);

bool sameApprovalKey(QStringView stored, QStringView key);

// Captions of the approval boxes of a new print-settings row (three boxes).
inline constexpr int kDefaultApprovalBoxes = 3;
QString defaultApprovalCaption(int box);  // 1 -> "작  성", 2 -> "검  토", 3 -> "승  인", else ""

}  // namespace vmz::documents
