#pragma once

#include <QString>
#include <array>
#include <optional>

// The slag cement test report: fifteen items against the limit row of the cement kind.
namespace vmz::binder {

struct GorocmntReadings {
    QString cho, jong;                        // initial set (minutes), final set "hh:mm"
    std::array<QString, 9> strengths;         // str31-33, str71-73, str281-283
    QString bipyo, ot;                        // fineness, autoclave expansion
    double suwa7 = 0, suwa28 = 0, mortal = 0; // heats of hydration, mortar air
    double m = 0, c = 0, k = 0;               // MgO, SO3, loss on ignition
    double hn = 0;                            // freshness: 1 at least the limit sample, 2 below, 0 none
    QString wt;                               // total slag content
};

// The limits of the kind's row; none where the row leaves one blank (that item is not judged).
struct GorocmntLimits {
    std::optional<double> 초결, 종결, 강도3일, 강도7일, 강도28일, 비표면적, 안정도, 수화열7일, 수화열28일, 몰탈공기량, MGO,
        So3, 강열감량, 총함유량1, 총함유량2;
    bool found = true;  // the kind has a row
};

struct GorocmntResult {
    QString str3, str7, str28;         // the mean of the specimens measured, width 5, 1 decimal; "" when none was
    // p1-p15: kGood, kNoGood, documents::kNoLimitWord or six spaces; an item whose value
    // is 0 (or empty, or no freshness chosen) was not measured.
    std::array<QString, 15> verdicts;
    // jp: "불합격" once an item failed, "합   격" (three spaces) once every item with a limit
    // passed, else "".
    QString overall;
    QString freshness;                 // h: "한도견본이상", "한도견본이하" or "" (no choice)
};

inline const QString kGorocmntPass = QStringLiteral("합   격");

GorocmntResult judgeGorocmnt(const GorocmntReadings &readings, const GorocmntLimits &limits);

}  // namespace vmz::binder
