#include "platform/report/chart_paint.h"
#include "platform/report/data_file.h"
#include "platform/report/renderer.h"
#include "platform/report/sinks.h"
#include "report_test_util.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace vmz::report;
using namespace vmz::report::testing;

namespace {

std::vector<QVariantMap> sieveRows(int count)
{
    std::vector<QVariantMap> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({{QStringLiteral("no"), i},
                        {QStringLiteral("sieve"), 10.0 / i},
                        {QStringLiteral("pass"), 100.0 - i * 0.5},
                        {QStringLiteral("tdate"), QStringLiteral("2016.01.05")},
                        {QStringLiteral("verdict"), QStringLiteral("합   격")}});
    return rows;
}

Record band(int code, int height, const QString &expr = {})
{
    Record b;
    b.objtype = kBand;
    b.objcode = code;
    b.height = height;
    b.expr = expr;
    return b;
}

Record fieldAt(const QString &expr, int vpos, int hpos = 2000)
{
    Record f;
    f.objtype = kField;
    f.expr = expr;
    f.vpos = vpos;
    f.hpos = hpos;
    f.width = 8000;
    f.height = 800;
    return f;
}

Record labelAt(const QString &text, int vpos, int hpos = 2000)
{
    Record f = fieldAt(text, vpos, hpos);
    f.objtype = kLabel;
    return f;
}

// All texts of a page in reading order (top to bottom, left to right).
QStringList pageTexts(const RenderedDocument &doc, int page)
{
    std::vector<const DrawItem *> items;
    for (const auto &item : doc.pages[page].items)
        if (item.kind == DrawItem::Text && !item.text.isEmpty())
            items.push_back(&item);
    std::stable_sort(items.begin(), items.end(), [](const DrawItem *a, const DrawItem *b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });
    QStringList texts;
    for (const auto *item : items)
        texts << item->text;
    return texts;
}

}  // namespace

// Rows per page follow from the band heights of the certificate: A4 is 59400 units tall, the
// page footer takes 3000, page and column header 13400, so 43 detail rows of 1000 fit on a
// page; the 16000-unit summary follows the last row on its page when it fits, else on a page
// of its own (with the headers).
TEST(ReportRender, DetailRowsBreakPagesWhereTheBandHeightsSay)
{
    struct Case {
        int rows;
        std::vector<int> rowsPerPage;
        int summaryPage;
    } cases[] = {
        {1, {1}, 0},
        {27, {27}, 0}, // 13400 + 27000 + 16000 = 56400: the summary fits exactly
        {28, {28}, 1},
        {43, {43}, 1},
        {44, {43, 1}, 1},
        {100, {43, 43, 14}, 2},
        {0, {0}, 0},
    };
    const Layout layout = loadLayout(fixture(QStringLiteral("certificate.json")));
    for (const auto &c : cases) {
        SCOPED_TRACE("rows " + std::to_string(c.rows));
        ListRowSource rows(sieveRows(c.rows));
        ReportData data;
        data.rows = &rows;
        const RenderedDocument doc = renderReport(layout, data);
        const int pages = static_cast<int>(std::max<std::size_t>(c.rowsPerPage.size(), c.summaryPage + 1));
        ASSERT_EQ(static_cast<int>(doc.pages.size()), pages);
        int first = 1;
        for (int p = 0; p < pages; ++p) {
            const QStringList numbers = textsOf(doc, p, QStringLiteral("no"));
            const int expected = p < static_cast<int>(c.rowsPerPage.size()) ? c.rowsPerPage[p] : 0;
            ASSERT_EQ(numbers.size(), expected) << "page " << p;
            if (expected > 0) {
                EXPECT_EQ(numbers.front(), QString::number(first));
                EXPECT_EQ(numbers.back(), QString::number(first + expected - 1));
            }
            first += expected;
            // Every page has its headers and its footer with "page / pages".
            EXPECT_EQ(textsOf(doc, p, QStringLiteral("시험일자")).size(), 1);
            EXPECT_EQ(textsOf(doc, p, QStringLiteral("_PAGENO")), QStringList{QString::number(p + 1)});
            EXPECT_EQ(textsOf(doc, p, QStringLiteral("_PAGETOTAL")), QStringList{QString::number(pages)});
            EXPECT_EQ(textsOf(doc, p, QStringLiteral("조립률 :")).size(), p == c.summaryPage ? 1 : 0);
        }
        // The page footer sits on the paper's bottom edge.
        for (const auto &item : doc.pages[0].items) {
            if (doc.layout->records[item.record].expr == QStringLiteral("_PAGENO")) {
                EXPECT_EQ(item.rect.top(), 59400 - 3000 + (15200 - 14400));
            }
        }
    }
}

TEST(ReportRender, WithoutRowsTheDetailPrintsOnce)
{
    const Layout layout = loadLayout(fixture(QStringLiteral("certificate.json")));
    MapScope variables({{QStringLiteral("no"), 7}});
    ReportData data;
    data.variables = &variables;
    const RenderedDocument doc = renderReport(layout, data);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(textsOf(doc, 0, QStringLiteral("no")), QStringList{QStringLiteral("7")});

    // A run that goes on from earlier pages goes on numbering them.
    RenderOptions options;
    options.firstPageNumber = 5;
    const RenderedDocument next = renderReport(layout, data, options);
    EXPECT_EQ(textsOf(next, 0, QStringLiteral("_PAGENO")), QStringList{QStringLiteral("5")});
    EXPECT_EQ(textsOf(next, 0, QStringLiteral("_PAGETOTAL")), QStringList{QStringLiteral("5")});
}

// Group footers, page footers and the summary print the last row before them, not the row
// that follows; the driver's filter skips rows.
TEST(ReportRender, GroupsBreakOnTheirValueAndFootersPrintTheLastRow)
{
    Layout l = Layout::blank();
    l.records = {l.records[0], band(kPageHeader, 2000), band(kGroupHeader, 1000, QStringLiteral("lot")),
                 band(kDetail, 1000), band(kGroupFooter, 1000, QStringLiteral("lot")),
                 band(kPageFooter, 1000), band(kSummary, 1000)};
    // Band tops: header 0, group header 2000, detail 3000, group footer 4000, page footer 5000,
    // summary 6000.
    l.records.push_back(labelAt(QStringLiteral("H"), 2100));
    l.records.push_back(fieldAt(QStringLiteral("lot"), 2100, 10000));
    l.records.push_back(fieldAt(QStringLiteral("name"), 3100));
    l.records.push_back(labelAt(QStringLiteral("F"), 4100));
    l.records.push_back(fieldAt(QStringLiteral("lot"), 4100, 10000));
    l.records.push_back(fieldAt(QStringLiteral("name"), 5100, 20000));
    l.records.push_back(labelAt(QStringLiteral("S"), 6100));
    l.records.push_back(fieldAt(QStringLiteral("name"), 6100, 10000));
    ListRowSource rows({{{QStringLiteral("lot"), QStringLiteral("A")}, {QStringLiteral("name"), QStringLiteral("a1")}},
                        {{QStringLiteral("lot"), QStringLiteral("A")}, {QStringLiteral("name"), QStringLiteral("skip")}},
                        {{QStringLiteral("lot"), QStringLiteral("A")}, {QStringLiteral("name"), QStringLiteral("a2")}},
                        {{QStringLiteral("lot"), QStringLiteral("B")}, {QStringLiteral("name"), QStringLiteral("b1")}}});
    ReportData data;
    data.rows = &rows;
    data.filter = [](const RowSource &r) { return r.field(QStringLiteral("name"))->toString() != QStringLiteral("skip"); };
    const RenderedDocument doc = renderReport(l, data);
    ASSERT_EQ(doc.pages.size(), 1u);
    const QStringList expected = {QStringLiteral("H"),  QStringLiteral("A"),  QStringLiteral("a1"), QStringLiteral("a2"),
                                  QStringLiteral("F"),  QStringLiteral("A"),  QStringLiteral("H"),  QStringLiteral("B"),
                                  QStringLiteral("b1"), QStringLiteral("F"),  QStringLiteral("B"),  QStringLiteral("S"),
                                  QStringLiteral("b1"), QStringLiteral("b1")};
    EXPECT_EQ(pageTexts(doc, 0), expected) << pageTexts(doc, 0).join(QLatin1Char(' ')).toStdString();
}

// The approval boxes print the set of 결재칸수 boxes; the first caption (the highest-numbered
// global of the set) stands leftmost. A sending copy (0 boxes) prints none.
TEST(ReportRender, ApprovalBoxesFollowTheirCount)
{
    Layout layout = Layout::blank();
    layout.insertPiece(loadLayout(shippedPiece(QStringLiteral("approval_boxes.json"))), 0, 0);
    for (int count = 0; count <= 6; ++count) {
        SCOPED_TRACE("boxes " + std::to_string(count));
        MapScope globals;
        globals.set(QStringLiteral("결재칸수"), count);
        for (int n = 1; n <= 5; ++n)
            for (int k = 1; k <= n; ++k)
                globals.set(QStringLiteral("결재%1%2").arg(n).arg(k), QStringLiteral("C%1%2").arg(n).arg(k));
        ReportData data;
        data.globals = &globals;
        const RenderedDocument doc = renderReport(layout, data);
        std::vector<const DrawItem *> captions;
        int boxes = 0;
        for (const auto &item : doc.pages[0].items) {
            if (item.kind == DrawItem::Text && item.text.startsWith(QLatin1Char('C')))
                captions.push_back(&item);
            boxes += item.kind == DrawItem::Box;
        }
        std::sort(captions.begin(), captions.end(),
                  [](const DrawItem *a, const DrawItem *b) { return a->rect.left() < b->rect.left(); });
        QStringList texts;
        for (const auto *c : captions)
            texts << c->text;
        QStringList expected;
        for (int k = count; count <= 5 && k >= 1; --k)
            expected << QStringLiteral("C%1%2").arg(count).arg(k);
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(boxes, count >= 1 && count <= 5 ? 1 + 2 * count : 0);
        if (!captions.empty()) { // the group ends 1 cm from the paper's right edge
            EXPECT_EQ(captions.back()->rect.right() + 1, 40000);
        }
    }
}

// Blank form: only the form number, the header texts and the approval captions keep values.
TEST(ReportRender, BlankFormPrintsHeaderAndApprovalOnly)
{
    Layout layout = certificateLayout();
    applyBlankFormPatch(layout, u"GRADE5");
    QString error;
    const auto file = DataFile::load(fixture(QStringLiteral("certificate_data.json")), &error);
    ASSERT_TRUE(file) << error.toStdString();
    ListRowSource rows(file->rows);
    MapScope variables(file->variables), globals(file->globals);
    ReportData data{&rows, &variables, &globals, {}};
    const RenderedDocument doc = renderReport(layout, data);
    QStringList fields;
    for (const auto &item : doc.pages[0].items)
        if (doc.layout->records[item.record].objtype == kField && !item.text.isEmpty())
            fields << item.text;
    EXPECT_EQ(fields, (QStringList{QStringLiteral("KS F 2502-1"), QStringLiteral("A4 (210 X 297)"),
                                   QStringLiteral("   (주)할벡레미콘"), QStringLiteral("작  성"),
                                   QStringLiteral("검  토"), QStringLiteral("승  인")}));
}

TEST(ReportRender, MarginShiftMovesThePrintUpAndLeft)
{
    const Layout layout = loadLayout(fixture(QStringLiteral("certificate.json")));
    Layout shifted = layout;
    applyMarginShift(shifted, 2000, 1000);
    ListRowSource rows(sieveRows(2));
    ReportData data;
    data.rows = &rows;
    const RenderedDocument a = renderReport(layout, data);
    const RenderedDocument b = renderReport(shifted, data);
    ASSERT_EQ(a.pages[0].items.size(), b.pages[0].items.size());
    for (std::size_t i = 0; i < a.pages[0].items.size(); ++i) {
        const QRect ra = a.pages[0].items[i].rect, rb = b.pages[0].items[i].rect;
        const bool footer = a.layout->records[a.pages[0].items[i].record].vpos >= 14400 &&
                            a.layout->records[a.pages[0].items[i].record].vpos < 17400;
        EXPECT_EQ(rb.left(), ra.left() - 1000);
        // The page footer stays on the paper's bottom edge; everything above moves up 1 cm.
        EXPECT_EQ(rb.top(), footer ? ra.top() : ra.top() - 2000) << i;
    }
}

TEST(ReportRender, PicturesNamedByDataStayInTheirFolder)
{
    vmz::test::TempFolder dir;
    QDir(dir.path()).mkdir(QStringLiteral("img"));
    QDir(dir.path()).mkdir(QStringLiteral("other"));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.file(QStringLiteral("img/photo.png"))));
    ASSERT_TRUE(image.save(dir.file(QStringLiteral("other/secret.png"))));
    ASSERT_TRUE(image.save(dir.file(QStringLiteral("logo.png"))));

    Layout l = Layout::blank();
    l.folder = dir.path();
    Record fixed;
    fixed.objtype = kPicture;
    fixed.expr = QStringLiteral("logo.png");
    fixed.width = fixed.height = 2000;
    Record byValue = fixed;
    byValue.expr = QStringLiteral("photo");
    byValue.pictureFromValue = true;
    l.records.push_back(fixed);
    l.records.push_back(byValue);
    struct Case {
        const char *value;
        bool found;
    } cases[] = {{"photo.png", true},
                 {"../other/secret.png", false},
                 {"/etc/passwd", false},
                 {"", false},
                 // Names stored by the Windows program carry its folders.
                 {"D:\\사진\\photo.png", true},
                 {"..\\other\\secret.png", false}};
    for (const auto &c : cases) {
        MapScope variables({{QStringLiteral("photo"), QString::fromUtf8(c.value)}});
        ReportData data;
        data.variables = &variables;
        RenderOptions options;
        options.pictureFolder = dir.file(QStringLiteral("img"));
        const RenderedDocument doc = renderReport(l, data, options);
        std::vector<bool> found;
        for (const auto &item : doc.pages[0].items)
            if (item.kind == DrawItem::Picture)
                found.push_back(!item.image.isNull());
        EXPECT_EQ(found, (std::vector<bool>{true, c.found})) << c.value;
    }
    releaseCachedResources();
}

// Chart data: TAB-led cells, CR LF rows; the first row is the x axis.
TEST(ReportRender, ChartDataIsReadFromTabSeparatedRows)
{
    const ChartData d = parseChartData(QStringLiteral("\t 1.0\t 0.7\t-0.8\r\n\t100.0\t 90.0\t  2.0\r\n상한\t1\t\t3\r\n"));
    EXPECT_EQ(d.labels, (QStringList{QStringLiteral("1.0"), QStringLiteral("0.7"), QStringLiteral("-0.8")}));
    ASSERT_EQ(d.series.size(), 2u);
    EXPECT_EQ(d.series[0], (std::vector<double>{100.0, 90.0, 2.0}));
    EXPECT_EQ(d.seriesNames, (QStringList{QString(), QStringLiteral("상한")}));
    EXPECT_EQ(d.series[1][0], 1.0);
    EXPECT_TRUE(std::isnan(d.series[1][1]));
    EXPECT_EQ(d.series[1][2], 3.0);
    EXPECT_TRUE(parseChartData(QString()).series.empty());
}

// The writer's text: TAB before every cell, CR LF after every row, the last too; labels in 3
// characters, values in 5 with one decimal, a NaN as a gap; it reads back as written.
TEST(ReportRender, ChartDataIsWrittenAsItIsRead)
{
    const double gap = std::numeric_limits<double>::quiet_NaN();
    const QString text = writeChartData({{chartLabelCell(7), chartLabelCell(31)},
                                         {chartValueCell(0.8), chartValueCell(gap)},
                                         {chartValueCell(15.192), chartValueCell(-8.808)}});
    EXPECT_EQ(text, QStringLiteral("\t  7\t 31\r\n\t  0.8\t\r\n\t 15.2\t -8.8\r\n"));
    const ChartData d = parseChartData(text);
    EXPECT_EQ(d.labels, (QStringList{QStringLiteral("7"), QStringLiteral("31")}));
    ASSERT_EQ(d.series.size(), 2u);
    EXPECT_EQ(d.series[0][0], 0.8);
    EXPECT_TRUE(std::isnan(d.series[0][1]));
    EXPECT_EQ(d.series[1], (std::vector<double>{15.2, -8.8}));
    EXPECT_EQ(writeChartData({}), QString());
    EXPECT_EQ(writeChartData({{}}), QStringLiteral("\r\n"));
}

// Whatever numbers a chart's data holds, drawing it ends: axes of huge values, or of values
// whose ticks a double cannot tell apart, and values that are no numbers.
TEST(ReportRender, ChartsOfAnyDataAreDrawn)
{
    Record chart;
    chart.objtype = kChart;
    chart.width = 20000;
    chart.height = 12000;
    for (const ChartKind kind : {ChartKind::Line, ChartKind::Xy, ChartKind::Bar}) {
        chart.chart.kind = kind;
        for (const char *data : {"\t1\t2\r\n\t100000000000000000\t100000000000000016\r\n",
                                 "\t100000000000000000\t100000000000000016\r\n\t1\t2\r\n",
                                 "\t1\t2\r\n\t-1e308\t1e308\r\n", "\tinf\tnan\r\n\tinf\t-inf\r\n"}) {
            QImage image(400, 240, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(0.02, 0.02);
            paintChart(painter, chart, QRect(0, 0, chart.width, chart.height), QString::fromUtf8(data));
            SUCCEED() << data;
        }
    }
}

// A chart's axis bounds may come from print values of the page; a blank value keeps the
// bound the layout gives.
TEST(ReportRender, ChartAxesReadNamedValues)
{
    Layout layout;
    Record chart;
    chart.objtype = kChart;
    chart.expr = QStringLiteral("data");
    chart.width = 8000;
    chart.height = 6000;
    chart.chart.kind = ChartKind::Xy;
    chart.chart.xMin = 1;
    chart.chart.xMax = 9;
    chart.chart.yMinValue = QStringLiteral("low");
    chart.chart.yMaxValue = QStringLiteral("high");
    chart.chart.xMaxValue = QStringLiteral("blank");
    layout.records.push_back(chart);
    MapScope variables(QVariantMap{{"data", "\t1\t2\r\n\t3\t4\r\n"}, {"low", 19}, {"high", " 45.0"}, {"blank", ""}});
    ReportData data;
    data.variables = &variables;
    const RenderedDocument doc = renderReport(layout, data);
    ASSERT_EQ(doc.pages.size(), 1u);
    ASSERT_EQ(doc.pages[0].items.size(), 1u);
    EXPECT_EQ(doc.pages[0].items[0].chartAxes, (QList<double>{1, 9, 19, 45}));
}

// The trend line of a series is its least-squares line: through (0, 0), (1, 2), (2, 1) it
// runs from 0.5 to 1.5, off the drawn points' polyline.
TEST(ReportRender, ChartTrendLineOfASeries)
{
    Record chart;
    chart.objtype = kChart;
    chart.width = 20000;
    chart.height = 15000;
    chart.chart.kind = ChartKind::Xy;
    chart.chart.xMin = 0;
    chart.chart.xMax = 2;
    chart.chart.yMin = 0;
    chart.chart.yMax = 2;
    chart.chart.grid = false;
    const QRect rect(0, 0, chart.width, chart.height);
    const QString text = QStringLiteral("\t0\t1\t2\r\n\t0\t2\t1\r\n");
    const auto draw = [&](int trend) {
        chart.chart.trendSeries = trend;
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.02, 0.02);
        paintChart(painter, chart, rect, text);
        return image;
    };
    const QImage plain = draw(0), trended = draw(1);
    const QRect plot = chartPlotArea(chart, rect);
    // At x = 0.25 the trend reads 0.625, the polyline 0.5.
    const int x = int((plot.left() + plot.width() / 8.0) * 0.02);
    const int y = int((plot.bottom() - 0.625 / 2 * plot.height()) * 0.02);
    const auto dark = [](const QImage &image, int px, int py) {
        for (int dy = -1; dy <= 1; ++dy)
            if (qGray(image.pixel(px, py + dy)) < 200)
                return true;
        return false;
    };
    EXPECT_FALSE(dark(plain, x, y));
    EXPECT_TRUE(dark(trended, x, y));
}

// A text is drawn whole whatever its style: an underlined or a two-line text in a box lower
// than its letters is not cut at the box's edges, as a plain one is not.
TEST(ReportRender, TextsAreNotCutAtTheirBox)
{
    struct Case {
        const char *name;
        bool underline;
        const char *text;
    } cases[] = {{"plain", false, "입도시험"}, {"underlined", true, "입도시험"}, {"two lines", false, "결\n재"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Record label;
        label.objtype = kLabel;
        label.fontSize = 20;
        label.underline = c.underline;
        label.expr = QString::fromUtf8(c.text);
        const QRect box(1000, 2000, 8000, 400); // far lower than 20 pt letters
        QImage image(500, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(0.05, 0.05);
            paintRecord(painter, label, box, label.expr);
        }
        int outside = 0;
        const QRect inPixels(box.left() / 20, box.top() / 20, box.width() / 20, box.height() / 20);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                outside += qGray(image.pixel(x, y)) < 128 && !inPixels.adjusted(-1, -1, 1, 1).contains(x, y);
        EXPECT_GT(outside, 20);
    }
}

// A wrapped or several-line text keeps its blanks in the PDF, line by line, as a one-line text
// does: a remark broken over two lines reads back word by word.
TEST(ReportRender, WrappedTextsKeepTheirBlanks)
{
    Layout l = Layout::blank();
    l.records = {l.records[0], band(kPageHeader, 8000)};
    Record remark = labelAt(QStringLiteral("손실 백분율은 무더기마다 구하며 합계가 기준 이하이면 합격입니다"), 1000);
    remark.width = 12000;
    remark.height = 1600;
    remark.wrap = true;
    l.records.push_back(remark);
    Record twoLines = labelAt(QStringLiteral("시료의 질량\n기준 (g)"), 4000);
    twoLines.height = 1600;
    l.records.push_back(twoLines);
    vmz::test::TempFolder dir;
    const QString pdf = dir.file(QStringLiteral("wrapped.pdf"));
    MapScope none;
    ReportData data;
    data.variables = &none;
    ASSERT_TRUE(writePdf(renderReport(l, data), pdf));
    QStringList lines;
    for (const QString &line : pdfText(pdf).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    const QStringList words = lines.mid(0, 2).join(QLatin1Char(' ')).split(QLatin1Char(' '));
    EXPECT_EQ(words, remark.expr.split(QLatin1Char(' '))) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines.size(), 4) << "the remark wraps once";
    EXPECT_EQ(lines.mid(2), (QStringList{QStringLiteral("시료의 질량"), QStringLiteral("기준 (g)")}));
}

// The certificate through the command-line program, read back with pdftotext and compared
// with the checked-in text: title, header fields, results table, verdicts, approval boxes.
TEST(ReportRender, CertificatePdfReadsBackAsTheReferenceText)
{
    vmz::test::TempFolder dir;
    const QString layoutPath = dir.file(QStringLiteral("certificate.json"));
    ASSERT_TRUE(certificateLayout().save(layoutPath));
    struct Case {
        QStringList options;
        const char *reference;
    } cases[] = {{{}, "certificate.txt"},
                 {{QStringLiteral("--blank"), QStringLiteral("--type"), QStringLiteral("GRADE5")}, "certificate_blank.txt"}};
    for (const auto &c : cases) {
        const QString pdf = dir.file(QStringLiteral("out.pdf"));
        QFile::remove(pdf);
        const ProcessResult r = run(QStringLiteral(VMZ_REPORT_EXE),
                                    c.options + QStringList{layoutPath, fixture(QStringLiteral("certificate_data.json")), pdf});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString actual = pdfText(pdf);
        QFile expectedFile(fixture(QString::fromLatin1(c.reference)));
        ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly)) << c.reference;
        const QString expected = QString::fromUtf8(expectedFile.readAll());
        if (actual != expected) {
            const QString actualPath = dir.file(QStringLiteral("actual.txt"));
            QFile out(actualPath);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(actual.toUtf8());
            out.close();
            const ProcessResult diff = run(QStringLiteral("diff"), {QStringLiteral("-u"), expectedFile.fileName(), actualPath});
            ADD_FAILURE() << c.reference << " differs:\n" << diff.out.toStdString();
        }
    }
}

TEST(ReportRender, ProgramRefusesBadArgumentsAndFiles)
{
    vmz::test::TempFolder dir;
    const QString pdf = dir.file(QStringLiteral("x.pdf"));
    EXPECT_EQ(run(QStringLiteral(VMZ_REPORT_EXE), {QStringLiteral("only-one")}).exitCode, 1);
    EXPECT_EQ(run(QStringLiteral(VMZ_REPORT_EXE),
                  {QStringLiteral("--top"), QStringLiteral("x"), fixture(QStringLiteral("certificate.json")),
                   fixture(QStringLiteral("certificate_data.json")), pdf})
                  .exitCode,
              1);
    EXPECT_EQ(run(QStringLiteral(VMZ_REPORT_EXE),
                  {dir.file(QStringLiteral("missing.json")), fixture(QStringLiteral("certificate_data.json")), pdf})
                  .exitCode,
              2);
    EXPECT_EQ(run(QStringLiteral(VMZ_REPORT_EXE),
                  {fixture(QStringLiteral("certificate.json")), fixture(QStringLiteral("certificate.json")) + QStringLiteral("x"), pdf})
                  .exitCode,
              2);
    EXPECT_EQ(run(QStringLiteral(VMZ_REPORT_EXE),
                  {fixture(QStringLiteral("certificate.json")), fixture(QStringLiteral("certificate_data.json")),
                   dir.file(QStringLiteral("no/such/folder/x.pdf"))})
                  .exitCode,
              3);
    EXPECT_FALSE(QFile::exists(pdf));
}

// Pages are cut in the PDF where the renderer cut them: page 2 begins with the headers and row 44.
TEST(ReportRender, MultiPagePdfBreaksAfterRow43)
{
    vmz::test::TempFolder dir;
    const Layout layout = loadLayout(fixture(QStringLiteral("certificate.json")));
    ListRowSource rows(sieveRows(100));
    ReportData data;
    data.rows = &rows;
    const QString pdf = dir.file(QStringLiteral("long.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(renderReport(layout, data), pdf, &error)) << error.toStdString();
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    auto firstAndLastRow = [](const QString &page) {
        QStringList numbers;
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            const QStringList words = line.simplified().split(QLatin1Char(' '));
            if (words.size() >= 5 && words.last() == QStringLiteral("격"))
                numbers << words.first();
        }
        return numbers.isEmpty() ? QStringList() : QStringList{numbers.first(), numbers.last()};
    };
    EXPECT_EQ(firstAndLastRow(pages[0]), (QStringList{QStringLiteral("1"), QStringLiteral("43")}));
    EXPECT_EQ(firstAndLastRow(pages[1]), (QStringList{QStringLiteral("44"), QStringLiteral("86")}));
    EXPECT_EQ(firstAndLastRow(pages[2]), (QStringList{QStringLiteral("87"), QStringLiteral("100")}));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("통과율(%)")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("- 3 / 3 -")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("조립률 :")));
}

// Fonts the layouts name but the machine lacks print in the Nanum faces, so Hangul never
// comes out as boxes; serif faces keep a serif look.
TEST(ReportRender, MissingFontsAreReplacedByNanumFaces)
{
    struct Case {
        const char *named;
        const char *used;
    } cases[] = {{"굴림체", "NanumGothic"},       {"돋움", "NanumGothic"},
                 {"바탕체", "NanumMyeongjo"},     {"궁서체", "NanumMyeongjo"},
                 {"Batang", "NanumMyeongjo"},     {"NanumMyeongjo", "NanumMyeongjo"},
                 {"NanumGothic", "NanumGothic"},  {"", "NanumGothic"},
                 {"No Such Sans", "NanumGothic"}, {"No Such Serif", "NanumMyeongjo"}};
    for (const auto &c : cases)
        EXPECT_EQ(substituteFontFamily(QString::fromUtf8(c.named)), QString::fromUtf8(c.used)) << c.named;

    vmz::test::TempFolder dir;
    const QString pdf = dir.file(QStringLiteral("fonts.pdf"));
    MapScope none;
    ReportData data;
    data.variables = &none;
    ASSERT_TRUE(writePdf(renderReport(loadLayout(fixture(QStringLiteral("certificate.json"))), data), pdf));
    const ProcessResult fonts = run(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.out.contains(QStringLiteral("NanumGothic"))) << fonts.out.toStdString();
    EXPECT_TRUE(fonts.out.contains(QStringLiteral("NanumMyeongjo"))) << fonts.out.toStdString();
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("잔골재 체가름 시험 성적서")));
}
