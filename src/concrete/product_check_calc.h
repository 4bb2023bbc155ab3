#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>

// The product inspection row, the process log with three daily samples and the mortar
// strength: pure computations over a row's readings and its specification text.
//
// Verdicts are the shown document's own: a reading (or a mean) of 0 was not measured and
// gets no item verdict (""); a reading against a limit that is not given (a nominal value,
// tolerance or limit of 0) gets kNoLimitWord; an overall verdict is "불합격" as soon as an item
// failed and a pass only once every item with a limit was measured and passed, else "". A
// specification text with fewer than two "-" gives no nominal slump or strength. Readings are compared at their decimals as whole numbers (slumps in mm, air and
// strengths in tenths, chloride in thousandths): 0.7 × 24 is 16.8 exactly, and 16.8 passes.
namespace vmz::concrete {

// Item verdicts of these documents ("합 격", one blank) and the fail word.
inline const QString kItemPass = QStringLiteral("합 격");
inline const QString kItemFail = QStringLiteral("불합격");

// The nominal strength of a specification text: the part between its first and second "-"
// by its leading number, blanks before it skipped ("25-24-150" -> 24, "25-  24-150" -> 24);
// a part that does not begin with a number counts 0 ("25-h4.5-150" -> 0, the flexural
// form). Nothing with fewer than two "-".
std::optional<double> nominalStrengthOfType(const QString &type);
// The nominal slump of the product inspection: the part after the second "-" by its
// leading number ("25-24-150" -> 150). Nothing with fewer than two "-".
std::optional<double> nominalSlumpOfType(const QString &type);
// The nominal slump of the process log: the last three characters of the trimmed text, from
// after a "-" among them ("25-24-150" -> 150, "25-24-80" -> 80). Nothing with fewer than
// two "-".
std::optional<double> logSlumpOfType(const QString &type);

// A mean of three specimens as the documents store it: the sum / 3 (an empty specimen counts
// 0), five characters with one decimal ("24.0, 23.9, 24.0" -> " 24.0").
QString meanOfThreeText(double a, double b, double c);

// --- product inspection (RCHK), one row ---------------------------------------------------

struct InspectionRow {
    QString type;                   // specification text gmax-strength-slump
    double sl = 0, air = 0, yum = 0;  // slump mm, air %, chloride kg/m³
    double sh1 = 0;                 // slump tolerance ± mm
    double z2 = 0, sh2 = 0;         // nominal air %, tolerance ± %
    double z3 = 0;                  // chloride limit kg/m³
    std::array<double, 3> s7{}, s28{};  // strengths MPa
};

struct InspectionResult {
    double z1 = 0;       // nominal slump (0 without one)
    QString av7, av28;   // mean texts, width 5, one decimal
    // Item verdicts: kItemPass, kItemFail, kNoLimitWord (no limit) or "" (not measured).
    QString slump, air, strength, chloride;
    QString pan;         // "합   격" (three blanks), "불합격", or "" while an item waits
};

// The judgement of one product inspection row: slump within z1 ± sh1, air within z2 ± sh2,
// the 28-day mean text not below the nominal strength, chloride not above z3; bounds pass.
// The 7-day mean is computed, never judged.
InspectionResult inspectProductRow(const InspectionRow &row);

// --- process log with three daily samples (RCHK2) ------------------------------------------

struct ProcessLogInput {
    QString type;
    double sh1 = 0, z2 = 0, sh2 = 0, z3 = 0;
    double sh4 = 0, z4 = 0;  // temperature bounds ℃; a bound of 0 is none
    std::array<double, 3> sl{}, air{}, yum{}, ondo{};  // samples 1 to 3
    std::array<double, 3> s7{};
    std::array<std::array<double, 3>, 3> s28{};        // sets 1 to 3, specimens X1 to X3
};

struct ProcessLogResult {
    double z1 = 0;
    QString av7;
    std::array<QString, 3> av28;
    std::array<QString, 3> pan1, pan2, pan4, pan5;  // slump, air, 28-day set, chloride
    QString pan3;   // 7-day: "합격" (no blank), "불합격" or ""
    QString jpan;   // "합  격" (two blanks), "불합격", or "" when nothing was judged
    int sl_pyung = 0, air_pyung = 0, yum_pyung = 0, av28_pyung = 0;  // readings above 0
};

// The judgement of a process-log document: each sample's slump, air and chloride as in the
// product inspection; the 7-day mean not below 0.7 × the nominal strength; each 28-day set
// mean not below the nominal strength; each sample's temperature not below sh4 nor above z4
// (each bound only when above 0), which has no item verdict but fails the document.
ProcessLogResult judgeProcessLog(const ProcessLogInput &in);

// --- mortar compressive strength (CPKT) -----------------------------------------------------

struct MortarInput {
    std::array<double, 6> h{};     // loads at failure N: 7-day X1-X3, 28-day X1-X3
    double gguy1 = 0;              // specimen diameter cm
    std::array<QString, 6> k;      // air contents % as typed
    QDate cdate;                   // sampling date
};

struct MortarResult {
    std::array<double, 6> kf{};        // strengths MPa, one decimal
    std::array<QString, 6> kfText;     // the same, width 6; "" for a specimen not broken
    double ave1 = 0, ave2 = 0;         // mean strengths of the loaded specimens, one decimal; 0: none
    QString h8, h9;                    // mean loads N of those, width 7, one decimal; "" for none
    QString k8, k9;                    // mean air % of the positions given, width 3, one decimal
    std::array<QString, 3> cal, cbl, ccl;  // year (width 5), month, day (width 2) of the sampling,
                                           // 7-day and 28-day dates; "" without a date
};

// kf = h / (π/4 × (10 × gguy1)²) rounded to one decimal (0 when gguy1 is 0); every mean
// divides by the number of specimens measured (loads above 0, air contents above 0).
MortarResult mortarStrength(const MortarInput &in);

}  // namespace vmz::concrete
