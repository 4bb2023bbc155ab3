// Documents from shipments: the plant server read over ODBC, the customer lookup in GORAE,
// renumbering, product-inspection lots and the batch registration of a day.
#include "documents/shipment_input.h"
#include "documents/shipment_source.h"
#include "platform/text/date_text.h"
#include "shell/pub_var.h"
#include "shipment_fixtures.h"

#include <QDir>

#include <thread>

using namespace vmz;
using namespace vmz::documents;
using shell::pv;
using test::kShipDay;

// --- computations --------------------------------------------------------------------------

TEST(ShipmentRules, LotsOfAtMost150CubicMetres)
{
    const struct {
        double shipped;
        QStringList lots;
    } cases[] = {
        {400, {"150", "150", "100"}},
        {300, {"150", "150"}},
        {151, {"150", "1"}},
        {150, {"150"}},
        {149.5, {"150"}},      // one lot, its volume rounded half away from zero
        {0, {"0"}},            // an order not shipped yet still gets its document
        {450.4, {"150", "150", "150", "0"}},  // a rest below half a cubic metre reads 0 but is a lot
    };
    for (const auto &c : cases) {
        QStringList got;
        for (double v : lotVolumes(c.shipped))
            got << lotText(v);
        EXPECT_EQ(got, c.lots) << c.shipped;
    }
}

TEST(ShipmentRules, SlumpIsThePartAfterTheSecondHyphen)
{
    EXPECT_EQ(slumpOfType(QStringLiteral("25-24-150")), 150);
    EXPECT_EQ(slumpOfType(QStringLiteral("25-  24- 80")), 80);
    EXPECT_EQ(slumpOfType(QStringLiteral("25-24")), 0);
    EXPECT_EQ(slumpOfType(QString()), 0);
}

TEST(ShipmentRules, RenumberingByCountNeverRepeatsANumber)
{
    const struct {
        const char *name;
        const char *current;
        int count;
        QStringList others;
        const char *expected;  // "" = the number stays as it is
    } cases[] = {
        {"latest of the day keeps its number", "2026122603", 3, {"2026122601", "2026122602"}, "2026122603"},
        {"from another day into a day of two", "2026122501", 3, {"2026122601", "2026122602"}, "2026122603"},
        {"first of its date", "2026122505", 1, {}, "2026122601"},
        // Three documents of the day, the earliest chosen: 03 is held by the latest, so the
        // chosen one keeps its own number of that day.
        {"earlier one of three keeps its number", "2026122601", 3, {"2026122602", "2026122603"}, "2026122601"},
        {"count after a deletion hits a used number", "2026122501", 2, {"2026122602"}, "2026122603"},
        {"day full", "2026122501", 100, {"2026122699"}, ""},
    };
    for (const auto &c : cases) {
        const auto got = renumberedDocuno(QString::fromUtf8(c.current), QStringLiteral("20261226"), c.count, c.others);
        EXPECT_EQ(got.value_or(QString()), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(ShipmentRules, AddedNumbersFollowTheCountOrTheHighestSerial)
{
    const QString key = QStringLiteral("20261226");
    EXPECT_EQ(addedDocuno(key, 0, {}).value_or(""), QStringLiteral("2026122601"));
    EXPECT_EQ(addedDocuno(key, 2, {"2026122601", "2026122602"}).value_or(""), QStringLiteral("2026122603"));
    // 02 was deleted: the count of two would give 03 again.
    EXPECT_EQ(addedDocuno(key, 2, {"2026122601", "2026122603"}).value_or(""), QStringLiteral("2026122604"));
    EXPECT_FALSE(addedDocuno(key, 99, {"2026122699"}).has_value());
}

TEST(ShipmentRules, GroupingBySpecification)
{
    const QList<ShipmentRow> day{
        {kShipDay, "1", "가건설", "A현장", "12", "25-24-150", 100, 80},
        {kShipDay, "2", "나건설", "B현장", "15", "25-30-150", 50, 50},
        {kShipDay, "3", "다건설", "A현장", "11", "25-24-150", 30, 20},
    };
    const QList<ShipmentRow> g = groupBySpecification(day);
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0].type, QStringLiteral("25-24-150"));
    EXPECT_EQ(g[0].nap, QStringLiteral("다건설"));  // the greatest of the specification's texts
    EXPECT_EQ(g[0].hjang, QStringLiteral("A현장"));
    EXPECT_EQ(g[0].sno, QStringLiteral("12"));
    EXPECT_EQ(g[0].ye, 130);
    EXPECT_EQ(g[0].ch, 100);
    EXPECT_EQ(g[1].type, QStringLiteral("25-30-150"));
    EXPECT_EQ(g[1].ch, 50);
}

// --- the plant server ----------------------------------------------------------------------------

class PlantServerTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::PlantServer server{folder.file(QStringLiteral("plant.db"))};
};

TEST_F(PlantServerTest, ShipmentsOfTheCorporationAndDayOrderedByOrderNumber)
{
    server.order("139", kShipDay, "03", "다건설", "C현장 ", "12", "25-24-150", 60, 30.5);
    server.order("139", kShipDay, "01", "가건설", "A현장", "15", "25-30-150", 100, 80);
    server.order("139", kShipDay.addDays(-1), "02", "어제", "X", "1", "x", 1, 1);
    server.order("140", kShipDay, "02", "다른법인", "Y", "1", "y", 1, 1);
    QList<ShipmentRow> rows;
    const PlantRead read = readShipments(server.handle(), QStringLiteral("139"), kShipDay, &rows);
    ASSERT_TRUE(read.ok()) << read.notice.toStdString();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].code, QStringLiteral("01"));
    EXPECT_EQ(rows[0].nap, QStringLiteral("가건설"));
    EXPECT_EQ(rows[0].date, kShipDay);
    EXPECT_EQ(rows[1].hjang, QStringLiteral("C현장"));
    EXPECT_EQ(rows[1].sno, QStringLiteral("12"));
    EXPECT_EQ(rows[1].type, QStringLiteral("25-24-150"));
    EXPECT_EQ(rows[1].ye, 60);
    EXPECT_EQ(rows[1].ch, 30.5);
}

TEST_F(PlantServerTest, CorporationCodeIsBoundNotSpliced)
{
    server.order("139", kShipDay, "01", "가건설", "A현장", "15", "25-30-150", 100, 80);
    QList<ShipmentRow> rows;
    EXPECT_TRUE(readShipments(server.handle(), QStringLiteral("139' OR '1'='1"), kShipDay, &rows).ok());
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(PlantServerTest, NoConnectionOrARefusedQueryGivesANoticeAndNoRows)
{
    QList<ShipmentRow> rows{{}};
    PlantRead read = readShipments(0, QStringLiteral("139"), kShipDay, &rows);
    EXPECT_EQ(read.status, PlantRead::Status::NotConnected);
    EXPECT_EQ(read.notice, QStringLiteral("출하 서버에 연결되어 있지 않습니다."));
    EXPECT_TRUE(rows.isEmpty());
    server.exec("DROP TABLE yejung");
    read = readShipments(server.handle(), QStringLiteral("139"), kShipDay, &rows);
    EXPECT_EQ(read.status, PlantRead::Status::Failed);
    EXPECT_FALSE(read.notice.isEmpty());
    QList<QVariantMap> batches;
    EXPECT_EQ(readBatchRecords(987, QStringLiteral("139"), kShipDay, 1, &batches).status,
              PlantRead::Status::NotConnected);
}

TEST_F(PlantServerTest, InvoicesLeaveOutStates1And5)
{
    server.invoice("139", kShipDay, "1234", "0930", 6, 0);
    server.invoice("139", kShipDay, "5678", "0815", 6, 2);
    server.invoice("139", kShipDay, "9999", "0700", 6, 1);
    server.invoice("139", kShipDay, "8888", "0710", 6, 5);
    QList<InvoiceRow> rows;
    ASSERT_TRUE(readInvoices(server.handle(), QStringLiteral("139"), kShipDay, &rows).ok());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].cno, QStringLiteral("5678"));
    EXPECT_EQ(rows[1].time, QStringLiteral("0930"));
    EXPECT_EQ(rows[1].nap, QStringLiteral("할벡건설"));
}

TEST_F(PlantServerTest, BatchRecordsOfTheDayAndLineIntoTheWorkTable)
{
    server.batch("139", kShipDay, "1010", 1, 1, "12", 3, 1500);
    server.batch("139", kShipDay, "0905", 1, 1, "34", 3, 1400);
    server.batch("139", kShipDay, "0906", 2, 1, "34", 3, 1450);  // set values, not weighed
    server.batch("139", kShipDay, "0907", 1, 2, "56", 3, 1300);  // plant line 2
    server.batch("139", kShipDay.addDays(1), "0800", 1, 1, "78", 3, 1200);
    QList<QVariantMap> rows;
    ASSERT_TRUE(readBatchRecords(server.handle(), QStringLiteral("139"), kShipDay, 1, &rows).ok());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("time").toString(), QStringLiteral("0905"));
    EXPECT_EQ(rows[0].value("date").toDate(), kShipDay);

    store::Session session;
    EXPECT_EQ(writeBatchWorkTable(session, folder.path(), rows), 2);
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("kdbf/tbp1_data.db"))));
    const store::QueryRows stored =
        session.fetch(QStringLiteral("SELECT chk, date, time, cno, m3, g1, s1, sms1, g1s1 FROM tbp1_data ORDER BY _recno"));
    ASSERT_EQ(stored.rows.size(), 2);
    EXPECT_EQ(stored.rows[0][0].toBool(), false);
    EXPECT_EQ(stored.rows[0][1].toDate(), kShipDay);
    EXPECT_EQ(stored.rows[0][2].toString(), QStringLiteral("0905"));
    EXPECT_EQ(stored.rows[0][3].toString(), QStringLiteral("34"));
    EXPECT_EQ(stored.rows[0][5].toDouble(), 1400);
    EXPECT_EQ(stored.rows[0][6].toDouble(), 700);
    EXPECT_EQ(stored.rows[0][7].toDouble(), 4.5);
    EXPECT_EQ(stored.rows[0][8].toDouble(), 6);

    // Every line when the document names none; a second load replaces the rows.
    ASSERT_TRUE(readBatchRecords(server.handle(), QStringLiteral("139"), kShipDay, 0, &rows).ok());
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(writeBatchWorkTable(session, folder.path(), rows), 3);
    EXPECT_EQ(session.fetch(QStringLiteral("SELECT count(*) FROM tbp1_data")).rows[0][0].toInt(), 3);
}

TEST_F(PlantServerTest, BatchRecordsOfOneTruckLoadByKindAndLine)
{
    server.loadBatch("139", kShipDay, "0935", 12, "12", "1234", 1, 1, 3, 1500);
    server.loadBatch("139", kShipDay, "0931", 11, "12", "1234", 1, 1, 3, 1400);
    server.loadBatch("139", kShipDay, "0931", 11, "12", "1234", 2, 1, 3, 1450);  // its set values
    server.loadBatch("139", kShipDay, "0932", 13, "12", "1234", 1, 2, 3, 1300);  // plant line 2
    server.loadBatch("139", kShipDay, "0933", 14, "34", "1234", 1, 1, 3, 1200);  // another mix
    server.loadBatch("139", kShipDay, "0934", 15, "12", "5678", 1, 1, 3, 1100);  // another truck
    server.loadBatch("777", kShipDay, "0936", 16, "12", "1234", 1, 1, 3, 1000);  // another corporation
    server.loadBatch("139", kShipDay.addDays(1), "0937", 17, "12", "1234", 1, 1, 3, 900);
    const struct {
        int kind, line;
        QList<int> bnos;
    } cases[] = {{1, 1, {11, 12}}, {2, 1, {11}}, {1, 2, {13}}, {2, 2, {}}};
    for (const auto &c : cases) {
        QList<QVariantMap> rows;
        ASSERT_TRUE(readLoadBatches(server.handle(), QStringLiteral("139"), kShipDay, QStringLiteral("12"),
                                    QStringLiteral("1234"), c.kind, c.line, &rows)
                        .ok());
        QList<int> bnos;
        for (const QVariantMap &r : rows)
            bnos << r.value("bno").toInt();
        EXPECT_EQ(bnos, c.bnos) << c.kind << " " << c.line;
    }
    QList<QVariantMap> rows;
    ASSERT_TRUE(readLoadBatches(server.handle(), QStringLiteral("139"), kShipDay, QStringLiteral("12"),
                                QStringLiteral("1234"), 1, 1, &rows)
                    .ok());
    EXPECT_EQ(rows[0].value("date").toDate(), kShipDay);
    EXPECT_EQ(rows[0].value("s1g1").toDouble(), 3.5);
    // A truck number with a quote stays a value.
    EXPECT_TRUE(readLoadBatches(server.handle(), QStringLiteral("139"), kShipDay, QStringLiteral("12"),
                                QStringLiteral("1' OR '1'='1"), 1, 1, &rows)
                    .ok());
    EXPECT_TRUE(rows.isEmpty());

    rows = {{}};
    const PlantRead none = readLoadBatches(0, QStringLiteral("139"), kShipDay, QStringLiteral("12"),
                                           QStringLiteral("1234"), 1, 1, &rows);
    EXPECT_EQ(none.status, PlantRead::Status::NotConnected);
    EXPECT_EQ(none.notice, qualityNotConnectedNotice());
    EXPECT_TRUE(rows.isEmpty());
    server.exec("DROP TABLE da1000000");
    const PlantRead refused = readLoadBatches(server.handle(), QStringLiteral("139"), kShipDay, QStringLiteral("12"),
                                              QStringLiteral("1234"), 1, 1, &rows);
    EXPECT_EQ(refused.status, PlantRead::Status::Failed);
    EXPECT_EQ(refused.notice, qualityFailedNotice());
}

// --- customer lookup ----------------------------------------------------------------------------

class CustomerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pv().reset();
        session.setLockSettings({.retries = 2, .retrySleepMs = 1});
        gorae = &test::openCustomers(session, folder.path());
        test::addCustomer(*gorae, "0001", "할벡건설", "행복현장");
        test::addCustomer(*gorae, "0002", "할벡건설", "두번째현장");
        test::addCustomer(*gorae, "0005", "나라산업", "본사");
    }

    int rows() { return int(session.fetch(QStringLiteral("SELECT count(*) FROM GORAE")).rows[0][0].toInt()); }
    QString nameOf(const QString &code)
    {
        const auto r = session.fetch(QStringLiteral("SELECT goname || '/' || hyname FROM GORAE WHERE code = ?"), {code});
        return r.rows.isEmpty() ? QString() : r.rows[0][0].toString();
    }

    test::TempFolder folder;
    store::Session session;
    store::Cursor *gorae = nullptr;
};

TEST_F(CustomerTest, LookupCases)
{
    const struct {
        const char *name;
        const char *nap;
        const char *hjang;
        CustomerRule rule;
        CustomerResult::Status status;
        const char *code;
    } cases[] = {
        {"customer and site found", "할벡건설", "두번째현장", CustomerRule::NameAndSite, CustomerResult::Status::Found, "0002"},
        {"names compared trimmed, as prefixes", " 할벡", "두번째 ", CustomerRule::NameAndSite, CustomerResult::Status::Found, "0002"},
        {"customer only", "나라산업", "어디든", CustomerRule::NameOnly, CustomerResult::Status::Found, "0005"},
        {"empty name rests on the site", "", "행복현장", CustomerRule::NameAndSite, CustomerResult::Status::Found, "0001"},
    };
    for (const auto &c : cases) {
        const CustomerResult r = 거래처등록(*gorae, QString::fromUtf8(c.nap), QString::fromUtf8(c.hjang), c.rule);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.code, QString::fromUtf8(c.code)) << c.name;
    }
    EXPECT_EQ(rows(), 3);  // nothing added
}

TEST_F(CustomerTest, NewCustomerTakesTheFreeRowElseTheNextCode)
{
    test::addCustomer(*gorae, "0003", "", "");
    CustomerResult r = 거래처등록(*gorae, QStringLiteral("새건설"), QStringLiteral("새현장"), CustomerRule::NameAndSite);
    EXPECT_EQ(r.status, CustomerResult::Status::FreeRowUsed);
    EXPECT_EQ(r.code, QStringLiteral("0003"));
    EXPECT_EQ(nameOf("0003"), QStringLiteral("새건설/새현장"));

    // No free row left: one above the highest code, deleted rows not counted.
    test::addCustomer(*gorae, "0009", "지울건설", "");
    ASSERT_TRUE(gorae->locate(QStringLiteral("code = '0009'")));
    gorae->remove();
    ASSERT_TRUE(gorae->commit().ok());
    r = 거래처등록(*gorae, QStringLiteral("할벡건설"), QStringLiteral("세번째현장"), CustomerRule::NameAndSite);
    EXPECT_EQ(r.status, CustomerResult::Status::Added);
    EXPECT_EQ(r.code, QStringLiteral("0006"));
    EXPECT_EQ(nameOf("0006"), QStringLiteral("할벡건설/세번째현장"));
    EXPECT_EQ(gorae->text(u"code"), QStringLiteral("0006"));  // the slot stands on it
    EXPECT_EQ(rows(), 5);
}

TEST_F(CustomerTest, OlderInputUpdatesTheSiteAndUsesNoFreeRow)
{
    test::addCustomer(*gorae, "0003", "", "");
    CustomerResult r = 거래처등록(*gorae, QStringLiteral("나라산업"), QStringLiteral("새공장"), CustomerRule::Older);
    EXPECT_EQ(r.code, QStringLiteral("0005"));
    EXPECT_EQ(nameOf("0005"), QStringLiteral("나라산업/새공장"));
    r = 거래처등록(*gorae, QStringLiteral("없던건설"), QStringLiteral("현장"), CustomerRule::Older);
    EXPECT_EQ(r.status, CustomerResult::Status::Added);
    EXPECT_EQ(r.code, QStringLiteral("0006"));
    EXPECT_EQ(nameOf("0003"), QStringLiteral("/"));
}

TEST_F(CustomerTest, RefusedLockLeavesGoraeAsItWas)
{
    store::Session other({.retries = 0, .retrySleepMs = 1});
    store::Database &db = other.openDatabase(folder.path(), QStringLiteral("ZNQC_SDBF"));
    ASSERT_EQ(db.backend().beginWrite(), store::LockResult::Granted);
    CustomerResult r = 거래처등록(*gorae, QStringLiteral("할벡건설"), QStringLiteral("행복현장"), CustomerRule::NameAndSite);
    EXPECT_EQ(r.status, CustomerResult::Status::LockRefused);
    EXPECT_EQ(r.code, QStringLiteral("0001"));  // the matching row's code is still known
    r = 거래처등록(*gorae, QStringLiteral("없던건설"), QStringLiteral("현장"), CustomerRule::NameAndSite);
    EXPECT_EQ(r.status, CustomerResult::Status::LockRefused);
    EXPECT_EQ(r.code, QString());
    db.backend().rollback();
    EXPECT_EQ(rows(), 3);
}

TEST_F(CustomerTest, TwoWorkstationsAddingAtOnceGetTwoCodes)
{
    // Both wait for each other's lock as workstations do; a short wait here made the test
    // depend on how busy the machine is.
    session.setLockSettings({.retries = 200, .retrySleepMs = 2});
    std::thread second([this] {
        store::Session other({.retries = 200, .retrySleepMs = 2});
        store::Cursor &g = test::openCustomers(other, folder.path());
        거래처등록(g, QStringLiteral("동시건설B"), QStringLiteral("B"), CustomerRule::NameOnly);
    });
    거래처등록(*gorae, QStringLiteral("동시건설A"), QStringLiteral("A"), CustomerRule::NameOnly);
    second.join();
    const auto codes = session.fetch(QStringLiteral("SELECT code FROM GORAE WHERE goname LIKE '동시건설%' ORDER BY code"));
    ASSERT_EQ(codes.rows.size(), 2);
    EXPECT_EQ(codes.rows[0][0].toString(), QStringLiteral("0006"));
    EXPECT_EQ(codes.rows[1][0].toString(), QStringLiteral("0007"));
}

// --- the inputs ------------------------------------------------------------------------------

class InputTest : public CustomerTest {
protected:
    void SetUp() override
    {
        CustomerTest::SetUp();
        kdbf = &session.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
    }

    store::Cursor &work(const QString &name)
    {
        if (!kdbf->hasTable(name))
            kdbf->createTable(test::workTableDef(name));
        store::Cursor &c = session.open(1, *kdbf, name, name.toUpper(), store::Buffering::Table);
        c.setOrder(store::Order::byFields({QStringLiteral("docuno")}, true));
        return c;
    }

    void addDocument(store::Cursor &c, const char *docuno, const QDate &cdate, const QDate &tdate = {})
    {
        c.append();
        c.setValue(u"docuno", QString::fromUtf8(docuno));
        c.setValue(u"cdate", cdate);
        c.setValue(u"tdate", tdate.isValid() ? tdate : cdate);
        c.setValue(u"nap", QStringLiteral("예전거래처"));
        c.setValue(u"hjang", QStringLiteral("예전현장"));
        ASSERT_TRUE(c.commit().ok());
    }

    QStringList stored(const QString &table, const QString &columns)
    {
        QStringList out;
        for (const auto &r : session.fetch(QStringLiteral("SELECT %1 FROM %2 ORDER BY docuno, _recno").arg(columns, table)).rows) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << (v.typeId() == QMetaType::QDate ? text::dateKey(v.toDate()) : v.toString());
            out << cells.join(u'|');
        }
        return out;
    }

    store::Database *kdbf = nullptr;
    const ShipmentRow order{kShipDay, "01", "할벡건설", "두번째현장", "12", "25-24-150", 420, 400};
};

TEST_F(InputTest, FillingADocumentRenumbersItByItsDate)
{
    store::Cursor &c = work(QStringLiteral("cunit"));
    addDocument(c, "2026122601", kShipDay);
    addDocument(c, "2026122602", kShipDay);
    addDocument(c, "2026122501", kShipDay);  // sampled on the 26th, numbered the day before
    ASSERT_TRUE(c.locate(QStringLiteral("docuno = '2026122501'")));
    const InputResult r = fillFromShipment(c, *gorae, order, QStringLiteral("CUNIT"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.numbers, QStringList{QStringLiteral("2026122603")});
    EXPECT_EQ(c.text(u"docuno"), QStringLiteral("2026122603"));
    EXPECT_EQ(pv().현레코드위치.integer(), c.recno());
    EXPECT_FALSE(c.hasPending());
    EXPECT_EQ(stored("cunit", "docuno, nap_code, nap, hjang, sno, type").last(),
              QStringLiteral("2026122603|0002|할벡건설|두번째현장|12|25-24-150"));

    // The latest document of the day keeps its number.
    EXPECT_EQ(fillFromShipment(c, *gorae, order, QStringLiteral("CUNIT")).numbers,
              QStringList{QStringLiteral("2026122603")});
}

TEST_F(InputTest, FieldsLeftOutByForm)
{
    const struct {
        const char *finame;
        const char *expected;  // nap_code|nap|hjang|sno|type|출하량
    } cases[] = {
        {"AIR", "0002|할벡건설|예전현장|12|25-24-150|0"},
        {"BLTEST", "|예전거래처|예전현장|12|25-24-150|0"},
        {"STREP", "0002|할벡건설|두번째현장|12|25-24-150|400"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.finame).toLower();
        store::Cursor &w = work(name);
        addDocument(w, "2026122601", kShipDay);
        ASSERT_TRUE(fillFromShipment(w, *gorae, order, QString::fromUtf8(c.finame)).ok()) << c.finame;
        EXPECT_EQ(stored(name, "nap_code, nap, hjang, sno, type, 출하량").value(0), QString::fromUtf8(c.expected))
            << c.finame;
    }
}

TEST_F(InputTest, StrepRenumbersByItsTestDate)
{
    store::Cursor &c = work(QStringLiteral("strep"));
    addDocument(c, "2026122401", kShipDay.addDays(-3), kShipDay);
    EXPECT_EQ(fillFromShipment(c, *gorae, order, QStringLiteral("STREP")).numbers,
              QStringList{QStringLiteral("2026122601")});
}

TEST_F(InputTest, RefusedLockLeavesTheDocumentUnchanged)
{
    store::Cursor &c = work(QStringLiteral("cunit"));
    addDocument(c, "2026122501", kShipDay);
    store::Session other({.retries = 0, .retrySleepMs = 1});
    store::Database &db = other.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(db.backend().beginWrite(), store::LockResult::Granted);
    EXPECT_EQ(fillFromShipment(c, *gorae, order, QStringLiteral("CUNIT")).status, InputResult::Status::LockRefused);
    db.backend().rollback();
    EXPECT_EQ(stored("cunit", "docuno, nap").value(0), QStringLiteral("2026122501|예전거래처"));
}

TEST_F(InputTest, InspectionLotsOfOneOrder)
{
    const struct {
        double shipped;
        QStringList rows;  // docuno|lot
    } cases[] = {
        {400, {"2026122602|150", "2026122603|150", "2026122604|100"}},
        {300, {"2026122602|150", "2026122603|150"}},
        {151, {"2026122602|150", "2026122603|1"}},
        {150, {"2026122602|150"}},
    };
    for (const auto &c : cases) {
        store::Cursor &w = work(QStringLiteral("rchk"));
        kdbf->emptyTable(u"rchk");
        w.refresh();
        addDocument(w, "2026122601", kShipDay);
        ShipmentRow o = order;
        o.ch = c.shipped;
        const InputResult r = addInspections(w, *gorae, o, QStringLiteral("3"));
        ASSERT_TRUE(r.ok()) << c.shipped;
        QStringList got = stored("rchk", "docuno, lot");
        got.removeFirst();
        EXPECT_EQ(got, c.rows) << c.shipped;
        EXPECT_EQ(w.text(u"docuno"), c.rows.last().left(10)) << "stands on the last row";
    }
    EXPECT_EQ(stored("rchk", "tdate, cdate, nap_code, nap, hjang, sno, type, msx, tno").last(),
              QStringLiteral("20261226|20261226|0001|할벡건설|두번째현장|12|25-24-150|3|20261226"));
}

TEST_F(InputTest, BatchRegistrationAddsOneRowPerSpecification)
{
    store::Cursor &c = work(QStringLiteral("nhjbhap"));
    addDocument(c, "2026122201", kShipDay.addDays(-4));
    c.setValue(u"ps1", 4.5);
    c.setValue(u"g2s3", 1.25);
    ASSERT_TRUE(c.commit().ok());
    const QList<ShipmentRow> groups{
        {kShipDay, "", "가건설", "A현장", "12", "25-24-150", 130, 100},
        {kShipDay, "", "나건설", "B현장", "15", "25-30-150", 50, 50},
        {kShipDay, "", "할벡건설", "행복현장", "20", "25-35-150", 10, 10},
    };
    int recomputed = 0;
    const InputResult r = registerBySpecification(c, *gorae, groups, [&] { ++recomputed; });
    EXPECT_EQ(recomputed, 3);
    EXPECT_EQ(r.numbers, QStringList({"2026122601", "2026122601", "2026122601"}));
    const QStringList rows = stored("nhjbhap", "docuno, nap_code, nap, type, sno, tdate, ndate, bdate, ps1, g2s3");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1], QStringLiteral("2026122601|0006|가건설|25-24-150|12|20261226|20261226|20261226|4.5|1.25"));
    EXPECT_EQ(rows[3], QStringLiteral("2026122601|0001|할벡건설|25-35-150|20|20261226|20261226|20261226|4.5|1.25"));
}

TEST_F(InputTest, RegisterRowTakesSlumpAndCustomerFromTheOrder)
{
    store::Cursor &c = work(QStringLiteral("gcre"));
    addDocument(c, "2026122601", kShipDay);
    const InputResult r = addRegisterRow(c, order);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(stored("gcre", "docuno, slump, saho, hyun, sno, cdate").last(),
              QStringLiteral("2026122602|150|할벡건설|두번째현장|12|20261226"));
    EXPECT_EQ(rows(), 3);  // the register never touches GORAE
}

TEST_F(InputTest, OlderInputCopiesTheLastRowUnderTheSourceDate)
{
    store::Cursor &c = work(QStringLiteral("hjbhap"));
    addDocument(c, "2026122001", kShipDay.addDays(-6));
    c.setValue(u"type", QStringLiteral("25-21-120"));
    ASSERT_TRUE(c.commit().ok());
    const QVariantMap site{{"납품처", "나라산업"}, {"현장명", "새공장"}, {"msx", "001"}, {"code", "33"},
                           {"type", "25-24-150"}, {"일자", "2026.12.26"}};
    const InputResult r = addFromOlderSource(c, *gorae, 0, site, QStringLiteral("HJBHAP"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(stored("hjbhap", "docuno, nap_code, nap, hjang, sno, type").last(),
              QStringLiteral("2026122601|0005|나라산업|새공장|33|25-21-120"));
    EXPECT_EQ(nameOf("0005"), QStringLiteral("나라산업/새공장"));

    // The program returns at once when the site list file is missing.
    pv().finame = "HJBHAP";
    EXPECT_EQ(data_입력(session, 0, site, folder.path()).status, InputResult::Status::NoOrder);
}

TEST_F(InputTest, OlderInputFromABatchRecord)
{
    store::Cursor &c = work(QStringLiteral("wcon"));
    addDocument(c, "2026122601", kShipDay);
    pv().mmsx = "002";
    const QVariantMap batch{{"date", kShipDay}, {"time", "0905"}, {"sno", "12"}, {"type", "25-24-150"},
                            {"m3", 6},          {"sms1", 4.5},    {"sms2", 3},   {"smg1", 1},
                            {"smg2", 0.5}};
    const InputResult r = addFromOlderSource(c, *gorae, 1, batch, QStringLiteral("WCON"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(stored("wcon", "docuno, msx, sno, type, m3, ps1, ps2, pg1, pg2").last(),
              QStringLiteral("2026122602|002|12|25-24-150|6|4.5|3|1|0.5"));
    EXPECT_EQ(rows(), 3);  // a batch record names no customer
}
