#include "aggregate/busunip_calc.h"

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
    out.P_U = out.p[7] >= text::leadingNumber(ubi) ? kBusunipGood : kBusunipNoGood;
    out.P_S = out.p[9] >= text::leadingNumber(sbi) ? kBusunipGood : kBusunipNoGood;
    return out;
}

}  // namespace vmz::aggregate
