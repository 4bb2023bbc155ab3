/*
 * Runs the print window of one test form: it gathers the document range, copies, copy type, lot
 * and customer, then hands the job to the report drivers. The constructor builds the controls and
 * open() fills them in a fixed order; the first show then runs the step for the selected document.
 * Choices reach the drivers mostly through the shared pv() and global() values, so the handlers
 * write those instead of passing arguments. Printing, preview and export pass through runPrint,
 * which sets the job's footer height and afterwards puts the form's type and work slot back. The
 * document list reads through list_, a cursor two models point to, so both are unbound before it
 * is replaced or destroyed.
 */
#include "printing/PrintDialog.h"

#include "documents/DocumentGridModel.h"
#include "documents/HeaderPicker.h"
#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "platform/report/sinks.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/pictures.h"
#include "platform/ui/ribbon_settings.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/title_bar.h"
#include "platform/ui/work_area.h"
#include "printing/PageSettingsPanel.h"
#include "printing/print_globals.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "printing/report_driver.h"
#include "shell/error_trap.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/status_notice.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace vmz::printing {
namespace {

using shell::pv;

const QString kTitle = QStringLiteral("인쇄정보");

// The titles of the eleven attached-test slots, as the dialog's boxes show them.
const char *const kAttachedCaptions[11] = {
    "밀도/흠수율시험", "점토덩어리/0.08mm체시험", "유기불순물", "염화물함유량시험", "안정성 시험", "단위질량",
    "입자모양실적",    "연석량 시험",            "마모율 시험", "0.08mm 시험",     "입도시험"};

// Places a caption at fixed coordinates and returns it, so the caller can keep it to hide it (the
// lot notes) or move it (the site caption).
ui::StyledLabel *label(const QString &text, QWidget *parent, int x, int y, int w = 90, int h = 22)
{
    auto *l = new ui::StyledLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}

// Applied to stored field values as well as typed text, so blanks around a number or name do not
// make equal values differ.
QString trimmed(const QString &s)
{
    return text::trimBoth(s);
}

// A number list that reads its values on demand (the document numbers of a large table).
void useLargeList(QComboBox *box)
{
    // Editable with NoInsert lets the user type any number without adding a row to the shared
    // model. The size policy goes by a minimum length of ten characters instead of measuring the
    // contents, which would read every row of the table.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(10);
    box->setMaxVisibleItems(20);
}

}  // namespace

// Only creates the window; open() has to follow before it shows a document's data.
PrintDialog::PrintDialog(documents::TestForm &form) : ui::RibbonWindow(&form), form_(form)
{
    // Over its form, not over every window: the previews and the layout designer it opens
    // must come up in front of it.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    // Closing deletes the dialog, so a normal close goes through closeEvent first and the
    // destructor afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setClosedByEscape(true);
    setObjectName(QStringLiteral("인쇄대화상자"));
    setWindowTitle(kTitle);
    setTitleText(kTitle);
    titleBar()->setLogo(ui::picture(QStringLiteral("bmpico/printer.ico"), 16, QStringLiteral("인")));
    for (const char *name : {"minimise", "maximise"})
        if (QToolButton *b = titleBar()->button(QString::fromUtf8(name)))
            b->hide();
    // The type is kept as it was at creation, because pv().finame can change while the dialog is
    // open (print_init shortens the MDESIGN types). restoreType() writes this copy back after each
    // job and at the end.
    ownType_ = pv().finame.text();
    build();
}

PrintDialog::~PrintDialog()
{
    // Destroyed with its form (the program ends): unloaded without asking anything. The
    // customer picker works on the form, which may be gone: it must not see the focus leave.
    unload(false);
    // Both filters come off before the picker is deleted, so a focus change during the teardown
    // runs neither the picker's handling nor the dialog's.
    for (QWidget *w : {static_cast<QWidget *>(customer_->codeBox()), static_cast<QWidget *>(customer_->codeBox()->lineEdit()),
                       static_cast<QWidget *>(customer_->nameBox()), static_cast<QWidget *>(customer_->siteBox())})
        if (w) {
            w->removeEventFilter(customer_);
            w->removeEventFilter(this);
        }
    delete customer_;
    // eventFilter() tests this pointer first and falls through to the base class once it is null.
    customer_ = nullptr;
    // The views may still ask the models while the children go: the list cursor goes first.
    model_->bind(nullptr, {});
    numbers_->bind(nullptr, {});
}

// Commits the page settings and returns the shared state to the form. With `tell` a refused table
// lock is reported to the user; the destructor passes false, closeEvent passes true.
void PrintDialog::unload(bool tell)
{
    // A normal close arrives here twice, from closeEvent and then from the destructor; the second
    // call must not commit or reset anything again.
    if (closing_)
        return;
    closing_ = true;
    settings_->commitSettings(tell);
    store::Session &s = shell::session();
    if (s.isOpen(kWorkSlot))
        s.select(kWorkSlot);
    pv().인쇄작업 = 0;
    pv().인수인쇄.release();  // nothing reads it
    // A form already released has no type to return to.
    if (!pv().finame.text().isEmpty())
        restoreType();
}

// Lays the controls out at fixed positions, with y running down the right column. The rows start
// at 8, 64, 90, 116, 142, 218, 244, 386 and 404, and the settings panel at 434; being 210 high it
// ends at 644, just above the buttons at 646. A taller row therefore pushes the panel into the
// buttons.
void PrintDialog::build()
{
    QWidget *area = body();
    resize(920, 720);

    auto *panel = new QFrame(area);
    panel->setObjectName(QStringLiteral("_panel2"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(8, 8, 300, 630);
    auto *title = new ui::StyledLabel(ui::uiText(QStringLiteral("OPEFIL02"), QStringLiteral("인쇄 List")), panel);
    title->setObjectName(QStringLiteral("_panel2title"));
    title->setGeometry(4, 2, 292, 20);
    grid_ = new QTableView(panel);
    grid_->setObjectName(QStringLiteral("_grid1"));
    grid_->setGeometry(4, 24, 292, 602);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    model_ = new documents::DocumentGridModel(this);
    grid_->setModel(model_);
    // Connected after setModel(), which gives the view a new selection model. Until the first show
    // a change of row is ignored here, and showEvent() makes up for it with the row then current.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && !firstShow_)
                    rowChanged(current.row());
            });

    const int x = 320;
    int y = 8;
    label(QStringLiteral("인쇄할 서류번호"), area, x, y, 100);
    from_ = new ui::StyledComboBox(area);
    from_->setObjectName(QStringLiteral("몇번부터"));
    useLargeList(from_);
    from_->setGeometry(x + 100, y, 110, 22);
    label(QStringLiteral("부터"), area, x + 214, y, 30);
    to_ = new ui::StyledComboBox(area);
    to_->setObjectName(QStringLiteral("몇번까지"));
    useLargeList(to_);
    to_->setGeometry(x + 100, y + 26, 110, 22);
    label(QStringLiteral("까지"), area, x + 214, y + 26, 30);
    // Every change of the first number, typed or chosen, is copied into the second.
    connect(from_, &QComboBox::editTextChanged, this, [this](const QString &text) { to_->setEditText(text); });
    // One model feeds both boxes, so the numbers are bound once, while each box keeps its own edit
    // text.
    numbers_ = new documents::DocumentGridModel(this);
    for (QComboBox *box : {from_, to_}) {
        box->setModel(numbers_);
        box->setModelColumn(0);
    }
    // The line edit inside an editable combo box receives the keys itself, so the filter is needed
    // on both the box and its line edit.
    from_->installEventFilter(this);
    to_->installEventFilter(this);
    if (from_->lineEdit())
        from_->lineEdit()->installEventFilter(this);
    if (to_->lineEdit())
        to_->lineEdit()->installEventFilter(this);
    y += 56;

    label(QStringLiteral("인쇄할 매수"), area, x, y, 100);
    copies_ = new ui::StyledComboBox(area);
    copies_->setObjectName(QStringLiteral("인쇄매수"));
    copies_->setEditable(true);
    copies_->setInsertPolicy(QComboBox::NoInsert);
    // The list offers 1 to 10, but up to 99 can be typed; copyCount() turns what is typed into a
    // usable number.
    for (int i = 1; i <= 10; ++i)
        copies_->addItem(QString::number(i));
    copies_->lineEdit()->setMaxLength(2);
    copies_->lineEdit()->setValidator(new QIntValidator(0, 99, copies_));
    copies_->setGeometry(x + 100, y, 60, 22);
    label(QStringLiteral("매"), area, x + 164, y, 20);
    y += 26;

    label(QStringLiteral("빈양식인쇄매수"), area, x, y, 100);
    blanks_ = new ui::StyledTextBox(area);
    blanks_->setObjectName(QStringLiteral("빈양식매수"));
    blanks_->setValidator(new QIntValidator(0, 99, blanks_));
    blanks_->setGeometry(x + 100, y, 60, 22);
    blanks_->installEventFilter(this);
    // With this policy a right press is delivered as an ordinary mouse event, which eventFilter()
    // uses to open the layout designer; the line edit's own menu does not appear.
    blanks_->setContextMenuPolicy(Qt::PreventContextMenu);
    label(QStringLiteral("매"), area, x + 164, y, 20);
    y += 26;

    label(QStringLiteral("결재용/발송용선택"), area, x, y, 120);
    approval_ = new QRadioButton(QStringLiteral("결재용 양식"), area);
    approval_->setObjectName(QStringLiteral("결재용양식"));
    approval_->setGeometry(x + 120, y, 100, 22);
    sending_ = new QRadioButton(QStringLiteral("발송용 양식"), area);
    sending_->setObjectName(QStringLiteral("발송용양식"));
    sending_->setGeometry(x + 222, y, 100, 22);
    auto *copyType = new QButtonGroup(this);
    copyType->addButton(approval_);
    copyType->addButton(sending_);
    // clicked() comes from the user only, not from setChecked(), so setApproval() can set both
    // buttons without calling itself again.
    connect(approval_, &QRadioButton::clicked, this, [this] { setApproval(true); });
    connect(sending_, &QRadioButton::clicked, this, [this] { setApproval(false); });
    y += 26;

    lotNotes_ << label(QStringLiteral("로트규격"), area, x, y, 60);
    lot_ = new ui::StyledTextBox(area);
    lot_->setObjectName(QStringLiteral("로트규격"));
    lot_->setToolTip(QStringLiteral("인쇄할 로트구분을 적어주세요 (예 : S3)"));
    lot_->setGeometry(x + 60, y, 80, 22);
    lot_->installEventFilter(this);
    // Return stores the lot at once; leaving the box stores it too, in eventFilter().
    connect(lot_, &QLineEdit::returnPressed, this, [this] { pv().lotprint = trimmed(lot_->text()); });
    int ny = y;
    for (const char *note : {"로트규격 지정 인쇄시", "1. 인쇄할 서류번호 구간 지정", "2. 인쇄할 로트규격 입력",
                             "(S1 입력시 S1항목만 인쇄)"}) {
        lotNotes_ << label(QString::fromUtf8(note), area, x + 150, ny, 200, 18);
        ny += 18;
    }
    lotNotes_ << lot_;
    y += 76;

    fine_ = new QRadioButton(QStringLiteral("잔골재 표면수"), area);
    fine_->setObjectName(QStringLiteral("잔골재표면수"));
    fine_->setGeometry(x, y, 120, 22);
    coarse_ = new QRadioButton(QStringLiteral("굵은골재 표면수"), area);
    coarse_->setObjectName(QStringLiteral("굵은골재표면수"));
    coarse_->setGeometry(x + 122, y, 130, 22);
    auto *page = new QButtonGroup(this);
    page->addButton(fine_);
    page->addButton(coarse_);
    // Since setChecked() does not emit clicked(), open() has to set these two values itself when
    // it preselects the fine aggregate.
    connect(fine_, &QRadioButton::clicked, this, [] {
        pv().잔골재인쇄 = 1;
        pv().굵은골재인쇄 = 0;
    });
    connect(coarse_, &QRadioButton::clicked, this, [] {
        pv().잔골재인쇄 = 0;
        pv().굵은골재인쇄 = 1;
    });
    y += 26;

    attachedNote_ = label(QStringLiteral("선택된 항목 동시 인쇄 됩니다"), area, x, y, 200, 18);
    attachedNote_->setObjectName(QStringLiteral("인수"));
    attachedNote_->hide();
    // Two columns filled row by row: box 0 is at the left of the first row, box 1 to its right,
    // box 10 alone at the left of the sixth. The six rows are the 6 * 20 added to y below. The
    // boxes start hidden, and printRange() counts a hidden box as not ticked.
    for (int i = 0; i < 11; ++i) {
        auto *box = new ui::StyledCheckBox(QString::fromUtf8(kAttachedCaptions[i]), area);
        box->setObjectName(QStringLiteral("인수%1").arg(i + 1));
        box->setGeometry(x + (i % 2) * 200, y + 18 + (i / 2) * 20, 196, 20);
        box->hide();
        attached_[std::size_t(i)] = box;
    }
    y += 18 + 6 * 20 + 4;

    auto *siteLabel = label(QStringLiteral("현 장 명"), area, x, y, 60, 18);
    y += 18;
    label(QStringLiteral("수 신 처"), area, x, y, 60);
    // A customer code no longer listed leaves the document's customer and site as they are.
    documents::PickerSpec customer = documents::pickerSpec(documents::PickerClass::현장명1);
    // Set on the spec before the picker is constructed from it.
    customer.unknownCodeWritesNothing = true;
    customer_ = new documents::HeaderPicker(customer, form_, area);
    customer_->setGeometry(x + 60, y, 520, 22);
    // "현 장 명" stands over the site box of the picker's row.
    customer_->layout()->activate();
    // The layout was activated first because the site box has no final x position before that; the
    // caption keeps its y and takes only the x.
    if (QLineEdit *site = customer_->siteBox())
        siteLabel->move(x + 60 + site->x(), siteLabel->y());
    for (QWidget *w : {static_cast<QWidget *>(customer_->nameBox()), static_cast<QWidget *>(customer_->siteBox())})
        if (w)
            w->setAttribute(Qt::WA_InputMethodEnabled, true);
    // Stays disabled until print_init() has seen whether the work table has customer fields.
    customer_->setEnabled(false);
    // The picker commits the document when a box is left; a refused lock is told once the
    // picker is done.
    for (QWidget *w : {static_cast<QWidget *>(customer_->codeBox()->lineEdit()),
                       static_cast<QWidget *>(customer_->nameBox()), static_cast<QWidget *>(customer_->siteBox())})
        if (w)
            w->installEventFilter(this);
    y += 30;

    settings_ = new PageSettingsPanel(area);
    settings_->setGeometry(x, y, 580, 210);

    // Each entry names the member that receives the button, its object name, its caption with a
    // text key, and the letter used with Alt.
    const struct {
        QPushButton **button;
        const char *name;
        const char *caption;
        const char *key;
        Qt::Key access;
    } buttons[] = {
        {&print_, "인쇄", "P:인 쇄", "OPEFIL04", Qt::Key_P},
        {&preview_, "미리보기", "B:미리보기", "OPEFIL04", Qt::Key_B},
        {&export_, "엑셀출력", "E:엑셀출력", "OPEFIL05", Qt::Key_E},
        {&close_, "종료", "X:종 료", "OPEFIL04", Qt::Key_X},
    };
    // Print stands at 8, preview at 104 and export at 200. The hidden export button does not
    // advance bx, so close takes 200 as well.
    int bx = 8;
    for (const auto &b : buttons) {
        auto *button = new ui::StyledButton(ui::uiText(QString::fromUtf8(b.key), QString::fromUtf8(b.caption)), area);
        button->setObjectName(QString::fromUtf8(b.name));
        button->setAutoDefault(false);
        button->setGeometry(bx, 646, 90, 28);
        if (b.button != &export_)  // never shown: no gap for it
            bx += 96;
        // The shortcut belongs to the dialog and not to the button, so Alt+E reaches the export
        // although its button is hidden.
        auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | b.access), this);
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
        *b.button = button;
    }
    export_->hide();
    connect(print_, &QPushButton::clicked, this, [this] { printToPrinter(); });
    connect(preview_, &QPushButton::clicked, this, [this] { preview(); });
    // An empty file name from pdf_print means there is nothing to announce.
    connect(export_, &QPushButton::clicked, this, [this] {
        runPrint([] {
            const QString file = pdf_print(QStringLiteral("prt_docu"));
            if (!file.isEmpty())
                shell::statusNotice(QStringLiteral("PDF 저장: ") + file);
        });
    });
    connect(close_, &QPushButton::clicked, this, [this] { close(); });
    label(QStringLiteral("다른  작업을 할 경우에 인쇄작업을 종료하고 작업을 하세요"), area, 400, 650, 500);
}

// Fills the dialog before it is shown, and the order matters: the print style is chosen before a
// layout is read, gul() positions the settings row before showSettingsRow() reads it, and the list
// is bound before the wanted document is searched in it.
void PrintDialog::open()
{
    auto &g = pv();
    store::Session &s = form_.session();
    print_load();
    settings_->chooseStyleAtOpening();
    copies_->setCurrentIndex(0);
    blanks_->setText(QString::number(g.빈양식인쇄매수.integer()));
    // This also fills the second box through the editTextChanged connection.
    from_->setEditText(g.ddocuno.text());
    to_->setEditText(g.ddocuno.text());

    lot_->clear();
    g.lotprint = QString();
    const bool sieve = ownType_.contains(QLatin1String("NEWGR"), Qt::CaseInsensitive);
    for (QWidget *w : lotNotes_)
        w->setVisible(sieve);

    prepareCustomers();

    // Types beginning with HJBHAP open on the sending copy, the others on the approval copy.
    setApproval(!ownType_.startsWith(QLatin1String("HJBHAP"), Qt::CaseInsensitive));

    const bool surface = text::sameName(ownType_, u"GULPYO2");
    fine_->setVisible(surface);
    coarse_->setVisible(surface);
    fine_->setChecked(true);
    g.잔골재인쇄 = 1;
    g.굵은골재인쇄 = 0;

    move(g.vleft.integer() + 250, g.vtop.integer() - 50);
    // Over its form, inside the main window's work area (not over the ribbon).
    ui::keepInWorkArea(*this);
    gul();
    disp_mde(g.finame.text());
    // Comes after disp_mde(), which puts back the range it found; print_init() may then replace
    // that range.
    print_init();
    settings_->showSettingsRow();

    // The list stands on the document of ddocuno.
    s.select(kWorkSlot);
    const QString wanted = trimmed(g.ddocuno.text());
    int row = -1;
    if (list_ && !wanted.isEmpty()) {
        // Halving the ordered list reads only a few rows of a large table. With 00001, 00003,
        // 00005 and 00003 wanted, lo and hi go from 0 and 3 to 0 and 1, then to 1 and 1, so row 1
        // is taken. When the wanted number is above all others, lo ends at n and no row is
        // selected.
        const int n = list_->count();
        // The list is in docuno order: the first number not below the wanted one.
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (trimmed(list_->valueOf(list_->recnoAt(mid), u"docuno").toString()) < wanted)
                lo = mid + 1;
            else
                hi = mid;
        }
        // A prefix is enough: a wanted 0012 lands on 00120 when that is the first number not below
        // it. Strings sharing a prefix sort together from the prefix on, so if any number begins
        // with the wanted text, this one does.
        if (lo < n && trimmed(list_->valueOf(list_->recnoAt(lo), u"docuno").toString()).startsWith(wanted))
            row = lo;
    }
    // The dialog has not been shown yet, so this only marks the row; rowChanged() runs for it in
    // showEvent().
    if (row >= 0)
        grid_->setCurrentIndex(model_->index(row, 0));
    grid_->setFocus();
}

// Rebuilds the document list for `type` according to its list rule. When the work slot is closed,
// the rule is the mix-design one or the table is missing, the list stays empty and list_ stays
// null, which the other methods test for.
void PrintDialog::disp_mde(const QString &type)
{
    store::Session &s = form_.session();
    // Re-binding the number lists would clear the numbers they show.
    const QString from = from_->currentText();
    const QString to = to_->currentText();
    const auto keepRange = qScopeGuard([&] {
        // The first number goes back before the second, because setting it copies it into the
        // second box. The scope guard does this on every return path.
        from_->setEditText(from);
        to_->setEditText(to);
    });
    // The models hold the bare cursor pointer, so they let go before list_ is reset.
    model_->bind(nullptr, {});
    numbers_->bind(nullptr, {});
    list_.reset();
    if (!s.isOpen(kWorkSlot))
        return;
    store::Cursor &work = s.slot(kWorkSlot);
    rule_ = listRuleFor(type, work.fieldNames());
    if (rule_.mdeUseOff)
        pv().mde_use = 0;
    // The mixes of the mix-design rule are never listed here: that workspace prints through
    // its own dialog.
    if (rule_.rule == 1)
        return;
    // A rule without a source lists the table open in the work slot.
    QString table = rule_.source.isEmpty() ? work.tableName() : rule_.source;
    std::shared_ptr<store::Database> db = work.databasePtr();
    if (!db->hasTable(table))
        return;
    // A cursor separate from the work slot's, so ordering and reading the list leave the form's
    // own cursor as it is.
    list_ = std::make_unique<store::Cursor>(db, table, QStringLiteral("disp_data"));
    // The search in open() depends on this order.
    if (list_->hasField(u"docuno"))
        list_->setOrder(store::Order::byFields({QStringLiteral("docuno")}, true));
    QList<documents::DocumentGridModel::Column> columns;
    // Columns the table does not have are left out, so one rule can serve tables with different
    // fields.
    for (const ListColumn &c : rule_.columns)
        if (list_->hasField(c.field))
            columns << documents::DocumentGridModel::Column{c.header, c.field};
    model_->bind(list_.get(), columns);
    if (list_->hasField(u"docuno"))
        numbers_->bind(list_.get(), {{QStringLiteral("서류번호"), QStringLiteral("docuno")}});
}

// Sets the range, the copies and the customer picker for the type.
void PrintDialog::print_init()
{
    auto &g = pv();
    store::Session &s = form_.session();
    s.select(kWorkSlot);
    // All types beginning with MDESIGN print under the one name; ownType_ still holds the full
    // name for restoreType().
    if (ownType_.startsWith(QLatin1String("MDESIGN"), Qt::CaseInsensitive)) {
        g.finame = QStringLiteral("MDESIGN");
        from_->setEditText(QStringLiteral("00000"));
        // Written after the first box, whose change has just copied 00000 in here.
        to_->setEditText(QStringLiteral("99999"));
        blanks_->setEnabled(false);
    } else if (g.일반프린트.integer() == 1 && s.isOpen(kWorkSlot) && s.slot(kWorkSlot).onRow()) {
        // In this mode the range is the document the form stands on, whatever ddocuno held.
        const QString current = trimmed(s.slot(kWorkSlot).text(u"docuno"));
        from_->setEditText(current);
        to_->setEditText(current);
    }
    copies_->setCurrentIndex(0);
    copies_->setEditText(QStringLiteral("1"));
    bool customers = false;
    if (s.isOpen(kWorkSlot)) {
        const store::Cursor &work = s.slot(kWorkSlot);
        // Either field is enough to enable the picker; without both there is no customer to
        // change.
        customers = work.hasField(u"nap") || work.hasField(u"hjang");
    }
    customer_->setEnabled(customers);
}

// Makes the row's document the current one and the whole print range, so choosing a row replaces a
// range typed before. Lists without a docuno field are ignored.
void PrintDialog::rowChanged(int row)
{
    if (!list_ || row < 0 || row >= list_->count() || !list_->hasField(u"docuno"))
        return;
    const QString number = trimmed(list_->valueOf(list_->recnoAt(row), u"docuno").toString());
    pv().ddocuno = number;
    // The acceptance data is made anew for each chosen document of the GRADE types, and only when
    // a driver for it is installed.
    if (ownType_.contains(QLatin1String("GRADE"), Qt::CaseInsensitive) && printDrivers().make_insudbf)
        shell::guardAction(QStringLiteral("make_insudbf"), [this] { printDrivers().make_insudbf(this, 1); });
    from_->setEditText(number);
    // Set explicitly because the copy from the first box happens only when its text changes. With
    // 00005 to 00009 typed, choosing document 00005 leaves the first box unchanged, and the second
    // would stay at 00009.
    to_->setEditText(number);
    grid_->viewport()->update();
}

// Keeps the two flags opposite to each other. The approval copy has gul() run again, while the
// sending copy sets the number of approval boxes to 0; either way the work slot is selected at the
// end.
void PrintDialog::setApproval(bool approval)
{
    auto &g = pv();
    approval_->setChecked(approval);
    sending_->setChecked(!approval);
    g.결재용 = approval ? 1 : 0;
    g.발송용 = approval ? 0 : 1;
    if (approval)
        gul();
    else
        g.결재칸수 = 0;
    form_.session().select(kWorkSlot);
}

void PrintDialog::prepareCustomers()
{
    customer_->init();
    // The pick step once: the customer row of the document's code gives its names to the
    // document. A document without a code keeps what it holds.
    if (!trimmed(customer_->codeBox()->currentText()).isEmpty()) {
        customer_->pick();
        tellPendingDocument();
    }
}

// Pending changes after a save mean the table lock was refused. The edits are kept, so the user is
// only informed.
void PrintDialog::tellPendingDocument()
{
    store::Session &s = form_.session();
    if (s.isOpen(kWorkSlot) && s.slot(kWorkSlot).hasPending())
        documents::documentPrompter().inform(
            this, kTitle,
            QStringLiteral("다른 작업자가 표를 쓰고 있어 서류를 저장하지 못했습니다.\n"
                           "바뀐 내용은 다음 저장 때 함께 저장됩니다."));
}

// Compares the box with the stored customer row of the current code and tells the user when they
// differ. `field` is goname for the name box; any other value means the site box.
void PrintDialog::tellUnsavedCustomer(const QString &field)
{
    // The customer picker takes a rename back when another workstation holds the customer
    // table: the box then shows a name the table does not hold.
    store::Session &s = form_.session();
    const QString code = trimmed(customer_->codeBox()->currentText());
    QLineEdit *box = field == u"goname" ? customer_->nameBox() : customer_->siteBox();
    if (!box || code.isEmpty() || !s.isOpen(customer_->spec().slot))
        return;
    const store::Cursor &master = s.slot(customer_->spec().slot);
    // Stops at the first row with the code, whether or not its name differs. A code that is not in
    // the table produces no message.
    for (qint64 recno : allRows(master)) {
        if (trimmed(master.valueOf(recno, u"code").toString()) != code)
            continue;
        if (trimmed(master.valueOf(recno, field).toString()) != trimmed(box->text()))
            documents::documentPrompter().inform(
                this, kTitle,
                QStringLiteral("다른 작업자가 거래처 표를 쓰고 있어 거래처를 고치지 못했습니다.\n"
                               "잠시 후 다시 하십시오."));
        return;
    }
}

// An empty box, 0 or anything that is not a number from 1 to 99 counts as one copy.
int PrintDialog::copyCount() const
{
    bool ok = false;
    const int n = copies_->currentText().trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 99 ? n : 1;
}

// Reads the boxes as they stand. An empty or unreadable blank-form count becomes 0, and an empty
// end of the range stays empty for the callers to fill.
PrintDialogChoice PrintDialog::choice() const
{
    PrintDialogChoice c;
    c.from = trimmed(from_->currentText());
    c.to = trimmed(to_->currentText());
    c.copies = copyCount();
    c.blankForms = blanks_->text().trimmed().toInt();
    return c;
}

// Names the file after the lower end of the range. An empty end takes the other's value: with only
// 00007 in the second box, both are 00007.
QString PrintDialog::pdfName(const PrintDialogChoice &c) const
{
    const QString from = c.from.isEmpty() ? c.to : c.from;
    const QString to = c.to.isEmpty() ? from : c.to;
    return report::plainPdfName(ownType_, std::min(from, to));
}

void PrintDialog::restoreType()
{
    pv().finame = ownType_;
}

// The frame around every job. The footer height is set before the drivers run and cleared right
// after, so it does not carry over into the next job; then the type and the work slot are put
// back, since the drivers work on both.
void PrintDialog::runPrint(const std::function<void()> &print)
{
    setJobFooterHeight(settings_->jobFooter());
    shell::guardAction(QStringLiteral("인쇄"), print);
    setJobFooterHeight(std::nullopt);  // the footer belongs to this print job
    restoreType();
    form_.session().select(kWorkSlot);
}

void PrintDialog::printToPrinter()
{
    auto &g = pv();
    // Without a print style that allows printing, the button does nothing.
    if (g.print_ok.number() == 0)
        return;
    const PrintDialogChoice c = choice();
    // Blank forms take precedence over copies: with 3 blank forms and 2 copies, p_copy is 3.
    global(QStringLiteral("p_copy")) = c.blankForms > 0 ? c.blankForms : c.copies;
    QString from = c.from.isEmpty() ? c.to : c.from;
    QString to = c.to.isEmpty() ? from : c.to;
    // The ends are put in order, so 00012 to 00003 prints 00003 to 00012. They are compared as
    // text, which follows the numeric order only for numbers of equal length.
    global(QStringLiteral("ss_docu")) = std::min(from, to);
    global(QStringLiteral("ll_docu")) = std::max(from, to);

    std::unique_ptr<PdfPrinter> pdf;
    if (settings_->printsToPdf()) {
        // The typed number names the file, never a folder.
        const QString suggested = proposedPdfPath(pdfName(c));
        const QString path = reportOutput().choosePdfFile(this, suggested);
        // Cancelling the file choice cancels the whole job, before any driver has run.
        if (path.isEmpty())
            return;
        // Created before the job and finished after it, so it has to outlive runPrint().
        pdf = std::make_unique<PdfPrinter>(path);
    }

    // Taken before the job, so that tellNothingPrinted() can tell whether this job sent anything.
    const int runs = runsSent();
    bool printerFailed = false;
    runPrint([this, &printerFailed] {
        // A printer that cannot print is told here: the dialog stays, and "PDF 저장" is the
        // way to a print without one.
        try {
            printRange();
        } catch (const PrinterUnavailable &e) {
            // Suppresses the message about an empty range below; the user has already been told
            // the real reason.
            printerFailed = true;
            documents::documentPrompter().inform(
                this, kTitle,
                QStringLiteral("프린터로 인쇄하지 못했습니다: %1\n\"PDF 저장\"을 선택하면 PDF 파일로 저장합니다.")
                    .arg(e.message()));
        }
    });

    if (!printerFailed)
        tellNothingPrinted(runs, global(QStringLiteral("ss_docu")).text(), global(QStringLiteral("ll_docu")).text());
    if (pdf) {
        QString error;
        // A failure is reported only when there were pages to write. A job without pages has
        // already gone through tellNothingPrinted().
        const bool written = pdf->finish(&error);
        if (written)
            shell::statusNotice(QStringLiteral("PDF 저장: ") + pdf->path());
        else if (pdf->pageCount() > 0)
            documents::documentPrompter().inform(this, kTitle, error);
    }
}

// Prints the range left in ss_docu and ll_docu. Most types need the one driver that dispatchFor()
// picks; the acceptance bundle prints its summaries first and the attached tests after them.
void PrintDialog::printRange()
{
    auto &g = pv();
    const QString type = g.finame.text();
    const DispatchChoice d = dispatchFor(type, g.인쇄양식.integer(), g.H_양식.integer());
    // Every driver other than the bundle does the whole job by itself.
    if (d.driver != PrintDriver::AcceptanceBundle) {
        runDriver(d, kPrinter);
        return;
    }
    // The summaries, then the attached tests the user ticked behind them.
    g.o_finame = type;
    form_.session().select(kWorkSlot);
    prt_docu(kPrinter);
    shell::Var &flags = g.인수;
    if (flags.isArray())
        for (int i = 0; i < 11; ++i) {
            QCheckBox *box = attached_[std::size_t(i)];
            // The array counts from 1, so box 0 sets element 1 and box 10 element 11. A box that
            // is ticked but hidden gives 0.
            flags.setAt(i + 1, box->isVisible() && box->isChecked() ? 1 : 0);
        }
    const QString from = global(QStringLiteral("ss_docu")).text();
    const QString to = global(QStringLiteral("ll_docu")).text();
    const PrintDrivers &drivers = printDrivers();
    // GRADE25 does not contain the text GRADE5, so a GRADE25 type runs only the second of these
    // two steps.
    if (type.contains(QLatin1String("GRADE5"), Qt::CaseInsensitive) && drivers.prt_data5)
        drivers.prt_data5(from, to);
    if (type.contains(QLatin1String("GRADE25"), Qt::CaseInsensitive) && drivers.prt_data25)
        drivers.prt_data25(from, to);
    // Uses the type saved in o_finame before the summaries ran, not the current finame.
    if (drivers.insu_backprt)
        drivers.insu_backprt(g.o_finame.text(), kPrinter);
}

void PrintDialog::preview()
{
    const PrintDialogChoice c = choice();
    // Held in a local variable so that it lasts until the preview has returned.
    const PreviewPdfName name(pdfName(c));
    runPrint([&c] { print_docu(&c, 1); });
}

void PrintDialog::closeEvent(QCloseEvent *event)
{
    // Runs before the base class handles the event, while the form and all controls still exist.
    unload(true);
    ui::RibbonWindow::closeEvent(event);
}

// Handles the keys, focus changes and right-clicks of the boxes that need more than their own
// behaviour. Only the moves between the number boxes and the right-click are consumed; everything
// else goes on to the base class.
bool PrintDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (!customer_)  // going
        return ui::RibbonWindow::eventFilter(watched, event);
    const bool fromBox = watched == from_ || watched == from_->lineEdit();
    const bool toBox = watched == to_ || watched == to_->lineEdit();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool leave = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab;
        // Return, Enter and Tab lead from the first number to the second and from there to the
        // copies. Returning true keeps the combo box from handling the key as well.
        if (leave && fromBox) {
            to_->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (leave && toBox) {
            copies_->setFocus(Qt::TabFocusReason);
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == blanks_)
            pv().빈양식인쇄매수 = blanks_->text().trimmed().toInt();
    }
    const bool customerBox = watched == customer_->codeBox()->lineEdit() || watched == customer_->nameBox()
                             || watched == customer_->siteBox();
    const bool enter = event->type() == QEvent::KeyPress
                       && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                           || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
    if (customerBox && (event->type() == QEvent::FocusOut || enter)) {
        // Remembered so that the message appears only when this step left the document pending,
        // not again at each box while an earlier change is still waiting.
        const bool pendingBefore = form_.session().isOpen(kWorkSlot) && form_.session().slot(kWorkSlot).hasPending();
        // The code box gives an empty field, which skips the check for a refused rename.
        const QString field = watched == customer_->nameBox()   ? QStringLiteral("goname")
                              : watched == customer_->siteBox() ? QStringLiteral("hyname")
                                                                : QString();
        // The filter sees the event before the box has handled it, so the check waits for the next
        // turn of the event loop, when the picker has written or given up. With `this` as context
        // the check is dropped if the dialog is deleted meanwhile.
        QTimer::singleShot(0, this, [this, pendingBefore, field] {
            store::Session &s = form_.session();
            if (!pendingBefore && s.isOpen(kWorkSlot) && s.slot(kWorkSlot).hasPending())
                tellPendingDocument();
            if (!field.isEmpty())
                tellUnsavedCustomer(field);
        });
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == blanks_)
            pv().빈양식인쇄매수 = blanks_->text().trimmed().toInt();
        else if (watched == lot_)
            pv().lotprint = trimmed(lot_->text());
    } else if (event->type() == QEvent::MouseButtonPress && watched == blanks_
               && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // For example, HJBHAP in style 1 with H_양식 2 opens print/hjbhap1.json. The press is
        // consumed even when no layout belongs to the type.
        const QString name = fieldMixDesignerLayout(pv().finame.text(), pv().인쇄양식.integer(), pv().H_양식.integer());
        if (!name.isEmpty())
            layoutDesignerOpener()(programPath(QStringLiteral("print/") + name + QStringLiteral(".json")), this);
        return true;
    }
    return ui::RibbonWindow::eventFilter(watched, event);
}

void PrintDialog::showEvent(QShowEvent *event)
{
    ui::RibbonWindow::showEvent(event);
    // Catches up on the row open() selected while rowChanged() was held back. Later shows skip
    // this, so a range typed meanwhile is kept.
    if (firstShow_) {
        firstShow_ = false;
        const QModelIndex current = grid_->currentIndex();
        if (current.isValid())
            rowChanged(current.row());
    }
}

void PrintDialog::mousePressEvent(QMouseEvent *event)
{
    // A right-click on the dialog's background (presses no control takes come here).
    if (event->button() == Qt::RightButton) {
        settings_->openTypeLayout();
        event->accept();
        return;
    }
    ui::RibbonWindow::mousePressEvent(event);
}

// Returns the dialog filled but still hidden. It deletes itself on closing and otherwise goes with
// its form, so the caller must not delete it or keep the pointer past the close.
PrintDialog *createPrintDialog(documents::TestForm &form)
{
    auto *dialog = new PrintDialog(form);
    dialog->open();
    return dialog;
}

PrintDialog *openPrintDialog(documents::TestForm &form)
{
    PrintDialog *dialog = createPrintDialog(form);
    // The first show also runs the document step for the selected row.
    dialog->show();
    return dialog;
}

}  // namespace vmz::printing
