// The site water-cement analysis `wsachk` driven offscreen: a load's set, weighed, actual and
// error boxes and its stored errors and W/C, the load without volume, the strength boxes'
// save, a tab edit, and the period's formula.
#include "concrete/WsachkForm.h"
#include "documents/FieldMixHost.h"
#include "moisture/LibraryPages.h"
#include "product_check_fixture.h"

#include <QChartView>
#include <QLineSeries>
#include <QRadioButton>
#include <QValueAxis>
#include <QSignalSpy>
#include <QTabWidget>

using namespace vmz;
using namespace vmz::concrete;
using namespace vmz::concrete::test;
using shell::pv;

namespace {

class WsachkFormTest : public ::testing::Test {
protected:
    WsachkFormTest() : fx(folder.path())
    {
        ensureWsachkTable(fx.kdbf());
        documents::registerCrossFractionPages();
        moisture::registerLibraryPages();
    }

    WsachkForm &open() { return fx.open<WsachkForm>(); }
    QVariantList stored(const char *field) { return fx.stored(QStringLiteral("WSACHK"), QString::fromUtf8(field)); }
    QString shown(WsachkForm &f, const char *box) { return fx.shown(f, QString::fromUtf8(box)); }

    // A load of 2026-12-26: type 25-24-150 at slump 180, binders set 300 + 100 and weighed
    // 296 + 100, sand 800 at 5 % applied moisture (6 % measured), water set 160, weighed 150.
    QVariantMap load(const char *docuno) const
    {
        return {{"docuno", docuno}, {"cdate", QDate(2026, 12, 26)}, {"type", "25-24-150"}, {"m3", 6},
                {"sl", 180},        {"pyo", 5},   {"ps1", 6},  {"su3", 800}, {"su6", 296}, {"su7", 100},
                {"su9", 150},       {"si3", 780}, {"si6", 300}, {"si7", 100}, {"si9", 160}};
    }

    vmz::test::TempFolder folder;
    ProductCheckFolder fx;
};

TEST_F(WsachkFormTest, ALoadShowsItsQuantitiesErrorsAndWaterCementRatio)
{
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601")});
    WsachkForm &f = open();
    // By slump: q = 3 × 0.012 × 150/1.05 = 5.143 moves from the sand to the water.
    EXPECT_EQ(shown(f, "si6"), "400");
    EXPECT_EQ(shown(f, "ge6"), "396");
    EXPECT_EQ(shown(f, "at6"), "396");
    EXPECT_EQ(shown(f, "er6"), "4");
    EXPECT_EQ(shown(f, "ep6"), "1.00");
    EXPECT_EQ(shown(f, "ge7"), "0");  // merged into C1
    EXPECT_EQ(shown(f, "at3"), "795");
    EXPECT_EQ(shown(f, "at9"), "155.1");
    EXPECT_EQ(shown(f, "er9"), "5");
    EXPECT_EQ(shown(f, "siwc"), "40.0");
    EXPECT_EQ(shown(f, "슬럼프"), "180");
    EXPECT_EQ(stored("PA6"), QVariantList{1.0});
    EXPECT_EQ(stored("wc1"), QVariantList{39.2});  // 155.143 / 396

    // By surface moisture: q = 800 × (6 − 5) / 100 = 8.
    f.findChild<QRadioButton *>(QStringLiteral("op2"))->click();
    EXPECT_EQ(shown(f, "at3"), "792");
    EXPECT_EQ(stored("wc1"), QVariantList{39.9});  // 158 / 396

    // A weighed box is the plant's: a value typed over it shows the weighed value again; a
    // negative one is refused in its box.
    fx.type(f, QStringLiteral("ge6"), QStringLiteral("500"));
    EXPECT_EQ(shown(f, "ge6"), "396");
    fx.prompter.messages.clear();
    fx.type(f, QStringLiteral("ge6"), QStringLiteral("-5"));
    EXPECT_EQ(fx.prompter.messages.size(), 1);
    EXPECT_EQ(stored("su6"), QVariantList{296.0});
}

TEST_F(WsachkFormTest, ALoadWithoutVolumeIsNeitherComputedNorSaved)
{
    QVariantMap empty = load("2026122601");
    empty["m3"] = 0;
    fx.addRows(QStringLiteral("WSACHK"), {empty});
    WsachkForm &f = open();
    EXPECT_TRUE(fx.prompter.messages.contains(QStringLiteral("루베량이 없습니다!")));
    EXPECT_EQ(shown(f, "si6"), "");
    fx.type(f, QStringLiteral("Ribbontextbox49"), QStringLiteral("L-7"));
    fx.prompter.messages.clear();
    f.findChild<QRadioButton *>(QStringLiteral("op2"))->click();
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("루베량이 없습니다!")});
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("tno")), QStringList{QString()});
    EXPECT_EQ(stored("PA6"), QVariantList{0.0});
    // The volume typed, the load is computed and the pending lot saved with it.
    fx.type(f, QStringLiteral("M3"), QStringLiteral("6"));
    EXPECT_EQ(shown(f, "er6"), "4");
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("tno")), QStringList{QStringLiteral("L-7")});
}

TEST_F(WsachkFormTest, StrengthBoxesStoreTheMeanThroughTheLockedSave)
{
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601")});
    WsachkForm &f = open();
    fx.type(f, QStringLiteral("X1"), QStringLiteral("24"));
    EXPECT_EQ(stored("xave"), QVariantList{8.0});
    fx.type(f, QStringLiteral("X2"), QStringLiteral("30"));
    EXPECT_EQ(stored("xave"), QVariantList{18.0});
    {
        const auto held = fx.holdTestDatabase();
        fx.type(f, QStringLiteral("X3"), QStringLiteral("33"));
        EXPECT_EQ(f.saveState(), documents::SaveState::Waiting);
        EXPECT_EQ(stored("xave"), QVariantList{18.0});
    }
    fx.type(f, QStringLiteral("X1"), QStringLiteral("24"));
    EXPECT_EQ(stored("xave"), QVariantList{29.0});
    EXPECT_EQ(f.saveState(), documents::SaveState::Saved);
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
    outside["cdate"] = QDate(2026, 12, 25);
    outside["wc1"] = 45;
    outside["xave"] = 90;
    fx.addRows(QStringLiteral("WSACHK"), {outside, a, b});
    WsachkForm &f = open();
    // The recompute of the last load rewrote its W/C (39.2); the period's other load keeps 50.
    ASSERT_TRUE(f.analysis());
    EXPECT_EQ(f.analysis()->n, 2);
    EXPECT_EQ(pv().var(QStringLiteral("AVR")).number(), 30);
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
    ASSERT_EQ(series.size(), 2);
    auto *points = qobject_cast<QLineSeries *>(series[0]);
    auto *trend = qobject_cast<QLineSeries *>(series[1]);
    EXPECT_TRUE(points->pointsVisible());
    EXPECT_EQ(points->points(), (QList<QPointF>{{40, 35}, {50, 25}}));
    // y = −x + 75 from 35 to 55
    EXPECT_EQ(trend->points(), (QList<QPointF>{{35, 40}, {55, 20}}));
    auto *x = qobject_cast<QValueAxis *>(view->chart()->axes(Qt::Horizontal).value(0));
    auto *y = qobject_cast<QValueAxis *>(view->chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->min(), 35);
    EXPECT_EQ(x->max(), 55);
    EXPECT_EQ(y->min(), 20);
    EXPECT_EQ(y->max(), 40);
    EXPECT_EQ(x->tickInterval(), 5);
    EXPECT_EQ(x->minorTickCount(), 4);
    EXPECT_TRUE(y->isGridLineVisible());
    store::Cursor &chart = shell::session().slot(8);
    chart.first();
    EXPECT_EQ(chart.text(u"gen1"), QStringLiteral("\t40.00\t50.00\r\n\t 35.0\t 25.0\r\n"));
    EXPECT_EQ(fx.labelText(QStringLiteral("wc비1")), QStringLiteral("W/C비공식:F28= 20.0x C/W + -15.0"));

    // A period of one point: no formula and no trend line; the chart table keeps its second
    // row from the drawing before.
    f.table().first();
    f.table().setValue(u"cdate", QDate(2026, 12, 1));
    f.table().last();
    f.findChild<QRadioButton *>(QStringLiteral("op1"))->click();
    EXPECT_EQ(points->points(), (QList<QPointF>{{40, 35}}));
    EXPECT_TRUE(trend->points().isEmpty());
    EXPECT_TRUE(fx.labelText(QStringLiteral("wc비1")).isEmpty());
    int rows = 0;
    for (bool on = chart.first(); on && !chart.eof(); on = chart.next())
        ++rows;
    EXPECT_EQ(rows, 2);
}

}  // namespace
