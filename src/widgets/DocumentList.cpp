/*
 * Shows a table of documents in a form's grid and reacts to moves, header clicks and typed
 * numbers. The model decides what each cell shows and accepts, and calls back into the list for
 * document numbers; the form receives a grid set-up carrying the list's other handlers. These
 * handlers work on the form's own table cursor, so the row they leave current matters to the code
 * that runs next. Deleting takes two steps: a move notices marked rows, and a queued call then
 * asks and removes them.
 */
#include "widgets/DocumentList.h"

#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/document_number.h"
#include "documents/document_prompts.h"
#include "documents/form_fields.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "shell/pub_var.h"

#include <QTableView>
#include <QTimer>

namespace vmz::widgets {
namespace {

using shell::pv;
const QString kBusy = QStringLiteral("작업중");

}  // namespace

// --- cells -----------------------------------------------------------------------------------

DocumentListModel::DocumentListModel(bool busyColumn, QObject *parent) : EditableGridModel(parent), busy_(busyColumn) {}

// True for a cell with no table field behind it: the busy column, a column without a field name,
// or one whose field the table lacks. An invalid index gives false and is left to the base class.
bool DocumentListModel::fieldless(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() >= columns().size())
        return false;
    if (busy_ && index.column() == 0)
        return true;
    const QString &field = columns()[index.column()].field;
    return field.isEmpty() || !cursor() || !cursor()->hasField(field);
}

Qt::ItemFlags DocumentListModel::flags(const QModelIndex &index) const
{
    if (fieldless(index))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return EditableGridModel::flags(index);
}

QVariant DocumentListModel::data(const QModelIndex &index, int role) const
{
    if (fieldless(index) && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        store::Cursor *c = cursor();
        if (busy_ && index.column() == 0 && c && c->hasField(u"USE_CHK") && index.row() < c->count()
            && c->valueOf(c->recnoAt(index.row()), u"USE_CHK").toDouble() == 1)
            return kBusy;
        return busy_ && index.column() == 0 ? QStringLiteral("      ") : QString();
    }
    return EditableGridModel::data(index, role);
}

bool DocumentListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (fieldless(index))
        return false;
    // The check gets the text as typed, while the value stored is trimmed, so numberAccepted()
    // trims for itself before comparing.
    const bool number = role == Qt::EditRole && index.isValid() && index.column() < columns().size()
                        && columns()[index.column()].field.compare(QLatin1String("docuno"), Qt::CaseInsensitive) == 0;
    if (number && numberCheck && !numberCheck(index.row(), value.toString()))
        return false;
    if (!EditableGridModel::setData(index, number ? QVariant(value.toString().trimmed()) : value, role))
        return false;
    // Called only after the write has succeeded, because the handler reads the new number back
    // from the table.
    if (number && numberTaken)
        numberTaken(index.row());
    return true;
}

// --- the list ------------------------------------------------------------------------------

DocumentList::DocumentList(ListKind kind, documents::TestForm &form) : QObject(&form), kind_(kind), form_(form)
{
    setObjectName(kind == ListKind::Busy ? QStringLiteral("data_show21") : QStringLiteral("data_show1"));
    model_ = new DocumentListModel(kind == ListKind::Busy);
    model_->setHighlightColour(QColor(255, 157, 255));
    // Only the busy list checks typed numbers. In the plain one both hooks stay empty and
    // setData() writes a docuno without them.
    if (kind == ListKind::Busy) {
        model_->setDeleteMarkColumn(true);
        model_->numberCheck = [this](int row, const QString &typed) { return numberAccepted(row, typed); };
        model_->numberTaken = [this](int row) { numberTaken(row); };
    }
    create();
}

QString DocumentList::finame() const
{
    return pv().finame.text().trimmed();
}

void DocumentList::create()
{
    store::Session &s = form_.session();
    if (!s.isOpen(documents::kWorkSlot))
        return;
    s.select(documents::kWorkSlot);
    store::Cursor &c = form_.table();
    if (c.last())
        pv().ddocuno = text::trimBoth(c.text(u"docuno"));
    form_.grid()->setObjectName(finame());
    documents::GridSetup setup;
    setup.columns = documentListColumns(kind_, finame(), c.fieldNames());
    // create() can run again on the same form, which then already has this model, so null is
    // passed instead of handing it over twice.
    setup.model = form_.gridModel() == model_ ? nullptr : model_;
    setup.editable = true;
    if (kind_ == ListKind::Busy)
        setup.moved = [this](int row, int previousRow) { moved(row, previousRow); };
    else
        setup.headerClicked = [this](int section) { headerClicked(section); };
    form_.setGridSetup(std::move(setup));  // sets 현레코드위치 and puts the grid on the last document
}

void DocumentList::moved(int row, int previousRow)
{
    store::Session &s = form_.session();
    s.select(documents::kWorkSlot);
    store::Cursor &c = form_.table();
    const bool marks = c.hasField(u"USE_CHK");
    // A negative previousRow means that no row was left. The cleared mark is only buffered here;
    // the save within 화면계산표시() below commits it, and a busy target row returns before reaching
    // that save.
    if (previousRow >= 0 && c.goPosition(previousRow)) {
        pv().ddocuno = text::trimBoth(c.text(u"docuno"));
        if (marks)
            documents::setIfChanged(c, u"USE_CHK", 0);
    }
    if (!c.goPosition(row))
        return;
    pv().ddocuno = text::trimBoth(c.text(u"docuno"));
    if (marks && c.number(u"USE_CHK") == 1) {
        documents::documentPrompter().inform(form_.grid(), QString(), QStringLiteral("다른 사람이 작업하고 있습니다!!"));
        return;
    }
    // Keeps the record number, not the grid row, since a row's position changes when the list is
    // reordered.
    pv().현레코드위치 = double(c.recno());
    form_.화면계산표시();  // ends in the save, which commits every buffered row under the lock
    for (QWidget *w : form_.findChildren<QWidget *>())
        if (auto *field = dynamic_cast<documents::FormField *>(w))
            field->refresh();
    // Asking is put off to the event loop, so that rows are not removed while the grid is still
    // handling this move. asking_ stops moves made while the question is open from queuing
    // another.
    if (!model_->markedRows().isEmpty() && !asking_)
        QTimer::singleShot(0, this, &DocumentList::deleteMarked);
}

void DocumentList::deleteMarked()
{
    const QList<int> rows = model_->markedRows();
    store::Cursor &c = form_.table();
    // Checked again because several moves may have queued this call before the first one ran, and
    // that one may already have cleared the marks.
    if (rows.isEmpty() || asking_)
        return;
    QStringList numbers;
    for (int r : rows)
        numbers << text::trimBoth(c.valueOf(c.recnoAt(r), u"docuno").toString());
    asking_ = true;
    const documents::Answer answer = documents::documentPrompter().ask(
        form_.grid(), QStringLiteral("삭제"),
        QStringLiteral("삭제 표시한 서류 %1건(%2)을 지웁니까?").arg(rows.size()).arg(numbers.join(QStringLiteral(", "))),
        documents::Answer::No);
    asking_ = false;
    // A No leaves the marks in place, so the next completed move asks again.
    if (answer != documents::Answer::Yes)
        return;
    const qint64 shown = c.recno();
    // Positions are turned into record numbers before anything is removed, because each removal
    // shifts the rows behind it: with rows 2 and 3 marked, removing row 2 would move the other to
    // position 2.
    QList<qint64> recnos;
    for (int r : rows)
        recnos << c.recnoAt(r);
    for (qint64 recno : recnos)
        if (c.go(recno))
            c.remove();
    model_->clearMarks();
    form_.s_save();
    // The document that was current may be among those deleted; the list then falls back to the
    // last one.
    if (!c.go(shown))
        c.last();
    form_.initGrid();
    form_.화면계산표시();
}

bool DocumentList::numberAccepted(int row, const QString &typed)
{
    store::Cursor &c = form_.table();
    std::optional<QString> refused = documents::documentNumberProblem(typed);
    const QString number = typed.trimmed();
    const qint64 own = c.recnoAt(row);
    // The row being edited is skipped by record number, so retyping its own number is accepted.
    // When the format check has already refused the text, the loop does not run and that first
    // reason is the one shown.
    for (int pos = 0; pos < c.count() && !refused; ++pos)
        if (c.recnoAt(pos) != own && text::trimBoth(c.valueOf(c.recnoAt(pos), u"docuno").toString()) == number)
            refused = QStringLiteral("서류번호 %1 은(는) 다른 서류가 쓰고 있습니다.").arg(number);
    if (!refused)
        return true;
    documents::documentPrompter().inform(form_.grid(), QStringLiteral("서류번호"), *refused);
    return false;
}

void DocumentList::numberTaken(int row)
{
    store::Cursor &c = form_.table();
    if (finame().startsWith(QLatin1String("MWONGA"), Qt::CaseInsensitive) || !c.goPosition(row) || !c.hasField(u"tdate"))
        return;
    // The first eight characters are read as the date: a number starting 20240305 sets 5 March
    // 2024. If they form no real date, tdate is set to a null date instead of keeping the old one.
    const QString digits = text::trimBoth(c.text(u"docuno")).left(8);
    const QDate date = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    documents::setIfChanged(c, u"tdate", date.isValid() ? QVariant(date) : QVariant(QDate()));
    // The edit touched only the docuno cell, but tdate may have changed too, so the whole row is
    // reported as changed.
    model_->rowChanged(row);
}

void DocumentList::headerClicked(int section)
{
    if (section != 0 || finame().startsWith(QLatin1String("PYO1"), Qt::CaseInsensitive))
        return;
    store::Session &s = form_.session();
    s.select(documents::kWorkSlot);
    form_.table().setOrder(store::Order::byFields({QStringLiteral("docuno")}, false, QStringLiteral("docuno")));
    // The new order changes which document stands at each position, so the grid is set up again
    // before the message appears.
    form_.initGrid();
    documents::documentPrompter().inform(form_.grid(), QString(), QStringLiteral("1"));
}

}  // namespace vmz::widgets
