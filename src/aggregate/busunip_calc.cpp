#include "aggregate/busunip_calc.h"

#include "aggregate/reading_checks.h"
#include "platform/text/number_text.h"

namespace vmz::aggregate {
namespace {

double pairMean(double first, double second)
{
    return second == 0 ? first : (first + second) / 2;
}

}  // namespace

BusunipSpecimenResult busunipSpecimen(const BusunipSpecimen &s)
{
    using text::roundHalfAway;
    BusunipSpecimenResult r;
    r.water = s.cwwt - s.cwt;
    r.factor = r.water == 0 ? 0.0 : roundHalfAway(s.wunit / r.water, 4);
    r.unit = roundHalfAway((s.gcsw - s.cwt) * r.factor, 3);
    r.solid = s.density == 0 ? 0.0 : r.unit / s.density * 100;
    // An empty container of 0 is a scale tared with it; a water or sand mass of 0 is none.
    r.calibrated = s.cwwt > s.cwt;
    r.filled = r.calibrated && s.gcsw > s.cwt;
    r.solidKnown = r.filled && s.density > 0;
    return r;
}

BusunipResult computeBusunip(const std::array<BusunipSpecimen, 2> &specimens, const QString &ubi, const QString &sbi)
{
    BusunipResult out;
    out.specimen[0] = busunipSpecimen(specimens[0]);
    out.specimen[1] = busunipSpecimen(specimens[1]);
    const BusunipSpecimen &a = specimens[0];
    const BusunipSpecimen &b = specimens[1];
    const BusunipSpecimenResult &x = out.specimen[0];
    const BusunipSpecimenResult &y = out.specimen[1];
    out.p = {pairMean(a.cwwt, b.cwwt),   pairMean(a.cwt, b.cwt),       pairMean(x.water, y.water),
             pairMean(a.w_on, b.w_on),   pairMean(a.wunit, b.wunit),   pairMean(x.factor, y.factor),
             pairMean(a.gcsw, b.gcsw),   pairMean(x.unit, y.unit),     pairMean(a.density, b.density),
             pairMean(x.solid, y.solid)};
    // Specimen 2 is optional (no container filled with water); when it was begun it must be
    // complete too.
    const bool second = b.cwwt != 0;
    out.unitJudged = x.filled && (!second || y.filled);
    out.solidJudged = x.solidKnown && (!second || y.solidKnown);
    const double ubiLimit = text::leadingNumber(ubi);
    const double sbiLimit = text::leadingNumber(sbi);
    out.P_U = itemVerdict(out.unitJudged, ubiLimit, out.p[7] >= ubiLimit, kBusunipGood, kBusunipNoGood);
    out.P_S = itemVerdict(out.solidJudged, sbiLimit, out.p[9] >= sbiLimit, kBusunipGood, kBusunipNoGood);
    return out;
}

}  // namespace vmz::aggregate
