// The plant-settings lists of the rapid moisture log on a plant server of this machine (SQLite
// through its ODBC driver) and small field-mix and weighing tables: what each list keeps, its
// work table, the kept month, and the customer entry from an invoice or a field mix.
#include "moisture_fixture.h"

#include "../documents/shipment_fixtures.h"
#include "documents/BatchPage.h"
#include "platform/store/backend.h"
#include "moisture/PlantSettings.h"
#include "moisture/PycnometerPage.h"
#include "moisture/PyoForm.h"
#include "shell/pub_var.h"

#include <QTabBar>
#include <QTableView>

using namespace vmz;
using namespace vmz::moisture;
using shell::pv;
using List = PlantSettingsFrame::List;

namespace {

const QDate kMarch(2024, 3, 15);

class PlantSettingsTest : public ::testing::Test {
protected:
    PlantSettingsTest() : fx(folder.path())
    {
        documents::FramedTestForm::ensureTable(fx.kdbf(), pyoTableDef());
        registerPycnometerPages();
        pv().nhnd = server.handle();
        pv().nhnd1 = server.handle();
        pv().V_법인코드 = "139";
    }
    ~PlantSettingsTest() override
    {
        pyo.reset();
        pv().nhnd = 0;
        pv().nhnd1 = 0;
    }

    void addPyo(const QString &docuno, const QDate &day, const QVariantMap &more = {})
    {
        store::Cursor &c = shell::session().open(30, fx.kdbf(), QStringLiteral("PYO"), QStringLiteral("fixture_pyo"));
        c.append();
        c.setValue(u"docuno", docuno);
        c.setValue(u"tdate", day);
        c.setValue(u"ku", QStringLiteral("1"));
        for (auto it = more.begin(); it != more.end(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
        shell::session().close(30);
    }
    // A small field-mix and weighing table of the test-record database, with rows of `days`.
    void addMonthTables(const QList<QDate> &days)
    {
        using store::FieldDef;
        store::Database &db = fx.kdbf();
        db.createTable(store::TableDef(
            QStringLiteral("HJBHAP"),
            {FieldDef::date("jdate"), FieldDef::character("nap", 40), FieldDef::character("hjang", 40),
             FieldDef::character("sno", 10), FieldDef::character("type", 30), FieldDef::character("t_hh", 2),
             FieldDef::character("t_mm", 2), FieldDef::numeric("ps1", 5, 2), FieldDef::numeric("ps2", 5, 2),
             FieldDef::numeric("pg1", 5, 2), FieldDef::numeric("pg2", 5, 2)}));
        db.createTable(store::TableDef(QStringLiteral("DONG"),
                                       {FieldDef::date("tdate"), FieldDef::character("ti", 5),
                                        FieldDef::character("type", 30), FieldDef::numeric("ps1", 5, 2),
                                        FieldDef::numeric("ps2", 5, 2), FieldDef::numeric("pg1", 5, 2),
                                        FieldDef::numeric("pg2", 5, 2)}));
        store::Session &s = shell::session();
        store::Cursor &h = s.open(30, db, QStringLiteral("HJBHAP"), QStringLiteral("fixture_hjb"));
        store::Cursor &d = s.open(31, db, QStringLiteral("DONG"), QStringLiteral("fixture_dong"));
        for (const QDate &day : days) {
            h.append();
            for (const auto &[f, v] : std::initializer_list<std::pair<const char *, QVariant>>{
                     {"jdate", day}, {"nap", "할벡건설"}, {"hjang", "배합현장"}, {"type", "25-24-150"},
                     {"t_hh", "09"}, {"t_mm", "30"}, {"ps1", 4.5}})
                h.setValue(QString::fromUtf8(f), v);
            d.append();
            d.setValue(u"tdate", day);
            d.setValue(u"ti", QStringLiteral("10:15"));
            d.setValue(u"ps1", 3.5);
        }
        ASSERT_TRUE(h.commit().ok());
        ASSERT_TRUE(d.commit().ok());
        s.close(30);
        s.close(31);
    }
    PyoForm &open()
    {
        pyo = std::make_unique<PyoForm>(shell::session());
        pyo->open();
        pyo->show();
        pyo->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(pyo.get()));
        return *pyo;
    }
    PlantSettingsFrame &frame() { return *pyo->settings(); }
    QStringList column(List list, int col)
    {
        QAbstractItemModel *m = frame().list(list)->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->data(m->index(r, col), Qt::DisplayRole).toString().trimmed();
        return out;
    }
    int workRows(const char *folderName, const char *table)
    {
        auto db = store::Database::open(folder.file(QString::fromUtf8(folderName)), QString::fromUtf8(table));
        store::Cursor c(db, QString::fromUtf8(table));
        int n = 0;
        for (c.first(); c.onRow(); c.next())
            ++n;
        return n;
    }
    void clickTab(List list)
    {
        QTabBar *bar = frame().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(int(list)).center());
    }
    QString stored(const char *field)
    {
        auto db = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"));
        store::Cursor c(db, QStringLiteral("PYO"));
        c.first();
        return c.text(QString::fromUtf8(field)).trimmed();
    }

    vmz::test::TempFolder folder;
    moisture::test::MoistureFolder fx;
    vmz::test::PlantServer server{folder.file(QStringLiteral("plant.db"))};
    std::unique_ptr<PyoForm> pyo;
};

TEST_F(PlantSettingsTest, TheInvoiceListLeavesOutStates1And5InTimeOrderAndSaysWhenNotConnected)
{
    const QDate day = vmz::test::kShipDay;
    server.invoice("139", day, "101", "1000", 6, 0);
    server.invoice("139", day, "102", "0900", 6, 1);
    server.invoice("139", day, "103", "0930", 6, 5);
    server.invoice("139", day, "104", "0800", 6, 2);
    server.invoice("139", day.addDays(1), "105", "0700", 6, 0);
    server.invoice("777", day, "106", "0700", 6, 0);
    addPyo(QStringLiteral("2026122601"), day);
    open();
    EXPECT_EQ(column(List::Invoices, 1), (QStringList{"104", "101"}));
    EXPECT_EQ(column(List::Invoices, 6), (QStringList{"할벡건설", "할벡건설"}));
    EXPECT_EQ(workRows("kdbf", "t1_chul"), 2);
    EXPECT_TRUE(frame().notice(List::Invoices).isEmpty());

    pv().nhnd = 0;
    clickTab(List::Invoices);
    EXPECT_TRUE(column(List::Invoices, 1).isEmpty());
    EXPECT_EQ(frame().notice(List::Invoices), documents::shippingNotConnectedNotice());
    EXPECT_EQ(workRows("kdbf", "t1_chul"), 0);
}

TEST_F(PlantSettingsTest, TheBatchListShowsTheRecordsOfTheDayAndLineAndATickStays)
{
    const QDate day = vmz::test::kShipDay;
    server.batch("139", day, "0830", 1, 1, "11", 6, 900);
    server.batch("139", day, "0845", 1, 2, "12", 6, 900);  // another plant line
    server.batch("139", day, "0850", 2, 1, "13", 6, 900);  // set values, not weighed
    addPyo(QStringLiteral("2026122601"), day);
    open();
    EXPECT_EQ(column(List::Batches, 2), (QStringList{"0830"}));
    EXPECT_EQ(column(List::Batches, 4), (QStringList{"4.5"}));
    EXPECT_EQ(pv().v_bp.integer(), 1);
    QAbstractItemModel *m = frame().list(List::Batches)->model();
    const QModelIndex tick = m->index(0, 0);
    EXPECT_TRUE(m->setData(tick, Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(m->setData(tick, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(m->data(tick, Qt::CheckStateRole).toInt(), Qt::Checked);

    pv().nhnd1 = 0;
    clickTab(List::Batches);
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(frame().notice(List::Batches), documents::qualityNotConnectedNotice());
}

TEST_F(PlantSettingsTest, TheMonthListsHoldTheTestMonthOldestFirstAndKeepItUntilTheirTab)
{
    addMonthTables({QDate(2024, 4, 1), QDate(2024, 3, 31), QDate(2024, 2, 29), QDate(2024, 3, 1), kMarch});
    addPyo(QStringLiteral("2024031501"), kMarch);
    addPyo(QStringLiteral("2024041001"), QDate(2024, 4, 10));
    PyoForm &f = open();
    f.table().first();  // the March document
    clickTab(List::FieldMixes);
    clickTab(List::Weighings);
    const QStringList march{"2024.03.01", "2024.03.15", "2024.03.31"};
    EXPECT_EQ(column(List::FieldMixes, 0), march);
    EXPECT_EQ(column(List::FieldMixes, 4), (QStringList{"0930", "0930", "0930"}));
    EXPECT_EQ(column(List::FieldMixes, 2).value(0), u"배합현장");
    EXPECT_EQ(column(List::Weighings, 1), march);
    EXPECT_EQ(column(List::Weighings, 2).value(0), u"10:15");
    EXPECT_EQ(workRows("kdbf", "t_hjb"), 3);
    EXPECT_EQ(workRows("pdbf", "t_dong"), 3);

    f.table().last();  // April: the lists keep March until their tab is clicked
    EXPECT_EQ(column(List::FieldMixes, 0), march);
    clickTab(List::FieldMixes);
    EXPECT_EQ(column(List::FieldMixes, 0), (QStringList{"2024.04.01"}));
    EXPECT_EQ(column(List::Weighings, 1), march);
}

TEST_F(PlantSettingsTest, AMissingOrUnreadableMonthTableGivesAnEmptyListThatSaysSo)
{
    // no HJBHAP; a DONG without the moisture fields
    fx.kdbf().createTable(store::TableDef(QStringLiteral("DONG"), {store::FieldDef::date("tdate")}));
    addPyo(QStringLiteral("2024031501"), kMarch);
    open();
    EXPECT_TRUE(column(List::FieldMixes, 0).isEmpty());
    EXPECT_EQ(frame().notice(List::FieldMixes), u"HJBHAP 자료가 없습니다.");
    EXPECT_TRUE(column(List::Weighings, 1).isEmpty());
    EXPECT_EQ(frame().notice(List::Weighings), u"DONG 자료를 읽지 못했습니다.");
}

TEST_F(PlantSettingsTest, TheCustomerEntryTakesOrAddsTheCustomerOfARow)
{
    store::Cursor &gorae = shell::session().slot(2);
    // 0041 has no name: the entry takes no free row.
    for (int i = 1; i <= 41; ++i)
        vmz::test::addCustomer(gorae, QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')).toUtf8().constData(),
                               i == 41 ? "" : ("거래처" + QString::number(i)).toUtf8().constData(), "");
    const QDate day(2024, 3, 15);
    server.invoice("139", day, "101", "1000", 6, 0);
    addMonthTables({day});
    addPyo(QStringLiteral("2024031501"), day, {{"hjang", "이전현장"}});
    open();

    // A right click on another cell asks nothing; one on the "일자" cell asks.
    fx.prompter.answer = documents::Answer::No;
    QTableView *invoices = frame().list(List::Invoices);
    frame().setCurrentIndex(int(List::Invoices));
    QTest::mouseClick(invoices->viewport(), Qt::RightButton, {}, invoices->visualRect(invoices->model()->index(0, 1)).center());
    EXPECT_TRUE(fx.prompter.messages.isEmpty());
    QTest::mouseClick(invoices->viewport(), Qt::RightButton, {}, invoices->visualRect(invoices->model()->index(0, 0)).center());
    EXPECT_EQ(fx.prompter.messages, QStringList{"현장명을 입력 합니까?"});
    EXPECT_EQ(stored("nap_code"), u"");

    fx.prompter.answer = documents::Answer::Yes;
    frame().enterCustomer(List::FieldMixes, 0);  // no match: appended as 0042, the site kept
    EXPECT_EQ(stored("nap_code"), u"0042");
    EXPECT_EQ(stored("nap"), u"할벡건설");
    EXPECT_EQ(stored("hjang"), u"이전현장");

    frame().enterCustomer(List::Invoices, 0);  // found now: its code, the invoice's site
    EXPECT_EQ(stored("nap_code"), u"0042");
    EXPECT_EQ(stored("hjang"), u"행복현장");
    int added = 0;
    for (gorae.first(); gorae.onRow(); gorae.next())
        if (gorae.text(u"goname").trimmed() == u"할벡건설") {
            ++added;
            EXPECT_EQ(gorae.text(u"hyname").trimmed(), u"배합현장");  // the found row keeps its site
        }
    EXPECT_EQ(added, 1);
}

TEST_F(PlantSettingsTest, AHeldCustomerLockWritesNothingAndSaysSo)
{
    const QDate day = vmz::test::kShipDay;
    server.invoice("139", day, "101", "1000", 6, 0);
    addPyo(QStringLiteral("2026122601"), day);
    open();
    store::Session other({.retries = 0, .retrySleepMs = 1});
    store::Database &db = other.openDatabase(folder.path(), QStringLiteral("ZNQC_SDBF"));
    ASSERT_EQ(db.backend().beginWrite(), store::LockResult::Granted);
    frame().enterCustomer(List::Invoices, 0);
    EXPECT_EQ(stored("nap_code"), u"");
    EXPECT_EQ(stored("nap"), u"");
    EXPECT_EQ(fx.prompter.messages.size(), 2);  // the question, then the refusal
    db.backend().rollback();
}

TEST_F(PlantSettingsTest, ABlankCustomerNameIsRefused)
{
    const QDate day = vmz::test::kShipDay;
    server.exec(QStringLiteral("INSERT INTO songjang VALUES ('139', ?, '1', '1000', '12', '25', 6, '', '현장', 0)"), {day});
    addPyo(QStringLiteral("2026122601"), day);
    open();
    frame().enterCustomer(List::Invoices, 0);
    EXPECT_TRUE(fx.prompter.messages.contains(u"거래처명이 없습니다."));
    EXPECT_EQ(stored("nap_code"), u"");
}

}  // namespace
