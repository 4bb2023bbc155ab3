// Queries over more databases than SQLite attaches to one connection: the session attaches
// what a query reads and lets the least recently read go, and every query keeps its answer.
#include "store_fixture.h"

namespace vmz::store::test {
namespace {

constexpr int databaseCount = 14;  // beyond SQLite's ten attachments

QString dbName(int i)
{
    return QStringLiteral("ZNQC_D%1").arg(i, 2, 10, QChar(u'0'));
}

class AttachTest : public StoreFixture {
protected:
    // Database i holds T<i> with i rows; databases 3 and 7 both hold SAME, with 3 and 7 rows.
    void SetUp() override
    {
        StoreFixture::SetUp();
        if (IsSkipped())
            return;
        for (int i = 1; i <= databaseCount; ++i) {
            auto d = openDb(dbName(i), OpenMode::CreateIfMissing);
            QStringList tables{QStringLiteral("T%1").arg(i)};
            if (i == 3 || i == 7)
                tables << QStringLiteral("SAME");
            for (const QString &t : tables) {
                d->createTable(TableDef(t, {FieldDef::integer("n")}));
                Cursor c(d, t);
                for (int n = 1; n <= i; ++n) {
                    c.append();
                    c.setValue(u"n", n);
                }
            }
        }
    }

    int count(const QString &table)
    {
        return session.fetch(QStringLiteral("SELECT count(*) FROM %1").arg(table)).rows[0][0].toInt();
    }

    void expectWithinLimit()
    {
        EXPECT_LE(session.attachedDatabases().size(), 10) << session.attachedDatabases().join(u' ').toStdString();
    }

    Session session{quickLocks()};
};

TEST_P(AttachTest, DatabasesOpenedAndClosedInTurn)
{
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i <= databaseCount; ++i) {
            openIn(session, dbName(i));
            EXPECT_EQ(count(QStringLiteral("T%1").arg(i)), i);
            Cursor &r = session.query(5, "R", QStringLiteral("SELECT n FROM T%1 WHERE n > ?").arg(i), {i - 2});
            EXPECT_EQ(r.count(), std::min(i, 2));
            session.close(5);
            session.closeDatabase(dbName(i));
            EXPECT_TRUE(session.attachedDatabases().isEmpty());
        }
    }
}

TEST_P(AttachTest, DatabasesOpenAtOnce)
{
    for (int i = 1; i <= databaseCount; ++i)
        openIn(session, dbName(i));
    for (int round = 0; round < 3; ++round) {
        for (int i = 1; i <= databaseCount; ++i) {
            EXPECT_EQ(count(QStringLiteral("T%1").arg(i)), i) << "T" << i << " in round " << round;
            expectWithinLimit();
        }
        // A name held by two databases is the one opened first, whatever was attached before.
        EXPECT_EQ(count("SAME"), 3);
        EXPECT_EQ(count("T7"), 7);
        EXPECT_EQ(count("SAME"), 3);
        // One query over tables of several databases, and over a result of the session.
        const QueryRows joined = session.fetch(
            "SELECT count(*) FROM T1 a, T14 b, T9 c, T2 d WHERE a.n <= b.n AND c.n = b.n AND d.n = 1");
        EXPECT_EQ(joined.rows[0][0].toInt(), 9);
        session.query(20, "R14", "SELECT n FROM T14 WHERE n > 10");
        if (!onServer()) {  // the server joins none of its tables with a workstation's
            EXPECT_EQ(session.fetch("SELECT count(*) FROM R14, T12 WHERE R14.n = T12.n").rows[0][0].toInt(), 2);
        }
        // A result of the session shadows a table of the same name.
        session.query(21, "T5", "SELECT n FROM T13");
        EXPECT_EQ(count("T5"), 13);
        session.close(21);
        EXPECT_EQ(count("T5"), 5);
        expectWithinLimit();
    }
    // Closing a database lets the next one holding a name answer for it.
    session.closeDatabase(dbName(3));
    EXPECT_EQ(count("SAME"), 7);
    expectWithinLimit();
    if (!onServer()) {
        // Tables of more databases in one query than SQLite attaches are refused, by a message.
        QStringList tables;
        for (int i = 1; i <= 12; ++i)
            tables << (i == 3 ? QStringLiteral("T13") : QStringLiteral("T%1").arg(i));
        EXPECT_THROW(session.fetch(QStringLiteral("SELECT count(*) FROM ") + tables.join(u',')), StoreError);
        EXPECT_EQ(count("T1"), 1);
    }
}

TEST_P(AttachTest, GivingBackClosesWhatWasTakenSinceTheMarkAndKeepsTheRest)
{
    openIn(session, dbName(1));
    session.open(2, dbName(1), "T1");
    EXPECT_EQ(count("T1"), 1);
    const Session::Mark before = session.mark();
    openIn(session, dbName(2));
    session.open(1, dbName(2), "T2");
    session.open(7, dbName(1), "T1", "T1B");
    session.query(9, "R", "SELECT n FROM T2");
    EXPECT_EQ(count("T1"), 1);
    session.giveBack(before);
    EXPECT_EQ(session.databaseNames(), QStringList{dbName(1)});
    EXPECT_EQ(session.openSlots(), QList<int>{2});
    EXPECT_EQ(session.attachedDatabases(), before.attached);
    EXPECT_EQ(session.slot(2).count(), 1);
    EXPECT_EQ(count("T1"), 1);
}

VMZ_STORE_BACKENDS(AttachTest);

}  // namespace
}  // namespace vmz::store::test
