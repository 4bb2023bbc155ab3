#pragma once

#include <QString>
#include <array>

// The slag cement test report: fifteen items against the limit row of the cement kind.
namespace vmz::binder {

struct GorocmntReadings {
    QString cho, jong;                        // initial set (minutes), final set "hh:mm"
    std::array<QString, 9> strengths;         // str31-33, str71-73, str281-283
    QString bipyo, ot;                        // fineness, autoclave expansion
    double suwa7 = 0, suwa28 = 0, mortal = 0; // heats of hydration, mortar air
    double m = 0, c = 0, k = 0;               // MgO, SO3, loss on ignition
    double hn = 0;                            // freshness: 1 at least the limit sample
    QString wt;                               // total slag content
};

struct GorocmntLimits {
    double 초결 = 0, 종결 = 0, 강도3일 = 0, 강도7일 = 0, 강도28일 = 0, 비표면적 = 0, 안정도 = 0, 수화열7일 = 0,
           수화열28일 = 0, 몰탈공기량 = 0, MGO = 0, So3 = 0, 강열감량 = 0, 총함유량1 = 0, 총함유량2 = 0;
};

struct GorocmntResult {
    QString str3, str7, str28;         // the sum of the three specimens over 3, width 5, 1 decimal
    std::array<QString, 15> verdicts;  // p1-p15: kGood, kNoGood or six spaces
    QString overall;                   // jp: "합   격" (three spaces) or "불합격"
    QString freshness;                 // h: "한도견본이상" or "한도견본이하"
};

inline const QString kGorocmntPass = QStringLiteral("합   격");

GorocmntResult judgeGorocmnt(const GorocmntReadings &readings, const GorocmntLimits &limits);

}  // namespace vmz::binder
