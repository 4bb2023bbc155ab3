// The back-page programs of the attached tests, each over one stored row of its test table
// (the table of the test's own form, in memory): the values and verdicts its layout prints.
// Expected values were worked by hand from the readings (decimal arithmetic, rounded half
// away from zero); where the back page and the test's form could differ, the form's rule is
// the one printed.
#include "aggregate/BusunipForm.h"
#include "aggregate/DensityForm.h"
#include "aggregate/GunitForm.h"
#include "aggregate/IptestForm.h"
#include "aggregate/LosForm.h"
#include "aggregate/Newgr25Form.h"
#include "aggregate/Newgr5Form.h"
#include "aggregate/No200Form.h"
#include "aggregate/SoundnessForm.h"
#include "aggregate/YugiForm.h"
#include "aggregate/YuhaeForm.h"
#include "aggregate/YumForm.h"
#include "aggregate/YunsukForm.h"
#include "aggregate/back_pages.h"
#include "aggregate/impurity_calc.h"
#include "platform/store/store.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vmz;
using namespace vmz::aggregate;

namespace {

const QString kGood = QStringLiteral("합  격");
const QString kNoGood = QStringLiteral("불합격");
const QString kBlank6 = QStringLiteral("      ");

// One stored row of `def`.
class StoredRow {
public:
    StoredRow(const store::TableDef &def, const QVariantMap &values)
        : db_(store::Database::openMemory(QStringLiteral("t")))
    {
        db_->createTable(def);
        cursor_ = std::make_unique<store::Cursor>(db_, def.name);
        cursor_->append();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            cursor_->setValue(it.key(), it.value());
        cursor_->first();
    }
    const store::Cursor &row() const { return *cursor_; }

private:
    std::shared_ptr<store::Database> db_;
    std::unique_ptr<store::Cursor> cursor_;
};

struct Case {
    const char *what;
    const char *program;  // the test name the dispatcher sets as finame
    store::TableDef def;
    QVariantMap row;
    QVariantMap expected;      // printed values (a subset)
    QVariantMap rowFields{};   // written into the extract row
};

QVariantMap m(std::initializer_list<std::pair<const char *, QVariant>> items)
{
    QVariantMap out;
    for (const auto &[k, v] : items)
        out.insert(QString::fromUtf8(k), v);
    return out;
}

// Numbers compare as numbers, texts as texts with their blanks.
void expectValues(const QVariantMap &got, const QVariantMap &expected, const char *what)
{
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        ASSERT_TRUE(got.contains(it.key())) << what << ": " << it.key().toStdString();
        const QVariant &g = got.value(it.key());
        if (it.value().typeId() == QMetaType::QString)
            EXPECT_EQ(g.toString(), it.value().toString()) << what << ": " << it.key().toStdString();
        else
            EXPECT_NEAR(g.toDouble(), it.value().toDouble(), 1e-9) << what << ": " << it.key().toStdString();
    }
}

TEST(BackPagePrograms, PrintWhatTheTestsOwnCertificatesPrint)
{
    const store::TableDef sand = densityTableDef(DensityMethod::Fine);
    const store::TableDef agg40 = densityTableDef(DensityMethod::Coarse);
    // Fine specimen 1: A 490.0, m 500.0, B 660.0, C 970.0, water 0.99821: m + B - C 190,
    // A + B - C 180: oven-dry 2.5743 -> 2.57, SSD 2.6269 -> 2.63, apparent 2.7174 -> 2.72,
    // absorption 2.0408 -> 2.04. Specimen 2 with A 495.0: oven-dry 2.6006 -> 2.60.
    const QVariantMap fine1 = m({{"gswt1", 490.0}, {"dswt1", 500.0}, {"gcsw1", 660.0}, {"cwt1", 970.0},
                                 {"wmil1", 0.99821}, {"gibiju", 2.5}, {"hubiju", 0.02}, {"gihub", 3.0},
                                 {"huhub", 0.5}});
    QVariantMap fine2 = fine1;
    for (auto [k, v] : std::initializer_list<std::pair<const char *, double>>{
             {"gswt2", 495.0}, {"dswt2", 500.0}, {"gcsw2", 660.0}, {"cwt2", 970.0}, {"wmil2", 0.99821}})
        fine2.insert(QString::fromUtf8(k), v);
    // Coarse: C = dswt - cwt = 1250; specimen 1 oven-dry 1950 / 750 = 2.60, specimen 2
    // 1960 / 750 = 2.6133 -> 2.61, both against a minimum of 2.605.
    const QVariantMap coarse = m({{"gswt1", 1950.0}, {"gcsw1", 2000.0}, {"dswt1", 1750.0}, {"cwt1", 500.0},
                                  {"wmil1", 1.0}, {"gswt2", 1960.0}, {"gcsw2", 2000.0}, {"dswt2", 1750.0},
                                  {"cwt2", 500.0}, {"wmil2", 1.0}, {"gibiju", 2.605}, {"hubiju", 0.02},
                                  {"gihub", 3.0}, {"huhub", 0.5}});

    // Soundness, fine: masses 20, 60, 120, 150, 100, 40, 10 (shares 4, 12, 24, 30, 20, 8, 2 %),
    // fractions 9 to 12 tested 100 -> 96, 95, 92, 90; fraction 13 holds 2 % and takes the loss
    // of fraction 12.
    QVariantMap fineSound = m({{"hapbu", 10.0}, {"siyak", QStringLiteral("황산나트륨")}});
    const double fineMass[] = {20, 60, 120, 150, 100, 40, 10};
    const double fineAfter[] = {0, 0, 96, 95, 92, 90, 0};
    for (int k = 0; k < 7; ++k) {
        fineSound.insert(QStringLiteral("a%1").arg(k + 7), fineMass[k]);
        if (fineAfter[k] != 0) {
            fineSound.insert(QStringLiteral("c%1").arg(k + 7), 100.0);
            fineSound.insert(QStringLiteral("d%1").arg(k + 7), fineAfter[k]);
        }
    }
    // Soundness, coarse: the fifth fraction has a mass but no tested mass.
    QVariantMap coarseSound = m({{"hapbu", 12.0}, {"siro", 500.0}, {"naro", 18.5}});
    const double coarseMass[] = {1400, 1150, 1050, 900, 500};
    const double coarseAfter[] = {976.3, 964.8, 951.7, 938.2};
    for (int k = 0; k < 5; ++k) {
        coarseSound.insert(QStringLiteral("a%1").arg(k + 7), coarseMass[k]);
        if (k < 4) {
            coarseSound.insert(QStringLiteral("c%1").arg(k + 7), 1000.0);
            coarseSound.insert(QStringLiteral("d%1").arg(k + 7), coarseAfter[k]);
        }
    }

    // Abrasion of class E: 12 balls, 1000 revolutions, the class's tolerance 100; 5000 g
    // before and 3500 g after: 30.0 % against 40.
    QVariantMap losE = m({{"DUNG", QStringLiteral("E")}, {"GSWT01", 2500.0}, {"GSWT02", 2500.0},
                          {"GCSW1", 3500.0}, {"GIBIJU", 40.0}, {"agg", QStringLiteral("40mm 부순 굵은골재")},
                          {"tdate", QDate(2016, 3, 7)}, {"W_O1", 50.0}, {"W_O2", 50.0}});
    QVariantMap losEmpty = m({{"DUNG", QStringLiteral("A")}, {"GIBIJU", 40.0}});

    // Soft stone without a 40 mm fraction: before 0, 300, 1500, 1500, 600 (shares 0.0, 7.7,
    // 38.5, 38.5, 15.4), soft 0, 9, 30, 15, 6 (ratios 3.0, 2.0, 1.0, 1.0): the empty 40 mm
    // fraction spends the small-fraction rule but borrows no ratio, the small 25 mm fraction
    // keeps its own.
    QVariantMap soft = m({{"gijun", 5.0}});
    const char *const suffix[] = {"40", "25", "19", "10", "4"};
    const double before[] = {0, 300, 1500, 1500, 600};
    const double softMass[] = {0, 9, 30, 15, 6};
    for (int k = 0; k < 5; ++k) {
        soft.insert(QStringLiteral("n") + QString::fromUtf8(suffix[k]), before[k]);
        soft.insert(QStringLiteral("nn") + QString::fromUtf8(suffix[k]), before[k]);
        soft.insert(QStringLiteral("w") + QString::fromUtf8(suffix[k]), softMass[k]);
    }

    const Case cases[] = {
        {"fine density, one specimen: its own values, no differences", "SAND", sand, fine1,
         m({{"v_g1", 2.57}, {"g11", 2.63}, {"g31", 2.72}, {"v_g3", 2.04}, {"v_g2", 0.0}, {"v_g5", 0.0},
            {"g51", 0.0}, {"g61", 0.0}, {"v_g6", 0.0}, {"p1", QStringLiteral("2.63")}, {"p2", QStringLiteral("2.57")},
            {"p3", QStringLiteral("2.72")}, {"p4", QStringLiteral("2.04")}, {"pan", kGood}, {"pan1", kGood},
            {"pan11", kGood}, {"pan2", kGood}, {"jong_pan1", 0}})},
        {"fine density, oven-dry densities 0.03 apart against a tolerance of 0.02: good, as on the form",
         "SAND", sand, fine2, m({{"v_g2", 2.60}, {"v_g5", 0.03}, {"pan", kGood}, {"p2", QStringLiteral("2.59")}})},
        {"fine density without readings: no verdict", "SAND", sand, m({{"gibiju", 2.5}}),
         m({{"pan", QString()}, {"pan1", QString()}, {"jong_pan1", QString()}})},
        {"coarse density, first specimen below the minimum: the form's rule fails it", "AGG40", agg40, coarse,
         m({{"wt_suju1", 1250.0}, {"wt_suju2", 1250.0}, {"v_g1", 2.60}, {"v_g2", 2.61}, {"v_g5", 0.01},
            {"pan", kNoGood}, {"jong_pan", kNoGood}})},
        {"fine soundness: a fraction of 2 % takes the loss of the fraction before it", "ANJUNG2",
         soundnessTableDef(SoundKind::Fine), fineSound,
         m({{"b7", 4.0}, {"b13", 2.0}, {"cc7", kBlank6}, {"dd8", kBlank6}, {"cc9", QStringLiteral(" 100.0")},
            {"e9", QStringLiteral("   4.0")}, {"e12", QStringLiteral("  10.0")}, {"e13", QStringLiteral("  10.0")},
            {"f13", QStringLiteral("   0.2")}, {"f14", 5.1}, {"pf", kGood}, {"ssiyak", QStringLiteral("황산나트륨")},
            {"hhapbu", 10.0}})},
        {"coarse soundness: a fraction with a mass but no tested mass prints blanks", "ANJUNG",
         soundnessTableDef(SoundKind::Coarse), coarseSound,
         m({{"b7", 28.0}, {"e7", QStringLiteral("   2.4")}, {"cc11", kBlank6}, {"dd11", kBlank6}, {"e11", kBlank6},
            {"f11", kBlank6}, {"son", 3.7}})},
        {"soft stone without a 40 mm fraction", "YUNSUK", yunsukTableDef(), soft,
         m({{"t1", 3900.0}, {"a2", QStringLiteral("   7.7")}, {"v_g1", kBlank6}, {"시험실시", QStringLiteral("1")},
            {"t11", QString()}, {"f1", QString()}, {"시험실시1", QString()},
            {"v_g2", QStringLiteral("   3.0")}, {"v_g3", QStringLiteral("   2.0")}, {"b3", QStringLiteral("  30.0")}})},
        {"abrasion of class E", "LOS", losTableDef(), losE,
         m({{"printdung", QStringLiteral("12")}, {"printspin", QStringLiteral("1000")}, {"w_10", 100.0},
            {"ggswt1", 5000.0}, {"v_g1", 30.0}, {"v_g6", 40.0}, {"pan", kGood}, {"cal1", QStringLiteral(" 2016")},
            {"cal2", QStringLiteral(" 3")}, {"cal3", QStringLiteral(" 7")}})},
        {"abrasion without before-test masses: no verdict, no class texts", "LOS", losTableDef(), losEmpty,
         m({{"v_g1", 0.0}, {"pan", QString()}, {"printdung", QString()}, {"printspin", QString()}})},
        {"chloride: ion readings in ion1 to ion3 are divided by 3", "YUM", yumTableDef(),
         m({{"ion1", 0.010}, {"ion2", 0.020}, {"ion3", 0.030}}),
         m({{"p7", QStringLiteral("0.0200")}, {"tion", 0.06}, {"use_titr", 0}})},
        // Titration: 0.005846 x ((10.5 - 0.5) x 100 / 50) / 500 x 100 = 0.023384 %, above 0.02;
        // the electrode method is not ticked but holds no reading, so the titration prints.
        {"chloride by titration, one run", "YUM", yumTableDef(),
         m({{"wtest1", 500.0}, {"ctest1", 100.0}, {"dtest1", 50.0}, {"atest1", 10.5}, {"btest1", 0.5},
            {"KIJUN", 0.02}}),
         m({{"yum10", 0.023384}, {"yum11", 0.0}, {"ave10", 0.023384}, {"hapbu", kNoGood},
            {"p1", QStringLiteral("500.0")}, {"p4", QStringLiteral("10.50")}, {"use_titr", 1},
            {"YUMAVE1", QStringLiteral("0.0234")}, {"YUMAVE2", QString()}})},
        // m = 25.50 - 10.000 = 15.5 kg in 10 L: 1550 kg/m3, 1550 / 2600 x 100 = 59.6 %.
        // The specimen not made is no measurement: the verdict is that of the one measured, as
        // on the test's own certificate.
        {"particle shape with one specimen is judged on it", "IPTEST", iptestTableDef(),
         m({{"ondo", 10.0}, {"syong1", 25.50}, {"yong1", 10.0}, {"t3", 2.60}, {"ip", 55.0}, {"t2", 31.0}}),
         m({{"waterkg1", 15.5}, {"wouv1", 1550.0}, {"dogs1", 59.6}, {"potfactor1", 2.0}, {"potfactor2", 0.0},
            {"ttp", kGood}})},
        {"organic impurities, runs 1 and 2", "yugi", yugiTableDef(), m({{"yugi1", "1"}, {"yugi2", "2"}}),
         m({{"pan3", kNoGood}}), m({{"YUPAN1", kLighter}, {"YUPAN2", kDarker}})},
        // 500 -> 490 g: 10 g lost, 2 %; residue 5 g: 1 %.
        {"0.08 mm washing, one run", "NO200", no200TableDef(),
         m({{"GSWT1", 500.0}, {"GCSW1", 490.0}, {"JAN1", 5.0}, {"GIBIJU", 3.0}}),
         m({{"v_g1", 10.0}, {"v_g3", 2.0}, {"v_g5", 1.0}, {"v_g2", 0.0}, {"p1", QStringLiteral("  500.0")},
            {"p4", QStringLiteral("2.00")}, {"p6", QStringLiteral("1.00")}, {"pan", kGood}})},
        // Washing 500 -> 480 g (4 %); clay lumps 200 -> 198 g (1.00 %) and 200 -> 197 g (1.50 %).
        {"clay lumps and 0.08 mm in one document", "yuhae", yuhaeTableDef(),
         m({{"gswt1", 500.0}, {"gcsw1", 480.0}, {"gswt3", 200.0}, {"gcsw3", 198.0}, {"gswt4", 200.0},
            {"gcsw4", 197.0}, {"nhub", 5.0}, {"gihub", 1.2}}),
         m({{"v_gg1", 20.0}, {"v_gg3", 4.0}, {"pp4", QStringLiteral("4.00")}, {"ppan", kGood}, {"v_g1", 1.0},
            {"v_g2", 1.5}, {"jum2", 3.0}, {"p3", 1.25}, {"pan", kNoGood}})},
        // Water 10.0 kg, factor 0.9982 / 10 = 0.0998, unit mass 16 x 0.0998 = 1.597, SSD 1.613,
        // solid volume 1.597 / 2.6 x 101 = 62.0 %, voids 38.0 %.
        {"unit mass, one run", "GUNIT", gunitTableDef(),
         m({{"cwwt1", 12.0}, {"cwt1", 2.0}, {"wunit1", 0.9982}, {"gcsw1", 18.0}, {"hubsu1", 1.0}, {"biju1", 2.6},
            {"wat_on1", 20.0}, {"agg", QStringLiteral("25mm 부순 굵은골재")}, {"gibiju", 1.5}, {"gihub", 55.0}}),
         m({{"jjong", 0}, {"gol_size", 25.0}, {"yo_vol", 10}, {"v_g1", 10.0}, {"f1", 0.0998}, {"v_g3", 1.597},
            {"v_g5", 1.613}, {"v_g7", 62.0}, {"v_g9", 38.0}, {"gg1", 0.9982}, {"gg2", 0.0}, {"uunit_wt1", 0.9982},
            {"pan", kGood}, {"pan1", kGood}})},
        // Water 2.0 kg, factor 0.4991, unit mass 3.2 x 0.4991 = 1.597, solid 1.597 / 2.6 x 100.
        {"crushed-sand particle shape prints 합  격", "BUSUNIP", busunipTableDef(),
         m({{"cwwt1", 3.0}, {"cwt1", 1.0}, {"wunit1", 0.9982}, {"gcsw1", 4.2}, {"aa2", 2.6},
            {"ubi", QStringLiteral("1.5")}, {"sbi", QStringLiteral("55")}}),
         m({{"V_단위중량비고", QStringLiteral("1.5")}, {"v_g1", 2.0}, {"v_g3", 0.4991}, {"v_g5", 1.597},
            {"v_g7", 1.597 / 2.6 * 100}, {"p8", 1.597}, {"p_u", kGood}, {"p_s", kGood}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const BackPageProgram *program = backPageProgram(QString::fromUtf8(c.program));
        ASSERT_NE(program, nullptr);
        const StoredRow row(c.def, c.row);
        const BackPageValues v = program->compute(row.row());
        expectValues(v.values, c.expected, c.what);
        expectValues(v.rowFields, c.rowFields, c.what);
        for (auto it = v.values.cbegin(); it != v.values.cend(); ++it) {
            if (it.key() != QLatin1String("jong_pan")) {
                EXPECT_TRUE(program->printNames.contains(it.key(), Qt::CaseInsensitive))
                    << c.what << ": " << it.key().toStdString() << " is declared for the layout";
            }
        }
    }
}

TEST(BackPagePrograms, AreFoundByTheNamesTheDispatcherSets)
{
    for (const char *test : {"SAND", "AGG40", "yuhae", "yugi", "YUM", "ANJUNG", "ANJUNG2", "GUNIT", "IPTEST",
                             "BUSUNIP", "YUNSUK", "LOS", "NO200", "JUMTO"})
        EXPECT_NE(backPageProgram(QString::fromUtf8(test)), nullptr) << test;
    EXPECT_EQ(backPageProgram(u"NEWGR5"), nullptr) << "the grading sheets need their specification";
}

SpecRow specOf(const QString &name, std::initializer_list<std::pair<double, double>> limits)
{
    SpecRow row;
    row.code = QStringLiteral("S1");
    row.name = name;
    int i = 0;
    for (const auto &[upper, lower] : limits) {
        row.SA[size_t(i)] = upper;
        row.HA[size_t(i)] = lower;
        ++i;
    }
    return row;
}

// The chart's first line: the log10 of every size it carries.
QStringList chartSizes(const GradingResult &r)
{
    return r.chartData.value_or(QString()).section(QStringLiteral("\r\n"), 0, 0).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
}

TEST(GradingBackPages, GradeTheRowAsItsSieveAnalysisDoes)
{
    // Fine: retained 0, 20, 130, 230, 240, 230, 110 and 40 in the pan.
    const SpecRow sand = specOf(QStringLiteral("잔골재"), {{100, 100}, {100, 95}, {100, 80}, {85, 50}, {60, 25}, {30, 10}, {10, 2}});
    QVariantMap masses;
    const double jr[] = {0, 20, 130, 230, 240, 230, 110, 40};
    for (int i = 0; i < 8; ++i)
        masses.insert(QStringLiteral("jr%1").arg(i + 1), jr[i]);
    masses.insert(QStringLiteral("agg"), QStringLiteral("잔골재"));
    const StoredRow fine(newgr5TableDef(), masses);
    const GradingPage graded = gradingBackPage(false, fine.row(), sand, fineCurveTemplate());
    expectValues(graded.page.values,
                 m({{"j1", 100.0}, {"j2", 98.0}, {"j4", 62.0}, {"j7", 4.0}, {"p4", 38.0}, {"UPP4", 85.0}, {"LOW4", 50.0},
                    {"fm", QStringLiteral("2.98")}, {"ptot", kPass}, {"jjong", kFineHeading}, {"체개수", 7}}),
                 "fine grading");
    EXPECT_EQ(graded.page.values.value(QStringLiteral("ch_t")).toList().size(), 7);
    EXPECT_EQ(graded.result.curve.value(3).통과율, 62.0) << "the curve row takes its passing";

    // Without a specification the back page prints no limit (never "0.0 0.0") and no verdict.
    const GradingPage unspecified = gradingBackPage(false, fine.row(), std::nullopt, fineCurveTemplate());
    for (int i = 1; i <= 7; ++i) {
        EXPECT_TRUE(unspecified.page.values.value(QStringLiteral("UPP%1").arg(i)).isNull()) << i;
        EXPECT_TRUE(unspecified.page.values.value(QStringLiteral("LOW%1").arg(i)).isNull()) << i;
    }
    EXPECT_EQ(unspecified.page.values.value(QStringLiteral("fm")).toString(), QStringLiteral("2.98"));
    EXPECT_EQ(unspecified.page.values.value(QStringLiteral("ptot")).toString(), QString());

    // Nothing weighed: no grading at all, as on the sieve analysis itself.
    const StoredRow empty(newgr5TableDef(), m({{"agg", QStringLiteral("잔골재")}}));
    const GradingPage none = gradingBackPage(false, empty.row(), sand, fineCurveTemplate());
    EXPECT_FALSE(none.result.weighed);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(none.page.values.value(QStringLiteral("j%1").arg(i)).toString(), QString()) << i;
    EXPECT_EQ(none.page.values.value(QStringLiteral("ptot")).toString(), QString());

    // Coarse, everything in the pan, limits on every sieve but 50 mm: every sieve with limits
    // at 100.
    const SpecRow gravel = specOf(QStringLiteral("25mm 굵은골재"),
                                  {{0, 0}, {100, 100}, {100, 95}, {90, 60}, {70, 40}, {55, 25}, {10, 0}, {5, 0}, {2, 0}});
    const StoredRow coarse(newgr25TableDef(), m({{"agg", QStringLiteral("25mm 굵은골재")}, {"JR10", 5000.0}}));
    const GradingPage zero = gradingBackPage(true, coarse.row(), gravel, coarseCurveTemplate());
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(zero.result.통과율.value(i - 1), 100.0) << i;
    EXPECT_EQ(zero.page.values.value(QStringLiteral("JJong")).toString(), specHeading(gravel.name));
    // A specification beginning with "25": the 20 mm and 10 mm rows (curve rows 4 and 6) are
    // not in the chart data, although they carry limits.
    const QStringList sizes = chartSizes(zero.result);
    EXPECT_EQ(sizes, QStringList({QStringLiteral(" 1.6"), QStringLiteral(" 1.4"), QStringLiteral(" 1.1"),
                                  QStringLiteral(" 0.7"), QStringLiteral(" 0.4"), QStringLiteral(" 0.1")}))
        << zero.result.chartData.value_or(QString()).toStdString();

    // The back page captions the third row and judges as the sieve analysis's screen: a
    // crushed 32 mm aggregate's row reads 30mm; the pass word has two blanks.
    const struct {
        const char *agg, *row, *axis;
    } captions[] = {{"25mm 굵은골재", "25mm", "25"}, {"부순 32mm", "30mm", "30"}};
    for (const auto &c : captions) {
        const StoredRow row(newgr25TableDef(), m({{"agg", QString::fromUtf8(c.agg)}, {"JR3", 150.0}, {"JR4", 600.0},
                                                  {"JR5", 1000.0}, {"JR6", 1000.0}, {"JR7", 2000.0}, {"JR8", 150.0},
                                                  {"JR9", 50.0}, {"JR10", 50.0}}));
        const GradingPage page = gradingBackPage(true, row.row(), gravel, coarseCurveTemplate());
        expectValues(page.page.values,
                     m({{"체크기3", QString::fromUtf8(c.row)}, {"label19", QString::fromUtf8(c.axis)},
                        {"fm", QStringLiteral("6.62")}, {"ptot", QStringLiteral("합  격")}}),
                     c.agg);
    }
}

}  // namespace
