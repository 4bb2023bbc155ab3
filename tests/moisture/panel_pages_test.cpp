// The batching-panel pages of the daily log on a plant server of this machine (SQLite through
// its ODBC driver): one row per batch time, the copy maps into the runs, the run time made of
// the batch time, a row of another day, and no connection.
#include "moisture_fixture.h"

#include "../documents/shipment_fixtures.h"
#include "documents/BatchPage.h"
#include "documents/DateField.h"
#include "platform/store/backend.h"
#include "shell/pub_var.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace vmz;
using namespace vmz::moisture;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");  // the day of test::kShipDay

class PanelPagesTest : public ::testing::Test {
protected:
    PanelPagesTest() : fx(folder.path())
    {
        pv().nhnd1 = server.handle();
        pv().V_법인코드 = "139";
    }
    ~PanelPagesTest() override { pv().nhnd1 = 0; }

    // A weighed batch (record kind 1) of plant line `line` with its panel settings.
    void batch(const QDate &day, const char *time, int line, double sms1, double smg2, double s2g2, double g1s1)
    {
        server.exec(QStringLiteral("INSERT INTO da1000000 (법인코드, date, time, bno, g3, g4, sms1, sms2, smg1, smg2, "
                                   "s1g1, s2g2, g1s1, g2s2) VALUES ('139', ?, ?, 7, 1, ?, ?, 3.0, 1.0, ?, 2.0, ?, ?, 0)"),
                    {day, QString::fromUtf8(time), line, sms1, smg2, s2g2, g1s1});
    }
    PanelPage &panel(const char *name)
    {
        auto *p = qobject_cast<PanelPage *>(fx.form->page(QString::fromUtf8(name)));
        EXPECT_NE(p, nullptr);
        p->setProgramFolder(folder.path());
        return *p;
    }
    static void choose(PanelPage &p, const char *material, const char *run)
    {
        p.findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentText(QString::fromUtf8(material));
        p.findChild<QComboBox *>(QStringLiteral("Combo2"))->setCurrentText(QString::fromUtf8(run));
    }
    static void pickRow(PanelPage &p, int row)
    {
        p.grid()->selectionModel()->setCurrentIndex(p.rows()->index(row, 1),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QString field(const char *name) { return fx.form->table().value(QString::fromUtf8(name)).toString().trimmed(); }
    double number(const char *name) { return fx.form->table().number(QString::fromUtf8(name)); }

    vmz::test::TempFolder folder;
    moisture::test::MoistureFolder fx;
    vmz::test::PlantServer server{folder.file(QStringLiteral("plant.db"))};
};

TEST_F(PanelPagesTest, TheListHoldsOneRowPerBatchTimeOfTheLogsLine)
{
    batch(vmz::test::kShipDay, "0905", 1, 4.0, 0.5, 8.0, 6.0);
    batch(vmz::test::kShipDay, "0835", 1, 4.5, 0.5, 8.0, 6.0);
    batch(vmz::test::kShipDay, "0835", 1, 4.8, 0.5, 8.0, 6.0);  // the later record of 08:35
    batch(vmz::test::kShipDay, "0840", 2, 9.9, 0.5, 8.0, 6.0);  // the other line
    fx.addDocument({{"docuno", kDoc}, {"tdate", vmz::test::kShipDay}, {"bp", 1}});
    fx.openPyo1();
    PanelPage &p = panel("판넬표면수");
    EXPECT_TRUE(p.dataload().ok());
    ASSERT_EQ(p.rows()->rowCount(), 2);
    const auto shown = [&](int row, int column) { return p.rows()->data(p.rows()->index(row, column), Qt::DisplayRole); };
    EXPECT_EQ(shown(0, 3).toString(), QStringLiteral("0835"));
    EXPECT_EQ(shown(0, 4).toString(), QStringLiteral("4.8"));
    EXPECT_EQ(shown(1, 3).toString(), QStringLiteral("0905"));
    EXPECT_EQ(p.rows()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("S1표"));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("kdbf/tbp12_data.db"))));
    PanelPage &g = panel("판넬입도율");
    g.dataload();
    EXPECT_EQ(g.rows()->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("S3잔"));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("kdbf/tbp1_data1.db"))));
}

TEST_F(PanelPagesTest, EnteringTheDayBoxCommitsTheDayAndEmptiesTheList)
{
    batch(vmz::test::kShipDay, "0835", 1, 4.5, 0.7, 8.0, 6.0);
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}});
    fx.openPyo1();
    PanelPage &p = panel("판넬표면수");
    auto *day = p.findChild<documents::DateField *>(QStringLiteral("출하일자1"));
    ASSERT_NE(day, nullptr);
    const auto storedDay = [&] { return fx.stored(kDoc, QStringLiteral("tdate")).toDate(); };
    const auto enterDay = [&] {
        p.grid()->setFocus();
        day->setFocus(Qt::MouseFocusReason);
    };
    p.dataload();
    ASSERT_EQ(p.rows()->rowCount(), 1);
    pv().v_bp = 0;
    enterDay();
    EXPECT_EQ(p.rows()->rowCount(), 0);
    EXPECT_EQ(pv().v_date.date(), vmz::test::kShipDay);
    EXPECT_EQ(pv().v_bp.integer(), 1);

    // A day chosen in the box waits in the document; the next entry commits it, once the lock
    // is free.
    const QDate next = vmz::test::kShipDay.addDays(1);
    day->setDateValue(next);
    day->dateLeft();
    EXPECT_EQ(storedDay(), vmz::test::kShipDay);
    p.dataload();
    auto holder = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    enterDay();
    EXPECT_EQ(p.rows()->rowCount(), 0);
    EXPECT_FALSE(fx.form->findChild<QLabel *>(QStringLiteral("저장대기"))->isHidden());
    EXPECT_EQ(fx.form->table().date(u"tdate"), next);
    EXPECT_EQ(storedDay(), vmz::test::kShipDay);
    holder->backend().rollback();
    enterDay();
    EXPECT_TRUE(fx.form->findChild<QLabel *>(QStringLiteral("저장대기"))->isHidden());
    EXPECT_EQ(storedDay(), next);
}

TEST_F(PanelPagesTest, ACopyWritesTheRunAndDrawsItsReadings)
{
    batch(vmz::test::kShipDay, "0835", 1, 4.5, 0.7, 8.0, 6.0);
    fx.addDocument({{"docuno", kDoc}, {"tdate", vmz::test::kShipDay}, {"bp", 1}, {"time3", "07:00"}, {"bi3", 2.6},
                    {"gtime5", "07:00"}, {"gdx5", 2.65}});
    fx.openPyo1();
    PanelPage &p = panel("판넬표면수");
    p.dataload();
    const struct {
        const char *material, *run, *time, *value, *setting, *drawn;
        double expected;
    } cases[] = {
        {"S1표면수", "3회시험", "time3", "p3", "hy3", "bx3", 4.5},
        {"G2표면수", "1회시험", "gtime5", "gp5", "ghy5", "gbx5", 0.7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.material);
        fx.draws = {0.5, 0.2};
        choose(p, c.material, c.run);
        p.copy();
        EXPECT_EQ(field(c.time), QStringLiteral("08:35"));
        EXPECT_EQ(number(c.value), c.expected);
        EXPECT_EQ(number(c.setting), c.expected);
        EXPECT_NE(number(c.drawn), 0.0);  // the entry drew its readings
        EXPECT_EQ(fx.stored(kDoc, QString::fromUtf8(c.value)).toDouble(), c.expected);
    }
    PanelPage &g = panel("판넬입도율");
    g.dataload();
    const struct {
        const char *material, *run, *time, *value;
        double expected;
    } items[] = {
        {"G1통과율", "2회시험", "jtime6", "jp6", 6.0},
        {"S2잔류율", "1회시험", "jtime3", "jp3", 8.0},
    };
    for (const auto &c : items) {
        SCOPED_TRACE(c.material);
        choose(g, c.material, c.run);
        g.copy();
        EXPECT_EQ(field(c.time), QStringLiteral("08:35"));
        EXPECT_EQ(number(c.value), c.expected);
        EXPECT_EQ(fx.stored(kDoc, QString::fromUtf8(c.value)).toDouble(), c.expected);
    }
}

TEST_F(PanelPagesTest, ARowOfAnotherDayIsNotCopied)
{
    batch(vmz::test::kShipDay, "0835", 1, 4.5, 0.7, 8.0, 6.0);
    fx.addDocument({{"docuno", QStringLiteral("2026122701")}, {"bp", 1}});
    fx.openPyo1();
    PanelPage &p = panel("판넬표면수");
    // The user picks the production day in the page's date box, then loads.
    auto *day = p.findChild<documents::DateField *>(QStringLiteral("출하일자1"));
    ASSERT_NE(day, nullptr);
    day->setDateValue(vmz::test::kShipDay);
    day->dateLeft();
    p.dataload();
    ASSERT_EQ(p.rows()->rowCount(), 1);
    pickRow(p, 0);
    choose(p, "S1표면수", "1회시험");
    p.copy();
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("일지 날짜와 생산일자가 다릅니다.")});
    EXPECT_EQ(field("time1"), QString());
    EXPECT_EQ(number("p1"), 0.0);
}

TEST_F(PanelPagesTest, WithoutTheQualityServerTheListIsEmptyAndSaysSo)
{
    pv().nhnd1 = 0;
    fx.addDocument({{"docuno", kDoc}, {"tdate", vmz::test::kShipDay}, {"bp", 1}});
    fx.openPyo1();
    PanelPage &p = panel("판넬입도율");
    EXPECT_FALSE(p.dataload().ok());
    EXPECT_EQ(p.rows()->rowCount(), 0);
    EXPECT_EQ(p.notice(), documents::qualityNotConnectedNotice());
    p.copy();  // no current row: nothing
    EXPECT_TRUE(fx.prompter.messages.isEmpty());
}

}  // namespace

namespace {

TEST_F(PanelPagesTest, TheShipmentTabShowsTheLogsDayAndOffersNoCustomerInput)
{
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}});
    fx.openPyo1();
    QWidget *shipments = fx.form->page(QStringLiteral("출하현황"));
    ASSERT_NE(shipments, nullptr);
    auto *day = shipments->findChild<documents::DateBox *>(QStringLiteral("출하일자1"));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->dateValue(), vmz::test::kShipDay);  // the log's tdate: it has no cdate
    EXPECT_TRUE(shipments->findChild<QPushButton *>(QStringLiteral("입력"))->isHidden());
}

TEST_F(PanelPagesTest, ADayWithoutBatchesIsToldOnTheGradingPage)
{
    batch(vmz::test::kShipDay, "0835", 2, 4.5, 0.7, 8.0, 6.0);  // line 2 only
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}});
    fx.openPyo1();
    PanelPage &g = panel("판넬입도율");
    EXPECT_TRUE(g.dataload().ok());
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("2026-12-26일 자1호기 데이타가 없습니다!")});
    EXPECT_EQ(g.rows()->rowCount(), 0);
}

TEST_F(PanelPagesTest, ACopyRefusedByTheLockWaitsAndLosesNothing)
{
    batch(vmz::test::kShipDay, "0835", 1, 4.5, 0.7, 8.0, 6.0);
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}});
    fx.openPyo1();
    PanelPage &p = panel("판넬표면수");
    p.dataload();
    auto holder = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    choose(p, "S1표면수", "1회시험");
    p.copy();
    EXPECT_FALSE(fx.form->findChild<QLabel *>(QStringLiteral("저장대기"))->isHidden());
    EXPECT_EQ(number("p1"), 4.5);
    holder->backend().rollback();
    EXPECT_EQ(fx.form->s_save(), documents::SaveState::Saved);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("p1")).toDouble(), 4.5);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("time1")).toString().trimmed(), QStringLiteral("08:35"));
}

TEST_F(PanelPagesTest, ACopyOntoARunWithoutDensityDrawsNothingAndSaysSo)
{
    batch(vmz::test::kShipDay, "0835", 1, 4.5, 0.7, 8.0, 6.0);
    fx.addDocument({{"docuno", kDoc}, {"bp", 1}});
    fx.openPyo1();
    PanelPage &p = panel("판넬표면수");
    p.dataload();
    choose(p, "G2표면수", "1회시험");
    p.copy();
    ASSERT_EQ(fx.prompter.messages.size(), 1);
    EXPECT_TRUE(fx.prompter.messages[0].startsWith(QStringLiteral("G2 1회 표면수: 표건밀도")))
        << fx.prompter.messages[0].toStdString();
    EXPECT_EQ(number("gbx5"), 0.0);
    EXPECT_EQ(number("ghy5"), 0.7);  // the panel's setting stays beside the run
}

}  // namespace
