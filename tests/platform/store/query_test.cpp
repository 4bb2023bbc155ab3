// The session: databases open side by side, numbered table slots, and SQL queries whose
// results sit in a slot like a table.
#include "store_fixture.h"

namespace vmz::store::test {
namespace {

class SessionTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        if (IsSkipped())
            return;
        auto master = openDb("ZNQC_SDBF", OpenMode::CreateIfMissing);
        master->createTable(TableDef("GORAE", {FieldDef::character("code", 4), FieldDef::character("goname", 40)},
                                     {Order::byFields({"goname"}, false, "거래처별")}));
        Cursor g(master, "GORAE");
        const QStringList names{"한국건설", "대한토건", "삼일", "삭제될곳"};
        for (int i = 0; i < names.size(); ++i) {
            g.append();
            g.setValue(u"code", QStringLiteral("%1").arg(i + 1, 4, 10, QChar(u'0')));
            g.setValue(u"goname", names[i]);
        }
        g.remove();  // the last customer is deleted

        addRows({{"2016010101", "0001", 10}, {"2016010102", "0002", 20}, {"2016010201", "0001", 30},
                 {"2016010202", "0004", 40}, {"2016010301", "0001 ", 50}});
        openIn(session, "ZNQC_SDBF");
        openIn(session, "ZNQC_KDBF");
    }

    Session session{quickLocks()};
};

TEST_P(SessionTest, SlotsHoldTablesUnderAliases)
{
    Cursor &g = session.open(2, "ZNQC_SDBF", "GORAE", {}, Buffering::Table);
    g.setOrder(u"거래처별");
    Cursor &w = session.open(1, "znqc_kdbf", "DOCS", "grade5", Buffering::Table);
    EXPECT_EQ(&session.slot(2), &g);
    EXPECT_EQ(session.find(u"gorae"), &g);
    EXPECT_EQ(session.find(u"GRADE5"), &w);
    EXPECT_EQ(session.slotOf(u"grade5"), 1);
    EXPECT_EQ(session.freeSlot(), 3);
    // Fixed slots are never handed out as free ones, though open() takes them.
    session.setFixedSlots({3, 4, 7});
    EXPECT_EQ(session.freeSlot(), 5);
    EXPECT_EQ(session.freeSlot(6), 6);
    EXPECT_EQ(session.freeSlot(7), 8);
    EXPECT_TRUE(session.isFixedSlot(7));
    session.setFixedSlots({});
    EXPECT_EQ(g.count(), 3);
    ASSERT_TRUE(g.first());
    EXPECT_EQ(g.text(u"goname"), QStringLiteral("대한토건"));
    EXPECT_THROW(session.slot(9), StoreError);
    EXPECT_THROW(session.open(3, "ZNQC_SDBF", "GORAE"), StoreError);  // alias in use
    EXPECT_THROW(session.open(3, "ZNQC_XDBF", "GORAE", "X"), StoreError);
    EXPECT_THROW(session.open(3, "ZNQC_SDBF", "NOPE"), StoreError);
    EXPECT_THROW(session.open(0, "ZNQC_SDBF", "GORAE", "G0"), StoreError);

    // The same table again in a further slot, with its own pointer.
    Cursor &again = session.open(3, "ZNQC_SDBF", "GORAE", "G2");
    ASSERT_TRUE(again.last());
    EXPECT_EQ(g.text(u"goname"), QStringLiteral("대한토건"));

    session.select(2);
    EXPECT_EQ(&session.current(), &g);
    // Opening into an occupied slot replaces what it held.
    session.open(1, "ZNQC_KDBF", "DOCS");
    EXPECT_EQ(session.find(u"grade5"), nullptr);
    session.closeDatabase(u"ZNQC_SDBF");
    EXPECT_EQ(session.openSlots(), QList<int>{1});
    EXPECT_EQ(session.database(u"ZNQC_SDBF"), nullptr);
}

TEST_P(SessionTest, QueryJoinsOpenDatabasesWithBoundValuesIntoASlot)
{
    Cursor &q = session.query(7, "T1",
                              "SELECT d.docuno, g.goname, d.qty, d.qty * 1.5 AS half, 'x' || g.code AS tag"
                              " FROM DOCS d JOIN GORAE g ON g.code = vmz_trim(d.name)"
                              " WHERE d.qty >= ? ORDER BY d.docuno",
                              {20});
    EXPECT_EQ(q.alias(), "T1");
    // 40 belongs to the deleted customer and is not joined.
    EXPECT_EQ(q.count(), 3);
    const TableDef &def = q.definition();
    EXPECT_EQ(def.fieldNames(), (QStringList{"docuno", "goname", "qty", "half", "tag"}));
    EXPECT_EQ(*def.field(u"goname"), FieldDef::character("goname", 40));
    EXPECT_EQ(*def.field(u"qty"), FieldDef::numeric("qty", 8, 2));
    EXPECT_EQ(def.field(u"half")->type, FieldType::Numeric);
    EXPECT_EQ(*def.field(u"tag"), FieldDef::character("tag", 5));
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.text(u"docuno"), "2016010102");
    EXPECT_EQ(q.text(u"goname"), QStringLiteral("대한토건"));
    EXPECT_EQ(q.value(u"half"), QVariant(30.0));
    ASSERT_TRUE(q.last());
    EXPECT_EQ(q.value(u"qty"), QVariant(50.0));

    // The result is a table of its own: ordered, edited, queried again.
    q.setOrder(Order::byFields({"qty"}));
    ASSERT_TRUE(q.last());
    q.setValue(u"goname", QStringLiteral("고침"));
    EXPECT_EQ(session.fetch("SELECT goname FROM T1 WHERE qty = 50").rows[0][0].toString(), QStringLiteral("고침"));

    // A user's text is only ever a value.
    EXPECT_EQ(session.query(7, "T1", "SELECT docuno FROM DOCS WHERE docuno = ?", {QStringLiteral("' OR 1=1 --")}).count(), 0);
    EXPECT_THROW(session.fetch("SELECT 1; DELETE FROM DOCS"), StoreError);
    EXPECT_EQ(db->count(u"DOCS"), 5);
    EXPECT_THROW(session.query(8, "T1", "SELECT 1 AS a"), StoreError);  // alias of slot 7
    session.close(7);
    EXPECT_THROW(session.fetch("SELECT * FROM T1"), StoreError);
}

TEST_P(SessionTest, AQueryResultStaysEditableAfterLaterQueries)
{
    Cursor &q = session.query(7, "T2", "SELECT docuno, qty FROM DOCS ORDER BY docuno");
    // A later query makes every result of the session readable by its plain name.
    EXPECT_EQ(session.fetch("SELECT count(*) FROM T2").rows[0][0].toInt(), 5);
    ASSERT_TRUE(q.first());
    q.setValue(u"qty", 11);
    q.append();
    q.setValue(u"docuno", QStringLiteral("2016010401"));
    q.remove();
    q.refresh();
    EXPECT_EQ(q.count(), 5);
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.number(u"qty"), 11.0);
    EXPECT_EQ(session.fetch("SELECT qty FROM T2 WHERE docuno = '2016010101'").rows[0][0].toDouble(), 11.0);

    Cursor &b = session.query(8, "T3", "SELECT docuno FROM DOCS");
    b.setBuffering(Buffering::Table);
    EXPECT_EQ(session.fetch("SELECT count(*) FROM T3").rows[0][0].toInt(), 5);
    ASSERT_TRUE(b.first());
    b.setValue(u"docuno", QStringLiteral("X"));
    EXPECT_EQ(b.commit().status, CommitStatus::Done);
}

TEST_P(SessionTest, QueriesNeitherTakeNorWaitForTheWriteLock)
{
    auto other = otherConnection();
    ASSERT_EQ(other->backend().beginWrite(), LockResult::Granted);
    EXPECT_EQ(session.query(5, "Q", "SELECT docuno FROM DOCS WHERE qty > ?", {15}).count(), 4);
    session.close(5);
    other->backend().rollback();
    // Nor does the query leave any lock behind for the others.
    ASSERT_EQ(other->backend().beginWrite(), LockResult::Granted);
    other->backend().rollback();
}

TEST_P(SessionTest, TextHelpersWorkInsideQueries)
{
    const QueryRows r = session.fetch(
        "SELECT vmz_trim('  가 나  '), vmz_rtrim(' a  '), vmz_prefix('GRADE5A', 'GRADE5'), vmz_prefix('AB', 'ABC'),"
        " vmz_val(' 12.5kg'), vmz_val('abc'), vmz_val(NULL), vmz_trim('  2026 12 '), vmz_val('35.2 ㎏/㎤'), vmz_val('가 12')");
    ASSERT_EQ(r.rows.size(), 1);
    const QVariantList &v = r.rows[0];
    EXPECT_EQ(v[0].toString(), QStringLiteral("가 나"));
    EXPECT_EQ(v[1].toString(), " a");
    EXPECT_EQ(v[2].toInt(), 1);
    EXPECT_EQ(v[3].toInt(), 0);
    EXPECT_EQ(v[4].toDouble(), 12.5);
    EXPECT_EQ(v[5].toDouble(), 0.0);
    EXPECT_EQ(v[6].toDouble(), 0.0);
    EXPECT_EQ(v[7].toString(), QStringLiteral("2026 12"));
    EXPECT_EQ(v[8].toDouble(), 35.2);
    EXPECT_EQ(v[9].toDouble(), 0.0);
}

TEST_P(SessionTest, GroupedQueryTakesTheLastRecordOfTheGroupThroughVmzLast)
{
    // Customer 0001 has the rows 1, 3 and 5 (qty 10, 30, 50); the last record is 5 whatever
    // the order the rows are read in.
    const QueryRows r = session.fetch(
        "SELECT vmz_trim(name) AS code, count(*) AS n, vmz_last(docuno, _recno) AS lastdoc, vmz_last(qty, _recno) AS lastqty"
        " FROM (SELECT * FROM DOCS ORDER BY docuno DESC) AS d GROUP BY vmz_trim(name) ORDER BY 1");
    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_EQ(r.columns, (QStringList{"code", "n", "lastdoc", "lastqty"}));
    EXPECT_EQ(r.rows[0][0].toString(), "0001");
    EXPECT_EQ(r.rows[0][1].toInt(), 3);
    EXPECT_EQ(r.rows[0][2].toString(), "2016010301");
    EXPECT_EQ(r.rows[0][3].toDouble(), 50.0);
    EXPECT_EQ(r.rows[2][2].toString(), "2016010202");
}

TEST_P(SessionTest, QueriesSeeNewTablesAndChangesOfOthers)
{
    EXPECT_EQ(session.fetch("SELECT count(*) FROM DOCS").rows[0][0].toInt(), 5);
    addRows({{"2016010401", "0003", 60}});
    EXPECT_EQ(session.fetch("SELECT count(*) FROM DOCS").rows[0][0].toInt(), 6);
    session.database(u"ZNQC_KDBF")->createTable(docsTable("LATER"));
    EXPECT_EQ(session.fetch("SELECT count(*) FROM LATER").rows[0][0].toInt(), 0);
    Cursor &dates = session.query(9, "D", "SELECT tdate FROM DOCS");
    EXPECT_EQ(dates.definition().field(u"tdate")->type, FieldType::Date);
    // Columns are named as SQLite names them: a field by its name, an alias as written.
    EXPECT_EQ(session.fetch("SELECT GONAME, code AS CodeX FROM GORAE").columns, (QStringList{"goname", "CodeX"}));
}

TEST_P(SessionTest, AQueryHoldsNobodyOffRebuildingOrDroppingItsTables)
{
    session.database(u"ZNQC_KDBF")->createTable(docsTable("LATER"));
    EXPECT_EQ(session.fetch("SELECT count(*) FROM DOCS, LATER").rows[0][0].toInt(), 0);
    Cursor &q = session.query(6, "Q", "SELECT docuno, qty FROM DOCS WHERE qty > ?", {15});
    auto other = otherConnection();
    TableDef wider = docsTable();
    wider.fields << FieldDef::character("extra", 4);
    other->replaceStructure(wider);
    other->dropTable(u"LATER");
    EXPECT_EQ(q.count(), 4);  // the result stays as it was read
    const QueryRows r = session.fetch("SELECT extra, qty FROM DOCS ORDER BY _recno");
    ASSERT_EQ(r.rows.size(), 5);
    EXPECT_EQ(r.rows[0][0], QVariant(QString()));
    EXPECT_THROW(session.fetch("SELECT count(*) FROM LATER"), StoreError);
}

TEST_P(SessionTest, AQueryMixingServerAndWorkstationTablesIsRefusedByName)
{
    // A workstation file beside the shared databases, as the local shipping database is.
    auto local = Database::open(folder.path(), "LOCALDB", OpenMode::CreateIfMissing, quickLocks());
    local->createTable(TableDef("LOCALT", {FieldDef::character("code", 4)}));
    {
        Cursor l(local, "LOCALT");
        l.append();
        l.setValue(u"code", QStringLiteral("0001"));
    }
    session.openDatabase(folder.path(), "LOCALDB");
    EXPECT_EQ(session.fetch("SELECT count(*) FROM LOCALT").rows[0][0].toInt(), 1);
    EXPECT_EQ(session.fetch("SELECT count(*) FROM GORAE").rows[0][0].toInt(), 3);
    const QString mixed = "SELECT g.goname FROM GORAE g, LOCALT l WHERE g.code = l.code";
    if (!onServer()) {
        EXPECT_EQ(session.fetch(mixed).rows.size(), 1);
        return;
    }
    try {
        session.fetch(mixed);
        ADD_FAILURE() << "a mixed query ran";
    } catch (const StoreError &e) {
        EXPECT_TRUE(e.message().contains("GORAE")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("LOCALT")) << e.message().toStdString();
    }
    // A result of the session is the workstation's too.
    session.query(7, "R", "SELECT code FROM GORAE WHERE code = ?", {QStringLiteral("0001")});
    EXPECT_EQ(session.fetch("SELECT count(*) FROM R, LOCALT WHERE R.code = LOCALT.code").rows[0][0].toInt(), 1);
    EXPECT_THROW(session.fetch("SELECT count(*) FROM R JOIN DOCS ON R.code = DOCS.name"), StoreError);
}

VMZ_STORE_BACKENDS(SessionTest);

}  // namespace
}  // namespace vmz::store::test
