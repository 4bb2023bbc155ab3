#include "aggregate/density_calc.h"

#include "aggregate/reading_checks.h"
#include "documents/item_verdict.h"
#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::aggregate {
namespace {

double r2(double v)
{
    return text::roundHalfAway(v, 2);
}

// Twice a tolerance typed with at most three decimals, free of binary noise, so that a
// difference of exactly twice the tolerance compares equal.
double twice(double tolerance)
{
    return text::roundHalfAway(2 * tolerance, 6);
}

double difference(double first, double second)
{
    return second == 0 ? 0.0 : r2(std::abs(first - second));
}

// A back-calculated mass at its decimal, or nothing when it cannot be a reading.
std::optional<double> readable(double mass)
{
    const double rounded = text::roundHalfAway(mass, 1);
    if (!std::isfinite(rounded) || rounded < 0)
        return std::nullopt;
    return rounded;
}

// The mean of the specimens measured: a value of 0 is a specimen without it.
QString mean(double first, double second)
{
    return text::fixedNumber(second == 0 ? first : first == 0 ? second : (first + second) / 2, 4, 2);
}

}  // namespace

std::optional<double> lookUpWaterDensity(const QList<WaterDensityRow> &rows, double t)
{
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
        if (rows[i].ondo <= t && t < rows[i + 1].ondo)
            return rows[i].unit_wt;
    return std::nullopt;
}

double fallbackTemperature(DensityMethod method, double won)
{
    if (method == DensityMethod::Coarse)
        return won < 4 || won > 30 ? 20.0 : won;
    return won == 0 ? 20.0 : won;
}

QString temperatureProblem(DensityMethod method, double won, const QString &name)
{
    if (method != DensityMethod::Coarse || won == 0 || fallbackTemperature(method, won) == won)
        return {};
    return QStringLiteral("%1: 물의 온도 %2 ℃ 은(는) 물의 밀도표 범위(4 ~ 30 ℃) 밖입니다.")
        .arg(name, QString::number(won, 'f', 1));
}

std::optional<SpecimenDensity> specimenDensity(DensityMethod method, const DensitySpecimen &s)
{
    SpecimenDensity d;
    if (s.gcsw != 0) {
        double bulk = 0;      // denominator of the oven-dry and SSD densities
        double apparent = 0;  // denominator of the apparent density
        double ssdMass = 0;
        if (method == DensityMethod::Coarse) {
            const double inWater = s.dswt - s.cwt;
            bulk = s.gcsw - inWater;
            apparent = s.gswt - inWater;
            ssdMass = s.gcsw;
        } else {
            bulk = s.dswt + s.gcsw - s.cwt;
            apparent = s.gswt + s.gcsw - s.cwt;
            ssdMass = s.dswt;
        }
        if (bulk == 0 || apparent == 0)
            return std::nullopt;
        d.ovenDry = r2(s.gswt / bulk * s.wmil);
        d.ssd = r2(ssdMass / bulk * s.wmil);
        d.apparent = r2(s.gswt / apparent * s.wmil);
    }
    if (s.gswt != 0) {
        const double ssdMass = method == DensityMethod::Coarse ? s.gcsw : s.dswt;
        d.absorption = r2((ssdMass - s.gswt) / s.gswt * 100);
    }
    return d;
}

DensityResult judgeDensity(DensityMethod method, const std::array<SpecimenDensity, 2> &specimen,
                           const DensityLimits &limits, bool judged)
{
    const SpecimenDensity &a = specimen[0];
    const SpecimenDensity &b = specimen[1];
    DensityResult r;
    r.specimen = specimen;
    r.diffOvenDry = difference(a.ovenDry, b.ovenDry);
    r.diffSsd = difference(a.ssd, b.ssd);
    r.diffApparent = difference(a.apparent, b.apparent);
    r.diffAbsorption = difference(a.absorption, b.absorption);
    r.meanSsd = mean(a.ssd, b.ssd);
    r.meanOvenDry = mean(a.ovenDry, b.ovenDry);
    r.meanApparent = mean(a.apparent, b.apparent);
    r.meanAbsorption = mean(a.absorption, b.absorption);

    const bool coarse = method == DensityMethod::Coarse;
    // Whether specimen 2's value of a density takes part in its verdict.
    const auto second = [&](double value) { return coarse ? b.ovenDry != 0 : value != 0; };
    // A tolerance left blank checks no difference; a blank minimum or maximum judges nothing.
    const auto beyond = [](double diff, double tolerance) { return tolerance > 0 && diff > twice(tolerance); };
    const auto density = [&](double diff, double first, double secondValue) {
        const bool fails = beyond(diff, limits.hubiju) || first < limits.gibiju
                           || (second(secondValue) && secondValue < limits.gibiju);
        return documents::itemState(judged, limits.gibiju != 0, !fails);
    };
    const bool absorptionFails = beyond(r.diffAbsorption, limits.huhub) || a.absorption > limits.gihub
                                 || ((coarse || b.absorption != 0) && b.absorption > limits.gihub);
    const documents::ItemState states[] = {density(r.diffApparent, a.apparent, b.apparent),
                                           density(r.diffOvenDry, a.ovenDry, b.ovenDry),
                                           density(r.diffSsd, a.ssd, b.ssd),
                                           documents::itemState(judged, limits.gihub != 0, !absorptionFails)};
    QString *const words[] = {&r.panApparent, &r.panOvenDry, &r.panSsd, &r.panAbsorption};
    for (int i = 0; i < 4; ++i)
        *words[i] = documents::verdictWord(states[i], kDensityGood, kDensityNoGood, {});
    // The overall verdict by the shared rule: a failure fails it, a pass waits for every
    // item with a limit.
    const documents::Overall overall = documents::overallOf(states);
    r.overall = overall != documents::Overall::None;
    r.jong_pan = documents::verdictWord(overall, kDensityOverallGood, kDensityNoGood);
    r.jong_pan1 = overall == documents::Overall::Failed ? 1 : 0;
    return r;
}

bool specimenWeighed(const DensitySpecimen &s)
{
    return s.gswt > 0 && s.gcsw > 0 && s.dswt > 0 && s.cwt > 0;
}

bool densityReadingsJudged(DensityMethod method, const std::array<DensitySpecimen, 2> &specimen)
{
    const auto complete = specimenWeighed;
    const auto empty = [](const DensitySpecimen &s) { return s.gswt == 0 && s.gcsw == 0 && s.dswt == 0 && s.cwt == 0; };
    // Coarse: the oven-dry mass is no more than the SSD one, the empty basket in water no more
    // than the basket with the specimen. Fine: the oven-dry mass no more than the SSD one, the
    // pycnometer with water no more than with the specimen and water.
    const auto consistent = [method](const DensitySpecimen &s) {
        if (method == DensityMethod::Coarse)
            return !contradicts(s.gcsw, s.gswt) && !contradicts(s.dswt, s.cwt);
        return !contradicts(s.dswt, s.gswt) && !contradicts(s.cwt, s.gcsw);
    };
    const DensitySpecimen &a = specimen[0];
    const DensitySpecimen &b = specimen[1];
    return complete(a) && consistent(a) && (empty(b) || (complete(b) && consistent(b)));
}

std::optional<DensityResult> computeDensity(DensityMethod method, const std::array<DensitySpecimen, 2> &specimen,
                                            const DensityLimits &limits)
{
    std::array<SpecimenDensity, 2> d{};
    for (size_t i = 0; i < 2; ++i) {
        const std::optional<SpecimenDensity> one = specimenDensity(method, specimen[i]);
        if (!one)
            return std::nullopt;
        d[i] = *one;
    }
    // A specimen not weighed has no results: its partial masses give none, and the means
    // are those of the specimens weighed.
    const std::array<bool, 2> weighed{specimenWeighed(specimen[0]), specimenWeighed(specimen[1])};
    for (size_t i = 0; i < 2; ++i)
        if (!weighed[i])
            d[i] = {};
    DensityResult r = judgeDensity(method, d, limits, densityReadingsJudged(method, specimen));
    r.weighed = weighed;
    if (!weighed[0] && !weighed[1])
        r.meanSsd = r.meanOvenDry = r.meanApparent = r.meanAbsorption = QString();
    return r;
}

std::optional<double> ssdBackCalc(DensityMethod method, const DensitySpecimen &s, double bijung)
{
    if (bijung == 0)
        return 0.0;
    const double mass = method == DensityMethod::Coarse ? s.cwt + s.gcsw * (1 - s.wmil / bijung)
                                                        : (s.dswt + s.gcsw) - s.dswt * s.wmil / bijung;
    return readable(mass);
}

std::optional<double> absorptionBackCalc(DensityMethod method, int specimen, const DensitySpecimen &s, double hubsu)
{
    if (hubsu == -100 || (specimen == 2 && hubsu == 0))
        return 0.0;
    const double ssdMass = method == DensityMethod::Coarse ? s.gcsw : s.dswt;
    return readable(100 * ssdMass / (hubsu + 100));
}

}  // namespace vmz::aggregate
