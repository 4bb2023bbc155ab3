#include "documents/DateField.h"

#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "platform/text/date_text.h"

#include <QCalendarWidget>
#include <QItemSelectionModel>
#include <QTableView>
#include <QHBoxLayout>
#include <QLineEdit>

namespace vmz::documents {
namespace {

// The date that stands for the empty date; it is shown blank.
const QDate kEmpty(1900, 1, 1);

QString className(DateClass kind)
{
    switch (kind) {
    case DateClass::시험일자:
        return QStringLiteral("시험일자");
    case DateClass::출하일자:
        return QStringLiteral("출하일자");
    case DateClass::발급일자:
        return QStringLiteral("발급일자");
    }
    return {};
}

QString ownField(DateClass kind)
{
    return kind == DateClass::발급일자 ? QString() : QStringLiteral("tdate");
}

}  // namespace

DateBox::DateBox(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    setMinimumDate(kEmpty);
    setSpecialValueText(QStringLiteral(" "));
    setDate(kEmpty);
}

void DateBox::setDateValue(const QDate &date)
{
    setDate(date.isValid() ? date : kEmpty);
}

QDate DateBox::dateValue() const
{
    return date() == kEmpty ? QDate() : date();
}

QString DateBox::dateTextValue() const
{
    return text::dateText(dateValue());
}

DateField::DateField(DateClass kind, TestForm &form, const QString &field, const QString &instance, QWidget *parent)
    : DateBox(parent ? parent : form.body()), form_(form),
      field_(field == QStringLiteral("*") ? ownField(kind) : field)
{
    setObjectName(instance.isEmpty() ? className(kind) + QStringLiteral("1") : instance);
    setUp();
}

DateField::DateField(const QString &field, const QString &instance, TestForm &form, QWidget *parent)
    : DateBox(parent ? parent : form.body()), form_(form), field_(field)
{
    setObjectName(instance);
    setUp();
}

void DateField::setUp()
{
    connect(this, &QDateEdit::editingFinished, this, &DateField::dateLeft);
    connect(calendarWidget(), &QCalendarWidget::clicked, this, [this] { dateLeft(); });
    if (QItemSelectionModel *selection = form_.grid()->selectionModel())
        connect(selection, &QItemSelectionModel::currentRowChanged, this, [this] { refresh(); });
    refresh();
}

void DateField::refresh()
{
    filling_ = true;
    store::Session &s = form_.session();
    if (field_.isEmpty()) {
        if (dateValue().isNull())
            setDateValue(QDate::currentDate());
    } else if (s.isOpen(kWorkSlot) && s.slot(kWorkSlot).onRow() && s.slot(kWorkSlot).hasField(field_)) {
        setDateValue(s.slot(kWorkSlot).date(field_));
    } else {
        setDateValue(QDate());
    }
    filling_ = false;
}

void DateField::dateLeft()
{
    if (filling_ || field_.isEmpty())
        return;
    store::Session &s = form_.session();
    if (!s.isOpen(kWorkSlot) || !s.slot(kWorkSlot).onRow() || !s.slot(kWorkSlot).hasField(field_))
        return;
    setIfChanged(s.slot(kWorkSlot), field_, dateValue());
}

PeriodField::PeriodField(int period, TestForm &form, QWidget *parent)
    : QFrame(parent ? parent : form.body())
{
    setObjectName(QStringLiteral("기간%1").arg(period) + QLatin1Char('1'));
    setFrameShape(QFrame::NoFrame);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    box_ = new DateField(QStringLiteral("gg%1").arg(period), QStringLiteral("date"), form, this);
    row->addWidget(box_);
}

}  // namespace vmz::documents
