#include "concrete/unit_weight_calc.h"

#include "documents/item_verdict.h"
#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::concrete {

using documents::itemState;
using documents::ItemState;
using documents::Overall;
using documents::overallOf;
using documents::verdictWord;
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
    // A reading of 0 was not taken; a window with a bound of 0 is no window.
    const ItemState state = itemState(reading != 0, low != 0 && high != 0, low <= reading && reading <= high);
    return verdictWord(state, kPass, kFail, kNoVerdict);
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
    // Judged only when a sample filled the container and both the specified mass and the
    // permitted error are given; without a sample there is no error to show either.
    const bool weighed = leadingNumber(in.ys) > 0 && sample > 0 && o > 0;
    if (su != 0 && weighed)
        r.e = fixedNumber(roundHalfAway((o - su) / su * 100, 3), 5, 1);
    r.p1 = verdictWord(itemState(weighed, su != 0 && documents::limitGiven(in.ee) && leadingNumber(in.ee) > 0, std::abs(leadingNumber(r.e)) <= leadingNumber(in.ee)),
                       kPass, kFail, kNoVerdict);
    r.p2 = temperatureVerdict(in.on, in.lowon, in.highon);
    r.p3 = temperatureVerdict(in.on2, in.lowon2, in.highon2);

    // The net load only from both weighings; a truck not weighed gives no volume.
    const bool truckWeighed = in.juktot > 0 && in.gong > 0;
    r.sil = truckWeighed ? in.juktot - in.gong : 0;
    if (truckWeighed)
        r.silText = fixedNumber(r.sil, 5, 0);
    if (truckWeighed && o > 0) {
        r.c_yong = roundHalfAway(r.sil / o, 1);
        r.c_yongText = fixedNumber(*r.c_yong, 4, 1);
        if (in.guk != 0) {
            r.ocha = roundHalfAway((*r.c_yong - in.guk) / in.guk * 100, 1);
            r.ochaText = fixedNumber(*r.ocha, 5, 1);
        }
    }
    r.p4 = verdictWord(itemState(r.c_yong.has_value(), in.guk > 0, r.c_yong && *r.c_yong >= in.guk), kPass, kFail, QString());
    return r;
}

}  // namespace vmz::concrete
