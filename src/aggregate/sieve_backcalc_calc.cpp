/*
 * Turns sample mass and passing percentages into retained masses without touching a form or table.
 * The input is checked first, then rising limits are zeroed in a copy of the specification, and
 * the rows are walked once with a running retained mass. The pan takes the remainder, and
 * massRefusal has the last word before a result goes out.
 */
#include "aggregate/sieve_backcalc_calc.h"

#include <cmath>

namespace vmz::aggregate {

BackCalcMember backCalcMember(SieveSheet sheet)
{
    switch (sheet) {
    case SieveSheet::Newgr25:
        return {9, 1, true, true};
    case SieveSheet::Grade25:
        return {9, 0, true, false};
    case SieveSheet::Grade5:
    case SieveSheet::Hapsung:
        return {7, 0, false, false};
    case SieveSheet::Hapsun25:
        return {9, 0, false, false};
    case SieveSheet::Newgr5:
        break;
    }
    return {7, 0, false, false};
}

QString LimitEdit::field() const
{
    return (upper ? QStringLiteral("SA") : QStringLiteral("HA")) + QString::number(position);
}

BackCalcResult backCalculate(SieveSheet sheet, const BackCalcInput &in)
{
    const BackCalcMember member = backCalcMember(sheet);
    const int n = member.rows;
    BackCalcResult r;
    // A refusal starts from a fresh result, so limit edits and masses gathered so far never reach
    // the caller.
    const auto refuse = [&r](const QString &why) {
        BackCalcResult refused;
        refused.refusal = why;
        return refused;
    };
    // Written as a negation so that NaN is refused along with zero and negative masses.
    if (!(in.시료량 > 0))
        return refuse(QStringLiteral("시료량이 없어 역산할 수 없습니다. 시료량을 먼저 넣으세요."));
    if (!in.spec)
        return refuse(QStringLiteral("골재규격이 없어 역산할 수 없습니다. 골재규격을 먼저 고르세요."));
    r.spec = in.spec;

    auto &sa = r.spec->SA;
    auto &ha = r.spec->HA;
    // Each row is compared with the one before it, whose position is i counted from 1. Upper
    // limits 90, 95, 100 become 0, 0, 100, with edits for positions 1 and 2.
    for (int i = 1; i < n; ++i) {
        const auto prev = size_t(i - 1), cur = size_t(i);
        if (sa[cur] > sa[prev] && sa[prev] > 0) {
            sa[prev] = 0;
            r.limitEdits.append(LimitEdit{i, true, 0});
        }
        if (ha[cur] > ha[prev] && ha[prev] > 0) {
            ha[prev] = 0;
            r.limitEdits.append(LimitEdit{i, false, 0});
        }
    }

    const double total = in.시료량;
    double given = 0;
    bool derived = false, bearing = false;
    for (int k = 0; k < n; ++k) {
        const double upp = sa[size_t(k)], low = ha[size_t(k)];
        r.UPP.append(upp);
        r.LOW.append(low);
        const std::optional<double> passing = in.통과율.value(k);
        double mass = in.남은량.value(k);
        if (upp + low > 0) {
            bearing = true;
            if (passing) {
                // The percentage fixes the cumulative retained mass, so what earlier rows hold is
                // subtracted, kept masses included. With a total of 1000, passing 85 and 20
                // already given, the row gets 150 - 20 = 130.
                mass = roundDecimal(total * (100 - *passing) / 100 - given, member.massDecimals);
                derived = true;
            }
        }
        given = roundDecimal(given + mass, 1);
        r.남은량.append(mass);
    }
    if (!bearing)
        return refuse(QStringLiteral("골재규격에 상한·하한이 있는 체가 없어 역산할 수 없습니다."));
    if (!derived)
        return refuse(QStringLiteral("상한·하한이 있는 체의 통과율이 없어 역산할 수 없습니다."));
    r.남은량.append(roundDecimal(total - given, 1));
    if (const std::optional<QString> refused = massRefusal(r.남은량))
        return refuse(*refused);
    return r;
}

std::optional<QString> massRefusal(const QList<double> &masses)
{
    for (double mass : masses) {
        // NaN compares false with 0, so the sign test alone would let it through.
        if (!std::isfinite(mass))
            return QStringLiteral("역산할 수 없는 값입니다. 잔류량을 바꾸지 않았습니다.");
        if (mass < 0)
            return QStringLiteral("이 통과율로 역산하면 잔류량이 음수가 되어 잔류량을 바꾸지 않았습니다. "
                                  "통과율은 가는 체로 갈수록 작거나 같아야 합니다.");
    }
    return std::nullopt;
}

}  // namespace vmz::aggregate
