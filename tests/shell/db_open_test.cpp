#include "shell/db_open.h"
#include "shell/installation.h"
#include "shell/status_notice.h"

#include "shell/scratch_tables.h"
#include "shell/startup.h"
#include "shell/tables/start_tables.h"
#include "shell_db_fixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <limits>

using namespace vmz;
using store::Buffering;
using store::Database;
using store::FieldDef;
using store::OpenMode;
using store::TableDef;

namespace {

struct SlotCase {
    int slot;
    const char *table;
    const char *database;
    const char *order;  // "" for record order
    Buffering buffering;
};

// Every fixed slot after start-up, as the start-up's slot table gives them.
const SlotCase kSlots[] = {
    {2, "GORAE", "ZNQC_SDBF", "거래처별", Buffering::Table},
    {3, "MAN", "ZNQC_SDBF", "이름별", Buffering::Table},
    {4, "JONG", "ZNQC_SDBF", "이름별", Buffering::Table},
    {5, "SANJI", "ZNQC_SDBF", "이름별", Buffering::Table},
    {6, "L_CONTROL", "ZNQC_SDBF", "코드별", Buffering::Table},
    {40, "SEO", "ZNQC_TDBF", "", Buffering::Table},
    {50, "MDESIGN", "ZNQC_MDBF", "", Buffering::Row},
    {51, "DEWCIP", "ZNQC_MDBF", "", Buffering::Table},
    {52, "TEWCIP", "ZNQC_MDBF", "", Buffering::Table},
    {53, "BDGS", "ZNQC_MDBF", "", Buffering::Table},
    {54, "MDATA", "ZNQC_MDBF", "", Buffering::Table},
    {55, "MIXDATA", "ZNQC_MDBF", "", Buffering::Table},
    {56, "FLY", "ZNQC_MDBF", "", Buffering::Table},
    {57, "TESLW2", "ZNQC_MDBF", "", Buffering::Table},
    {58, "DEAIRON", "ZNQC_MDBF", "", Buffering::Table},
    {59, "TEAIRON", "ZNQC_MDBF", "", Buffering::Table},
    {60, "DESLW2", "ZNQC_MDBF", "", Buffering::Table},
    {61, "WCSA", "ZNQC_MDBF", "", Buffering::Table},
    {62, "WCWA", "ZNQC_MDBF", "", Buffering::Table},
    {63, "MDAT", "ZNQC_MDBF", "", Buffering::Table},
    {64, "BCH", "ZNQC_MDBF", "", Buffering::Table},
    {65, "GSA", "ZNQC_MDBF", "", Buffering::Table},
    {66, "GW", "ZNQC_MDBF", "", Buffering::Table},
    {67, "FLY_M1", "ZNQC_MDBF", "", Buffering::Table},
    {68, "HGESU", "ZNQC_MDBF", "", Buffering::Table},
    {69, "MDES", "ZNQC_MDBF", "", Buffering::Table},
    {88, "PP", "ZNQC_SDBF", "", Buffering::Table},
};

QStringList column(store::Cursor &c, const QString &field)
{
    QStringList out;
    for (bool on = c.first(); on; on = c.next())
        out << c.text(field).trimmed();
    return out;
}

// Writes rows into a table of a database file, outside the run's session.
void addRows(const std::shared_ptr<Database> &db, const QString &table, const QList<QVariantMap> &rows,
             int deleteRow = -1)
{
    store::Cursor c(db, table, table, Buffering::Table);
    for (const QVariantMap &row : rows) {
        c.append();
        for (auto it = row.begin(); it != row.end(); ++it)
            c.setValue(it.key(), it.value());
    }
    ASSERT_TRUE(c.commit().ok());
    if (deleteRow >= 0) {
        ASSERT_TRUE(c.goPosition(deleteRow));
        c.remove();
        ASSERT_TRUE(c.commit().ok());
    }
}

}  // namespace

using DbOpen = test::ShellFolders;

TEST_F(DbOpen, NewInstallationFillsEverySlotAsFixed)
{
    shell::DB_OPEN();
    EXPECT_TRUE(boxes_.empty()) << shownTexts().join(" | ").toStdString();

    store::Session &s = shell::session();
    EXPECT_FALSE(s.isOpen(1));
    for (const SlotCase &c : kSlots) {
        SCOPED_TRACE(c.slot);
        ASSERT_TRUE(s.isOpen(c.slot));
        store::Cursor &cur = s.slot(c.slot);
        EXPECT_EQ(cur.tableName(), QString::fromUtf8(c.table));
        EXPECT_EQ(cur.alias(), QString::fromUtf8(c.table));
        EXPECT_EQ(cur.database().name(), QString::fromUtf8(c.database));
        EXPECT_EQ(cur.order().name, QString::fromUtf8(c.order));
        EXPECT_EQ(cur.buffering(), c.buffering);
    }
    QList<int> expected{};
    for (const SlotCase &c : kSlots)
        expected << c.slot;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(s.openSlots(), expected);

    for (const char *file : {"sever_data/ZNQC_SDBF.db", "sever_data/ZNQC_KDBF.db", "sever_data/ZNQC_MDBF.db",
                             "sever_data/ZNQC_TDBF.db", "prog/Qorv출하.db", "prog/GRDBF/GR_CURVE.db",
                             "prog/GRDBF/SA_CURVE.db", "prog/GRDBF/XRGRAPH.db", "prog/GRDBF/xrgraph1.db",
                             "prog/GRDBF/RGRAPH.db", "prog/GRDBF/slGRAPH.db", "prog/GRDBF/PYOCHK1.db",
                             "prog/PDBF/im_xbar.db", "prog/GRDBF/IMSI/im_xbar.db"})
        EXPECT_TRUE(exists(QString::fromUtf8(file))) << file;
    ASSERT_TRUE(s.database(QStringLiteral("Qorv출하")));
    EXPECT_TRUE(s.database(QStringLiteral("Qorv출하"))->hasTable(QStringLiteral("공시체대장")));

    // Seed rows of a new installation: the persons' placeholder, the customers' free row,
    // the one row of the column map.
    EXPECT_EQ(column(s.slot(3), QStringLiteral("name")), QStringList{QStringLiteral("성 함")});
    EXPECT_EQ(column(s.slot(3), QStringLiteral("code")), QStringList{QStringLiteral("001")});
    EXPECT_EQ(column(s.slot(2), QStringLiteral("goname")), QStringList{QString()});
    EXPECT_EQ(s.slot(88).count(), 1);
    // Series 001: its design conditions by volume and one row of start values per rule table.
    EXPECT_EQ(column(s.slot(54), QStringLiteral("msx")), QStringList{QStringLiteral("001")});
    s.slot(54).first();
    EXPECT_EQ(s.slot(54).number(QStringLiteral("yj")), 1);
    for (int slot : {51, 52, 53, 55, 56, 57, 58, 59, 60}) {
        EXPECT_EQ(column(s.slot(slot), QStringLiteral("msx")), QStringList{QStringLiteral("001")}) << slot;
        s.slot(slot).first();
        EXPECT_EQ(s.slot(slot).number(QStringLiteral("mhgd")), 50) << slot;
    }
    s.slot(55).first();
    EXPECT_EQ(s.slot(55).number(QStringLiteral("pwa")), 155);
    s.slot(52).first();
    EXPECT_EQ(s.slot(52).number(QStringLiteral("aa")), -7.4);
    EXPECT_EQ(s.slot(50).count(), 0);

    shell::PubVar &g = shell::pv();
    EXPECT_EQ(g.mmsx.text(), QStringLiteral("1"));
    EXPECT_EQ(g.lq1551.text(), QString());
    const TableDef mdesign = s.slot(50).definition();
    EXPECT_EQ(g.chg1.integer(), mdesign.indexOf(u"g25") + 1);
    EXPECT_EQ(g.chg2.integer(), mdesign.indexOf(u"g40") + 1);
    EXPECT_EQ(g.chg3.integer(), mdesign.indexOf(u"g19") + 1);
    EXPECT_EQ(g.chg4.integer(), mdesign.indexOf(u"g13") + 1);
    EXPECT_GT(g.chg1.integer(), 0);
    EXPECT_EQ(s.slot(88).number(QStringLiteral("adm9")), mdesign.indexOf(u"adm9") + 1);
    EXPECT_FALSE(mdesign.field(u"chk"));
}

TEST_F(DbOpen, SecondStartKeepsRowsAndResetsChartTables)
{
    shell::DB_OPEN();
    store::Session &s = shell::session();
    store::Cursor &man = s.slot(3);
    man.append();
    man.setValue(QStringLiteral("code"), "002");
    man.setValue(QStringLiteral("name"), "김시험");
    ASSERT_TRUE(man.commit().ok());
    store::Cursor &seo = s.slot(40);
    seo.append();
    seo.setValue(QStringLiteral("seo"), "GRADE5");
    seo.setValue(QStringLiteral("prtmodel"), "  LQ-1551  ");
    ASSERT_TRUE(seo.commit().ok());
    shell::closeSession();

    {
        const auto curve = Database::open(root_.file(QStringLiteral("prog/GRDBF")), QStringLiteral("GR_CURVE"));
        EXPECT_EQ(curve->count(u"GR_CURVE"), 9);
        curve->emptyTable(u"GR_CURVE");
    }

    shell::DB_OPEN();
    // Slot 3 stands in name order: 김시험 before 성 함.
    EXPECT_EQ(column(s.slot(3), QStringLiteral("code")), (QStringList{QStringLiteral("002"), QStringLiteral("001")}));
    EXPECT_EQ(shell::pv().lq1551.text(), QStringLiteral("LQ-1551"));
    const auto curve = Database::open(root_.file(QStringLiteral("prog/GRDBF")), QStringLiteral("GR_CURVE"));
    EXPECT_EQ(curve->count(u"GR_CURVE"), 9);

    // The printer this workstation chose in the print dialog comes before the first row's.
    shell::closeSession();
    shell::InstallationSettings chosen = shell::installation();
    chosen.printer = QStringLiteral(" 사무실 프린터 ");
    shell::setInstallation(chosen);
    shell::DB_OPEN();
    EXPECT_EQ(shell::pv().lq1551.text(), QStringLiteral("사무실 프린터"));
    shell::setInstallation({});
}

TEST_F(DbOpen, ColumnMapFollowsTheColumnsOfMdesign)
{
    // A delivered MDESIGN with its own column order, a column the map does not keep
    // (SAND4) and one it cannot keep (ADM10, which PP lacks); a PP with two rows.
    {
        const auto mdbf = Database::open(data(), QStringLiteral("ZNQC_MDBF"), OpenMode::CreateIfMissing);
        mdbf->createTable(TableDef(QStringLiteral("MDESIGN"),
                                   {FieldDef::character("msx", 3), FieldDef::numeric("G25", 7, 1),
                                    FieldDef::numeric("sand", 7, 1), FieldDef::numeric("SAND4", 7, 1),
                                    FieldDef::numeric("adm9", 7, 2), FieldDef::numeric("g40", 7, 1),
                                    FieldDef::numeric("code", 4), FieldDef::numeric("cement", 7, 1),
                                    FieldDef::numeric("water2", 7, 1), FieldDef::numeric("G13", 7, 1),
                                    FieldDef::numeric("ADM10", 7, 2)}));
        const auto sdbf = Database::open(data(), QStringLiteral("ZNQC_SDBF"), OpenMode::CreateIfMissing);
        sdbf->createTable(tables::tableSpec(u"PP")->def);
        addRows(sdbf, QStringLiteral("PP"), {QVariantMap{{"g1", 77}}, QVariantMap{{"g1", 88}}});
    }

    shell::DB_OPEN();
    // The one mapped column PP has no place for goes to the error trap; nothing else does.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.contains(QStringLiteral("ADM10"))) << boxes_[0].text.toStdString();

    store::Cursor &pp = shell::session().slot(88);
    ASSERT_EQ(pp.count(), 2);
    const TableDef mdesign = shell::session().slot(50).definition();
    const struct {
        const char *ppField;
        int position;
    } expected[] = {
        {"g1", 2}, {"SAND", 3}, {"adm9", 5}, {"g2", 6}, {"cement", 8}, {"water2", 9}, {"g4", 10},
        // Columns the definition adds to a delivered MDESIGN come after its own.
        {"g3", mdesign.indexOf(u"g19") + 1}, {"sand2", mdesign.indexOf(u"sand2") + 1},
    };
    pp.first();
    for (const auto &e : expected)
        EXPECT_EQ(pp.number(QString::fromUtf8(e.ppField)), e.position) << e.ppField;
    EXPECT_GT(mdesign.indexOf(u"g19"), 10);
    ASSERT_TRUE(pp.next());
    EXPECT_EQ(pp.number(QStringLiteral("g1")), 88);  // only the first row is written
    EXPECT_FALSE(pp.hasPending());

    shell::PubVar &g = shell::pv();
    EXPECT_EQ(g.chg1.integer(), 2);
    EXPECT_EQ(g.chg2.integer(), 6);
    EXPECT_EQ(g.chg3.integer(), mdesign.indexOf(u"g19") + 1);
    EXPECT_EQ(g.chg4.integer(), 10);
}

TEST_F(DbOpen, EmptyColumnMapGetsItsRow)
{
    {
        const auto sdbf = Database::open(data(), QStringLiteral("ZNQC_SDBF"), OpenMode::CreateIfMissing);
        sdbf->createTable(tables::tableSpec(u"PP")->def);
    }
    shell::DB_OPEN();
    store::Cursor &pp = shell::session().slot(88);
    ASSERT_EQ(pp.count(), 1);
    pp.first();
    EXPECT_EQ(pp.number(QStringLiteral("g1")), shell::session().slot(50).definition().indexOf(u"g25") + 1);
    EXPECT_FALSE(pp.hasPending());
    EXPECT_EQ(Database::open(data(), QStringLiteral("ZNQC_SDBF"))->count(u"PP"), 1);
}

TEST_F(DbOpen, MarkerFileAddsTheTickColumnOnce)
{
    touch(QStringLiteral("testx.txt"));
    shell::DB_OPEN();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("추가함")});
    EXPECT_FALSE(exists(QStringLiteral("prog/testx.txt")));
    const TableDef def = shell::session().slot(50).definition();
    ASSERT_TRUE(def.field(u"chk"));
    EXPECT_EQ(def.field(u"chk")->type, store::FieldType::Logical);
    shell::closeSession();

    // Without the marker nothing more happens; with it again the column is not added twice.
    shell::DB_OPEN();
    EXPECT_EQ(boxes_.size(), 1u);
    shell::closeSession();
    touch(QStringLiteral("testx.txt"));
    shell::DB_OPEN();
    EXPECT_FALSE(exists(QStringLiteral("prog/testx.txt")));
    const QStringList fields = shell::session().slot(50).fieldNames();
    EXPECT_EQ(fields.count(QStringLiteral("chk")), 1);
}

TEST_F(DbOpen, MarkerFileStaysWhenTheColumnCannotBeAdded)
{
    shell::DB_OPEN();
    shell::closeSession();
    shell::session().setLockSettings({1, 1});
    touch(QStringLiteral("testx.txt"));

    // Another workstation writes to the mix database all through this start.
    const auto other = Database::open(data(), QStringLiteral("ZNQC_MDBF"));
    ASSERT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
    shell::DB_OPEN();
    other->backend().rollback();
    shell::session().setLockSettings({});

    EXPECT_TRUE(exists(QStringLiteral("prog/testx.txt")));
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("추가함")));
    ASSERT_TRUE(shell::session().isOpen(50));
    EXPECT_FALSE(shell::session().slot(50).hasField(u"chk"));
}

class Refresh : public test::ShellFolders {
protected:
    // ZNQC_KDBF with strep (three rows, the second deleted) and pyo (one row).
    void SetUp() override
    {
        test::ShellFolders::SetUp();
        const auto kdbf = Database::open(data(), QStringLiteral("ZNQC_KDBF"), OpenMode::CreateIfMissing);
        kdbf->createTable(TableDef(QStringLiteral("strep"), {FieldDef::character("docuno", 10),
                                                              FieldDef::character("nap", 10),
                                                              FieldDef::numeric("old", 5, 1)}));
        addRows(kdbf, QStringLiteral("strep"),
                {QVariantMap{{"docuno", "2026010101"}, {"nap", "가나건설"}, {"old", 1.5}},
                 QVariantMap{{"docuno", "2026010102"}, {"nap", "지움"}},
                 QVariantMap{{"docuno", "2026010103"}, {"nap", "다라산업"}, {"old", 2}}},
                1);
        kdbf->createTable(TableDef(QStringLiteral("pyo"), {FieldDef::character("docuno", 10)}));
        addRows(kdbf, QStringLiteral("pyo"), {QVariantMap{{"docuno", "2026010101"}}});
        QDir(prog()).mkpath(QStringLiteral("kdbf"));
    }

    // A delivered file kdbf/<table>.db with the new structure and rows of its own.
    void deliver(const TableDef &def)
    {
        const auto file = Database::open(QDir(prog()).filePath(QStringLiteral("kdbf")), def.name,
                                         OpenMode::CreateIfMissing);
        file->createTable(def);
        addRows(file, def.name, {QVariantMap{{"docuno", "1999123101"}}});
    }

    std::shared_ptr<Database> testDatabase()
    {
        return shell::session().databasePtr(u"ZNQC_KDBF");
    }
};

TEST_F(Refresh, NewStructureKeepsTheLiveRowsByName)
{
    deliver(TableDef(QStringLiteral("strep"), {FieldDef::character("docuno", 10), FieldDef::character("nap", 40),
                                               FieldDef::character("memo2", 20)}));
    shell::DB_OPEN();
    EXPECT_TRUE(boxes_.empty()) << shownTexts().join(" | ").toStdString();

    const auto kdbf = testDatabase();
    const TableDef def = kdbf->definition(u"strep");
    EXPECT_EQ(def.fieldNames(), (QStringList{"docuno", "nap", "memo2"}));
    EXPECT_EQ(def.field(u"nap")->width, 40);
    store::Cursor strep(kdbf, QStringLiteral("strep"), QStringLiteral("t"));
    EXPECT_EQ(column(strep, QStringLiteral("docuno")), (QStringList{"2026010101", "2026010103"}));
    EXPECT_EQ(column(strep, QStringLiteral("nap")), (QStringList{"가나건설", "다라산업"}));
    EXPECT_EQ(column(strep, QStringLiteral("memo2")), (QStringList{"", ""}));
    EXPECT_FALSE(exists(QStringLiteral("prog/kdbf/strep.db")));

    // The old rows are also kept in the shared data folder, in their old structure.
    const QStringList backups = QDir(root_.file(QStringLiteral("sever_data/KDBF"))).entryList({"strep_*.db"});
    ASSERT_EQ(backups.size(), 1);
    const auto backup = Database::open(root_.file(QStringLiteral("sever_data/KDBF")),
                                       QFileInfo(backups[0]).completeBaseName());
    EXPECT_EQ(backup->count(u"strep"), 2);
    EXPECT_TRUE(backup->definition(u"strep").field(u"old"));

    // The tables without a delivered file are left as they were.
    EXPECT_EQ(kdbf->count(u"pyo"), 1);
    EXPECT_FALSE(kdbf->hasTable(u"gang"));
}

TEST_F(Refresh, TableTheDatabaseLacksStartsEmpty)
{
    deliver(TableDef(QStringLiteral("gang"), {FieldDef::character("docuno", 10), FieldDef::numeric("str", 6, 1)}));
    shell::DB_OPEN();
    const auto kdbf = testDatabase();
    ASSERT_TRUE(kdbf->hasTable(u"gang"));
    EXPECT_EQ(kdbf->count(u"gang"), 0);
    EXPECT_EQ(kdbf->definition(u"gang").fieldNames(), (QStringList{"docuno", "str"}));
    EXPECT_FALSE(exists(QStringLiteral("prog/kdbf/gang.db")));
}

// Tables of an earlier version (or delivered without it) get the document order and its index
// at the start-up, so that no form's first open builds it under the write lock.
TEST_F(Refresh, TheStartUpDeclaresTheDocumentOrderOfTablesThatLackIt)
{
    deliver(TableDef(QStringLiteral("strep"), {FieldDef::character("docuno", 10), FieldDef::character("nap", 40)}));
    shell::DB_OPEN();
    EXPECT_TRUE(boxes_.empty()) << shownTexts().join(" | ").toStdString();
    const auto kdbf = testDatabase();
    auto holder = Database::open(data(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    for (const QString table : {"strep", "pyo"}) {
        SCOPED_TRACE(table.toStdString());
        const store::Order order = tables::documentOrder(table);
        EXPECT_TRUE(kdbf->definition(table).order(order.name));
        // With the write lock held elsewhere, only an index already made is there.
        EXPECT_TRUE(kdbf->ensureIndex(table, order.keys));
    }
    holder->backend().rollback();
}

TEST_F(Refresh, FailedRefreshKeepsTableAndDeliveredFile)
{
    // A delivered file named strep that holds no table strep.
    deliver(TableDef(QStringLiteral("other"), {FieldDef::character("docuno", 10)}));
    QFile::rename(QDir(prog()).filePath(QStringLiteral("kdbf/other.db")),
                  QDir(prog()).filePath(QStringLiteral("kdbf/strep.db")));
    shell::DB_OPEN();

    ASSERT_EQ(boxes_.size(), 1u);  // the error trap's box
    EXPECT_TRUE(exists(QStringLiteral("prog/kdbf/strep.db")));
    const auto kdbf = testDatabase();
    EXPECT_EQ(kdbf->definition(u"strep").fieldNames(), (QStringList{"docuno", "nap", "old"}));
    EXPECT_EQ(kdbf->count(u"strep"), 2);
    // The start went on: the mix slots are open.
    EXPECT_TRUE(shell::session().isOpen(69));
}

TEST_F(DbOpen, StartUpOnAnEmptyDataFolderOpensEverything)
{
    // A new installation: a blank configuration record, no data folder yet, no server set.
    QDir(data()).removeRecursively();
    {
        QFile config(QDir(prog()).filePath(QStringLiteral("config.Vmz")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QByteArray(40, ' '));
    }
    shell::StartupCalls calls = shell::defaultStartupCalls();
    calls.ribbonSettings = nullptr;
    QList<int> slotsAtMainWindow;
    calls.mainWindow = [&] {
        slotsAtMainWindow = shell::session().openSlots();
        return 0;
    };
    EXPECT_EQ(shell::menu(calls), 0);

    QList<int> expected;
    for (const SlotCase &c : kSlots)
        expected << c.slot;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(slotsAtMainWindow, expected);
    // No box at all: the plant server is not set up here, which the status bar says instead.
    EXPECT_EQ(shownTexts(), QStringList());
    EXPECT_EQ(shell::lastStandingNotice(), QStringLiteral("서버 연결 설정 없음: 출하, 품질, 영업"));
    for (const char *file : {"ZNQC_SDBF.db", "ZNQC_KDBF.db", "ZNQC_MDBF.db", "ZNQC_TDBF.db"})
        EXPECT_TRUE(QFile::exists(QDir(data()).filePath(QString::fromUtf8(file)))) << file;
    // The orderly close at the end of main closed the session.
    EXPECT_TRUE(shell::session().openSlots().isEmpty());
}

namespace {

// Each running copy keeps its scratch tables in a folder of its own: a copy whose lock is
// held elsewhere takes the next number; a lock left by a copy that has ended is taken over.
TEST(ScratchTables, EachRunningCopyHasItsOwnFolders)
{
    const struct {
        const char *name;
        bool heldByARunningCopy;  // copy1.lock held by a live process, else left by a dead one
        int copy;
        const char *grdbf;
        const char *pdbf;
    } cases[] = {
        {"first copy held elsewhere", true, 2, "GRDBF/copy2", "PDBF/copy2"},
        {"first copy ended without letting go", false, 1, "GRDBF", "PDBF"},
    };
    for (const auto &c : cases) {
        vmz::test::TempFolder prog;
        QDir().mkpath(prog.file(QStringLiteral("GRDBF")));
        const QString lockName = prog.file(QStringLiteral("GRDBF/copy1.lock"));
        QLockFile running(lockName);
        if (c.heldByARunningCopy) {
            ASSERT_TRUE(running.tryLock(0));
        } else {
            QFile stale(lockName);
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
            stale.write(QByteArray::number(std::numeric_limits<int>::max()) + "\nvmz\n"
                        + QSysInfo::machineHostName().toUtf8() + "\n");
        }
        EXPECT_EQ(shell::runningCopy(prog.path()), c.copy) << c.name;
        EXPECT_EQ(shell::scratchFolder(QStringLiteral("GRDBF"), prog.path()), prog.file(QString::fromUtf8(c.grdbf)))
            << c.name;
        EXPECT_EQ(shell::scratchFolder(QStringLiteral("PDBF"), prog.path()), prog.file(QString::fromUtf8(c.pdbf)))
            << c.name;

        // The start resets this copy's tables only.
        shell::resetChartTables(prog.path());
        const QString grdbf = prog.file(QString::fromUtf8(c.grdbf));
        EXPECT_TRUE(QFileInfo::exists(grdbf + QStringLiteral("/SA_CURVE.db"))) << c.name;
        EXPECT_TRUE(QFileInfo::exists(prog.file(QString::fromUtf8(c.pdbf)) + QStringLiteral("/im_xbar.db"))) << c.name;
        if (c.copy > 1)
            EXPECT_FALSE(QFileInfo::exists(prog.file(QStringLiteral("GRDBF/SA_CURVE.db")))) << c.name;
    }
}

}  // namespace

TEST_F(DbOpen, AnEmptyDatabaseFileIsReportedByNameAndLeftAsItIs)
{
    // A copy or sync that truncated the test database: zero bytes where ZNQC_KDBF.db was.
    const QString file = QDir(data()).filePath(QStringLiteral("ZNQC_KDBF.db"));
    {
        QFile empty(file);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    shell::DB_OPEN();

    const QStringList shown = shownTexts();
    const auto naming = std::count_if(shown.begin(), shown.end(),
                                      [](const QString &t) { return t.contains(QStringLiteral("ZNQC_KDBF.db")); });
    EXPECT_GE(naming, 1) << shown.join(" | ").toStdString();
    EXPECT_EQ(QFileInfo(file).size(), 0);  // nothing written: no catalog, no tables, no seed rows
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    EXPECT_EQ(shell::session().database(QStringLiteral("ZNQC_KDBF")), nullptr);
    // The other databases went on as usual.
    EXPECT_TRUE(shell::session().isOpen(69));
    EXPECT_TRUE(shell::session().isOpen(40));
}

TEST_F(DbOpen, DamageFoundAfterStartUpIsNamedAndStopsTheWritesToThatFile)
{
    // The test database holds a table whose pages were damaged; the start-up reads only
    // its catalog.
    const QString file = QDir(data()).filePath(QStringLiteral("ZNQC_KDBF.db"));
    {
        const auto kdbf = Database::open(data(), QStringLiteral("ZNQC_KDBF"), OpenMode::CreateIfMissing);
        kdbf->createTable(TableDef(QStringLiteral("OLDTEST"), {FieldDef::memo(QStringLiteral("note"))}));
        QList<QVariantMap> rows;
        for (int i = 0; i < 200; ++i)
            rows << QVariantMap{{QStringLiteral("note"), QString(300, QChar(u'가' + i))}};
        addRows(kdbf, QStringLiteral("OLDTEST"), rows);
    }
    {
        struct {
            int number = 0;
            int size = 0;
        } root;
        const auto kdbf = Database::open(data(), QStringLiteral("ZNQC_KDBF"));
        auto st = kdbf->backend().prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'OLDTEST'"));
        ASSERT_TRUE(st->step());
        root.number = st->column(0).toInt();
        auto ps = kdbf->backend().prepare(QStringLiteral("PRAGMA page_size"));
        ASSERT_TRUE(ps->step());
        root.size = ps->column(0).toInt();
        st.reset();
        ps.reset();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(root.number - 1) * root.size));
        f.write(QByteArray(root.size, '\x5a'));
    }
    const qint64 size = QFileInfo(file).size();

    shell::DB_OPEN();
    shell::waitForFileCheck();
    QCoreApplication::processEvents();  // the notice comes from the check's thread
    EXPECT_TRUE(shell::lastStatusNotice().contains(file)) << shell::lastStatusNotice().toStdString();
    EXPECT_TRUE(shell::lastStatusNotice().contains(QStringLiteral("KDBF")));

    store::Database *kdbf = shell::session().database(QStringLiteral("ZNQC_KDBF"));
    ASSERT_NE(kdbf, nullptr);
    EXPECT_THROW(kdbf->createTable(TableDef(QStringLiteral("NEWTEST"), {FieldDef::character(QStringLiteral("a"), 1)})),
                 store::StoreError);
    EXPECT_EQ(QFileInfo(file).size(), size);
    // The other shared databases still take writes.
    store::Cursor &pp = shell::session().slot(88);
    ASSERT_TRUE(pp.first());
    pp.setValue(QStringLiteral("g1"), 99);
    EXPECT_TRUE(pp.commit().ok());
}

// With [data_server] backend = postgresql the four shared databases open on the server (the
// run's test server, VMZ_PG_CONNINFO); test mode and the workstation's own databases keep
// their files; an unreachable server is named like an unmounted share, without its password.
TEST_F(DbOpen, TheDataServerSettingOpensTheSharedDatabasesOnTheServer)
{
    const QByteArray conninfo = qgetenv("VMZ_PG_CONNINFO");
    if (conninfo.isEmpty())
        GTEST_SKIP() << "VMZ_PG_CONNINFO is not set: no PostgreSQL server to test on";
    const store::ServerSettings pg = store::ServerSettings::fromConnInfo(QString::fromUtf8(conninfo));
    const QStringList shared{QStringLiteral("ZNQC_SDBF"), QStringLiteral("ZNQC_KDBF"), QStringLiteral("ZNQC_MDBF"),
                             QStringLiteral("ZNQC_TDBF")};
    shell::InstallationSettings s;
    s.dataBackend = QStringLiteral("postgresql");
    s.dataHost = pg.host;
    s.dataPort = pg.port;
    s.dataDatabase = pg.database;
    s.dataUser = pg.user;
    s.dataPassword = pg.password;
    s.dataServerMount = QFileInfo(data()).path();  // its sever_data is the fixture's data folder
    shell::setInstallation(s);

    shell::DB_OPEN();  // test mode
    for (const QString &name : shared)
        EXPECT_FALSE(shell::session().database(name)->backend().isServer()) << name.toStdString();
    shell::closeSession();
    shell::clearCloseSteps();

    ASSERT_TRUE(QFile::remove(QDir(prog()).filePath(QStringLiteral("test.txt"))));
    shell::DB_OPEN();
    EXPECT_TRUE(boxes_.empty()) << shownTexts().join(" | ").toStdString();
    for (const QString &name : shared) {
        const store::Database *db = shell::session().database(name);
        ASSERT_NE(db, nullptr) << name.toStdString();
        EXPECT_TRUE(const_cast<store::Database *>(db)->backend().isServer()) << name.toStdString();
    }
    EXPECT_FALSE(shell::session().database(tables::kShippingDb)->filePath().isEmpty());
    EXPECT_TRUE(shell::session().isOpen(69));
    EXPECT_TRUE(shell::session().isOpen(40));
    shell::closeSession();
    shell::clearCloseSteps();
    {
        auto conn = store::openPostgresConnection(pg);
        for (const QString &name : shared)
            conn->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(store::quoted(name)));
    }

    s.dataPort = 1;
    s.dataPassword = QStringLiteral("pw-Never-Shown-42");
    shell::setInstallation(s);
    shell::DB_OPEN();
    const QString shown = shownTexts().join(" | ");
    EXPECT_TRUE(shown.contains(QStringLiteral("ZNQC_SDBF"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(s.dataPassword)) << shown.toStdString();
    EXPECT_EQ(shell::session().database(QStringLiteral("ZNQC_SDBF")), nullptr);
    shell::setInstallation({});
}
