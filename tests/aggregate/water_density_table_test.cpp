// The water-density table GUNI_MIL: the shipped seed (CIPM formula of 2001, 0.0 to 40.0 °C by
// 0.1, g/cm3 at 5 decimals) and the table made from it when a database lacks it.
#include "aggregate/water_density_table.h"
#include "platform/store/store.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

using namespace vmz;
using namespace vmz::aggregate;

namespace {

const QString kSeeds = QStringLiteral(VMZ_SOURCE_DIR "/data/seed");

TEST(WaterDensitySeed, RowsFromZeroToFortyDegreesInAscendingOrder)
{
    const QList<WaterDensityRow> rows = readWaterDensitySeed(kSeeds + QStringLiteral("/water_density.json"));
    ASSERT_EQ(rows.size(), 401);
    for (qsizetype i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i].ondo, i / 10.0) << "row " << i;  // ascending by 0.1
    // Values of the formula (999.974950 x [1 - (t - 3.983035)^2 (t + 301.797) /
    // (522528.9 x (t + 69.34881))] kg/m3) at the rows the tests and users meet most.
    struct Case {
        double t;
        double density;
    } cases[] = {{0.0, 0.99984}, {4.0, 0.99997}, {20.0, 0.99821}, {25.0, 0.99705}, {40.0, 0.99222}};
    for (const Case &c : cases)
        EXPECT_EQ(rows[qsizetype(c.t * 10 + 0.5)].unit_wt, c.density) << c.t;
    // Water is densest near 4 °C: the density rises to there and falls after.
    EXPECT_LT(rows[0].unit_wt, rows[40].unit_wt);
    for (qsizetype i = 41; i < rows.size(); ++i)
        EXPECT_LE(rows[i].unit_wt, rows[i - 1].unit_wt) << "row " << i;
}

TEST(WaterDensitySeed, AFileOfAnotherTableOrNoFileIsRefused)
{
    vmz::test::TempFolder folder;
    EXPECT_THROW(readWaterDensitySeed(folder.file(QStringLiteral("missing.json"))), store::StoreError);
    QFile other(folder.file(QStringLiteral("other.json")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(R"({"table": "골재기준치", "rows": []})");
    other.close();
    EXPECT_THROW(readWaterDensitySeed(other.fileName()), store::StoreError);
}

TEST(WaterDensityTable, CreatedFromTheSeedWhenMissingAndNeverRewritten)
{
    vmz::test::TempFolder folder;
    store::Session session;
    session.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
    EXPECT_TRUE(ensureGuniMilTable(session, QStringLiteral("ZNQC_KDBF"), kSeeds));

    store::Cursor &c = session.open(7, QStringLiteral("ZNQC_KDBF"), QStringLiteral("GUNI_MIL"));
    const QList<WaterDensityRow> rows = waterDensityRows(c);
    ASSERT_EQ(rows.size(), 401);
    EXPECT_EQ(rows.first().ondo, 0.0);
    EXPECT_EQ(rows[200].ondo, 20.0);
    EXPECT_EQ(rows[200].unit_wt, 0.99821);
    EXPECT_EQ(rows.last().ondo, 40.0);
    EXPECT_EQ(lookUpWaterDensity(rows, 20.05), 0.99821);
    EXPECT_EQ(lookUpWaterDensity(rows, 40.0), std::nullopt) << "the last row only closes the range";

    // A table the plant has (here with one row changed) stays as it is.
    c.first();
    c.setValue(u"unit_wt", 0.5);
    session.close(7);
    EXPECT_FALSE(ensureGuniMilTable(session, QStringLiteral("ZNQC_KDBF"), kSeeds));
    EXPECT_EQ(openGuniMil(session).first().unit_wt, 0.5);
}

}  // namespace
