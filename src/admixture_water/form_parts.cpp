#include "admixture_water/form_parts.h"

#include "documents/TestForm.h"
#include "platform/ui/styled_widgets.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace vmz::admixture_water {

ui::StyledLabel *caption(const QString &text, const QRect &at, QWidget *parent, Qt::Alignment align)
{
    auto *label = new ui::StyledLabel(text, parent);
    label->setGeometry(at);
    label->setAlignment(align);
    label->setWordWrap(true);
    return label;
}

void moveBaseButtons(documents::TestForm &form, int y)
{
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "기준치", "Qprint", "Qmenu"})
        if (auto *w = form.findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), y);
    if (auto *notice = form.findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(8, y - 30);
}

void setNumberPicture(QLineEdit *edit, const QString &picture)
{
    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    const qsizetype intDigits = point < 0 ? picture.size() : point;
    const qsizetype decimals = point < 0 ? 0 : picture.size() - point - 1;
    QString re = QStringLiteral("^\\s*\\d{0,%1}").arg(intDigits);
    if (decimals > 0)
        re += QStringLiteral("(\\.\\d{0,%1})?").arg(decimals);
    re += QStringLiteral("\\s*$");
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(re), edit));
}

void setTextPicture(QLineEdit *edit, const QString &picture)
{
    if (picture.contains(QLatin1Char('9')))
        setNumberPicture(edit, picture);
    edit->setMaxLength(int(picture.size()));
}

}  // namespace vmz::admixture_water
