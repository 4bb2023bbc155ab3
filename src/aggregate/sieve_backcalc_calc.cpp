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
    r.spec = in.spec;

    if (r.spec) {
        auto &sa = r.spec->SA;
        auto &ha = r.spec->HA;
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
    }

    const double total = in.시료량;
    double given = 0;
    for (int k = 0; k < n; ++k) {
        const double upp = r.spec ? r.spec->SA[size_t(k)] : 0.0;
        const double low = r.spec ? r.spec->HA[size_t(k)] : 0.0;
        r.UPP.append(upp);
        r.LOW.append(low);
        double mass = 0;
        if (upp + low > 0) {
            const double passing = k < in.통과율.size() ? in.통과율[k] : 0.0;
            mass = roundDecimal(total * (100 - passing) / 100 - given, member.massDecimals);
            given = roundDecimal(given + mass, member.massDecimals);
        }
        r.남은량.append(mass);
    }
    r.남은량.append(roundDecimal(total - given, 1));
    return r;
}

std::optional<QString> massRefusal(const QList<double> &masses)
{
    for (double mass : masses) {
        if (!std::isfinite(mass))
            return QStringLiteral("역산할 수 없는 값입니다. 잔류량을 바꾸지 않았습니다.");
        if (mass < 0)
            return QStringLiteral("이 통과율로 역산하면 잔류량이 음수가 되어 잔류량을 바꾸지 않았습니다.\n"
                                  "통과율은 가는 체로 갈수록 작거나 같아야 하고 100 이하여야 합니다.");
    }
    return std::nullopt;
}

std::optional<QString> limitRefusal(double value, bool upper, double otherLimit)
{
    if (!std::isfinite(value) || value < 0 || value > 100)
        return QStringLiteral("기준값은 0에서 100 사이로 넣어야 합니다.");
    if (value > 0 && otherLimit > 0) {
        if (upper && value < otherLimit)
            return QStringLiteral("상한값은 하한값(%1)보다 작을 수 없습니다.").arg(otherLimit, 0, 'f', 1);
        if (!upper && value > otherLimit)
            return QStringLiteral("하한값은 상한값(%1)보다 클 수 없습니다.").arg(otherLimit, 0, 'f', 1);
    }
    return std::nullopt;
}

}  // namespace vmz::aggregate
