// The daily dynamic-load screens driven offscreen over a quality server reached through the
// SQLite ODBC driver.
#include "form_steps.h"
#include "mix_fixture.h"
#include "platform/store/store.h"
#include "platform/text/cp949.h"
#include "platform/ui/form_methods.h"
#include "printing/SpecialPrintDialog.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"
#include "program_folder.h"
#include "report_capture.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/scratch_tables.h"
#include "shipment_fixtures.h"
#include "test_support.h"
#include "weighing/DongLoadForm.h"
#include "weighing/weighing_forms.h"

#include "documents/DateField.h"
#include "documents/shipment_source.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace vmz;
using namespace vmz::weighing;
using shell::pv;

namespace {

class Messages final : public shell::Prompter {
public:
    bool askYesNo(const QString &, const QString &) override { return true; }
    void inform(const QString &, const QString &text, Icon) override { told << text; }
    QStringList told;
};

class DongLoadFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<Messages>();
        messages = owned.get();
        shell::setPrompter(std::move(owned));
        installWeighingForms();
        pv().nhnd1 = server.handle();
        pv().V_법인코드 = QStringLiteral("139");
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<DongLoadForm *>(w))
                w->close();
        shell::setPrompter(nullptr);
    }

    DongLoadForm &open(const char *name = "동하중관리")
    {
        auto *form = qobject_cast<DongLoadForm *>(shell::openForm(QString::fromUtf8(name)));
        EXPECT_NE(form, nullptr);
        return *form;
    }
    void setPeriod(DongLoadForm &form, const QDate &from, const QDate &to)
    {
        form.findChild<documents::DateBox *>(QStringLiteral("시작일자"))->setDateValue(from);
        form.findChild<documents::DateBox *>(QStringLiteral("종료일자"))->setDateValue(to);
    }
    QString box(DongLoadForm &form, const char *name)
    {
        return form.findChild<QLineEdit *>(QString::fromUtf8(name))->text();
    }
    void click(DongLoadForm &form, const char *name)
    {
        QTest::mouseClick(form.findChild<QPushButton *>(QString::fromUtf8(name)), Qt::LeftButton);
    }
    test::TempFolder folder;
    test::ProgramFolder program{folder.path()};
    test::LineBatchServer server{folder.file(QStringLiteral("quality.db"))};
    Messages *messages = nullptr;
    const QDate first{2026, 3, 1};
};

TEST_F(DongLoadFormTest, AMonthShowsDaysStatisticsChartsAndChartTables)
{
    server.month("139", first, 30, 4, 1);
    server.month("139", first, 3, 4, 2);  // line 2 read by the other screen only
    DongLoadForm &form = open();
    EXPECT_EQ(pv().finame.text(), QStringLiteral("dong1_graph"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("동하중 일평균오차율"));
    EXPECT_EQ(box(form, "w데이타개수"), QStringLiteral("0"));
    EXPECT_EQ(form.pos(), QPoint(pv().vleft.integer(), pv().vtop.integer() + 80));
    setPeriod(form, first, QDate(2026, 3, 31));
    click(form, "그래프표시");
    ASSERT_TRUE(messages->told.isEmpty()) << messages->told.join(u'\n').toStdString();

    // Water weighed 200, 201, 202 against 200 by turns: rates 0.0, 0.5, 1.0; cement 1.0.
    ASSERT_EQ(form.days().size(), 30u);
    auto *grid = form.findChild<QTableView *>(QStringLiteral("grid"));
    ASSERT_EQ(grid->model()->rowCount(), 30);
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), QStringLiteral("2026.03.02"));
    EXPECT_EQ(grid->model()->index(1, 2).data().toString(), QStringLiteral("0.5"));
    EXPECT_EQ(grid->model()->index(1, 3).data().toString(), QStringLiteral("1.0"));
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 157, 255));
    EXPECT_EQ(box(form, "W평균오차율"), QStringLiteral("0.50"));
    EXPECT_EQ(box(form, "w데이타개수"), QStringLiteral("30"));
    EXPECT_EQ(box(form, "W표준편차"), QStringLiteral("0.41"));  // sqrt(1/6) = 0.408
    EXPECT_EQ(box(form, "W최대오차율"), QStringLiteral("1.00"));
    EXPECT_EQ(box(form, "C최소오차율"), QStringLiteral("1.00"));
    EXPECT_NEAR(pv().var(QStringLiteral("wSTD_VAL")).number(), std::sqrt(1.0 / 6), 1e-9);
    EXPECT_EQ(pv().var(QStringLiteral("ccnt1")).integer(), 30);

    // The day rows in slot 1, the cement chart in slot 14, the water one in XRGRAPH.
    store::Session &s = shell::session();
    EXPECT_EQ(s.slot(1).count(), 30);
    EXPECT_EQ(s.slot(14).alias(), QStringLiteral("XRGRAPH1"));
    // The files are those the start-up restores from the templates, spelt as they are.
    const QDir chartFolder(shell::scratchFolder(QStringLiteral("GRDBF")));
    EXPECT_TRUE(chartFolder.exists(QStringLiteral("xrgraph1.db")));
    EXPECT_FALSE(chartFolder.entryList().contains(QStringLiteral("XRGRAPH1.db")));
    EXPECT_TRUE(chartFolder.exists(QStringLiteral("XRGRAPH.db")));
    EXPECT_TRUE(s.slot(14).first());
    EXPECT_TRUE(s.slot(14).text(u"gen1").startsWith(QStringLiteral("\t  1\t  2")));
    EXPECT_EQ(s.database(QStringLiteral("ipg1_data"))->count(QStringLiteral("ipg1_data")), 240);
    // Both charts reach the print layout by their tables' names.
    std::vector<double> waterRates, cementRates;
    for (const DayRate &d : form.days()) {
        waterRates.push_back(d.w1ave);
        cementRates.push_back(d.c1ave);
    }
    const report::NameScope &chartTables = printing::chartTableScope();
    EXPECT_EQ(chartTables.find(QStringLiteral("xrgraph.gen1")).value_or(QVariant()).toString(), dong1GraphText(waterRates));
    EXPECT_EQ(chartTables.find(QStringLiteral("XRGRAPH1.gen1")).value_or(QVariant()).toString(), dong1GraphText(cementRates));

    // The screen draws what was computed: the third day (1.0, the largest) at the band's top
    // quarter, the centre line red, the first label at its place.
    const ScreenChart &water = form.waterChart();
    ASSERT_EQ(water.points.size(), 30u);
    EXPECT_EQ(water.points[2], QPointF(40 + 2 * 640.0 / 29, 190 - 0.5 * 140 / 2));
    QWidget *charts = form.findChild<QWidget *>(QStringLiteral("charts"));
    const QImage image = charts->grab().toImage();
    EXPECT_EQ(image.pixelColor(41, 190), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(400, 120), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(400, 630), QColor(Qt::white));
    const QPointF p = water.points[2];
    const QColor at = image.pixelColor(p.toPoint());
    EXPECT_GT(at.blue(), 150) << at.name().toStdString();
    EXPECT_LT(at.red(), 100) << at.name().toStdString();

    form.close();
    EXPECT_EQ(pv().finame.text(), QString());
    EXPECT_EQ(pv().var(QStringLiteral("wcnt1")).integer(), 30);  // kept for the print
}

TEST_F(DongLoadFormTest, AShorterSecondDisplayLeavesNothingOfTheFirst)
{
    server.month("139", first, 10, 2, 1);
    DongLoadForm &form = open();
    setPeriod(form, first, QDate(2026, 3, 10));
    click(form, "그래프표시");
    ASSERT_EQ(form.waterChart().labels.size(), 9u);
    setPeriod(form, QDate(2026, 3, 4), QDate(2026, 3, 4));
    click(form, "그래프표시");
    // One day: edges and centre only, no segment and no label.
    EXPECT_EQ(form.days().size(), 1u);
    EXPECT_TRUE(form.waterChart().segments.empty());
    EXPECT_TRUE(form.waterChart().labels.empty());
    EXPECT_TRUE(form.cementChart().labels.empty());
    EXPECT_EQ(form.findChild<QTableView *>(QStringLiteral("grid"))->model()->rowCount(), 1);
    EXPECT_EQ(shell::session().slot(1).count(), 1);
    EXPECT_EQ(box(form, "w데이타개수"), QStringLiteral("1"));

    // Moving in the grid makes the row the highlighted one.
    setPeriod(form, first, QDate(2026, 3, 10));
    click(form, "그래프표시");
    auto *grid = form.findChild<QTableView *>(QStringLiteral("grid"));
    EXPECT_EQ(pv().현레코드위치.integer(), 1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(pv().현레코드위치.integer(), 3);
    EXPECT_EQ(grid->model()->index(2, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 157, 255));
    EXPECT_EQ(grid->model()->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
}

TEST_F(DongLoadFormTest, TheWorkTableHoldsTheShownRowsAndAReadingThatFailsLeavesIt)
{
    server.month("139", first, 10, 2, 1);
    DongLoadForm &form = open();
    store::Session &s = shell::session();
    auto workRows = [&] {
        store::Cursor rows(s.databasePtr(kBatchTable), kBatchTable);
        QStringList out;
        for (bool at = rows.first(); at; at = rows.next())
            out << QStringLiteral("%1 %2 %3 %4").arg(rows.value(u"date").toDate().toString(Qt::ISODate),
                                                     rows.text(u"bno"), rows.text(u"법인코드"), rows.text(u"g3"));
        return out;
    };
    setPeriod(form, first, QDate(2026, 3, 10));
    click(form, "그래프표시");
    QStringList rows = workRows();
    ASSERT_EQ(rows.size(), 40);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("2026-03-01 1 139 "))) << rows[0].toStdString();
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("2026-03-01 2 139 "))) << rows[2].toStdString();
    EXPECT_TRUE(rows[39].startsWith(QStringLiteral("2026-03-10 2 139 "))) << rows[39].toStdString();

    // A shorter display replaces every row.
    setPeriod(form, QDate(2026, 3, 4), QDate(2026, 3, 6));
    click(form, "그래프표시");
    const QStringList shown = workRows();
    ASSERT_EQ(shown.size(), 12);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("2026-03-04 1 "))) << shown[0].toStdString();
    EXPECT_EQ(s.databasePtr(kBatchTable)->count(kBatchTable), 12);

    // A period without rows, and a server that refuses the query, leave the table as it was.
    setPeriod(form, QDate(2026, 4, 1), QDate(2026, 4, 2));
    click(form, "그래프표시");
    EXPECT_EQ(messages->told.last(), QStringLiteral("데이타가 없습니다!"));
    EXPECT_EQ(workRows(), shown);
    server.exec(QStringLiteral("DROP TABLE da1000000"));
    setPeriod(form, first, QDate(2026, 3, 10));
    click(form, "그래프표시");
    EXPECT_EQ(messages->told.last(), documents::qualityFailedNotice());
    EXPECT_EQ(workRows(), shown);
    EXPECT_TRUE(form.days().empty());
}

TEST_F(DongLoadFormTest, NoRowsNoServerAndBadPeriodsAreToldApart)
{
    server.month("139", first, 3, 2, 2);  // line 2 only
    DongLoadForm &form = open();
    // Print before a display.
    click(form, "그래프인쇄");
    EXPECT_EQ(messages->told, QStringList{QStringLiteral("데이타가 없습니다!")});
    setPeriod(form, first, QDate(2026, 3, 3));
    click(form, "그래프표시");  // line 1 has no rows
    EXPECT_EQ(messages->told.last(), QStringLiteral("데이타가 없습니다!"));
    EXPECT_TRUE(form.days().empty());

    setPeriod(form, QDate(2026, 3, 3), first);
    click(form, "그래프표시");
    EXPECT_TRUE(messages->told.last().contains(QStringLiteral("시작 날짜"))) << messages->told.last().toStdString();
    setPeriod(form, QDate(), first);
    click(form, "그래프표시");
    EXPECT_TRUE(messages->told.last().contains(QStringLiteral("시작"))) << messages->told.last().toStdString();

    pv().nhnd1 = 0;
    setPeriod(form, first, first);
    click(form, "그래프표시");
    EXPECT_EQ(messages->told.last(), documents::qualityNotConnectedNotice());
    form.close();

    // The second line's screen reads its rows and opens at vtop.
    pv().nhnd1 = server.handle();
    DongLoadForm &second = open("동하중관리2");
    EXPECT_EQ(second.pos().y(), pv().vtop.integer());
    setPeriod(second, first, QDate(2026, 3, 3));
    const int told = int(messages->told.size());
    click(second, "그래프표시");
    EXPECT_EQ(int(messages->told.size()), told);
    EXPECT_EQ(second.days().size(), 3u);
}

// Opened by name on a month of batches, the screen shows the days and prints the chart page
// with both charts and the statistics through its print dialog.
TEST_F(DongLoadFormTest, TheChartPagePrintsTheDisplayedStatistics)
{
    printing::installPrinting();
    QDir(folder.path()).mkpath(QStringLiteral("print"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/dong1_graph.json"),
                            folder.file(QStringLiteral("print/dong1_graph.json"))));
    server.month("139", first, 31, 3, 1);
    DongLoadForm &form = open();
    setPeriod(form, first, QDate(2026, 3, 31));
    click(form, "그래프표시");
    ASSERT_EQ(form.days().size(), 31u);
    test::PdfOutput output(folder.file(QStringLiteral("dong.pdf")));
    click(form, "그래프인쇄");
    auto *dialog = qobject_cast<printing::SpecialPrintDialog *>(shell::openFormNamed(QStringLiteral("동하중인쇄")));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QCheckBox *>(QStringLiteral("PDF저장"))->setChecked(false);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("미리보기")), Qt::LeftButton);
    ASSERT_EQ(output.runs, 1) << output.messages.join(u'\n').toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = test::withoutBlanks(test::pdfText(output.path()));
    // 31 days: water rates 0.0, 0.5, 1.0 by turns (11 of 0.0, 10 of 0.5, 10 of 1.0).
    for (const char *expected : {"동하중일평균오차율관리도", "2026.03.01", "2026.03.31", "W1계량기일평균오차율그래프",
                                 "C1계량기일평균오차율그래프", "0.48", "31", "1.00", "0.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(pv().dong_prin.integer(), 1);
}

// The operations no control runs, called by name: the X-R charts of the displayed rates, their
// print through the chart tables, and the moving ranges drawn on the bands.
TEST_F(DongLoadFormTest, TheXrOperationsBuildPrintAndDrawTheDisplayedRates)
{
    printing::registerSpecialPrintDialogs();
    server.month("139", first, 30, 4, 1);
    DongLoadForm &form = open();
    ASSERT_TRUE(ui::callFormMethod(&form, QStringLiteral("그래프인쇄표시")));
    EXPECT_EQ(messages->told, QStringList{QStringLiteral("데이타가 없습니다!")}) << "nothing displayed yet";
    messages->told.clear();
    setPeriod(form, first, QDate(2026, 3, 31));
    click(form, "그래프표시");

    // Water 0.0, 0.5, 1.0 by turns: X̄ 0.5; ranges 0.5, 0.5, 1.0 … (29, summing 19): R̄ 0.7.
    ASSERT_TRUE(ui::callFormMethod(&form, QStringLiteral("그래프작성")));
    EXPECT_DOUBLE_EQ(form.waterXr().centre, 0.5);
    EXPECT_DOUBLE_EQ(form.waterXr().rbar, 0.7);
    EXPECT_DOUBLE_EQ(form.waterXr().upper, 0.5 + 2.66 * 0.7);
    EXPECT_DOUBLE_EQ(form.cementXr().centre, 1.0);
    EXPECT_DOUBLE_EQ(form.cementXr().rbar, 0);
    ASSERT_EQ(form.waterXr().pages.size(), 1u);

    ASSERT_TRUE(ui::callFormMethod(&form, QStringLiteral("그래프인쇄표시")));
    EXPECT_TRUE(messages->told.isEmpty()) << messages->told.join(u'\n').toStdString();
    const report::NameScope &chartTables = printing::chartTableScope();
    EXPECT_EQ(chartTables.find(QStringLiteral("xrgraph.gen1")).value_or(QVariant()).toString(), form.waterXr().pages[0].xText);
    EXPECT_EQ(chartTables.find(QStringLiteral("RGRAPH.gen1")).value_or(QVariant()).toString(), form.waterXr().pages[0].rText);
    EXPECT_EQ(chartTables.find(QStringLiteral("XRGRAPH1.gen1")).value_or(QVariant()).toString(), form.cementXr().pages[0].xText);
    QWidget *dialog = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("동하중인쇄") && w->isVisible())
            dialog = w;
    ASSERT_NE(dialog, nullptr);
    dialog->close();

    // The water band shows the moving ranges: no first point, the second at the band's
    // centre height less its distance from R̄.
    ASSERT_TRUE(ui::callFormMethod(&form, QStringLiteral("w2오차표시")));
    const ScreenChart &water = form.waterChart();
    ASSERT_EQ(water.points.size(), 30u);
    EXPECT_TRUE(std::isnan(water.points[0].y()));
    EXPECT_EQ(water.segments.size(), 28u);
    ASSERT_TRUE(ui::callFormMethod(&form, QStringLiteral("c2오차표시")));
    EXPECT_EQ(form.cementChart().points.size(), 30u);
    EXPECT_TRUE(std::isnan(form.cementChart().points[0].y()));
}

// The data print has no control on the screen: it is called by name on either line's screen,
// opens the mix table's print dialog and leaves the screen's own print name as it was.
TEST_F(DongLoadFormTest, TheDataPrintCalledByNameOpensTheMixTablePrintDialog)
{
    printing::registerSpecialPrintDialogs();
    for (const char *name : {"동하중관리", "동하중관리2"}) {
        SCOPED_TRACE(name);
        DongLoadForm &form = open(name);
        ASSERT_TRUE(ui::callFormMethod(&form, QStringLiteral("자료인쇄")));
        QWidget *dialog = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("인쇄_시방") && w->isVisible())
                dialog = w;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(pv().finame.text(), QStringLiteral("dong1_graph"));
        dialog->close();
        form.close();
    }
}

// Each print dialog the screen opens is its own: over it, modal to it, taking the user's key,
// and Escape closes it.
TEST_F(DongLoadFormTest, ItsPrintDialogsOpenOverItAndCloseOnEscape)
{
    printing::registerSpecialPrintDialogs();
    server.month("139", first, 31, 3, 1);
    const struct {
        const char *how;
        const char *dialog;
    } cases[] = {
        {"그래프인쇄", "동하중인쇄"},      // the button
        {"그래프인쇄표시", "동하중인쇄"},  // the X-R charts, called by name
        {"자료인쇄", "인쇄_시방"},         // the data print, called by name
    };
    DongLoadForm &form = open();
    setPeriod(form, first, QDate(2026, 3, 31));
    click(form, "그래프표시");
    ASSERT_EQ(form.days().size(), 31u);
    ASSERT_TRUE(ui::callFormMethod(&form, QStringLiteral("그래프작성")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        if (form.findChild<QPushButton *>(QString::fromUtf8(c.how)))
            click(form, c.how);
        else
            ASSERT_TRUE(ui::callFormMethod(&form, QString::fromUtf8(c.how)));
        vmz::test::expectOwnedAndClosedByEscape(form, shell::openFormNamed(QString::fromUtf8(c.dialog)));
    }
}

// The recompute no control runs, over a program folder with the mix tables: the worked series
// 001 with code 1 (25-24-150, complete rules) and code 2 (size 40, which no rule row covers).
class DongLoadMixTest : public test::MixTables {
protected:
    void SetUp() override
    {
        program = std::make_unique<test::ProgramFolder>(folder.path());
        MixTables::SetUp();
        server = std::make_unique<test::LineBatchServer>(folder.file(QStringLiteral("quality.db")));
        auto owned = std::make_unique<Messages>();
        messages = owned.get();
        shell::setPrompter(std::move(owned));
        installWeighingForms();
        pv().nhnd1 = server->handle();
        pv().V_법인코드 = QStringLiteral("139");
        workedSeries();
        rows("MDESIGN", {{{"msx", "001"}, {"code", 1}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150},
                          {"type", "25-24-150"}},
                         {{"msx", "001"}, {"code", 2}, {"gmax", "40"}, {"hcgd", 27}, {"slmp", 120},
                          {"type", "40-27-120"}}});
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<DongLoadForm *>(w))
                w->close();
        shell::setPrompter(nullptr);
        server.reset();
        MixTables::TearDown();
        program.reset();
    }
    QVariant savedMix(double code, const QString &field)
    {
        const auto r = stored(QStringLiteral("SELECT %1 FROM MDESIGN WHERE code = ?").arg(field), {code});
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    QString logText()
    {
        QFile f(mix::conmixLogPath());
        return f.open(QIODevice::ReadOnly) ? text::fromCp949(f.readAll()) : QStringLiteral("<no log>");
    }

    std::unique_ptr<test::ProgramFolder> program;
    std::unique_ptr<test::LineBatchServer> server;
    Messages *messages = nullptr;
    const QDate first{2026, 3, 1};
};

// Four days whose batches were made to codes 12 (not in the series), 1, 2 and 0: the
// highlighted day's own code is looked up in the current series and computed.
TEST_F(DongLoadMixTest, TheHighlightedDaysMixIsComputedWithItsLog)
{
    server->month("139", first, 4, 2, 1);
    const char *codes[] = {"12", "1", "2", "0"};
    for (int d = 0; d < 4; ++d)
        server->exec(QStringLiteral("UPDATE da1000000 SET sno = ? WHERE date = ?"),
                     {QString::fromLatin1(codes[d]), first.addDays(d)});
    pv().mmsx = QStringLiteral("1");
    auto *form = qobject_cast<DongLoadForm *>(shell::openForm(QStringLiteral("동하중관리")));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(ui::callFormMethod(form, QStringLiteral("화면계산표시")));
    EXPECT_FALSE(form->화면계산표시().found) << "nothing displayed yet";
    EXPECT_EQ(logText(), QStringLiteral("<no log>"));

    form->findChild<documents::DateBox *>(QStringLiteral("시작일자"))->setDateValue(first);
    form->findChild<documents::DateBox *>(QStringLiteral("종료일자"))->setDateValue(first.addDays(3));
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("그래프표시")), Qt::LeftButton);
    ASSERT_EQ(form->days().size(), 4u);
    auto *grid = form->findChild<QTableView *>(QStringLiteral("grid"));
    auto moveTo = [&](int row) { grid->setCurrentIndex(grid->model()->index(row, 0)); };

    // Day 1's code 12 is not in the series: no engine, no log.
    const mix::SpecifiedMixRun none = form->화면계산표시();
    EXPECT_FALSE(none.found);
    EXPECT_EQ(logText(), QStringLiteral("<no log>"));
    EXPECT_EQ(pv().ssno.number(), 12);

    // Day 2: the worked mix, W/C 0.61 / (28.7 / 32 + 0.34) = 49.3 %, stored; a fresh empty log.
    moveTo(1);
    ASSERT_EQ(pv().현레코드위치.integer(), 2);
    const mix::SpecifiedMixRun worked = form->화면계산표시();
    ASSERT_TRUE(worked.found);
    EXPECT_FALSE(worked.result.refused()) << worked.result.refusal.toStdString();
    EXPECT_EQ(worked.type.trimmed(), QStringLiteral("25-24-150"));
    EXPECT_DOUBLE_EQ(worked.result.num(QStringLiteral("wcp")), 49.3);
    EXPECT_DOUBLE_EQ(savedMix(1, QStringLiteral("wc")).toDouble(), 49.3);
    EXPECT_EQ(pv().ssno.number(), 1);
    EXPECT_EQ(logText(), QString()) << "complete rules log nothing";
    // The day rows stay the selected table.
    EXPECT_EQ(shell::session().selected(), 1);
    EXPECT_EQ(shell::session().slot(1).alias(), kDayTable);

    // Day 3: size 40 has no rule row; the log holds this run's lines in the series' form.
    moveTo(2);
    ASSERT_TRUE(ui::callFormMethod(form, QStringLiteral("화면계산표시")));
    const QString log = logText();
    EXPECT_TRUE(log.startsWith(QStringLiteral("1번"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("(40- 27.0-120)"))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral("\n\r"))) << "each line ends with LF CR";
    EXPECT_EQ(pv().ssno.number(), 2);

    // Day 4's code 0 is not looked up: the log of day 3 stays.
    moveTo(3);
    EXPECT_FALSE(form->화면계산표시().found);
    EXPECT_EQ(logText(), log);
    EXPECT_EQ(pv().ssno.number(), 2);
    EXPECT_TRUE(messages->told.isEmpty()) << messages->told.join(u'\n').toStdString();
}

}  // namespace
