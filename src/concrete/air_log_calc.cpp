#include "concrete/air_log_calc.h"

#include "concrete/log_check_verdicts.h"
#include "platform/text/number_text.h"

namespace vmz::concrete {

double nominalSlump(QStringView type)
{
    qsizetype end = type.size();
    while (end > 0 && type[end - 1].isSpace())
        --end;
    const QStringView trimmed = type.first(end);
    return text::leadingNumber(trimmed.size() > 3 ? trimmed.last(3) : trimmed);
}

AirJudgement judgeAirRow(const AirRow &row)
{
    AirJudgement j;
    const auto word = [](int failed) { return failed ? kNoGood : kGood; };
    j.BE_SLMP = nominalSlump(row.type);
    j.BE_SLMP1 = row.slisa - row.slmi;
    j.BE_SLMP2 = row.slisa + row.slmi;
    j.BE_AIR1 = row.airisa - row.airmi;
    j.BE_AIR2 = row.airisa + row.airmi;
    j.BE_YUM = row.yumisa;
    j.BE_CON1 = row.conisa;
    j.BE_CON2 = row.conmi;
    // A row without readings shows no verdict.
    if (row.slump == 0 && row.air == 0 && row.yum == 0 && row.ondo == 0)
        return j;
    if (j.BE_SLMP < kJudgedSlumpBelow) {
        j.SL_PAN = (j.BE_SLMP1 <= row.slump && row.slump <= j.BE_SLMP2) ? 0 : 1;
        j.SL_HAP = word(j.SL_PAN);
    }
    j.AR_PAN = (j.BE_AIR1 <= row.air && row.air <= j.BE_AIR2) ? 0 : 1;
    j.AR_HAP = word(j.AR_PAN);
    j.YM_PAN = row.yum <= j.BE_YUM ? 0 : 1;
    j.YM_HAP = word(j.YM_PAN);
    // The upper bound itself fails.
    j.ON_PAN = (j.BE_CON1 <= row.ondo && row.ondo < j.BE_CON2) ? 0 : 1;
    j.ON_HAP = word(j.ON_PAN);
    j.jo_pan = (j.SL_PAN || j.AR_PAN || j.YM_PAN || j.ON_PAN) ? 1 : 0;
    j.JO_HAP = word(j.jo_pan);
    return j;
}

}  // namespace vmz::concrete
