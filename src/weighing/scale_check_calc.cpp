/*
 * Judges scale readings and holds the tables that say which fields belong to which scale or item.
 * judgeStaticLoad walks staticScales and reads set loads and readings by field name;
 * judgeReliability walks reliabilityItems and compares monitor with recorded values. Both return
 * results in the order of their table, so a table's order is part of the contract with whoever
 * reads the results. importedBatchFields stands apart: it turns ticked batch records into document
 * fields, among them the recorded and monitor quantities named in the second table.
 */
#include "weighing/scale_check_calc.h"

#include "documents/item_verdict.h"
#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::weighing {
namespace {

QString n(int i)
{
    return QString::number(i);
}

// The display name joins name and code, as in "골재1 [G1]". The set and read texts are prefixes
// only; judgeStaticLoad appends the step number to them.
StaticScale scale(const QString &code, const QString &name, const QString &set, const QString &read,
                  const QString &limit, const char *errors, const char *verdicts, int row, bool water = false)
{
    return {code,
            name + QStringLiteral(" [") + code + u']',
            set,
            read,
            limit,
            QString::fromLatin1(errors),
            QString::fromLatin1(verdicts),
            row,
            water};
}

// stepVerdict fails a text holding an asterisk outright, because no number can be read back from
// it.
bool overflowed(const QString &text)
{
    return text.contains(u'*');
}

}  // namespace

// Built once, on the first call, and shared afterwards. The loops fill 3 + 1 + 3 + 3 + 2 + 6 = 18
// entries through the running index i, so an added scale needs kStaticScales to match and shifts
// the results of those behind it.
const std::array<StaticScale, kStaticScales> &staticScales()
{
    static const std::array<StaticScale, kStaticScales> list = [] {
        std::array<StaticScale, kStaticScales> s;
        int i = 0;
        for (int k = 1; k <= 3; ++k)
            s[size_t(i++)] = scale(u'G' + n(k), QStringLiteral("골재") + n(k), QStringLiteral("SG") + n(k),
                                   QStringLiteral("G") + n(k), QStringLiteral("GIG") + n(k), "og", "pg", k);
        // Cement scale 4 lives in the gravel-named fields and the fourth row of og/pg.
        s[size_t(i++)] = scale(QStringLiteral("C4"), QStringLiteral("시멘트4"), QStringLiteral("SG4"), QStringLiteral("G4"),
                               QStringLiteral("GIC4"), "og", "pg", 4);
        for (int k = 1; k <= 3; ++k)
            s[size_t(i++)] = scale(u'S' + n(k), QStringLiteral("잔골재") + n(k), QStringLiteral("SS") + n(k),
                                   QStringLiteral("S") + n(k), QStringLiteral("GIS") + n(k), "om", "ps", k);
        // Only cement scales 1 to 3 are here, since the fourth was added after the gravels with
        // other field names.
        for (int k = 1; k <= 3; ++k)
            s[size_t(i++)] = scale(u'C' + n(k), QStringLiteral("시멘트") + n(k), QStringLiteral("SC") + n(k),
                                   QStringLiteral("C") + n(k), QStringLiteral("GIC") + n(k), "oc", "pc", k);
        // Only the water scales pass true, which selects the longer verdict words in stepVerdict.
        for (int k = 1; k <= 2; ++k)
            s[size_t(i++)] = scale(u'W' + n(k), QStringLiteral("물") + n(k), QStringLiteral("SW") + n(k),
                                   QStringLiteral("W") + n(k), QStringLiteral("GIW") + n(k), "ow", "pw", k, true);
        // The code says AD but the fields begin with SA and A, so AD1 reads its set loads from SA1
        // and its readings from A1, each plus the step number.
        for (int k = 1; k <= 6; ++k)
            s[size_t(i++)] = scale(QStringLiteral("AD") + n(k), QStringLiteral("혼화제") + n(k), QStringLiteral("SA") + n(k),
                                   QStringLiteral("A") + n(k), QStringLiteral("GIA") + n(k), "oa", "pa", k);
        return s;
    }();
    return list;
}

QString stepErrorText(double set, double reading)
{
    // A step never loaded has no error.
    if (set == 0)
        return QString();
    // The error is relative to the set load: set 500 and reading 503 give 0.60, reading 497 gives
    // -0.60.
    const double e = text::roundHalfAway((reading - set) / set * 100.0, 2);
    return text::fixedNumber(e, 5, 2);
}

// Judges the error text rather than the raw values, so the verdict agrees with the rounded number
// on show. The blank cases come first: a step without load or reading gets no verdict even when no
// limit is set.
QString stepVerdict(double set, double reading, const QString &errorText, double limit, bool water)
{
    if (set == 0 || reading == 0)
        return QString();
    // No permitted error entered: nothing to judge against.
    if (limit == 0)
        return QStringLiteral("기준없음");
    // The limit itself still passes and the sign does not matter: with limit 0.5, 0.50 passes and
    // -0.51 fails.
    const bool fails = overflowed(errorText) || std::abs(text::leadingNumber(errorText)) > limit;
    if (water)
        return fails ? QStringLiteral("불합격") : QStringLiteral("합  격");
    return fails ? QStringLiteral("불합") : QStringLiteral("합격");
}

StaticSteps judgeStaticLoad(const std::function<double(const QString &field)> &field)
{
    StaticSteps out;
    for (size_t i = 0; i < staticScales().size(); ++i) {
        const StaticScale &s = staticScales()[i];
        // One limit serves all steps of a scale, so it is read once per scale.
        const double limit = field(s.limitField);
        for (int k = 1; k <= kStaticSteps; ++k) {
            // The step number follows the scale number directly: scale G1, step 2 reads its set
            // load from SG12 and its reading from G12.
            const double set = field(s.setPrefix + n(k));
            const double reading = field(s.readPrefix + n(k));
            StaticStep &step = out[i][size_t(k - 1)];
            // A step not loaded, or a reading not entered under a set load, is no measurement:
            // no error, no verdict.
            step.error = reading == 0 ? QString() : stepErrorText(set, reading);
            // The verdict reads the error text just stored, so the error has to be set first.
            step.verdict = stepVerdict(set, reading, step.error, limit, s.water);
        }
    }
    return out;
}

// The position in this list is also the index into monitor, recorded and allowed in
// ReliabilityInput and into the result's items. Reordering it would pair values with the wrong
// item.
const std::array<ReliabilityItem, kReliabilityItems> &reliabilityItems()
{
    static const std::array<ReliabilityItem, kReliabilityItems> list = [] {
        std::array<ReliabilityItem, kReliabilityItems> l;
        int i = 0;
        // w and d are the width and decimals of the two values, dw the width of their difference;
        // d1 gives the difference's decimals when bp is 1, d2 those for any other bp.
        const auto add = [&](const QString &label, const QString &field, int w, int d, int dw, int d1, int d2, bool counted) {
            l[size_t(i)] = {i + 1, label, field, w, d, dw, d1, d2, counted};
            ++i;
        };
        // Gravels 3 and 4 are listed and judged one by one, but as they are not counted they
        // cannot change the overall verdict. W3, AD3 and AD4 below are treated the same way.
        for (int k = 1; k <= 4; ++k)
            add(u'G' + n(k), QStringLiteral("go") + n(k), 4, 0, 4, 0, 0, k <= 2);
        for (int k = 1; k <= 3; ++k)
            add(u'S' + n(k), QStringLiteral("sa") + n(k), 4, 0, 4, 0, 0, true);
        for (int k = 1; k <= 3; ++k)
            add(u'C' + n(k), QStringLiteral("ce") + n(k), 5, 1, 5, 1, 0, true);
        // This item continues the cement fields as ce4 and shares their widths and decimals.
        add(QStringLiteral("S-F"), QStringLiteral("ce4"), 5, 1, 5, 1, 0, true);
        for (int k = 1; k <= 3; ++k)
            add(u'W' + n(k), QStringLiteral("wa") + n(k), 5, 1, 5, 1, 0, k <= 2);
        for (int k = 1; k <= 4; ++k)
            add(QStringLiteral("AD") + n(k), QStringLiteral("ae") + n(k), 5, 2, 5, 2, 2, k <= 2);
        return l;
    }();
    return list;
}

ReliabilityResult judgeReliability(const ReliabilityInput &in)
{
    ReliabilityResult out;
    bool failed = false, passed = false;
    for (size_t i = 0; i < size_t(kReliabilityItems); ++i) {
        const ReliabilityItem &item = reliabilityItems()[i];
        ReliabilityItemResult &r = out.items[i];
        // Both values are rounded to the item's decimals before anything is derived, so error and
        // difference match the printed figures.
        const double monitor = text::roundHalfAway(in.monitor[i], item.decimals);
        const double recorded = text::roundHalfAway(in.recorded[i], item.decimals);
        r.su = text::fixedNumber(monitor, item.width, item.decimals);
        r.ge = text::fixedNumber(recorded, item.width, item.decimals);
        // A monitor value of 0 would divide by zero, so the error is set to 0; if a quantity was
        // recorded, the difference below still judges the item.
        r.er = monitor == 0 ? 0.0 : text::roundHalfAway((recorded - monitor) / monitor * 100.0, 1);
        // An item the plant does not use (both values 0) gets no verdict.
        if (monitor == 0 && recorded == 0)
            continue;
        const int diffDecimals = in.bp == 1 ? item.diffDecimalsLine1 : item.diffDecimalsOther;
        // The difference runs opposite to the error: monitor 200 and recorded 203 give an error of
        // 1.5 and a difference of -3.
        const double diff = text::roundHalfAway(monitor - recorded, diffDecimals);
        r.oc = text::fixedNumber(diff, item.diffWidth, diffDecimals);
        // An allowed error never given (0) judges nothing: the item says so and counts for no
        // overall verdict.
        if (in.allowed[i] == 0) {
            r.pa = documents::kNoLimitWord;
            continue;
        }
        // The difference is rounded to a whole number before it meets the allowance: with 3
        // allowed, 3.4 passes as 3 and 3.5 fails as 4.
        const bool fails = std::abs(text::roundHalfAway(diff, 0)) > in.allowed[i];
        r.pa = fails ? QStringLiteral("불 합") : QStringLiteral("합 격");
        if (item.counted) {
            failed = failed || fails;
            passed = passed || !fails;
        }
    }
    // One counted failure outweighs any number of passes; with no counted item judged the verdict
    // stays empty.
    out.jpan = failed ? QStringLiteral("불합격") : passed ? QStringLiteral("합 격") : QString();
    return out;
}

// The heading fields come from the first ticked record, slug from the last, and the quantities are
// summed over all of them, so the order of ticked matters. No ticks give an empty map.
QVariantMap importedBatchFields(const QList<QVariantMap> &ticked, bool withSlug, bool monitors)
{
    QVariantMap row;
    if (ticked.isEmpty())
        return row;
    const QVariantMap &first = ticked.first();
    // A field missing from a record reads as 0, so it adds nothing to a sum.
    const auto number = [](const QVariantMap &r, const QString &f) { return r.value(f).toDouble(); };
    const auto text = [&first](const char *f) { return first.value(QString::fromLatin1(f)).toString().trimmed(); };
    row.insert(QStringLiteral("tdate"), first.value(QStringLiteral("date")).toDate());
    row.insert(QStringLiteral("sno"), text::leadingNumber(text("sno")));
    row.insert(QStringLiteral("type"), text("type"));
    row.insert(QStringLiteral("cno"), text("cno"));
    // Padding restores a lost leading zero: "930" becomes "0930" and then "09:30".
    const QString hhmm = text("time").rightJustified(4, u'0');
    row.insert(QStringLiteral("ti"), hhmm.left(2) + u':' + hhmm.mid(2, 2));
    row.insert(QStringLiteral("hon"), 1);
    for (int k = 1; k <= 3; ++k) {
        row.insert(QStringLiteral("ps") + n(k), number(first, QStringLiteral("sms") + n(k)));
        row.insert(QStringLiteral("pg") + n(k), number(first, QStringLiteral("smg") + n(k)));
    }
    // The nine s-g fields all take the record's s1g1, and the nine g-s fields its g1s1.
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) {
            row.insert(QStringLiteral("s%1g%2").arg(a).arg(b), number(first, QStringLiteral("s1g1")));
            row.insert(QStringLiteral("g%1s%2").arg(a).arg(b), number(first, QStringLiteral("g1s1")));
        }
    if (withSlug)
        row.insert(QStringLiteral("slug"), number(ticked.last(), QStringLiteral("sms4")));

    const auto sum = [&ticked, &number](const QString &f) {
        double total = 0;
        for (const QVariantMap &r : ticked)
            total += number(r, f);
        return total;
    };
    // (document field, batch-record field, monitor field) of every summed quantity.
    struct Summed {
        QString to, from, monitor;
    };
    // An empty monitor name marks a quantity with no monitor field, so m3 is only summed.
    QList<Summed> summed{{QStringLiteral("m3"), QStringLiteral("m3"), QString()},
                         {QStringLiteral("go1"), QStringLiteral("g1"), QStringLiteral("su1")},
                         {QStringLiteral("go2"), QStringLiteral("g2"), QStringLiteral("su2")}};
    // The su numbers follow the item numbers in reliabilityItems: sa1 to sa3 go with su5 to su7,
    // ce1 to ce4 with su8 to su11, wa1 and wa2 with su12 and su13, ae1 to ae4 with su15 to su18.
    for (int k = 1; k <= 3; ++k)
        summed << Summed{QStringLiteral("sa") + n(k), u's' + n(k), QStringLiteral("su") + n(k + 4)};
    for (int k = 1; k <= 4; ++k)
        summed << Summed{QStringLiteral("ce") + n(k), u'c' + n(k), QStringLiteral("su") + n(k + 7)};
    for (int k = 1; k <= 2; ++k)
        summed << Summed{QStringLiteral("wa") + n(k), u'w' + n(k), QStringLiteral("su") + n(k + 11)};
    for (int k = 1; k <= 4; ++k)
        summed << Summed{QStringLiteral("ae") + n(k), QStringLiteral("ad") + n(k), QStringLiteral("su") + n(k + 14)};
    // Recorded and monitor fields receive the same total: g1 of 120 and 130 in two ticked records
    // gives go1 250 and, with monitors, su1 250.
    for (const Summed &s : summed) {
        const double total = sum(s.from);
        row.insert(s.to, total);
        if (monitors && !s.monitor.isEmpty())
            row.insert(s.monitor, total);
    }
    // The third gravel column of a batch record is no quantity.
    row.insert(QStringLiteral("go3"), 0.0);
    if (monitors)
        row.insert(QStringLiteral("su3"), 0.0);
    return row;
}

}  // namespace vmz::weighing
