#include "documents/HeaderPicker.h"

#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/master_codes.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/ui/form_methods.h"
#include "shell/pub_var.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace vmz::documents {
namespace {

using shell::pv;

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
    return s;
}

const QString kNewCodeTip = QStringLiteral("신규추가:코드에서 우측클릭");

}  // namespace

const PickerSpec &pickerSpec(PickerClass kind)
{
    static const PickerSpec specs[] = {
        [] {
            PickerSpec s{QStringLiteral("규격명"), 4, QStringLiteral("JONG"), QStringLiteral("규격번호"),
                         QStringLiteral("j_code"), QStringLiteral("규격"), QStringLiteral("agg"), 4,
                         QStringLiteral("규격명을 지우면 현재작업 종료시 삭제됩니다")};
            return s;
        }(),
        person("시험자", "시험자번호", "m_code", "시험자", "man", "시험자명을 지우면 현재작업 종료시 삭제됩니다"),
        person("확인자", "확인자번호", "h_code", "확인자", "hman", "확인자을 지우면 현재작업 종료시 삭제됩니다"),
        person("채취자", "채취자번호", "c_code", "채취자", "cman", "체취자명을 지우면 현재작업 종료시 삭제됩니다"),
        [] {
            PickerSpec s{QStringLiteral("채취장소"), 5, QStringLiteral("SANJI"), QStringLiteral("채취장소번호"),
                         QStringLiteral("sa_code"), QStringLiteral("채취장소"), QStringLiteral("sanji"), 4,
                         QStringLiteral("현장명을 지우면 현재작업 종료시 삭제됩니다")};
            return s;
        }(),
        [] {
            PickerSpec s{QStringLiteral("현장명"), 2, QStringLiteral("GORAE"), QStringLiteral("납품처번호"),
                         QStringLiteral("nap_code"), QStringLiteral("납품처"), QStringLiteral("nap"), 4, {}};
            s.customer = true;
            return s;
        }(),
        [] {
            PickerSpec s{QStringLiteral("현장명1"), 2, QStringLiteral("GORAE"), QStringLiteral("납품처번호"),
                         QStringLiteral("nap_code"), QStringLiteral("납품처"), QStringLiteral("nap"), 4, {}};
            s.customer = true;
            s.site = true;
            return s;
        }(),
    };
    return specs[int(kind)];
}

// --- code box ------------------------------------------------------------------------------

PickerCodeBox::PickerCodeBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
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

void PickerCodeBox::setTyped(bool typed)
{
    typed_ = typed;
    lineEdit()->setModified(typed);
}

void PickerCodeBox::showPopup()
{
    emit aboutToOpen();
    listOpen_ = true;
    // The list shows the names beside the codes: it is as wide as its columns, not as the
    // narrow code box.
    if (auto *table = qobject_cast<QTableView *>(view())) {
        table->resizeColumnsToContents();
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

void PickerCodeBox::contextMenuEvent(QContextMenuEvent *event)
{
    emit rightClicked();
    event->accept();
}

// --- picker ----------------------------------------------------------------------------------

HeaderPicker::HeaderPicker(PickerClass kind, TestForm &form, QWidget *parent)
    : QFrame(parent ? parent : form.body()), kind_(kind), spec_(pickerSpec(kind)), form_(form)
{
    setObjectName(spec_.className + QStringLiteral("1"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    codeBox_ = new PickerCodeBox(this);
    codeBox_->setObjectName(spec_.codeBox);
    if (!spec_.site)
        codeBox_->setToolTip(kNewCodeTip);
    model_ = new QStandardItemModel(this);
    auto *view = new QTableView(codeBox_);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    codeBox_->setModel(model_);
    codeBox_->setView(view);
    codeBox_->setModelColumn(0);
    codeBox_->setMaxVisibleItems(spec_.customer ? 20 : 10);
    codeBox_->setMinimumWidth(64);
    row->addWidget(codeBox_);

    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName(spec_.nameBox);
    nameBox_->setToolTip(spec_.nameTooltip);
    nameBox_->installEventFilter(this);
    if (kind_ == PickerClass::시험자)
        nameBox_->setContextMenuPolicy(Qt::NoContextMenu);
    row->addWidget(nameBox_, 1);

    if (spec_.site) {
        siteBox_ = new QLineEdit(this);
        siteBox_->setObjectName(QStringLiteral("현장명"));
        siteBox_->installEventFilter(this);
        row->addWidget(siteBox_, 1);
    }

    // The box holds the focus for its text part and hands focus and key events on to it
    // directly, past any filter: leaving the box and Enter are seen on the box itself.
    codeBox_->installEventFilter(this);
    codeBox_->lineEdit()->installEventFilter(this);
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
    if (QItemSelectionModel *selection = form_.grid()->selectionModel())
        connect(selection, &QItemSelectionModel::currentRowChanged, this, [this] { refresh(); });
}

store::Cursor &HeaderPicker::master()
{
    return form_.session().slot(spec_.slot);
}

bool HeaderPicker::documentOpen() const
{
    store::Session &s = form_.session();
    return s.isOpen(kWorkSlot) && s.slot(kWorkSlot).onRow() && s.slot(kWorkSlot).hasField(spec_.codeField);
}

QStringList HeaderPicker::listedCodes() const
{
    QStringList out;
    for (int r = 0; r < model_->rowCount(); ++r)
        out << model_->item(r, 0)->text();
    return out;
}

void HeaderPicker::readList(ListOrder order)
{
    if (!form_.session().isOpen(spec_.slot))
        return;
    const QString table = store::quoted(master().tableName());
    const QString names = spec_.customer ? QStringLiteral("goname, hyname") : QStringLiteral("name");
    const QString by = order == ListOrder::Code ? QStringLiteral("code")
                                                : (spec_.customer ? QStringLiteral("goname") : QStringLiteral("name"));
    const store::QueryRows rows = form_.session().fetch(
        QStringLiteral("SELECT code, %1 FROM %2 ORDER BY %3, _recno").arg(names, table, by));
    const QScopedValueRollback filling(filling_, true);  // filling is not an edit
    const QString shown = codeBox_->currentText();
    model_->clear();
    for (const QVariantList &r : rows.rows) {
        QList<QStandardItem *> items;
        for (const QVariant &v : r)
            items << new QStandardItem(text::trimRight(text::textOf(v)));
        model_->appendRow(items);
    }
    codeBox_->setCurrentIndex(-1);
    codeBox_->setEditText(shown);
}

bool HeaderPicker::lookUp(const QString &code)
{
    store::Cursor &m = master();
    if (spec_.customer) {
        // The customer pickers compare the code as typed.
        if (text::trimBoth(code).isEmpty())
            return false;
        return m.locateWhere([&](const store::Cursor &c) { return text::prefixEquals(c.text(u"code"), code); });
    }
    const QString wanted = text::trimBoth(code);
    if (wanted.isEmpty())
        return false;
    return m.locateWhere(
        [&](const store::Cursor &c) { return text::prefixEquals(text::trimBoth(c.text(u"code")), wanted); });
}

void HeaderPicker::writeDocument(const QString &code, const QString &name)
{
    if (!documentOpen())
        return;
    store::Cursor &doc = form_.table();
    setIfChanged(doc, spec_.codeField, code);
    setIfChanged(doc, spec_.nameField, name);
}

// The person, specification and place pickers end in the form's recompute (which saves);
// the customer pickers commit the document table themselves and refresh the form.
void HeaderPicker::finishDocumentEdit()
{
    if (spec_.customer) {
        if (form_.session().isOpen(kWorkSlot))
            saveTable(form_.table());
        refreshForm();
        return;
    }
    form_.화면계산표시();
    if (kind_ == PickerClass::규격명)
        refreshForm();
}

void HeaderPicker::refreshForm()
{
    refreshFormFields(form_);
}

void HeaderPicker::refresh()
{
    const QScopedValueRollback filling(filling_, true);  // filling is not an edit
    const bool open = documentOpen();
    store::Cursor *doc = open ? &form_.table() : nullptr;
    codeBox_->setCurrentIndex(-1);
    codeBox_->setEditText(doc ? text::trimBoth(doc->text(spec_.codeField)) : QString());
    codeBox_->setTyped(false);
    nameBox_->setText(doc ? text::trimRight(doc->text(spec_.nameField)) : QString());
    if (siteBox_)
        siteBox_->setText(doc && doc->hasField(u"hjang") ? text::trimRight(doc->text(u"hjang")) : QString());
}

void HeaderPicker::purgeBlankRows(bool withCode)
{
    store::Cursor &m = master();
    QList<qint64> removed;
    m.first();
    while (m.onRow()) {
        const bool blank = text::trimBoth(m.text(u"name")).isEmpty()
                           || (withCode && text::trimBoth(m.text(u"code")).isEmpty());
        if (blank) {
            removed << m.recno();
            m.remove();
        } else {
            m.next();
        }
    }
    const SaveResult saved = saveTable(m);
    // The persons' purge waits in the buffer for the next commit; the others purge only
    // while they hold the lock.
    if (!saved.saved() && !withCode)
        for (qint64 r : removed)
            m.revert(r);
}

void HeaderPicker::init()
{
    started_ = true;
    pv().R_마우스 = 1;
    store::Session &s = form_.session();
    if (!s.isOpen(spec_.slot)) {
        refresh();
        return;
    }
    store::Cursor &m = master();
    pickerRow_ = 0;
    switch (kind_) {
    case PickerClass::시험자:
    case PickerClass::확인자:
    case PickerClass::채취자:
        if (m.count() == 0) {
            m.append();
            m.setValue(u"code", QStringLiteral("001"));
            m.setValue(u"name", QStringLiteral("성 함"));
        }
        purgeBlankRows(true);
        readList(ListOrder::Code);
        refresh();
        break;
    case PickerClass::규격명:
    case PickerClass::채취장소:
        purgeBlankRows(false);
        readList(ListOrder::Code);
        refresh();
        if (kind_ == PickerClass::규격명 && documentOpen()) {
            store::Cursor &doc = form_.table();
            if (lookUp(doc.text(spec_.codeField))) {
                pickerRow_ = m.recno();
                const QString name = text::trimBoth(m.text(u"name"));
                nameBox_->setText(name);
                setIfChanged(doc, spec_.nameField, name);
            }
        }
        break;
    case PickerClass::현장명:
    case PickerClass::현장명1: {
        bool free = false;
        const qint64 here = m.recno();
        for (int i = 0; i < m.count() && !free; ++i)
            free = text::trimBoth(m.valueOf(m.recnoAt(i), u"goname").toString()).isEmpty();
        if (here)
            m.go(here);
        if (!free)
            addMasterCode(m, spec_.digits);
        readList(ListOrder::Name);
        refresh();
        break;
    }
    }
}

void HeaderPicker::openList()
{
    readList(ListOrder::Code);
}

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

void HeaderPicker::pick()
{
    if (!form_.session().isOpen(spec_.slot))
        return;
    const QString typed = codeBox_->currentText();
    store::Cursor &m = master();
    QString code, name, site;
    if (lookUp(typed)) {
        code = text::trimBoth(m.text(u"code"));
        name = text::trimBoth(m.text(spec_.customer ? u"goname" : u"name"));
        site = spec_.customer ? text::trimBoth(m.text(u"hyname")) : QString();
        if (kind_ != PickerClass::채취장소 && !spec_.customer)
            pickerRow_ = m.recno();
    } else {
        // A code that no row holds is kept as typed, with no name: the box shows the blank
        // name the document now has.
        code = text::trimBoth(typed);
        if (!spec_.customer && kind_ != PickerClass::채취장소)
            pickerRow_ = 0;
    }
    {
        const QScopedValueRollback filling(filling_, true);  // filling is not an edit
        codeBox_->setEditText(code);
        codeBox_->setTyped(false);
        nameBox_->setText(name);
        if (siteBox_)
            siteBox_->setText(site);
    }
    writeDocument(code, name);
    if (siteBox_ && documentOpen() && form_.table().hasField(u"hjang"))
        setIfChanged(form_.table(), u"hjang", site);
    finishDocumentEdit();
}

void HeaderPicker::addCode()
{
    if (!form_.session().isOpen(spec_.slot))
        return;
    const NewCode made = addMasterCode(master(), spec_.digits);
    switch (made.status) {
    case NewCode::Status::Added:
        break;
    case NewCode::Status::LockRefused:
        return;
    case NewCode::Status::Full:
        documentPrompter().inform(this, spec_.className,
                                  QStringLiteral("코드가 %1까지 모두 쓰여 새 코드를 만들 수 없습니다.")
                                      .arg(QString(spec_.digits, QLatin1Char('9'))));
        return;
    case NewCode::Status::Failed:
        documentPrompter().inform(this, spec_.className, QStringLiteral("새 코드를 만들지 못했습니다.\n") + made.error);
        return;
    }
    if (kind_ != PickerClass::채취장소 && !spec_.customer)
        pickerRow_ = made.recno;
    readList(spec_.customer ? ListOrder::Name : ListOrder::Code);
    // The new row becomes the document's, with its code shown and an empty name box for
    // the name the user types next (never glued to the name of the row before).
    QString code;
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
    if (siteBox_ && documentOpen() && form_.table().hasField(u"hjang"))
        setIfChanged(form_.table(), u"hjang", QString());
    finishDocumentEdit();
    if (spec_.customer)
        codeBox_->setFocus();
    else
        nameBox_->setFocus();
}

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
    if (recno == 0 || !m.go(recno))
        return;
    if (!setIfChanged(m, field, text))
        return;
    if (!saveTable(m).saved())
        m.revert(recno);  // a refused lock renames nothing
}

void HeaderPicker::nameLeft()
{
    if (filling_ || !form_.session().isOpen(spec_.slot))
        return;
    const QString typed = nameBox_->text();
    store::Cursor &m = master();
    if (spec_.customer) {
        if (lookUp(codeBox_->currentText()))
            renameRow(m.recno(), QStringLiteral("goname"), typed);
        readList(ListOrder::Name);
        if (documentOpen()) {
            setIfChanged(form_.table(), spec_.nameField, typed);
            saveTable(form_.table());
        }
        refreshForm();
        return;
    }
    if (kind_ == PickerClass::채취장소) {
        QString code, name;
        if (lookUp(codeBox_->currentText())) {
            const qint64 recno = m.recno();
            renameRow(recno, QStringLiteral("name"), typed);
            m.go(recno);
            code = text::trimBoth(m.text(u"code"));
            name = text::trimBoth(m.text(u"name"));
        }
        readList(ListOrder::Code);
        {
            const QScopedValueRollback filling(filling_, true);  // filling is not an edit
            codeBox_->setEditText(code);
            nameBox_->setText(name);
        }
        writeDocument(code, name);
        form_.화면계산표시();
        return;
    }
    renameRow(pickerRow_, QStringLiteral("name"), typed);
    readList(ListOrder::Code);
    if (documentOpen())
        setIfChanged(form_.table(), spec_.nameField, typed);
    form_.화면계산표시();
}

void HeaderPicker::siteLeft()
{
    if (filling_ || !siteBox_ || !form_.session().isOpen(spec_.slot))
        return;
    const QString typed = siteBox_->text();
    if (lookUp(codeBox_->currentText()))
        renameRow(master().recno(), QStringLiteral("hyname"), typed);
    readList(ListOrder::Code);
    if (documentOpen() && form_.table().hasField(u"hjang")) {
        setIfChanged(form_.table(), u"hjang", typed);
        saveTable(form_.table());
    }
    refreshForm();
}

void HeaderPicker::deleteAll()
{
    if (kind_ != PickerClass::시험자 || !form_.session().isOpen(spec_.slot))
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
    while (m.onRow()) {
        removed << m.recno();
        m.remove();
    }
    if (!saveTable(m).saved())
        for (qint64 r : removed)
            m.revert(r);
    pickerRow_ = 0;
    readList(ListOrder::Code);
}

bool HeaderPicker::eventFilter(QObject *watched, QEvent *event)
{
    const bool codeBox = watched == codeBox_ || watched == codeBox_->lineEdit();
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && !filling_) {
            if (codeBox && codeBox_->typed())
                pick();
            else if (watched == nameBox_)
                nameLeft();
            else if (watched == siteBox_)
                siteLeft();
        }
    } else if (event->type() == QEvent::KeyPress && !filling_) {
        // Enter ends the entry as leaving the box does.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (codeBox && codeBox_->typed()) {
                pick();
                return true;
            }
            if (watched == nameBox_) {
                nameLeft();
                return true;
            }
            if (watched == siteBox_) {
                siteLeft();
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == nameBox_ && kind_ == PickerClass::시험자
               && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        deleteAll();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void HeaderPicker::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    if (!started_)
        init();
}

}  // namespace vmz::documents
