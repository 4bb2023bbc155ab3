#include "concrete/truck_mixer_calc.h"

#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::concrete {

TruckMixerResult truckMixerRow(double s1, double s2)
{
    TruckMixerResult r;
    // Both portions are sampled or there is no difference to judge: a slump of 0 was not
    // measured.
    if (s1 <= 0 || s2 <= 0)
        return r;
    r.och = text::fixedNumber(std::abs(s1 - s2), 4, 0);
    // Judged on the text, as it is stored.
    r.pan = text::leadingNumber(r.och) > kTruckLimit ? kTruckFail : kTruckPass;
    return r;
}

}  // namespace vmz::concrete
