// The batch records of one batching line over a period, read from a quality server over ODBC.
#include "documents/shipment_source.h"
#include "shipment_fixtures.h"

#include <gtest/gtest.h>

using namespace vmz;
using namespace vmz::documents;

namespace {

// GoogleTest builds a fresh fixture for each test, so a table dropped in one test is there again
// in the next.
class LineBatchTest : public ::testing::Test {
protected:
    // Declared before the server because the server's initializer takes its database path from it;
    // destruction runs the other way, so the server goes before the folder.
    test::TempFolder folder;
    test::LineBatchServer server{folder.file(QStringLiteral("quality.db"))};
    const QDate first{2026, 3, 1};
    const QDate last{2026, 3, 31};
};

// Ten rows go in and four come out. The arguments after the date are bno, g3, g4, the line, cno,
// w1 and c1, as the expectations below show.
TEST_F(LineBatchTest, RowsOfTheLineAndPeriodFlaggedInDateAndBatchOrder)
{
    // The later date is added first, so insertion order cannot pass for date order.
    server.add("139", QDate(2026, 3, 2), 5, 2, 1, 1, "7", 200, 300);
    server.add("139", QDate(2026, 3, 2), 5, 1, 1, 1, "7", 198, 301);
    server.add("139", QDate(2026, 3, 1), 9, 1, 1, 1, "8", 201, 299);
    server.add("139", QDate(2026, 3, 1), 2, 2, 1, 1, "8", 200, 300);
    server.add("139", QDate(2026, 3, 1), 3, 1, 0, 1, "8", 100, 100);  // g4 0
    server.add("139", QDate(2026, 3, 1), 4, 0, 1, 1, "8", 100, 100);  // no record kind
    server.add("139", QDate(2026, 3, 1), 6, 1, 1, 2, "9", 190, 290);  // line 2
    server.add("139", QDate(2026, 2, 28), 1, 1, 1, 1, "8", 100, 100); // before the period
    server.add("139", QDate(2026, 4, 1), 1, 1, 1, 1, "8", 100, 100);  // after it
    server.add("140", QDate(2026, 3, 1), 1, 1, 1, 1, "8", 100, 100);  // another corporation

    QList<LineBatchRow> rows;
    ASSERT_TRUE(readLineBatches(server.handle(), QStringLiteral("139"), first, last, 1, &rows).ok());
    ASSERT_EQ(rows.size(), 4);
    // The bno values in reading order: 2 and 9 on 1 March, then 5 twice on 2 March. Sorting by
    // batch alone would give 2, 5, 5, 9.
    const double bnos[] = {2, 9, 5, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i].bno, bnos[i]) << i;
    EXPECT_EQ(rows[0].date, first);
    EXPECT_EQ(rows[0].g3, 2);
    // Of the two rows that share 2 March and batch 5, the one with g3 1 comes last; its 198 tells
    // it from the 200 of the other.
    EXPECT_EQ(rows[3].w1, 198);
    EXPECT_EQ(rows[3].c1, 301);
    EXPECT_EQ(rows[3].cno, QStringLiteral("7"));
    EXPECT_EQ(rows[3].sno, QStringLiteral("12"));
    EXPECT_EQ(rows[3].g4, 1);

    // Line 2 reads only its own rows; the last day of the period is included.
    ASSERT_TRUE(readLineBatches(server.handle(), QStringLiteral("139"), first, first, 2, &rows).ok());
    // The list still held four rows from the first reading, so a size of one also shows that a
    // reading replaces the content and does not append.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].cno, QStringLiteral("9"));

    // A start after the end finds none; a code that tries to widen the query is a plain value.
    ASSERT_TRUE(readLineBatches(server.handle(), QStringLiteral("139"), last, first, 1, &rows).ok());
    EXPECT_TRUE(rows.isEmpty());
    ASSERT_TRUE(readLineBatches(server.handle(), QStringLiteral("139' OR '1'='1"), first, last, 1, &rows).ok());
    EXPECT_TRUE(rows.isEmpty());
}

// An empty list alone does not say why it is empty; the status and the notice carry the reason.
TEST_F(LineBatchTest, NoConnectionOrARefusedQueryIsToldApartFromNoRows)
{
    // Starts with one default row, so the isEmpty check below proves that a reading without a
    // connection clears the list.
    QList<LineBatchRow> rows{{}};
    PlantRead read = readLineBatches(0, QStringLiteral("139"), first, last, 1, &rows);
    EXPECT_EQ(read.status, PlantRead::Status::NotConnected);
    EXPECT_EQ(read.notice, qualityNotConnectedNotice());
    EXPECT_TRUE(rows.isEmpty());
    // The handle stays connected and just the query fails, which must give Failed and not
    // NotConnected.
    server.exec(QStringLiteral("DROP TABLE da1000000"));
    read = readLineBatches(server.handle(), QStringLiteral("139"), first, last, 1, &rows);
    EXPECT_EQ(read.status, PlantRead::Status::Failed);
    EXPECT_EQ(read.notice, qualityFailedNotice());
}

// Uses the list reader as the reference and compares the stream with it row by row.
TEST_F(LineBatchTest, TheStreamGivesTheReadersRowsInTheirOrderAcrossBlocks)
{
    // 31 days of 10 batches with two rows per batch make the 620.
    server.month("139", first, 31, 10, 1);  // 620 rows: blocks of the fetch and more
    server.month("139", first, 31, 3, 2);
    QList<LineBatchRow> direct;
    ASSERT_TRUE(readLineBatches(server.handle(), QStringLiteral("139"), first, last, 1, &direct).ok());
    ASSERT_EQ(direct.size(), 620);

    LineBatchStream stream(server.handle(), QStringLiteral("139"), first, last, 1);
    qsizetype i = 0;
    for (const LineBatchRow *r = stream.next(); r; r = stream.next(), ++i) {
        // Stops the test before direct[i] would run past the end if the stream gave too many rows.
        ASSERT_LT(i, direct.size());
        const LineBatchRow &d = direct[i];
        EXPECT_TRUE(r->date == d.date && r->bno == d.bno && r->g3 == d.g3 && r->w1 == d.w1 && r->c1 == d.c1
                    && r->cno == d.cno && r->time == d.time && r->type == d.type)
            << i;
    }
    // Catches a stream that ends too early, which the loop itself would not notice.
    EXPECT_EQ(i, direct.size());
    // Asking again after the end gives null again.
    EXPECT_EQ(stream.next(), nullptr);
    // Null from next() means either the end or a failure; result() tells which.
    EXPECT_TRUE(stream.result().ok());
}

TEST_F(LineBatchTest, AStreamWithoutServerOrQueryFailsAndOneLeftEarlyEnds)
{
    // Construction reports nothing; the missing connection shows in the first next() and in
    // result().
    LineBatchStream none(0, QStringLiteral("139"), first, last, 1);
    EXPECT_EQ(none.next(), nullptr);
    EXPECT_EQ(none.result().status, PlantRead::Status::NotConnected);
    EXPECT_EQ(none.result().notice, qualityNotConnectedNotice());

    server.month("139", first, 31, 20, 1);
    {
        // Taken once and left: the reading stops and its thread ends with the stream.
        LineBatchStream left(server.handle(), QStringLiteral("139"), first, last, 1);
        // One row is taken out of 1240 (31 days, 20 batches, two rows each), so the stream is
        // destroyed with most of them unread.
        ASSERT_NE(left.next(), nullptr);
    }
    // The connection serves the next reading.
    QList<LineBatchRow> rows;
    ASSERT_TRUE(readLineBatches(server.handle(), QStringLiteral("139"), first, first, 1, &rows).ok());
    // The first day alone: 20 batches with two rows each.
    EXPECT_EQ(rows.size(), 40);

    server.exec(QStringLiteral("DROP TABLE da1000000"));
    LineBatchStream refused(server.handle(), QStringLiteral("139"), first, last, 1);
    EXPECT_EQ(refused.next(), nullptr);
    EXPECT_EQ(refused.result().status, PlantRead::Status::Failed);
    EXPECT_EQ(refused.result().notice, qualityFailedNotice());
}

}  // namespace
