#pragma once

#include "documents/share_rule.h"
#include "mix/page_rows.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"

#include <QLineEdit>
#include <QTimer>
#include <QVariant>

namespace vmz::mix {

// A box of the older mix data sheets: a number picture (intDigits.decimals), a date, or free
// text (intDigits < 0), bound to `field`; it selects its whole text when it takes the focus,
// and `typed` tells that the user changed it since it was filled. problem() names the box by
// its caption when the text does not fit its picture (a sign only where `sign` is set).
class ReferenceBox : public QLineEdit {
public:
    // intDigits < 0: free text; 0 with `date`: a date.
    ReferenceBox(QString field, QString caption, int intDigits, int decimals, QWidget *parent, bool date = false)
        : QLineEdit(parent), field(std::move(field)), caption(std::move(caption)), intDigits(intDigits),
          decimals(decimals), date(date)
    {
        setObjectName(this->field);
        connect(this, &QLineEdit::textEdited, this, [this] { typed = true; });
    }
    // What is wrong with the text; "" when it may be written.
    QString problem() const
    {
        if (date) {
            if (text().trimmed().isEmpty() || text::dateFromText(text()).isValid())
                return {};
            return caption + QStringLiteral(": 날짜를 연.월.일로 입력하십시오.");
        }
        if (intDigits < 0)
            return {};
        if (QString problem = pageNumberProblem(caption, text().trimmed(), intDigits, decimals, sign);
            !problem.isEmpty() || !share || text().trimmed().isEmpty())
            return problem;
        return documents::shareProblem(text().trimmed().toDouble(), caption, text());
    }
    QVariant value() const
    {
        if (date)
            return text::dateFromText(text());
        if (intDigits < 0)
            return text();
        return text::leadingNumber(text());
    }
    // A field never written (a series' new row, no row at all) shows empty, not as 0.
    void show(const QVariant &v)
    {
        if (v.isNull())
            setText(QString());
        else if (date)
            setText(text::dateText(v.toDate()));
        else if (intDigits < 0)
            setText(v.toString());
        else
            setText(text::plainNumber(v.toDouble()));
        typed = false;
    }

    QString field;
    QString caption;
    int intDigits;
    int decimals;
    bool date;
    bool sign = false;  // a number that may be negative (a formula term, no quantity)
    bool share = false; // a share of a whole in per cent: 0 to 100
    bool typed = false;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

}  // namespace vmz::mix
