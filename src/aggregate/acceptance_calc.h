#pragma once

#include "aggregate/attached_tests.h"
#include "documents/item_verdict.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>

// The judgement of an acceptance summary (fine `GRADE5`, coarse `GRADE25`) from its stored
// results and limits: the aggregate kind of the grade, the limits copied from the kind's row
// of the limit table, each item by the run rule, the printable means, the flags and the
// interim lot verdict. The grading share of the verdict is gradeSieves' (Grade5, Grade25),
// which takes PTOT_PAN as its item flags and writes the final verdict.
//
// Plain functions over values; the form reads the record and the limit row and writes back.
namespace vmz::aggregate {

// Interim lot verdict words, before the grading adds its share.
inline const QString kLotPass = QStringLiteral("합    격");   // four blanks
inline const QString kLotFail = QStringLiteral("불 합 격");
// The alkali reading is never judged.
inline const QString kAlkaliPrint = QStringLiteral("무  해");          // two blanks
inline const QString kAlkaliCoarseScreen = QStringLiteral("무   해");  // three blanks
// The organic-impurity results the fine form offers, in list order (positions 1..3).
inline const QString kOrganicLighter = QStringLiteral("연함");
inline const QString kOrganicDarker = QStringLiteral("진함");
inline const QString kOrganicNotMeasured = QStringLiteral("측정 안함 ");

// The kind of aggregate a grade name `agg` stands for, by whether it holds "부순" and
// "잔골재": "부순굵은골재" (crushed only), "굵은골재" (neither), "잔골재" (sand only),
// "부순모래" (both).
QString aggregateKind(QStringView agg);

// One limit the recompute copies: document field <- field of the kind's row.
struct CopiedLimit {
    QString field;       // G_JGUN ...
    QString limitField;  // 절건밀도 ...
};
// Fine: nine (G_JGUN, G_PGUN, G_HUB, G_TONG, G_AN, G_IP, G_yun, G_JUM, G_YUM); coarse:
// eight (G_JGUN, G_PGUN, G_HUB, G_TONG, G_AN, G_IP, G_MA, G_YUN). G_alkal (and coarse
// G_JUM, G_DAN) never.
const QList<CopiedLimit> &copiedLimits(SummaryKind kind);
// A limit as stored (text): its leading number; empty gives 0.
double limitValue(QStringView text);

enum class Bound { AtLeast, AtMost };

// The run rule. A run of 0 is a run that was not made: an item without any run made or
// without its limit (`given` false) is not judged (nothing). Otherwise the runs made must
// meet the limit (at least: >=, at most: <=); a limit of 0 that was given is a limit.
std::optional<bool> runsMeet(double run1, double run2, double limit, Bound bound, bool given);
// The same for a limit known only as a stored number, where 0 is a limit left blank.
inline std::optional<bool> runsMeet(double run1, double run2, double limit, Bound bound)
{
    return runsMeet(run1, run2, limit, bound, limit != 0);
}
// The printable result: (run1 + run2) / 2 when both are above 0, else the one run made, rounded
// to `decimals` and right-aligned in `width` (`aloneWidth` when one run stands alone, if
// given); empty when no run was made.
QString printableMean(double run1, double run2, int width, int decimals, int aloneWidth = 0);

// One judged item of a summary.
struct SummaryItem {
    int flag = 0;           // PTOT<flag>_PAN
    QString run1, run2, limit;
    Bound bound = Bound::AtMost;
    int width = 5, decimals = 2, aloneWidth = 0;
    QString printValue;     // jul_pun ...
    QString meanLabel;      // 절건평 ...
    QString verdictLabel;   // 절판 ...
    QString verdictValue;   // PAN_JGUN ...
    QString secondPrint, secondVerdict;  // coarse particle shape: sil_pun, PAN_SIL
};
// The judged items in their order (fine: flags 1, 2, 4, 6, 7, 8, 9, 11 particle shape, 11
// coal and lignite; the organic item 10 is judged apart; coarse: 1, 2, 4, 6, 7, 9, 10, 11).
const QList<SummaryItem> &summaryItems(SummaryKind kind);

// The certificate's word beside an item's limit, printed under limitWordName(item) ("G_HUB비교"):
// "이상" for an at-least item, "이하" for an at-most one, and nothing for a limit not given,
// which prints no number either.
QString limitWordName(const SummaryItem &item);
QString limitWord(const SummaryItem &item, bool given);

struct ItemOutcome {
    QString mean;     // printable result
    // kPass / kFail; documents::kNoLimitWord when measured against a blank limit; empty when
    // nothing was measured.
    QString verdict;
    bool judged = false;
    bool passes = false;
    bool limitGiven = false;  // the item's limit shows and prints (a given 0 included)
};

struct SummaryInput {
    SummaryKind kind = SummaryKind::Fine;
    QString agg;
    QString yupan;  // fine only
    QString alkal1, alkal2;  // the alkali readings (texts)
    // The document's number fields by name (after the limits are copied).
    std::function<double(const QString &)> number;
    // Whether the limit field named was given (its limit row's text holds a number, "0"
    // included); unset, a limit is given when it is not 0.
    std::function<bool(const QString &)> given;
};

struct SummaryJudgement {
    QList<ItemOutcome> items;  // parallel to summaryItems(kind)
    QString organicVerdict;    // fine: PAN_yugi / 유기판; empty unless "연함" or "진함"
    bool particleShown = false;  // fine: "부순" in agg (입자사용)
    QString alkaliMean;        // the screen's mean label } empty without an alkali
    QString alkaliPrint;       // alkal_pun               } reading
    QString alkaliVerdict;     // PAN_alkal and the verdict label
    std::array<int, 12> flags{};  // PTOT1_PAN .. PTOT11_PAN (index 0 unused), after the zeroing
    int PTOT_PAN = 0;
    // The items the lot verdict counts, taken as one (documents::overallOf): Failed as soon
    // as one failed, Passed when every one with a limit was measured and passed, else
    // Waiting (one with a limit has no reading yet; the organic result not chosen) or Blank.
    documents::ItemState itemsState = documents::ItemState::Blank;
    QString ptot;              // kLotPass / kLotFail; empty while the items wait
};

// Judges the items in order by the shared item rules (documents/item_verdict.h; the fine coal
// and lignite flag replaces particle shape's), the organic item (fine: "진함" fails and
// "연함" passes, trailing blanks ignored; "측정 안함" leaves it out, nothing chosen waits),
// alkali (never judged: "무 해" beside a reading), zeroes the flags that never count (fine 1,
// 3; coarse 1, 3, 9) and counts the rest. An item not judged flags nothing.
SummaryJudgement judgeSummary(const SummaryInput &in);

// The organic result the fine list shows for a document's `yupan`: its position 1..3 in
// the list, 0 when it matches no entry (trailing blanks ignored).
int organicPosition(QStringView yupan);

}  // namespace vmz::aggregate
