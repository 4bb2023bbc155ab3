#include "moisture/daily_log_calc.h"

#include "platform/text/number_text.h"

#include <algorithm>
#include <cmath>

namespace vmz::moisture {

using text::roundHalfAway;

Held hold(double value, int width, int decimals)
{
    Held h;
    h.text = text::fixedNumber(value, width, decimals);
    const QString full = text::fixedNumber(value, width + 20, decimals).trimmed();
    // A text that holds every decimal reads back as the number; one that overflowed keeps the
    // rounded number, never the asterisks' 0 or the cut decimals.
    h.value = h.text.trimmed() == full ? text::leadingNumber(h.text) : roundHalfAway(value, decimals);
    return h;
}

bool timeIsEmpty(QStringView time)
{
    for (const QChar c : time)
        if (c.isDigit())
            return false;
    return true;
}

namespace {

double orZero(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

}  // namespace

FineResult computeFine(const FineReadings &r, int hon)
{
    FineResult out;
    out.D = hold(r.B + r.C - r.W, 6, 1);
    out.E = hold(r.G != 0 ? roundHalfAway(r.B / r.G, 2) : 0.0, 6, 2);
    double p = 0;
    if (r.B != 0) {
        const double d = out.D.value, e = out.E.value;
        const double denominator = hon == 1 ? r.B - d : r.B - e;
        p = denominator != 0 ? orZero((d - e) / denominator * 100) : 0.0;
    }
    out.P = hold(roundHalfAway(p, 1), 4, 1);
    return out;
}

CoarseResult computeCoarse(const CoarseReadings &r)
{
    CoarseResult out;
    if (r.gdx == 0 || r.gcx == 0 || r.gdx == 1) {
        out.N = hold(0, 6, 1);
        out.P = hold(0, 6, 1);
        return out;
    }
    out.N = hold(roundHalfAway(r.gcx * r.gdx / (r.gdx - 1), 2), 6, 1);
    const double n = out.N.value;
    out.P = hold(n != 0 ? roundHalfAway(orZero((r.gbx - n) / n * 100), 1) : 0.0, 4, 1);
    return out;
}

FiveMmResult computeFiveMm(double jax, double jbx)
{
    FiveMmResult out;
    out.cho = roundHalfAway(jax + jbx, 1);
    const double total = jax + jbx;
    if (total > 0) {
        out.passing = hold(roundHalfAway(jax / total * 100, 1), 5, 1);
        out.residue = hold(100 - out.passing.value, 5, 1);
    } else {
        out.passing = hold(0, 5, 1);
        out.residue = hold(0, 5, 1);
    }
    return out;
}

bool itemIsSand(int item)
{
    return item < 5 || item > 8;
}

std::optional<FiveMmBack> backFiveMm(int item, double jp, double r)
{
    if (!(jp >= 0 && jp <= 100))
        return std::nullopt;
    FiveMmBack b;
    const double base = itemIsSand(item) ? 510 : item <= 6 ? 5100 : 5200;
    const double span = itemIsSand(item) ? 10 : 150;
    b.cho = roundHalfAway(base + span * r, 1);
    const double share = roundHalfAway(b.cho * jp / 100, 1);
    const double rest = roundHalfAway(b.cho - share, 1);
    if (itemIsSand(item)) {
        b.jbx = share;
        b.jax = rest;
    } else {
        b.jax = share;
        b.jbx = rest;
    }
    return b;
}

std::optional<FineBack> backFine(double typedC, double G, double P, int hon, double r1, double r2)
{
    const double p = roundHalfAway(P, 1);
    if (hon == 1 && p == -100)
        return std::nullopt;
    FineBack b;
    b.B = roundHalfAway(403 + 20 * r1, 1);
    b.C = roundHalfAway(std::trunc(typedC) + std::fabs(r2 - 0.5), 1);
    b.E = G != 0 ? roundHalfAway(b.B / G, 2) : 0.0;
    const double d = hon == 1 ? (b.B * p / 100 + b.E) / (1 + p / 100) : p * (b.B - b.E) / 100 + b.E;
    b.D = roundHalfAway(d, 1);
    b.W = roundHalfAway(b.B + b.C - b.D, 1);
    return b;
}

std::optional<CoarseBack> backCoarse(double gdx, double gp, double r)
{
    if (gdx == 0 || !(gp > -100))
        return std::nullopt;
    CoarseBack b;
    b.gbx = roundHalfAway(3010 + 20 * r, 1);
    const double m = b.gbx * 100 / (gp + 100);
    b.gcx = hold(roundHalfAway(m / gdx * (gdx - 1), 1), 6, 1).value;
    return b;
}

}  // namespace vmz::moisture

namespace vmz::moisture {

namespace {

int leadingInt(QStringView part)
{
    return int(text::leadingNumber(part.toString()));
}

}  // namespace

std::optional<int> timeMinutes(QStringView time)
{
    if (timeIsEmpty(time))
        return std::nullopt;
    const QStringView t = time.trimmed();
    return leadingInt(t.left(2)) * 60 + leadingInt(t.right(2));
}

QStringList mixingTimeFields(const QString &host)
{
    const QString h = host.trimmed().toLower();
    if (h == u"hjbhap")
        return {QStringLiteral("t_hh"), QStringLiteral("t_mm")};
    if (h == u"nhjbhap" || h == u"wcon")
        return {QStringLiteral("time")};
    if (h == u"dong" || h == u"dongj")
        return {QStringLiteral("ti")};
    return {};
}

std::optional<int> batchMinutes(const QStringList &texts)
{
    if (std::all_of(texts.begin(), texts.end(), [](const QString &t) { return timeIsEmpty(t); }))
        return std::nullopt;
    if (texts.size() == 1)
        return timeMinutes(texts[0]);
    return leadingInt(QStringView(texts[0]).trimmed().left(2)) * 60 + leadingInt(QStringView(texts[1]).trimmed().right(2));
}

int chosenEntry(const QStringList &times, int batch)
{
    int chosen = 0;
    int latest = 0;
    for (int i = 0; i < times.size(); ++i) {
        const std::optional<int> t = timeMinutes(times[i]);
        if (t && *t <= batch && (chosen == 0 || *t >= latest)) {
            chosen = i + 1;
            latest = *t;
        }
    }
    return chosen;
}

QList<std::pair<QString, double>> moistureSettings(const QVariantMap &logRow, int batch)
{
    const auto field = [&logRow](const QString &name) { return logRow.value(name); };
    // The result of the entry chosen among `count` from `first` (time field stem, result stem).
    const auto valueAt = [&](const QString &timeStem, const QString &resultStem, int first, int count) {
        QStringList times;
        for (int k = 0; k < count; ++k)
            times << field(timeStem + QString::number(first + k)).toString();
        const int chosen = chosenEntry(times, batch);
        return chosen == 0 ? 0.0 : field(resultStem + QString::number(first + chosen - 1)).toDouble();
    };
    const QString time = QStringLiteral("time"), gtime = QStringLiteral("gtime"), jtime = QStringLiteral("jtime");
    const double sand[3] = {valueAt(time, QStringLiteral("p"), 1, 4), valueAt(time, QStringLiteral("p"), 5, 4),
                            valueAt(time, QStringLiteral("p"), 9, 4)};
    const double gravel[2] = {valueAt(gtime, QStringLiteral("gp"), 1, 4), valueAt(gtime, QStringLiteral("gp"), 5, 4)};
    const QString jp = QStringLiteral("jp");
    // 5 mm pairs: S1 items 1-2, S2 3-4, S3 9-10 (residue); G1 5-6, G2 7-8 (passing).
    const double residue[3] = {valueAt(jtime, jp, 1, 2), valueAt(jtime, jp, 3, 2), valueAt(jtime, jp, 9, 2)};
    const double passing[2] = {valueAt(jtime, jp, 5, 2), valueAt(jtime, jp, 7, 2)};

    QList<std::pair<QString, double>> settings;
    for (int s = 1; s <= 3; ++s)
        settings.append({QStringLiteral("ps%1").arg(s), sand[s - 1]});
    for (int s = 1; s <= 3; ++s)
        for (int g = 1; g <= 4; ++g)
            settings.append({QStringLiteral("g%1s%2").arg(g).arg(s), residue[s - 1]});
    for (int g = 1; g <= 2; ++g)
        for (int s = 1; s <= 3; ++s)
            settings.append({QStringLiteral("s%1g%2").arg(s).arg(g), passing[g - 1]});
    settings.append({QStringLiteral("s1g3"), 0.0});
    settings.append({QStringLiteral("s2g3"), 0.0});
    settings.append({QStringLiteral("pg1"), gravel[0]});
    settings.append({QStringLiteral("pg2"), gravel[1]});
    settings.append({QStringLiteral("pg3"), 0.0});
    settings.append({QStringLiteral("pg4"), 0.0});
    return settings;
}

}  // namespace vmz::moisture
