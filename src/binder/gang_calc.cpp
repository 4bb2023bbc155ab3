#include "binder/gang_calc.h"

#include "binder/item_judgement.h"
#include "platform/text/number_text.h"

namespace vmz::binder {

GangResult judgeGang(const GangMasses &m, double limit)
{
    GangResult r;
    if (m.wei != 0) {
        r.moistureLost = m.wei - m.cwei;
        r.moisture = text::roundHalfAway((m.wei - m.cwei) / m.wei * 100, 2);
    }
    for (size_t i = 0; i < 3; ++i)
        r.lost[i] = m.before[i] != 0 ? (m.before[i] - m.after[i]) * 1000 : 0;
    if (m.before[0] != 0 && m.after[2] != 0)
        r.loss = text::roundHalfAway((m.before[0] - m.after[2]) / m.before[0] * 100, 1);
    r.verdict = judgeItem(r.loss, limit, {Sense::AtMost, JudgedWhen::Always}, QString());
    return r;
}

}  // namespace vmz::binder
