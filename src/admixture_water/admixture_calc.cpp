#include "admixture_water/admixture_calc.h"

#include "platform/text/number_text.h"

#include <cmath>
#include <vector>

namespace vmz::admixture_water {
namespace {

using text::fixedNumber;
using text::leadingNumber;

// Comparisons of stored decimals: a reading equal to its bound sits on it.
constexpr double kEps = 1e-9;

const QString kFiveBlanks = QStringLiteral("     ");
const QString kSixBlanks = QStringLiteral("      ");

using documents::ItemState;

QString word(bool pass)
{
    return pass ? kPass : kFail;
}

QString word(ItemState state, const QString &blank = {})
{
    return documents::verdictWord(state, kPass, kFail, blank);
}

// The set-time item of one difference (a text of minutes, maybe signed; empty: not measured)
// against a lower and an upper limit text.
ItemState settingState(const QString &minutes, const QString &lower, const QString &upper)
{
    const bool hasLower = settingLimitPresent(lower);
    const bool hasUpper = settingLimitPresent(upper);
    const bool measured = !minutes.trimmed().isEmpty();
    const double x = std::abs(leadingNumber(minutes) * 60);
    const double v1 = settingLimitSeconds(lower);
    const double v2 = settingLimitSeconds(upper);
    bool meets = false;
    if (hasLower && hasUpper)
        meets = v1 < x && x < v2;
    else if (hasLower)
        meets = x > v1;
    else
        meets = x < v2;
    return documents::itemState(measured, hasLower || hasUpper, meets);
}

// A limit text given as a number ("     " and "" are blank limits).
bool given(const QString &limit)
{
    return documents::limitGiven(limit);
}

QString seconds00(const QString &field)
{
    return leadingNumber(field) == 0 ? QStringLiteral("00") : field;
}

// The verdict word of a further item in `state`; none where nothing is to be shown.
std::optional<QString> furtherWord(ItemState state)
{
    if (state == ItemState::Blank || state == ItemState::Waiting)
        return std::nullopt;
    return word(state);
}

// A further item judged when its limit reads above 0 and a value was measured: `higherFails`
// for a maximum.
FurtherItem further(double measured, const QString &limitText, bool higherFails)
{
    FurtherItem item;
    const double limit = leadingNumber(limitText);
    item.enabled = limit > 0;
    item.state = documents::itemState(measured != 0, item.enabled,
                                      higherFails ? measured <= limit + kEps : measured >= limit - kEps);
    item.verdict = furtherWord(item.state);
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

JudgementResult judgeAdmixture(const JudgementInput &in)
{
    JudgementResult r;
    r.gi = QStringLiteral("기준 (3+/-0.5)");
    r.chsec1 = seconds00(in.chsec1);
    r.chsec2 = seconds00(in.chsec2);
    r.jhsec1 = seconds00(in.jhsec1);
    r.jhsec2 = seconds00(in.jhsec2);
    // A reading left blank prints blank, not 0.0: the mixes' air and the bleeding.
    r.a3 = in.a1 != 0 ? fixedNumber(in.a1, 3, 1) : QString();
    r.b3 = in.a2 != 0 ? fixedNumber(in.a2, 3, 1) : QString();
    r.k1 = in.gs1;
    r.k2 = in.bl1 != 0 ? fixedNumber(in.bl1, 5, 1) : kFiveBlanks;
    r.k5 = in.as3;
    r.k6 = in.as7;
    r.k7 = in.as28;
    r.a12 = in.a1;
    r.k3 = in.ch1.trimmed();
    r.k4 = in.jh1.trimmed();

    // The water reduction reads gs2 while gs1 reads 0; with neither it was not measured.
    if (leadingNumber(in.gs1) == 0)
        r.k1 = kFiveBlanks;
    const double reduction = leadingNumber(in.gs1) != 0 ? leadingNumber(in.gs1) : leadingNumber(in.gs2);
    const auto atLeast = [](double value, const QString &limit) {
        return documents::itemState(value != 0, given(limit), !(value < leadingNumber(limit)));
    };
    r.states[0] = atLeast(reduction, in.sx1);
    r.states[1] = documents::itemState(in.bl1 != 0, given(in.sx2), !(leadingNumber(r.k2) > leadingNumber(in.sx2)));
    r.states[2] = settingState(in.ch1, in.응결시간1, in.응결시간2);
    r.states[3] = settingState(in.jh1, in.응결시간3, in.응결시간4);
    r.states[4] = atLeast(leadingNumber(in.as3), in.sx5);
    r.states[5] = atLeast(leadingNumber(in.as7), in.sx6);
    r.states[6] = atLeast(leadingNumber(in.as28), in.sx7);
    if (leadingNumber(in.bs28) == 0) {
        // Unticked, the 28-day ratio gets no verdict; what was typed still prints.
        r.states[6] = ItemState::Blank;
        r.judged28 = false;
    }
    QString *words[] = {&r.p1, &r.p2, &r.p3, &r.p4, &r.p5, &r.p6, &r.p7};
    for (size_t i = 0; i < 7; ++i)
        *words[i] = word(r.states[i]);
    if (!r.judged28)
        r.p7 = kSixBlanks;
    r.p9 = in.a1 != 0 ? word(in.a1 >= 2.5 - kEps && in.a1 <= 3.5 + kEps) : QString();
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
    return gb25 != 0 ? word(gb25 >= 1.01 - kEps && gb25 <= 1.07 + kEps) : QString();
}

QString phVerdict(double gb40)
{
    return gb40 != 0 ? word(gb40 >= 3 - kEps && gb40 <= 7 + kEps) : QString();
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
    // A mix with nothing given has no unit mass (not 0).
    const auto unitMass = [](double sum) { return sum == 0 ? QString() : fixedNumber(sum, 4, 0); };
    r.f1 = unitMass(record.wat1 + record.c1 + record.m1 + record.j1);
    r.f2 = unitMass(wat2 + record.c2 + m2 + j2);

    // The total verdict: density and pH have their fixed limits, the others those of the row.
    r.p10 = densityVerdict(record.gb25);
    r.p11 = phVerdict(record.gb40);
    std::vector<ItemState> states(r.judgement.states.begin(), r.judgement.states.end());
    states.push_back(documents::limitRowState(limits.found));
    states.push_back(documents::itemState(record.gb25 != 0, true, r.p10 == kPass));
    states.push_back(documents::itemState(record.gb40 != 0, true, r.p11 == kPass));

    const double target = leadingNumber(limits.공기량1);
    const double tolerance = leadingNumber(limits.공기량2);
    r.air.enabled = true;  // the air box is never disabled
    r.air.state = documents::itemState(record.공기량값 != 0, target > 0 && tolerance > 0,
                                       record.공기량값 >= target - tolerance - kEps &&
                                           record.공기량값 <= target + tolerance + kEps);
    r.air.verdict = furtherWord(r.air.state);
    r.length = further(record.길이변화값, limits.길이변화비, true);
    r.freezing = further(record.동결융해값, limits.저항성, false);
    r.slump = further(record.슬럼프손실, limits.경시슬럼프, true);
    r.airChange = further(record.공기량변화, limits.경시공기량, true);
    r.alkali = further(record.알칼리량값, limits.전체알칼리, true);
    for (const FurtherItem *item : {&r.air, &r.length, &r.freezing, &r.slump, &r.airChange, &r.alkali})
        states.push_back(item->state);
    r.total = documents::verdictWord(documents::overallOf(states), kPass, kFail);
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
