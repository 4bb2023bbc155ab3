#pragma once

#include <QString>
#include <array>
#include <optional>

// The cement fineness by air permeability: the bed volume by mercury displacement, the
// sample masses to weigh in, and the specific surface of up to two runs.
namespace vmz::binder {

struct BunmalReadings {
    std::array<double, 2> cell{}, mercury{}, bed{}, bedMercury{};  // cell1-2, su1-2, cime1-2, scime1-2
    double mercuryDensity = 0;                                     // s_mil1 (D)
    double standardDensity = 0, testDensity = 0;                   // pmil, smil
    double standardPorosity = 0, testPorosity = 0;                 // pgigon, sgigon
    double standardTime = 0;                                       // pnak
    std::array<double, 2> testTime{};                              // snak, snak1
    double standardSurface = 0;                                    // ppyo
    QString kind;                                                  // agg
};

struct BunmalResult {
    std::array<double, 2> fullMercury{};   // ③ su - cell
    std::array<double, 2> spaceMercury{};  // ⑥ scime - cime
    std::array<double, 2> volume{};        // ⑦ (③ - ⑥) / D, 4 decimals; 0 when D is 0
    double meanVolume = 0;                 // over the runs whose volume is above 0; 0 when none
    double standardMass = 0, testMass = 0; // W = density x volume x (1 - porosity), 4 decimals
    std::array<double, 2> surface{};       // whole numbers; 0 when a divisor is 0 or the time ratio not above 0
    double meanSurface = 0;                // over the runs whose surface is above 0; 0 when none
    // A mean equal to the limit passes; no verdict without a mean (nothing measured), and
    // documents::kNoLimitWord against a blank limit.
    QString verdict;
};

BunmalResult judgeBunmal(const BunmalReadings &readings, std::optional<double> limit);

}  // namespace vmz::binder
