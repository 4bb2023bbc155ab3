// The X-R chart pages printed through prt_xgra: the points of table slot 10 in pages of 31,
// each page's own X and R charts in the chart tables at its run.
#include "printing/report_driver.h"
#include "printing/special_drivers.h"
#include "printing/print_globals.h"
#include "printing_test_util.h"
#include "weighing/DongLoadForm.h"
#include "weighing/weighing_forms.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vmz;
using namespace vmz::printing;
using namespace vmz::printing::testing;
using shell::pv;

namespace {

// Slots 10, 14 and 16 of the shared session hold the points, the X charts and the R charts. Each
// test fills slot 10 through addPoints or by hand, calls prt_xgra and reads the result from
// output.runs.
class XrChartPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        weighing::installWeighingForms();
        // QFile::copy never overwrites and returns false when the target exists, so print/ must
        // not hold this form yet. The target is a relative path and depends on the working
        // directory at this moment.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/XRS_GRAPH.json"),
                                QStringLiteral("print/XRS_GRAPH.json")));
        program.kdbf->createTable(store::TableDef(QStringLiteral("IM_XBAR"), {N("no", 4), N("xxave", 7, 2), N("rr", 7, 2)}));
        for (const char *chart : {"XRGRAPH", "RGRAPH"})
            program.kdbf->createTable(store::TableDef(QString::fromUtf8(chart), {store::FieldDef::memo(QStringLiteral("gen1"))}));
        store::Session &s = shell::session();
        points = &s.open(10, *program.kdbf, QStringLiteral("IM_XBAR"));
        s.open(14, *program.kdbf, QStringLiteral("XRGRAPH"));
        s.open(16, *program.kdbf, QStringLiteral("RGRAPH"));
        // A chart table holding rows of an earlier run.
        for (int i = 0; i < 3; ++i) {
            // Three rows, so that the later check for a single row in slot 14 cannot pass merely
            // because the table was left alone.
            s.slot(14).append();
            s.slot(14).setValue(u"gen1", QStringLiteral("old"));
        }
        global(QStringLiteral("his_gra")) = 0;
        // The worked example multiplies its mean range by this: 2.66 x 1.2 = 3.192 on either side
        // of the centre 12.0.
        pv().declare(QStringLiteral("계수1")) = 2.66;
    }
    // The pointer is reached through a function and outlives the fixture, so it is reset before
    // another test can print through it.
    void TearDown() override { chartGraphPrinter() = nullptr; }

    // Numbering restarts at 1 on every call and rows are appended, so the table has to be emptied
    // first when a case needs its own count. The means cycle 11, 12, 13, 14, 10. The first point
    // gets no range, having no point before it.
    void addPoints(int n)
    {
        for (int i = 1; i <= n; ++i) {
            points->append();
            points->setValue(u"no", i);
            points->setValue(u"xxave", 10.0 + i % 5);
            if (i > 1)
                points->setValue(u"rr", double(i % 3));
        }
    }
    // The chart data each run printed: X chart first, then R.
    static QStringList chartsOf(const PrintRun &run)
    {
        // The order is that of the pages and of the items drawn on them; index 0 is the X chart
        // only while the form draws it first.
        QStringList out;
        for (const auto &page : run.document.pages)
            for (const auto &item : page.items)
                if (item.kind == report::DrawItem::Chart)
                    out << item.text;
        return out;
    }
    static QStringList rowsOf(const QString &text)
    {
        // Every row ends in CR LF, so the split yields an empty string after the last one, which
        // is dropped. An empty text gives an empty list.
        QStringList rows = text.split(QStringLiteral("\r\n"));
        rows.removeLast();
        return rows;
    }

    ProgramFolder program;
    CapturingOutput output;
    // Borrowed from the session's slot 10, not owned here.
    store::Cursor *points = nullptr;
};

TEST_F(XrChartPrintTest, OneRunAPageOfThirtyOnePointsWithItsOwnCharts)
{
    struct Case {
        int points;
        std::vector<int> pages;
    } const cases[] = {{62, {31, 31}}, {40, {31, 9}}, {20, {20}}, {1, {1}}};
    for (const Case &c : cases) {
        // Without this the 40 points of the second case would follow the 62 of the first.
        points->first();
        while (points->onRow())
            points->remove();
        addPoints(c.points);
        output.runs.clear();
        prt_xgra(kPreview);
        // The loop below indexes the runs by the expected page count, so a different number of
        // runs has to stop the test here.
        ASSERT_EQ(output.runs.size(), c.pages.size()) << c.points;
        int first = 1;
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            const QStringList charts = chartsOf(output.runs[p]);
            ASSERT_EQ(charts.size(), 2) << c.points;
            const QStringList x = rowsOf(charts[0]);
            const QStringList r = rowsOf(charts[1]);
            ASSERT_EQ(x.size(), 5);
            ASSERT_EQ(r.size(), 3);
            // The first row carries the point numbers three wide: page two of 40 points starts
            // with 32, a tab and " 32".
            EXPECT_TRUE(x[0].startsWith(QStringLiteral("\t") + QString::number(first).rightJustified(3))) << c.points;
            // A tab stands before each value, so counting tabs counts points, 9 on the second page
            // of 40.
            EXPECT_EQ(int(x[4].count(u'\t')), c.pages[p]) << c.points;
            EXPECT_EQ(int(r[2].count(u'\t')), c.pages[p]) << c.points;
            EXPECT_EQ(output.runs[p].request.prtView, kPreview);
            first += c.pages[p];
        }
        if (c.points > 0) {
            EXPECT_EQ(shell::session().slot(14).count(), 1) << "cut to one row";
            EXPECT_EQ(shell::session().slot(16).count(), 1);
            EXPECT_EQ(shell::session().selected(), 16) << "the R chart table stays selected";
        }
    }
    EXPECT_EQ(pv().finame.text(), QStringLiteral("XRSCHART"));

    // No point: one page whose charts are empty, XRS_NODATA saying so.
    points->first();
    while (points->onRow())
        points->remove();
    output.runs.clear();
    prt_xgra(kPreview);
    ASSERT_EQ(output.runs.size(), 1u);
    for (const QString &chart : chartsOf(output.runs[0]))
        EXPECT_TRUE(chart.isEmpty()) << chart.toStdString();
    EXPECT_TRUE(pv().var(QStringLiteral("XRS_NODATA")).text().startsWith(QStringLiteral("관리도 자료가 없습니다")));
    // The variable outlives a print, so a run that has points must empty the notice left by the
    // run without any.
    addPoints(1);
    prt_xgra(kPreview);
    EXPECT_EQ(pv().var(QStringLiteral("XRS_NODATA")).text(), QString());
}

// 31 points whose means sum to 372.0 and ranges to 36.0, 계수1 2.66: centre 12.0, R̄ 1.2,
// limits 15.192 and 8.808 printed as 15.2 and 8.8; the page reaches the PDF.
TEST_F(XrChartPrintTest, CentreLineAndLimitsOfTheWorkedExampleReachThePage)
{
    // 11 + 13 + 29 x 12 = 372, and 372 / 31 = 12.0. The 30 ranges give 36 / 30 = 1.2. Dividing by
    // all 31 points would still print 1.2 for the mean range, but would move the upper limit to
    // 15.1, so the limits are what tell the two apart.
    for (int i = 1; i <= 31; ++i) {
        points->append();
        points->setValue(u"xxave", i == 1 ? 11.0 : i == 2 ? 13.0 : 12.0);
        if (i > 1)
            points->setValue(u"rr", 1.2);
    }
    prt_xgra(kPrinter);
    ASSERT_EQ(output.runs.size(), 1u);
    const QStringList charts = chartsOf(output.runs[0]);
    ASSERT_EQ(charts.size(), 2);
    const QStringList x = rowsOf(charts[0]);
    EXPECT_TRUE(x[2].startsWith(QStringLiteral("\t 12.0\t 12.0")));
    EXPECT_TRUE(x[3].startsWith(QStringLiteral("\t 15.2\t")));
    EXPECT_TRUE(x[4].startsWith(QStringLiteral("\t  8.8\t")));
    EXPECT_TRUE(rowsOf(charts[1])[2].startsWith(QStringLiteral("\t  1.2\t")));
    EXPECT_EQ(output.runs[0].request.prtView, kPrinter);
    const QString pdf = pdfText(writeRuns(output.runs, program.folder.file(QStringLiteral("xr.pdf"))));
    EXPECT_TRUE(pdf.contains(QStringLiteral("X 관리도"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("R 관리도")));
}

}  // namespace
