#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The attached tests of an acceptance summary: the eleven numbered slots through which the
// summary's save, the print dialog and the back pages name them, the tables the gathering
// reads, and the two ways a test's document number is matched to the summary's.
namespace vmz::aggregate {

enum class SummaryKind { Fine, Coarse };  // GRADE5, GRADE25

inline constexpr int kAttachedSlots = 11;

// The kind of the document type `finame` (upper-cased comparison: it contains "GRADE25"
// or "GRADE5"); none for any other type.
std::optional<SummaryKind> summaryKindOf(QStringView finame);

// Slot `slot` (1..11): its title (인쇄명, slot 8 "연석량 " with its blank) and its name
// (인수인쇄, "sand" ... "newgr5"). Empty outside 1..11.
QString attachedSlotTitle(int slot);
QString attachedSlotName(int slot);

// The test table of slot `slot` for a summary of `kind` ("SAND", "AGG40" ...), empty
// where that kind has no test in the slot (or outside 1..11).
QString attachedSlotTable(SummaryKind kind, int slot);

// Whether the search of attached tests looks into the slot's table. Every slot with a
// table is searched except the fine summary's slot 10 (NO200), printed only when ticked.
bool attachedSlotSearched(SummaryKind kind, int slot);

// The slot (1..11) whose table for `kind` is `table` (case-blind), 0 when none.
int attachedSlotOf(SummaryKind kind, QStringView table);

// The test tables the gathering reads, in its order: fine SAND, YUHAE, ANJUNG2, YUM, YUGI,
// IPTEST, SUKTAN, NEWGR5; coarse AGG40, GUNIT, JUMTO, NO200, ANJUNG, LOS, YUNSUK, IPTEST,
// NEWGR25. (Not the slot table: the fine summary reads IPTEST and SUKTAN, which its slots do
// not print, and the coarse one JUMTO.)
QStringList gatheredTables(SummaryKind kind);

// Where the fine summary takes clay lumps and 0.08 mm from for a lot whose YUHAE holds no
// document: the clay-lump test JUMTO and the washing test NO200, in this order (the fine
// group's buttons enter those two tests). Their back pages stand in for YUHAE's too.
QStringList fineFallbackTables();

// The search's rule for the back pages: the two numbers, both trimmed, match when the
// shorter is a prefix of the longer (for ten-character numbers: equality). An empty
// number matches nothing: it belongs to no lot, and as a prefix it would take every
// document of every test.
bool documentNumbersMatch(QStringView a, QStringView b);

// The gathering's rule: the test's trimmed number begins with the summary's trimmed
// number (`ddocuno`). A short summary number takes the first test number beginning with it;
// an empty one takes none (as for the back pages).
bool testNumberBelongs(QStringView testNumber, QStringView summaryNumber);

}  // namespace vmz::aggregate
