#include "concrete/unit_weight_calc.h"

#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::concrete {
namespace {

using text::fixedNumber;
using text::leadingNumber;
using text::roundHalfAway;

const QString kPass = QStringLiteral("합  격");
const QString kFail = QStringLiteral("불합격");
const QString kNoVerdict = QString(6, QLatin1Char(' '));

}  // namespace

double specifiedUnitMass(const UnitMassMix &m)
{
    return m.g25 + m.g40 + m.g19 + m.g13 + m.sand + m.sand2 + m.sand3 + m.water + m.water2 + m.cement + m.cement2 +
           m.cement3;
}

QString temperatureVerdict(double reading, double low, double high)
{
    if (low == 0 || high == 0)
        return kNoVerdict;
    return (low <= reading && reading <= high) ? kPass : kFail;
}

UnitWeightResult unitWeight(const UnitWeightInput &in)
{
    UnitWeightResult r;
    r.su = fixedNumber(in.utw, 4, 0);
    const double sample = leadingNumber(in.ys) - leadingNumber(in.y);
    r.k = fixedNumber(sample, 6, 3);
    if (in.yvol != 0)
        r.o = fixedNumber(sample / in.yvol * 1000, 5, 0);
    const double su = leadingNumber(r.su);
    const double o = leadingNumber(r.o);
    if (su != 0)
        r.e = fixedNumber(roundHalfAway((o - su) / su * 100, 3), 5, 1);
    // No verdict without an error to judge.
    if (r.e.isEmpty())
        r.p1 = kNoVerdict;
    else
        r.p1 = std::abs(leadingNumber(r.e)) > leadingNumber(in.ee) ? kFail : kPass;
    r.p2 = temperatureVerdict(in.on, in.lowon, in.highon);
    r.p3 = temperatureVerdict(in.on2, in.lowon2, in.highon2);

    r.sil = in.juktot - in.gong;
    r.silText = fixedNumber(r.sil, 5, 0);
    if (o != 0) {
        r.c_yong = roundHalfAway(r.sil / o, 1);
        r.c_yongText = fixedNumber(*r.c_yong, 4, 1);
        if (in.guk != 0) {
            r.ocha = roundHalfAway((*r.c_yong - in.guk) / in.guk * 100, 1);
            r.ochaText = fixedNumber(*r.ocha, 5, 1);
            r.p4 = *r.c_yong < in.guk ? kFail : kPass;
        }
    }
    return r;
}

}  // namespace vmz::concrete
