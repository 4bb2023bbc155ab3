// The X-Rs chart's import and preparation over a data folder of its own: written at once, they
// leave the chart rows and the work copy exactly as the row-by-row way through the cursor does.
#include "concrete/RchkForm.h"
#include "concrete/chart_rows.h"
#include "concrete/chart_work.h"
#include "platform/store/bulk_read.h"
#include "platform/store/store.h"
#include "test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vmz;
using namespace vmz::concrete;

namespace {

const QString kChart = QStringLiteral("20261201");

// Inspections of November and beyond, and chart rows left by earlier work: the chart's own
// (one written with a leading space), other charts' of the same number (before and after
// them), another chart's, and rows without a number.
struct ChartFolder {
    vmz::test::TempFolder dir;
    QString previous = QDir::currentPath();
    store::Session session;
    ChartState chart;

    ChartFolder()
    {
        QDir::setCurrent(dir.path());  // this copy's scratch tables
        store::Database &db = session.openDatabase(dir.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        ensureRchkTable(db);
        ensureXbarTable(db);
        const auto n = [](const char *name) { return store::FieldDef::numeric(QString::fromUtf8(name), 7, 2); };
        const QList<store::FieldDef> inspection{store::FieldDef::character("type", 20), store::FieldDef::date("date28"),
                                                n("s281"), n("s282"), n("s283"), n("sl"), n("air")};
        const QList<QVariantList> inspections{
            {"25-24-150", QDate(2026, 11, 5), 24.0, 24.2, 24.4, 150, 4.5},
            {"25-21-150", QDate(2026, 11, 6), 22.0, 22.0, 22.0, 150, 4.5},  // another strength
            {"25-24-15", QDate(2026, 11, 7), 25.125, 26.0, 27.0, 15, 4.4},   // slump in cm
            {"25-24-150", QDate(2026, 12, 5), 30.0, 30.0, 30.0, 150, 4.5},   // after the period
            {"25-24-150", QDate(2026, 11, 30), 23.5, 0, 24.5, 180, 5.0},
        };
        append(db, QStringLiteral("RCHK"), inspection, inspections);
        const QList<store::FieldDef> rows{store::FieldDef::character("docuno", 10), store::FieldDef::date("tdate"),
                                          store::FieldDef::character("g", 20), n("s281"), n("s282"), n("s283"),
                                          n("xxave")};
        append(db, QStringLiteral("XBAR"), rows,
               {{"20261201A", QDate(2026, 10, 1), "25-24-150", 20.0, 21.0, 22.0, 1.0},
                {kChart, QDate(2026, 10, 2), "25-24-150", 21.0, 21.0, 21.0, 0.0},
                {"ABC", QDate(2026, 10, 3), "25-24-150", 21.0, 21.0, 21.0, 0.0},
                {" " + kChart, QDate(2026, 10, 4), "25-24-150", 22.0, 22.0, 22.0, 0.0},
                {"20250101", QDate(2025, 1, 1), "25-21-150", 19.0, 19.0, 19.0, 0.0},
                {"020261201", QDate(2026, 10, 5), "25-24-150", 23.0, 23.0, 23.0, 2.0},
                {"", QDate(), "", 0.0, 0.0, 0.0, 0.0}});
        openChartTables(session, kChart);
        chart.kind = kStrengthChart;
        chart.storedGrouping = chart.preparedGrouping = 2;
        chart.item = QStringLiteral("25-24-150");
        chart.docuno = kChart;
    }
    ~ChartFolder()
    {
        closeChartTables(session);
        QDir::setCurrent(previous);
    }

    static void append(store::Database &db, const QString &table, const QList<store::FieldDef> &fields,
                       const QList<QVariantList> &rows)
    {
        qsizetype next = 0;
        db.appendRows(table, fields, [&](QVariantList &row) {
            if (next == rows.size())
                return false;
            row = rows[next++];
            return true;
        });
    }

    // The other chart's row given a slump through the chart rows' cursor, left pending.
    void editOtherChart()
    {
        store::Cursor &rows = session.slot(kChartRowsSlot);
        for (bool on = rows.first(); on; on = rows.next())
            if (rows.text(u"docuno") == u"20250101")
                rows.setValue(u"sl", 99.0);
        ASSERT_TRUE(rows.hasPending());
    }

    // Every stored row not deleted: record number and fields, in record order.
    QList<QVariantList> storedRows()
    {
        store::Database &db = *session.database(QStringLiteral("ZNQC_KDBF"));
        QStringList fields;
        for (const store::FieldDef &f : db.definition(u"XBAR").fields)
            fields << f.name;
        QList<QVariantList> out;
        store::readRows(db, u"XBAR", fields, {}, {}, [&](const store::StoredRow &row) {
            QVariantList values{row.recno()};
            for (int i = 0; i < fields.size(); ++i)
                values << row.value(i);
            out << values;
        });
        return out;
    }

    QList<QVariantList> workCopy()
    {
        store::Cursor &work = session.slot(kWorkCopySlot);
        QList<QVariantList> out;
        for (int pos = 0; pos < work.count(); ++pos) {
            QVariantList values;
            for (const char *f : {"no", "docuno", "tdate", "g", "ss281", "ss282", "ss283", "xxave", "rr"})
                values << work.valueOf(work.recnoAt(pos), QString::fromUtf8(f));
            out << values;
        }
        return out;
    }
};

TEST(ChartImportTest, WrittenAtOnceTheRowsAndTheWorkCopyAreThoseOfTheCursorsWay)
{
    ChartFolder atOnce;
    atOnce.editOtherChart();
    ASSERT_TRUE(atOnce.session.slot(kChartRowsSlot).commit().status == store::CommitStatus::Done);
    EXPECT_EQ(importInspections(atOnce.session, atOnce.chart, QDate(2026, 11, 1), QDate(2026, 11, 30)).taken, 3);
    ASSERT_TRUE(atOnce.chart.imported && atOnce.chart.imported->rows);  // the rows kept for the preparation
    EXPECT_EQ(prepareChart(atOnce.session, atOnce.chart).status, documents::SaveResult::Status::Saved);
    EXPECT_FALSE(atOnce.chart.imported->rows);

    // A pending edit of the chart rows sends both through the cursor, row by row.
    ChartFolder byCursor;
    byCursor.editOtherChart();
    EXPECT_EQ(importInspections(byCursor.session, byCursor.chart, QDate(2026, 11, 1), QDate(2026, 11, 30)).taken, 3);
    EXPECT_FALSE(byCursor.chart.imported);
    EXPECT_EQ(prepareChart(byCursor.session, byCursor.chart).status, documents::SaveResult::Status::Saved);

    const QList<QVariantList> stored = atOnce.storedRows();
    EXPECT_EQ(stored, byCursor.storedRows());
    const QList<QVariantList> work = atOnce.workCopy();
    EXPECT_EQ(work, byCursor.workCopy());
    // The other charts' rows of the same number first, in stored order, then the chart's own.
    QStringList numbers;
    for (const QVariantList &row : work)
        numbers << row[1].toString();
    EXPECT_EQ(numbers, (QStringList{"20261201A", "020261201", kChart, kChart, kChart}));
    ASSERT_EQ(work.size(), 5);
    EXPECT_EQ(work[2][2], QVariant(QDate(2026, 11, 5)));
    EXPECT_DOUBLE_EQ(work[2][7].toDouble(), 24.2);
    EXPECT_EQ(stored.size(), 6);  // the rows without a number and the chart's earlier ones gone

    // The same import again, the work copy filled from what it wrote: as the first time, on
    // new rows.
    importInspections(atOnce.session, atOnce.chart, QDate(2026, 11, 1), QDate(2026, 11, 30));
    prepareChart(atOnce.session, atOnce.chart);
    QList<QVariantList> again = atOnce.workCopy();
    EXPECT_EQ(again, work);
    EXPECT_EQ(atOnce.storedRows().size(), 6);
}

}  // namespace
