/*
 * Turns the specified, corrected and weighed quantities of a load or batch into targets, error
 * rates and verdicts, with separate rules in judgeLoad, inspectBatch and checkBatchPerM3. They
 * walk one shared item table, whose order fixes the index item - 1 used by the input, tolerance
 * and result arrays. Targets and weighed quantities count as their texts read, so a verdict agrees
 * with the figures shown. The two batch forms share their error and verdict helpers and, after the
 * item loop, replace the separate verdicts of W1 and W2 by one on their sum. Apart from the
 * constant table, nothing is kept between calls.
 */
#include "weighing/weighing_calc.h"

#include "documents/item_verdict.h"
#include "platform/text/number_text.h"

#include <cmath>
#include <vector>

namespace vmz::weighing {
namespace {

using text::fixedNumber;
using text::roundHalfAway;

// Rows are placed by number, so the order of the calls below is free, but every item from 1 to 23
// needs one. The four trailing numbers are width and decimals of the weighed text, then of the
// target text; only judgeLoad uses the target pair, as the batch forms choose their own formats.
std::array<WeighingItem, kItemCount> makeItems()
{
    std::array<WeighingItem, kItemCount> items;
    const auto set = [&](int i, QString label, QString vge, QString field, bool corrected, int ww, int wd, int tw, int td) {
        items[size_t(i - 1)] = {i, std::move(label), std::move(vge), std::move(field), corrected, ww, wd, tw, td};
    };
    for (int i = 1; i <= 4; ++i)
        set(i, QStringLiteral("G%1").arg(i), QStringLiteral("GO%1").arg(i), QStringLiteral("g%1").arg(i), true, 4, 0, 6, 0);
    set(5, QStringLiteral("S1"), QStringLiteral("SA1"), QStringLiteral("s"), true, 4, 0, 6, 0);
    set(6, QStringLiteral("S2"), QStringLiteral("SA2"), QStringLiteral("s2"), true, 4, 0, 6, 0);
    set(7, QStringLiteral("S3"), QStringLiteral("SA3"), QStringLiteral("s3"), true, 4, 0, 6, 0);
    set(8, QStringLiteral("C1"), QStringLiteral("CE1"), QStringLiteral("c"), false, 5, 0, 6, 0);
    set(9, QStringLiteral("C2"), QStringLiteral("CE2"), QStringLiteral("fly"), false, 6, 1, 6, 0);
    set(10, QStringLiteral("C3"), QStringLiteral("CE3"), QStringLiteral("c3"), false, 6, 1, 6, 0);
    set(11, QStringLiteral("W1"), QStringLiteral("WA1"), QStringLiteral("w1"), true, 5, 1, 6, 0);
    set(12, QStringLiteral("W2"), QStringLiteral("WA2"), QStringLiteral("w2"), true, 5, 1, 6, 0);
    // The weighing log's admixture fields run one behind the label: AD1 is stored in ad, AD2 in
    // ad1, AD10 in ad9, while the report's AE numbers match the label.
    for (int k = 1; k <= 10; ++k)
        set(k + 12, QStringLiteral("AD%1").arg(k), QStringLiteral("AE%1").arg(k),
            k == 1 ? QStringLiteral("ad") : QStringLiteral("ad%1").arg(k - 1), false, 5, 2, 5, 2);
    set(23, QStringLiteral("C4"), QStringLiteral("CE4"), QStringLiteral("c4"), false, 5, 1, 6, 0);
    return items;
}

}  // namespace

const std::array<WeighingItem, kItemCount> &weighingItems()
{
    // Built once, on the first call; the reference handed out stays valid for the rest of the run.
    static const std::array<WeighingItem, kItemCount> items = makeItems();
    return items;
}

const WeighingItem &weighingItem(int item)
{
    // at() checks the range: item 0 wraps to a huge index and throws std::out_of_range, as 24
    // does.
    return weighingItems().at(size_t(item - 1));
}

QStringList dongWeighedFields()
{
    QStringList f;
    // Follows table order, so the result can be indexed by item - 1; C4's field comes last, not
    // after C3's.
    for (const WeighingItem &i : weighingItems())
        f << i.vge;
    return f;
}

QStringList wconWeighedFields()
{
    QStringList f;
    for (const WeighingItem &i : weighingItems())
        f << i.wconField.toUpper();
    return f;
}

QStringList gridHeaders()
{
    return {QStringLiteral("항목"), QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3"),
            QStringLiteral("G4"),   QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"),
            QStringLiteral("C1"),   QStringLiteral("C2"), QStringLiteral("C3"), QStringLiteral("C4"),
            QStringLiteral("W1"),   QStringLiteral("W2"), QStringLiteral("W3"), QStringLiteral("W"),
            QStringLiteral("A1"),   QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4"),
            QStringLiteral("A5")};
}

QList<int> gridColumnsOf(int item)
{
    // Position 1 holds the row caption, so these items sit one place to the right of their number:
    // C1, item 8, is at position 9.
    if (item >= 1 && item <= 10)
        return {item + 1};
    if (item == 11)
        return {13};
    if (item == 12)
        return {14, 15};
    // AD1 is item 13 and the column A1 is position 17, hence the offset of 4; it ends with AD5 at
    // position 21.
    if (item >= 13 && item <= 17)
        return {item + 4};
    // AD7 is listed at the position headed W.
    if (item == 19)
        return {16};
    if (item == 23)
        return {12};
    return {};
}

// Not a strict inverse of gridColumnsOf: position 16 is listed there for item 19, yet here it
// resolves to item 12, together with 14 and 15.
int itemOfGridColumn(int position)
{
    if (position >= 2 && position <= 11)
        return position - 1;
    if (position == 12)
        return 23;
    if (position == 13)
        return 11;
    if (position >= 14 && position <= 16)
        return 12;
    if (position >= 17 && position <= 21)
        return position - 4;
    return 0;
}

QStringList editorHeaders()
{
    QStringList h;
    for (const char *s : {"G1", "G2", "G3", "G4", "S1", "S2", "S3", "C1", "C2", "C3", "C4", "W1", "W2", "W3"})
        h << QString::fromLatin1(s);
    for (int k = 1; k <= 7; ++k)
        h << QStringLiteral("AD%1").arg(k);
    return h;
}

// C4 stands right after C3 in the editor but is item 23 in the table, so the later columns need
// offsets of their own: column 12 is W1, item 11, and column 15 is AD1, item 13, which gives
// column - 2.
int itemOfEditorColumn(int column)
{
    if (column >= 1 && column <= 10)
        return column;
    if (column == 11)
        return 23;
    if (column == 12)
        return 11;
    if (column == 13 || column == 14)
        return 12;
    if (column >= 15 && column <= 21)
        return column - 2;
    return 0;
}

double shownValue(double value, int width, int decimals)
{
    const QString shown = fixedNumber(value, width, decimals);
    // Asterisks carry no number to read back, so the value is rounded directly: at width 4 without
    // decimals, 905.6 reads 906, while 12345.6 does not fit and still counts as 12346.
    if (shown.contains(u'*'))
        return roundHalfAway(value, decimals);
    return text::leadingNumber(shown);
}

QString mixingTimeVerdict(double t, double ut, double jt)
{
    // Without a time, or without limits, the load's mixing time is not judged.
    if (t == 0 || (ut == 0 && jt == 0))
        return QString(5, u' ');
    // Both ends are inclusive: with limits 60 and 90, a time of 90 passes and 91 fails.
    return ut <= t && t <= jt ? kItemPassed : kItemFailed;
}

// Each item runs through target, weighed text, error and state in that order, since each step uses
// the values the one before it left in the result. The totals build up in the same loop, and the
// load's verdict is formed from the collected states once all items are done.
LoadResult judgeLoad(const LoadInput &in, const Tolerances &limits)
{
    LoadResult r;
    std::array<documents::ItemState, kItemCount> states{};
    for (const WeighingItem &item : weighingItems()) {
        const size_t i = size_t(item.item - 1);
        ItemResult &out = r.items[i];
        double perM3 = item.corrected ? in.field[i] : in.specified[i];
        // Here W1 grows by a percentage of itself: 150 with a slug of 2 becomes 153. inspectBatch
        // takes its share from W2 instead.
        if (item.item == 11)
            perM3 *= 1.0 + in.slug / 100.0;
        if (item.item >= 13 && item.item <= 22) {
            // Items 13 to 22 map to dilution entries 0 to 9. A factor of 0 means none was entered;
            // multiplying by it would wipe out the target and drop the admixture from the load.
            const double factor = in.dilution[size_t(item.item - 13)];
            perM3 *= factor == 0 ? 1.0 : factor;
        }
        const double target = perM3 * in.m3;
        out.target = shownValue(target, item.targetWidth, item.targetDecimals);
        // Tests the value as shown, so a target that rounds to 0 is printed blank and treated as
        // no target in the steps below.
        out.su = out.target == 0 ? QString(6, u' ') : fixedNumber(target, item.targetWidth, item.targetDecimals);
        r.totalTarget += out.target;

        out.ge = fixedNumber(in.weighed[i], item.weighedWidth, item.weighedDecimals);
        if (item.item == 10)
            out.ge = out.ge.trimmed();
        out.weighed = shownValue(in.weighed[i], item.weighedWidth, item.weighedDecimals);
        // Added even when the item has no target, so material weighed outside the mix still raises
        // the load's total error.
        r.giut += out.weighed;

        // Guards the division by the target as well as deciding whether there is a rate to show.
        const bool judged = out.target != 0 && out.weighed != 0;
        const double percent = judged ? (out.weighed - out.target) / out.target * 100.0 : 0.0;
        // An item not weighed, or without a target, has no error rate; one not weighed no
        // error amount either (no -1000 for a material nobody weighed).
        out.er = judged ? fixedNumber(percent, 4, 0) : QString();
        // The limit check uses the whole percent that is printed: 614 against 600 is 2.33 %, reads
        // 2 and passes an upper limit of 2.
        const double e = judged ? shownValue(percent, 4, 0) : 0.0;
        out.error = e;
        out.oc = out.weighed == 0 ? QString() : fixedNumber(out.weighed - out.target, 5, 0);
        // The lower limit is stored as a positive magnitude, so it is negated here; a rate equal
        // to either limit passes.
        const bool meets = e <= limits.upper[i] && e >= -limits.lower[i];
        // An item without a target is not part of the load; one with a target waits for its
        // weighed quantity.
        states[i] = out.target == 0 ? documents::ItemState::Blank
                                    : documents::itemState(out.weighed != 0, toleranceGiven(limits, i), meets);
        switch (states[i]) {
        case documents::ItemState::Passed: out.pa = kItemPassed; break;
        case documents::ItemState::Failed: out.pa = kItemFailed; break;
        case documents::ItemState::NoLimit: out.pa = documents::kNoLimitWord; break;
        default: out.pa.clear();
        }
    }
    // Both totals are rounded before the rate is taken, so the rate belongs to the figures in the
    // result: a target sum of 2400.25 enters it as 2400.3.
    r.totalTarget = roundHalfAway(r.totalTarget, 1);
    r.giut = roundHalfAway(r.giut, 2);
    // With no target in the whole load the division is skipped, leaving the rate text empty and
    // its value 0.
    if (r.totalTarget != 0) {
        r.errText = fixedNumber((r.giut - r.totalTarget) / r.totalTarget * 100.0, 4, 1);
        r.err = shownValue((r.giut - r.totalTarget) / r.totalTarget * 100.0, 4, 1);
    }
    r.jopa = mixingTimeVerdict(in.t, in.ut, in.jt);
    // Items without a target were marked Blank above, so they do not take part as failed or
    // pending.
    switch (documents::overallOf(states)) {
    case documents::Overall::Passed: r.tpa = kLoadPassed; break;
    case documents::Overall::Failed: r.tpa = kLoadFailed; break;
    case documents::Overall::None: r.tpa.clear(); break;
    }

    int j = 0;
    for (int k = 1; k <= 10 && j < 4; ++k) {
        // Admixture k is item k + 12, which is index k + 11.
        const ItemResult &item = r.items[size_t(k + 11)];
        if (item.target == 0)
            continue;
        // The place advances only for an admixture with a target, so the places fill without gaps:
        // with only AD2 and AD5 in the mix, they take the first two and the others keep their
        // empty defaults. A fifth admixture is not printed.
        AdmixturePrintSlot &p = r.print[size_t(j++)];
        p.ad_chk = QString::number(k);
        p.p_ss = item.su;
        p.p_ee = item.error;
        p.p_pan = item.pa;
        p.p_o = in.notes[size_t(k - 1)];
        p.p_ge = item.weighed;
    }
    return r;
}

QString batchingTime(const QString &hhmm)
{
    // Padding on the left restores the leading zero of an hour below 10. Empty input becomes
    // "00:00", and text that already has a colon, such as "09:30", comes out unchanged.
    const QString digits = hhmm.trimmed().rightJustified(4, u'0');
    return digits.left(2) + u':' + digits.right(2);
}

QVariantMap summedLoad(const QList<QVariantMap> &ticked)
{
    QVariantMap row;
    if (ticked.isEmpty())
        return row;
    const QVariantMap &first = ticked.first();
    // Goes through the field's text, so numbers stored as padded strings and real numeric fields
    // are read the same way.
    const auto number = [](const QVariantMap &r, const char *field) {
        return text::leadingNumber(r.value(QString::fromLatin1(field)).toString());
    };
    row.insert(QStringLiteral("tdate"), first.value(QStringLiteral("date")));
    row.insert(QStringLiteral("time"), batchingTime(first.value(QStringLiteral("time")).toString()));
    row.insert(QStringLiteral("sno"), number(first, "sno"));
    row.insert(QStringLiteral("type"), first.value(QStringLiteral("type")).toString().trimmed());
    // Settings come from the first record alone, since adding percentages over batches would be
    // meaningless. The first entry spells out std::pair so that the element type of the list can
    // be deduced; the bare braces after it convert to that type.
    for (const auto &[to, from] : {std::pair{"ps1", "sms1"}, {"ps2", "sms2"}, {"ps3", "sms3"}, {"pg1", "smg1"},
                                   {"pg2", "smg2"}, {"g1s1", "s1g1"}, {"g2s2", "s2g2"}, {"g3s3", "s3g3"},
                                   {"s1g1", "g1s1"}, {"s2g2", "g2s2"}, {"s3g3", "g3s3"}})
        row.insert(QString::fromLatin1(to), number(first, from));
    // Target name first, record name second. The names shift between the two: the record's ad2
    // goes to ad1 and its c2 to fly, so a pair must not be tidied into equal names.
    for (const auto &[to, from] : {std::pair{"m3", "m3"}, {"g1", "g1"}, {"g2", "g2"}, {"s", "s1"}, {"s2", "s2"},
                                   {"s3", "s3"}, {"c", "c1"}, {"fly", "c2"}, {"c3", "c3"}, {"w1", "w1"}, {"w2", "w2"},
                                   {"ad", "ad1"}, {"ad1", "ad2"}, {"ad2", "ad3"}, {"ad3", "ad4"}}) {
        double sum = 0;
        for (const QVariantMap &r : ticked)
            sum += number(r, from);
        // Rounding after the addition clears the binary residue of summed decimals, such as 0.1 +
        // 0.2.
        row.insert(QString::fromLatin1(to), roundHalfAway(sum, 2));
    }
    row.insert(QStringLiteral("hon"), 1.0);
    for (int i = 1; i <= 20; ++i)
        row.insert(QStringLiteral("gi%1").arg(i), 0.0);
    return row;
}

}  // namespace vmz::weighing

namespace vmz::weighing {
namespace {

using documents::ItemState;

// A number text and the value it reads as (asterisks read by value: a batch too large for its
// text is still judged).
struct Shown {
    QString text;
    double value;
};
Shown shown(double value, int width, int decimals)
{
    return {text::fixedNumber(value, width, decimals), shownValue(value, width, decimals)};
}

// Valid for items 13 to 22 only; a lower number would index outside the ten factors.
double dilutionOf(const BatchInput &in, int item)
{
    const double factor = in.dilution[size_t(item - 13)];
    return factor == 0 ? 1.0 : factor;
}

// Error rate and verdict of `out` from its target and weighed values; nothing weighed leaves
// the error blank (no -100 % for a material not entered yet).
void judge(BatchItem &out, double weighed, double target, double upper, double lower, const Tolerances &limits,
           const QString &good, const QString &bad)
{
    // The rate is read back from its own text, so the state below rests on the rounded percent
    // that is printed, not on the exact quotient.
    out.er = weighed == 0 ? QStringLiteral("   ") : errorRateText(weighed, target);
    out.error = text::leadingNumber(out.er);
    out.state = inspectionState(target, weighed != 0, out.error, upper, lower,
                                limits.present && documents::bandGiven(upper, lower));
    out.pa = documents::verdictWord(out.state, good, bad, QString());
}

// The total water of both forms: the sum of the two water targets against the sum weighed,
// judged against the W1 tolerances; W1 and W2 lose their own verdicts.
void judgeWater(BatchResult &r, const Tolerances &limits, const QString &good, const QString &bad, double weighedW1,
                double weighedW2)
{
    // Indexes 10 and 11 are W1 and W2. Their states are reset so that the overall verdict counts
    // water once, through the sum; this must therefore run after the loop that judges the items
    // and sets their targets.
    BatchItem &w1 = r.items[10], &w2 = r.items[11];
    for (BatchItem *w : {&w1, &w2}) {
        w->pa.clear();
        w->state = ItemState::Blank;
    }
    BatchItem &water = r.water;
    water.target = w1.target + w2.target;
    water.weighed = weighedW1 + weighedW2;
    water.oc = water.weighed == 0 ? QString(5, u' ') : text::fixedNumber(water.weighed - water.target, 5, 1);
    // Index 10 supplies the W1 tolerances for the sum; those entered for W2 play no part.
    judge(water, water.weighed, water.target, limits.upper[10], limits.lower[10], limits, good, bad);
}

}  // namespace

// Meant for BatchInput's m3: a volume of 0 would make every target of inspectBatch 0 and be the
// divisor in checkBatchPerM3.
double batchVolume(double m3)
{
    return m3 == 0 ? 6.0 : m3;
}

QString errorRateText(double weighed, double target)
{
    if (target == 0)
        return QStringLiteral("   ");
    // The inner rounding to one decimal comes first and can tip the whole number: 1.46 % becomes
    // 1.5 and prints as 2.
    return text::fixedNumber(text::roundHalfAway((weighed - target) / target * 100.0, 1), 5, 0);
}

ItemState inspectionState(double target, bool weighed, double e, double upper, double lower, bool limited)
{
    if (target <= 0)
        return ItemState::Blank;
    // The sign picks the limit: with upper 1 and lower 3, a rate of -2 passes and +2 fails.
    const bool meets = e > 0 ? std::abs(e) <= upper : std::abs(e) <= lower;
    return documents::itemState(weighed, limited, meets);
}

// Each material group rounds at its own point, before or after multiplying by the volume, and this
// changes the result, so the branches cannot be merged into one formula.
BatchResult inspectBatch(const BatchInput &in, const Tolerances &limits)
{
    using text::roundHalfAway;
    BatchResult r;
    const double v = in.m3;
    for (const WeighingItem &item : weighingItems()) {
        const int i = item.item;
        const size_t k = size_t(i - 1);
        BatchItem &out = r.items[k];
        const double o = in.specified[k], h = in.field[k];
        const Shown weighed = shown(in.weighed[k], item.weighedWidth, item.weighedDecimals);
        out.ge = i == 10 ? weighed.text.trimmed() : weighed.text;
        out.weighed = weighed.value;

        Shown target{};
        int ocWidth = 5, ocDecimals = 0;
        if (i <= 7) {
            // Rounded per m³ first, then multiplied: 905.6 over 6 m³ gives 906 x 6 = 5436, not
            // 5434.
            target = shown(roundHalfAway(h, 0) * v, 4, 0);
            ocWidth = 4;
        } else if (i == 8 || i == 23) {
            // For 300.4 over 6 m³ the flag gives 300 x 6 = 1800; without it 1802.4 reads 1802.
            target = shown(in.withoutGrading ? roundHalfAway(o, 0) * v : o * v, 5, 0);
        } else if (i == 9 || i == 10) {
            target = shown(roundHalfAway(o * v, 1), 6, 1);
            target.text = target.text.trimmed();
            ocWidth = 6;
            ocDecimals = 1;
        } else if (i == 11) {
            // The sludge share is taken from W2's field quantity, index 11, and added to W1 before
            // rounding: W1 120, W2 40 and 5 % give 2.0, then 122 x 6 = 732.0.
            const double sludge = roundHalfAway(in.field[11] * in.slug / 100.0, 1);
            target = shown(roundHalfAway(h + sludge, 0) * v, 6, 1);
            ocDecimals = 1;
        } else if (i == 12) {
            // Two roundings: 40.26 becomes 40.3, times 6 is 241.8, and the target reads 242.0.
            target = shown(roundHalfAway(roundHalfAway(h, 1) * v, 0), 6, 1);
            ocDecimals = in.withoutGrading ? 1 : 0;
        } else {
            // Only the specified quantity is rounded; 2.5 with a dilution of 2 over 6 m³ gives
            // 30.00.
            target = shown(roundHalfAway(o, 2) * dilutionOf(in, i) * v, 5, 2);
            ocDecimals = 2;
        }
        out.su = target.text;
        out.target = target.value;
        // The blanks are as wide as the number would be, which keeps the column aligned.
        out.oc = out.weighed == 0 ? QString(ocWidth, u' ')
                                  : text::fixedNumber(out.weighed - out.target, ocWidth, ocDecimals);
        judge(out, out.weighed, out.target, limits.upper[k], limits.lower[k], limits, kDongPassed, kDongFailed);
    }
    // Passes batch quantities here, whereas checkBatchPerM3 hands the same helper quantities per
    // m³.
    judgeWater(r, limits, kDongPassed, kDongFailed, r.items[10].weighed, r.items[11].weighed);
    // As the report prints the W column (totalWaterTexts): blank for no water.
    r.water.su = r.water.target == 0 ? QString() : text::fixedNumber(r.water.target, 6, 1);
    r.water.ge = r.water.weighed == 0 ? QString() : text::fixedNumber(r.water.weighed, 6, 1);

    // AD1 to AD9 with a target, in order; AD10 takes no slot.
    size_t n = 0;
    for (int a = 1; a <= 9 && n < r.print.size(); ++a) {
        const size_t k = size_t(12 + a - 1);
        if (r.items[k].target == 0)
            continue;
        BatchPrintSlot &p = r.print[n++];
        p.ad_chk = QString::number(a);
        p.p_su = r.items[k].su;
        // The slot takes the recorded number itself, not the value its text reads as.
        p.p_ge = in.weighed[k];
        p.p_pa = r.items[k].pa;
        p.p_ar = limits.upper[k];
        p.P_ADCHK = QStringLiteral("AD") + p.ad_chk;
    }
    return r;
}

BatchResult checkBatchPerM3(const BatchInput &in, const Tolerances &limits)
{
    using text::fixedNumber;
    using text::roundHalfAway;
    BatchResult r;
    const double v = in.m3;
    std::vector<ItemState> states;
    for (const WeighingItem &item : weighingItems()) {
        const int i = item.item;
        const size_t k = size_t(i - 1);
        BatchItem &out = r.items[k];
        const double o = in.specified[k], h = in.field[k];
        const bool aggregate = i <= 7, binder = (i >= 8 && i <= 10) || i == 23, water = i == 11 || i == 12;
        // These formats differ from the item table: 4 characters whole for aggregates, two
        // decimals for admixtures, one for binders and water.
        const Shown weighed = shown(in.weighed[k], aggregate ? 4 : 5, aggregate ? 0 : (i >= 13 && i <= 22 ? 2 : 1));
        out.ge = weighed.text;
        out.weighed = weighed.value;
        // Leaving the loop early keeps target 0 and state Blank, so these five neither hold up the
        // batch's verdict nor take a print slot.
        if (i >= 18 && i <= 22) {
            // AD6 to AD10 are neither converted nor judged here.
            out.si = out.su = out.oc = QString(5, u' ');
            out.er = QStringLiteral("   ");
            continue;
        }
        const int decimals = aggregate ? 0 : (i <= 12 || i == 23 ? 1 : 2);
        // Divides the quantity as its text reads: 731.0 of water over 6 m³ is 121.83 and becomes
        // 121.8.
        const double perM3 = out.weighed == 0 ? 0.0 : roundHalfAway(out.weighed / v, decimals);
        // An item not weighed (or a batch without a volume) has no quantity per m³.
        if (perM3 != 0)
            out.perM3 = fixedNumber(perM3, 9, decimals).trimmed();

        Shown target{};
        int ocWidth = 5, ocDecimals = 2;
        if (aggregate) {
            out.si = fixedNumber(o, 4, 0);
            target = shown(h, 4, 0);
            ocWidth = 4;
            ocDecimals = 0;
        } else if (binder) {
            out.si = fixedNumber(o, 5, 0);
            // Without the flag the one-decimal rounding comes first: 301.46 becomes 301.5 and the
            // target reads 302.
            target = in.withoutGrading ? shown(o, 5, 1) : shown(roundHalfAway(o, 1), 5, 0);
            ocDecimals = in.withoutGrading ? 1 : 0;
        } else if (water) {
            out.si = fixedNumber(o, 6, 0);
            // Water is held against the field quantity, while the specified one is only shown in
            // si.
            target = shown(h, 6, 0);
            ocDecimals = in.withoutGrading ? 1 : 0;
        } else {
            out.si = fixedNumber(roundHalfAway(o, 2), 5, 2);
            target = shown(roundHalfAway(o, 2) * dilutionOf(in, i), 5, 2);
        }
        out.su = target.text;
        out.target = target.value;
        out.oc = perM3 == 0 ? QString(ocWidth, u' ') : fixedNumber(perM3 - out.target, ocWidth, ocDecimals);
        judge(out, perM3, out.target, limits.upper[k], limits.lower[k], limits, kMixPassed, kMixFailed);
        // The error of the per-m³ quantity: keep that value for the row W.
        out.weighed = perM3;
    }
    // Read again from the input, because the loop has replaced each item's weighed value by its
    // quantity per m³.
    const double batchW1 = shownValue(in.weighed[10], 5, 1), batchW2 = shownValue(in.weighed[11], 5, 1);
    judgeWater(r, limits, kMixPassed, kMixFailed, r.items[10].weighed, r.items[11].weighed);
    // Adds the two printed texts, so the total agrees with the W1 and W2 figures beside it.
    r.water.si = fixedNumber(text::leadingNumber(r.items[10].si) + text::leadingNumber(r.items[11].si), 5, 0);
    r.water.su = fixedNumber(r.water.target, 5, 0);
    if (r.water.weighed != 0)
        r.water.perM3 = fixedNumber(r.water.weighed, 9, 1).trimmed();
    if (batchW1 + batchW2 != 0)
        r.water.ge = fixedNumber(batchW1 + batchW2, 9, 1).trimmed();

    for (const BatchItem &item : r.items)
        states.push_back(item.state);
    // The sum stands in for W1 and W2, whose own states are Blank by now; without this line water
    // would not affect the batch's verdict.
    states.push_back(r.water.state);
    switch (documents::overallOf(states)) {
    case documents::Overall::Passed: r.j_pan = kMixPassed; break;
    case documents::Overall::Failed: r.j_pan = kMixFailed; break;
    case documents::Overall::None: r.j_pan.clear(); break;
    }

    // Runs to AD10, but only AD1 to AD5 can have a target here, and the first four of those fill
    // the slots.
    size_t n = 0;
    for (int a = 1; a <= 10 && n < r.print.size(); ++a) {
        const size_t k = size_t(12 + a - 1);
        if (r.items[k].target == 0)
            continue;
        BatchPrintSlot &p = r.print[n++];
        p.ad_chk = QString::number(a);
        p.p_si = r.items[k].si;
        p.p_su = r.items[k].su;
        p.p_ge = in.weighed[k];
        p.p_pa = r.items[k].pa;
        p.p_ar = limits.upper[k];
        p.P_ADCHK = QStringLiteral("AD") + p.ad_chk;
    }
    return r;
}

std::pair<QString, QString> totalWaterTexts(const QString &su11, const QString &su12, double wa1, double wa2)
{
    // Starts from the stored target texts, since only those and the two weighed fields are at
    // hand; the result has the same format as inspectBatch's total water.
    const double target = text::leadingNumber(su11) + text::leadingNumber(su12);
    // Each part is rounded to its own decimals before adding, as the separate W1 and W2 texts are:
    // 100.04 and 50.04 give 150.0, not 150.1.
    const double weighed = text::roundHalfAway(wa1, weighingItem(11).weighedDecimals)
                           + text::roundHalfAway(wa2, weighingItem(12).weighedDecimals);
    return {target == 0 ? QString() : text::fixedNumber(target, 6, 1),
            weighed == 0 ? QString() : text::fixedNumber(weighed, 6, 1)};
}

}  // namespace vmz::weighing
