/*
 * Keeps one document for each truck load and sets the load's set, weighed and actual quantities
 * against each other, then analyses the stored documents of a period by W/C and mean strength.
 * compute() sends the current document and its mix through siteRecompute and writes back the
 * deviations and ratios; the refreshed signal then runs wc분석, which gathers the period's points,
 * fills the report variables and hands them to drawChart. The second page is another way in: a
 * chosen register row loads plant batches into work tables, and importLine turns the ticked ones
 * into a new document. The steps share the document cursor, the register row last chosen and the
 * session's work areas, so code that opens or walks another table selects kWorkSlot again
 * afterwards. The panel's steps depend on their order: register read, row chosen, batches ticked,
 * import.
 */
#include "concrete/WsachkForm.h"

#include "concrete/form_parts.h"
#include "documents/BatchPage.h"
#include "documents/DateField.h"
#include "documents/DocumentGridModel.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/shipment_input.h"
#include "documents/shipment_source.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/visible_name.h"
#include "shell/pub_var.h"
#include "shell/scratch_tables.h"

#include <QButtonGroup>
#include <QChartView>
#include <QDir>
#include <QLineSeries>
#include <QValueAxis>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

// Top of the button row in pixels. The pages end 8 above it and the number list is 70 shorter than
// it, so moving this one value moves the buttons and resizes both.
constexpr int kButtonRow = 772;
constexpr int kChartSlot = 8;
const QString kChartTable = QStringLiteral("WSACHK1");

QString n(int i)
{
    return QString::number(i);
}

// The constructor calls this twice, once for the base class and once for the column list of the
// ticking model, so the number column is described in a single place.
documents::FormSpec wsachkSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("wsachk");
    spec.caption = QStringLiteral("현장W/C비및 할증계수분석");
    spec.title = QStringLiteral("현장W/C비및 할증계수분석");
    spec.검사종류 = 2;
    spec.prt_jong = 2;
    spec.mde_use = 1;
    // One row is one truck load: a number names one row although the print lists the period.
    spec.oneRowPerNumber = true;
    spec.datesFromNumber = false;
    spec.lotFromNumber = false;
    spec.errorGuard = false;
    spec.quickPrint = false;
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 120}};
    spec.highlightRow = true;
    spec.newCaption = QStringLiteral("추가");
    spec.topOffset = 0;
    return spec;
}

// A slot's row of the block: caption and the picture of its set, weighed and actual boxes.
struct SlotRow {
    const char *caption;
    // The digits after the point in the mask go with the decimals below: 9999.9 with 1, 99.99 with
    // 2. Change the two together, since the mask governs typing and the decimals govern the value
    // shown.
    const char *mask;
    int decimals;
};
// The order is tied to the stored data. Row k - 1 captions the fields su, si, ar and PA numbered k
// and the boxes si, ge, at, er, ep and hu numbered k, so G1 is slot 1, W1 slot 9 and AD1 slot 11.
// Moving a row would put another caption on figures already saved, and buildBlock counts on slots
// from 11 up being the two-decimal ones.
constexpr SlotRow kSlotRows[kSiteSlots] = {
    {"G1", "9999", 0},      {"G2", "9999", 0},     {"S1", "9999", 0},   {"S2", "9999", 0},   {"S3", "9999", 0},
    {"C1", "9999", 0},      {"C2", "9999", 0},     {"C3", "9999", 0},   {"W1", "9999.9", 1}, {"W2", "999.9", 1},
    {"AD1", "99.99", 2},    {"AD2", "99.99", 2},   {"AD3", "99.99", 2},
};

// The register list's columns: header, field of the register row.
constexpr const char *kRegisterColumns[][2] = {
    {"서류번호", "docuno"}, {"거래처", "saho"},  {"현장", "hyun"},   {"종류", "msx"},     {"코드", "sno"},
    {"규격", "type"},       {"채취일", "cdate"}, {"차번", "cno"},    {"기사", "name"},    {"시간", "time"},
    {"스럼", "slump"},      {"루베", "lube"},    {"콘온도", "condo"}, {"기온", "aondo"},   {"공기량", "cair"},
    {"강도1", "str281"},    {"강도2", "str282"}, {"강도3", "str283"}, {"평균", "str28"},   {"개수", "sinum"},
    {"위치", "posi"},       {"비고", "remk"},    {"채취자", "cman"}};

// The batch lists' columns.
QList<documents::PlantColumn> batchColumns()
{
    return {{QStringLiteral("선택"), QStringLiteral("chk"), 30}, {QStringLiteral("일자"), QStringLiteral("date"), 80},
            {QStringLiteral("시간"), QStringLiteral("time"), 45},  {QStringLiteral("종류"), QStringLiteral("msx"), 40},
            {QStringLiteral("코드"), QStringLiteral("sno"), 45},   {QStringLiteral("규격"), QStringLiteral("type"), 100},
            {QStringLiteral("차번"), QStringLiteral("cno"), 50},   {QStringLiteral("루베"), QStringLiteral("m3"), 45}};
}

// The work tables of the lists: plant 1 weighed, plant 1 set values, plant 2 weighed, and
// the table slots they are open in while listed.
const QString kLine1Table = QStringLiteral("tbp21_data");
const QString kLine1SetTable = QStringLiteral("tbp122_data");
const QString kLine2Table = QStringLiteral("tbp22_data");
constexpr int kLineSlots[2] = {81, 82};

// The document column: each number behind a tick box showing the document's chk. A click on
// the tick goes to `ticked` with the row and the new state; the model itself writes nothing.
class TickedNumbers : public documents::DocumentGridModel {
public:
    explicit TickedNumbers(std::function<void(int row, bool on)> ticked) : ticked_(std::move(ticked)) {}

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Qt's item delegate turns a click on the box into setData only when the item carries this
        // flag; without it the tick would be drawn but could not be changed.
        return DocumentGridModel::flags(index) | Qt::ItemIsUserCheckable;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::CheckStateRole)
            return DocumentGridModel::data(index, role);
        // A view may ask while no cursor is bound or for a row past its end; an empty answer then
        // draws no tick box at all, which differs from an unticked one.
        if (!index.isValid() || !cursor() || index.row() >= cursor()->count())
            return {};
        // The row of the view is turned into a record number first and the value is read by that
        // number, so the tick comes from the document of the painted row and not from the current
        // one.
        return cursor()->valueOf(cursor()->recnoAt(index.row()), u"chk").toBool() ? Qt::Checked : Qt::Unchecked;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::CheckStateRole || !index.isValid() || !cursor() || index.row() >= cursor()->count())
            return false;
        // Qt passes the new state as a number, 2 for checked and 0 for unchecked. The callback
        // does the writing, the saving and the repainting of the row; returning true only tells
        // the view that the click was taken.
        ticked_(index.row(), value.toInt() == Qt::Checked);
        return true;
    }

private:
    std::function<void(int, bool)> ticked_;
};

// Whether the chart's slot holds this form's chart table (and not a table another form put there).
bool holdsChartTable(store::Session &s)
{
    return s.isOpen(kChartSlot) && s.slot(kChartSlot).alias().compare(kChartTable, Qt::CaseInsensitive) == 0;
}

// The chart's points into rows 1 to N of this running copy's chart table (rows past N stay
// from a longer earlier chart) and its data text into gen1 of the first row; the table is
// left on its first row. A year's chart is some ten thousand rows, nearly all of them the
// same from one save to the next: only the rows that differ are written, in one transaction,
// against what `seen` kept of the table (read again once anything else has written it). A
// write that fails leaves the table as it was; the next drawing writes what still differs.
void storeChartRows(store::Cursor &rows, const SiteChart &chart, SiteChartRowsSeen &seen)
{
    store::Database &db = rows.database();
    store::Backend &b = db.backend();
    const store::TableDef &def = rows.definition();
    const FieldDef &wcField = *def.field(u"wc"), &rrField = *def.field(u"rr"), &textField = *def.field(u"gen1");
    // The kept copy counts only for the same database with both version counters unmoved. One
    // difference drops it whole, because record numbers and values are used by position below and
    // a partly stale copy would send a change to the wrong row.
    if (seen.database != &db || seen.local != db.localVersion() || seen.data != db.dataVersion()) {
        seen = {};
        const QString table = b.tableRef(store::quoted(rows.tableName()));
        // Sorted by record number and without deleted rows, so position i in the kept lists stands
        // for chart point i. The later comparison and the updates rely on this pairing.
        auto read = b.prepare(QStringLiteral("SELECT _recno, wc, rr FROM %1 WHERE _deleted = 0 ORDER BY _recno").arg(table));
        while (read->step()) {
            seen.recnos.push_back(read->column(0).toLongLong());
            seen.values.emplace_back(read->column(1), read->column(2));
        }
        // The text is read apart from the numbers and for the first row alone, since that is the
        // one row that carries it.
        if (!seen.recnos.empty()) {
            read = b.prepare(QStringLiteral("SELECT gen1 FROM %1 WHERE _recno = ?").arg(table));
            read->bind(1, seen.recnos.front());
            if (read->step())
                seen.text = read->column(0);
        }
        seen.database = &db;
        seen.local = db.localVersion();
        seen.data = db.dataVersion();
    }
    // Compares as numbers, whatever type the database hands back. A missing old value never counts
    // as equal, not even to 0, so such a row is written.
    const auto same = [](const QVariant &was, const QVariant &now) {
        return was.isValid() && !was.isNull() && was.toDouble() == now.toDouble();
    };
    struct Change {
        size_t row;
        QVariant wc, rr;
    };
    std::vector<Change> changed;
    QList<QVariantList> added;
    // Points within the length of the kept table are compared and those past it are appended. With
    // 3 rows kept and 5 points, points 0 to 2 are checked for changes and points 3 and 4 become
    // new rows.
    for (qsizetype i = 0; i < chart.points.size(); ++i) {
        // Both values are first brought to the form of their columns, wc with two decimals and rr
        // with one. The comparison is then between stored forms, not between a stored value and a
        // raw computed one.
        const QVariant wc = wcField.normalize(chart.points[i].wc), rr = rrField.normalize(chart.points[i].rr);
        if (size_t(i) >= seen.values.size())
            added.append({wc, rr});
        else if (!same(seen.values[size_t(i)].first, wc) || !same(seen.values[size_t(i)].second, rr))
            changed.push_back({size_t(i), wc, rr});
    }
    const QString text = QString::fromLatin1(chart.dataText);
    // An empty table counts as changed text, so the early return below cannot skip its first
    // filling.
    const bool textChanged = seen.recnos.empty() || !seen.text.isValid() || seen.text.toString() != text;
    // With nothing to write no transaction is begun. The cursor is still put on the first row,
    // which is the state promised on every way out.
    if (changed.empty() && added.isEmpty() && !textChanged) {
        rows.first();
        return;
    }
    try {
        db.writeTransaction([&] {
            size_t next = 0;
            // The callback hands over one changed row at a time and ends the run by returning
            // false. The changes were collected in point order, so the record numbers go up from
            // one call to the next.
            db.updateRows(rows.tableName(), {wcField.name, rrField.name}, [&](qint64 &recno, QVariantList &values) {
                if (next == changed.size())
                    return false;
                recno = seen.recnos[changed[next].row];
                values = {changed[next].wc, changed[next].rr};
                ++next;
                return true;
            });
            qsizetype at = 0;
            // Same protocol as the update above: a row per call, then false at the end. Each row
            // must hold its values in the order of the field list, wc, rr and then the text.
            db.appendRows(rows.tableName(), {wcField, rrField, textField}, [&](QVariantList &row) {
                if (at == added.size())
                    return false;
                // An empty table's first row carries the text.
                row = added[at];
                row << (at == 0 && seen.recnos.empty() ? QVariant(text) : QVariant());
                ++at;
                return true;
            });
            // Only for a table that already had rows; in an empty one the text went in with the
            // first appended row.
            if (textChanged && !seen.recnos.empty()) {
                bool once = true;
                db.updateRows(rows.tableName(), {textField.name}, [&](qint64 &recno, QVariantList &values) {
                    recno = seen.recnos.front();
                    values = {text};
                    // The exchange returns true on the first call and leaves false behind, so
                    // exactly one row is updated and the second call ends the run.
                    return std::exchange(once, false);
                });
            }
        });
        // When no row was added, the record numbers in hand still hold, so the kept copy is
        // brought up to date in place. The version counters are taken after the write; taken
        // before it, this write itself would make the copy look stale and force a full read at the
        // next drawing.
        if (added.isEmpty()) {
            for (const Change &c : changed)
                seen.values[c.row] = {c.wc, c.rr};
            seen.text = text;
            seen.local = db.localVersion();
            seen.data = db.dataVersion();
        } else {
            seen = {};  // the added rows' record numbers are read with the table next time
        }
    } catch (const store::StoreError &) {
        // The chart shows the points all the same; its table is this copy's own working copy.
        seen = {};
    }
    // The rows were written through the database and not through this cursor, so it has to be
    // refreshed before it is placed on the first row. This also runs after a failed write.
    rows.refresh();
    rows.first();
}

const QStringList &reportNames()
{
    // wc분석 fills these names, apart from ANA_PAN, which openAuxiliaryTables and clearResults set.
    // A new report figure has to be added here as well, since declareReportVariables declares from
    // this list.
    static const QStringList names = {"AVR", "ST_DEV", "V", "HAL1", "HAL2", "v_wc1", "ANA_PAN"};
    return names;
}

}  // namespace

store::TableDef wsachkTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("cdate"),           FieldDef::date("tdate"),
                      FieldDef::character("tno", 20),    FieldDef::character("lot", 20),    FieldDef::character("nap_code", 4),
                      FieldDef::character("nap", 40),    FieldDef::character("m_code", 3),  FieldDef::character("man", 20),
                      FieldDef::character("cman", 20),   FieldDef::character("msx", 3),     FieldDef::numeric("sno", 4),
                      FieldDef::character("type", 20),   FieldDef::character("time", 4),    FieldDef::character("cno", 10),
                      FieldDef::numeric("m3", 6, 2),     FieldDef::numeric("sl", 5, 1),
                      FieldDef::logical("chk", 2)};
    // The three strengths and their mean. strengthLeft writes xave from the other three, and the
    // period analysis takes only documents where it is above zero.
    for (const char *name : {"s281", "s282", "s283", "xave"})
        f << FieldDef::numeric(name, 5, 1);
    for (const char *name : {"pyo", "ipa", "ps1", "ps2", "ps3", "pg1", "pg2", "pg3", "pg4", "hon"})
        f << FieldDef::numeric(name, 5, 1);
    // Gives the nine names g1s1, g1s2, g1s3, g2s1 and so on up to g3s3.
    for (int g = 1; g <= 3; ++g)
        for (int s = 1; s <= 3; ++s)
            f << FieldDef::numeric(QStringLiteral("g%1s%2").arg(g).arg(s), 5, 1);
    // Here the s number comes first in the name though g is the outer loop: s1g1, s2g1, s3g1, s1g2
    // and so on up to s3g4, twelve fields in all.
    for (int g = 1; g <= 4; ++g)
        for (int s = 1; s <= 3; ++s)
            f << FieldDef::numeric(QStringLiteral("s%1g%2").arg(s).arg(g), 5, 1);
    // Four fields for each slot: su and si go into the recompute, ar is typed in the last column
    // of the block, and PA takes the percent deviation that compute() writes.
    for (int k = 1; k <= kSiteSlots; ++k)
        f << FieldDef::numeric(QStringLiteral("su") + n(k), 9, 2) << FieldDef::numeric(QStringLiteral("si") + n(k), 9, 2)
          << FieldDef::numeric(QStringLiteral("ar") + n(k), 6, 2) << FieldDef::numeric(QStringLiteral("PA") + n(k), 8, 2);
    // compute() writes all four: wc1 and sa1 come from the load, wc2 and sa2 from the document's
    // mix. wc1 is the one the period analysis selects by.
    for (const char *name : {"wc1", "sa1", "wc2", "sa2"})
        f << FieldDef::numeric(name, 5, 1);
    // The period analysis reads the documents of a period through the index of this order.
    return documents::testTable(QStringLiteral("WSACHK"), f,
                                {store::Order::byFields({QStringLiteral("cdate")}, false, QStringLiteral("wsachk_cdate"))});
}

void ensureWsachkTable(store::Database &database)
{
    database.ensureTable(wsachkTableDef());
}

WsachkForm::WsachkForm(store::Session &session, QWidget *parent) : documents::TestForm(wsachkSpec(), session, parent)
{
    pages_ = new QTabWidget(body());
    pages_->setObjectName(QStringLiteral("페이지"));
    pages_->setGeometry(0, 0, 1430, kButtonRow - 8);
    auto *page1 = new QWidget;
    page1->setObjectName(QStringLiteral("Page1"));
    auto *page2 = new QWidget;
    page2->setObjectName(QStringLiteral("Page2"));
    pages_->addTab(page1, QStringLiteral("데이타표시"));
    pages_->addTab(page2, QStringLiteral("판넬데이타"));
    // The base class made the number list; it is moved onto the first page so that it disappears
    // with that page when the panel is shown.
    grid()->setParent(page1);
    grid()->setGeometry(8, 8, 170, kButtonRow - 70);
    // The standard list model is replaced by the one with tick boxes. Its callback leads to
    // documentTicked, which makes the ticked document current before writing to it.
    documents::GridSetup numbers;
    numbers.columns = wsachkSpec().gridColumns;
    numbers.model = new TickedNumbers([this](int row, bool on) { documentTicked(row, on); });
    setGridSetup(std::move(numbers));

    buildHeader(page1);
    buildBlock(page1);
    buildRight(page1);
    buildPanel(page2);

    placeBaseControls(*this, kButtonRow);
    resize(1440, height());
    // Set a second time, after the base controls have been placed and the form widened, so that
    // the list surely ends up at its own position in the page.
    grid()->setGeometry(8, 8, 170, kButtonRow - 70);
    if (auto *notice = findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(600, kButtonRow + 4);
    if (auto *add = findChild<QPushButton *>(QStringLiteral("입력")))
        add->setToolTip(QStringLiteral("여기를 누르면 신규서류가 작성 됩니다"));

    // Going back to the data page recomputes the document. Going to the panel page takes the start
    // of the period as sampling date, and this must come before the register is read, because the
    // read picks its month from that box.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) {
            화면계산표시();
            return;
        }
        dpk1_->setDateValue(start_->dateValue());
        공시체대장읽기();
        registerGrid_->setFocus();
    });
    // The period follows every recompute, on what it has just saved; the panel page shows the
    // document and takes its sampling month.
    connect(this, &TestForm::refreshed, this, [this] {
        // Stands before the row test, so the period is analysed even when no document is current;
        // only the panel boxes below need one.
        wc분석();
        store::Cursor &d = table();
        if (!d.onRow())
            return;
        // Paired by position with the boxes in shown_, in the order buildPanel creates them. A
        // field added or moved here needs the same change there.
        const char *fields[] = {"msx", "sno", "type", "cno", "time"};
        for (int i = 0; i < shown_.size(); ++i)
            shown_[i]->setText(text::trimBoth(d.text(QString::fromUtf8(fields[i]))));
        // The panel takes the sampling date of a document chosen after opening; the one shown
        // at opening leaves it on today.
        const bool chosen = panelRecno_ && *panelRecno_ != d.recno();
        // Renewed only after the comparison above. It is empty after opening, so the first
        // document shown merely sets it, and the next one with another record number moves the
        // sampling date.
        panelRecno_ = d.recno();
        if (chosen && d.date(u"cdate").isValid())
            dpk1_->setDateValue(d.date(u"cdate"));
    });
}

void WsachkForm::buildHeader(QWidget *page)
{
    const int x = 190;
    const auto row = [](int line) { return 8 + line * kLine; };
    caption(QStringLiteral("서류 번호"), QRect(x, row(0), 70, 24), page);
    // A number typed over the document's own (one no other document holds) is saved at once
    // through the locked save; the grid then takes the focus, the number changed or not.
    BoxBinding number = BoxBinding::documentNumber();
    // As an action box it runs the trigger below when left, in place of what a box of this binding
    // does by itself.
    number.kind = documents::BoxKind::Action;
    number.trigger = [this] {
        if (text::trimBoth(table().text(u"docuno")) != pv().ddocuno.text())
            s_save();
        grid()->setFocus();
    };
    // Remembers the number the document had when the box was entered. The trigger compares with it
    // on leaving, and without this copy it could not tell a retyped number from an untouched one.
    number.onClick = [this] { pv().ddocuno = text::trimBoth(table().text(u"docuno")); };
    bind(number, page)->setGeometry(x + 74, row(0), 120, 24);
    caption(QStringLiteral("로트번호"), QRect(x, row(1), 70, 24), page);
    bind(BoxBinding::plain(QStringLiteral("tno")).named(QStringLiteral("Ribbontextbox49")), page)
        ->setGeometry(x + 74, row(1), 120, 24);
    caption(QStringLiteral("로트크기"), QRect(x, row(2), 70, 24), page);
    bind(BoxBinding::plain(QStringLiteral("lot")).named(QStringLiteral("Ribbontextbox50")), page)
        ->setGeometry(x + 74, row(2), 120, 24);
    caption(QStringLiteral("시험일자"), QRect(x + 210, row(0), 70, 24), page);
    (new documents::DateField(documents::DateClass::시험일자, *this, QStringLiteral("*"), {}, page))
        ->setGeometry(x + 284, row(0), 120, 24);
    caption(QStringLiteral("㎥"), QRect(x + 210, row(1), 70, 24), page);
    // The mask admits one digit before the point, so 9.99 is the largest volume that can be typed,
    // although the column itself is wider. A volume of zero stops the recompute in mayRecompute.
    QWidget *volume =
        bind(BoxBinding::input(QStringLiteral("m3")).named(QStringLiteral("M3")).withMask(QStringLiteral("9.99")).withoutSign(), page);
    volume->setGeometry(x + 284, row(1), 80, 24);
    // Its caption is its unit alone: a message names what it holds.
    ui::setVisibleName(volume, QStringLiteral("용량(㎥)"));
    caption(QStringLiteral("SLMP"), QRect(x + 210, row(2), 70, 24), page);
    // Bound to no field; compute() fills it by its name from the stored sl.
    bind(BoxBinding::plain({}).named(QStringLiteral("슬럼프")), page)->setGeometry(x + 284, row(2), 80, 24);

    caption(QStringLiteral("현 장 명"), QRect(x, row(3), 70, 24), page);
    (new documents::HeaderPicker(documents::PickerClass::현장명, *this, page))->setGeometry(x + 74, row(3), 440, 24);
    caption(QStringLiteral("시 험 자"), QRect(x, row(4), 70, 24), page);
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this, page))->setGeometry(x + 74, row(4), 330, 24);
    caption(QStringLiteral("규 격 명"), QRect(x, row(5), 70, 24), page);
    auto *mix = new documents::MixSelector(*this, QStringLiteral("배합명2"), page);
    mix->setGeometry(x + 74, row(5), 440, 24);
}

void WsachkForm::buildBlock(QWidget *page)
{
    const int x = 190, top = 8 + 6 * kLine + 8;
    caption(QStringLiteral("실 계량값 분석"), QRect(x, top, 500, 24), page, Qt::AlignCenter);
    const int colX[] = {x + 44, x + 124, x + 204, x + 284, x + 354, x + 424};
    const struct {
        const char *caption, *tip;
    } heads[] = {{"설정", "시방배합량"},
                 {"계량", "슈퍼에 찍힌값"},
                 {"실재", "실재로 투입된 재료량"},
                 {"오차", "실 투입된 재료량과 시방배합관의 오차량"},
                 {"오차%", "실 투입된 재료량과 시방배합관의 오차율"},
                 {"허용", nullptr}};
    const int widths[] = {76, 76, 76, 66, 66, 56};
    for (int c = 0; c < 6; ++c) {
        QLabel *head = caption(QString::fromUtf8(heads[c].caption), QRect(colX[c], top + kLine, widths[c], 24), page,
                               Qt::AlignCenter);
        if (heads[c].tip)
            head->setToolTip(QString::fromUtf8(heads[c].tip));
    }
    // Builds a box that belongs to no field. compute() finds it by name and writes to it, so the
    // names given below are the link between the block and the recompute; an empty mask means none
    // is set.
    const auto shown = [&](const QString &name, const QString &mask, int decimals) {
        BoxBinding b = BoxBinding::result({}).named(name).withDecimals(decimals);
        if (!mask.isEmpty())
            b.withMask(mask);
        return bind(b, page);
    };
    for (int k = 1; k <= kSiteSlots; ++k) {
        const SlotRow &r = kSlotRows[k - 1];
        // Leaves room for the block's title and the column heads: slot 1 lies 56 pixels below top
        // and each further slot 24 lower. The ratio rows start from the same 24 pixel step.
        const int y = top + (k + 1) * 24 + 8;
        const QString mask = QString::fromUtf8(r.mask);
        caption(QString::fromUtf8(r.caption), QRect(x, y, 40, 22), page);
        // The box shares its name with the stored field si of this slot but is not bound to it. It
        // shows the set value returned by the recompute, whereas the stored field is one of the
        // inputs to that recompute.
        shown(QStringLiteral("si") + n(k), mask, r.decimals)->setGeometry(colX[0], y, 76, 22);
        // The weighed quantity is the plant's: leaving the box shows it again and recomputes.
        bind(BoxBinding::input({}).named(QStringLiteral("ge") + n(k)).withMask(mask).withDecimals(r.decimals).withoutSign(),
             page)
            ->setGeometry(colX[1], y, 76, 22);
        shown(QStringLiteral("at") + n(k), mask, r.decimals)->setGeometry(colX[2], y, 76, 22);
        shown(QStringLiteral("er") + n(k), k >= 11 ? QStringLiteral("999.99") : QString(), k >= 11 ? 2 : 0)
            ->setGeometry(colX[3], y, 66, 22);
        // Unlike its neighbours this box is bound to a stored field, PA, so the percentage is
        // saved with the document and can be shown without a recompute.
        bind(BoxBinding::result(QStringLiteral("PA") + n(k)).named(QStringLiteral("ep") + n(k)).withDecimals(2), page)
            ->setGeometry(colX[4], y, 66, 22);
        // The allowed deviation is plain typed data; compute() in this form neither reads nor
        // writes it.
        bind(BoxBinding::plain(QStringLiteral("ar") + n(k)).named(QStringLiteral("hu") + n(k)).withoutSign(), page)
            ->setGeometry(colX[5], y, 56, 22);
    }
    const int ry = top + (kSiteSlots + 2) * 24 + 12;
    const struct {
        const char *caption;
        const char *boxes[3];
        const char *masks[3];
        int decimals[3];
    } ratios[] = {{"S/A", {"sisa", "gesa", "atsa"}, {"99.9", "999.9", "999.99"}, {1, 1, 2}},
                  {"W/C", {"siwc", "gewc", "atwc"}, {"99.9", "99.9", "999.9"}, {1, 1, 1}}};
    for (int r = 0; r < 2; ++r) {
        const int y = ry + r * 24;
        caption(QString::fromUtf8(ratios[r].caption), QRect(x, y, 40, 22), page);
        for (int c = 0; c < 3; ++c)
            shown(QString::fromUtf8(ratios[r].boxes[c]), {}, ratios[r].decimals[c])->setGeometry(colX[c], y, 76, 22);
    }
}

void WsachkForm::buildRight(QWidget *page)
{
    const int x = 720, top = 8;
    caption(QStringLiteral("28일 강도값입력"), QRect(x, top, 300, 24), page, Qt::AlignCenter);
    for (int i = 1; i <= 3; ++i) {
        const int bx = x + (i - 1) * 100;
        caption(QStringLiteral("28강도"), QRect(bx, top + kLine, 44, 24), page);
        BoxBinding b = BoxBinding::input(QStringLiteral("s28") + n(i)).named(QStringLiteral("X") + n(i));
        b.withMask(QStringLiteral("999.9")).withoutSign();
        // Turned from an input box into an action box, so leaving it runs strengthLeft, which
        // forms the mean and saves, and not the handling of an ordinary input box.
        b.kind = documents::BoxKind::Action;
        b.trigger = [this] { strengthLeft(); };
        bind(b, page)->setGeometry(bx + 46, top + kLine, 50, 24);
    }
    caption(QStringLiteral("생산시적용된 S1표면수"), QRect(x + 320, top, 200, 24), page);
    const struct {
        const char *label, *name, *field;
    } moist[] = {{"S1", "Embossedfield1", "pyo"}, {"S2", "Embossedfield2", "ipa"}};
    for (int i = 0; i < 2; ++i) {
        const int bx = x + 320 + i * 110;
        caption(QString::fromUtf8(moist[i].label), QRect(bx, top + kLine, 24, 24), page);
        bind(BoxBinding::input(QString::fromUtf8(moist[i].field)).named(QString::fromUtf8(moist[i].name)).withMask(
                 QStringLiteral("99.9")),
             page)
            ->setGeometry(bx + 26, top + kLine, 56, 24);
        caption(QStringLiteral("%"), QRect(bx + 84, top + kLine, 20, 24), page);
    }

    // The button ids are what correction() reads: 2 corrects by moisture, anything else by slump.
    // New options need an id and a case there.
    op_ = new QButtonGroup(this);
    const char *options[] = {"슬럼프로 보정", "표면수로 보정"};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QRadioButton(QString::fromUtf8(options[i]), page);
        b->setObjectName(QStringLiteral("op") + n(i + 1));
        b->setGeometry(x + i * 150, top + 2 * kLine + 8, 140, 24);
        op_->addButton(b, i + 1);
    }
    op_->button(1)->setChecked(true);
    // idClicked reports clicks by the user only, so checking the default button in code starts no
    // recompute while the form is still being built.
    connect(op_, &QButtonGroup::idClicked, this, [this] { 화면계산표시(); });

    const int ty = top + 3 * kLine + 16;
    caption(QStringLiteral("골재 표면수및 입도율값 입력(%)"), QRect(x, ty, 400, 24), page);
    tabs_ = new QTabWidget(page);
    tabs_->setObjectName(QStringLiteral("입도탭"));
    tabs_->setGeometry(x, ty + 26, 690, 250);
    const char *tabs[][2] = {{"A:S1", "s1page"}, {"B:S2", "s2page"}, {"C:S3", "s3page"}, {"D:G1", "g1page"},
                             {"E:G2", "g2page"}, {"F:G3", "g3page"}, {"G:G4", "g4page"}, {"H:G5", "g5page"}};
    for (const auto &t : tabs) {
        const QString cls = QString::fromUtf8(t[1]);
        // The page is made by the registry when a class of that name is registered there.
        // Otherwise a bare page with the same object name takes its place, so the number and order
        // of the tabs stay the same.
        QWidget *p = ui::RibbonPageRegistry::has(cls) ? ui::RibbonPageRegistry::create(cls, tabs_) : nullptr;
        if (!p) {
            p = new QWidget(tabs_);
            p->setObjectName(cls);
        }
        // The ampersand makes the first letter the tab's shortcut: "A:S1" answers to Alt+A.
        tabs_->addTab(p, u'&' + QString::fromUtf8(t[0]));
    }

    // The period of the analysis and of the printed rows.
    const int py = ty + 290;
    caption(QStringLiteral("인쇄범위"), QRect(x, py, 200, 24), page);
    caption(QStringLiteral("시작일자"), QRect(x, py + kLine, 70, 24), page);
    start_ = new documents::DateBox(page);
    start_->setObjectName(QStringLiteral("Text7"));
    start_->setGeometry(x + 72, py + kLine, 120, 24);
    caption(QStringLiteral("종료일자"), QRect(x + 210, py + kLine, 70, 24), page);
    end_ = new documents::DateBox(page);
    end_->setObjectName(QStringLiteral("Text22"));
    end_->setToolTip(QStringLiteral("마우스를 다블클릭 하거나 엔터키를 치십시오!!!"));
    end_->setGeometry(x + 282, py + kLine, 120, 24);
    // A double click on a period box copies its date into the period, without a recompute.
    for (documents::DateBox *box : {start_, end_})
        if (auto *edit = box->findChild<QLineEdit *>())
            edit->installEventFilter(this);
    // Leaving the start date only stores it. Leaving the end date stores it and recomputes, so a
    // period typed from left to right is analysed once, when it is complete.
    connect(start_, &QDateEdit::editingFinished, this, [this] { pv().start_date = QVariant(periodDate(start_)); });
    connect(end_, &QDateEdit::editingFinished, this, [this] {
        pv().end_date = QVariant(periodDate(end_));
        화면계산표시();
    });
    auto *calc = new QPushButton(QStringLiteral("계산"), page);
    calc->setObjectName(QStringLiteral("Command1"));
    calc->setGeometry(x + 420, py + kLine, 80, 26);
    // Runs the period analysis alone; the current document is not recomputed.
    connect(calc, &QPushButton::clicked, this, [this] { wc분석(); });
    QLabel *label = bindLabel(QStringLiteral("wc비"), {}, page);
    label->setGeometry(x, py + 2 * kLine + 4, 300, 24);
    // wc분석 looks this label up by its object name to show the fitted formula, so the name must not
    // change on one side only.
    QLabel *formula = bindLabel(QStringLiteral("wc비1"), {}, page);
    formula->setGeometry(x, py + 3 * kLine, 500, 24);

    // The chart shows; it takes no clicks or drags.
    auto *chart = new QChart;
    chart->legend()->hide();
    points_ = new QLineSeries(chart);
    points_->setPointsVisible(true);
    trend_ = new QLineSeries(chart);
    // Both series and both axes have to belong to the chart before attachAxis is called, or Qt
    // refuses the link; hence the series are added ahead of the axis loop.
    chart->addSeries(points_);
    chart->addSeries(trend_);
    for (Qt::Alignment side : {Qt::AlignBottom, Qt::AlignLeft}) {
        auto *axis = new QValueAxis(chart);
        // Dynamic ticks stand at fixed steps from an anchor that drawChart sets with the range.
        // With a major tick every 5 and 4 minor ticks between, the fine division is 5 / (4 + 1) =
        // 1 unit.
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickInterval(5);
        axis->setMinorTickCount(4);
        axis->setGridLineVisible(true);
        axis->setLabelFormat(QStringLiteral("%g"));
        chart->addAxis(axis, side);
        points_->attachAxis(axis);
        trend_->attachAxis(axis);
    }
    chartView_ = new QChartView(chart, page);
    chartView_->setObjectName(QStringLiteral("OleBoundControl1"));
    chartView_->setInteractive(false);
    chartView_->setEnabled(false);
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setGeometry(x, py + 4 * kLine, 690, 230);
}

void WsachkForm::buildPanel(QWidget *page)
{
    caption(QStringLiteral("채취 일자"), QRect(8, 8, 70, 24), page);
    dpk1_ = new documents::DateBox(page);
    dpk1_->setObjectName(QStringLiteral("Dpk1"));
    dpk1_->setGeometry(80, 8, 120, 24);
    auto *read = new QPushButton(QStringLiteral("스마트폰읽기"), page);
    read->setObjectName(QStringLiteral("Command3"));
    read->setGeometry(210, 6, 110, 28);
    connect(read, &QPushButton::clicked, this, [this] { 공시체대장읽기(); });
    bp_ = new QButtonGroup(this);
    for (int i = 1; i <= 2; ++i) {
        auto *b = new QRadioButton(QString::number(i) + QStringLiteral("호기"), page);
        b->setObjectName(QStringLiteral("bp") + n(i));
        b->setGeometry(340 + (i - 1) * 80, 8, 76, 24);
        bp_->addButton(b, i);
    }
    // The choice of line is read when a register row is chosen. Switching it does not load the
    // batches of the other line by itself; a row has to be chosen after it.
    bp_->button(1)->setChecked(true);
    caption(QStringLiteral("차번호"), QRect(520, 8, 50, 24), page);
    text1_ = new QLineEdit(page);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setGeometry(572, 8, 90, 24);
    caption(QStringLiteral("시간"), QRect(672, 8, 40, 24), page);
    text2_ = new QLineEdit(page);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setReadOnly(true);
    text2_->setGeometry(714, 8, 70, 24);

    // The document shown, for the register row it is matched with.
    caption(QStringLiteral("채취일자"), QRect(8, 40, 70, 24), page);
    (new documents::DateField(QStringLiteral("cdate"), QStringLiteral("일자"), *this, page))->setGeometry(80, 40, 120, 24);
    const struct {
        const char *caption, *name;
        int width;
    } shownBoxes[] = {{"종류", "종류", 60}, {"코드", "코드", 60}, {"규격", "규격명", 150}, {"차번", "차번호", 90}, {"시 간", "송장시간", 60}};
    int bx = 210;
    for (const auto &b : shownBoxes) {
        caption(QString::fromUtf8(b.caption), QRect(bx, 40, 40, 24), page);
        auto *box = new QLineEdit(page);
        box->setObjectName(QString::fromUtf8(b.name));
        box->setGeometry(bx + 42, 40, b.width, 24);
        shown_ << box;
        bx += 42 + b.width + 12;
    }

    register_ = new QStandardItemModel(0, int(std::size(kRegisterColumns)), this);
    for (int c = 0; c < int(std::size(kRegisterColumns)); ++c)
        register_->setHorizontalHeaderItem(c, new QStandardItem(QString::fromUtf8(kRegisterColumns[c][0])));
    registerGrid_ = new QTableView(page);
    registerGrid_->setObjectName(QStringLiteral("Grid1"));
    registerGrid_->setModel(register_);
    registerGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    registerGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Counted from 0 in kRegisterColumns, where 8 is "name". The column is only hidden: its value
    // is still read and kept in registerRows_. Inserting a column before it means changing this
    // number.
    registerGrid_->setColumnHidden(8, true);  // the driver
    registerGrid_->setGeometry(8, 72, 1410, 268);
    connect(registerGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { registerRowChosen(current.row()); });

    const char *heads[] = {"1호기 생산데이타", "2호기 생산데이타"};
    for (int i = 0; i < 2; ++i) {
        const int x = 8 + i * 710;
        caption(QString::fromUtf8(heads[i]), QRect(x, 348, 300, 24), page);
        batches_[i] = new documents::BatchRowsModel(this, batchColumns());
        batchGrid_[i] = new QTableView(page);
        batchGrid_[i]->setObjectName(QStringLiteral("Grid") + n(i + 2));
        batchGrid_[i]->setModel(batches_[i]);
        batchGrid_[i]->setGeometry(x, 374, 700, 300);
        auto *import = new QPushButton(QString::number(i + 1) + QStringLiteral("호기 데이타입력"), page);
        import->setObjectName(QStringLiteral("Command") + n(i + 1));
        import->setGeometry(x, 680, 160, 28);
        connect(import, &QPushButton::clicked, this, [this, i] { importLine(i + 1); });
    }
    // Between the two lines' buttons, in two lines where one does not hold it.
    QLabel *how = caption(QStringLiteral("위 공시체대장 시간에 해당 되는것을 선택 한 후  데이타입력 단추를 누르면 됩니다"),
                          QRect(176, 676, 536, 36), page);
    how->setWordWrap(true);
    // Why the lists stay empty when the quality server cannot be read.
    notice_ = caption({}, QRect(880, 682, 530, 24), page);
    notice_->setObjectName(QStringLiteral("품질서버안내"));
}

void WsachkForm::공시체대장읽기()
{
    // Clearing the selection reports an invalid current row, which registerRowChosen ignores
    // because its number is -1. The rows, the kept maps and the chosen row then go together, so
    // nothing can be imported from a register that is no longer listed.
    registerGrid_->selectionModel()->clear();
    register_->removeRows(0, register_->rowCount());
    registerRows_.clear();
    registerRow_ = -1;
    // An empty sampling date counts as today.
    QDate day = dpk1_->dateValue();
    if (!day.isValid())
        day = today();
    // The whole month of the date is listed. For 15 February the first bound is 1 February, and
    // the second is one month later less one day, which gives the 28th or 29th without a table of
    // month lengths.
    const QDate from(day.year(), day.month(), 1);
    // The columns are asked for in the order of kRegisterColumns, which lets the loop below match
    // values to names by position.
    QStringList fields;
    for (const auto &c : kRegisterColumns)
        fields << store::quoted(QString::fromUtf8(c[1]));
    store::QueryRows rows;
    try {
        rows = session().fetch(QStringLiteral("SELECT %1 FROM 공시체대장 WHERE _deleted = 0 AND 법인코드 = ? AND cdate >= ? "
                                              "AND cdate <= ? ORDER BY cdate, time")
                                   .arg(fields.join(u',')),
                               {pv().V_법인코드.text(), from, from.addMonths(1).addDays(-1)});
    } catch (const store::StoreError &) {
        return;  // no register in this installation: the list stays empty
    }
    for (const QVariantList &row : rows.rows) {
        QVariantMap fieldsOf;
        QList<QStandardItem *> items;
        for (int c = 0; c < int(std::size(kRegisterColumns)); ++c) {
            const QVariant v = row.value(c);
            fieldsOf.insert(QString::fromUtf8(kRegisterColumns[c][1]), v);
            // Only the text in the list is formatted; the map keeps the value as read, so the date
            // can later be used as a date to look up batches.
            const QString shown = v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("yyyy.MM.dd"))
                                                                  : v.toString().trimmed();
            items << new QStandardItem(shown);
        }
        // Appended in step with the model's rows, because a row number of the list is used
        // directly as an index here. Sorting the list on its own would break that pairing.
        registerRows_ << fieldsOf;
        register_->appendRow(items);
    }
}

QList<QVariantMap> WsachkForm::workRows(const QString &table)
{
    QList<QVariantMap> out;
    store::Session &s = session();
    const int slot = s.slotOf(table);
    // Slot 0 means the table is not open, as before a register row has been chosen. The caller
    // then gets an empty list, the same as for a table without rows.
    if (!slot)
        return out;
    store::Cursor &c = s.slot(slot);
    const QStringList names = c.definition().fieldNames();
    for (bool on = c.first(); on && !c.eof(); on = c.next()) {
        QVariantMap row;
        // Keys are lowered so that readers of the map need not know how the table's definition
        // spells its fields.
        for (const QString &name : names)
            row.insert(name.toLower(), c.value(name));
        out << row;
    }
    s.select(documents::kWorkSlot);
    return out;
}

void WsachkForm::registerRowChosen(int row)
{
    // Also catches the -1 reported when the list is cleared.
    if (row < 0 || row >= registerRows_.size())
        return;
    // Kept for importLine, which takes the site, the sampler, the slump and the strengths from
    // this row.
    registerRow_ = row;
    const QVariantMap &r = registerRows_[row];
    const int line = bp_->checkedId() == 2 ? 2 : 1;
    store::Session &s = session();
    for (const QString &table : {kLine1Table, kLine1SetTable, kLine2Table})
        if (const int open = s.slotOf(table))
            s.close(open);
    documents::BatchRowsModel *model = batches_[line - 1];
    model->bind(nullptr);
    const int handle = pv().nhnd1.integer();
    const QString corporation = pv().V_법인코드.text();
    const QDate day = r.value(QStringLiteral("cdate")).toDate();
    // Only the number at the start of the code is used, brought to its plain form, since the
    // register holds the code in a form of its own.
    const QString sno = text::plainNumber(text::leadingNumber(r.value(QStringLiteral("sno")).toString()));
    const QString cno = r.value(QStringLiteral("cno")).toString().trimmed();
    QList<QVariantMap> weighed, set;
    documents::PlantRead read = documents::readLoadBatches(handle, corporation, day, sno, cno, 1, line, &weighed);
    const QString folder = QDir::currentPath();
    if (line == 1) {
        if (read.ok())
            read = documents::readLoadBatches(handle, corporation, day, sno, cno, 2, 1, &set);
        if (!read.ok())
            weighed.clear();  // a load without its set values is not listed
        // Written even when the lists are empty, so the work tables always stand for the row just
        // chosen and never for the one before.
        documents::writeBatchWorkTable(s, folder, set, kLine1SetTable);
        s.open(83, kLine1SetTable, kLine1SetTable, kLine1SetTable)
            .setOrder(store::Order::byFields({QStringLiteral("time")}));
    }
    const QString table = line == 1 ? kLine1Table : kLine2Table;
    documents::writeBatchWorkTable(s, folder, weighed, table);
    store::Cursor &work = s.open(kLineSlots[line - 1], table, table, table);
    // Ordered by time, so the first row, shown in the two boxes above the list, is the earliest
    // batch found.
    work.setOrder(store::Order::byFields({QStringLiteral("time")}));
    s.select(documents::kWorkSlot);
    notice_->setText(read.notice);
    const bool found = work.first();
    text1_->setText(found ? work.text(u"cno").trimmed() : QString());
    text2_->setText(found ? work.text(u"time").trimmed() : QString());
    // The list is bound only when there is a row to show; otherwise it stays empty and the notice
    // set above gives the reader's message.
    if (found)
        model->bind(&work);
}

void WsachkForm::importLine(int line)
{
    const QString lineName = QString::number(line) + QStringLiteral("호기");
    documents::DocumentPrompter &prompt = documents::documentPrompter();
    const QList<QVariantMap> weighed = workRows(line == 1 ? kLine1Table : kLine2Table);
    const auto noData = [&] { prompt.inform(this, spec().caption, lineName + QStringLiteral(" 해당 데이타가 없습니다")); };
    // Two conditions, as the batches alone are not enough: reading the register again resets the
    // chosen row while the work tables may still be filled, and the document needs data from both.
    if (weighed.isEmpty() || registerRow_ < 0) {
        noData();
        return;
    }
    if (prompt.ask(this, QStringLiteral("입력"), lineName + QStringLiteral(" 생산 데이타를 입력 합니까?"),
                   documents::Answer::Yes)
        != documents::Answer::Yes)
        return;
    const QVariantMap &r = registerRows_[registerRow_];
    // Missing or non-numeric texts become 0 here. A strength not yet measured thus arrives as 0,
    // and a document whose mean stays at 0 is left out of the period analysis.
    const RegisterRow reg{r.value(QStringLiteral("hyun")).toString(), r.value(QStringLiteral("cman")).toString(),
                          r.value(QStringLiteral("slump")).toDouble(), r.value(QStringLiteral("str281")).toDouble(),
                          r.value(QStringLiteral("str282")).toDouble(), r.value(QStringLiteral("str283")).toDouble()};
    // Combines the ticked batches, the set values and the register row into the fields of one
    // document. It returns nothing when no batch was ticked, and this is reported in the same
    // words as missing data.
    const std::optional<QVariantMap> doc =
        siteImport(weighed, line == 1 ? workRows(kLine1SetTable) : QList<QVariantMap>{}, reg);
    if (!doc) {
        noData();  // nothing ticked
        return;
    }
    // Edits still open on the current document are saved first, because adding a document moves
    // the table away from it.
    s_save();
    const documents::InputResult added = documents::addImportedDocument(table(), doc->value(QStringLiteral("cdate")).toDate(), *doc);
    session().select(documents::kWorkSlot);
    switch (added.status) {
    case documents::InputResult::Status::Done:
        // The position of the new document is recorded before the list is rebuilt and the form
        // refreshed, so that both work from it.
        pv().현레코드위치 = double(table().recno());
        initGrid();
        refreshForm();
        prompt.inform(this, spec().caption, lineName + QStringLiteral(" 데이타 입력 완료!"));
        break;
    case documents::InputResult::Status::DayFull:
        prompt.inform(this, spec().caption, QStringLiteral("이 날짜의 서류번호가 99번까지 쓰여 더 추가할 수 없습니다."));
        break;
    default:
        prompt.inform(this, spec().caption, QStringLiteral("다른 곳에서 사용 중이어서 추가하지 못했습니다. 잠시 후 다시 하십시오."));
        break;
    }
}

void WsachkForm::declareReportVariables()
{
    for (const QString &name : reportNames())
        declareReportVariable(name);
    // compute() fills this from index 1, one element for each slot, with the actual quantities;
    // the elements after the last slot are not written by this form.
    pv().declareArray(QStringLiteral("H2_SIBANG"), 18);
}

void WsachkForm::openAuxiliaryTables()
{
    ensureOwnTable(*this, ensureWsachkTable);
    // This running copy's chart table; made when missing.
    store::Session &s = session();
    // The table may still be open from earlier, in whatever slot. It is closed there first, so
    // that it is open once only and in the slot where the chart code looks for it.
    if (const int open = s.slotOf(kChartTable))
        s.close(open);
    const QString folder = shell::scratchFolder(QStringLiteral("GRDBF"));
    // The folder has to exist before the database is opened in it.
    QDir().mkpath(folder);
    store::Database &db = s.openDatabase(folder, kChartTable, store::OpenMode::CreateIfMissing);
    if (!db.hasTable(kChartTable))
        db.createTable(store::TableDef(kChartTable, {FieldDef::numeric("wc", 7, 2), FieldDef::numeric("rr", 6, 1),
                                                     FieldDef::memo("gen1")}));
    s.open(kChartSlot, db, kChartTable, kChartTable).first();
    // Whatever was remembered belongs to an earlier opening of the table, so the first drawing
    // reads the rows anew.
    chartRows_ = {};
    s.select(documents::kWorkSlot);
    // The period and the panel's sampling date open as today.
    start_->setDateValue(today());
    end_->setDateValue(today());
    dpk1_->setDateValue(today());
    // Empty means that no document has been shown since opening, which is how the refresh tells
    // the first one from a later choice.
    panelRecno_.reset();
    pv().var(QStringLiteral("ANA_PAN")) = QStringLiteral("유의하다");
}

void WsachkForm::releaseAuxiliaryTables()
{
    store::Session &s = session();
    for (const QString &table : {kLine1Table, kLine1SetTable, kLine2Table})
        if (const int open = s.slotOf(table))
            s.close(open);
    // The slot is closed only if it still holds this form's table; one that another form has
    // opened there in the meantime is left alone.
    if (holdsChartTable(s))
        s.close(kChartSlot);
    chartRows_ = {};
}

WaterCorrection WsachkForm::correction() const
{
    return op_->checkedId() == 2 ? WaterCorrection::ByMoisture : WaterCorrection::BySlump;
}

bool WsachkForm::mayRecompute()
{
    if (table().number(u"m3") != 0)
        return true;
    // No load to compute: the document's own boxes show it, and nothing typed over a
    // computed box, nor an earlier load's figures, stays beside them.
    clearResults();
    // Clearing comes first, and the refresh then fills the boxes bound to fields again. In the
    // other order the clearing could blank what the refresh had just shown.
    refreshForm();
    documents::documentPrompter().inform(this, spec().caption, QStringLiteral("루베량이 없습니다!"));
    return false;
}

void WsachkForm::compute()
{
    store::Cursor &d = table();
    showNumber(QStringLiteral("슬럼프"), d.number(u"sl"));
    double wc = 0, sa = 0;
    // The values are copied out inside the callback. If no mix is handed to it, both stay 0, and
    // these zeros are what is shown and stored as the mix's ratios.
    readDocumentMix(*this, [&](store::Cursor &mix) {
        wc = mix.number(u"wc");
        sa = mix.number(u"sa");
    });
    SiteLoad load;
    load.type = d.text(u"type");
    load.m3 = d.number(u"m3");
    load.sl = d.number(u"sl");
    load.pyo = d.number(u"pyo");
    load.ipa = d.number(u"ipa");
    load.ps1 = d.number(u"ps1");
    load.ps2 = d.number(u"ps2");
    // Slots count from 1 in the field names and from 0 in the arrays: su1 goes to element 0.
    for (int k = 1; k <= kSiteSlots; ++k) {
        load.su[size_t(k - 1)] = d.number(QString(QStringLiteral("su") + n(k)));
        load.si[size_t(k - 1)] = d.number(QString(QStringLiteral("si") + n(k)));
    }
    const std::optional<SiteRecompute> r = siteRecompute(load, correction(), sa);
    // Without a result the block, the stored deviations and the four ratio fields are left as they
    // stand; only the slump box has been renewed by then.
    if (!r)
        return;
    shell::Var &sibang = pv().var(QStringLiteral("H2_SIBANG"));
    for (int k = 1; k <= kSiteSlots; ++k) {
        const SiteSlotRow &row = r->rows[size_t(k - 1)];
        showNumber(QStringLiteral("si") + n(k), row.set);
        showNumber(QStringLiteral("ge") + n(k), row.weighed);
        showNumber(QStringLiteral("at") + n(k), row.actual);
        showNumber(QStringLiteral("er") + n(k), row.error);
        // The percentage goes into the document's field and so reaches its box by binding, while
        // the four figures before it are only shown and are formed again at each recompute.
        setField(QString(QStringLiteral("PA") + n(k)), row.errorPercent);
        sibang.setAt(k, r->actual[size_t(k - 1)]);
    }
    // A ratio that could not be formed leaves its box blank; showing 0 would read as a result.
    const auto showOptional = [this](const QString &box, const std::optional<double> &value) {
        if (value)
            showNumber(box, *value);
        else
            showText(box, {});
    };
    showOptional(QStringLiteral("siwc"), r->setWc);
    showOptional(QStringLiteral("atwc"), r->actualWc);
    showNumber(QStringLiteral("sisa"), sa);
    showNumber(QStringLiteral("atsa"), sa);
    // The mix's own ratios are stored beside those of the load, so the saved document keeps the
    // values it was compared with even if the mix is changed later.
    setField(u"wc2", wc);
    setField(u"sa2", sa);
    setField(u"wc1", r->wc1);
    setField(u"sa1", r->sa1);
}

void WsachkForm::clearResults()
{
    clearShownResults();
    pv().var(QStringLiteral("ANA_PAN")) = QStringLiteral("유의하다");
}

void WsachkForm::documentTicked(int row, bool on)
{
    // The tick belongs to the document it stands beside, which is then the one shown.
    if (table().position() != row)
        grid()->setCurrentIndex(gridModel()->index(row, 0));
    session().select(documents::kWorkSlot);
    // If the list did not move to the ticked row, the tick is dropped, because writing now would
    // mark a different document.
    if (table().position() != row)
        return;
    setField(u"chk", on);
    s_save();
    // The model itself writes nothing, so the row has to be announced as changed for its box to be
    // painted in the new state.
    gridModel()->rowChanged(row);
}

void WsachkForm::strengthLeft()
{
    store::Cursor &d = table();
    // Formed and saved before the refresh, since the period analysis reads xave from the stored
    // documents.
    setField(u"xave", siteStrengthMean(d.number(u"s281"), d.number(u"s282"), d.number(u"s283")));
    s_save();
    refreshForm();
}

QDate WsachkForm::periodDate(documents::DateBox *box)
{
    // An empty box is itself set to today, so the date on the screen and the one used for the
    // period cannot differ.
    if (!box->dateValue().isValid())
        box->setDateValue(today());
    return box->dateValue();
}

bool WsachkForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched->parent() == start_)
            pv().start_date = QVariant(periodDate(start_));
        else if (watched->parent() == end_)
            pv().end_date = QVariant(periodDate(end_));
    }
    // The event is passed on to the base class in either case, so taking the date does not swallow
    // the double click.
    return documents::TestForm::eventFilter(watched, event);
}

void WsachkForm::wc분석()
{
    const QDate from = periodDate(start_), to = periodDate(end_);
    pv().start_date = QVariant(from);
    pv().end_date = QVariant(to);
    store::Cursor &d = table();
    // A document without its W/C or its strengths measured is no point of the analysis.
    struct Point {
        QString docuno;
        qint64 recno = 0;
        SitePeriodRow row;
    };
    std::vector<Point> points;
    // Only the period's stored documents, through the index on cdate, in the table's order.
    store::Backend &b = d.database().backend();
    // Both ends of the period are included. The filter asks for wc1 and xave above zero, and the
    // loop over pending documents below repeats the same conditions; a change to one must be made
    // in the other. The record number settles the order of equal document numbers.
    auto st = b.prepare(QStringLiteral("SELECT _recno, docuno, wc1, xave FROM %1 WHERE _deleted = 0 AND cdate >= ?"
                                       " AND cdate <= ? AND wc1 > 0 AND xave > 0 ORDER BY %2, _recno")
                            .arg(b.tableRef(store::quoted(d.tableName())),
                                 documents::documentOrder(d.tableName()).keys.join(u',')));
    st->bindAll({from, to});
    while (st->step()) {
        const qint64 recno = st->column(0).toLongLong();
        // A document with edits a save left pending (the lock refused) counts as the form
        // shows it, below.
        if (!d.isPending(recno))
            points.push_back({text::trimBoth(st->column(1).toString()), recno,
                              {st->column(2).toDouble(), st->column(3).toDouble()}});
    }
    if (d.hasPending()) {
        // Pending documents were skipped in the query and are judged here by their edited values.
        // One whose date was moved into the period is thus counted though its stored row lies
        // outside, and one marked for deletion is left out.
        for (qint64 recno : d.pendingRecords()) {
            if (d.isPendingDeletion(recno))
                continue;
            const QDate c = d.valueOf(recno, u"cdate").toDate();
            const double wc1 = d.valueOf(recno, u"wc1").toDouble(), xave = d.valueOf(recno, u"xave").toDouble();
            if (c.isValid() && c >= from && c <= to && wc1 > 0 && xave > 0)
                points.push_back({text::trimBoth(d.valueOf(recno, u"docuno").toString()), recno, {wc1, xave}});
        }
        // In the order the save gives them (the table's order, by the trimmed number): a
        // document added and not yet saved comes after the stored ones of its number, in the
        // order added.
        const auto key = [](const Point &p) { return std::tuple(p.docuno, p.recno < 0, p.recno < 0 ? -p.recno : p.recno); };
        std::stable_sort(points.begin(), points.end(), [&key](const Point &x, const Point &y) { return key(x) < key(y); });
    }
    QList<SitePeriodRow> rows;
    rows.reserve(qsizetype(points.size()));
    for (const Point &p : points)
        rows.append(p.row);
    const std::optional<SiteAnalysis> a = siteAnalysis(rows);
    if (!a)
        return;  // an empty period leaves the last figures, formula and chart
    analysis_ = a;
    shell::PubVar &g = pv();
    // A figure that could not be formed becomes an empty text, which replaces the value of the
    // previous period; a skipped assignment would leave the old figure for the report to print.
    const auto put = [&g](const char *name, const std::optional<double> &value) {
        g.var(QString::fromUtf8(name)) = value ? QVariant(*value) : QVariant(QString());
    };
    put("AVR", a->avr);
    put("ST_DEV", a->stDev);
    put("V", a->variation);
    put("HAL1", a->hal1);
    put("HAL2", a->hal2);
    g.var(QStringLiteral("v_wc1")) = a->formula;
    if (auto *label = findChild<QLabel *>(QStringLiteral("wc비1")))
        label->setText(a->formula);
    // Uses the same rows as the analysis. The trend line is asked for only when the analysis found
    // a fit, so the chart shows no line where there is no fitted formula.
    if (const std::optional<SiteChart> chart = siteChart(rows))
        drawChart(*chart, a->fit.has_value());
}

void WsachkForm::drawChart(const SiteChart &chart, bool trend)
{
    store::Session &s = session();
    // If another form has taken the slot, storing the points is skipped and the chart is still
    // drawn from the values in memory.
    if (holdsChartTable(s)) {
        storeChartRows(s.slot(kChartSlot), chart, chartRows_);
        s.select(documents::kWorkSlot);
    }
    // A chart of a year is some ten thousand points, painted again whenever a series is
    // replaced: a series that would show what it shows is left as it is.
    const auto show = [](QLineSeries *series, const QList<QPointF> &points) {
        const QList<QPointF> was = series->points();
        // The form with both end iterators also treats lists of different length as unequal. The
        // coordinates are compared one by one because QPointF's own equality is approximate and
        // could pass over a small change.
        const bool same = std::equal(was.begin(), was.end(), points.begin(), points.end(),
                                     [](const QPointF &a, const QPointF &b) { return a.x() == b.x() && a.y() == b.y(); });
        if (!same)
            series->replace(points);
    };
    QList<QPointF> shown;
    shown.reserve(chart.points.size());
    for (const SiteChartPoint &p : chart.points)
        shown << QPointF(p.wc, p.rr);
    show(points_, shown);
    QList<QPointF> line;
    // A straight line needs only its two ends, taken at the limits of the W/C axis. With slope 0.5
    // and intercept 10 on an axis from 40 to 60 they are (40, 30) and (60, 40). Without a trend
    // the list stays empty, which removes an earlier line.
    if (const std::optional<SiteTrend> t = trend ? siteTrend(chart.points) : std::nullopt)
        line = {{chart.x.min, t->slope * chart.x.min + t->intercept}, {chart.x.max, t->slope * chart.x.max + t->intercept}};
    show(trend_, line);
    const auto range = [](QAbstractAxis *axis, const SiteChartAxis &a) {
        if (auto *v = qobject_cast<QValueAxis *>(axis)) {
            // Strengths that rise with the W/C turn the step's range over: shown the right way up.
            v->setRange(std::min(a.min, a.max), std::max(a.min, a.max));
            // The ticks are counted from the axis's own start, not from zero: with the interval of
            // 5 and a start at 42 they stand at 42, 47, 52 and so on.
            v->setTickAnchor(a.min);
        }
    };
    // Axes are found by direction. If there were none, value(0) would give a null pointer, the
    // cast would fail and the range would simply not be set.
    range(chartView_->chart()->axes(Qt::Horizontal).value(0), chart.x);
    range(chartView_->chart()->axes(Qt::Vertical).value(0), chart.y);
}

}  // namespace vmz::concrete
