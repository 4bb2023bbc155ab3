// The batch records of one batching line over a period, read from a quality server over ODBC.
#include "documents/shipment_source.h"
#include "shipment_fixtures.h"

#include <gtest/gtest.h>

using namespace vmz;
using namespace vmz::documents;

namespace {

class LineBatchTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::LineBatchServer server{folder.file(QStringLiteral("quality.db"))};
    const QDate first{2026, 3, 1};
    const QDate last{2026, 3, 31};
};

TEST_F(LineBatchTest, RowsOfTheLineAndPeriodFlaggedInDateAndBatchOrder)
{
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
    const double bnos[] = {2, 9, 5, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i].bno, bnos[i]) << i;
    EXPECT_EQ(rows[0].date, first);
    EXPECT_EQ(rows[0].g3, 2);
    EXPECT_EQ(rows[3].w1, 198);
    EXPECT_EQ(rows[3].c1, 301);
    EXPECT_EQ(rows[3].cno, QStringLiteral("7"));
    EXPECT_EQ(rows[3].sno, QStringLiteral("12"));
    EXPECT_EQ(rows[3].g4, 1);

    // Line 2 reads only its own rows; the last day of the period is included.
    ASSERT_TRUE(readLineBatches(server.handle(), QStringLiteral("139"), first, first, 2, &rows).ok());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].cno, QStringLiteral("9"));

    // A start after the end finds none; a code that tries to widen the query is a plain value.
    ASSERT_TRUE(readLineBatches(server.handle(), QStringLiteral("139"), last, first, 1, &rows).ok());
    EXPECT_TRUE(rows.isEmpty());
    ASSERT_TRUE(readLineBatches(server.handle(), QStringLiteral("139' OR '1'='1"), first, last, 1, &rows).ok());
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(LineBatchTest, NoConnectionOrARefusedQueryIsToldApartFromNoRows)
{
    QList<LineBatchRow> rows{{}};
    PlantRead read = readLineBatches(0, QStringLiteral("139"), first, last, 1, &rows);
    EXPECT_EQ(read.status, PlantRead::Status::NotConnected);
    EXPECT_EQ(read.notice, qualityNotConnectedNotice());
    EXPECT_TRUE(rows.isEmpty());
    server.exec(QStringLiteral("DROP TABLE da1000000"));
    read = readLineBatches(server.handle(), QStringLiteral("139"), first, last, 1, &rows);
    EXPECT_EQ(read.status, PlantRead::Status::Failed);
    EXPECT_EQ(read.notice, qualityFailedNotice());
}

}  // namespace
