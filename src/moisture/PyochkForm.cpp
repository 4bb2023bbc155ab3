#include "moisture/PyochkForm.h"

#include "moisture/calibration_calc.h"
#include "platform/report/chart_paint.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"
#include "shell/scratch_tables.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QLineSeries>
#include <QValueAxis>

#include <cmath>

namespace vmz::moisture {
namespace {

using documents::BoxBinding;
using store::FieldDef;

constexpr int kChartSlot = 7;
const QString kChartTable = QStringLiteral("PYOCHK1");

QString massField(int i)
{
    return QStringLiteral("ss") + QString::number(i);
}
QString massBox(int i)
{
    return QStringLiteral("표면수") + QString::number(kCalibrationMoistures[size_t(i - 1)]);
}

documents::FrameMember pyochkMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("pyochk");
    m.caption = QStringLiteral("간편잔골재 표면수측정");
    m.table = pyochkTableDef();
    m.reportVariables = {QStringLiteral("gen1")};
    m.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                     {QStringLiteral("시험일자"), QStringLiteral("tdate"), 70},
                     {QStringLiteral("납품처"), QStringLiteral("nap"), 80},
                     {QStringLiteral("규격명"), QStringLiteral("agg"), 40}};
    m.gridFont = QStringLiteral("맑은 고딕");
    m.highlightRow = true;
    m.quickPrint = false;
    m.datesFromNumber = false;
    m.lotFromNumber = false;
    m.newCaption = QStringLiteral("추가");
    m.customerLabel = QStringLiteral("납 품 처");
    m.검사종류 = 2;
    return m;
}

}  // namespace

store::TableDef pyochkTableDef()
{
    QList<FieldDef> f = documents::FramedTestForm::commonFields();
    for (int i = 1; i <= 4; ++i)
        f << FieldDef::numeric(massField(i), 7, 2);
    return documents::testTable(QStringLiteral("PYOCHK"), f);
}

PyochkForm::PyochkForm(store::Session &session, QWidget *parent) : FramedTestForm(pyochkMember(), session, parent)
{
    resize(1300, 820);
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("채취일자1")))
        w->setEnabled(false);

    const int x0 = measureLeft() + 10, top = measureTop(), itemWidth = 200, cellWidth = 100;
    const auto cell = [&](int i, int row) { return QRect(x0 + itemWidth + 6 + (i - 1) * (cellWidth + 4), top + row * 28, cellWidth, 24); };
    addLabel(QStringLiteral("[시료 + 물] 질 량   (g)"), QRect(x0, top + 28, itemWidth, 24));
    QStringList order;
    for (int i = 1; i <= 4; ++i) {
        addLabel(QStringLiteral("표 면 수 %1%").arg(kCalibrationMoistures[size_t(i - 1)]), cell(i, 0), Qt::AlignCenter);
        place(BoxBinding::input(massField(i)).named(massBox(i)).withMask(QStringLiteral("9999.99")).withoutSign(),
              cell(i, 1));
        order << massBox(i);
    }
    setEntryOrder(order);

    auto *chart = new QChart;
    series_ = new QLineSeries(chart);
    chart->addSeries(series_);
    auto *categories = new QBarCategoryAxis(chart);
    for (int moisture : kCalibrationMoistures)
        categories->append(QString::number(moisture));
    auto *masses = new QValueAxis(chart);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(masses, Qt::AlignLeft);
    series_->attachAxis(categories);
    series_->attachAxis(masses);
    chart->legend()->hide();
    chartView_ = new QChartView(chart, body());
    chartView_->setObjectName(QStringLiteral("chart"));
    chartView_->setGeometry(x0 + 30, top + 100, 600, 340);
    addLabel(QStringLiteral("시료+물의 중량  (g)"), QRect(x0 + 30, top + 72, 200, 24));
    addLabel(QStringLiteral("표  면  수(%)"), QRect(x0 + 520, top + 444, 110, 24), Qt::AlignRight | Qt::AlignVCenter);
}

void PyochkForm::openAuxiliaryTables()
{
    FramedTestForm::openAuxiliaryTables();
    // This running copy's chart table; made when start-up left none.
    store::Session &s = session();
    if (const int open = s.slotOf(kChartTable))
        s.close(open);
    const QString folder = shell::scratchFolder(QStringLiteral("GRDBF"));
    QDir().mkpath(folder);
    store::Database &db = s.openDatabase(folder, kChartTable, store::OpenMode::CreateIfMissing);
    if (!db.hasTable(kChartTable))
        db.createTable(store::TableDef(kChartTable, {FieldDef::character("docuno", 10), FieldDef::memo("gen1"),
                                                     FieldDef::memo("gen2")}));
    store::Cursor &c = s.open(kChartSlot, db, kChartTable, kChartTable);
    c.first();
    if (!c.onRow())
        c.append();
}

void PyochkForm::releaseAuxiliaryTables()
{
    FramedTestForm::releaseAuxiliaryTables();
    store::Session &s = session();
    if (s.isOpen(kChartSlot) && s.slot(kChartSlot).alias().compare(kChartTable, Qt::CaseInsensitive) == 0)
        s.close(kChartSlot);
}

void PyochkForm::compute()
{
    store::Cursor &c = table();
    std::array<double, 4> masses{};
    for (int i = 1; i <= 4; ++i)
        masses[size_t(i - 1)] = c.number(massField(i));
    const QString text = calibrationChartText(masses);
    store::Cursor &chart = session().slot(kChartSlot);
    chart.first();
    chart.setValue(u"docuno", c.text(u"docuno").trimmed());
    chart.setValue(u"gen1", text);
    chart.setValue(u"gen2", text);
    shell::pv().var(QStringLiteral("gen1")) = text;
    drawChart(chart.text(u"gen1"));
}

void PyochkForm::drawChart(const QString &chartText)
{
    const report::ChartData data = report::parseChartData(chartText);
    QList<QPointF> points;
    if (!data.series.empty())
        for (size_t i = 0; i < data.series[0].size(); ++i)
            if (!std::isnan(data.series[0][i]))
                points << QPointF(double(i), data.series[0][i]);
    series_->replace(points);
    if (auto *axis = qobject_cast<QValueAxis *>(chartView_->chart()->axes(Qt::Vertical).value(0))) {
        double low = 0, high = 1;
        for (int i = 0; i < points.size(); ++i) {
            low = i ? std::min(low, points[i].y()) : points[i].y();
            high = i ? std::max(high, points[i].y()) : points[i].y();
        }
        axis->setRange(low - 10, high + 10);
    }
}

void PyochkForm::clearResults()
{
    FramedTestForm::clearResults();
    drawChart(QString());
}

}  // namespace vmz::moisture
