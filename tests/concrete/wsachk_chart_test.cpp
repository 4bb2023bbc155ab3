// The site water-cement chart over successive analyses of a changing period: the chart table
// of this running copy holds the points in rows 1 to N (rows of a longer earlier chart stay),
// its first row the data text, the chart shows the same points, and an analysis that changes
// no point writes nothing and draws nothing again, also after the table was written behind it;
// a table another form put into the chart's slot is left alone.
#include "concrete/WsachkForm.h"
#include "documents/DateField.h"
#include "product_check_fixture.h"

#include <QChartView>
#include <QFileInfo>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalSpy>

using namespace vmz;
using namespace vmz::concrete;
using namespace vmz::concrete::test;

namespace {

struct Point {
    double wc, rr;
    bool operator==(const Point &) const = default;
};
void PrintTo(const Point &p, std::ostream *out)
{
    *out << '(' << p.wc << ", " << p.rr << ')';
}

// One document of the analysed period as the step leaves it; out of the period when not in
// the period's day range.
struct Document {
    const char *docuno;
    QDate cdate;
    double wc1, xave;
};

struct Step {
    const char *what;
    QList<Document> documents;  // stored before the analysis (others as the step before left them)
    QList<Point> shown;         // the chart's points
    QList<Point> rows;          // the chart table's rows, in record order
    bool writes;                // whether the chart table is written
    bool draws;                 // whether the points are drawn again
    // A write into the chart table before the analysis, not by the form.
    void (*behind)(store::Cursor &chart) = nullptr;
};

// Row 2 of the chart table gets the W/C 99 through the form's own chart slot.
void throughTheSlot(store::Cursor &chart)
{
    chart.goPosition(1);
    chart.setValue(u"wc", 99.0);
    chart.commit();
}

// Row 3 gets the strength 99 through a connection of its own.
void throughAnotherConnection(store::Cursor &chart)
{
    const auto other = store::Database::open(QFileInfo(chart.database().filePath()).absolutePath(), chart.tableName());
    other->backend().execute(
        QStringLiteral("UPDATE WSACHK1 SET rr = 99 WHERE _recno = (SELECT _recno FROM WSACHK1 ORDER BY _recno LIMIT 1 OFFSET 2)"));
}

const QDate kIn(2026, 12, 5), kOut(2026, 11, 1);

QString dataText(const QList<Point> &points)
{
    QString xs, ys;
    for (const Point &p : points) {
        xs += QString::asprintf("\t%5.2f", p.wc);
        ys += QString::asprintf("\t%5.1f", p.rr);
    }
    return xs + QStringLiteral("\r\n") + ys + QStringLiteral("\r\n");
}

class WsachkChartTest : public ::testing::Test {
protected:
    WsachkChartTest() : fx(folder.path()) { ensureWsachkTable(fx.kdbf()); }

    // The chart table's rows not deleted, in record order, and the first row's text.
    QList<Point> chartRows(QString *text)
    {
        QList<Point> out;
        store::Cursor &chart = shell::session().slot(8);
        const auto found = chart.database().backend().prepare(
            QStringLiteral("SELECT wc, rr, gen1 FROM WSACHK1 WHERE _deleted = 0 ORDER BY _recno"));
        while (found->step()) {
            if (out.isEmpty())
                *text = found->column(2).toString();
            out.append({found->column(0).toDouble(), found->column(1).toDouble()});
        }
        return out;
    }

    vmz::test::TempFolder folder;
    ProductCheckFolder fx;
};

TEST_F(WsachkChartTest, EachAnalysisLeavesTheChartTableAsItsPointsAndWritesOnlyWhatChanged)
{
    // The document shown lies outside the analysed period of 2026-12-01 to 2026-12-20, and
    // without strengths its own day at opening gives no chart.
    fx.addRows(QStringLiteral("WSACHK"),
               {{{"docuno", "2026122601"}, {"cdate", QDate(2026, 12, 26)}, {"type", "25-24-150"}, {"m3", 6},
                 {"sl", 150}, {"su6", 400}, {"su9", 160}}});
    const Step steps[] = {
        {"three documents into an empty table",
         {{"2026120501", kIn, 50, 25}, {"2026120502", kIn, 40, 35}, {"2026120503", kIn, 45, 30}},
         {{40, 35}, {45, 30}, {50, 25}},
         {{40, 35}, {45, 30}, {50, 25}},
         true,
         true},
        {"the same period again", {}, {{40, 35}, {45, 30}, {50, 25}}, {{40, 35}, {45, 30}, {50, 25}}, false, false},
        {"a row written through the chart's slot is written again",
         {},
         {{40, 35}, {45, 30}, {50, 25}},
         {{40, 35}, {45, 30}, {50, 25}},
         true,
         false,
         throughTheSlot},
        {"a row written by another connection is written again",
         {},
         {{40, 35}, {45, 30}, {50, 25}},
         {{40, 35}, {45, 30}, {50, 25}},
         true,
         false,
         throughAnotherConnection},
        {"a W/C that moves its point last",
         {{"2026120503", kIn, 55, 30}},
         {{40, 35}, {50, 25}, {55, 30}},
         {{40, 35}, {50, 25}, {55, 30}},
         true,
         true},
        {"a document leaving the period: the third row stays",
         {{"2026120503", kOut, 55, 30}},
         {{40, 35}, {50, 25}},
         {{40, 35}, {50, 25}, {55, 30}},
         true,
         true},
        {"more points than rows: rows are added",
         {{"2026120503", kIn, 55, 30}, {"2026120504", kIn, 60, 20}, {"2026120505", kIn, 42, 33}},
         {{40, 35}, {42, 33}, {50, 25}, {55, 30}, {60, 20}},
         {{40, 35}, {42, 33}, {50, 25}, {55, 30}, {60, 20}},
         true,
         true},
        {"two documents of one W/C keep their table order",
         {{"2026120505", kIn, 40, 33}},
         {{40, 35}, {40, 33}, {50, 25}, {55, 30}, {60, 20}},
         {{40, 35}, {40, 33}, {50, 25}, {55, 30}, {60, 20}},
         true,
         true},
    };

    WsachkForm &f = fx.open<WsachkForm>();
    f.findChild<documents::DateBox *>(QStringLiteral("Text7"))->setDateValue(QDate(2026, 12, 1));
    f.findChild<documents::DateBox *>(QStringLiteral("Text22"))->setDateValue(QDate(2026, 12, 20));
    // "계산" of the first page (the panel page has a button of that name too)
    auto *calculate = f.findChild<QWidget *>(QStringLiteral("Page1"))->findChild<QPushButton *>(QStringLiteral("Command1"));
    ASSERT_EQ(calculate->text(), QStringLiteral("계산"));
    store::Backend &kdbf = fx.kdbf().backend();
    QSet<QString> stored;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        for (const Document &d : step.documents) {
            const QString number = QString::fromUtf8(d.docuno);
            if (!stored.contains(number)) {
                fx.addRows(QStringLiteral("WSACHK"), {{{"docuno", number}, {"m3", 6}}});
                stored.insert(number);
            }
            kdbf.execute(QStringLiteral("UPDATE WSACHK SET cdate = ?, wc1 = ?, xave = ? WHERE docuno = ?"),
                         {d.cdate, d.wc1, d.xave, number});
        }
        if (step.behind)
            step.behind(shell::session().slot(8));
        store::Database &chart = shell::session().slot(8).database();
        const qint64 before = chart.localVersion();
        auto *points = qobject_cast<QLineSeries *>(f.chartView()->chart()->series().value(0));
        ASSERT_NE(points, nullptr);
        QSignalSpy drawn(points, &QXYSeries::pointsReplaced);
        calculate->click();

        QList<Point> shown;
        for (const QPointF &p : points->points())
            shown.append({p.x(), p.y()});
        EXPECT_EQ(shown, step.shown);
        QString text;
        EXPECT_EQ(chartRows(&text), step.rows);
        EXPECT_EQ(text, dataText(step.shown));
        EXPECT_EQ(chart.localVersion() != before, step.writes);
        EXPECT_EQ(drawn.count(), step.draws ? 1 : 0);
        EXPECT_EQ(shell::session().slot(8).position(), 0);  // left on its first row
    }
}

TEST_F(WsachkChartTest, AnotherTableInTheChartsSlotIsNotWritten)
{
    fx.addRows(QStringLiteral("WSACHK"), {{{"docuno", "2026122601"}, {"cdate", QDate(2026, 12, 26)}, {"type", "25-24-150"},
                                           {"m3", 6}, {"sl", 150}, {"su6", 400}, {"su9", 160}, {"xave", 30}}});
    WsachkForm &f = fx.open<WsachkForm>();
    // A table of the same fields that another form put into the slot.
    store::Database &kdbf = fx.kdbf();
    kdbf.createTable(store::TableDef(QStringLiteral("WCOTHER"), {store::FieldDef::numeric("wc", 7, 2),
                                                                 store::FieldDef::numeric("rr", 6, 1),
                                                                 store::FieldDef::memo("gen1")}));
    fx.addRows(QStringLiteral("WCOTHER"), {{{"wc", 1}, {"rr", 2}}});
    store::Session &s = shell::session();
    s.close(8);
    s.open(8, kdbf, QStringLiteral("WCOTHER"), QStringLiteral("WCOTHER"));
    f.findChild<QWidget *>(QStringLiteral("Page1"))->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(fx.stored(QStringLiteral("WCOTHER"), QStringLiteral("wc")), QVariantList{1.0});
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WCOTHER"), QStringLiteral("gen1")), QStringList{QString()});
    auto *points = qobject_cast<QLineSeries *>(f.chartView()->chart()->series().value(0));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->points(), (QList<QPointF>{{40, 30}}));
    s.close(8);
}

}  // namespace
