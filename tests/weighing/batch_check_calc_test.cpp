// The batch weighing inspection report, the production mix check and the material usage
// check as tables of cases: targets, the twice-rounded error rate, the verdict rule, the
// total water, the print slots and the binders' stock balance.
#include "weighing/jaje_calc.h"
#include "weighing/weighing_calc.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace vmz::weighing;

namespace {

Tolerances tolerances(double upper, double lower)
{
    Tolerances t;
    t.present = true;
    t.upper.fill(upper);
    t.lower.fill(lower);
    return t;
}

// A batch with quantity `perM3` of item `item` (both references), `weighed` of it, volume `m3`.
BatchInput batch(int item, double perM3, double weighed, double m3 = 1)
{
    BatchInput in;
    in.specified[size_t(item - 1)] = perM3;
    in.field[size_t(item - 1)] = perM3;
    in.weighed[size_t(item - 1)] = weighed;
    in.m3 = m3;
    return in;
}

}  // namespace

// The error rate is rounded to one decimal and then written whole; the verdict reads the
// whole number, strictly against ar above 0 and al at 0 or below.
TEST(BatchInspection, RateRoundedTwiceAndRuleD)
{
    const struct {
        const char *name;
        int item;
        double perM3, weighed, m3, upper, lower;
        const char *su, *er, *pa;
    } cases[] = {
        // G1 1000 kg/m³ over 5 m³: 5073 is 1.46 %, written 2, failing 1.5; 5072 (1.44 %) is 1.
        {"1.46 % against 1.5", 1, 1000, 5073, 5, 1.5, 1.5, "5000", "    2", "부적합 "},
        {"1.44 % against 1.5", 1, 1000, 5072, 5, 1.5, 1.5, "5000", "    1", "적  합"},
        {"equal to the limit", 1, 1000, 5100, 5, 2, 0, "5000", "    2", "적  합"},
        {"negative against al", 1, 1000, 4900, 5, 9, 1.5, "5000", "   -2", "부적합 "},
        {"rounds to 0 against al 0", 1, 1000, 4998, 5, 1, 0, "5000", "    0", "적  합"},
        // Both bounds 0 is a blank band: measured, judged against nothing.
        {"a band of two blank bounds", 1, 1000, 4998, 5, 0, 0, "5000", "    0", "기준없음"},
        // C1 300 kg/m³ over 6 m³.
        {"binder whole", 8, 300, 1827, 6, 2, 2, " 1800", "    2", "적  합"},
        // A summed load of 12,000 kg does not fit its four characters and is read by value.
        {"summed 12,000 kg", 1, 2000, 12000, 6, 2, 2, "****", "    0", "적  합"},
        {"summed 12,000 kg short", 1, 2100, 12000, 6, 2, 2, "****", "   -5", "부적합 "},
        // Nothing weighed: no -100 %, no verdict.
        {"not weighed", 8, 300, 0, 6, 2, 2, " 1800", "   ", ""},
        {"no target", 8, 0, 500, 6, 2, 2, "    0", "   ", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const BatchResult r = inspectBatch(batch(c.item, c.perM3, c.weighed, c.m3), tolerances(c.upper, c.lower));
        const BatchItem &i = r.items[size_t(c.item - 1)];
        EXPECT_EQ(i.su, QString::fromUtf8(c.su));
        EXPECT_EQ(i.er, QString::fromUtf8(c.er));
        EXPECT_EQ(i.pa, QString::fromUtf8(c.pa));
    }
}

// The targets of the other kinds of item, as the report writes them.
TEST(BatchInspection, TargetsByItem)
{
    BatchInput in;
    in.m3 = 6;
    in.specified[7] = 320.46;  // C1
    in.specified[8] = 50.04;   // C2: rounded after the volume
    in.field[10] = 160.4;      // W1
    in.field[11] = 50;         // W2
    in.slug = 2;               // 1.0 kg/m³ of W2's sludge raises W1
    in.specified[12] = 2.504;  // AD1 at 2.50, diluted twice
    in.dilution[0] = 2;
    in.specified[13] = 1.2;    // AD2, undiluted (0 counts as 1)
    const BatchResult r = inspectBatch(in, tolerances(2, 2));
    EXPECT_EQ(r.items[7].su, QStringLiteral(" 1923"));  // 1922.76
    EXPECT_EQ(r.items[8].su, QStringLiteral("300.2"));  // 300.24, leading blanks removed
    EXPECT_EQ(r.items[10].su, QStringLiteral(" 966.0"));  // round(160.4 + 1.0) = 161, times 6
    EXPECT_EQ(r.items[11].su, QStringLiteral(" 300.0"));
    EXPECT_EQ(r.items[12].su, QStringLiteral("30.00"));
    EXPECT_EQ(r.items[13].su, QStringLiteral(" 7.20"));

    in.withoutGrading = true;  // ad 1: C1 rounded per m³ before the volume
    EXPECT_EQ(inspectBatch(in, tolerances(2, 2)).items[7].su, QStringLiteral(" 1920"));
}

// W1 and W2 are judged only as their total, against the W1 tolerances, in slot 19.
TEST(BatchInspection, TotalWater)
{
    const struct {
        const char *name;
        double w1, w2, upper11;
        const char *er, *pa;
    } cases[] = {
        {"both off, total within", 140, 61, 2, "    0", "적  합"},
        // 210 against 201: 4.48 %, 4.5, written 5.
        {"total over W1's limit", 150, 60, 2, "    5", "부적합 "},
        {"W1's limit is the one used", 150, 60, 5, "    5", "적  합"},
        {"nothing weighed", 0, 0, 2, "   ", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BatchInput in;
        in.m3 = 1;
        in.field[10] = 151;
        in.field[11] = 50;
        in.weighed[10] = c.w1;
        in.weighed[11] = c.w2;
        Tolerances t = tolerances(0, 0);
        t.upper[10] = c.upper11;
        t.lower[10] = 2;
        for (const BatchResult &r : {inspectBatch(in, t), checkBatchPerM3(in, t)}) {
            EXPECT_EQ(r.items[10].pa, QString());
            EXPECT_EQ(r.items[11].pa, QString());
            EXPECT_EQ(r.water.er, QString::fromUtf8(c.er));
        }
        EXPECT_EQ(inspectBatch(in, t).water.pa, QString::fromUtf8(c.pa));
        const QString mixWord = QString::fromUtf8(c.pa) == kDongFailed ? kMixFailed
                                : QString::fromUtf8(c.pa).isEmpty()   ? QString()
                                                                      : kMixPassed;
        EXPECT_EQ(checkBatchPerM3(in, t).water.pa, mixWord);
    }
}

// Admixtures with a target fill the four print slots in order, with their dong1 tolerance.
TEST(BatchInspection, AdmixturePrintSlots)
{
    const struct {
        const char *name;
        std::vector<int> withTarget;  // admixture numbers
        std::vector<const char *> dong, dongj;
    } cases[] = {
        {"none", {}, {"AD", "AD", "AD", "AD"}, {"AD", "AD", "AD", "AD"}},
        {"AD1 and AD3", {1, 3}, {"AD1", "AD3", "AD", "AD"}, {"AD1", "AD3", "AD", "AD"}},
        {"five", {1, 2, 3, 4, 5}, {"AD1", "AD2", "AD3", "AD4"}, {"AD1", "AD2", "AD3", "AD4"}},
        // dong gives AD9 a slot, never AD10; dongj judges AD1 to AD5 only.
        {"AD9 and AD10", {9, 10}, {"AD9", "AD", "AD", "AD"}, {"AD", "AD", "AD", "AD"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BatchInput in;
        in.m3 = 1;
        Tolerances t = tolerances(2, 2);
        for (int a : c.withTarget) {
            in.specified[size_t(11 + a)] = 1.5;
            in.weighed[size_t(11 + a)] = 1.52;
            t.upper[size_t(11 + a)] = 3 + a;
        }
        const BatchResult dong = inspectBatch(in, t), dongj = checkBatchPerM3(in, t);
        for (size_t n = 0; n < 4; ++n) {
            EXPECT_EQ(dong.print[n].P_ADCHK, QString::fromUtf8(c.dong[n])) << n;
            EXPECT_EQ(dongj.print[n].P_ADCHK, QString::fromUtf8(c.dongj[n])) << n;
        }
        if (c.withTarget.size() >= 2 && c.withTarget[0] == 1) {
            EXPECT_EQ(dong.print[1].p_ar, 3 + c.withTarget[1]);
            EXPECT_EQ(dong.print[1].p_ge, 1.52);
            EXPECT_EQ(dongj.print[0].p_si, QStringLiteral(" 1.50"));
            EXPECT_EQ(dongj.print[0].p_pa, kMixPassed);
        } else if (c.withTarget.empty()) {
            EXPECT_EQ(dong.print[0].p_ar, 0);
            EXPECT_EQ(dong.print[0].ad_chk, QString());
        }
    }
}

// dongj per m³: the batch divided by its volume, against the specified and the field quantity.
TEST(BatchPerM3, ConvertedAndJudged)
{
    const struct {
        const char *name;
        int item;
        double perM3, weighed, m3;
        bool withoutGrading;
        const char *ge1, *su, *oc, *er, *pa;
    } cases[] = {
        {"6 m³ of G1 at 900", 1, 900, 5400, 6, false, "900", " 900", "   0", "    0", "합  격"},
        {"2.46 % against 2", 8, 500, 512.3, 1, false, "512.3", "  500", "   12", "    3", "불합격"},
        {"2.44 % against 2", 8, 500, 512.2, 1, false, "512.2", "  500", "   12", "    2", "합  격"},
        // A cement target is rounded to one decimal first: 320.46 -> 320.5 -> 321.
        {"cement rounded twice", 8, 320.46, 321, 1, false, "321.0", "  321", "    0", "    0", "합  격"},
        {"cement with ad 1", 8, 320.46, 321, 1, true, "321.0", "320.5", "  0.5", "    0", "합  격"},
        {"-3 against a lower limit of 2", 1, 1000, 970, 1, false, "970", "1000", " -30", "   -3", "불합격"},
        {"not weighed: no quantity per m³", 1, 1000, 0, 1, false, "", "1000", "    ", "   ", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BatchInput in = batch(c.item, c.perM3, c.weighed, c.m3);
        in.withoutGrading = c.withoutGrading;
        const BatchResult r = checkBatchPerM3(in, tolerances(2, 2));
        const BatchItem &i = r.items[size_t(c.item - 1)];
        EXPECT_EQ(i.perM3, QString::fromUtf8(c.ge1));
        EXPECT_EQ(i.su, QString::fromUtf8(c.su));
        EXPECT_EQ(i.oc, QString::fromUtf8(c.oc));
        EXPECT_EQ(i.er, QString::fromUtf8(c.er));
        EXPECT_EQ(i.pa, QString::fromUtf8(c.pa));
    }
    EXPECT_EQ(batchVolume(0), 6);
    EXPECT_EQ(batchVolume(2.5), 2.5);
}

// The batch's verdict waits for every item with a target and fails on any failure, the total
// water's included.
TEST(BatchPerM3, BatchVerdict)
{
    const struct {
        const char *name;
        double g1, w1, w2;
        const char *j_pan;
    } cases[] = {
        {"all pass", 1000, 150, 50, "합  격"},
        {"only the water fails", 1000, 180, 50, "불합격"},
        {"G1 fails", 1100, 150, 50, "불합격"},
        {"water not weighed yet", 1000, 0, 0, ""},
        {"nothing weighed", 0, 0, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BatchInput in = batch(1, 1000, c.g1);
        in.field[10] = 150;
        in.field[11] = 50;
        in.weighed[10] = c.w1;
        in.weighed[11] = c.w2;
        EXPECT_EQ(checkBatchPerM3(in, tolerances(2, 2)).j_pan, QString::fromUtf8(c.j_pan));
    }
}

// The day's stock balance of the five binders against the document's two bands.
TEST(MaterialUsage, DayJudgement)
{
    const struct {
        const char *name;
        int binder;
        double ice, ce, sce;
        std::array<double, 4> gi;
        double ocha, er;
        const char *pa, *J_PA;
    } cases[] = {
        {"100/40/59 within gi2 1", 1, 100, 40, 59, {2, 1, 2, 2}, 1, 1.0, "합  격", "합  격"},
        {"100/40/59 over gi2 0.5", 1, 100, 40, 59, {2, 0.5, 2, 2}, 1, 1.0, "불합격", "불합격"},
        {"-2.0 against gi1 2", 1, 100, 40, 62, {2, 0, 0, 0}, -2, -2.0, "합  격", "합  격"},
        {"-2.0 against gi1 1.9", 1, 100, 40, 62, {1.9, 9, 9, 9}, -2, -2.0, "불합격", "불합격"},
        {"binder 3 alone fails", 3, 100, 40, 59, {9, 9, 0, 0.5}, 1, 1.0, "불합격", "불합격"},
        {"nothing received", 2, 0, 0, 10, {1, 1, 1, 1}, -10, 0.0, "합  격", "합  격"},
        {"not counted", 1, 100, 40, 0, {1, 1, 1, 1}, 0, 0.0, "      ", ""},
        {"blank limits of a new document", 1, 100, 40, 59, {0, 0, 0, 0}, 1, 1.0, "      ", ""},
        {"excess against a blank gi2", 1, 100, 40, 59, {2, 0, 2, 2}, 1, 1.0, "      ", ""},
        {"binder 2 short against a blank gi3", 2, 100, 40, 62, {9, 9, 0, 1}, -2, -2.0, "      ", ""},
        {"no difference passes a set bound", 1, 100, 40, 60, {0, 1, 0, 0}, 0, 0.0, "합  격", "합  격"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vmz::printing::JajeDay day;
        const auto k = size_t(c.binder - 1);
        day.ice[k] = c.ice;
        day.ce[k] = c.ce;
        day.sce[k] = c.sce;
        day.gi = c.gi;
        const JajeCheck r = checkMaterials(day);
        EXPECT_EQ(r.materials[k].ocha, c.ocha);
        EXPECT_EQ(r.materials[k].er, c.er);
        EXPECT_EQ(r.materials[k].pa, QString::fromUtf8(c.pa));
        EXPECT_EQ(r.J_PA, QString::fromUtf8(c.J_PA));
        for (size_t other = 0; other < 5; ++other)
            if (other != k)
                EXPECT_EQ(r.materials[other].pa, QStringLiteral("      "));
    }
}
