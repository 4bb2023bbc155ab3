#pragma once

#include <QString>
#include <array>
#include <optional>

// The loss on ignition of a fly-ash sample over three ignitions, and the moisture content
// of a second sample.
namespace vmz::binder {

struct GangMasses {
    std::array<double, 3> before{};  // GWEI1-3: before each ignition (E)
    std::array<double, 3> after{};   // BWEI1-3: after each ignition, cooled (F)
    double wei = 0, cwei = 0;        // WEI1, CWEI1: the moisture sample before and after drying
};

struct GangResult {
    // G(n) = (E - F) x 1000 once both masses of ignition n are in, unrounded; 0 before.
    std::array<double, 3> lost{};
    std::array<bool, 3> weighed{};  // both masses of ignition n are in
    double loss = 0;               // H = (E1 - F3) / E1 x 100, 1 decimal; 0 without E1 or F3
    bool lossMeasured = false;     // E1 and F3 are in
    double moistureLost = 0;       // HWEI1
    double moisture = 0;           // SUB1, 2 decimals
    // H not above the limit passes; no verdict while E1 or F3 is missing, and
    // documents::kNoLimitWord against a blank limit.
    QString verdict;
};

GangResult judgeGang(const GangMasses &masses, std::optional<double> limit);

}  // namespace vmz::binder
