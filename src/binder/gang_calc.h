#pragma once

#include <QString>
#include <array>

// The loss on ignition of a fly-ash sample over three ignitions, and the moisture content
// of a second sample.
namespace vmz::binder {

struct GangMasses {
    std::array<double, 3> before{};  // GWEI1-3: before each ignition (E)
    std::array<double, 3> after{};   // BWEI1-3: after each ignition, cooled (F)
    double wei = 0, cwei = 0;        // WEI1, CWEI1: the moisture sample before and after drying
};

struct GangResult {
    std::array<double, 3> lost{};  // G(n) = (E - F) x 1000 when E is not 0, unrounded
    double loss = 0;               // H = (E1 - F3) / E1 x 100, 1 decimal; 0 without E1 or F3
    double moistureLost = 0;       // HWEI1
    double moisture = 0;           // SUB1, 2 decimals
    QString verdict;               // H not above the limit passes; a loss of 0 passes too
};

GangResult judgeGang(const GangMasses &masses, double limit);

}  // namespace vmz::binder
