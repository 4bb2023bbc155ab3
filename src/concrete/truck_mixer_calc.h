#pragma once

#include <QString>

// The truck mixer slump check of one truck: the slumps of the samples from the 1/4 and the
// 3/4 portion of the load, their difference and the verdict against the fixed 30 mm.
namespace vmz::concrete {

// The log's own verdict texts, both 10 bytes wide in the stored code page.
inline const QString kTruckFail = QStringLiteral("불  합  격");    // two blanks between
inline const QString kTruckPass = QStringLiteral("합      격");    // six blanks

inline constexpr double kTruckLimit = 30;  // mm; a difference of exactly 30 passes

struct TruckMixerResult {
    QString och;  // |s1 - s2| as text 4 wide, no decimals (O1)
    QString pan;  // kTruckFail above 30 mm, else kTruckPass (Z)
};

// Both texts empty until both slumps are entered (a slump of 0 was not measured).
TruckMixerResult truckMixerRow(double s1, double s2);

}  // namespace vmz::concrete
