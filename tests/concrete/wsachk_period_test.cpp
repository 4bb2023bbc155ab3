// The site water-cement analysis `wsachk`: the period boxes, a tab edit, the period's
// statistics and formula, its chart and its print.
#include "wsachk_fixture.h"

using namespace vmz;
using namespace vmz::concrete;
using namespace vmz::concrete::test;
using shell::pv;

namespace {

// A double click on a period box copies its date into the period and recomputes nothing.
TEST_F(WsachkFormTest, ADoubleClickOnAPeriodBoxTakesItsDate)
{
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601")});
    WsachkForm &f = open();
    auto *start = f.findChild<documents::DateBox *>(QStringLiteral("Text7"));
    auto *end = f.findChild<documents::DateBox *>(QStringLiteral("Text22"));
    ASSERT_TRUE(start && end);
    start->setDateValue(QDate(2026, 12, 1));
    end->setDateValue(QDate(2026, 12, 31));
    // Setting a box's value alone does not reach the period, which still starts on the load's own
    // date.
    EXPECT_EQ(pv().start_date.date(), QDate(2026, 12, 26));
    // Attached only after the form has opened, so that refreshes made by the opening are not
    // counted.
    QSignalSpy recomputes(&f, &documents::TestForm::refreshed);
    const auto doubleClick = [](documents::DateBox *box) {
        // The click goes to the inner line edit because QTest delivers the event to exactly the
        // widget it is given.
        QWidget *text = box->findChild<QLineEdit *>();
        QTest::mouseDClick(text, Qt::LeftButton, {}, text->rect().center());
    };
    doubleClick(start);
    EXPECT_EQ(pv().start_date.date(), QDate(2026, 12, 1));
    // Each box writes its own end of the period only: the end box already shows 31 December, but
    // the period keeps the 26th until that box is double-clicked too.
    EXPECT_EQ(pv().end_date.date(), QDate(2026, 12, 26));
    doubleClick(end);
    EXPECT_EQ(pv().end_date.date(), QDate(2026, 12, 31));
    EXPECT_EQ(recomputes.count(), 0);
}

TEST_F(WsachkFormTest, TabsCarryTheMoisturePagesAndAnEditRecomputesOnce)
{
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601")});
    WsachkForm &f = open();
    auto *tabs = f.findChild<QTabWidget *>(QStringLiteral("입도탭"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 8);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("&A:S1"));
    EXPECT_EQ(tabs->widget(1)->objectName(), QStringLiteral("s2page"));
    EXPECT_TRUE(tabs->widget(7)->findChildren<QWidget *>().isEmpty());  // H:G5
    // QTabWidget hides the pages that are not current, so the field's page is brought forward
    // before typing; the spy comes after the switch and counts the edit alone.
    tabs->setCurrentIndex(1);
    QSignalSpy recomputes(&f, &documents::TestForm::refreshed);
    fx.type(f, QStringLiteral("s2표면수"), QStringLiteral("3.5"));
    EXPECT_EQ(recomputes.count(), 1);
    EXPECT_EQ(stored("ps2"), QVariantList{3.5});
}

TEST_F(WsachkFormTest, ThePeriodGivesTheStatisticsAndTheFormula)
{
    QVariantMap a = load("2026122601"), b = load("2026122602"), outside = load("2026122501");
    a["wc1"] = 50;
    a["xave"] = 25;
    b["wc1"] = 40;
    b["xave"] = 35;
    // One day before the period. Were this load counted, n would be 3 and the mean strength (25 +
    // 35 + 90)/3 = 50.
    outside["cdate"] = QDate(2026, 12, 25);
    outside["wc1"] = 45;
    outside["xave"] = 90;
    fx.addRows(QStringLiteral("WSACHK"), {outside, a, b});
    WsachkForm &f = open();
    // The recompute of the last load rewrote its W/C (39.2); the period's other load keeps 50.
    ASSERT_TRUE(f.analysis());
    EXPECT_EQ(f.analysis()->n, 2);
    EXPECT_EQ(pv().var(QStringLiteral("AVR")).number(), 30);
    // The deviation divides by n: √((5² + 5²)/2) = 5, where n − 1 would give 7.07.
    EXPECT_EQ(pv().var(QStringLiteral("ST_DEV")).number(), 5);
    EXPECT_FALSE(fx.labelText(QStringLiteral("wc비1")).isEmpty());
    EXPECT_EQ(pv().var(QStringLiteral("v_wc1")).text(), fx.labelText(QStringLiteral("wc비1")));
    EXPECT_EQ(pv().start_date.date(), QDate(2026, 12, 26));
}

TEST_F(WsachkFormTest, TheChartShowsThePeriodsPointsAxesAndTrendLine)
{
    // The shown load computes to W/C 40.0 (400 kg binder, 160 kg water, slump as nominal);
    // the other keeps its stored 50.0.
    QVariantMap a = load("2026122601"), b = load("2026122602");
    a["wc1"] = 50;
    a["xave"] = 25;
    b["sl"] = 150;
    b["su6"] = 400;
    b["su7"] = 0;
    b["su9"] = 160;
    b["xave"] = 35;
    fx.addRows(QStringLiteral("WSACHK"), {a, b});
    WsachkForm &f = open();
    QChartView *view = f.chartView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isInteractive());
    EXPECT_FALSE(view->chart()->legend()->isVisible());
    const QList<QAbstractSeries *> series = view->chart()->series();
    // The series are told apart by position, the points first and the trend line second, so the
    // count must hold before indexing.
    ASSERT_EQ(series.size(), 2);
    auto *points = qobject_cast<QLineSeries *>(series[0]);
    auto *trend = qobject_cast<QLineSeries *>(series[1]);
    EXPECT_TRUE(points->pointsVisible());
    // Points run by rising W/C, not by document number: the second load (40) comes before the
    // first (50).
    EXPECT_EQ(points->points(), (QList<QPointF>{{40, 35}, {50, 25}}));
    // y = −x + 75 from 35 to 55
    EXPECT_EQ(trend->points(), (QList<QPointF>{{35, 40}, {55, 20}}));
    auto *x = qobject_cast<QValueAxis *>(view->chart()->axes(Qt::Horizontal).value(0));
    auto *y = qobject_cast<QValueAxis *>(view->chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(x && y);
    // Here both axes reach 5 beyond the outermost points, 40 − 5 to 50 + 5 and 25 − 5 to 35 + 5,
    // the same span the trend line covers.
    EXPECT_EQ(x->min(), 35);
    EXPECT_EQ(x->max(), 55);
    EXPECT_EQ(y->min(), 20);
    EXPECT_EQ(y->max(), 40);
    EXPECT_EQ(x->tickInterval(), 5);
    // Four minor ticks split each interval of 5 into steps of 1.
    EXPECT_EQ(x->minorTickCount(), 4);
    EXPECT_TRUE(y->isGridLineVisible());
    store::Cursor &chart = shell::session().slot(8);
    chart.first();
    // One text holds the whole data set: a line of W/C values with two decimals, then a line of
    // strengths with one, a tab before each value and the columns in the order of the points.
    EXPECT_EQ(chart.text(u"gen1"), QStringLiteral("\t40.00\t50.00\r\n\t 35.0\t 25.0\r\n"));
    // The formula is linear in C/W, unlike the drawn line in W/C. W/C 40 % is C/W 2.5, giving 20 ·
    // 2.5 − 15 = 35; 50 % is 2.0, giving 25. A negative constant keeps its sign after the plus.
    EXPECT_EQ(fx.labelText(QStringLiteral("wc비1")), QStringLiteral("W/C비공식:F28= 20.0x C/W + -15.0"));

    // A period of one point: no formula and no trend line; the chart table keeps its second
    // row from the drawing before.
    f.table().first();
    f.table().setValue(u"cdate", QDate(2026, 12, 1));
    // Back to the shown load, since the date change was meant for the other record only.
    f.table().last();
    f.findChild<QRadioButton *>(QStringLiteral("op1"))->click();
    // `points` and `trend` were fetched before this redraw, so the form has to refill the same
    // series objects; replacing them would leave these pointers dangling.
    EXPECT_EQ(points->points(), (QList<QPointF>{{40, 35}}));
    EXPECT_TRUE(trend->points().isEmpty());
    EXPECT_TRUE(fx.labelText(QStringLiteral("wc비1")).isEmpty());
    int rows = 0;
    for (bool on = chart.first(); on && !chart.eof(); on = chart.next())
        ++rows;
    EXPECT_EQ(rows, 2);
}

// Printing one document number lists every load of the period, so both numbers are expected and
// the one dated the day before is not.
TEST_F(WsachkFormTest, ThePeriodPrintsItsRowsWithTheFormula)
{
    QVariantMap a = load("2026122601"), b = load("2026122602"), outside = load("2026122501");
    a["wc1"] = 50;
    a["xave"] = 25;
    b["xave"] = 35;
    outside["cdate"] = QDate(2026, 12, 25);
    fx.addRows(QStringLiteral("WSACHK"), {outside, a, b});
    WsachkForm &f = open();
    const QString pdf = folder.file(QStringLiteral("wsachk.pdf"));
    // Created before the print so that it can record the run, its messages and the texts printed.
    PdfOutput output(pdf);
    printDocument(QStringLiteral("2026122602"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(u'\n').toStdString();
    EXPECT_EQ(output.pages, 1);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("현장W/C비및할증계수분석"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2026122601")));
    EXPECT_TRUE(text.contains(QStringLiteral("2026122602")));
    EXPECT_FALSE(text.contains(QStringLiteral("2026122501")));
    // Compared with the analysis's own formula, not a fixed string, because the second load's W/C
    // is recomputed from its quantities when the form opens.
    EXPECT_TRUE(output.texts.contains(f.analysis()->formula)) << output.texts.join(u'|').toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("30.00")));  // AVR
    // Two points with different W/C lie exactly on their line, so the correlation is perfect and
    // the verdict printed is "significant".
    EXPECT_TRUE(text.contains(QStringLiteral("유의하다")));
}

}  // namespace
