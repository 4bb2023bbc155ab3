#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace vmz::store {
class Cursor;
}

// The print-settings row of a document type (table SEO of ZNQC_TDBF, table slot 40 for the
// whole run) and what a print job takes from it: the form number, the approval boxes and
// their captions, the printer type and the offsets. Also the choice of the layout folder
// from the print style.
namespace vmz::printing {

inline constexpr int kWorkSlot = 1;
inline constexpr int kSettingsSlot = 40;
inline constexpr int kMaxApprovalBoxes = 5;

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

// Puts `seo` (the SEO cursor, in table order) on the first row whose key serves `key`.
// When none does, appends a row in the buffer with `seo` = key, three boxes and the
// captions "작  성", "검  토", "승  인", every other field empty or 0. Returns true when it
// appended.
bool locateSettingsRow(store::Cursor &seo, const QString &key);

// The name of the global that holds caption `box` (1-based, counted from the left) of a
// layout with `boxes` approval boxes: "결재" followed by the digits boxes and box
// (approvalCaptionGlobal(3, 1) == "결재31").
QString approvalCaptionGlobal(int boxes, int box);

// Publishes the captions of a row with `no1` boxes: the global "결재" n (n − i + 1) gets
// caption i, so the first caption lands in the highest-numbered global of its set (no1 3:
// 결재33 = man1, 결재32 = man2, 결재31 = man3). The globals of the other sets keep their
// values; no1 outside 1 to 5 sets none.
void publishApprovalCaptions(int no1, const std::array<QString, kMaxApprovalBoxes> &captions);

// `gul`: finds or creates the settings row of the current document type (finame; for the
// aggregate types keyed with the `agg` of the current record of table slot 1, and the key
// also goes into finame1), opens the browse window on the table when the marker file
// brows.txt is in the program folder, then sets yang1 = seono, 결재칸수 = 0 for a sending
// copy (발송용 1) else no1, and the captions (publishApprovalCaptions). Leaves table slot 40
// selected and positioned on the row. A new row stays in the buffer until the next commit
// of slot 40. Throws StoreError when slot 40 is not open.
void gul();

// Printer offsets of the current row of `seo`, in layout units: top = t1_margin when
// prt_type is 1 (dot-matrix), else t2_margin; left = the number prtmodel begins with (a
// printer model name that does not begin with digits gives 0).
struct PrinterOffsets {
    double top = 0;
    double left = 0;
};
PrinterOffsets printerOffsets(const store::Cursor &seo);

// Layout folder of a print style: 2 "print_j", 3 "print_k", any other "print".
QString styleFolder(int style);

// `print_load`: 인쇄작업 = 1 and foldername = styleFolder(인쇄양식).
void print_load();

}  // namespace vmz::printing
