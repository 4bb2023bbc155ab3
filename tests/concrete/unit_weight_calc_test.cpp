// The unit weight, temperature and truck-weighing results of the form `cunit`, compared
// exactly at their fixed-width texts.
#include "concrete/unit_weight_calc.h"
#include "documents/item_verdict.h"

#include <gtest/gtest.h>

using namespace vmz::concrete;

namespace {

// The expected texts are compared whole, so the two spaces inside this word count; a result with
// one space would fail.
const char *const kPass = "합  격";
const char *const kFail = "불합격";
// Six spaces, not an empty text: p1 and the temperature verdicts give this when there is nothing
// measured to judge, while p4 gives an empty text when no delivered volume can be worked out.
const char *const kBlank = "      ";
const char *const kNoLimit = "기준없음";

// Sets what p1 depends on and leaves the truck and temperature fields at the struct's defaults.
// The two masses and the limit go in as texts because the calculation parses them itself: "24.0kg"
// counts as 24.0 and an empty text as 0.
UnitWeightInput sample(double utw, const char *ys, const char *y, double yvol, const char *ee)
{
    UnitWeightInput in;
    in.utw = utw;
    in.ys = QString::fromUtf8(ys);
    in.y = QString::fromUtf8(y);
    in.yvol = yvol;
    in.ee = QString::fromUtf8(ee);
    return in;
}

// Each result feeds the next: ys less y gives k, k over yvol times 1000 gives o, o against utw
// gives e, and e against ee gives p1. A missing input therefore blanks what follows from it, not
// what precedes it.
TEST(UnitWeightCalc, UnitWeightErrorAndVerdict)
{
    // The verdict cases have an order: without a sample or a volume p1 is blank even if the limit
    // is missing too, as in the empty document. Only after that does a missing limit or mix mass
    // give kNoLimit.
    const struct {
        const char *what;
        double utw;
        const char *ys, *y;
        double yvol;
        const char *ee;
        // Padding is part of the expected value: su is 4 wide, k 6, o and e 5. A value that can't
        // be worked out is an empty text without padding, so "    0" for o is a real result of 0.
        const char *su, *k, *o, *e, *p1;
    } cases[] = {
        // 17.04 kg / 7 l = 2434.3 -> 2434; (2434 - 2380) / 2380 = 2.269 % -> "  2.3"
        {"an error above its limit fails", 2380, "21.54", "4.5", 7, "2", "2380", "17.040", " 2434", "  2.3", kFail},
        // 2428 against 2380: 2.0168 % -> 2.017 -> "  2.0": equal to the limit passes
        {"an error equal to its limit passes", 2380, "21.496", "4.5", 7, "2", "2380", "16.996", " 2428", "  2.0", kPass},
        // 51 / 2499 = 2.04 % shows as 2.0 and passes a limit of 2
        {"the verdict reads the rounded error", 2499, "25.5", "0.0", 10, "2", "2499", "25.500", " 2550", "  2.0", kPass},
        {"a negative error is judged by its size", 2500, "24.4", "0", 10, "2", "2500", "24.400", " 2440", " -2.4", kFail},
        {"an empty limit judges nothing and says so", 2380, "21.54", "4.5", 7, "", "2380", "17.040", " 2434", "  2.3", kNoLimit},
        {"a limit of 0 is none either", 2500, "25.0", "0", 10, "0", "2500", "25.000", " 2500", "  0.0", kNoLimit},
        {"no container volume: no unit weight, no error, no verdict", 2380, "21.54", "4.5", 0, "2", "2380", "17.040", "", "", kBlank},
        {"no sample: nothing weighed is judged", 2380, "4.5", "4.5", 7, "100", "2380", " 0.000", "    0", "", kBlank},
        {"no mass of the mix: no error, nothing to judge by", 0, "21.54", "4.5", 7, "2", "   0", "17.040", " 2434", "", kNoLimit},
        {"an empty document", 0, "", "", 0, "", "   0", " 0.000", "", "", kBlank},
        {"texts give their leading numbers", 2400, "24.0kg", " 0.0", 10, "1.5%", "2400", "24.000", " 2400", "  0.0", kPass},
        {"the specified mass shows whole", 2379.5, "23.8", "0", 10, "1", "2380", "23.800", " 2380", "  0.0", kPass},
    };
    for (const auto &c : cases) {
        const UnitWeightResult r = unitWeight(sample(c.utw, c.ys, c.y, c.yvol, c.ee));
        EXPECT_EQ(r.su, QString::fromUtf8(c.su)) << c.what;
        EXPECT_EQ(r.k, QString::fromUtf8(c.k)) << c.what;
        EXPECT_EQ(r.o, QString::fromUtf8(c.o)) << c.what;
        EXPECT_EQ(r.e, QString::fromUtf8(c.e)) << c.what;
        EXPECT_EQ(r.p1, QString::fromUtf8(c.p1)) << c.what;
    }
}

// Both bounds belong to the window. A bound of 0 means no limit was set, though a negative one
// counts, and a reading of 0 means not measured. The reading is looked at first: 0 in 10..30 is
// blank, not a failure.
TEST(UnitWeightCalc, TemperatureWindows)
{
    const struct {
        double reading, low, high;
        const char *verdict;
    } cases[] = {
        {20.0, 10.0, 30.0, kPass},  {10.0, 10.0, 30.0, kPass},  {30.0, 10.0, 30.0, kPass},
        {9.9, 10.0, 30.0, kFail},   {30.1, 10.0, 30.0, kFail},  {20.0, 0.0, 30.0, kNoLimit},
        {20.0, 10.0, 0.0, kNoLimit}, {0.0, 0.0, 0.0, kBlank},   {0.0, 10.0, 30.0, kBlank},
        {-1.0, -5.0, 5.0, kPass},
    };
    for (const auto &c : cases)
        EXPECT_EQ(temperatureVerdict(c.reading, c.low, c.high), QString::fromUtf8(c.verdict))
            << c.reading << " in " << c.low << ".." << c.high;
    // Both readings of a document are judged, each in its own window.
    UnitWeightInput in;
    // The two readings get opposite verdicts, so p3 taken from the first reading would show: 25
    // passes in 10..35 too, while 36 is over 35.
    in.on = 25;
    in.lowon = 10;
    in.highon = 30;
    in.on2 = 36;
    in.lowon2 = 10;
    in.highon2 = 35;
    const UnitWeightResult r = unitWeight(in);
    EXPECT_EQ(r.p2, QString::fromUtf8(kPass));
    EXPECT_EQ(r.p3, QString::fromUtf8(kFail));
}

// The rate is taken from the volume already rounded to 1 decimal: 15000 / 2400 = 6.25 shows as
// 6.3, and (6.3 - 6.0) / 6.0 gives 5.0 %; the unrounded volume would give 4.2 %. A rate of 0 or
// more passes.
TEST(UnitWeightCalc, TruckWeighing)
{
    const struct {
        const char *what;
        double yvol, guk, juktot, gong;
        const char *sil, *cYong, *ocha, *p4;
    } cases[] = {
        // unit weight 2400: 14400 kg -> 6.0 m³ against 6.0 loaded
        {"the loaded volume delivered passes with 0.0", 10, 6.0, 26400, 12000, "14400", " 6.0", "  0.0", kPass},
        {"more than loaded passes", 10, 6.0, 27000, 12000, "15000", " 6.3", "  5.0", kPass},
        {"less than loaded fails, negative rate", 10, 6.0, 26000, 12000, "14000", " 5.8", " -3.3", kFail},
        {"no loaded volume: no rate, nothing to judge by", 10, 0.0, 26400, 12000, "14400", " 6.0", "", kNoLimit},
        {"no unit weight: nothing by weighing", 0, 6.0, 26400, 12000, "14400", "", "", ""},
        {"the empty truck not weighed: no load", 10, 6.0, 26400, 0, "", "", "", ""},
        {"the loaded truck not weighed: no load", 10, 6.0, 0, 12000, "", "", "", ""},
    };
    for (const auto &c : cases) {
        // 24.0 over 10 makes the unit weight 2400, the divisor for the load; the case with yvol 0
        // has none.
        UnitWeightInput in = sample(2400, "24.0", "0", c.yvol, "2");
        in.guk = c.guk;
        in.juktot = c.juktot;
        in.gong = c.gong;
        const UnitWeightResult r = unitWeight(in);
        EXPECT_EQ(r.silText, QString::fromUtf8(c.sil)) << c.what;
        EXPECT_EQ(r.c_yongText, QString::fromUtf8(c.cYong)) << c.what;
        EXPECT_EQ(r.ochaText, QString::fromUtf8(c.ocha)) << c.what;
        EXPECT_EQ(r.p4, QString::fromUtf8(c.p4)) << c.what;
        // The number and its text must be present or absent together, so a caller can't read a 0
        // where the form shows nothing.
        EXPECT_EQ(r.c_yong.has_value(), !QString::fromUtf8(c.cYong).isEmpty()) << c.what;
        EXPECT_EQ(r.ocha.has_value(), !QString::fromUtf8(c.ocha).isEmpty()) << c.what;
    }
    // A unit weight of 0 (no sample) is no divisor either.
    UnitWeightInput empty = sample(2400, "0", "0", 10, "2");
    empty.guk = 6;
    EXPECT_FALSE(unitWeight(empty).c_yong.has_value());
}

TEST(UnitWeightCalc, UnitMassOfTheMixLeavesOutTheFurtherMaterials)
{
    // 1000 coarse + 800 sand + 170 water + 320 cement; the struct has no room for sand4,
    // cement4/5, water3 or admixtures.
    UnitMassMix m;
    // Every field set here is above 0, so a term dropped from the sum shows: without cement3 the
    // result would be 2280.
    m.g25 = 500;
    m.g40 = 100;
    m.g19 = 300;
    m.g13 = 100;
    m.sand = 600;
    m.sand2 = 150;
    m.sand3 = 50;
    m.water = 160;
    m.water2 = 10;
    m.cement = 280;
    m.cement2 = 30;
    m.cement3 = 10;
    // Whole numbers of this size add up exactly in a double, so no tolerance is needed.
    EXPECT_EQ(specifiedUnitMass(m), 2290.0);
    // An empty mix gives 0, which as utw leaves the error empty instead of dividing by it.
    EXPECT_EQ(specifiedUnitMass({}), 0.0);
}

}  // namespace
