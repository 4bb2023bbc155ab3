#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vmz::store {
class Cursor;
}

// The key of the print-settings row (table SEO) of a document type, shared by the
// approval-box dialog and every print job, so that both reach the same row.
namespace vmz::documents {

// The fifteen aggregate document types whose rows are kept per aggregate size code. The
// names are matched exactly, letter case included ("yuhae", the back page, is not one).
const QStringList &aggregateDocumentTypes();
bool isAggregateDocumentType(QStringView finame);

// The key of the print-settings row of document type `finame` for a document whose
// specification text is `agg`:
//   GRADE25, NEWGR25: "GRADE" / "NEWGR" and the first two CP949 bytes of `agg`
//                     ("25-19" -> "GRADE25", "40mm" -> "NEWGR40");
//   AGG40:            "AGG" and the first two CP949 bytes of `agg` ("25mm" -> "AGG25");
//   the other twelve aggregate types: the type and "05" when `agg` without leading blanks
//                     begins with 잔, "051" when it begins with 부, else the first two CP949
//                     bytes of `agg` as stored, leading blanks included ("GRADE5", "잔골재"
//                     -> "GRADE505"; "GUNIT", "25mm" -> "GUNIT25"; "SAND", "골재" -> "SAND골");
//   any other type, and an aggregate type written in other letter case: `finame` itself.
// Two bytes are one Hangul letter or two single-byte characters; a Hangul letter that
// would be cut is left out ("2잔" -> "2").
QString printSettingsKey(QStringView finame, QStringView agg);

// Whether a stored key serves `key`: both without leading and trailing blanks and compared
// without regard to letter case ("grade505  " serves "GRADE505").
bool settingsKeyMatches(QStringView stored, QStringView key);

// Captions of the approval boxes of a new print-settings row (three boxes).
inline constexpr int kDefaultApprovalBoxes = 3;
QString defaultApprovalCaption(int box);  // 1 -> "작  성", 2 -> "검  토", 3 -> "승  인", else ""

// Puts `seo` (the SEO cursor, in table order) on the first row whose key serves `key`.
// When none does, appends a row in the buffer with `seo` = key, three boxes and the
// default captions, every other field empty or 0. Returns true when it appended.
bool locateSettingsRow(store::Cursor &seo, const QString &key);

}  // namespace vmz::documents
