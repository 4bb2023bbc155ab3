#pragma once

#include "documents/approval_key.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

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

// The key rule and the row look-up are shared with the approval-box dialog of the
// documents layer, so both reach the same row.
using documents::aggregateDocumentTypes;
using documents::isAggregateDocumentType;
using documents::locateSettingsRow;
using documents::printSettingsKey;
using documents::settingsKeyMatches;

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

// The page-footer height a settings row keeps for its type: the number in prtname, nothing
// while prtname is empty (the layout keeps its own height).
std::optional<int> footerHeightOf(const store::Cursor &seo);

// The page settings of the print job that every driver's working layout takes: the footer
// height (set by the print dialog and the quick print from the settings row before they
// print; nothing = the layout's own), and the printer line "DEVICE=" + lq1551 while lq1551
// names an installed printer (otherwise the layout keeps its line).
void setJobFooterHeight(std::optional<int> height);
std::optional<int> jobFooterHeight();
std::optional<QString> jobPrinterLine();

// Numbers of the five-character fields prtname and prtmodel: -9999 to 99999.
inline constexpr int kFiveCharMin = -9999;
inline constexpr int kFiveCharMax = 99999;
// The number as the five-character text of prtname and prtmodel, right-aligned.
QString fiveCharNumber(int value);

// Layout folder of a print style: 2 "print_j", 3 "print_k", any other "print".
QString styleFolder(int style);

// `print_load`: 인쇄작업 = 1 and foldername = styleFolder(인쇄양식).
void print_load();

}  // namespace vmz::printing
