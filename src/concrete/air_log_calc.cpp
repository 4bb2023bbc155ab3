/*
 * Judges one log row without shared state. Typed centres and tolerances become bounds, readings
 * become item states against those windows, and the four states fold into one overall state. Flags
 * and words are both taken from these states, so they cannot disagree.
 */
#include "concrete/air_log_calc.h"

#include "documents/item_verdict.h"
#include "concrete/log_check_verdicts.h"
#include "platform/text/number_text.h"

namespace vmz::concrete {

using documents::itemState;
using documents::ItemState;
using documents::Overall;
using documents::overallOf;
using documents::verdictWord;

double nominalSlump(QStringView type)
{
    // "25-21-120" with blanks behind it gives 120; a text of three characters or fewer is read
    // whole.
    qsizetype end = type.size();
    while (end > 0 && type[end - 1].isSpace())
        --end;
    const QStringView trimmed = type.first(end);
    return text::leadingNumber(trimmed.size() > 3 ? trimmed.last(3) : trimmed);
}

AirJudgement judgeAirRow(const AirRow &row)
{
    AirJudgement j;
    j.BE_SLMP = nominalSlump(row.type);
    // Filled even when no tolerance was typed; slisa 120 with slmi 25 gives 95 to 145, both ends
    // passing.
    j.BE_SLMP1 = row.slisa - row.slmi;
    j.BE_SLMP2 = row.slisa + row.slmi;
    j.BE_AIR1 = row.airisa - row.airmi;
    j.BE_AIR2 = row.airisa + row.airmi;
    j.BE_YUM = row.yumisa;
    // These are two typed bounds, not a centre and a tolerance. A reading below zero still counts
    // as measured, because only 0 stands for no reading.
    j.BE_CON1 = row.conisa;
    j.BE_CON2 = row.conmi;
    // Each item is judged when it was measured (a reading of 0 was not) against a window
    // whose bounds are given (a centre, tolerance or bound of 0 is none).
    const ItemState slump = j.BE_SLMP < kJudgedSlumpBelow
                                ? itemState(row.slump > 0, row.slisa > 0 && row.slmi > 0,
                                            j.BE_SLMP1 <= row.slump && row.slump <= j.BE_SLMP2)
                                : ItemState::Blank;
    const ItemState air =
        itemState(row.air > 0, row.airisa > 0 && row.airmi > 0, j.BE_AIR1 <= row.air && row.air <= j.BE_AIR2);
    const ItemState chloride = itemState(row.yum > 0, row.yumisa > 0, row.yum <= j.BE_YUM);
    // The upper bound itself fails.
    const ItemState temperature =
        itemState(row.ondo != 0, row.conisa > 0 && row.conmi > 0, j.BE_CON1 <= row.ondo && row.ondo < j.BE_CON2);
    const Overall overall = overallOf({slump, air, chloride, temperature});
    // A flag of 0 says only that the item did not fail: it may also be unmeasured or without a
    // window.
    j.SL_PAN = slump == ItemState::Failed;
    j.AR_PAN = air == ItemState::Failed;
    j.YM_PAN = chloride == ItemState::Failed;
    j.ON_PAN = temperature == ItemState::Failed;
    j.jo_pan = overall == Overall::Failed;
    j.SL_HAP = verdictWord(slump, kGood, kNoGood, QString());
    j.AR_HAP = verdictWord(air, kGood, kNoGood, QString());
    j.YM_HAP = verdictWord(chloride, kGood, kNoGood, QString());
    j.ON_HAP = verdictWord(temperature, kGood, kNoGood, QString());
    j.JO_HAP = verdictWord(overall, kGood, kNoGood);
    return j;
}

}  // namespace vmz::concrete
