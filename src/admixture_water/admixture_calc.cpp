#include "admixture_water/admixture_calc.h"

#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::admixture_water {
namespace {

using text::fixedNumber;
using text::leadingNumber;

// Comparisons of stored decimals: a reading equal to its bound sits on it.
constexpr double kEps = 1e-9;

const QString kFiveBlanks = QStringLiteral("     ");
const QString kSixBlanks = QStringLiteral("      ");

QString word(bool pass)
{
    return pass ? kPass : kFail;
}

// The set-time verdict of one difference (seconds) against a lower and an upper limit text.
QString settingVerdict(double seconds, const QString &lower, const QString &upper)
{
    const bool hasLower = settingLimitPresent(lower);
    const bool hasUpper = settingLimitPresent(upper);
    const double x = std::abs(seconds);
    const double v1 = settingLimitSeconds(lower);
    const double v2 = settingLimitSeconds(upper);
    if (hasLower && hasUpper)
        return word(v1 < x && x < v2);
    if (hasLower)
        return word(x > v1);
    if (hasUpper)
        return word(x < v2);
    return {};
}

QString seconds00(const QString &field)
{
    return leadingNumber(field) == 0 ? QStringLiteral("00") : field;
}

// A further item judged when its limit reads above 0: `higherFails` for a maximum.
FurtherItem further(double measured, const QString &limitText, bool higherFails)
{
    FurtherItem item;
    const double limit = leadingNumber(limitText);
    if (limit <= 0)
        return item;
    item.enabled = true;
    item.verdict = word(higherFails ? measured <= limit + kEps : measured >= limit - kEps);
    return item;
}

}  // namespace

double settingLimitSeconds(const QString &limit)
{
    QString t = limit.trimmed();
    if (t.contains(QLatin1Char('+')) || t.contains(QLatin1Char('-')))
        t = t.mid(1);
    return leadingNumber(t.left(4)) * 60;
}

bool settingLimitPresent(const QString &limit)
{
    return leadingNumber(limit) != 0;
}

QString minutesSeconds(const QString &minutes)
{
    const qint64 t = qint64(text::roundHalfAway(std::abs(leadingNumber(minutes)) * 60, 0));
    return QStringLiteral("%1:%2").arg(t / 60, 3).arg(t % 60, 2, 10, QLatin1Char('0'));
}

JudgementResult judgeAdmixture(const JudgementInput &in)
{
    JudgementResult r;
    r.gi = QStringLiteral("기준 (3+/-0.5)");
    r.chsec1 = seconds00(in.chsec1);
    r.chsec2 = seconds00(in.chsec2);
    r.jhsec1 = seconds00(in.jhsec1);
    r.jhsec2 = seconds00(in.jhsec2);
    r.a3 = fixedNumber(in.a1, 3, 1);
    r.b3 = fixedNumber(in.a2, 3, 1);
    r.k1 = in.gs1;
    r.k2 = fixedNumber(in.bl1, 5, 1);
    r.k5 = in.as3;
    r.k6 = in.as7;
    r.k7 = in.as28;
    r.a12 = in.a1;
    r.k3 = minutesSeconds(in.ch1);
    r.k4 = minutesSeconds(in.jh1);

    const double sx1 = leadingNumber(in.sx1);
    if (leadingNumber(in.gs1) == 0) {
        r.k1 = kFiveBlanks;
        r.p1 = word(leadingNumber(in.gs2) >= sx1);
    } else {
        r.p1 = word(!(leadingNumber(in.gs1) < sx1));
    }
    r.p2 = word(!(leadingNumber(r.k2) > leadingNumber(in.sx2)));
    r.p5 = word(!(leadingNumber(in.as3) < leadingNumber(in.sx5)));
    r.p6 = word(!(leadingNumber(in.as7) < leadingNumber(in.sx6)));
    r.p7 = word(!(leadingNumber(in.as28) < leadingNumber(in.sx7)));
    r.p9 = word(in.a1 >= 2.5 - kEps && in.a1 <= 3.5 + kEps);
    if (leadingNumber(in.bs28) == 0) {
        r.p7 = kSixBlanks;
        r.k7 = kFiveBlanks;
        r.judged28 = false;
    }
    r.p3 = settingVerdict(leadingNumber(in.ch1) * 60, in.응결시간1, in.응결시간2);
    r.p4 = settingVerdict(leadingNumber(in.jh1) * 60, in.응결시간3, in.응결시간4);
    return r;
}

QString limitText(const QString &limit)
{
    const QString t = limit.trimmed();
    return t.isEmpty() ? kFiveBlanks : t;
}

QString mixPart(const QString &type, const QString &msx)
{
    return type.mid(3, leadingNumber(msx) != 0 ? 3 : 4);
}

QString densityVerdict(double gb25)
{
    return word(gb25 >= 1.01 - kEps && gb25 <= 1.07 + kEps);
}

QString phVerdict(double gb40)
{
    return word(gb40 >= 3 - kEps && gb40 <= 7 + kEps);
}

AdmixtureResult computeAdmixture(const AdmixtureRecord &record, const AdmixtureLimits &limits)
{
    AdmixtureResult r;
    r.gm = mixPart(record.type, record.msx);
    const double jo = leadingNumber(record.jo);
    const double jo1 = leadingNumber(record.jo1);
    r.jo = jo == 0 || jo > 4 ? QStringLiteral("1") : record.jo;
    r.jo1 = jo1 == 0 || jo1 > 3 ? QStringLiteral("1") : record.jo1;

    r.sx1 = limitText(limits.감수율);
    r.sx2 = limitText(limits.블리딩량비);
    r.sx5 = limitText(limits.재령3일);
    r.sx6 = limitText(limits.재령7일);
    r.sx7 = limitText(limits.재령28일);
    const QString window = QStringLiteral(" ~ ");
    r.sx3 = limits.응결시간1.trimmed().isEmpty() && limits.응결시간2.trimmed().isEmpty()
                ? QStringLiteral("   - ")
                : limits.응결시간1.trimmed() + window + limits.응결시간2.trimmed();
    r.sx4 = limits.응결시간3.trimmed() + window + limits.응결시간4.trimmed();

    JudgementInput in = record.judgement;
    in.응결시간1 = limits.응결시간1;
    in.응결시간2 = limits.응결시간2;
    in.응결시간3 = limits.응결시간3;
    in.응결시간4 = limits.응결시간4;
    in.sx1 = r.sx1;
    in.sx2 = r.sx2;
    in.sx5 = r.sx5;
    in.sx6 = r.sx6;
    in.sx7 = r.sx7;
    r.judgement = judgeAdmixture(in);

    // The mixes: only the first binder, sand and gravel enter.
    const double wat2 = leadingNumber(record.wat2);
    const double m2 = leadingNumber(record.m2);
    const double j2 = leadingNumber(record.j2);
    const auto ratio = [](double water, double binder) {
        return binder == 0 ? QString() : fixedNumber(water / binder * 100, 4, 1);
    };
    r.a5 = ratio(record.wat1, record.c1);
    r.b5 = ratio(wat2, record.c2);
    const auto sandRatio = [&record](double sand, double gravel) {
        if (record.ss == 0 || record.gden == 0)
            return QString();
        const double s = sand / record.ss;
        const double all = s + gravel / record.gden;
        return all == 0 ? QString() : fixedNumber(s / all * 100, 4, 1);
    };
    r.a6 = sandRatio(record.m1, record.j1);
    r.b6 = sandRatio(m2, j2);
    r.f1 = fixedNumber(record.wat1 + record.c1 + record.m1 + record.j1, 4, 0);
    r.f2 = fixedNumber(wat2 + record.c2 + m2 + j2, 4, 0);

    // The total verdict.
    bool failed = false;
    for (const QString *p : {&r.judgement.p1, &r.judgement.p2, &r.judgement.p3, &r.judgement.p4, &r.judgement.p5,
                             &r.judgement.p6, &r.judgement.p7})
        failed = failed || *p == kFail;
    r.p10 = densityVerdict(record.gb25);
    r.p11 = phVerdict(record.gb40);
    failed = failed || r.p10 == kFail || r.p11 == kFail;

    const double target = leadingNumber(limits.공기량1);
    const double tolerance = leadingNumber(limits.공기량2);
    if (target > 0 && tolerance > 0) {
        r.air.enabled = true;
        r.air.verdict = word(record.공기량값 >= target - tolerance - kEps && record.공기량값 <= target + tolerance + kEps);
    }
    r.length = further(record.길이변화값, limits.길이변화비, true);
    r.freezing = further(record.동결융해값, limits.저항성, false);
    r.slump = further(record.슬럼프손실, limits.경시슬럼프, true);
    r.airChange = further(record.공기량변화, limits.경시공기량, true);
    r.alkali = further(record.알칼리량값, limits.전체알칼리, true);
    for (const FurtherItem *item : {&r.air, &r.length, &r.freezing, &r.slump, &r.airChange, &r.alkali})
        failed = failed || (item->verdict && *item->verdict == kFail);
    r.total = word(!failed);
    return r;
}

KindChoice chooseAdmixtureKind(int position, const QString &kind, const QString &jo, const QString &jo1,
                               const QString &jong1)
{
    KindChoice c{jo, jo1, jong1, false};
    switch (position) {
    case 1:
    case 2:
    case 3:
        c.jo = QString::number(position);
        break;
    case 4:
        c.jo1 = QStringLiteral("1");
        c.jo = QStringLiteral("4");
        break;
    default:
        break;
    }
    const struct {
        const char16_t *type;
        const char16_t *code;
    } types[] = {{u"표준형", u"1"}, {u"지연형", u"2"}, {u"촉진형", u"3"}};
    for (const auto &t : types) {
        if (kind.contains(QString::fromUtf16(t.type))) {
            c.jong1 = QString::fromUtf16(t.type);
            c.jo1 = QString::fromUtf16(t.code);
            c.typeChanged = true;
            break;
        }
    }
    return c;
}

}  // namespace vmz::admixture_water
