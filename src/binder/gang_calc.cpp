#include "binder/gang_calc.h"

#include "binder/item_judgement.h"
#include "platform/text/number_text.h"

namespace vmz::binder {

GangResult judgeGang(const GangMasses &m, std::optional<double> limit)
{
    GangResult r;
    if (m.wei != 0) {
        r.moistureLost = m.wei - m.cwei;
        r.moisture = text::roundHalfAway((m.wei - m.cwei) / m.wei * 100, 2);
    }
    // An ignition whose mass after it is not in yet has lost nothing that could be shown.
    for (size_t i = 0; i < 3; ++i) {
        r.weighed[i] = m.before[i] != 0 && m.after[i] != 0;
        r.lost[i] = r.weighed[i] ? (m.before[i] - m.after[i]) * 1000 : 0;
    }
    // The loss is measured once the first and the last mass are in (a loss of 0.0 too).
    r.lossMeasured = m.before[0] != 0 && m.after[2] != 0;
    if (r.lossMeasured)
        r.loss = text::roundHalfAway((m.before[0] - m.after[2]) / m.before[0] * 100, 1);
    r.verdict =
        itemWord(documents::itemState(r.lossMeasured, limit.has_value(), limit && r.loss <= *limit), QString());
    return r;
}

}  // namespace vmz::binder
