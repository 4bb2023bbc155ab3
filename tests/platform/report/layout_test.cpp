#include "platform/report/layout.h"
#include "report_test_util.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

using namespace vmz::report;
using namespace vmz::report::testing;

namespace {

Record field(const QString &expr, int objcode = 0)
{
    Record r;
    r.objtype = kField;
    r.objcode = objcode;
    r.expr = expr;
    return r;
}

}  // namespace

TEST(ReportLayout, SavedLayoutReadsBackRecordForRecord)
{
    vmz::test::TempFolder dir;
    Layout layout = certificateLayout();
    Record chart;
    chart.objtype = kChart;
    chart.expr = QStringLiteral("gen1");
    chart.chart.kind = ChartKind::Bar;
    chart.chart.yMin = 0;
    chart.chart.yMax = 50;
    chart.chart.seriesNames = {QStringLiteral("상한")};
    chart.chart.xMin = 1.7;  // a reversed axis with its own ticks, one read from a value
    chart.chart.xMax = 0.1;
    chart.chart.xTicks = {{1.7, QStringLiteral("50"), QString()}, {1.4, QStringLiteral("25"), QStringLiteral("label19")}};
    chart.chart.majorUnit = 2;
    chart.chart.minorUnit = 1;
    chart.chart.trendSeries = 1;
    chart.chart.yMinValue = QStringLiteral("축하한");
    chart.chart.yMaxValue = QStringLiteral("축상한");
    chart.printWhen = {QStringLiteral("결재칸수"), QStringLiteral("2")};
    layout.records.push_back(chart);
    layout.settings().landscape = true;
    ASSERT_TRUE(layout.save(dir.file(QStringLiteral("a.json"))));

    const Layout back = loadLayout(dir.file(QStringLiteral("a.json")));
    ASSERT_EQ(back.records.size(), layout.records.size());
    for (std::size_t i = 0; i < back.records.size(); ++i)
        EXPECT_TRUE(back.records[i] == layout.records[i]) << "record " << i;
    EXPECT_EQ(back.paperWidth(), 59400);
    EXPECT_EQ(back.paperHeight(), 42000);
    EXPECT_EQ(back.folder, QDir(dir.path()).absolutePath());
}

TEST(ReportLayout, LoadRefusesWhatIsNotALayout)
{
    vmz::test::TempFolder dir;
    QString error;
    EXPECT_FALSE(Layout::load(dir.file(QStringLiteral("none.json")), &error));
    EXPECT_FALSE(error.isEmpty());
    QFile bad(dir.file(QStringLiteral("bad.json")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{ \"records\": [ {");
    bad.close();
    error.clear();
    EXPECT_FALSE(Layout::load(bad.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());
    QFile data(dir.file(QStringLiteral("data.json")));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write(R"({"rows": []})"); // a data file is not a layout
    data.close();
    EXPECT_FALSE(Layout::load(data.fileName()));
}

TEST(ReportLayout, LayoutWithoutSettingsGetsThemInFront)
{
    vmz::test::TempFolder dir;
    QFile f(dir.file(QStringLiteral("p.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"records":[{"objtype":3,"objcode":0,"expr":"x","vpos":1,"hpos":2,"height":3,"width":4}]})");
    f.close();
    const Layout l = loadLayout(f.fileName());
    ASSERT_EQ(l.records.size(), 2u);
    EXPECT_EQ(l.records[0].objtype, kSettings);
    EXPECT_EQ(l.paperWidth(), 42000); // A4: 210 mm
    EXPECT_EQ(l.paperHeight(), 59400);
}

// The blank form keeps the form number, the header texts and the approval captions, compared
// case-sensitively as prefixes; "agg" stays only for GRADE25 and NEWGR25.
TEST(ReportLayout, BlankFormPatchEmptiesEveryOtherField)
{
    struct Case {
        const char *type;
        const char *expr;
        bool kept;
    } cases[] = {
        {"GRADE5", "YANG1", true},       {"GRADE5", "TFORM7", true},     {"GRADE5", "TFORM8", true},
        {"GRADE5", "결재11", true},      {"GRADE5", "결재33", true},     {"GRADE5", "결재55", true},
        {"GRADE5", "결재12", false},     {"GRADE5", "yang1", false},     {"GRADE5", "TFORM77x", true},
        {"GRADE5", "p_docu", false},     {"GRADE5", "agg", false},       {"GRADE25", "agg", true},
        {"GRADE25", "aggname", true},    {"GRADE25", "AGG", false},      {"NEWGR25", "agg", true},
        {"grade25", "agg", true},        {"NEWGR5", "agg", false},       {"GRADE25", "p_docu", false},
    };
    for (const auto &c : cases) {
        Layout l = Layout::blank();
        l.records.push_back(field(QString::fromUtf8(c.expr), 4));
        Record label;
        label.objtype = kLabel;
        label.expr = QString::fromUtf8(c.expr);
        l.records.push_back(label);
        const int changed = applyBlankFormPatch(l, QString::fromLatin1(c.type));
        const Record &f = l.records[l.records.size() - 2];
        SCOPED_TRACE(std::string(c.type) + " " + c.expr);
        EXPECT_EQ(changed, c.kept ? 0 : 1);
        EXPECT_EQ(f.expr, c.kept ? QString::fromUtf8(c.expr) : QStringLiteral("GONG_PRT"));
        EXPECT_EQ(f.objcode, c.kept ? 4 : 0);
        EXPECT_EQ(l.records.back().expr, QString::fromUtf8(c.expr)); // labels stay
    }
}

TEST(ReportLayout, BlankFormPatchOnTheCertificateChangesOnlyDataFields)
{
    const Layout before = certificateLayout();
    Layout after = before;
    const int changed = applyBlankFormPatch(after, u"GRADE5");
    int dataFields = 0;
    for (std::size_t i = 0; i < before.records.size(); ++i) {
        const Record &b = before.records[i];
        const Record &a = after.records[i];
        const bool keep = b.objtype != kField || b.expr.startsWith(QLatin1String("YANG1")) ||
                          b.expr.startsWith(QLatin1String("TFORM")) || b.expr.startsWith(QStringLiteral("결재"));
        if (keep) {
            EXPECT_TRUE(a == b) << "record " << i << " " << b.expr.toStdString();
        } else {
            ++dataFields;
            EXPECT_EQ(a.expr, QStringLiteral("GONG_PRT"));
            Record restored = a;
            restored.expr = b.expr;
            restored.objcode = b.objcode;
            EXPECT_TRUE(restored == b) << "record " << i;
        }
    }
    EXPECT_EQ(changed, dataFields);
    // p_docu, 현장명, agg, the five columns, the two page numbers, fm and ptot.
    EXPECT_EQ(dataFields, 12);
}

// A record with objcode 1 (the page-header band) is shortened and narrowed; every other record
// moves up and left. 2000 units = 1 cm.
TEST(ReportLayout, MarginShiftMovesEveryRecordButThePageHeader)
{
    const Layout before = certificateLayout();
    Layout after = before;
    applyMarginShift(after, 2000, -1000);
    for (std::size_t i = 0; i < before.records.size(); ++i) {
        const Record &b = before.records[i];
        const Record &a = after.records[i];
        SCOPED_TRACE("record " + std::to_string(i));
        if (b.objcode == kPageHeader) {
            EXPECT_EQ(a.height, b.height - 2000);
            EXPECT_EQ(a.width, b.width + 1000);
            EXPECT_EQ(a.vpos, b.vpos);
            EXPECT_EQ(a.hpos, b.hpos);
        } else {
            EXPECT_EQ(a.vpos, b.vpos - 2000);
            EXPECT_EQ(a.hpos, b.hpos + 1000);
            EXPECT_EQ(a.height, b.height);
            EXPECT_EQ(a.width, b.width);
        }
    }
}

// After the blank-form patch a field no longer counts as a page header, whatever its objcode was.
TEST(ReportLayout, MarginShiftAfterBlankPatchTreatsPatchedFieldsAsObjects)
{
    Layout l = Layout::blank();
    l.records.push_back(field(QStringLiteral("p_docu"), kPageHeader));
    l.records.back().vpos = 5000;
    applyBlankFormPatch(l, u"GRADE5");
    applyMarginShift(l, 1000, 0);
    EXPECT_EQ(l.records.back().vpos, 4000);
    EXPECT_EQ(l.records.back().height, 0);
}

TEST(ReportLayout, PrinterLineIsReplacedOnlyWhereThereIsOne)
{
    Layout l = Layout::blank();
    l.settings().expr = QStringLiteral("DRIVER=x\r\ndevice=LQ-1550\r\nORIENTATION=0");
    EXPECT_EQ(l.deviceName(), QStringLiteral("LQ-1550"));
    EXPECT_TRUE(l.setPrinterLine(QStringLiteral("EPSON LQ")));
    EXPECT_EQ(l.printerSetup(), QStringLiteral("DRIVER=x\r\nDEVICE=EPSON LQ\r\nORIENTATION=0"));
    EXPECT_EQ(l.deviceName(), QStringLiteral("EPSON LQ"));

    l.settings().expr = QStringLiteral("ORIENTATION=1");
    EXPECT_FALSE(l.setPrinterLine(QStringLiteral("EPSON LQ")));
    EXPECT_EQ(l.printerSetup(), QStringLiteral("ORIENTATION=1"));
    EXPECT_EQ(l.deviceName(), QString());
}

TEST(ReportLayout, PageFooterHeightIsTheFirstFooterBand)
{
    Layout l = certificateLayout();
    EXPECT_EQ(l.pageFooterHeight(), 3000);
    EXPECT_TRUE(l.setPageFooterHeight(3500));
    EXPECT_EQ(l.pageFooterHeight(), 3500);
    Layout none;
    EXPECT_FALSE(none.pageFooterHeight());
    EXPECT_FALSE(none.setPageFooterHeight(10));
}

TEST(ReportLayout, LayoutFilesAreFoundWithoutRegardToCaseAndOnlyInTheirFolder)
{
    vmz::test::TempFolder dir;
    QDir(dir.path()).mkdir(QStringLiteral("print"));
    const QString folder = dir.file(QStringLiteral("print"));
    ASSERT_TRUE(Layout::blank().save(folder + QStringLiteral("/grade5.json")));
    ASSERT_TRUE(Layout::blank().save(dir.file(QStringLiteral("secret.json"))));

    EXPECT_EQ(findLayoutFile(folder, QStringLiteral("GRADE5")), folder + QStringLiteral("/grade5.json"));
    EXPECT_EQ(findLayoutFile(folder, QStringLiteral("grade5")), folder + QStringLiteral("/grade5.json"));
    EXPECT_EQ(findLayoutFile(folder, QStringLiteral("../secret")), QString());
    EXPECT_EQ(findLayoutFile(folder, QStringLiteral("NEWGR5")), QString());
    EXPECT_EQ(findLayoutFile(folder, QString()), QString());

    const QString working = folder + QStringLiteral("/PRT_DOCU.json");
    QString error;
    ASSERT_TRUE(copyLayout(folder, QStringLiteral("GRADE5"), working, &error)) << error.toStdString();
    Layout patched = loadLayout(working);
    applyMarginShift(patched, 100, 0);
    ASSERT_TRUE(patched.save(working));
    ASSERT_TRUE(copyLayout(folder, QStringLiteral("GRADE5"), working)); // replaced at every print
    EXPECT_TRUE(loadLayout(working).records == Layout::blank().records);
    EXPECT_FALSE(copyLayout(folder, QStringLiteral("NEWGR5"), working, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ReportLayout, PiecesAreInsertedAsObjectsAtAnOffset)
{
    Layout l = Layout::blank();
    const std::size_t before = l.records.size();
    const Layout piece = loadLayout(shippedPiece(QStringLiteral("header_block.json")));
    l.insertPiece(piece, 300, -200);
    ASSERT_EQ(l.records.size(), before + 3);
    EXPECT_EQ(l.records[before].expr, QStringLiteral("YANG1"));
    EXPECT_EQ(l.records[before].vpos, piece.records[1].vpos + 300);
    EXPECT_EQ(l.records[before].hpos, piece.records[1].hpos - 200);
}

// The working copy is patched (blank form first, then the margins) and written back; the
// layout of the style folder stays as it was.
TEST(ReportLayout, WorkingLayoutIsACopyPatchedForTheRun)
{
    vmz::test::TempFolder dir;
    QDir(dir.path()).mkdir(QStringLiteral("print_k"));
    const QString folder = dir.file(QStringLiteral("print_k"));
    const Layout source = certificateLayout();
    ASSERT_TRUE(source.save(folder + QStringLiteral("/GRADE25.json")));
    const QString working = dir.file(QStringLiteral("PRT_DOCU.json"));

    WorkingPatch patch;
    patch.blankForm = true;
    patch.documentType = QStringLiteral("GRADE25");
    patch.topMargin = 8000;
    patch.horMargin = 500;
    QString error;
    const auto prepared = prepareWorkingLayout(folder, QStringLiteral("grade25"), working, patch, &error);
    ASSERT_TRUE(prepared) << error.toStdString();
    Layout expected = source;
    applyBlankFormPatch(expected, u"GRADE25");
    applyMarginShift(expected, 8000, 500);
    EXPECT_TRUE(prepared->records == expected.records);
    EXPECT_TRUE(loadLayout(working).records == expected.records);
    EXPECT_TRUE(loadLayout(folder + QStringLiteral("/GRADE25.json")).records == source.records);
    // "agg" survives the blank form of GRADE25.
    EXPECT_NE(std::find_if(prepared->records.begin(), prepared->records.end(),
                           [](const Record &r) { return r.objtype == kField && r.expr == QStringLiteral("agg"); }),
              prepared->records.end());

    EXPECT_FALSE(prepareWorkingLayout(folder, QStringLiteral("NEWGR5"), working, patch, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A shipped layout whose table runs into the paper's edge prints its last columns cut off on
// most printers: every object ends at least 5 mm before the right edge of its paper.
TEST(ReportLayout, ShippedLayoutsEndEveryObjectWithinTheRightMargin)
{
    constexpr int kMargin = 1000;  // 5 mm
    int checked = 0;
    for (const QString folder : {QStringLiteral("print"), QStringLiteral("print_j"), QStringLiteral("print_k")}) {
        const QDir dir(QStringLiteral(VMZ_SOURCE_DIR "/data/") + folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QString error;
            const std::optional<Layout> layout = Layout::load(dir.filePath(name), &error);
            ASSERT_TRUE(layout) << (folder + QStringLiteral("/") + name + QStringLiteral(": ") + error).toStdString();
            const int limit = layout->paperWidth() - kMargin;
            for (const Record &r : layout->records) {
                if (r.objtype == kSettings || r.objtype == kBand)
                    continue;
                EXPECT_LE(r.hpos + r.width, limit)
                    << (folder + QStringLiteral("/") + name + QStringLiteral(": ") + r.expr).toStdString() << " at " << r.vpos;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}
