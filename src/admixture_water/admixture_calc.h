#pragma once

#include "documents/item_verdict.h"

#include <QString>

#include <array>
#include <optional>

// The admixture acceptance document: the judgement of its seven main items, its further items,
// density and pH, the mixes of the reference and the test concrete and the total verdict.
// Texts become numbers by their leading number (blank or non-numeric: 0). An item is judged
// only once measured (a reading that reads 0, or a set-time difference left empty, was not)
// and against a given limit; the total waits for every item with a limit.
namespace vmz::admixture_water {

inline const QString kPass = QStringLiteral("합  격");
inline const QString kFail = QStringLiteral("불합격");

// The sixteen limit texts of one row of the admixture limit table, as stored.
struct AdmixtureLimits {
    QString 감수율, 블리딩량비;
    QString 응결시간1, 응결시간2, 응결시간3, 응결시간4;
    QString 재령3일, 재령7일, 재령28일;
    QString 공기량1, 공기량2;
    QString 길이변화비, 저항성, 경시슬럼프, 경시공기량, 전체알칼리;
    bool found = true;  // the kind has a row
};

// --- the judgement of the seven main items -------------------------------------------------

struct JudgementInput {
    QString gs1, gs2;   // water reduction (%), and the value judged when gs1 reads 0
    double bl1 = 0;     // bleeding ratio (%)
    QString ch1, jh1;   // initial and final set differences, minutes, maybe signed
    QString chsec1, chsec2, jhsec1, jhsec2;
    QString as3, as7, as28;  // strength ratios (%)
    QString bs28;       // a number other than 0: the 28-day item is judged
    double a1 = 0, a2 = 0;   // air of the reference and the test concrete (%)
    // Set-time limits of the limit row.
    QString 응결시간1, 응결시간2, 응결시간3, 응결시간4;
    // Limit texts (trimmed, five blanks when empty) of water reduction, bleeding and strengths.
    QString sx1, sx2, sx5, sx6, sx7;
};

struct JudgementResult {
    // Verdict words: kPass, kFail, documents::kNoLimitWord (measured against a blank limit),
    // or "" while not measured; p7 six blanks when the 28-day item is not judged.
    QString p1, p2, p3, p4, p5, p6, p7;
    std::array<documents::ItemState, 7> states{};  // of p1 to p7
    QString p9;                          // reference air, never counted; "" without a1
    QString gi;                          // "기준 (3+/-0.5)"
    // Printed measured values. k3 and k4, the set-time differences, are the texts their boxes
    // show ("+30", "-45"); k7 is the 28-day ratio as typed whether or not it is judged.
    QString k1, k2, k3, k4, k5, k6, k7;
    QString a3, b3;                      // air texts
    double a12 = 0;
    bool judged28 = true;                // false: jp becomes six blanks
    QString chsec1, chsec2, jhsec1, jhsec2;  // the seconds fields, "00" where they read 0
};

// The setting-time limit's value in seconds: the trimmed text, its first character skipped
// when it holds a "+" or "-" anywhere, the number the next four characters begin with,
// times 60; never signed.
double settingLimitSeconds(const QString &limit);
// Whether the limit counts: its text, read with its sign, is not 0.
bool settingLimitPresent(const QString &limit);

JudgementResult judgeAdmixture(const JudgementInput &in);

// --- the acceptance document -------------------------------------------------------------------

// A further item: judged when its limit reads above 0 and it was measured; its word then, and
// documents::kNoLimitWord for a value kept against no limit; nullopt otherwise.
struct FurtherItem {
    std::optional<QString> verdict;
    documents::ItemState state = documents::ItemState::Blank;
    bool enabled = false;  // its measured box takes entries
};

struct AdmixtureRecord {
    QString type, msx;
    QString jo, jo1;
    double gb25 = 0, gb40 = 0;  // density and pH of the admixture
    JudgementInput judgement;    // limits and sx texts are filled by computeAdmixture
    double 공기량값 = 0, 길이변화값 = 0, 동결융해값 = 0, 슬럼프손실 = 0, 공기량변화 = 0, 알칼리량값 = 0;
    double wat1 = 0, c1 = 0, m1 = 0, j1 = 0;
    QString wat2, m2, j2;
    double c2 = 0;
    double ss = 0, gden = 0;    // sand and gravel densities of the s/a
};

struct AdmixtureResult {
    QString gm;
    QString jo, jo1;
    QString sx1, sx2, sx3, sx4, sx5, sx6, sx7;
    JudgementResult judgement;
    QString p10, p11;           // density and pH verdicts; "" while not measured
    FurtherItem air, length, freezing, slump, airChange, alkali;
    QString a5, a6, b5, b6;     // W/B and s/a of the test and of the reference concrete
    QString f1, f2;             // mass totals
    QString total;              // 종합판정: "" until every item with a limit is judged or one fails
};

// The limit text as the report shows it: trimmed, five blanks when empty.
QString limitText(const QString &limit);
// `gm`: characters 4 to 6 of the mix text when the series reads a number other than 0,
// otherwise 4 to 7.
QString mixPart(const QString &type, const QString &msx);
// Density 1.01 to 1.07, pH 3 to 7, both ends included; "" for a 0 (not measured).
QString densityVerdict(double gb25);
QString phVerdict(double gb40);

AdmixtureResult computeAdmixture(const AdmixtureRecord &record, const AdmixtureLimits &limits);

// --- the kind list -------------------------------------------------------------------------

struct KindChoice {
    QString jo, jo1, jong1;
    bool typeChanged = false;  // the type list shows the new type
};
// A kind chosen at `position` (1 the first row; 0 a typed text that is no row).
KindChoice chooseAdmixtureKind(int position, const QString &kind, const QString &jo, const QString &jo1,
                               const QString &jong1);

}  // namespace vmz::admixture_water
