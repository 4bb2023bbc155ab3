// The site water-cement analysis `wsachk` driven offscreen: a load's set, weighed, actual and
// error boxes and its stored errors and W/C, the load without volume, the strength boxes'
// save, the document grid's tick, a tab edit, the period boxes and the period's formula.
#include "concrete/WsachkForm.h"
#include "documents/FieldMixHost.h"
#include "moisture/LibraryPages.h"
#include "../documents/shipment_fixtures.h"
#include "documents/DateField.h"
#include "documents/shipment_source.h"
#include "printing/print_globals.h"
#include "printing/report_driver.h"
#include "product_check_fixture.h"

#include <QChartView>
#include <QLineSeries>
#include <QRadioButton>
#include <QTableView>
#include <QValueAxis>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>

using namespace vmz;
using namespace vmz::concrete;
using namespace vmz::concrete::test;
using shell::pv;

namespace {

class WsachkFormTest : public ::testing::Test {
protected:
    // The table has to exist and the tab pages have to be registered before a case opens the form,
    // so both happen here and each case only adds its rows and then calls open().
    WsachkFormTest() : fx(folder.path())
    {
        ensureWsachkTable(fx.kdbf());
        documents::registerCrossFractionPages();
        moisture::registerLibraryPages();
    }

    WsachkForm &open() { return fx.open<WsachkForm>(); }
    // Gives one value per stored document, so comparing with a one-element list also proves that
    // no further document was added. It reads the table, whereas shown() reads a box; the cases
    // use the pair to tell a value merely displayed from one that was saved.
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

    // The folder is declared before `fx` because `fx` is built from its path; members are
    // constructed in declaration order and destroyed in reverse.
    vmz::test::TempFolder folder;
    ProductCheckFolder fx;
};

TEST_F(WsachkFormTest, ALoadShowsItsQuantitiesErrorsAndWaterCementRatio)
{
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601")});
    WsachkForm &f = open();
    // By slump: q = 3 × 0.012 × 150/1.05 = 5.143 moves from the sand to the water.
    EXPECT_EQ(shown(f, "si6"), "400");
    // The second binder is merged into the first: set 300 + 100 = 400, weighed 296 + 100 = 396.
    // The error is set minus actual, 400 − 396 = 4, and its percentage refers to the set value, 4
    // / 400 = 1.00.
    EXPECT_EQ(shown(f, "ge6"), "396");
    EXPECT_EQ(shown(f, "at6"), "396");
    EXPECT_EQ(shown(f, "er6"), "4");
    EXPECT_EQ(shown(f, "ep6"), "1.00");
    EXPECT_EQ(shown(f, "ge7"), "0");  // merged into C1
    // The factor 3 comes from the slump of 180 lying 30 above the 150 in the type. Sand falls to
    // 800 − 5.143 = 794.857 and water rises to 155.143. The water error of 160 − 155.143 = 4.857
    // is shown as 5.
    EXPECT_EQ(shown(f, "at3"), "795");
    EXPECT_EQ(shown(f, "at9"), "155.1");
    EXPECT_EQ(shown(f, "er9"), "5");
    EXPECT_EQ(shown(f, "siwc"), "40.0");
    EXPECT_EQ(shown(f, "슬럼프"), "180");
    // Nothing has been typed or clicked yet: opening the form computes the document shown and
    // stores its errors and W/C.
    EXPECT_EQ(stored("PA6"), QVariantList{1.0});
    EXPECT_EQ(stored("wc1"), QVariantList{39.2});  // 155.143 / 396

    // By surface moisture: q = 800 × (6 − 5) / 100 = 8.
    f.findChild<QRadioButton *>(QStringLiteral("op2"))->click();
    // The same 8 leaves the sand, 800 − 8 = 792, and joins the water, 150 + 8 = 158.
    EXPECT_EQ(shown(f, "at3"), "792");
    EXPECT_EQ(stored("wc1"), QVariantList{39.9});  // 158 / 396

    // A weighed box is the plant's: a value typed over it shows the weighed value again; a
    // negative one is refused in its box.
    fx.type(f, QStringLiteral("ge6"), QStringLiteral("500"));
    EXPECT_EQ(shown(f, "ge6"), "396");
    // Earlier messages are dropped so that the count of 1 belongs to the refused value alone.
    fx.prompter.messages.clear();
    fx.type(f, QStringLiteral("ge6"), QStringLiteral("-5"));
    EXPECT_EQ(fx.prompter.messages.size(), 1);
    // The table keeps the single weighed value 296, not the merged 396 the box shows.
    EXPECT_EQ(stored("su6"), QVariantList{296.0});
}

TEST_F(WsachkFormTest, ALoadWithoutMeasuredSlumpKeepsItsWater)
{
    QVariantMap unmeasured = load("2026122601");
    unmeasured["sl"] = 0;
    fx.addRows(QStringLiteral("WSACHK"), {unmeasured});
    WsachkForm &f = open();
    // The slump method is the one in force at opening, so the case goes to the other method and
    // back to make the form compute by slump again.
    f.findChild<QRadioButton *>(QStringLiteral("op2"))->click();
    f.findChild<QRadioButton *>(QStringLiteral("op1"))->click();
    // A slump of 0 means not measured, so no quantity moves. Taken as a reading it would lie 150
    // below the type's slump and shift water into the sand.
    EXPECT_EQ(shown(f, "at3"), "800");
    EXPECT_EQ(shown(f, "at9"), "150.0");
    EXPECT_EQ(stored("PA3"), QVariantList{-2.56});  // (780 − 800) / 780
    EXPECT_EQ(stored("PA9"), QVariantList{6.25});   // (160 − 150) / 160
    EXPECT_EQ(stored("wc1"), QVariantList{37.9});   // 150 / 396
}

TEST_F(WsachkFormTest, ALoadWithoutVolumeIsNeitherComputedNorSaved)
{
    QVariantMap empty = load("2026122601");
    empty["m3"] = 0;
    fx.addRows(QStringLiteral("WSACHK"), {empty});
    WsachkForm &f = open();
    EXPECT_TRUE(fx.prompter.messages.contains(QStringLiteral("루베량이 없습니다!")));
    EXPECT_EQ(shown(f, "si6"), "");
    // The lot number typed here stays pending: without a volume the form refuses the whole save,
    // not just the computation.
    fx.type(f, QStringLiteral("Ribbontextbox49"), QStringLiteral("L-7"));
    // Clearing first lets the next comparison demand exactly one message from the click.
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
    // The mean divides by three whatever the number of filled boxes: 24 / 3 = 8, then (24 + 30) /
    // 3 = 18, and with the third value (24 + 30 + 33) / 3 = 29.
    EXPECT_EQ(stored("xave"), QVariantList{8.0});
    fx.type(f, QStringLiteral("X2"), QStringLiteral("30"));
    EXPECT_EQ(stored("xave"), QVariantList{18.0});
    {
        // The lock is held for as long as `held` lives, so the closing brace of this block
        // releases it. Inside, the third strength is accepted by the form but the stored mean
        // stays at 18.
        const auto held = fx.holdTestDatabase();
        fx.type(f, QStringLiteral("X3"), QStringLiteral("33"));
        EXPECT_EQ(f.saveState(), documents::SaveState::Waiting);
        EXPECT_EQ(stored("xave"), QVariantList{18.0});
    }
    // Typing the same 24 again changes no strength; it only sets off another save, and that save
    // takes the waiting 33 with it.
    fx.type(f, QStringLiteral("X1"), QStringLiteral("24"));
    EXPECT_EQ(stored("xave"), QVariantList{29.0});
    EXPECT_EQ(f.saveState(), documents::SaveState::Saved);
}

TEST_F(WsachkFormTest, ARenumberedDocumentIsSavedAtOnceAndThePanelFollowsIt)
{
    QVariantMap a = load("2026122601"), b = load("2026122602");
    // A sampling date and a vehicle number that differ from the first document's make it visible
    // which of the two the panel is following.
    b["cdate"] = QDate(2026, 11, 14);
    b["cno"] = "4321";
    fx.addRows(QStringLiteral("WSACHK"), {a, b});
    WsachkForm &f = open();
    auto *dpk1 = f.findChild<documents::DateBox *>(QStringLiteral("Dpk1"));
    // Today at opening (the fixture's 2026-12-26), not the shown document's sampling date; a
    // document chosen in the grid gives it its own.
    EXPECT_EQ(dpk1->dateValue(), f.today());
    f.grid()->selectRow(0);
    EXPECT_EQ(dpk1->dateValue(), QDate(2026, 12, 26));
    f.grid()->selectRow(1);
    EXPECT_EQ(dpk1->dateValue(), QDate(2026, 11, 14));
    EXPECT_EQ(fx.shown(f, QStringLiteral("차번호")), QStringLiteral("4321"));
    // A number another document holds is refused; a free one is saved at once.
    fx.type(f, QStringLiteral("서류번호"), QStringLiteral("2026122601"));
    // Both numbers are unchanged, so the duplicate did not reach the table.
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("docuno")),
              (QStringList{"2026122601", "2026122602"}));
    fx.type(f, QStringLiteral("서류번호"), QStringLiteral("2026111401"));
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("docuno")),
              (QStringList{"2026122601", "2026111401"}));
    // After the renumbering the focus is back in the document grid.
    EXPECT_TRUE(f.grid()->hasFocus());
}

// The user clicks the tick box of the document grid's row `row`.
void clickTick(QTableView *grid, int row)
{
    // The position of the tick box depends on the style, so it is asked for instead of being
    // assumed. Without HasCheckIndicator the style would reserve no room for a tick, and its
    // rectangle would be of no use for the click.
    QStyleOptionViewItem option;
    option.initFrom(grid->viewport());
    option.rect = grid->visualRect(grid->model()->index(row, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect tick = grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid);
    // The click goes to the viewport, which is the widget that receives an item view's mouse
    // events; visualRect() also uses its coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, tick.center());
}

TEST_F(WsachkFormTest, TheDocumentGridsTickIsStoredThroughTheLockedSave)
{
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601"), load("2026122602")});
    WsachkForm &f = open();
    QTableView *grid = f.grid();
    // `ticks` reads the stored column and `shownTick` the grid's model. Both are needed because
    // they differ while a save waits for the lock.
    const auto ticks = [this] {
        QList<bool> out;
        for (const QVariant &v : stored("chk"))
            out << v.toBool();
        return out;
    };
    const auto shownTick = [grid](int row) { return grid->model()->index(row, 0).data(Qt::CheckStateRole).toInt(); };
    auto *notice = f.findChild<QLabel *>(QStringLiteral("저장대기"));
    ASSERT_NE(notice, nullptr);
    ASSERT_EQ(grid->model()->columnCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("2026122601"));
    EXPECT_EQ(shownTick(0), Qt::Unchecked);

    clickTick(grid, 1);  // the document shown
    EXPECT_EQ(ticks(), (QList<bool>{false, true}));
    EXPECT_EQ(shownTick(1), Qt::Checked);
    // The tick of another row ticks that document, which is then the one shown.
    clickTick(grid, 0);
    EXPECT_EQ(ticks(), (QList<bool>{true, true}));
    EXPECT_EQ(shown(f, "서류번호"), QStringLiteral("2026122601"));
    EXPECT_TRUE(notice->isHidden());

    // Another workstation holds the lock: the tick waits, told, and goes with the next save.
    {
        // While the lock is held the grid already shows row 0 unticked, but the table still has it
        // ticked. The user sees the own change, and the notice tells that it is not stored yet.
        const auto held = fx.holdTestDatabase();
        clickTick(grid, 0);
        EXPECT_EQ(f.saveState(), documents::SaveState::Waiting);
        EXPECT_FALSE(notice->isHidden());
        EXPECT_EQ(shownTick(0), Qt::Unchecked);
        EXPECT_EQ(ticks(), (QList<bool>{true, true}));
    }
    // The button is clicked just to start another save; the lock is free by now, so the waiting
    // tick is stored and the notice disappears.
    f.findChild<QRadioButton *>(QStringLiteral("op1"))->click();
    EXPECT_EQ(f.saveState(), documents::SaveState::Saved);
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(ticks(), (QList<bool>{false, true}));
}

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
    // Setting the dates in the boxes leaves the period at the opening day; it takes the double
    // click to carry them over.
    EXPECT_EQ(pv().start_date.date(), QDate(2026, 12, 26));
    // The spy is created after the dates are set, so it counts only what the two double clicks
    // cause.
    QSignalSpy recomputes(&f, &documents::TestForm::refreshed);
    const auto doubleClick = [](documents::DateBox *box) {
        // The date box contains a line edit that covers the text, so the double click is sent to
        // that child, not to the box.
        QWidget *text = box->findChild<QLineEdit *>();
        QTest::mouseDClick(text, Qt::LeftButton, {}, text->rect().center());
    };
    doubleClick(start);
    EXPECT_EQ(pv().start_date.date(), QDate(2026, 12, 1));
    // Each box moves its own end of the period: after the first double click the end is still the
    // 26th.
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
    // The page is brought to the front before its box is typed into, as a user would have to do.
    tabs->setCurrentIndex(1);
    QSignalSpy recomputes(&f, &documents::TestForm::refreshed);
    fx.type(f, QStringLiteral("s2표면수"), QStringLiteral("3.5"));
    // One edit must give one recompute; a second signal would mean that the page and the form each
    // answered the same change.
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
    // The third document lies one day before the period, which is the opening day alone. Its
    // strength of 90 would lift the mean from 30 to 50 if it were counted, so a wrong date limit
    // cannot go unnoticed.
    outside["cdate"] = QDate(2026, 12, 25);
    outside["wc1"] = 45;
    outside["xave"] = 90;
    fx.addRows(QStringLiteral("WSACHK"), {outside, a, b});
    WsachkForm &f = open();
    // The recompute of the last load rewrote its W/C (39.2); the period's other load keeps 50.
    ASSERT_TRUE(f.analysis());
    EXPECT_EQ(f.analysis()->n, 2);
    EXPECT_EQ(pv().var(QStringLiteral("AVR")).number(), 30);
    // The deviation divides by n, not n − 1: strengths 25 and 35 around 30 give √((25 + 25) / 2) =
    // 5, where n − 1 would give 7.07.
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
    // With the slump equal to the type's 150 no water moves, so the recompute at opening gives
    // exactly 160 / 400 = 40.0 and the points have round coordinates.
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
    // The points are ordered by W/C, not by record: the load with 50 is stored first but comes
    // second.
    EXPECT_EQ(points->points(), (QList<QPointF>{{40, 35}, {50, 25}}));
    // y = −x + 75 from 35 to 55
    EXPECT_EQ(trend->points(), (QList<QPointF>{{35, 40}, {55, 20}}));
    auto *x = qobject_cast<QValueAxis *>(view->chart()->axes(Qt::Horizontal).value(0));
    auto *y = qobject_cast<QValueAxis *>(view->chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(x && y);
    // The axes reach 5 beyond the points on both sides, 40 to 50 becoming 35 to 55 and 25 to 35
    // becoming 20 to 40. The trend line runs over the full width of the x axis.
    EXPECT_EQ(x->min(), 35);
    EXPECT_EQ(x->max(), 55);
    EXPECT_EQ(y->min(), 20);
    EXPECT_EQ(y->max(), 40);
    EXPECT_EQ(x->tickInterval(), 5);
    EXPECT_EQ(x->minorTickCount(), 4);
    EXPECT_TRUE(y->isGridLineVisible());
    store::Cursor &chart = shell::session().slot(8);
    chart.first();
    // The first row's memo holds the data of the whole chart: one line of W/C values and one of
    // strengths, each value after a tab and padded to five characters.
    EXPECT_EQ(chart.text(u"gen1"), QStringLiteral("\t40.00\t50.00\r\n\t 35.0\t 25.0\r\n"));
    // The formula is in C/W, the inverse of the chart's x: at W/C 40 it gives 20 × 2.5 − 15 = 35,
    // at 50 it gives 20 × 2 − 15 = 25, so both points are met.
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
    // Counting the records shows that a shorter chart does not remove the surplus rows of a longer
    // one; the points in the chart itself are already down to one.
    int rows = 0;
    for (bool on = chart.first(); on && !chart.eof(); on = chart.next())
        ++rows;
    EXPECT_EQ(rows, 2);
}

TEST_F(WsachkFormTest, ThePeriodPrintsItsRowsWithTheFormula)
{
    QVariantMap a = load("2026122601"), b = load("2026122602"), outside = load("2026122501");
    a["wc1"] = 50;
    a["xave"] = 25;
    b["xave"] = 35;
    outside["cdate"] = QDate(2026, 12, 25);
    fx.addRows(QStringLiteral("WSACHK"), {outside, a, b});
    WsachkForm &f = open();
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("WSACHK.json")));
    printing::installPrinting();
    const QString pdf = folder.file(QStringLiteral("wsachk.pdf"));
    // The output is set up before printing starts, so that the run ends in the PDF read below.
    PdfOutput output(pdf);
    // The range names a single document, and still both loads of the period are expected on the
    // page while the one of the 25th is not. The rows follow the form's period, not the range.
    printing::global(QStringLiteral("ss_docu")) = QStringLiteral("2026122602");
    printing::global(QStringLiteral("ll_docu")) = QStringLiteral("2026122602");
    printing::global(QStringLiteral("p_copy")) = 1;
    printing::prt_docu(2);
    ASSERT_EQ(output.runs, 1) << output.messages.join(u'\n').toStdString();
    EXPECT_EQ(output.pages, 1);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("현장W/C비및할증계수분석"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2026122601")));
    EXPECT_TRUE(text.contains(QStringLiteral("2026122602")));
    EXPECT_FALSE(text.contains(QStringLiteral("2026122501")));
    // The formula is looked up among the texts the print run recorded, not in the text read back
    // from the PDF.
    EXPECT_TRUE(output.texts.contains(f.analysis()->formula)) << output.texts.join(u'|').toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("30.00")));  // AVR
    EXPECT_TRUE(text.contains(QStringLiteral("유의하다")));
}

// The second page over a plant server: the register of a month, a sampled truck's batches
// and their import.
class WsachkImportTest : public WsachkFormTest {
protected:
    // The server's file lies in the base class's folder. That works because the base part is
    // constructed first, and the server is destroyed before it.
    WsachkImportTest() : server(folder.path() + QStringLiteral("/plant.sqlite"))
    {
        pv().nhnd1 = server.handle();
        // The register rows and the batches below carry the same code 139; the two lists are
        // filled under it.
        pv().V_법인코드 = QStringLiteral("139");
        const auto reg = [](const char *docuno, const QDate &cdate, const char *time) {
            return QVariantMap{{"docuno", docuno}, {"cdate", cdate}, {"time", time},   {"sno", 12},
                               {"cno", "1234"},   {"hyun", "현장A"}, {"cman", "홍길동"}, {"slump", 170},
                               {"str281", 30},    {"str282", 33},   {"str283", 0},     {"법인코드", "139"}};
        };
        // The rows are added out of date order, with one from the previous year and one from the
        // previous month, so filter and sorting are both put to the test.
        fx.addRegisterRows({reg("2026122601", kDay, "9:30"), reg("2025120501", QDate(2025, 12, 5), "0800"),
                            reg("2026112001", QDate(2026, 11, 20), "1000"), reg("2026120301", QDate(2026, 12, 3), "1100")});
        server.loadBatch("139", kDay, "0931", 11, "12", "1234", 1, 1, 3, 1500);
        server.loadBatch("139", kDay, "0933", 12, "12", "1234", 1, 1, 3, 9999);
        server.loadBatch("139", kDay, "0935", 13, "12", "1234", 1, 1, 2.5, 1400);
        server.loadBatch("139", kDay, "0931", 11, "12", "1234", 2, 1, 3, 1450);
        server.loadBatch("139", kDay, "0935", 13, "12", "1234", 2, 1, 2.5, 1420);
        server.loadBatch("139", kDay, "0940", 21, "12", "1234", 1, 2, 3, 1300);
    }

    QTableView *list(WsachkForm &f, const char *name) { return f.findChild<QTableView *>(QString::fromUtf8(name)); }
    void tick(QTableView *grid, int row)
    {
        // The tick is set through the model, without a mouse click; what a real click does is
        // covered by the document grid's own case.
        grid->model()->setData(grid->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }
    void choose(QTableView *grid, int row) { grid->setCurrentIndex(grid->model()->index(row, 1)); }
    // The import buttons of the second page (the first page has a Command1 of its own).
    void import(WsachkForm &f, const char *button)
    {
        auto *b = f.findChild<QWidget *>(QStringLiteral("Page2"))->findChild<QPushButton *>(QString::fromUtf8(button));
        ASSERT_NE(b, nullptr);
        b->click();
    }
    // value() returns an empty string for an index out of range, so asking before any message has
    // come is allowed.
    QString lastMessage() const { return fx.prompter.messages.value(fx.prompter.messages.size() - 1); }

    static inline const QDate kDay{2026, 12, 26};
    vmz::test::PlantServer server;
};

TEST_F(WsachkImportTest, ARegisterRowsTickedBatchesBecomeADocument)
{
    // Two documents of the day already: the load gets the serial 03.
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601"), load("2026122602")});
    WsachkForm &f = open();
    f.findChild<QTabWidget *>(QStringLiteral("페이지"))->setCurrentIndex(1);
    QTableView *reg = list(f, "Grid1");
    // December of the chosen year only, by date: the 3rd, then the 26th.
    ASSERT_EQ(reg->model()->rowCount(), 2);
    EXPECT_EQ(reg->model()->index(0, 0).data().toString(), QStringLiteral("2026120301"));
    choose(reg, 1);
    QTableView *line1 = list(f, "Grid2");
    ASSERT_EQ(line1->model()->rowCount(), 3);
    EXPECT_EQ(fx.shown(f, QStringLiteral("Text1")), QStringLiteral("1234"));
    // The time shown is that of the first batch, not the register row's 9:30.
    EXPECT_EQ(fx.shown(f, QStringLiteral("Text2")), QStringLiteral("0931"));

    // Nothing ticked: nothing added.
    import(f, "Command1");
    EXPECT_EQ(lastMessage(), QStringLiteral("1호기 해당 데이타가 없습니다"));
    EXPECT_EQ(stored("docuno").size(), 2);

    // The middle batch stays unticked. The volume is then 3 + 2.5 = 5.5, and a total containing
    // 9999 would reveal that ticks were ignored.
    tick(line1, 0);
    tick(line1, 2);
    import(f, "Command1");
    EXPECT_EQ(lastMessage(), QStringLiteral("1호기 데이타 입력 완료!"));
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("docuno")).last(), QStringLiteral("2026122603"));
    EXPECT_EQ(stored("m3").last().toDouble(), 5.5);
    EXPECT_EQ(stored("su1").last().toDouble(), 1500 + 1400);
    EXPECT_EQ(stored("su2").last().toDouble(), 2 * 800);
    EXPECT_EQ(stored("si1").last().toDouble(), 1450 + 1420);
    EXPECT_EQ(stored("sl").last().toDouble(), 170);
    // The register's strengths are averaged over three as in the strength boxes, the 0 included:
    // (30 + 33 + 0) / 3 = 21.
    EXPECT_EQ(stored("xave").last().toDouble(), 21.0);
    EXPECT_EQ(stored("g1s1").last().toDouble(), 3.5);  // the sand's residue, crossed
    EXPECT_EQ(stored("s1g1").last().toDouble(), 8.0);
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("time")).last(), QStringLiteral("0931"));
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("nap")).last(), QStringLiteral("현장A"));

    // The first page shows the new load.
    f.findChild<QTabWidget *>(QStringLiteral("페이지"))->setCurrentIndex(0);
    EXPECT_EQ(fx.shown(f, QStringLiteral("서류번호")), QStringLiteral("2026122603"));
    // The box merges the first two sands: set 2870 + 1600 = 4470, weighed 2900 + 1600 = 4500,
    // hence the error of −30.
    EXPECT_EQ(fx.shown(f, QStringLiteral("si1")), QStringLiteral("4470"));
    EXPECT_EQ(fx.shown(f, QStringLiteral("ge1")), QStringLiteral("4500"));
    EXPECT_EQ(fx.shown(f, QStringLiteral("er1")), QStringLiteral("-30"));
}

// A day whose next serial is taken and whose highest is 99 takes no further document; the
// ticks stay for another try.
TEST_F(WsachkImportTest, AFullDayAddsNothingAndSaysSo)
{
    // Two documents make 03 the next serial by count, and that one is taken; after the highest,
    // 99, no two-digit serial is left. This is the pair of conditions under which the import gives
    // up.
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122603"), load("2026122699")});
    WsachkForm &f = open();
    f.findChild<QTabWidget *>(QStringLiteral("페이지"))->setCurrentIndex(1);
    choose(list(f, "Grid1"), 1);
    QTableView *line1 = list(f, "Grid2");
    ASSERT_EQ(line1->model()->rowCount(), 3);
    tick(line1, 0);
    import(f, "Command1");
    EXPECT_EQ(lastMessage(), QStringLiteral("이 날짜의 서류번호가 99번까지 쓰여 더 추가할 수 없습니다."));
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("docuno")), (QStringList{"2026122603", "2026122699"}));
    EXPECT_EQ(line1->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // The table still stands on the last document, so the refused import has not moved the form to
    // another one.
    EXPECT_EQ(f.table().text(u"docuno").trimmed(), QStringLiteral("2026122699"));
}

// Another workstation holds the lock: nothing is added, the user is told, the edit typed
// before waits; the ticks stay, and the next try adds the load and stores the edit with it.
TEST_F(WsachkImportTest, ARefusedLockAddsNothingAndTheTicksStayForTheNextTry)
{
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601")});
    WsachkForm &f = open();
    fx.type(f, QStringLiteral("Ribbontextbox49"), QStringLiteral("L-7"));
    f.findChild<QTabWidget *>(QStringLiteral("페이지"))->setCurrentIndex(1);
    choose(list(f, "Grid1"), 1);
    QTableView *line1 = list(f, "Grid2");
    ASSERT_EQ(line1->model()->rowCount(), 3);
    tick(line1, 0);
    auto *notice = f.findChild<QLabel *>(QStringLiteral("저장대기"));
    {
        // The lock covers the first attempt only. The new document and the pending lot number must
        // both stay out of the table, since neither may be stored without the other having its
        // turn.
        const auto held = fx.holdTestDatabase();
        import(f, "Command1");
        EXPECT_EQ(lastMessage(), QStringLiteral("다른 곳에서 사용 중이어서 추가하지 못했습니다. 잠시 후 다시 하십시오."));
        EXPECT_FALSE(fx.prompter.messages.contains(QStringLiteral("1호기 데이타 입력 완료!")));
        EXPECT_FALSE(notice->isHidden());
        EXPECT_EQ(f.saveState(), documents::SaveState::Waiting);
        EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("docuno")), QStringList{"2026122601"});
        EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("tno")), QStringList{QString()});
    }
    EXPECT_EQ(line1->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    import(f, "Command1");
    EXPECT_EQ(lastMessage(), QStringLiteral("1호기 데이타 입력 완료!"));
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("docuno")), (QStringList{"2026122601", "2026122602"}));
    // The lot number belongs to the document that was shown when it was typed, so it is checked on
    // the first record and not on the imported one.
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("tno")).first(), QStringLiteral("L-7"));
    EXPECT_EQ(stored("su1").last().toDouble(), 1500);
    EXPECT_TRUE(notice->isHidden());
}

TEST_F(WsachkImportTest, PlantLineTwoHasNoSetQuantities)
{
    // The form is opened over an empty table here, so the import also has to work without any
    // document being shown; it gets the serial 01.
    WsachkForm &f = open();
    f.findChild<QTabWidget *>(QStringLiteral("페이지"))->setCurrentIndex(1);
    f.findChild<QRadioButton *>(QStringLiteral("bp2"))->click();
    QTableView *reg = list(f, "Grid1");
    ASSERT_EQ(reg->model()->rowCount(), 2);
    choose(reg, 1);
    QTableView *line2 = list(f, "Grid3");
    ASSERT_EQ(line2->model()->rowCount(), 1);
    EXPECT_EQ(fx.shown(f, QStringLiteral("Text2")), QStringLiteral("0940"));
    tick(line2, 0);
    import(f, "Command2");
    EXPECT_EQ(lastMessage(), QStringLiteral("2호기 데이타 입력 완료!"));
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("docuno")), QStringList{"2026122601"});
    EXPECT_EQ(stored("si1"), QVariantList{0.0});
    EXPECT_EQ(stored("sl"), QVariantList{170.0});
    EXPECT_EQ(stored("ps1"), QVariantList{4.5});

    // A register row of a truck without batches on the line: empty list, blank boxes.
    choose(reg, 0);
    // The batches are all of the 26th, so the register row of the 3rd finds none. The notice stays
    // empty because the connection works: an empty list alone is no error.
    EXPECT_EQ(line2->model()->rowCount(), 0);
    EXPECT_EQ(fx.shown(f, QStringLiteral("Text1")), QString());
    EXPECT_TRUE(fx.labelText(QStringLiteral("품질서버안내")).isEmpty());

    // Without the quality connection the list stays empty and says why; nothing is added.
    pv().nhnd1 = 0;
    // Going back to the row that listed a batch before shows that the list is emptied when the
    // connection is gone and keeps no earlier result.
    choose(reg, 1);
    EXPECT_EQ(line2->model()->rowCount(), 0);
    EXPECT_EQ(fx.labelText(QStringLiteral("품질서버안내")), documents::qualityNotConnectedNotice());
    import(f, "Command2");
    EXPECT_EQ(lastMessage(), QStringLiteral("2호기 해당 데이타가 없습니다"));
    EXPECT_EQ(stored("docuno").size(), 1);
}

// A click on the form's surface marks nothing and opens nothing.
TEST_F(WsachkFormTest, AClickOnTheSurfaceDoesNothing)
{
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601")});
    WsachkForm &f = open();
    // The counts are taken after opening and compared after the click, so a marker widget or a
    // window left behind by it would change one of them.
    const int children = int(f.findChildren<QWidget *>().size());
    const int windows = int(QApplication::topLevelWidgets().size());
    QWidget *page = f.findChild<QWidget *>(QStringLiteral("Page1"));
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(650, 700));
    EXPECT_EQ(int(f.findChildren<QWidget *>().size()), children);
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windows);
    EXPECT_TRUE(fx.prompter.messages.isEmpty());
}

}  // namespace
