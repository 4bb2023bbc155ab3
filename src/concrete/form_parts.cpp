#include "concrete/form_parts.h"

#include "documents/TestForm.h"
#include "platform/ui/styled_widgets.h"

#include <QLabel>

namespace vmz::concrete {

ui::StyledLabel *label(const QString &text, const QRect &at, QWidget *parent, Qt::Alignment align)
{
    auto *l = new ui::StyledLabel(text, parent);
    l->setGeometry(at);
    l->setAlignment(align);
    return l;
}

void resultCell(QWidget *widget, const QRect &at, Qt::Alignment align)
{
    widget->setGeometry(at);
    if (auto *l = qobject_cast<QLabel *>(widget)) {
        l->setAlignment(align);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
}

void placeBaseButtons(documents::TestForm &form, int y)
{
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "Qprint", "Qmenu"})
        if (auto *w = form.findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), y);
    if (auto *notice = form.findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(8, y - 30);
}

}  // namespace vmz::concrete
