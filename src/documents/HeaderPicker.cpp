/*
 * Lets a document header take a code and a name from a master table, with the differences between
 * the picker classes held in a table of specs. A typed or chosen code goes through pick(), while
 * leaving the name or site box renames the master row; both paths then write the document and end
 * in finish(), which saves, recomputes and refreshes as the spec asks. pickerRow_ is the master
 * record the picker stands on, 0 for none, and filling_ marks the picker's own changes to its
 * boxes so that they do not count as user edits. The start steps in init() run at the first show
 * unless they were called before. Pickers with the same slot share one master cursor, so its
 * position has to be set again before a row is read.
 */
#include "documents/HeaderPicker.h"

#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/master_codes.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace vmz::documents {
namespace {

using shell::pv;

const QString kNewCodeTip = QStringLiteral("신규추가:코드에서 우측클릭");

using Step = PickerSpec::Step;

// The person pickers share slot 3 and the table MAN, so a rename or deletion made through one of
// them changes what the others list.
PickerSpec person(const char *cls, const char *codeBox, const char *codeField, const char *nameBox,
                  const char *nameField, const char *tip)
{
    PickerSpec s;
    s.className = QString::fromUtf8(cls);
    s.slot = 3;
    s.master = QStringLiteral("MAN");
    s.codeBox = QString::fromUtf8(codeBox);
    s.codeField = QString::fromUtf8(codeField);
    s.nameBox = QString::fromUtf8(nameBox);
    s.nameField = QString::fromUtf8(nameField);
    s.digits = 3;
    s.nameTooltip = QString::fromUtf8(tip);
    s.codeTooltip = kNewCodeTip;
    // Seed stands before Purge, whose save then also stores the seeded row. That row survives the
    // purge because both its code and its name are filled.
    s.start = {Step::Seed, Step::Purge, Step::List, Step::Show};
    s.purge = PickerSpec::Purge::Committed;
    s.purgeBlankCode = true;
    return s;
}

// The customer classes differ in the site box and the code tooltip. Their start keeps an unnamed
// row ready through FreeRow, so a Purge step must not be added here: it would remove that very
// row.
PickerSpec customer(const char *cls, bool site)
{
    PickerSpec s{QString::fromUtf8(cls), 2, QStringLiteral("GORAE"), QStringLiteral("납품처번호"),
                 QStringLiteral("nap_code"), QStringLiteral("납품처"), QStringLiteral("nap"), 4, {}};
    s.customer = true;
    s.site = site;
    s.codeTooltip = site ? QString() : kNewCodeTip;
    s.start = {Step::FreeRow, Step::List, Step::Show};
    s.match = PickerSpec::Match::Prefix;
    s.listByName = true;
    s.listColumns = 3;
    s.renameByShownCode = true;
    s.commitOnPick = true;
    // A pick or a rename here saves the document and refreshes the form, but leaves the computed
    // results alone.
    s.recomputeOnPick = false;
    s.refreshOnPick = true;
    s.commitOnName = true;
    s.recomputeOnName = false;
    s.refreshOnName = true;
    s.newCodeKeepsFocus = true;
    return s;
}

}  // namespace

// The enum value is the index into this table, so the entries must stand in the order of
// PickerClass; one inserted elsewhere would shift the spec of every class after it. The table is
// built at the first call and lives until the program ends, so the returned reference stays valid.
const PickerSpec &pickerSpec(PickerClass kind)
{
    static const PickerSpec specs[] = {
        [] {
            PickerSpec s{QStringLiteral("규격명"), 4, QStringLiteral("JONG"), QStringLiteral("규격번호"),
                         QStringLiteral("j_code"), QStringLiteral("규격"), QStringLiteral("agg"), 4,
                         QStringLiteral("규격명을 지우면 현재작업 종료시 삭제됩니다")};
            s.codeTooltip = kNewCodeTip;
            // Purge comes before List so that removed rows are not listed. NameFromMaster comes
            // last because it replaces the name that Show has just taken from the document.
            s.start = {Step::Purge, Step::List, Step::Show, Step::NameFromMaster};
            s.keepNameWhenMissing = true;
            s.refreshOnPick = true;
            return s;
        }(),
        [] {
            PickerSpec s = person("시험자", "시험자번호", "m_code", "시험자", "man", "시험자명을 지우면 현재작업 종료시 삭제됩니다");
            s.deleteAll = true;
            return s;
        }(),
        person("확인자", "확인자번호", "h_code", "확인자", "hman", "확인자을 지우면 현재작업 종료시 삭제됩니다"),
        person("채취자", "채취자번호", "c_code", "채취자", "cman", "체취자명을 지우면 현재작업 종료시 삭제됩니다"),
        [] {
            PickerSpec s{QStringLiteral("채취장소"), 5, QStringLiteral("SANJI"), QStringLiteral("채취장소번호"),
                         QStringLiteral("sa_code"), QStringLiteral("채취장소"), QStringLiteral("sanji"), 4,
                         QStringLiteral("현장명을 지우면 현재작업 종료시 삭제됩니다")};
            s.codeTooltip = kNewCodeTip;
            s.start = {Step::Purge, Step::List, Step::Show};
            s.renameByShownCode = true;
            // After a rename the document takes code and name as the master row holds them, not
            // the text of the name box.
            s.nameWrites = PickerSpec::NameWrites::RowCodeAndName;
            return s;
        }(),
        customer("현장명", false),
        customer("현장명1", true),
    };
    return specs[int(kind)];
}

// --- code box ------------------------------------------------------------------------------

PickerCodeBox::PickerCodeBox(QWidget *parent) : QComboBox(parent)
{
    // Has to come first: a combo box has no line edit until it is editable, and the calls below
    // use it.
    setEditable(true);
    // A typed code must not become a list item; rows come from the master alone.
    setInsertPolicy(QComboBox::NoInsert);
    // A partial code stays as typed: the pick takes the first row in the master's own order
    // that begins with it, not the row the box's completion would fill in.
    setCompleter(nullptr);
    lineEdit()->installEventFilter(this);
    // Keys reach the text part through the box, and the box's completion may set the text
    // after them, which clears the text part's own modified flag: the user's typing is
    // noted as it happens.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
    // The press on the text part already adds the code; its context-menu request must not
    // travel on to the box (NoContextMenu would pass it up) and add a second one.
    lineEdit()->setContextMenuPolicy(Qt::PreventContextMenu);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

bool PickerCodeBox::typed() const
{
    return typed_ || lineEdit()->isModified();
}

// Both flags are set together, since typed() reports true as soon as one of them is.
void PickerCodeBox::setTyped(bool typed)
{
    typed_ = typed;
    lineEdit()->setModified(typed);
}

void PickerCodeBox::showPopup()
{
    // Sent before the widths are measured, so that a receiver can refill the list and the new
    // contents decide the width.
    emit aboutToOpen();
    listOpen_ = true;
    // The list shows the names beside the codes: it is as wide as its columns, not as the
    // narrow code box.
    if (auto *table = qobject_cast<QTableView *>(view())) {
        table->resizeColumnsToContents();
        // With columns of 180 in all, a frame of 1 on each side and a scroll bar of 17, the list
        // needs 180 + 2 + 17 = 199, and the maximum below prefers that to a box of width 64.
        const int columns = table->horizontalHeader()->length() + 2 * table->frameWidth()
                            + table->verticalScrollBar()->sizeHint().width();
        table->setMinimumWidth(std::max(width(), columns));
    }
    QComboBox::showPopup();
}

void PickerCodeBox::hidePopup()
{
    QComboBox::hidePopup();
    // activated() of a list choice follows right after; it must still see the list open.
    QTimer::singleShot(0, this, [this] { listOpen_ = false; });
}

bool PickerCodeBox::eventFilter(QObject *watched, QEvent *event)
{
    // Both presses are consumed, so the text part does not also select a word or move its caret.
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            emit doubleClicked();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            emit rightClicked();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// Covers requests that reach the box outside its text part, such as on the arrow. Accepting the
// event keeps it from travelling on to the parent.
void PickerCodeBox::contextMenuEvent(QContextMenuEvent *event)
{
    emit rightClicked();
    event->accept();
}

// --- picker ----------------------------------------------------------------------------------

HeaderPicker::HeaderPicker(PickerClass kind, TestForm &form, QWidget *parent)
    : HeaderPicker(pickerSpec(kind), form, parent)
{
}

HeaderPicker::HeaderPicker(const PickerSpec &spec, TestForm &form, QWidget *parent)
    : QFrame(parent ? parent : form.body()), spec_(spec), form_(form)
{
    // The instance is named after its class with a 1 added, so the class 규격명 gives 규격명1.
    setObjectName(spec_.className + QStringLiteral("1"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    if (!spec_.caption.isEmpty())
        row->addWidget(new QLabel(spec_.caption, this));

    codeBox_ = new PickerCodeBox(this);
    codeBox_->setObjectName(spec_.codeBox);
    if (!spec_.codeTooltip.isEmpty())
        codeBox_->setToolTip(spec_.codeTooltip);
    model_ = new QStandardItemModel(this);
    auto *view = new QTableView(codeBox_);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    codeBox_->setModel(model_);
    codeBox_->setView(view);
    // Column 0 holds the code, so the box shows a code although its list also shows names.
    codeBox_->setModelColumn(0);
    codeBox_->setMaxVisibleItems(spec_.customer ? 20 : 10);
    codeBox_->setMinimumWidth(64);
    row->addWidget(codeBox_);

    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName(spec_.nameBox);
    nameBox_->setToolTip(spec_.nameTooltip);
    nameBox_->installEventFilter(this);
    // The right button on this box is taken by deleteAll(), so no text menu may appear as well.
    if (spec_.deleteAll)
        nameBox_->setContextMenuPolicy(Qt::NoContextMenu);
    row->addWidget(nameBox_, 1);

    if (spec_.site) {
        siteBox_ = new QLineEdit(this);
        siteBox_->setObjectName(QStringLiteral("현장명"));
        siteBox_->installEventFilter(this);
        row->addWidget(siteBox_, 1);
    }
    if (spec_.focusColour.isValid())
        for (QLineEdit *box : {nameBox_, siteBox_})
            if (box)
                ui::paintBox(box, ui::kBoxBackground);

    // The box holds the focus for its text part and hands focus and key events on to it
    // directly, past any filter: leaving the box and Enter are seen on the box itself.
    codeBox_->installEventFilter(this);
    // Qt asks the filter installed last first, so the picker sees events of the text part before
    // PickerCodeBox does. It must let the right press and the double click pass, or the box would
    // no longer report them.
    codeBox_->lineEdit()->installEventFilter(this);
    // Lists other than the customers' are read again in code order at each opening, which brings
    // in rows added through another picker. The customer list keeps the order in which it was last
    // read.
    connect(codeBox_, &PickerCodeBox::aboutToOpen, this, [this] {
        if (!spec_.customer)
            openList();
    });
    // Only a row chosen from the list is a pick: the combo box also reports a typed text that
    // matches an item once the box is left, which the focus-out step has handled already.
    connect(codeBox_, &QComboBox::activated, this, [this](int index) {
        if (!filling_ && codeBox_->listOpen())
            pickListRow(index);
    });
    connect(codeBox_, &PickerCodeBox::rightClicked, this, [this] { addCode(); });
    connect(codeBox_, &PickerCodeBox::doubleClicked, this, [this] { toggleOrder(); });
    // Documents made from shipments run the customer picker's start again by name.
    ui::setFormMethod(codeBox_, QStringLiteral("init"), [this] { init(); });
    // This follows the selection model the grid has at this moment. Giving the grid another model
    // creates a new selection model, so the grid's model has to be set before the picker is built.
    if (QItemSelectionModel *selection = form_.grid()->selectionModel())
        connect(selection, &QItemSelectionModel::currentRowChanged, this, [this] { refresh(); });
}

store::Cursor &HeaderPicker::master()
{
    return form_.session().slot(spec_.slot);
}

QString HeaderPicker::nameColumn() const
{
    return spec_.customer ? QStringLiteral("goname") : QStringLiteral("name");
}

// The tests build on each other: the slot must be open before its cursor is asked for a row or a
// field. A work table without the code field counts as no document, so nothing is shown from it or
// written to it.
bool HeaderPicker::documentOpen() const
{
    store::Session &s = form_.session();
    return s.isOpen(kWorkSlot) && s.slot(kWorkSlot).onRow() && s.slot(kWorkSlot).hasField(spec_.codeField);
}

// With siteOnFieldMixOnly set, the form name alone decides, in any letter case, and spec_.site is
// not consulted. Otherwise just the pickers with a site box write hjang.
bool HeaderPicker::writesSite() const
{
    if (!documentOpen() || !form_.session().slot(kWorkSlot).hasField(u"hjang"))
        return false;
    if (spec_.siteOnFieldMixOnly)
        return pv().finame.text().contains(QStringLiteral("HJBHAP"), Qt::CaseInsensitive);
    return spec_.site;
}

QStringList HeaderPicker::listedCodes() const
{
    QStringList out;
    for (int r = 0; r < model_->rowCount(); ++r)
        out << model_->item(r, 0)->text();
    return out;
}

// For a customer picker with three columns in name order the query reads SELECT code, goname,
// hyname, ordered by goname and then _recno. The record number settles ties, so rows with equal
// names keep a steady order.
void HeaderPicker::readList(ListOrder order)
{
    if (!form_.session().isOpen(spec_.slot))
        return;
    const QString table = store::quoted(master().tableName());
    const QString names = spec_.customer ? (spec_.listColumns >= 3 ? QStringLiteral("goname, hyname")
                                                                   : QStringLiteral("goname"))
                                         : QStringLiteral("name");
    const QString by = order == ListOrder::Code ? QStringLiteral("code") : nameColumn();
    const store::QueryRows rows = form_.session().fetch(
        QStringLiteral("SELECT code, %1 FROM %2 ORDER BY %3, _recno").arg(names, table, by));
    const QScopedValueRollback filling(filling_, true);  // filling is not an edit
    // Rebuilding the model would change the text in the box, so the text is kept and put back
    // below. typed_ is not touched, so an entry not yet picked still counts as typed.
    const QString shown = codeBox_->currentText();
    model_->clear();
    for (const QVariantList &r : rows.rows) {
        QList<QStandardItem *> items;
        for (const QVariant &v : r)
            items << new QStandardItem(text::trimRight(text::textOf(v)));
        model_->appendRow(items);
    }
    // A combo box makes the first row added to an empty model current; this takes that choice
    // back.
    codeBox_->setCurrentIndex(-1);
    codeBox_->setEditText(shown);
}

void HeaderPicker::reloadList()
{
    readList(spec_.listByName ? ListOrder::Name : ListOrder::Code);
}

// Success leaves the master cursor on the row found, and callers read code and name from there. A
// blank code is refused before the search, because an empty prefix would fit any row. The prefix
// modes accept a partial code, so 12 can find 1203; TrimmedEqual wants the whole code.
bool HeaderPicker::lookUp(const QString &code)
{
    store::Cursor &m = master();
    switch (spec_.match) {
    case PickerSpec::Match::Prefix:
        if (text::trimBoth(code).isEmpty())
            return false;
        return m.locateWhere([&](const store::Cursor &c) { return text::prefixEquals(c.text(u"code"), code); });
    case PickerSpec::Match::TrimmedPrefix: {
        const QString wanted = text::trimBoth(code);
        if (wanted.isEmpty())
            return false;
        return m.locateWhere(
            [&](const store::Cursor &c) { return text::prefixEquals(text::trimBoth(c.text(u"code")), wanted); });
    }
    case PickerSpec::Match::TrimmedEqual: {
        const QString wanted = text::trimBoth(code);
        if (wanted.isEmpty())
            return false;
        return m.locateWhere([&](const store::Cursor &c) { return text::trimBoth(c.text(u"code")) == wanted; });
    }
    }
    return false;
}

// Code and name are written as a pair; without an open document the call does nothing, so callers
// need not test for one.
void HeaderPicker::writeDocument(const QString &code, const QString &name)
{
    if (!documentOpen())
        return;
    store::Cursor &doc = form_.table();
    setIfChanged(doc, spec_.codeField, code);
    setIfChanged(doc, spec_.nameField, name);
}

// The order matters: the fields are saved first, then the results are recomputed, and the refresh
// comes last so that it follows both.
void HeaderPicker::finish(bool commit, bool recompute, bool refresh)
{
    if (commit && form_.session().isOpen(kWorkSlot))
        saveTable(form_.table());
    if (recompute)
        form_.화면계산표시();
    if (refresh)
        refreshForm();
}

void HeaderPicker::refreshForm()
{
    refreshFormFields(form_);
}

void HeaderPicker::showSite()
{
    if (!siteBox_)
        return;
    const QScopedValueRollback filling(filling_, true);  // filling is not an edit
    // Here the site belongs to the master row, so it is blank while the picker stands on none;
    // otherwise it is what the document itself stores in hjang.
    if (spec_.siteFromMaster) {
        store::Cursor *m = form_.session().isOpen(spec_.slot) ? &master() : nullptr;
        siteBox_->setText(m && pickerRow_ && m->go(pickerRow_) ? text::trimBoth(m->text(u"hyname")) : QString());
        return;
    }
    const bool open = documentOpen() && form_.table().hasField(u"hjang");
    siteBox_->setText(open ? text::trimRight(form_.table().text(u"hjang")) : QString());
}

// Shows what the document stores, not what the master says, and blanks the boxes when no document
// is open. An unfinished code entry is dropped, and its typed flag is cleared so that leaving the
// box does not pick.
void HeaderPicker::refresh()
{
    const QScopedValueRollback filling(filling_, true);  // filling is not an edit
    const bool open = documentOpen();
    store::Cursor *doc = open ? &form_.table() : nullptr;
    codeBox_->setCurrentIndex(-1);
    codeBox_->setEditText(doc ? text::trimBoth(doc->text(spec_.codeField)) : QString());
    codeBox_->setTyped(false);
    nameBox_->setText(doc ? text::trimRight(doc->text(spec_.nameField)) : QString());
    showSite();
}

void HeaderPicker::purgeBlankRows()
{
    store::Cursor &m = master();
    const QString names = nameColumn();
    QList<qint64> removed;
    m.first();
    // The loop relies on remove() leaving the cursor on the following row, or off the rows at the
    // end. A next() after it would skip a row: with blank rows 2 and 3, removing 2 already leads
    // to 3.
    while (m.onRow()) {
        const bool blank = text::trimBoth(m.text(names)).isEmpty()
                           || (spec_.purgeBlankCode && text::trimBoth(m.text(u"code")).isEmpty());
        if (blank) {
            removed << m.recno();
            m.remove();
        } else {
            m.next();
        }
    }
    // Buffered leaves the removals unsaved in the cursor.
    if (spec_.purge == PickerSpec::Purge::Buffered)
        return;
    const SaveResult saved = saveTable(m);
    // CommittedOrUndone brings the rows back when the save is refused; the record numbers were
    // collected for this.
    if (!saved.saved() && spec_.purge == PickerSpec::Purge::CommittedOrUndone)
        for (qint64 r : removed)
            m.revert(r);
}

// Runs the start steps in the order the spec lists them. It can be called again through the form
// method, and each run resets pickerRow_, so a rename through pickerRow_ has no target until a row
// is found once more.
void HeaderPicker::init()
{
    started_ = true;
    // With 1 the first double click on the code box lists by code, see toggleOrder().
    pv().R_마우스 = 1;
    store::Session &s = form_.session();
    // Without the master the picker still shows the document's own code and name, but no start
    // step runs.
    if (!s.isOpen(spec_.slot)) {
        refresh();
        return;
    }
    store::Cursor &m = master();
    pickerRow_ = 0;
    for (PickerSpec::Step step : spec_.start) {
        switch (step) {
        case PickerSpec::Step::Seed:
            if (m.count() == 0) {
                m.append();
                // For 3 digits this is two zeros and a 1, so the first code is 001.
                m.setValue(u"code", QString(spec_.digits - 1, QLatin1Char('0')) + QLatin1Char('1'));
                m.setValue(u"name", QStringLiteral("성 함"));
            }
            break;
        case PickerSpec::Step::FreeRow: {
            bool free = false;
            const qint64 here = m.recno();
            // Stops at the first row without a name. A new code is added just when there is none,
            // so repeated starts do not pile up unnamed rows.
            for (int i = 0; i < m.count() && !free; ++i)
                free = text::trimBoth(m.valueOf(m.recnoAt(i), nameColumn()).toString()).isEmpty();
            // Puts the cursor back where it stood before the scan; 0 means there was no row to
            // return to.
            if (here)
                m.go(here);
            if (!free)
                addMasterCode(m, spec_.digits);
            break;
        }
        case PickerSpec::Step::Purge:
            purgeBlankRows();
            break;
        case PickerSpec::Step::List:
            reloadList();
            break;
        case PickerSpec::Step::Show:
            refresh();
            break;
        case PickerSpec::Step::NameFromMaster:
            nameFromMaster();
            break;
        }
    }
}

// Brings the document's name in line with the master row its code points to. finish() is not
// called, so this step neither saves nor recomputes.
void HeaderPicker::nameFromMaster()
{
    if (!documentOpen())
        return;
    store::Cursor &doc = form_.table();
    store::Cursor &m = master();
    QString name;
    if (lookUp(doc.text(spec_.codeField))) {
        pickerRow_ = m.recno();
        name = text::trimBoth(m.text(nameColumn()));
    } else {
        pickerRow_ = 0;
        // The document's own name stays when its code finds no row; without this setting the empty
        // name would be written over it.
        if (spec_.keepNameWhenMissing)
            return;
    }
    {
        const QScopedValueRollback filling(filling_, true);  // filling is not an edit
        nameBox_->setText(name);
    }
    setIfChanged(doc, spec_.nameField, name);
    showSite();
}

void HeaderPicker::openList()
{
    readList(ListOrder::Code);
}

// Only the code text is handed on, so a choice from the list takes the same path through lookUp()
// as a typed code, and rows with the same code lead to the first match.
void HeaderPicker::pickListRow(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    {
        const QScopedValueRollback filling(filling_, true);  // filling is not an edit
        codeBox_->setEditText(model_->item(row, 0)->text());
    }
    pick();
}

// A code that finds a row is completed from it: 12 typed for row 1203 becomes 1203 in both box and
// document. An unknown code either changes nothing, where the spec says so, or is kept as typed
// with an empty name and site. A blank entry skips the message and clears the document's code and
// name.
void HeaderPicker::pick()
{
    if (!form_.session().isOpen(spec_.slot))
        return;
    const QString typed = codeBox_->currentText();
    store::Cursor &m = master();
    QString code, name, site;
    if (lookUp(typed)) {
        code = text::trimBoth(m.text(u"code"));
        name = text::trimBoth(m.text(nameColumn()));
        site = spec_.customer ? text::trimBoth(m.text(u"hyname")) : QString();
        pickerRow_ = m.recno();
    } else if (spec_.unknownCodeWritesNothing && !text::trimBoth(typed).isEmpty()) {
        // The document keeps the code, name and site it holds.
        refresh();
        // Titled by what the list holds; over the form while the window holding the picker
        // (the print dialog as it opens) is not up yet.
        const QString what = spec_.customer ? QStringLiteral("거래처") : spec_.className;
        QWidget *over = window()->isVisible() ? static_cast<QWidget *>(this) : &form_;
        // The refresh above has already cleared the typed flag, so the loss of focus this message
        // causes does not start pick() again.
        documentPrompter().inform(over, what,
                                  QStringLiteral("%1 코드 %2 은(는) %1 목록에 없습니다. 서류에 저장된 내용은 그대로입니다.")
                                      .arg(what, text::trimBoth(typed)));
        return;
    } else {
        // A code that no row holds is kept as typed, with no name: the box shows the blank
        // name the document now has.
        code = text::trimBoth(typed);
        pickerRow_ = 0;
    }
    {
        const QScopedValueRollback filling(filling_, true);  // filling is not an edit
        codeBox_->setEditText(code);
        // After Enter the box keeps the focus; without this the later focus-out would pick a
        // second time.
        codeBox_->setTyped(false);
        nameBox_->setText(name);
        if (siteBox_)
            siteBox_->setText(site);
    }
    writeDocument(code, name);
    // For a code without a row the site is empty here, so hjang is cleared together with the name.
    if (writesSite())
        setIfChanged(form_.table(), u"hjang", site);
    finish(spec_.commitOnPick, spec_.recomputeOnPick, spec_.refreshOnPick);
}

// Adds a row to the master and prepares the picker for naming it. Depending on the spec the new
// code goes into the document at once or waits there until it is picked.
void HeaderPicker::addCode()
{
    if (!form_.session().isOpen(spec_.slot))
        return;
    if (spec_.tellHighestCode) {
        store::Cursor &m = master();
        double highest = 0;
        // Codes are compared as numbers: 0007 and 0012 give 12, shown right-aligned in ten
        // characters.
        for (int i = 0; i < m.count(); ++i)
            highest = std::max(highest, text::leadingNumber(m.valueOf(m.recnoAt(i), u"code").toString()));
        documentPrompter().inform(this, spec_.className, QString::number(qint64(highest)).rightJustified(10));
    }
    const NewCode made = addMasterCode(master(), spec_.digits);
    switch (made.status) {
    case NewCode::Status::Added:
        break;
    // Ends here without a message and with the picker and document as they were.
    case NewCode::Status::LockRefused:
        return;
    // With 3 digits the message names 999 as the last code, with 4 digits 9999.
    case NewCode::Status::Full:
        documentPrompter().inform(this, spec_.className,
                                  QStringLiteral("코드가 %1까지 모두 쓰여 새 코드를 만들 수 없습니다.")
                                      .arg(QString(spec_.digits, QLatin1Char('9'))));
        return;
    case NewCode::Status::Failed:
        documentPrompter().inform(this, spec_.className, QStringLiteral("새 코드를 만들지 못했습니다.\n") + made.error);
        return;
    }
    // Set before the name is typed, since a rename by pickerRow_ must reach the new row and not
    // the one shown before.
    pickerRow_ = made.recno;
    reloadList();
    if (spec_.newCodeToDocument) {
        // The new row becomes the document's, with its code shown and an empty name box for
        // the name the user types next (never glued to the name of the row before).
        QString code;
        // The row is found again by its record number instead of trusting where the cursor was
        // left.
        if (master().go(made.recno))
            code = text::trimBoth(master().text(u"code"));
        {
            const QScopedValueRollback filling(filling_, true);  // filling is not an edit
            codeBox_->setCurrentIndex(-1);
            codeBox_->setEditText(code);
            codeBox_->setTyped(false);
            nameBox_->clear();
            if (siteBox_)
                siteBox_->clear();
        }
        writeDocument(code, QString());
        if (writesSite())
            setIfChanged(form_.table(), u"hjang", QString());
        finish(spec_.commitOnPick, spec_.recomputeOnPick, spec_.refreshOnPick);
    } else {
        // The document keeps its code until the new one is picked; the name typed next
        // names the new row.
        showSite();
    }
    // Where the name box gets the focus, leaving it runs nameLeft(), which gives the new row its
    // name.
    if (spec_.newCodeKeepsFocus)
        codeBox_->setFocus();
    else
        nameBox_->setFocus();
}

// The marker lives in the shared variables, not in the picker, so a double click in one picker
// also decides the order the next one gets. Starting from the 1 set by init(), the clicks give
// code order, name order, code order and so on.
void HeaderPicker::toggleOrder()
{
    if (pv().R_마우스.integer() == 1) {
        readList(ListOrder::Code);
        pv().R_마우스 = 0;
    } else {
        readList(ListOrder::Name);
        pv().R_마우스 = 1;
    }
}

void HeaderPicker::renameRow(qint64 recno, const QString &field, const QString &text)
{
    store::Cursor &m = master();
    // Record 0 stands for no row, so a name typed while the picker stands on none renames nothing.
    if (recno == 0 || !m.go(recno))
        return;
    // An unchanged text ends here, so simply passing through a box does not save the master.
    if (!setIfChanged(m, field, text))
        return;
    if (!saveTable(m).saved())
        m.revert(recno);  // a refused lock renames nothing
}

// Where the shown code decides, the rename follows what the code box displays and the lookup moves
// the master cursor. Otherwise the row from the last pick, new code or start counts.
qint64 HeaderPicker::renamedRow()
{
    if (spec_.renameByShownCode)
        return lookUp(codeBox_->currentText()) ? master().recno() : 0;
    return pickerRow_;
}

// Runs at each leaving of the name box, changed or not; the comparisons in renameRow() and
// setIfChanged() keep equal values from being written again.
void HeaderPicker::nameLeft()
{
    if (filling_ || !form_.session().isOpen(spec_.slot))
        return;
    const QString typed = nameBox_->text();
    store::Cursor &m = master();
    const qint64 row = renamedRow();
    renameRow(row, nameColumn(), typed);
    QString rowCode, rowName;
    // Read back after the rename, because a refused save restores the row: rowName is then the old
    // name, while typed still holds the new one.
    if (row && m.go(row)) {
        rowCode = text::trimBoth(m.text(u"code"));
        rowName = text::trimBoth(m.text(nameColumn()));
    }
    reloadList();
    // Name stores just the typed text and leaves the code alone, NameAndRowCode adds the code of
    // the renamed row, and RowCodeAndName copies both from the row. Without a row, rowCode and
    // rowName are empty and are written as such.
    switch (spec_.nameWrites) {
    case PickerSpec::NameWrites::Name:
        if (documentOpen())
            setIfChanged(form_.table(), spec_.nameField, typed);
        break;
    case PickerSpec::NameWrites::NameAndRowCode:
        writeDocument(rowCode, typed);
        break;
    case PickerSpec::NameWrites::RowCodeAndName: {
        const QScopedValueRollback filling(filling_, true);  // filling is not an edit
        codeBox_->setEditText(rowCode);
        nameBox_->setText(rowName);
        writeDocument(rowCode, rowName);
        break;
    }
    }
    finish(spec_.commitOnName, spec_.recomputeOnName, spec_.refreshOnName);
}

// The site text goes to hyname in the master row and, where this picker writes the site, to hjang
// in the document. Unlike after a name, the form is always refreshed.
void HeaderPicker::siteLeft()
{
    if (filling_ || !siteBox_ || !form_.session().isOpen(spec_.slot))
        return;
    const QString typed = siteBox_->text();
    renameRow(renamedRow(), QStringLiteral("hyname"), typed);
    readList(ListOrder::Code);
    if (writesSite())
        setIfChanged(form_.table(), u"hjang", typed);
    finish(spec_.commitOnName, spec_.recomputeOnSite, true);
}

// Empties the master table after a confirmation for which No is preselected. The code and name
// already stored in the open document are not changed.
void HeaderPicker::deleteAll()
{
    if (!spec_.deleteAll || !form_.session().isOpen(spec_.slot))
        return;
    store::Cursor &m = master();
    // What goes is every person of every form, not only this tester: the question says so.
    const QString question = QStringLiteral("전체삭제 합니까?\n사람 명단(MAN)의 %1명을 모두 지웁니다. "
                                            "시험자, 확인자, 채취자 목록이 모두 비게 됩니다.")
                                 .arg(m.count());
    if (documentPrompter().ask(this, QStringLiteral("삭제"), question, Answer::No) != Answer::Yes)
        return;
    QList<qint64> removed;
    m.first();
    // As in purgeBlankRows(), remove() itself leads to the next row, so the loop has no next().
    while (m.onRow()) {
        removed << m.recno();
        m.remove();
    }
    // All or nothing: when the save is refused, each removed row is restored before the list is
    // read again.
    if (!saveTable(m).saved())
        for (qint64 r : removed)
            m.revert(r);
    pickerRow_ = 0;
    readList(ListOrder::Code);
}

// Turns focus, key and mouse events of the boxes into the picker's actions. Focus events are
// passed on afterwards so that the boxes still handle them, while a key or press that was acted on
// is consumed.
bool HeaderPicker::eventFilter(QObject *watched, QEvent *event)
{
    const bool codeBox = watched == codeBox_ || watched == codeBox_->lineEdit();
    const bool textBox = watched == nameBox_ || (siteBox_ && watched == siteBox_);
    // Colouring stands apart from the branches below, so a focus-out both restores the background
    // and runs the step for leaving the box.
    if (spec_.focusColour.isValid() && textBox
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        auto *box = static_cast<QLineEdit *>(watched);
        const bool in = event->type() == QEvent::FocusIn;
        ui::paintBox(box, in ? spec_.focusColour : ui::kBoxBackground);
        if (in)  // after the click that gave the focus has placed the caret
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening the list or a menu also takes the focus away, with the popup reason; the entry
        // is not finished then, so nothing may be picked or renamed.
        if (reason != Qt::PopupFocusReason && !filling_) {
            if (codeBox && codeBox_->typed())
                pick();
            else if (watched == nameBox_)
                nameLeft();
            else if (watched == siteBox_)
                siteLeft();
        }
    } else if (event->type() == QEvent::KeyPress && !filling_) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // With keysToName the code box takes no typing: a key moves on to the name box and is
        // swallowed, so its character appears in neither. Insert adds a new code first. Modifier
        // keys are left out, since pressing one alone is not yet an entry.
        if (codeBox && spec_.keysToName && key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt
            && key != Qt::Key_Meta) {
            if (key == Qt::Key_Insert)
                addCode();
            nameBox_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Enter ends the entry as leaving the box does.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter on an untouched code is not consumed and goes on to the usual handling.
            if (codeBox && codeBox_->typed()) {
                pick();
                return true;
            }
            // The focus stays in the box, so leaving it later runs nameLeft() once more; an
            // unchanged name is then not written again.
            if (watched == nameBox_) {
                nameLeft();
                return true;
            }
            if (watched == siteBox_) {
                siteLeft();
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == nameBox_ && spec_.deleteAll
               && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        deleteAll();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// started_ is also set by a call of init() through the form method, so a picker started that way
// does not repeat its steps when it is shown.
void HeaderPicker::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    if (!started_)
        init();
}

}  // namespace vmz::documents
