// The chart rows table that the inspection imports read.
#include "concrete/chart_rows.h"
#include "platform/store/store.h"
#include "test_support.h"

using namespace vmz;

namespace {

TEST(ChartRowsTable, CreatedOnceWithTwoDecimalsInTheOrderOfItsIndex)
{
    // Declared before the session so that it is destroyed after it, when the table files are no
    // longer in use.
    test::TempFolder folder;
    store::Session session;
    store::Database &db = session.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
    concrete::ensureXbarTable(db);
    concrete::ensureXbarTable(db);  // a second start keeps the table
    const store::TableDef def = db.definition(QStringLiteral("XBAR"));
    // The names are taken from each series of readings, along with the means, to check that all of
    // these keep two decimals.
    for (const char *field : {"s281", "s283", "sl", "s1", "s3", "air", "a1", "a3", "fm1", "fm3", "xave", "ss281", "ss283", "xxave"}) {
        const store::FieldDef *f = def.field(QString::fromUtf8(field));
        ASSERT_TRUE(f) << field;
        EXPECT_EQ(f->decimals, 2) << field;
    }
    store::Cursor &xbar = session.open(9, db, QStringLiteral("XBAR"), {}, store::Buffering::Table);
    // The rows go in out of order, and a1 differs in each so that it can name its row later.
    const struct {
        const char *docuno;
        QDate tdate;
        const char *g;
        double a1;
    } rows[] = {{"0002", {2026, 12, 2}, "25-24-150", 4.53}, {"0001", {2026, 12, 3}, "25-21-120", 4.4},
                {"0001", {2026, 12, 2}, "25-24-150", 4.56}, {"0001", {2026, 12, 2}, "25-21-120", 4.5}};
    for (const auto &r : rows) {
        xbar.append();
        xbar.setValue(u"docuno", QString::fromUtf8(r.docuno));
        xbar.setValue(u"tdate", r.tdate);
        xbar.setValue(u"g", QString::fromUtf8(r.g));
        xbar.setValue(u"a1", r.a1);
    }
    // With table buffering the appended rows wait for this commit.
    ASSERT_TRUE(xbar.commit().ok());
    xbar.setOrder(QStringLiteral("XRS_IDX"));
    QList<double> order;
    for (bool on = xbar.first(); on; on = xbar.next())
        order << xbar.number(u"a1");
    // The index sorts by docuno, then tdate, then g. 4.53 comes last although its date is early,
    // because its docuno is 0002, and 4.4 follows 4.56 because the later date outweighs the
    // smaller g.
    EXPECT_EQ(order, (QList<double>{4.5, 4.56, 4.4, 4.53}));
}

}  // namespace
