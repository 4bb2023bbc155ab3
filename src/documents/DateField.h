#pragma once

#include "documents/field_classes.h"
#include "documents/form_fields.h"

#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QString>

namespace vmz::documents {

class TestForm;

// A date text box with a drop-down month calendar, showing dates as "2016.01.01". It can
// hold the empty date (shown blank): date() is then a null QDate.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);
    // A null date empties the box.
    void setDateValue(const QDate &date);
    QDate dateValue() const;
    // The text as shown ("" for the empty date).
    QString dateTextValue() const;
};

// The date classes of the test forms. Each is a DateBox bound to a field of the form's
// current document (table slot 1): a date typed or picked is written into the field at once
// (buffered like every edit of the document); no recompute runs and nothing is saved here.
//   시험일자 on tdate, placed as 시험일자1;  출하일자 on tdate, as 출하일자1;
//   발급일자 unbound (shows the day's date) unless a form binds it (bdate), as 발급일자1.

class DateField : public DateBox, public FormField {
    Q_OBJECT
public:
    // `field` empty: the class's own field; `instance` empty: class name + "1". `parent`
    // empty: the form's body.
    DateField(DateClass kind, TestForm &form, const QString &field = QStringLiteral("*"),
              const QString &instance = {}, QWidget *parent = nullptr);
    // A date field of the base library on any field ("gg1", "cdate" ...).
    DateField(const QString &field, const QString &instance, TestForm &form, QWidget *parent = nullptr);

    const QString &field() const { return field_; }
    void refresh() override;
    // The user's edit: writes the box's date into the bound field.
    void dateLeft();

private:
    void setUp();

    TestForm &form_;
    QString field_;
    bool filling_ = false;
};

// The period fields of the control-chart form: a borderless container holding one date
// box, 기간1 on gg1 (placed as 기간11), 기간2 on gg2 (placed as 기간21).
class PeriodField : public QFrame {
    Q_OBJECT
public:
    PeriodField(int period, TestForm &form, QWidget *parent = nullptr);
    DateField *dateBox() const { return box_; }

private:
    DateField *box_ = nullptr;
};

}  // namespace vmz::documents
