#pragma once

#include <QString>

#include <array>
#include <optional>

// The bleeding test of fresh concrete (the form `bltest`): the specified mix's key data as
// texts, the bleeding water per unit area and the sample masses. Nothing is judged.
namespace vmz::concrete {

// What the mix block shows of the specified mix (all 0 when the mix is not found).
struct BleedingMix {
    double wc = 0, sa = 0;
    double water = 0, water2 = 0;
    std::array<double, 5> cement{};  // cement to cement5
    double sand = 0, sand2 = 0, sand3 = 0;
    double g25 = 0, g40 = 0;
    double adm = 0, adm1 = 0;
};

// The readings' minutes after the start: 10 to 60 by 10, then 90 to 360 by 30.
const std::array<int, 16> &bleedingMinutes();

// g1 to g12 of the document from its specification text and mix: g1 the first 2 and g2 the
// last 3 characters of the trimmed text; g3 always 4.5; g4 W/B and g5 S/a (4 wide, 1
// decimal); g6 the waters, g7 the binders, g8 the sands (S), g9 the 25 mm gravel (G1), g10
// the 40 mm gravel (G2), all 4 wide without decimals; g11 and g12 the admixtures 1 and 2,
// 4 wide with 2 decimals.
std::array<QString, 12> bleedingMixTexts(const QString &type, const BleedingMix &mix);

struct BleedingInput {
    std::array<QString, 16> readings;  // o1 to o16 as typed (cm³)
    double gi_o = 0;                   // the reference concrete's bleeding water (cm³)
    double area = 0;                   // l4, the container's top area (cm²)
    double l1 = 0, l2 = 0, l11 = 0, l21 = 0;  // sample with container, container (kg)
};

struct BleedingResult {
    double v1 = 0;         // V, the sum of the readings (cm³)
    double l7 = 0, l71 = 0;  // V / A and gi_o / A (cm³/cm²), 0 without an area
    QString l7Text, l71Text;  // 6 wide, 3 decimals; empty without an area, and l7Text without
                              // a reading typed, l71Text without a reference gi_o
    double l3 = 0, l31 = 0;   // sample masses (kg)
    QString l3Text, l31Text;  // 5 wide, 2 decimals; empty for a trial with neither mass weighed
};

BleedingResult bleeding(const BleedingInput &in);

}  // namespace vmz::concrete
