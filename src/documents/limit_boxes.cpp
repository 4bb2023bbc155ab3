#include "documents/limit_boxes.h"

#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace vmz::documents {

LimitRow::LimitRow(store::Session &session, QStringView alias, const QString &kind)
    : table_(limitTableByAlias(alias)), limits_(session.find(alias))
{
    if (!table_ || !limits_)
        throw store::StoreError(QStringLiteral("%1: 열린 기준치 표가 아닙니다").arg(alias.toString()));
    found_ = locateLimitRow(*limits_, *table_, kind);
}

QString LimitRow::text(QStringView field) const
{
    if (!found_)
        return {};
    QString t = limits_->text(field);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

double LimitRow::number(QStringView field) const
{
    return found_ ? limitNumber(*limits_, field) : 0.0;
}

KindList::KindList(TestForm &form, const QString &alias, const QString &field, bool typed)
    : QComboBox(form.body()), form_(form), alias_(alias), field_(field)
{
    setEditable(typed);
    setMaxVisibleItems(5);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this](int index) { choose(itemText(index)); });
    if (typed)
        connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { choose(currentText()); });
}

void KindList::refill()
{
    clear();
    const LimitTable *table = limitTableByAlias(alias_);
    store::Cursor *limits = form_.session().find(alias_);
    if (!table || !limits || table->kindField.isEmpty())
        return;
    const qint64 at = limits->recno();
    for (bool on = limits->first(); on; on = limits->next())
        addItem(text::trimBoth(limits->text(table->kindField)));
    if (at > 0)
        limits->go(at);
}

void KindList::show(const QString &kind)
{
    filling_ = true;
    refill();
    const QString shown = text::trimBoth(kind);
    const int index = findText(shown);
    if (isEditable())
        setEditText(shown);
    else
        setCurrentIndex(index);
    filling_ = false;
}

void KindList::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (isEditable() && event->reason() != Qt::PopupFocusReason)
        choose(currentText());
}

void KindList::choose(const QString &kind)
{
    if (filling_)
        return;
    store::Cursor &c = form_.table();
    if (!c.onRow() || !c.hasField(field_))
        return;
    if (!setIfChanged(c, field_, kind) && isEditable())
        return;  // a typed text left unchanged runs nothing
    form_.화면계산표시();
}

}  // namespace vmz::documents
