#include "documents/limit_boxes.h"

#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPalette>
#include <QTimer>

namespace vmz::documents {
namespace {
Q_LOGGING_CATEGORY(lcLimits, "vmz.documents.limits")
}  // namespace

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

LimitBox::LimitBox(TestForm &form, const QString &alias, const QString &column, OnLeave onLeave, QWidget *parent)
    : QLineEdit(parent ? parent : form.body()),
      form_(form),
      alias_(alias),
      column_(column),
      onLeave_(onLeave),
      rule_(limitRuleOf(alias, column))
{
    setEnabled(false);
    connect(this, &QLineEdit::returnPressed, this, [this] { leave(); });
}

void LimitBox::showRow()
{
    store::Cursor *limits = form_.session().find(alias_);
    const bool onRow = limits && limits->onRow();
    QString text = onRow ? limits->text(column_) : QString();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    setText(text);
    shown_ = text;
    setEnabled(onRow);
}

QString LimitBox::limitName() const
{
    const LimitTable *table = limitTableByAlias(alias_);
    return table ? table->limitName(column_) : column_;
}

void LimitBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (onLeave_ == OnLeave::Recompute) {
        QPalette p = palette();
        p.setColor(QPalette::Base, QColor(128, 255, 255));
        setPalette(p);
    }
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void LimitBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    setPalette(QPalette());
    // The window losing its activation (or closing) is no leaving of the box.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        leave();
}

void LimitBox::leave()
{
    if (leaving_)
        return;
    leaving_ = true;
    store::Cursor *limits = form_.session().find(alias_);
    if (text() != shown_ && limits && limits->onRow()) {
        const LimitTable *table = limitTableByAlias(alias_);
        const QString refused = limitEntryProblem(*limits, column_, rule_, limitName(), text(),
                                                  table ? table->limitName(rule_.partner) : rule_.partner);
        if (!refused.isEmpty()) {
            // The shared row keeps its limit; nothing changed, so nothing is recomputed.
            showRow();
            documentPrompter().inform(&form_, form_.spec().caption, refused);
            leaving_ = false;
            return;
        }
        try {
            limits->setValue(column_, text());
            shown_ = text();
        } catch (const store::StoreError &e) {
            // A refused lock keeps the stored limit: the box shows it again.
            qCWarning(lcLimits) << alias_ << column_ << e.what();
            showRow();
        }
    }
    if (onLeave_ == OnLeave::Recompute) {
        form_.session().select(1);
        form_.화면계산표시();
    }
    leaving_ = false;
}

}  // namespace vmz::documents
