#pragma once

#include <QString>

#include <array>

// Particle shape of coarse aggregate by its solid volume (`IPTEST`): two specimens, each a
// container of volume V (L) filled with the sample. Plain functions over the readings.
namespace vmz::aggregate {

inline const QString kIptestGood = QStringLiteral("합  격");
inline const QString kIptestNoGood = QStringLiteral("불합격");

struct IptestSpecimen {
    double volume = 0;  // ondo, ondo1: container volume V, L
    double syong = 0;   // container with the sample, kg (stored at 2 decimals)
    double yong = 0;    // empty container, kg
    double density = 0; // t3, t6: oven-dry density P, g/cm3
};

struct IptestSpecimenResult {
    double m = 0;        // syong - yong, 3 decimals
    double T = 0;        // m / V x 1000, whole kg/m3; 0 when V or P is 0
    double percent = 0;  // T / (P x 1000) x 100, 1 decimal; 0 when V or P is 0
    bool weighed = false;   // a sample in the container: syong above yong
    bool complete = false;  // weighed, with its volume and its density: its results stand
};

struct IptestResult {
    std::array<IptestSpecimenResult, 2> specimen{};
    double SILPAN = 0;  // the mean T of the complete specimens, whole; 0 with none
    double IPAN = 0;    // the mean percentage of the complete specimens, 1 decimal; 0 with none
    bool complete = false;  // a specimen complete: the means stand
    // "불합격" when a complete specimen is below ip, else "합  격"; "" while no specimen is
    // complete; documents::kNoLimitWord with ip 0.
    QString verdict;
};

// The recompute from the readings (syong as stored after its rounding) and the limit ip.
// A specimen not entered (or without its volume or density) is no measurement: the means
// divide by the specimens complete.
IptestResult computeIptest(const std::array<IptestSpecimen, 2> &specimens, double ip);

}  // namespace vmz::aggregate
