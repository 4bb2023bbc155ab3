#include "aggregate/grading_calc.h"
#include "platform/text/number_text.h"
#include "sieve_fixtures.h"
#include "test_support.h"

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using vmz::text::roundHalfAway;

namespace {

// Limits of the coarse worked example: 40 mm 100-100, 25 mm 95-100, 13 mm 25-60, 5 mm 0-10,
// 2.5 mm 0-5; none at 50, 20, 10 and 1.25 mm.
SpecRow coarseSpec(const QString &name, bool limitAt125 = false, bool limitAt25 = true)
{
    return spec(name, {{0, 0},
                       {100, 100},
                       {100, 95},
                       {0, 0},
                       {60, 25},
                       {0, 0},
                       {10, 0},
                       {limitAt25 ? 5.0 : 0.0, 0},
                       {limitAt125 ? 3.0 : 0.0, 0}});
}

// Upper 100 and lower 0 on the rows of the worked example: every grading lies in the band.
SpecRow openCoarseSpec()
{
    return spec("25mm 자갈",
                {{0, 0}, {100, 0}, {100, 0}, {0, 0}, {100, 0}, {0, 0}, {100, 0}, {100, 0}, {0, 0}});
}

// Masses of the coarse worked example: 0, 0, 300, 0, 5200, 0, 3800, 500, 0 g, 200 g in the pan.
const QList<double> kWorkedCoarseMasses = listOf({0, 0, 300, 0, 5200, 0, 3800, 500, 0, 200});

GradingInput coarseInput(const QList<double> &jr, std::optional<SpecRow> s, const QString &agg,
                         int itemFlags = 0)
{
    GradingInput in;
    in.sheet = GradingSheet::Grade25;
    in.jr = jr;
    in.spec = std::move(s);
    in.agg = agg;
    in.curve = coarseCurveTemplate();
    in.itemFlags = itemFlags;
    // The lot's items all judged: failed when they flag anything.
    in.items = itemFlags > 0 ? documents::ItemState::Failed : documents::ItemState::Passed;
    return in;
}

GradingInput fineInput(GradingSheet sheet, const std::array<double, 8> &jr, std::optional<SpecRow> s,
                       int itemFlags = 0)
{
    GradingInput in;
    in.sheet = sheet;
    in.jr = listOf(jr);
    in.spec = std::move(s);
    in.agg = QStringLiteral("잔골재");
    in.curve = fineCurveTemplate();
    in.itemFlags = itemFlags;
    in.items = itemFlags > 0 ? documents::ItemState::Failed : documents::ItemState::Passed;
    return in;
}

QList<double> curvePassing(const GradingResult &r)
{
    QList<double> out;
    for (const CurveRow &row : r.curve)
        out.append(row.통과율);
    return out;
}

// The worked example of the coarse summary (specification name beginning with 25).
TEST(Grade25Grading, WorkedExample)
{
    const GradingResult r =
        gradeSieves(coarseInput(kWorkedCoarseMasses, coarseSpec("25mm 자갈"), "25mm 자갈"));
    EXPECT_EQ(r.시료량, 10000);
    EXPECT_EQ(r.j, listOf({100, 100, 97, 97, 45, 45, 7, 2, 2}));
    EXPECT_EQ(r.p, listOf({0, 0, 3, 3, 55, 55, 93, 98, 98}));
    // The curve holds the rows that bear limits; the boxes show every row, as printed.
    EXPECT_EQ(curvePassing(r), listOf({0, 100, 97, 0, 45, 0, 7, 2, 0}));
    EXPECT_EQ(r.통과율, r.j);
    EXPECT_EQ(r.bandFailures, 0);
    // The standard sieves: 0 (40) + 3 (20) + 55 (10) + 93 (5) + 98 (2.5) + 98 (1.25 as 1.2)
    // + 300 (0.6, 0.3, 0.15) = 647.
    EXPECT_EQ(r.fm, QStringLiteral("6.47"));
    EXPECT_EQ(r.pan_ipdo, kPass);
    EXPECT_EQ(r.pan_fm, kPass);
    EXPECT_EQ(r.PTOT_PAN, 0);
    EXPECT_EQ(r.ptot, QStringLiteral("합   격"));
    EXPECT_EQ(r.scaleMax, 100);
    EXPECT_EQ(r.scaleMin, 2);
    EXPECT_EQ(r.체개수, 9);
    EXPECT_EQ(r.pointRows, (QList<int>{1, 2, 4, 6, 7}));
    EXPECT_EQ(r.chartData, std::optional<QString>(QStringLiteral("\t 1.6\t 1.4\t 1.1\t 0.7\t 0.4\r\n"
                                                                 "\t100.0\t100.0\t 60.0\t 10.0\t  5.0\r\n"
                                                                 "\t100.0\t 95.0\t 25.0\t  0.0\t  0.0\r\n"
                                                                 "\t100.0\t 97.0\t 45.0\t  7.0\t  2.0\r\n")));
}

// The coarse summary's FM, verdict share and scale, one row per rule. The FM is formed on the
// standard sieves whatever limits they bear and whatever the specification is named.
TEST(Grade25Grading, EdgeTable)
{
    const struct {
        const char *name;
        QList<double> jr;
        std::optional<SpecRow> spec;
        int itemFlags;
        const char *fm;
        int bandFailures;
        int ptotPan;
        const char *ptot;
        double scaleMax, scaleMin;
        bool chart;
    } cases[] = {
        // Nothing weighed: nothing graded, judged or drawn.
        {"no masses", listOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), coarseSpec("25mm 자갈"), 0, "", 0, 0, "", 0, 0,
         false},
        {"limits on 1.25 mm", kWorkedCoarseMasses, coarseSpec("25mm 자갈", true), 0, "6.47", 0, 0,
         "합   격", 100, 2, true},
        {"limits down to 5 mm only", kWorkedCoarseMasses, coarseSpec("25mm 자갈", false, false), 0,
         "6.47", 0, 0, "합   격", 100, 7, true},
        {"name beginning with 20", kWorkedCoarseMasses, coarseSpec("20mm 자갈"), 0, "6.47", 0, 0,
         "합   격", 100, 2, true},
        // Without a specification row no row bears limits: the FM stands and the passing curve
        // is drawn, but nothing is judged.
        {"no specification row", kWorkedCoarseMasses, std::nullopt, 0, "6.47", 0, 0, "", 100, 2, true},
        {"item flags of the lot count", kWorkedCoarseMasses, coarseSpec("25mm 자갈"), 2, "6.47", 0, 2,
         "불합격", 100, 2, true},
        // FM bounds belong to the range 6 to 8 (open band: only the FM judges).
        {"FM 6.00 passes", listOf({0, 0, 0, 0, 0, 0, 10000, 0, 0, 0}), openCoarseSpec(), 0, "6.00", 0, 0,
         "합   격", 100, 0, true},
        {"FM 5.99 fails", listOf({0, 0, 0, 0, 0, 0, 9950, 0, 0, 50}), openCoarseSpec(), 0, "5.99", 0, 1,
         "불합격", 100, 0.5, true},
        {"FM 8.00 passes", listOf({0, 0, 10000, 0, 0, 0, 0, 0, 0, 0}), openCoarseSpec(), 0, "8.00", 0, 0,
         "합   격", 100, 0, true},
        {"13 mm above its band",
         kWorkedCoarseMasses,
         spec("25mm 자갈", {{0, 0}, {100, 100}, {100, 95}, {0, 0}, {40, 30}, {0, 0}, {10, 0}, {5, 0}, {0, 0}}),
         0, "6.47", 1, 1, "불합격", 100, 2, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const GradingResult r = gradeSieves(coarseInput(c.jr, c.spec, "25mm 자갈", c.itemFlags));
        EXPECT_EQ(r.fm, QString::fromUtf8(c.fm));
        EXPECT_EQ(r.bandFailures, c.bandFailures);
        EXPECT_EQ(r.PTOT_PAN, c.ptotPan);
        EXPECT_EQ(r.ptot, QString::fromUtf8(c.ptot));
        const bool judged = *c.ptot != 0;
        EXPECT_EQ(r.pan_ipdo, !judged ? QString() : c.bandFailures > 0 ? kFail : kPass);
        // The FM is judged with a specification only.
        EXPECT_EQ(r.pan_fm, r.fm.isEmpty() || !c.spec ? QString() : r.fmValue < 6 || r.fmValue > 8 ? kFail : kPass);
        EXPECT_EQ(r.scaleMax, c.scaleMax);
        EXPECT_EQ(r.scaleMin, c.scaleMin);
        EXPECT_EQ(r.chartData.has_value(), c.chart);
    }
}

// Without any limits the coarse curve walks every sized row, as the fine one does: each row
// holds its passing, rows 2..n are points, and the chart data carry no limit line.
TEST(Grade25Grading, WithoutLimitsThePassingCurveIsDrawnWithoutLimitLines)
{
    const GradingResult r = gradeSieves(coarseInput(kWorkedCoarseMasses, std::nullopt, "40mm 자갈"));
    EXPECT_EQ(curvePassing(r), listOf({100, 100, 97, 97, 45, 45, 7, 2, 2}));
    EXPECT_EQ(r.pointRows, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_TRUE(r.chartData.has_value());
    const QStringList lines = r.chartData->split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(1), QString(9, u'\t'));
    EXPECT_EQ(lines.value(2), QString(9, u'\t'));
    EXPECT_EQ(lines.value(3), QStringLiteral("\t100.0\t100.0\t 97.0\t 97.0\t 45.0\t 45.0\t  7.0\t  2.0\t  2.0"));
    // With limits on some rows the curve keeps to those rows.
    EXPECT_EQ(gradeSieves(coarseInput(kWorkedCoarseMasses, coarseSpec("25mm 자갈"), "25mm 자갈")).pointRows,
              (QList<int>{1, 2, 4, 6, 7}));
}

// The chart data of a document whose text begins with 25 leave out the 20 and 10 mm rows
// even when they bear limits; another text keeps them.
TEST(Grade25Grading, ChartDataLeaveOut20And10ForA25Text)
{
    const SpecRow withAll = spec("25mm 자갈", {{0, 0}, {100, 100}, {100, 95}, {100, 90}, {60, 25},
                                              {60, 20}, {10, 0}, {5, 0}, {0, 0}});
    const auto firstLine = [&](const char *agg) {
        const GradingResult r = gradeSieves(coarseInput(kWorkedCoarseMasses, withAll, agg));
        return r.chartData.value_or(QString()).section(QStringLiteral("\r\n"), 0, 0);
    };
    EXPECT_EQ(firstLine(" 25mm 자갈"), QStringLiteral("\t 1.6\t 1.4\t 1.1\t 0.7\t 0.4"));
    EXPECT_EQ(firstLine("40mm 자갈"), QStringLiteral("\t 1.6\t 1.4\t 1.3\t 1.1\t 1.0\t 0.7\t 0.4"));
}

// The fine summary grades like the sieve analysis and counts its band failures.
TEST(Grade5Grading, VerdictShareAndScale)
{
    const GradingResult worked = gradeSieves(fineInput(GradingSheet::Grade5, kWorkedFineMasses, sandSpec()));
    EXPECT_EQ(worked.fm, QStringLiteral("2.98"));
    EXPECT_EQ(worked.PTOT_PAN, 0);
    EXPECT_EQ(worked.ptot, kPass);
    EXPECT_EQ(worked.scaleMax, 100);
    EXPECT_EQ(worked.scaleMin, 4);

    // Without masses nothing is graded or judged: the lot whose items passed waits for its
    // grading.
    const GradingResult empty = gradeSieves(fineInput(GradingSheet::Grade5, {}, sandSpec()));
    EXPECT_FALSE(empty.weighed);
    EXPECT_EQ(empty.fm, QString());
    EXPECT_EQ(empty.bandFailures, 0);
    EXPECT_EQ(empty.PTOT_PAN, 0);
    EXPECT_EQ(empty.pan_ipdo, QString());
    EXPECT_EQ(empty.pan_fm, QString());
    EXPECT_EQ(empty.ptot, QString());
    EXPECT_FALSE(empty.scalable);
    EXPECT_FALSE(empty.chartData.has_value());

    // A missing specification row: no sieve has limits to be judged by, and the FM, part of
    // the specified grading, is shown but not judged; no limit prints and none is drawn.
    const GradingResult noSpec = gradeSieves(fineInput(GradingSheet::Grade5, kWorkedFineMasses, std::nullopt));
    EXPECT_EQ(noSpec.bandFailures, 0);
    EXPECT_EQ(noSpec.fm, QStringLiteral("2.98"));
    EXPECT_EQ(noSpec.pan_ipdo, QString());
    EXPECT_EQ(noSpec.pan_fm, QString());
    EXPECT_EQ(noSpec.ptot, QString());
    const QVariantMap printed = gradingPrintValues(noSpec, 7, QStringLiteral("jjong"));
    for (int i = 1; i <= 7; ++i) {
        EXPECT_TRUE(printed.value(QStringLiteral("UPP%1").arg(i)).isNull()) << i;
        EXPECT_TRUE(printed.value(QStringLiteral("LOW%1").arg(i)).isNull()) << i;
    }
    ASSERT_TRUE(noSpec.chartData.has_value());
    EXPECT_EQ(noSpec.chartData->section(QStringLiteral("\r\n"), 1, 2), QStringLiteral("\t\t\t\t\t\t\t\r\n\t\t\t\t\t\t\t"));
    EXPECT_EQ(sieveLimitText(std::nullopt, 0, true, 1), QString());
    // A typed 0 bound of a band is a limit; a band of blanks (0 and 0) is none.
    EXPECT_EQ(sieveLimitText(sandSpec(), 6, false, 1), QStringLiteral("2.0"));
    SpecRow zeroBand = sandSpec();
    zeroBand.SA[6] = 0;
    zeroBand.HA[6] = 0;
    EXPECT_EQ(sieveLimitText(zeroBand, 6, true, 1), QString());

    // The lot verdict of the items and the grading taken together: it fails as soon as one
    // part fails, passes when every part passed, and waits otherwise.
    const struct {
        const char *name;
        std::array<double, 8> jr;
        std::optional<SpecRow> spec;
        documents::ItemState items;
        const char *ptot;
    } cases[] = {
        {"items waiting, grading passed", kWorkedFineMasses, sandSpec(), documents::ItemState::Waiting, ""},
        {"items passed, grading passed", kWorkedFineMasses, sandSpec(), documents::ItemState::Passed, "합   격"},
        // The certificate is named for the grading: no pass before it is judged, but a failed
        // item fails it at once.
        {"items failed, nothing weighed", {}, sandSpec(), documents::ItemState::Failed, "불합격"},
        {"items failed, grading passed", kWorkedFineMasses, sandSpec(), documents::ItemState::Failed, "불합격"},
        {"items passed, no specification: the band waits", kWorkedFineMasses, std::nullopt,
         documents::ItemState::Passed, ""},
        // All on 10 mm: FM 7.00, not judged without a specification.
        {"items passed, no specification, FM 7.00", {1000, 0, 0, 0, 0, 0, 0, 0}, std::nullopt,
         documents::ItemState::Passed, ""},
    };
    for (const auto &c : cases) {
        GradingInput in = fineInput(GradingSheet::Grade5, c.jr, c.spec);
        in.items = c.items;
        EXPECT_EQ(gradeSieves(in).ptot, QString::fromUtf8(c.ptot)) << c.name;
    }
}

// `SA_CURVE` after a grading: stale limits and passing of an earlier document are replaced,
// the chart data for `gen1` hold every row.
TEST(FineCurveTable, RowsAndChartDataOfTheWorkedExample)
{
    QList<CurveRow> stale = fineCurveTemplate();
    for (CurveRow &row : stale)
        row = CurveRow{row.체크기, 1, 1, 1};
    stale.append(CurveRow{});  // an unsized row is dropped
    GradingInput in = fineInput(GradingSheet::Newgr5, kWorkedFineMasses, sandSpec());
    in.curve = stale;
    const GradingResult r = gradeSieves(in);
    EXPECT_EQ(r.curve, (QList<CurveRow>{{10, 100, 100, 100},
                                        {5, 100, 95, 98},
                                        {2.5, 100, 80, 85},
                                        {1.25, 85, 50, 62},
                                        {0.6, 60, 25, 38},
                                        {0.3, 30, 10, 15},
                                        {0.15, 10, 2, 4}}));
    EXPECT_EQ(r.chartData, std::optional<QString>(QStringLiteral(
                               "\t 1.0\t 0.7\t 0.4\t 0.1\t-0.2\t-0.5\t-0.8\r\n"
                               "\t100.0\t100.0\t100.0\t 85.0\t 60.0\t 30.0\t 10.0\r\n"
                               "\t100.0\t 95.0\t 80.0\t 50.0\t 25.0\t 10.0\t  2.0\r\n"
                               "\t100.0\t 98.0\t 85.0\t 62.0\t 38.0\t 15.0\t  4.0\r\n")));

    // A short table is not filled up: the rows added for missing positions have no size.
    in.curve = fineCurveTemplate().mid(0, 6);
    EXPECT_EQ(gradeSieves(in).curve.size(), 6);
}

// Each passing mass continues from the number its 7-character text shows, so a sample too
// large for one decimal carries the rounding of the text down the sieves.
TEST(PassingMassText, ContinuesFromTheShownText)
{
    const GradingResult r = gradeSieves(
        fineInput(GradingSheet::Newgr5, {0.5, 0.4, 0, 0, 0, 99999.9, 99999.9, 0.3}, openSandSpec()));
    EXPECT_EQ(r.시료량, 200001.0);
    EXPECT_EQ(r.t, (QList<QString>{" 200001", " 200001", " 200001", " 200001", " 200001", " 100001",
                                   "    1.1"}));
}

TEST(SpecRows, FirstRowWhoseCodeBeginsWithTheDocumentsCode)
{
    SpecRow a = spec("A", {}), b = spec("B", {}), c = spec("C", {});
    a.code = "0012";
    b.code = "0001";
    c.code = "0002";
    const QList<SpecRow> rows{a, b, c};
    const struct {
        const char *jCode;
        const char *name;  // nullptr: no row
    } cases[] = {
        {"0001", "B"}, {"0002", "C"}, {"001", "A"}, {"0009", nullptr}, {"", nullptr}, {"    ", nullptr},
    };
    for (const auto &k : cases) {
        const auto found = findSpecRow(rows, QString::fromLatin1(k.jCode));
        if (k.name == nullptr)
            EXPECT_FALSE(found.has_value()) << k.jCode;
        else
            EXPECT_EQ(found ? found->name : QString(), QString::fromLatin1(k.name)) << k.jCode;
    }
}

TEST(SpecHeading, SizedNamesAreCoarse)
{
    const struct {
        const char *name;
        const char *heading;
    } cases[] = {
        {"25mm 자갈  ", "25mm 자갈  굵은 골재"},  // as stored, trailing blanks kept
        {" 40mm", " 40mm굵은 골재"},
        {"잔골재", "잔        골          재"},
        {"0mm", "잔        골          재"},
        {"", "잔        골          재"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(specHeading(QString::fromUtf8(c.name)), QString::fromUtf8(c.heading)) << c.name;
}

// The drawing and the read-out share one mapping: a click reads back what was drawn.
TEST(CurveMapping, DrawingAndReadOutAgree)
{
    const GradingResult r = gradeSieves(fineInput(GradingSheet::Newgr5, kWorkedFineMasses, sandSpec()));
    const CurveMapping m(GradingSheet::Newgr5, r, 1.0);
    ASSERT_TRUE(m.scalable());
    EXPECT_EQ(m.left(), 882);
    EXPECT_EQ(m.right(), 1102);
    EXPECT_EQ(m.top(), 488);
    EXPECT_EQ(m.span(), 96);
    // Pixel positions at two decimals.
    EXPECT_EQ(roundHalfAway(m.y(100), 2), 488);
    EXPECT_EQ(roundHalfAway(m.y(4), 2), 658);  // MIN lies the nominal height below the top
    EXPECT_EQ(roundHalfAway(m.gridStep(), 2), 17.71);
    EXPECT_EQ(roundHalfAway(m.sieveX(0), 2), 882);
    EXPECT_EQ(roundHalfAway(m.sieveX(1), 2), 918.31);
    EXPECT_EQ(roundHalfAway(m.sieveX(6), 2), 1102);
    // A click on the top grid line reads 100.0; above it more, below the last line less than 0.
    EXPECT_EQ(CurveMapping::readoutText(m.passingAt(m.top())), QStringLiteral("통과율:100.0%"));
    EXPECT_EQ(CurveMapping::readoutText(m.passingAt(m.y(38))), QStringLiteral("통과율: 38.0%"));
    EXPECT_EQ(CurveMapping::readoutText(m.passingAt(m.top() + m.plotHeight() + 17.7083)),
              QStringLiteral("통과율:-10.0%"));
    EXPECT_EQ(CurveMapping::readoutText(m.passingAt(m.top() - 17.7083)), QStringLiteral("통과율:110.0%"));

    const CurveMapping summary(GradingSheet::Grade5, r, 1.25);
    EXPECT_EQ(summary.left(), 902 * 1.25);
    EXPECT_EQ(summary.top(), 488 * 1.25);
    EXPECT_EQ(summary.nominalHeight(), 170 * 1.25);
}

}  // namespace
