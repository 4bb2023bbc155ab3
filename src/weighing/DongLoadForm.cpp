/*
 * Shows the daily mean weighing error of water and cement over a span of dates as charts, a grid
 * and statistics, and prepares the chart texts for printing. display() is the main path: it
 * streams batch rows into a work table, reduces them to days_, refills the day table, then draws
 * and stores both charts. Printing, the moving ranges and the mix recompute work from days_, so
 * they have no data until display() has succeeded. Slot 1 holds the day table and slot 14 the
 * chart table last written.
 */
#include "weighing/DongLoadForm.h"

#include "documents/DateField.h"
#include "documents/shipment_source.h"
#include "platform/store/store.h"
#include "platform/store/table_refill.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "printing/SpecialPrintDialog.h"
#include "printing/print_output.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/scratch_tables.h"
#include "shell/tables/start_tables.h"
#include "printing/special_drivers.h"
#include "weighing/xr_chart_print.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <cmath>

namespace vmz::weighing {

namespace {

using shell::pv;
using store::FieldDef;

constexpr int kDaySlot = 1;
constexpr int kChartTableSlot = 14;
const QString kNoData = QStringLiteral("데이타가 없습니다!");
const QString kCaption = QStringLiteral("동하중 일평균오차율");

// The order of these fifteen columns is a contract with display(), whose fill callback moves its
// values in by position. A column added or moved here must be added or moved there too.
store::TableDef batchTableDef()
{
    return store::TableDef(kBatchTable,
                           {FieldDef::date(QStringLiteral("date")), FieldDef::numeric(QStringLiteral("bno"), 10),
                            FieldDef::character(QStringLiteral("time"), 8), FieldDef::character(QStringLiteral("sno"), 10),
                            FieldDef::character(QStringLiteral("type"), 30), FieldDef::character(QStringLiteral("cno"), 10),
                            FieldDef::numeric(QStringLiteral("m3"), 8, 2), FieldDef::numeric(QStringLiteral("c1"), 10, 1),
                            FieldDef::numeric(QStringLiteral("c2"), 10, 1), FieldDef::numeric(QStringLiteral("c3"), 10, 1),
                            FieldDef::numeric(QStringLiteral("w1"), 10, 1), FieldDef::numeric(QStringLiteral("w2"), 10, 1),
                            FieldDef::character(QStringLiteral("법인코드"), 10), FieldDef::numeric(QStringLiteral("g3"), 2),
                            FieldDef::numeric(QStringLiteral("g4"), 2)});
}

store::TableDef dayTableDef()
{
    return store::TableDef(kDayTable,
                           {FieldDef::numeric(QStringLiteral("no"), 4), FieldDef::date(QStringLiteral("tdate")),
                            FieldDef::numeric(QStringLiteral("w1ave"), 6, 1), FieldDef::numeric(QStringLiteral("w1ge"), 10, 1),
                            FieldDef::numeric(QStringLiteral("w1sul"), 6), FieldDef::numeric(QStringLiteral("c1ave"), 6, 1),
                            FieldDef::numeric(QStringLiteral("c1ge"), 10, 1), FieldDef::numeric(QStringLiteral("c1sul"), 6)});
}

// Each work table is a database of its own in this copy's PDBF, as the chart tables are in GRDBF.
store::Database &scratchDatabase(const QString &kind, const QString &name, const store::TableDef &def)
{
    store::Session &s = shell::session();
    const QString folder = shell::scratchFolder(kind);
    QDir().mkpath(folder);
    store::Database &db = s.openDatabase(folder, name, store::OpenMode::CreateIfMissing);
    db.ensureTable(def);
    return db;
}

// A day without a rate carries NaN and is stored as an empty value, because a 0 would read as a
// day without any error.
QVariant rateValue(double v)
{
    return std::isnan(v) ? QVariant() : QVariant(v);
}

QString rateText(double v)
{
    return std::isnan(v) ? QString() : QString::number(text::roundHalfAway(v, 1), 'f', 1);
}

// Writes `text` into gen1 of the first row of chart table `name`, open in slot 14.
void writeChart(const QString &chartName, const QString &text)
{
    // The file the start-up restores from its template, named as the template spells it.
    const tables::TableSpec *spec = tables::tableSpec(chartName);
    // A chart without a table spec falls back to its own name and a single memo column gen1, so
    // the write works either way.
    const QString name = spec ? spec->def.name : chartName;
    store::Database &db = scratchDatabase(QStringLiteral("GRDBF"), name,
                                          spec ? spec->def : store::TableDef(name, {FieldDef::memo(QStringLiteral("gen1"))}));
    store::Session &s = shell::session();
    store::Cursor &chart = s.open(kChartTableSlot, db, name, chartName);
    // The text goes to the first row, overwriting what was there; a row is added just when the
    // table has none.
    if (!chart.first())
        chart.append();
    chart.setValue(u"gen1", text);
}

// Keeps the day order and the NaN days, so a position in the vector matches the row in the grid.
std::vector<double> waterOf(const std::vector<DayRate> &days)
{
    std::vector<double> v;
    for (const DayRate &d : days)
        v.push_back(d.w1ave);
    return v;
}

std::vector<double> cementOf(const std::vector<DayRate> &days)
{
    std::vector<double> v;
    for (const DayRate &d : days)
        v.push_back(d.c1ave);
    return v;
}

}  // namespace

// The two charts, drawn in the form's coordinates.
class DongLoadCharts : public QWidget {
public:
    explicit DongLoadCharts(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("charts"));
        clear();
    }
    void clear()
    {
        water = screenChart({}, kWaterBandTop);
        cement = screenChart({}, kCementBandTop);
        update();
    }
    // The form replaces these directly and must call update() afterwards, since the assignment
    // alone does not repaint.
    ScreenChart water, cement;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        for (const ScreenChart *c : {&water, &cement}) {
            p.setRenderHint(QPainter::Antialiasing, false);
            // The dark band reaches 20 beyond the lines at the sides and 5 above and below. It is
            // filled first, because it would cover lines drawn before it.
            p.fillRect(QRectF(c->top.p1(), c->bottom.p2()).adjusted(-20, -5, 20, 5), QColor(40, 40, 40));
            p.setPen(QPen(Qt::white, 1));
            p.drawLine(c->top);
            p.drawLine(c->bottom);
            p.setPen(QPen(Qt::red, 1));
            p.drawLine(c->centre);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::blue, 2));
            for (const QLineF &s : c->segments)
                p.drawLine(s);
            QFont f = font();
            f.setPointSize(8);
            p.setFont(f);
            p.setPen(Qt::red);
            for (const ChartLabel &l : c->labels)
                p.drawText(l.at, l.text);
        }
    }
};

// Picks the table for the water chart. dong_prin counts as set when it holds a value that is not a
// bool, so a stored 0 selects slGRAPH, while no value, a bool or a number other than 0 selects
// XRGRAPH.
QString waterChartTable()
{
    const QVariant v = pv().dong_prin.value();
    const bool set = v.isValid() && v.typeId() != QMetaType::Bool;
    return set && pv().dong_prin.number() == 0 ? QStringLiteral("slGRAPH") : QStringLiteral("XRGRAPH");
}

DongLoadForm::DongLoadForm(int line, QWidget *parent) : ui::RibbonWindow(parent), line_(line)
{
    setObjectName(line == 2 ? QStringLiteral("동하중관리2") : QStringLiteral("동하중관리"));
    setWindowTitle(kCaption);
    setTitleText(kCaption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    build();
    shell::PubVar &g = pv();
    g.finame = QStringLiteral("dong1_graph");
    g.mde_use = 0;
    // Declares ten variables, from wavr_val to cmin_val, which showStats() fills under the same
    // composed names.
    for (const char *m : {"w", "c"})
        for (const char *v : {"avr_val", "cnt1", "STD_VAL", "max_val", "min_val"})
            g.declare(QString::fromUtf8(m) + QString::fromUtf8(v));
    move(g.vleft.integer(), g.vtop.integer() + (line == 2 ? 0 : 80));
    // No control of the screen prints the mix table; shared programs reach it by name.
    ui::setFormMethod(this, QStringLiteral("자료인쇄"), [this] { printing::open인쇄_시방(this); });
    ui::setFormMethod(this, QStringLiteral("화면계산표시"), [this] { 화면계산표시(); });
    ui::setFormMethod(this, QStringLiteral("그래프작성"), [this] { 그래프작성(); });
    ui::setFormMethod(this, QStringLiteral("그래프인쇄표시"), [this] { 그래프인쇄표시(); });
    ui::setFormMethod(this, QStringLiteral("w2오차표시"), [this] { w2오차표시(); });
    ui::setFormMethod(this, QStringLiteral("c2오차표시"), [this] { c2오차표시(); });
}

DongLoadForm::~DongLoadForm() = default;

const ScreenChart &DongLoadForm::waterChart() const
{
    return charts_->water;
}

const ScreenChart &DongLoadForm::cementChart() const
{
    return charts_->cement;
}

void DongLoadForm::build()
{
    QWidget *b = body();
    b->setFixedSize(1090, 720);
    charts_ = new DongLoadCharts(b);
    charts_->setGeometry(0, 0, 720, 720);
    auto place = [b](QWidget *w, int x, int y, int wd, int h) {
        w->setParent(b);
        w->setGeometry(x, y, wd, h);
        return w;
    };
    place(new QLabel(QStringLiteral("확인 일자")), 40, 20, 70, 24);
    start_ = new documents::DateBox;
    start_->setObjectName(QStringLiteral("시작일자"));
    end_ = new documents::DateBox;
    end_->setObjectName(QStringLiteral("종료일자"));
    start_->setDateValue(QDate::currentDate());
    end_->setDateValue(QDate::currentDate());
    place(start_, 115, 20, 110, 24);
    place(new QLabel(QStringLiteral("~")), 232, 20, 12, 24);
    place(end_, 248, 20, 110, 24);

    struct Chart {
        const char *title, *prefix, *countName;
        int top;
    } const charts[] = {{"W1계량기 일평균 오차율 그래프", "W", "w데이타개수", int(kWaterBandTop)},
                        {"C1계량기 일평균 오차율 그래프", "C", "C데이타개수", int(kCementBandTop)}};
    const char *labels[] = {"평균오차율(%)", "데이타개수", "표준편차", "최대오차율(%)", "최소오차율(%)"};
    // The second name is blank because the count boxes have names of their own: "w데이타개수" begins
    // with a small w and could not be built from the prefix "W". showStats() finds the boxes by
    // these names, so both places must agree.
    const char *names[] = {"평균오차율", "", "표준편차", "최대오차율", "최소오차율"};
    for (const Chart &c : charts) {
        place(new QLabel(QString::fromUtf8(c.title)), 40, c.top - 40, 400, 24);
        for (int i = 0; i < 5; ++i) {
            const int x = 40 + i * 130;
            place(new QLabel(QString::fromUtf8(labels[i])), x, c.top + 150, 120, 20);
            auto *box = new QLineEdit;
            box->setReadOnly(true);
            box->setAlignment(Qt::AlignRight);
            box->setObjectName(i == 1 ? QString::fromUtf8(c.countName)
                                      : QString::fromUtf8(c.prefix) + QString::fromUtf8(names[i]));
            place(box, x, c.top + 172, 120, 24);
        }
    }
    // printCharts() reads this box as a number, so it begins with a plain 0.
    findChild<QLineEdit *>(QStringLiteral("w데이타개수"))->setText(QStringLiteral("0"));

    model_ = new QStandardItemModel(0, 4, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("순서"), QStringLiteral("일자"), QStringLiteral("W오차율(%)"),
                                       QStringLiteral("C오차율(%)")});
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Selection is off because highlightRow() paints the current row itself; moving the current
    // cell still raises currentRowChanged.
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->verticalHeader()->hide();
    const int widths[] = {30, 100, 100, 100};
    for (int c = 0; c < 4; ++c)
        grid_->setColumnWidth(c, widths[c]);
    place(grid_, 730, 20, 350, 600);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Removing the rows in clearDisplay() leaves no valid current row, and then there
                // is nothing to highlight.
                if (current.isValid())
                    highlightRow(current.row());
            });

    auto button = [&](const char *caption, const char *name, const char *tip, int x) {
        auto *bt = new QPushButton(QString::fromUtf8(caption));
        bt->setObjectName(QString::fromUtf8(name));
        if (*tip)
            bt->setToolTip(QString::fromUtf8(tip));
        place(bt, x, 640, 110, 34);
        return bt;
    };
    connect(button("그래프표시", "그래프표시", "자료입력및 조회를 합니다.!!", 730), &QPushButton::clicked, this,
            [this] { display(); });
    connect(button("그래프 인쇄", "그래프인쇄", "관리도 그래프를 인쇄 합니다.!!", 850), &QPushButton::clicked, this,
            [this] { printCharts(); });
    connect(button("닫기", "닫기", "", 970), &QPushButton::clicked, this, &QWidget::close);
    adjustSize();
}

void DongLoadForm::tell(const QString &text)
{
    shell::prompter().inform(kCaption, text, shell::Prompter::Icon::Information);
}

// Empties charts, grid and days_ together, so actions that read days_ do not work on a span that
// is no longer shown.
void DongLoadForm::clearDisplay()
{
    charts_->clear();
    model_->removeRows(0, model_->rowCount());
    days_.clear();
}

// Shows a series in its five boxes and publishes it in the report variables. The boxes are rounded
// to two decimals, while the variables keep the figures as calculated. The first letter of the
// prefix decides between water ("W") and cement.
void DongLoadForm::showStats(const char *prefix, const SeriesStats &s)
{
    const bool water = *prefix == 'W';
    auto box = [this](const QString &name) { return findChild<QLineEdit *>(name); };
    auto two = [](double v) { return QString::number(text::roundHalfAway(v, 2), 'f', 2); };
    const QString p = QString::fromUtf8(prefix);
    box(p + QStringLiteral("평균오차율"))->setText(two(s.mean));
    box(water ? QStringLiteral("w데이타개수") : QStringLiteral("C데이타개수"))->setText(QString::number(s.count));
    box(p + QStringLiteral("표준편차"))->setText(two(s.deviation));
    box(p + QStringLiteral("최대오차율"))->setText(two(s.max));
    box(p + QStringLiteral("최소오차율"))->setText(two(s.min));
    shell::PubVar &g = pv();
    const QString v = water ? QStringLiteral("w") : QStringLiteral("c");
    g.var(v + QStringLiteral("avr_val")) = s.mean;
    g.var(v + QStringLiteral("cnt1")) = s.count;
    g.var(v + QStringLiteral("STD_VAL")) = s.deviation;
    g.var(v + QStringLiteral("max_val")) = s.max;
    g.var(v + QStringLiteral("min_val")) = s.min;
}

// The stored position counts from 1 and the model from 0: row 0 is stored as 1, and 화면계산표시()
// subtracts 1 again.
void DongLoadForm::highlightRow(int row)
{
    pv().현레코드위치 = row + 1;
    for (int r = 0; r < model_->rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            model_->item(r, c)->setBackground(r == row ? QColor(255, 157, 255) : QColor(Qt::white));
}

// The dates are checked before anything is cleared, so a refused span leaves the former display
// standing. After that, a failed or empty reading ends with cleared charts and grid, an empty day
// table open in slot 1, and a notice.
void DongLoadForm::display()
{
    const QDate from = start_->dateValue();
    const QDate to = end_->dateValue();
    if (!from.isValid() || !to.isValid()) {
        tell(QStringLiteral("확인 일자의 %1 날짜를 읽을 수 없습니다.").arg(from.isValid() ? QStringLiteral("끝")
                                                                                   : QStringLiteral("시작")));
        return;
    }
    if (from > to) {
        tell(QStringLiteral("확인 일자의 시작 날짜가 끝 날짜보다 늦습니다."));
        return;
    }
    shell::PubVar &g = pv();
    const QString corporation = g.V_법인코드.text();
    // The server's rows are read on a thread of their own and stored as they arrive.
    documents::LineBatchStream stream(g.nhnd1.integer(), corporation, from, to, line_);
    clearDisplay();
    store::Session &s = shell::session();
    store::Database &dayDb = scratchDatabase(QStringLiteral("PDBF"), kDayTable, dayTableDef());
    // A table still open from an earlier run is closed before it is emptied and refilled; both
    // ways out below open it again.
    if (s.isOpen(kDaySlot))
        s.close(kDaySlot);
    dayDb.emptyTable(kDayTable);
    g.start_date = from;
    g.end_date = to;

    // A reading that fails, or finds no rows, leaves the work table as it was.
    struct NothingRead {};
    std::vector<BatchRow> calcRows;
    store::Database &batchDb = scratchDatabase(QStringLiteral("PDBF"), kBatchTable, batchTableDef());
    try {
        // The callback delivers one row per call and returns false at the end. When nothing came
        // or the reading failed it throws instead, because a plain false would complete the fill
        // with an empty or partial table.
        batchDb.fillTable(kBatchTable, batchTableDef().fields, [&](QVariantList &v) {
            const documents::LineBatchRow *r = stream.next();
            if (!r) {
                if (calcRows.empty() || !stream.result().ok())
                    throw NothingRead{};
                return false;
            }
            QVariant values[] = {r->date, r->bno, r->time, r->sno, r->type, r->cno, r->m3, r->c1,
                                 r->c2,   r->c3,  r->w1,   r->w2,  corporation, r->g3, r->g4};
            std::move(std::begin(values), std::end(values), v.begin());
            calcRows.push_back({r->date, r->g3, r->cno, r->sno, r->w1, r->w2, r->c1, r->c2, r->c3});
            return true;
        });
    } catch (const NothingRead &) {
        // Rows that arrived before a failure are dropped, so no averages are built from part of a
        // span.
        calcRows.clear();
    }
    const documents::PlantRead read = stream.result();
    if (!read.ok() || calcRows.empty()) {
        s.open(kDaySlot, dayDb, kDayTable, kDayTable);
        tell(read.ok() ? kNoData : read.notice);
        return;
    }

    days_ = dong1_cal(calcRows);
    store::RowSet dayRows{dayTableDef().fields, {}};
    for (const DayRate &d : days_)
        dayRows.rows.push_back({d.no, d.tdate, rateValue(d.w1ave), d.w1ge, d.w1sul, rateValue(d.c1ave), d.c1ge,
                                d.c1sul});
    store::refillTables(dayDb, {store::Refill{kDayTable, dayRows}});
    s.open(kDaySlot, dayDb, kDayTable, kDayTable);
    s.select(kDaySlot);

    for (const DayRate &d : days_) {
        QList<QStandardItem *> items{new QStandardItem(QString::number(d.no)),
                                     new QStandardItem(d.tdate.toString(QStringLiteral("yyyy.MM.dd"))),
                                     new QStandardItem(rateText(d.w1ave)), new QStandardItem(rateText(d.c1ave))};
        for (QStandardItem *i : items)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model_->appendRow(items);
    }

    const std::vector<double> water = waterOf(days_);
    const std::vector<double> cement = cementOf(days_);
    // The chart texts are stored as part of the display, so printCharts() just has to open the
    // print form. Water goes to the table waterChartTable() names, cement to XRGRAPH1.
    writeChart(waterChartTable(), dong1GraphText(water));
    showStats("W", seriesStats(water));
    charts_->water = screenChart(water, kWaterBandTop);
    writeChart(QStringLiteral("XRGRAPH1"), dong1GraphText(cement));
    showStats("C", seriesStats(cement));
    charts_->cement = screenChart(cement, kCementBandTop);
    charts_->update();

    grid_->setCurrentIndex(model_->index(0, 0));
    highlightRow(0);
    grid_->setFocus();
}

void DongLoadForm::printCharts()
{
    const auto *count = findChild<QLineEdit *>(QStringLiteral("w데이타개수"));
    if (days_.empty() || count->text().toInt() == 0) {
        tell(kNoData);
        return;
    }
    shell::openFormOver(QStringLiteral("동하중인쇄"), this);
}

// Recomputes the mix behind the highlighted day. The first batch of that date in the batch table
// supplies the code through its sno; later batches of the day are not looked at. An empty run
// comes back when no day is highlighted or no code is found.
mix::SpecifiedMixRun DongLoadForm::화면계산표시()
{
    shell::PubVar &g = pv();
    // Position 1 gives row 0; a position of 0 gives -1, which the range test turns away.
    const qsizetype row = g.현레코드위치.integer() - 1;
    if (row < 0 || row >= qsizetype(days_.size()))
        return {};
    const QDate day = days_[size_t(row)].tdate;
    store::Session &s = shell::session();
    double code = 0;
    store::Cursor batches(s.databasePtr(kBatchTable), kBatchTable);
    for (bool at = batches.first(); at; at = batches.next())
        if (batches.value(u"date").toDate() == day) {
            code = batches.number(u"sno");
            break;
        }
    if (code == 0)
        return {};
    QString series = text::trimBoth(g.mmsx.text());
    // A blank series counts as series "1".
    if (series.isEmpty())
        series = QStringLiteral("1");
    mix::SpecifiedMixRun run = mix::recomputeSpecifiedMix(series, code, mix::conmixLogPath(), this);
    s.select(kDaySlot);
    return run;
}

// Builds the chart pairs that 그래프인쇄표시() writes out, water at index 0 and cement at index 1. Both
// take the daily rates, their moving ranges and the same coefficient.
void DongLoadForm::그래프작성()
{
    const std::vector<double> water = waterOf(days_), cement = cementOf(days_);
    xr_[0] = xrChart(water, movingRanges(water), kMovingRangeCoefficient);
    xr_[1] = xrChart(cement, movingRanges(cement), kMovingRangeCoefficient);
}

// Puts the first page of the X and R charts into the chart tables and opens the print form. The
// water and cement tables are the ones display() fills, so its texts return with its next run. The
// range text is written for water.
void DongLoadForm::그래프인쇄표시()
{
    if (days_.empty()) {
        tell(kNoData);
        return;
    }
    그래프작성();
    writeChart(waterChartTable(), xr_[0].pages.front().xText);
    writeChart(QStringLiteral("RGRAPH"), xr_[0].pages.front().rText);
    writeChart(QStringLiteral("XRGRAPH1"), xr_[1].pages.front().xText);
    shell::openFormOver(QStringLiteral("동하중인쇄"), this);
}

// Switches just the screen chart to the moving ranges of water. Statistics, grid and chart tables
// stay as they are, and the next display() draws the daily rates again.
void DongLoadForm::w2오차표시()
{
    charts_->water = screenChart(movingRanges(waterOf(days_)), kWaterBandTop);
    charts_->update();
}

void DongLoadForm::c2오차표시()
{
    charts_->cement = screenChart(movingRanges(cementOf(days_)), kCementBandTop);
    charts_->update();
}

void DongLoadForm::closeEvent(QCloseEvent *event)
{
    // A window can get more than one close event; closed_ lets the clean-up run once, so a later
    // event does not blank a finame set by another form.
    if (!closed_) {
        closed_ = true;
        pv().finame = QString();
        store::Session &s = shell::session();
        // Slot 1 is closed only if it still holds the day table, since another table may have been
        // opened there meanwhile.
        if (s.isOpen(kDaySlot) && s.slot(kDaySlot).alias().compare(kDayTable, Qt::CaseInsensitive) == 0)
            s.close(kDaySlot);
    }
    ui::RibbonWindow::closeEvent(event);
}

// Both names open the same class and differ in the line number passed. The four chart tables are
// registered for printing here, and the assignment to chartGraphPrinter() installs
// printXrChartPages as the routine that prints the chart pages.
void registerDongLoadForms()
{
    shell::setFormFactory(QStringLiteral("동하중관리"), [](QWidget *parent) { return new DongLoadForm(1, parent); });
    shell::setFormFactory(QStringLiteral("동하중관리2"), [](QWidget *parent) { return new DongLoadForm(2, parent); });
    for (const char *chart : {"XRGRAPH", "XRGRAPH1", "RGRAPH", "slGRAPH"})
        printing::registerChartTable(QString::fromUtf8(chart));
    printing::chartGraphPrinter() = printXrChartPages;
}

}  // namespace vmz::weighing
