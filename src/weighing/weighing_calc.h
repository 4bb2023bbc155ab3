#pragma once

#include "documents/item_verdict.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QStringList>

#include <array>
#include <utility>

// The weighing items of a concrete batch and how the material weighing log judges them:
// the item table, the maps between items and the columns of the weighing result grid and of
// the tolerance editor, and the log's rules from the targets to the load's verdict. Pure:
// no table, no widget.
namespace vmz::weighing {

inline constexpr int kItemCount = 23;

// One weighing item, 1 to 23 (G1-G4, S1-S3, C1-C3, W1, W2, AD1-AD10, C4). `slot` is the place
// of the item in the field-mix correction's arrays (o_sibang, h1_sibang); `corrected` items
// are targeted at the field (corrected) quantity, the others at the specified one.
struct WeighingItem {
    int item;
    QString label;
    QString vge;        // the weighed field of the inspection report's documents ("GO1")
    QString wconField;  // the weighed field of the weighing log ("g1")
    bool corrected;
    int weighedWidth, weighedDecimals;
    int targetWidth, targetDecimals;
};

// Items 1 to 23 in order (index item - 1).
const std::array<WeighingItem, kItemCount> &weighingItems();
const WeighingItem &weighingItem(int item);

// The weighed-field lists by item (index item - 1): the inspection report's start-up list
// `vge` (GO1 ... CE4) and the weighing log's own (G1 ... C4), upper case as the grid's
// write-back names them.
QStringList dongWeighedFields();
QStringList wconWeighedFields();

// --- the weighing result grid (field positions of 공정관리기초: 1 항목, 2 G1 ... 21 A5) ------

inline constexpr int kGridColumns = 21;
// The headers of positions 1 to 21 (index position - 1): 항목, G1 ... A5.
QStringList gridHeaders();
// The positions that show `item` (none for AD6 and AD8-AD10; two for W2).
QList<int> gridColumnsOf(int item);
// The item whose weighed field a "계량" cell at `position` writes; 0 for 항목 and beyond A5.
int itemOfGridColumn(int position);

// --- the tolerance editor (21 columns headed by vbin) -------------------------------------

inline constexpr int kEditorColumns = 21;
// vbin: "G1" ... "C4", "W1", "W2", "W3", "AD1" ... "AD7" (index column - 1).
QStringList editorHeaders();
// The item whose ar/al field column 1 to 21 edits (C4 -> 23; W2 and W3 -> 12).
int itemOfEditorColumn(int column);

// --- a number text read back --------------------------------------------------------------

// The value `value` shows as a right-aligned text of `width` and `decimals`: the text's own
// number, or, when the whole part does not fit (asterisks), the value rounded to `decimals`,
// so that a load too wide for its texts is still summed and judged.
double shownValue(double value, int width, int decimals);

// --- the weighing log's rules -------------------------------------------------------------

inline const QString kItemPassed = QStringLiteral("합격");
inline const QString kItemFailed = QStringLiteral("불합");
inline const QString kLoadPassed = QStringLiteral("합격");
inline const QString kLoadFailed = QStringLiteral("불합격");

// The tolerance row: ar and al by item (index item - 1), percent; al a positive magnitude.
struct Tolerances {
    bool present = false;  // the table holds a row
    std::array<double, kItemCount> upper{};
    std::array<double, kItemCount> lower{};
};

// Whether item index `i` (item - 1) has a tolerance to be judged by: the table holds a row
// and the item's band is given (bandGiven: both bounds 0 is a blank band).
inline bool toleranceGiven(const Tolerances &limits, size_t i)
{
    return limits.present && documents::bandGiven(limits.upper[i], limits.lower[i]);
}

// One truck load as the recompute sees it. Quantities per m³ by correction slot 1 to 23
// (index slot - 1).
struct LoadInput {
    std::array<double, kItemCount> specified{};  // o_sibang
    std::array<double, kItemCount> field{};      // h1_sibang
    double m3 = 0;
    double slug = 0;                             // % of W1 added to W1's target
    std::array<double, 10> dilution{};           // hmult, hmult1 ... hmult9; 0 counts as 1
    std::array<double, kItemCount> weighed{};    // by item
    std::array<QString, 10> notes;               // o13 ... o22
    double t = 0, ut = 0, jt = 0;                // mixing time and its limits
};

struct ItemResult {
    double target = 0;   // the value its text shows
    double weighed = 0;  // the value its text shows
    QString su;          // target text ("" blanks when 0: six blanks)
    QString ge;          // weighed text
    double error = 0;    // the value the error percent text shows
    QString er;          // error percent text, width 4; "" when not judged
    QString oc;          // error amount text, width 5; "" when nothing was weighed
    QString pa;          // verdict: 합격, 불합, 기준없음, or "" when not judged
};

struct AdmixturePrintSlot {
    QString ad_chk;  // admixture number 1-10, "" when the place is empty
    QString p_ss, p_pan, p_o;
    double p_ee = 0, p_ge = 0;
};

struct LoadResult {
    std::array<ItemResult, kItemCount> items;
    double totalTarget = 0;  // one decimal: stored into dwi
    double giut = 0;         // sum of the weighed texts' values
    QString errText;         // width 4, one decimal; "" when the total target is 0
    double err = 0;
    QString jopa;            // 합격, 불합 or five blanks
    QString tpa;             // 합격, 불합격 or "" while nothing is judged
    std::array<AdmixturePrintSlot, 4> print;
};

// Steps 7 to 16 of the log's recompute: targets (per m³ times m3; W1 raised by slug % of
// itself; admixtures times their dilution), weighed texts, errors, verdicts against the
// tolerances (an error equal to its limit passes), totals (err of the weighed total against
// the total target of the same load), the mixing-time verdict and the four admixture print
// places. An item is judged only when it has both a target and a weighed quantity; the
// load's verdict waits for every item with a target. Example: target 600, weighed 612, limit
// 2 -> er "   2", 합격; 615 -> "   3", 불합.
LoadResult judgeLoad(const LoadInput &in, const Tolerances &limits);

// The mixing-time verdict: "" (five blanks) without a time or without limits (both 0),
// else 합격 when ut <= t <= jt.
QString mixingTimeVerdict(double t, double ut, double jt);

// --- the batch-record input -------------------------------------------------------------

// The batching time HHMM of a batch record as the log keeps it: "0930" and "930" -> "09:30".
QString batchingTime(const QString &hhmm);

// The fields of a new load from the ticked batch records of one truck (in table order; none:
// an empty map): date, time, mix code, specification and the panel's moisture and 5 mm
// settings of the first (their 5 mm names crossed over: the record's s1g1 is the log's g1s1),
// the sums of m3 and the weighed quantities (g1, g2, s1-s3 -> s, s2, s3, c1-c3 -> c, fly,
// c3, w1, w2, ad1-ad4 -> ad, ad1-ad3), hon 1 and gi1-gi20 0.
QVariantMap summedLoad(const QList<QVariantMap> &ticked);


// --- the batch weighing inspection report (dong) and the production mix check (dongj) ---------

inline const QString kDongPassed = QStringLiteral("적  합");
inline const QString kDongFailed = QStringLiteral("부적합 ");
inline const QString kMixPassed = QStringLiteral("합  격");
inline const QString kMixFailed = QStringLiteral("불합격");

// A batch volume of 0 stands for the plant's usual 6 m³.
double batchVolume(double m3);

// The error rate of a weighed quantity against its target, both as their texts read: three
// blanks when the target reads 0, otherwise the percent rounded to 1 decimal and then written
// whole in 5 characters, so two roundings apply (1.46 -> 1.5 -> "    2", 1.44 -> "    1").
QString errorRateText(double weighed, double target);

// The verdict rule of both forms on an error rate E as its text reads: no verdict while the
// target does not read above 0 or nothing was weighed (Blank, or Waiting with a limit row);
// else E above 0 is held against `upper`, E of 0 or below against `lower` (a magnitude),
// strictly: a rate equal to its limit passes.
documents::ItemState inspectionState(double target, bool weighed, double e, double upper, double lower,
                                     bool limited);

// One batch row of DONG or DONGJ as the recompute sees it. Quantities per m³ by correction
// slot 1 to 23 (index slot - 1); weighed quantities of the batch by item (go1 ... ce4).
struct BatchInput {
    std::array<double, kItemCount> specified{};  // o_sibang
    std::array<double, kItemCount> field{};      // h1_sibang
    std::array<double, kItemCount> weighed{};
    double m3 = 6;                               // batchVolume() of the row
    double slug = 0;                             // % sludge of W2 added to W1's target (dong)
    bool withoutGrading = false;                 // the row's ad is 1
    std::array<double, 10> dilution{};           // hmult, hmult1 ... hmult9; 0 counts as 1
};

// The texts of one item, and the values they read as.
struct BatchItem {
    QString si;         // specified per m³ (dongj)
    QString su;         // target
    QString ge;         // weighed quantity of the batch
    QString perM3;      // weighed per m³ (dongj ge1), "" where not converted
    QString oc, er, pa; // error amount, error rate, verdict ("" while not judged)
    double target = 0, weighed = 0, error = 0;  // as the texts read; weighed per m³ on dongj
    documents::ItemState state = documents::ItemState::Blank;
};

// One of the four admixture print slots (AD1 ... in order, those with a target).
struct BatchPrintSlot {
    QString ad_chk;                    // admixture number, "" when empty
    QString p_si, p_su, p_pa;
    double p_ge = 0;                   // the admixture as weighed for the batch
    double p_ar = 0;                   // the upper tolerance of its item in dong1
    QString P_ADCHK = QStringLiteral("AD");
};

struct BatchResult {
    // pa11 and pa12 stay blank: water is judged as the total. Item 19 keeps the seventh
    // admixture (dong's su19), the total water is `water`.
    std::array<BatchItem, kItemCount> items;
    // The total water W1 + W2 against the W1 tolerances: its target, weighed, error amount,
    // rate and verdict (pa19); si the specified W1 + W2 (dongj).
    BatchItem water;
    std::array<BatchPrintSlot, 4> print;
    QString j_pan;  // dongj: the batch's verdict, "" while it waits for an item
};

// dong: targets for the whole batch (per m³ times the volume; aggregates and waters at the
// corrected quantities, W1 with the sludge share of W2, admixtures times their dilution),
// weighed texts, errors and verdicts "적  합" / "부적합 "; AD1-AD9 fill the print slots.
// Example: C1 300 kg/m³, 6 m³ -> su "  1800"; weighed 1827 -> er "    2" (1.5 %).
BatchResult inspectBatch(const BatchInput &in, const Tolerances &limits);

// dongj: the batch per m³ (weighed / volume) against the specified and the field quantity of
// G1-G4, S1-S3, C1-C4, W1, W2 and AD1-AD5, verdicts "합  격" / "불합격", the total water, the
// batch's verdict and the print slots; no sludge share. Example: go1 5400 over 6 m³ against a
// G1 target of 900 -> per m³ "900", error 0, "합  격".
BatchResult checkBatchPerM3(const BatchInput &in, const Tolerances &limits);

// The W column of a dong row as its stored fields give it: the total water target (the
// target texts su11 + su12) and the total weighed (wa1 + wa2 at their decimals), each 6
// characters with one decimal, "" when 0; what the screen shows as the total water.
std::pair<QString, QString> totalWaterTexts(const QString &su11, const QString &su12, double wa1, double wa2);

}  // namespace vmz::weighing
