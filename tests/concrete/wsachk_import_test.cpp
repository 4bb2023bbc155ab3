// The site water-cement analysis `wsachk` over a plant server: the register of a month, a
// sampled truck's batches and their import.
#include "wsachk_fixture.h"

using namespace vmz;
using namespace vmz::concrete;
using namespace vmz::concrete::test;
using shell::pv;

namespace {

// The second page over a plant server: the register of a month, a sampled truck's batches
// and their import.
class WsachkImportTest : public WsachkFormTest {
protected:
    WsachkImportTest() : server(folder.path() + QStringLiteral("/plant.sqlite"))
    {
        pv().nhnd1 = server.handle();
        pv().V_법인코드 = QStringLiteral("139");
        const auto reg = [](const char *docuno, const QDate &cdate, const char *time) {
            return QVariantMap{{"docuno", docuno}, {"cdate", cdate}, {"time", time},   {"sno", 12},
                               {"cno", "1234"},   {"hyun", "현장A"}, {"cman", "홍길동"}, {"slump", 170},
                               {"str281", 30},    {"str282", 33},   {"str283", 0},     {"법인코드", "139"}};
        };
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
    EXPECT_EQ(fx.shown(f, QStringLiteral("Text2")), QStringLiteral("0931"));

    // Nothing ticked: nothing added.
    import(f, "Command1");
    EXPECT_EQ(lastMessage(), QStringLiteral("1호기 해당 데이타가 없습니다"));
    EXPECT_EQ(stored("docuno").size(), 2);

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
    EXPECT_EQ(stored("xave").last().toDouble(), 31.5);  // the register's two 28-day specimens
    EXPECT_EQ(stored("g1s1").last().toDouble(), 3.5);  // the sand's residue, crossed
    EXPECT_EQ(stored("s1g1").last().toDouble(), 8.0);
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("time")).last(), QStringLiteral("0931"));
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("nap")).last(), QStringLiteral("현장A"));

    // The first page shows the new load.
    f.findChild<QTabWidget *>(QStringLiteral("페이지"))->setCurrentIndex(0);
    EXPECT_EQ(fx.shown(f, QStringLiteral("서류번호")), QStringLiteral("2026122603"));
    EXPECT_EQ(fx.shown(f, QStringLiteral("si1")), QStringLiteral("4470"));
    EXPECT_EQ(fx.shown(f, QStringLiteral("ge1")), QStringLiteral("4500"));
    EXPECT_EQ(fx.shown(f, QStringLiteral("er1")), QStringLiteral("-30"));
}

// A day whose next serial is taken and whose highest is 99 takes no further document; the
// ticks stay for another try.
TEST_F(WsachkImportTest, AFullDayAddsNothingAndSaysSo)
{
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
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("tno")).first(), QStringLiteral("L-7"));
    EXPECT_EQ(stored("su1").last().toDouble(), 1500);
    EXPECT_TRUE(notice->isHidden());
}

TEST_F(WsachkImportTest, PlantLineTwoHasNoSetQuantities)
{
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
    EXPECT_EQ(line2->model()->rowCount(), 0);
    EXPECT_EQ(fx.shown(f, QStringLiteral("Text1")), QString());
    EXPECT_TRUE(fx.labelText(QStringLiteral("품질서버안내")).isEmpty());

    // Without the quality connection the list stays empty and says why; nothing is added.
    pv().nhnd1 = 0;
    choose(reg, 1);
    EXPECT_EQ(line2->model()->rowCount(), 0);
    EXPECT_EQ(fx.labelText(QStringLiteral("품질서버안내")), documents::qualityNotConnectedNotice());
    import(f, "Command2");
    EXPECT_EQ(lastMessage(), QStringLiteral("2호기 해당 데이타가 없습니다"));
    EXPECT_EQ(stored("docuno").size(), 1);
}

}  // namespace
