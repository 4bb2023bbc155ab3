/*
 * Lays out the daily material check for five binders and prints its documents and two period
 * reports. Typed stock figures and limits go to the JAJE row; compute() passes them to
 * checkMaterials and spreads the outcome over row fields, boxes and report variables of the same
 * names. Printing is steered by the global finame: a report name is put there for one run and the
 * previous name is given back afterwards. A report is either printed at once from its button or
 * marked in marked_ for the next print.
 */
#include "weighing/JajeForm.h"

#include "documents/DateField.h"
#include "documents/FramedTestForm.h"
#include "documents/HeaderPicker.h"
#include "documents/LotList.h"
#include "documents/document_hooks.h"
#include "documents/document_prompts.h"
#include "documents/form_factory.h"
#include "documents/limit_rule.h"
#include "platform/store/store.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/visible_name.h"
#include "shell/pub_var.h"
#include "weighing/jaje_calc.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>

#include <utility>

namespace vmz::weighing {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

const QString kCaption = QStringLiteral("자재사용검사");
// The document grid ends at x 452, so the input area starts 8 pixels to its right.
constexpr int kLeft = 460;
constexpr int kButtonRow = 640;

QString n(int i)
{
    return QString::number(i);
}

// The order is that of the five input columns, carried-over stock to counted stock. The table
// definition and the boxes both build field names from it, such as ice3, so reordering it without
// the headings would put figures under the wrong heading.
const char *const kStock[] = {"jce", "ice", "ce", "jance", "sce"};

documents::FormSpec jajeSpec()
{
    documents::FormSpec f;
    f.name = QStringLiteral("jaje");
    f.caption = kCaption;
    f.title = QStringLiteral("자재 사용량 검사");
    f.검사종류 = 1;
    f.prt_jong = 1;
    f.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                     {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                     {QStringLiteral("납품처"), QStringLiteral("nap"), 130},
                     {QStringLiteral("규격명"), QStringLiteral("agg"), 140}};
    // The cast holds because this spec is passed to JajeForm's constructor alone.
    f.print = [](documents::TestForm &form) { static_cast<JajeForm &>(form).printDocuments(); };
    return f;
}

}  // namespace

store::TableDef jajeTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),          FieldDef::date("cdate"),
                      FieldDef::character("tno", 20),    FieldDef::character("nap_code", 4), FieldDef::character("nap", 40),
                      FieldDef::character("agg", 40),    FieldDef::numeric("m3", 10, 1),    FieldDef::character("m_code", 3),
                      FieldDef::character("man", 20)};
    // Five stocks for five binders give 25 fields, jce1 to sce5.
    for (const char *stock : kStock)
        for (int i = 1; i <= 5; ++i)
            f << FieldDef::numeric(QString::fromLatin1(stock) + n(i), 10, 1);
    for (int i = 1; i <= 5; ++i)
        f << FieldDef::character(QStringLiteral("pa") + n(i), 6);
    for (int i = 1; i <= 4; ++i)
        f << FieldDef::numeric(QStringLiteral("gi") + n(i), 5, 1);
    return store::TableDef(QStringLiteral("JAJE"), f);
}

JajeForm::JajeForm(store::Session &session, QWidget *parent) : TestForm(jajeSpec(), session, parent)
{
    resize(1270, 740);
    // Above the button row the quick-print controls take two rows.
    grid()->setGeometry(8, 8, 444, kButtonRow - 64);
    QWidget *b = body();
    const auto caption = [&](const QString &text, int x, int y, int w = 80) {
        return ui::caption(text, QRect(x, y, w, 24), b, Qt::AlignLeft | Qt::AlignVCenter, false);
    };
    caption(QStringLiteral("서류번호"), kLeft, 8);
    bind(BoxBinding::documentNumber())->setGeometry(kLeft + 84, 8, 120, 24);
    caption(QStringLiteral("로트번호"), kLeft + 230, 8);
    bind(BoxBinding::plain(QStringLiteral("tno")).named(QStringLiteral("로트번호")))->setGeometry(kLeft + 314, 8, 160, 24);
    caption(QStringLiteral("시험일자"), kLeft, 36);
    (new documents::DateField(documents::DateClass::시험일자, *this))->setGeometry(kLeft + 84, 36, 120, 24);
    caption(QStringLiteral("시 험 자"), kLeft + 230, 36);
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this))->setGeometry(kLeft + 314, 36, 290, 24);
    caption(QStringLiteral("생산량(㎥)"), kLeft, 64);
    bind(BoxBinding::input(QStringLiteral("m3"))
             .named(QStringLiteral("생산량"))
             .withoutSign()
             .tip(QStringLiteral("여기를 클릭 하면 로트번호에 대한 자료가 표시 됩니다.!!!"))
             .doubleClicked([this] { pickLot(); }))
        ->setGeometry(kLeft + 84, 64, 120, 24);

    // The binders, one row each.
    const int top = 100, rowHeight = 26;
    // Nine widths give ten edges: xs[1] is 460 + 150 = 610, xs[2] is 694, and the last edge is
    // 1258, inside the window's 1270. A new column needs a width, a heading and larger array and
    // loop bounds.
    const int widths[] = {150, 84, 84, 84, 84, 84, 84, 72, 72};
    int xs[10] = {kLeft};
    for (int c = 0; c < 9; ++c)
        xs[c + 1] = xs[c] + widths[c];
    const char *headings[] = {"구분", "이월재고량", "총입고량", "총사용량", "당일재고량", "실제재고량", "차이량", "오차율", "판정"};
    for (int c = 0; c < 9; ++c)
        ui::caption(QString::fromUtf8(headings[c]), QRect(xs[c], top, widths[c] - 2, rowHeight - 2), b, Qt::AlignCenter, true);
    for (int i = 1; i <= 5; ++i) {
        // Row 0 holds the headings, so C1 stands at 100 + 26 = 126 and C5 at 230.
        const int y = top + i * rowHeight;
        const QString label = QStringLiteral("C") + n(i) + (i <= 3 ? QStringLiteral("(포틀랜드시멘트)") : QString());
        ui::caption(label, QRect(xs[0], y, widths[0] - 2, rowHeight - 2), b, Qt::AlignCenter, true);
        for (int k = 0; k < 5; ++k)
            bind(BoxBinding::input(QString::fromLatin1(kStock[k]) + n(i)).withoutSign())
                ->setGeometry(xs[k + 1], y, widths[k + 1] - 2, rowHeight - 2);
        // The difference and the error have no table field behind them: the box gets an object
        // name and compute() fills it by that name. The verdict pa is bound to its field and is
        // stored.
        bind(BoxBinding::result(QString()).named(QStringLiteral("ocha") + n(i)).withDecimals(1))
            ->setGeometry(xs[6], y, widths[6] - 2, rowHeight - 2);
        bind(BoxBinding::result(QString()).named(QStringLiteral("er") + n(i)).withDecimals(1))
            ->setGeometry(xs[7], y, widths[7] - 2, rowHeight - 2);
        bind(BoxBinding::result(QStringLiteral("pa") + n(i)))->setGeometry(xs[8], y, widths[8] - 2, rowHeight - 2);
    }
    // The document's verdict, as its print gives it under the binders.
    const int overall = top + 6 * rowHeight;
    ui::caption(QStringLiteral("종합판정"), QRect(xs[7], overall, widths[7] - 2, rowHeight - 2), b, Qt::AlignCenter, true);
    bind(BoxBinding::result(QString()).named(QStringLiteral("J_PA")))->setGeometry(xs[8], overall, widths[8] - 2, rowHeight - 2);

    // The document's two bands.
    int y = overall + rowHeight + 12;
    caption(QStringLiteral("기준치"), kLeft, y, 60);
    // Each band reads "- [lower] ~ + [upper]" after one caption: a message names each bound by
    // its material and side.
    const auto limit = [&](int i, int x, const QString &name) {
        // y is captured by reference, so the four limits must be placed before y moves down to the
        // period row.
        QWidget *box = bind(BoxBinding::input(QStringLiteral("gi") + n(i))
                                .withoutSign()
                                .blankWhenZero()
                                .limitedBy(documents::LimitRule::percentage()));
        box->setGeometry(x, y, 60, 24);
        ui::setVisibleName(box, name);
    };
    caption(QStringLiteral("시 멘 트 : -"), kLeft + 64, y, 84);
    // gi1 and gi2 are the cement's lower and upper limit, gi3 and gi4 those of the admixtures.
    // Lower limits are typed without a sign too; the minus is part of the caption.
    limit(1, kLeft + 150, QStringLiteral("시멘트 하한"));
    caption(QStringLiteral("~ +"), kLeft + 214, y, 30);
    limit(2, kLeft + 246, QStringLiteral("시멘트 상한"));
    caption(QStringLiteral("혼화재료 : -"), kLeft + 330, y, 84);
    limit(3, kLeft + 416, QStringLiteral("혼화재료 하한"));
    caption(QStringLiteral("~ +"), kLeft + 480, y, 30);
    limit(4, kLeft + 512, QStringLiteral("혼화재료 상한"));

    // The report period and the material reports.
    y += 40;
    caption(QStringLiteral("인쇄기간"), kLeft, y, 60);
    // openAuxiliaryTables() fills both date boxes, so they must exist before it runs.
    from_ = new documents::DateBox(b);
    from_->setObjectName(QStringLiteral("인쇄기간1"));
    from_->setGeometry(kLeft + 64, y, 120, 24);
    caption(QStringLiteral("~"), kLeft + 190, y, 14);
    to_ = new documents::DateBox(b);
    to_->setObjectName(QStringLiteral("인쇄기간2"));
    to_->setGeometry(kLeft + 208, y, 120, 24);
    reportButton(QStringLiteral("일자별 자재일보"), QStringLiteral("일자별자재일보"), QStringLiteral("JAJE1"),
                 QRect(kLeft + 344, y - 2, 130, 28));
    reportButton(QStringLiteral("자재월보"), QStringLiteral("자재월보"), QStringLiteral("JAJEM"), QRect(kLeft + 480, y - 2, 100, 28));
    auto *recount = new QCheckBox(QStringLiteral("재고량 재계산"), b);
    recount->setObjectName(QStringLiteral("재고량재계산"));
    recount->setGeometry(kLeft + 600, y, 120, 24);
    recount->hide();

    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "Qprint", "Qmenu"})
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), kButtonRow);
    // The quick print takes a marked report for its one run; the form's table is finame after it.
    if (auto *quick = findChild<QPushButton *>(QStringLiteral("Qprint"))) {
        // Qt emits pressed before clicked, so the marked report is already in finame when the
        // click handlers run. Taking it empties marked_, and the next quick print is an ordinary
        // one.
        connect(quick, &QPushButton::pressed, this, [this] {
            if (!marked_.isEmpty())
                pv().finame = std::exchange(marked_, QString());
        });
        const QString own = QStringLiteral("JAJE");
        // Slots run in the order they were connected, so this reset follows the click handlers
        // connected to the button before it.
        connect(quick, &QPushButton::clicked, this, [own] { pv().finame = own; });
    }
}

void JajeForm::reportButton(const QString &caption, const QString &name, const QString &report, const QRect &at)
{
    auto *button = new ui::StyledButton(caption, body());
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setGeometry(at);
    // With this policy a right click emits customContextMenuRequested instead of opening a menu:
    // left prints the report now, right marks it for later.
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QPushButton::clicked, this, [this, report] { printReport(report); });
    connect(button, &QWidget::customContextMenuRequested, this, [this, report] { markReport(report); });
}

// Declares the eleven results that have no field in JAJE, under the names compute() writes. The
// verdicts pa1 to pa5 are in the row itself and need no variable.
void JajeForm::declareReportVariables()
{
    declareReportVariable(QStringLiteral("J_PA"));
    for (int i = 1; i <= 5; ++i) {
        declareReportVariable(QStringLiteral("ocha") + n(i));
        declareReportVariable(QStringLiteral("er") + n(i));
    }
}

void JajeForm::openAuxiliaryTables()
{
    if (store::Database *db = session().database(spec().database))
        documents::FramedTestForm::ensureTable(*db, jajeTableDef());
    // The period stays set between openings; the first one is today to today.
    auto &g = pv();
    // A variable that exists but holds no valid date is set to today as well, so the boxes below
    // get a valid date for both ends.
    for (const char *name : {"S_TDATE", "E_TDATE"})
        if (!g.exists(QString::fromLatin1(name)) || !g.var(QString::fromLatin1(name)).value().toDate().isValid())
            g.declare(QString::fromLatin1(name)) = today();
    from_->setDateValue(g.var(QStringLiteral("S_TDATE")).value().toDate());
    to_->setDateValue(g.var(QStringLiteral("E_TDATE")).value().toDate());
}

// Judges the current row from the limits, receipts, use and counted stock. The carried-over and
// same-day stock, jce and jance, are not passed to the check.
void JajeForm::compute()
{
    store::Cursor &c = table();
    printing::JajeDay day;
    // Fields count from 1 and the arrays from 0: gi1 goes to day.gi[0].
    for (int i = 0; i < 4; ++i)
        day.gi[size_t(i)] = c.number(QStringLiteral("gi") + n(i + 1));
    for (int i = 0; i < 5; ++i) {
        const auto k = size_t(i);
        day.ice[k] = c.number(QStringLiteral("ice") + n(i + 1));
        day.ce[k] = c.number(QStringLiteral("ce") + n(i + 1));
        day.sce[k] = c.number(QStringLiteral("sce") + n(i + 1));
    }
    const JajeCheck r = checkMaterials(day);
    auto &g = pv();
    for (int i = 1; i <= 5; ++i) {
        const printing::MaterialJudgement &m = r.materials[size_t(i - 1)];
        // Stored before the test for a counted stock, so an uncounted binder also gets its verdict
        // replaced rather than keeping an old one.
        setField(QStringLiteral("pa") + n(i), m.pa);
        // A binder whose stock was not counted has no difference nor error.
        if (day.sce[size_t(i - 1)] == 0) {
            // Box and report variable are both blanked; otherwise the figures of the document
            // computed before would stay on screen and in print.
            for (const QString &name : {QStringLiteral("ocha") + n(i), QStringLiteral("er") + n(i)}) {
                showText(name, QString());
                g.var(name) = QString();
            }
            continue;
        }
        showNumber(QStringLiteral("ocha") + n(i), m.ocha);
        showNumber(QStringLiteral("er") + n(i), m.er);
        g.var(QStringLiteral("ocha") + n(i)) = m.ocha;
        g.var(QStringLiteral("er") + n(i)) = m.er;
    }
    // The overall verdict goes to the print through the variable and to the screen through the
    // box; no field stores it.
    g.var(QStringLiteral("J_PA")) = r.J_PA;
    showText(QStringLiteral("J_PA"), r.J_PA);
}

void JajeForm::clearResults()
{
    clearShownResults();
}

void JajeForm::pickLot()
{
    store::Session &s = session();
    // Needs the lot table open in slot 6 and a document row to receive the customer; without
    // either the double click does nothing.
    if (!s.isOpen(6) || !table().onRow())
        return;
    {
        // The inner block destroys the list before slot 6 is read. The dialog's result is not
        // tested: what counts is the row the slot stands on afterwards.
        documents::LotList list(documents::LotListKind::Incoming, s, this);
        list.exec();
    }
    store::Cursor &lots = s.slot(6);
    // Both texts are copied before lot_input and the change of slot, so they do not depend on
    // where those leave the lot table. With no current lot, or no such field, they are empty, and
    // the document's customer is then set to empty.
    const QString code = lots.onRow() && lots.hasField(u"nap_code") ? lots.text(u"nap_code") : QString();
    const QString name = lots.onRow() && lots.hasField(u"nap") ? lots.text(u"nap") : QString();
    documents::lot_input(s);
    s.select(documents::kWorkSlot);
    // The lot's customer, committed with the next save; the lot's values are shown as copied.
    setField(u"nap_code", code);
    setField(u"nap", name);
    refreshForm();
}

// Copies the period from the boxes to the globals once both dates are valid and in order. The same
// day at both ends is accepted. On refusal the globals keep their earlier period.
bool JajeForm::takePeriod()
{
    const QDate start = from_->dateValue(), end = to_->dateValue();
    if (!start.isValid() || !end.isValid() || end < start) {
        documents::documentPrompter().inform(this, kCaption,
                                             QStringLiteral("인쇄기간: 끝 날짜(인쇄기간2)가 시작 날짜(인쇄기간1)보다 앞설 수 없습니다."));
        return false;
    }
    pv().var(QStringLiteral("S_TDATE")) = start;
    pv().var(QStringLiteral("E_TDATE")) = end;
    return true;
}

void JajeForm::printReport(const QString &report)
{
    if (!takePeriod())
        return;
    session().select(documents::kWorkSlot);
    // The name must be read before finame is overwritten, as openPrintDialog gives it back.
    const QString own = pv().finame.text();
    pv().finame = report;
    // The record number to return to, with 0 standing for no current row.
    pv().현레코드위치 = table().onRow() ? double(table().recno()) : 0.0;
    openPrintDialog(own);
}

void JajeForm::markReport(const QString &report)
{
    // A second mark replaces the first. The mark waits until the quick print is pressed or
    // printDocuments() runs, whichever comes first.
    marked_ = report;
}

// Prints the marked report if there is one, otherwise whatever finame already names. The mark is
// used up either way.
void JajeForm::printDocuments()
{
    session().select(documents::kWorkSlot);
    const QString own = pv().finame.text();
    if (!marked_.isEmpty())
        pv().finame = std::exchange(marked_, QString());
    openPrintDialog(own);
}

// Opens the dialog through the hook and sees to it that finame returns to own, at once or when the
// dialog is destroyed. Callers set finame before calling and must not reset it themselves, since
// the open dialog may still need the report's name.
void JajeForm::openPrintDialog(const QString &own)
{
    if (documents::documentHooks().printDialog)
        documents::documentHooks().printDialog(*this);
    // The dialog stays open over the form and gives back, when it closes, the type it was
    // opened for: the form's table is finame again once it is gone, printed or cancelled.
    QWidget *dialog = nullptr;
    // Looks among the form's direct children for a dialog still visible; one already closed but
    // not yet deleted is passed over.
    for (QWidget *w : findChildren<QWidget *>(QStringLiteral("인쇄대화상자"), Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            dialog = w;
    if (!dialog) {
        // No dialog is open, because no hook is set or the hook left none behind, so there is
        // nothing to wait for.
        pv().finame = own;
        return;
    }
    // own is captured by value, since the caller's string is gone by the time the dialog closes.
    connect(dialog, &QObject::destroyed, this, [own] { pv().finame = own; });
}

void registerJajeForm()
{
    documents::registerTestForm<JajeForm>(QStringLiteral("jaje"));
}

}  // namespace vmz::weighing
