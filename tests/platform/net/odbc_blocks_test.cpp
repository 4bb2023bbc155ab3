// Rows read from an ODBC peer in blocks of bound buffers, past Qt's driver.
#include "platform/net/odbc_blocks.h"
#include "odbc_peer.h"

#include <QDate>

#include <thread>

using namespace vmz;
using namespace vmz::net;

namespace {

class OdbcBlocksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        peer.exec(QStringLiteral("CREATE TABLE t (id INTEGER, day DATE, qty NUMERIC, name TEXT, code TEXT)"));
        const QVariantList rows[] = {
            {1, QStringLiteral("2026-03-01"), 297, QStringLiteral("시멘트 "), QStringLiteral("12.5kg")},
            {2, QStringLiteral("2026-03-01"), 0.5, QStringLiteral("water"), QStringLiteral("7")},
            {3, QStringLiteral("2026-03-02"), QVariant(), QVariant(), QVariant()},
            {4, QStringLiteral("2026-03-02"), -3, QStringLiteral("가"), QStringLiteral("x")},
            {5, QStringLiteral("2026-03-03"), 1, QStringLiteral("b"), QStringLiteral("1")},
            {6, QStringLiteral("2026-03-03"), 2, QStringLiteral("c"), QStringLiteral("2")},
            {7, QStringLiteral("2026-04-01"), 3, QStringLiteral("d"), QStringLiteral("3")},
        };
        for (const QVariantList &r : rows)
            peer.exec(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?)"), r);
    }

    // id, qty, name and code of the rows read with `sql`, block by block.
    struct Read {
        bool ok = false;
        QString error;
        QList<int> blockSizes;
        QList<QStringList> rows;
    };
    static Read read(void *connection, const QString &sql, const QVariantList &params, int blockRows,
                     int blocksWanted = -1)
    {
        Read r;
        r.ok = readOdbcBlocks(
            connection, sql, params, blockRows,
            [&](const OdbcRowBlock &b) {
                r.blockSizes << b.rowCount();
                for (int i = 0; i < b.rowCount(); ++i) {
                    QStringList row;
                    for (int c = 0; c < b.columnCount(); ++c)
                        row << (b.isNull(i, c) ? QStringLiteral("NULL") : b.text(i, c));
                    row << QString::number(b.number(i, 1)) << QString::number(b.number(i, 3));
                    r.rows << row;
                }
                return blocksWanted < 0 || r.blockSizes.size() < blocksWanted;
            },
            &r.error);
        return r;
    }

    test::TempFolder folder;
    test::SqliteOdbcPeer peer{folder.file(QStringLiteral("peer.db"))};
    const QString sql = QStringLiteral(
        "SELECT id, qty, CAST(name AS NVARCHAR(20)), CAST(code AS NVARCHAR(20)) FROM t "
        "WHERE day >= ? AND day <= ? AND id <> ? AND (name IS NULL OR name <> ?) ORDER BY id DESC");
    const QVariantList params{QDate(2026, 3, 1), QDate(2026, 3, 31), 5, QStringLiteral("가")};
};

TEST_F(OdbcBlocksTest, RowsComeInBlocksInTheServersOrderWithNumbersTextsAndNulls)
{
    const Read r = read(odbcHandle(net::odbcConnection(peer.handle())), sql, params, 2);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.blockSizes, (QList<int>{2, 2}));
    // Numbers as the server declares them; a text column's number is its leading number.
    const QList<QStringList> expected{
        {"6", "2", "c", "2", "2", "2"},
        {"3", "NULL", "NULL", "NULL", "0", "0"},
        {"2", "0.5", "water", "7", "0.5", "7"},
        {"1", "297", "시멘트 ", "12.5kg", "297", "12.5"},
    };
    EXPECT_EQ(r.rows, expected);

    // A NULL value compares as NULL: only the row whose name is NULL passes.
    QVariantList nullName = params;
    nullName.last() = QVariant();
    const Read nulls = read(odbcHandle(net::odbcConnection(peer.handle())), sql, nullName, 5);
    ASSERT_TRUE(nulls.ok) << nulls.error.toStdString();
    EXPECT_EQ(nulls.rows, QList<QStringList>{expected[1]});

    // On a thread of its own, with the handle taken on the connection's thread.
    void *const connection = odbcHandle(net::odbcConnection(peer.handle()));
    Read elsewhere;
    std::thread([&] { elsewhere = read(connection, sql, params, 3); }).join();
    EXPECT_TRUE(elsewhere.ok);
    EXPECT_EQ(elsewhere.blockSizes, (QList<int>{3, 1}));
    EXPECT_EQ(elsewhere.rows, expected);
}

TEST_F(OdbcBlocksTest, TheTakerEndsTheReadingAndTheConnectionServesOnAfterwards)
{
    const Read r = read(odbcHandle(net::odbcConnection(peer.handle())), sql, params, 1, 2);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.blockSizes, (QList<int>{1, 1}));
    // No statement left open holds the peer's file: it takes writes, and reads again.
    peer.exec(QStringLiteral("DELETE FROM t WHERE id = 6"));
    const Read again = read(odbcHandle(net::odbcConnection(peer.handle())), sql, params, 10);
    EXPECT_EQ(again.blockSizes, (QList<int>{3}));
}

TEST_F(OdbcBlocksTest, NoConnectionOrARefusedStatementFailsWithTheDriversText)
{
    EXPECT_EQ(odbcHandle(QSqlDatabase()), nullptr);
    EXPECT_EQ(odbcHandle(net::odbcConnection(0)), nullptr);
    Read r = read(nullptr, sql, params, 10);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(r.blockSizes.isEmpty());

    r = read(odbcHandle(net::odbcConnection(peer.handle())), QStringLiteral("SELECT id FROM missing"), {}, 10);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("missing"))) << r.error.toStdString();
    EXPECT_TRUE(r.blockSizes.isEmpty());
}

}  // namespace
