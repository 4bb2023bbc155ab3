#pragma once

#include <QString>
#include <QStringView>

// One row of the air, slump and temperature log judged against the windows typed in it.
// Nothing is rounded: the comparisons use the values as typed.
namespace vmz::concrete {

struct AirRow {
    QString type;  // specification text, its last three characters the nominal slump
    double slump = 0, slisa = 0, slmi = 0;
    double air = 0, airisa = 0, airmi = 0;
    double yum = 0, yumisa = 0;
    double ondo = 0, conisa = 0, conmi = 0;
};

struct AirJudgement {
    double BE_SLMP = 0, BE_SLMP1 = 0, BE_SLMP2 = 0;
    double BE_AIR1 = 0, BE_AIR2 = 0, BE_YUM = 0, BE_CON1 = 0, BE_CON2 = 0;
    int SL_PAN = 0, AR_PAN = 0, YM_PAN = 0, ON_PAN = 0, jo_pan = 0;  // 1 failed
    // "합  격" or "불합격"; empty for an item not measured (or a slump not judged, nominal
    // 200 or more); kNoLimitWord for a reading against a window not given. JO_HAP "불합격"
    // once an item failed, "합  격" when every item with a window was measured and passed.
    QString SL_HAP, AR_HAP, YM_HAP, ON_HAP, JO_HAP;
};

// Below this nominal slump the measured slump is judged.
inline constexpr double kJudgedSlumpBelow = 200;

// The number the last three characters of `type` without trailing blanks begin with (0
// when none).
double nominalSlump(QStringView type);

// The bounds always; each item's flag and word only when it was measured against a window
// given in the row (centre and tolerance, limit, both temperature bounds above 0).
AirJudgement judgeAirRow(const AirRow &row);

}  // namespace vmz::concrete
