// The site water-cement analysis while the shown document's save waits for the write lock
// (another workstation holds it): the period's documents count as the form shows them, in the
// order the save gives them, so the analysis is the one the saved documents give.
#include "concrete/WsachkForm.h"
#include "documents/DateField.h"
#include "documents/TestForm.h"
#include "product_check_fixture.h"

#include <QChartView>
#include <QLineSeries>
#include <QPushButton>

#include <functional>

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

// What the analysis shows: its figures, its formula and the chart's points in their order.
struct Shown {
    int n = 0;
    double avr = 0, stDev = 0;
    QString formula;
    QList<Point> points;
    bool operator==(const Shown &) const = default;
};
void PrintTo(const Shown &s, std::ostream *out)
{
    *out << "n " << s.n << " avr " << s.avr << " sd " << s.stDev << ' ' << s.formula.toStdString() << " points";
    for (const Point &p : s.points)
        PrintTo(p, out);
}

class WsachkWaitingSaveTest : public ::testing::Test {
protected:
    WsachkWaitingSaveTest() : fx(folder.path()) { ensureWsachkTable(fx.kdbf()); }

    Shown shown(WsachkForm &f)
    {
        Shown s;
        if (!f.analysis())
            return s;
        s.n = f.analysis()->n;
        s.avr = shell::pv().var(QStringLiteral("AVR")).number();
        s.stDev = shell::pv().var(QStringLiteral("ST_DEV")).number();
        s.formula = fx.labelText(QStringLiteral("wc비1"));
        auto *series = qobject_cast<QLineSeries *>(f.chartView()->chart()->series().value(0));
        for (const QPointF &p : series ? series->points() : QList<QPointF>{})
            s.points.append({p.x(), p.y()});
        return s;
    }
    void analyseWhileTheSaveWaits(double xave, const std::function<void(WsachkForm &)> &edit,
                                  const QList<Point> &expected, const QString &x1);

    vmz::test::TempFolder folder;
    ProductCheckFolder fx;
};

// The period of December: the shown load (the last by number) computes to W/C 40.0 and holds
// the strength `xave`; another document of the period has the same W/C, so their two points
// keep the documents' order; one document lies outside the period. With another workstation
// holding the lock, `edit` leaves the shown load's save waiting; the analysis then shows
// `expected`, and the same once the edits are saved (X1 typed as `x1`, a strength that keeps
// the load's mean).
void WsachkWaitingSaveTest::analyseWhileTheSaveWaits(double xave, const std::function<void(WsachkForm &)> &edit,
                                                     const QList<Point> &expected, const QString &x1)
{
    fx.addRows(QStringLiteral("WSACHK"),
               {{{"docuno", "2026111001"}, {"cdate", QDate(2026, 11, 10)}, {"m3", 6}, {"wc1", 50}, {"xave", 90}},
                {{"docuno", "2026121501"}, {"cdate", QDate(2026, 12, 15)}, {"m3", 6}, {"wc1", 45}, {"xave", 28}},
                {{"docuno", "2026122701"}, {"cdate", QDate(2026, 12, 27)}, {"m3", 6}, {"wc1", 40}, {"xave", 35}},
                {{"docuno", "2026122801"}, {"cdate", QDate(2026, 12, 28)}, {"type", "25-24-150"}, {"m3", 6},
                 {"sl", 150}, {"su6", 400}, {"su9", 160}, {"xave", xave}}});
    WsachkForm &f = fx.open<WsachkForm>();
    f.findChild<documents::DateBox *>(QStringLiteral("Text7"))->setDateValue(QDate(2026, 12, 1));
    f.findChild<documents::DateBox *>(QStringLiteral("Text22"))->setDateValue(QDate(2026, 12, 31));
    // "계산" of the first page (the panel page has a button of that name too)
    auto *calculate = f.findChild<QWidget *>(QStringLiteral("Page1"))->findChild<QPushButton *>(QStringLiteral("Command1"));
    ASSERT_EQ(calculate->text(), QStringLiteral("계산"));
    const QStringList before = fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("docuno"));

    Shown waiting;
    {
        const auto held = fx.holdTestDatabase();
        edit(f);
        ASSERT_EQ(f.saveState(), documents::SaveState::Waiting);
        EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("docuno")), before) << "not saved yet";
        calculate->click();
        waiting = shown(f);
    }
    EXPECT_EQ(waiting.n, 3);
    EXPECT_EQ(waiting.points, expected);

    // The lock released, the next save stores the edits; the analysis reads them back.
    fx.type(f, QStringLiteral("X1"), x1);
    ASSERT_EQ(f.saveState(), documents::SaveState::Saved);
    calculate->click();
    EXPECT_EQ(shown(f), waiting);
}

TEST_F(WsachkWaitingSaveTest, ARenumberedDocumentTakesItsNewPlace)
{
    // Numbered before the other 40.0: its point comes first.
    analyseWhileTheSaveWaits(
        30, [this](WsachkForm &f) { fx.type(f, QStringLiteral("서류번호"), QStringLiteral("2026122601")); },
        {{40, 30}, {40, 35}, {45, 28}}, QStringLiteral("30"));
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("docuno")).last(), QStringLiteral("2026122601"));
}

TEST_F(WsachkWaitingSaveTest, StrengthsTypedMakeTheDocumentAPoint)
{
    // Without a strength the shown load is no point until one is typed: its mean is that one
    // specimen's, 90.
    analyseWhileTheSaveWaits(
        0, [this](WsachkForm &f) { fx.type(f, QStringLiteral("X1"), QStringLiteral("90")); },
        {{40, 35}, {40, 90}, {45, 28}}, QStringLiteral("90"));
}

}  // namespace
