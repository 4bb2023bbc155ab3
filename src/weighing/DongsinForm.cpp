/*
 * Compares, item by item, the value a plant monitor showed with the value recorded, judges the
 * difference against an allowed error and gives an overall verdict. The document's row is the
 * single source: reliabilityInputOf turns it into the input of judgeReliability both for the
 * recompute on screen and for the rows of a printed report, so both are judged from the same
 * fields. The recompute passes its results to the report variables, to the pa fields and to labels
 * found by object name. Registration ties the form to its name and the row judgement to its table.
 */
#include "weighing/DongsinForm.h"

#include "documents/BatchPage.h"
#include "documents/DateField.h"
#include "documents/FieldChoice.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "documents/document_life.h"
#include "documents/form_factory.h"
#include "documents/item_verdict.h"
#include "documents/limit_rule.h"
#include "documents/shipment_input.h"
#include "platform/store/store.h"
#include "platform/ui/styled_widgets.h"
#include "printing/report_driver.h"
#include "shell/pub_var.h"
#include "weighing/surface_moisture.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>

namespace vmz::weighing {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kItemsLeft = 620;
// Top of the heading row. Item k stands at kItemsTop + k * kRow, so item 1 is at 130 and item 2 at
// 156.
constexpr int kItemsTop = 104;
constexpr int kRow = 26;
constexpr int kButtonRow = 700;

QString n(int i)
{
    return QString::number(i);
}

// With multiRow several rows can stand under one document number, which is what the 연속입력 note at
// the foot of the screen tells the user.
documents::FormSpec dongsinSpec()
{
    documents::FormSpec f;
    f.name = QStringLiteral("dongsin");
    f.caption = QStringLiteral("계량신뢰도");
    f.title = QStringLiteral("계량기 신뢰도 검사");
    f.인쇄양식 = 3;
    f.mde_use = 1;
    f.prt_jong = 2;
    f.검사종류 = 2;
    f.multiRow = true;
    return f;
}

// The texts each printed row carries beside its stored verdicts: the differences and the
// row's 13-item verdict.
QStringList printColumns()
{
    // Lists only what the table itself lacks: the pa fields are stored there, so judgePrintRow
    // sets them without their being named here. The names have to match the ones it sets.
    QStringList c;
    for (int k = 1; k <= kReliabilityItems; ++k)
        c << QStringLiteral("oc") + n(k);
    c << QStringLiteral("jpan");
    return c;
}

// Judges the row afresh from its stored figures instead of relying on the pa texts saved with it,
// so the differences, the item verdicts and the overall verdict of a printed row come from one
// calculation. The cursor must offer the columns of printColumns beside those of the table.
void judgePrintRow(store::Cursor &row)
{
    // A filler row carries no document.
    if (row.text(u"docuno").trimmed().isEmpty())
        return;
    const ReliabilityResult r = judgeReliability(reliabilityInputOf(row));
    for (int k = 1; k <= kReliabilityItems; ++k) {
        row.setValue(QStringLiteral("oc") + n(k), r.items[size_t(k - 1)].oc);
        row.setValue(QStringLiteral("pa") + n(k), r.items[size_t(k - 1)].pa);
    }
    row.setValue(u"jpan", r.jpan);
}

}  // namespace

// The other functions reach these fields through composed names: su, mm, ar and pa with the item
// number, and the recorded value under the item's own recordedField. A name changed here has to
// change in the bindings, in reliabilityInputOf and in the judging code as well.
store::TableDef dongsinTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),           FieldDef::date("cdate"),
                      FieldDef::character("tno", 20),    FieldDef::character("man", 20),     FieldDef::character("m_code", 3),
                      FieldDef::character("nap", 40),    FieldDef::character("nap_code", 4), FieldDef::character("msx", 3),
                      FieldDef::numeric("sno", 4),       FieldDef::character("type", 30),    FieldDef::numeric("bp", 1),
                      FieldDef::numeric("m3", 6, 2),     FieldDef::character("ti", 5),       FieldDef::character("cno", 10),
                      FieldDef::numeric("hon", 1),       FieldDef::numeric("slug", 4, 1),    FieldDef::numeric("pg4", 5, 1)};
    for (const QString &name : documents::carriedMoistureFields())
        f << FieldDef::numeric(name, 5, 1);
    // An item with two decimals gets width 7 and 2 decimals. The rest get width 8 and at least one
    // decimal, so an item declared with 0 decimals is still stored with 1.
    for (const ReliabilityItem &item : reliabilityItems())
        f << FieldDef::numeric(item.recordedField, item.decimals == 2 ? 7 : 8, std::max(item.decimals, 1));
    for (int k = 1; k <= kReliabilityItems; ++k)
        f << FieldDef::numeric(QStringLiteral("su") + n(k), 8, 2) << FieldDef::numeric(QStringLiteral("mm") + n(k), 6, 2)
          << FieldDef::numeric(QStringLiteral("ar") + n(k), 6, 2) << FieldDef::character(QStringLiteral("pa") + n(k), 8);
    return documents::testTable(QStringLiteral("DONGSIN"), f);
}

// Item numbers count from 1 and the arrays from 0, hence the shift by one. The minimum divisions
// mm are not read, so changing one does not alter a verdict.
ReliabilityInput reliabilityInputOf(const store::Cursor &row)
{
    ReliabilityInput in;
    for (const ReliabilityItem &item : reliabilityItems()) {
        const size_t i = size_t(item.item - 1);
        in.monitor[i] = row.number(QStringLiteral("su") + n(item.item));
        in.recorded[i] = row.number(item.recordedField);
        in.allowed[i] = row.number(QStringLiteral("ar") + n(item.item));
    }
    in.bp = int(row.number(u"bp"));
    return in;
}

DongsinForm::DongsinForm(store::Session &session, QWidget *parent) : TestForm(dongsinSpec(), session, parent)
{
    resize(1310, 790);
    QWidget *b = body();
    grid()->setGeometry(8, 8, 484, 290);
    const auto caption = [b](const QString &text, const QRect &at, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        ui::caption(text, at, b, align, false);
    };
    // Two header columns, at 620 and 1040. The widest box of the second ends at 1040 + 84 + 180 =
    // 1304, just inside the window's 1310.
    const int x1 = kItemsLeft, x2 = kItemsLeft + 420;
    caption(QStringLiteral("검사일자"), QRect(x1, 8, 80, 24));
    (new documents::DateField(documents::DateClass::시험일자, *this))->setGeometry(x1 + 84, 8, 120, 24);
    caption(QStringLiteral("시  험  자"), QRect(x2, 8, 80, 24));
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this))->setGeometry(x2 + 84, 8, 180, 24);
    caption(QStringLiteral("규  격  명"), QRect(x1, 36, 80, 24));
    (new documents::MixSelector(*this))->setGeometry(x1 + 84, 36, 410, 24);
    caption(QStringLiteral("B/P호기"), QRect(x1, 64, 80, 24));
    documents::ListBinding line;
    line.field = QStringLiteral("bp");
    line.objectName = QStringLiteral("BP호기");
    line.items = {QStringLiteral("1호기"), QStringLiteral("2호기")};
    line.rowForNone = 1;  // any line but 1 is shown as the second
    line.visibleRows = 2;
    line_ = new documents::FieldListBox(line, *this);
    line_->setGeometry(x1 + 84, 64, 90, 24);
    caption(QStringLiteral("혼  합  량"), QRect(x2, 64, 80, 24));
    bind(BoxBinding::input(QStringLiteral("m3")).named(QStringLiteral("혼합량")).withMask(QStringLiteral("9.99")).withoutSign())
        ->setGeometry(x2 + 84, 64, 60, 24);

    // The item table: label, monitor, recorded, difference, minimum division, allowed error, verdict.
    const int widths[] = {80, 100, 100, 100, 100, 100, 100};
    const char *const heads[] = {"계량기종류", "모   니   터", "계량 기록치", "수치오차(kg)", "최소눈금(kg)", "허용오차(kg)",
                                 "판          정"};
    // The left edges come out as 620, 700, 800 and so on to 1200, and the last column ends at
    // 1300. They are kept because the item rows and the overall verdict are placed by them.
    int x = kItemsLeft;
    QList<int> columns;
    for (int c = 0; c < 7; ++c) {
        columns << x;
        caption(QString::fromUtf8(heads[c]), QRect(x, kItemsTop, widths[c] - 2, 24), Qt::AlignCenter);
        x += widths[c];
    }
    for (const ReliabilityItem &item : reliabilityItems()) {
        const int y = kItemsTop + item.item * kRow;
        const QString k = n(item.item);
        const auto at = [&](int c) { return QRect(columns[c], y, widths[c] - 4, 24); };
        caption(item.label, at(0), Qt::AlignCenter);
        BoxBinding monitor = BoxBinding::input(QStringLiteral("su") + k).withoutSign();
        BoxBinding recorded = BoxBinding::input(item.recordedField).withoutSign();
        if (item.item <= 6)
            monitor.withMask(QStringLiteral("9999"));
        if (item.item <= 4 || item.item == 5 || item.item == 6)
            recorded.withMask(QStringLiteral("9999"));
        if (item.item >= 15)
            recorded.withMask(QStringLiteral("99.99"));
        // Both captions are emptied; the tips set below tell which item and which of the two
        // values a box holds.
        monitor.caption = recorded.caption = QString();
        bind(monitor.tip(item.label + QStringLiteral(" 모니터")))->setGeometry(at(1));
        bind(recorded.tip(item.label + QStringLiteral(" 계량 기록치")))->setGeometry(at(2));
        // The difference has no field behind it: compute looks the label up by this object name
        // and sets its text, so the name must stay the same in both places.
        QLabel *diff = bindLabel(QStringLiteral("수치오차") + k);
        diff->setGeometry(at(3));
        diff->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bind(BoxBinding::input(QStringLiteral("mm") + k).withoutSign())->setGeometry(at(4));
        // A 0 shows as blank because it stands for an allowed error not given; compute makes the
        // same distinction for AAR.
        bind(BoxBinding::input(QStringLiteral("ar") + k).withoutSign().blankWhenZero().limitedBy(documents::LimitRule()))
            ->setGeometry(at(5));
        bind(BoxBinding::result(QStringLiteral("pa") + k))->setGeometry(at(6));
    }
    // The overall verdict, as the report prints it.
    const int overall = kItemsTop + (kReliabilityItems + 1) * kRow;
    caption(QStringLiteral("종 합 판 정"), QRect(columns[5], overall, widths[5] - 4, 24), Qt::AlignCenter);
    bindLabel(QStringLiteral("종합판정"))->setGeometry(columns[6], overall, widths[6] - 4, 24);

    tabs_ = new QTabWidget(b);
    tabs_->setObjectName(QStringLiteral("pf1"));
    tabs_->setGeometry(8, 306, 604, 300);
    batch_ = new documents::BatchPage(session, tabs_);
    tabs_->addTab(batch_, QStringLiteral("&G:계량데이타"));
    // The page's date box shows the date of the document shown, so that leaving it unchanged
    // writes nothing.
    connect(this, &documents::TestForm::refreshed, this, [this] {
        // Without the blocker, setting the date from code would send the box's change signals as
        // if the user had picked a date. It lasts until the lambda returns. With no current row
        // the box keeps the date it has.
        const QSignalBlocker quiet(batch_->dateBox());
        if (table().onRow())
            batch_->dateBox()->setDateValue(table().date(u"tdate"));
    });

    // Only the height changes; each control keeps its x, and a name that is not found is passed
    // over.
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "연속입력", "Qprint", "Qmenu"})
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), kButtonRow);
    auto *note = ui::caption(QStringLiteral("[연속입력]클릭시 동일 서류번호가 생성됩니다.=>"), QRect(8, kButtonRow - 30, 380, 24), b,
                             Qt::AlignRight | Qt::AlignVCenter, false);
    note->setObjectName(QStringLiteral("연속입력안내"));
}

// The five arrays get one element per item, addressed from 1. The same names appear in compute and
// clearResults, so an array added here needs filling and blanking there.
void DongsinForm::declareReportVariables()
{
    auto &g = pv();
    for (const char *name : {"su", "ge", "oc", "er", "AAR"}) {
        declareReportVariable(QString::fromLatin1(name));
        g.declareArray(QString::fromLatin1(name), kReliabilityItems);
    }
    for (const char *name : {"BBP", "MM3", "tti", "JPAN", "X"})
        declareReportVariable(QString::fromLatin1(name));
    g.var(QStringLiteral("X")) = 1;
}

void DongsinForm::openAuxiliaryTables()
{
    // Nothing is created when the session has no database of the spec's name.
    if (store::Database *kdbf = session().database(spec().database))
        kdbf->ensureTable(dongsinTableDef());
}

QVariantMap DongsinForm::firstDocumentValues() const
{
    return {{QStringLiteral("bp"), 1}};
}

void DongsinForm::compute()
{
    store::Cursor &c = table();
    auto &g = pv();
    g.var(QStringLiteral("BBP")) = c.number(u"bp");
    g.var(QStringLiteral("MM3")) = c.number(u"m3");
    g.var(QStringLiteral("tti")) = c.text(u"ti");
    const ReliabilityInput in = reliabilityInputOf(c);
    const ReliabilityResult r = judgeReliability(in);
    for (int k = 1; k <= kReliabilityItems; ++k) {
        // k counts from 1, like the report arrays and the field names, while the judged items
        // count from 0.
        const ReliabilityItemResult &item = r.items[size_t(k - 1)];
        g.var(QStringLiteral("su")).setAt(k, item.su);
        g.var(QStringLiteral("ge")).setAt(k, item.ge);
        g.var(QStringLiteral("oc")).setAt(k, item.oc);
        // An item not in use has no error rate, and an allowed error never given prints blank.
        g.var(QStringLiteral("er")).setAt(k, item.oc.isEmpty() ? QVariant(QString()) : QVariant(item.er));
        const double allowed = in.allowed[size_t(k - 1)];
        // Zero counts as not given: an allowed error of 0.5 passes true and 0.5, one of 0 passes
        // false and 0.
        g.var(QStringLiteral("AAR")).setAt(k, documents::limitValue(allowed != 0, allowed));
        // The verdict is stored in the row, but the difference goes only to the label and the
        // report variable; a printed row has its difference worked out again by judgePrintRow.
        setField(QStringLiteral("pa") + n(k), item.pa);
        if (auto *diff = findChild<QLabel *>(QStringLiteral("수치오차") + n(k)))
            diff->setText(item.oc);
    }
    g.var(QStringLiteral("JPAN")) = r.jpan;
    if (auto *label = findChild<QLabel *>(QStringLiteral("종합판정")))
        label->setText(r.jpan);
}

void DongsinForm::clearResults()
{
    // Runs before X is set, so that X is 1 afterwards whatever this call does to the form's
    // variables.
    clearShownResults();
    pv().var(QStringLiteral("X")) = 1;  // a flag of the form, no result
    for (const char *name : {"su", "ge", "oc", "er", "AAR"})
        for (int k = 1; k <= kReliabilityItems; ++k)
            pv().var(QString::fromLatin1(name)).setAt(k, QString());
}

void registerDongsinForm()
{
    documents::registerTestForm<DongsinForm>(QStringLiteral("dongsin"));
    // The key is the table name used in dongsinTableDef, so the two have to be renamed together.
    // The columns and the function that fills them are handed over as a pair.
    printing::setRowJudgement(QStringLiteral("DONGSIN"), {printColumns(), 6, judgePrintRow});
}

void DongsinForm::표면수()
{
    pressSurfaceMoisture(*this);
}

}  // namespace vmz::weighing
