#include "platform/ui/message_box.h"

#include "platform/ui/ribbon_settings.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace vmz::ui {

Answer messageBox(QWidget *parent, const MessageSpec &spec)
{
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("ribbonMessageBox"));
    box.setWindowTitle(spec.title);
    box.setText(spec.text);
    switch (spec.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    QPushButton *ok = nullptr, *yes = nullptr, *no = nullptr, *cancel = nullptr;
    switch (spec.buttons) {
    case Buttons::Ok:
        ok = box.addButton(uiText(QStringLiteral("OTH009"), QStringLiteral("확인")), QMessageBox::AcceptRole);
        box.setEscapeButton(ok);
        break;
    case Buttons::YesNo:
        yes = box.addButton(uiText(QStringLiteral("OTH007"), QStringLiteral("예")), QMessageBox::YesRole);
        no = box.addButton(uiText(QStringLiteral("OTH008"), QStringLiteral("아니오")), QMessageBox::NoRole);
        box.setEscapeButton(no);
        break;
    case Buttons::YesNoCancel:
        yes = box.addButton(uiText(QStringLiteral("OTH007"), QStringLiteral("예")), QMessageBox::YesRole);
        no = box.addButton(uiText(QStringLiteral("OTH008"), QStringLiteral("아니오")), QMessageBox::NoRole);
        cancel = box.addButton(uiText(QStringLiteral("OTH005"), QStringLiteral("취소")),
                               QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    }
    if (ok)
        ok->setObjectName(QStringLiteral("ok"));
    if (yes)
        yes->setObjectName(QStringLiteral("yes"));
    if (no)
        no->setObjectName(QStringLiteral("no"));
    if (cancel)
        cancel->setObjectName(QStringLiteral("cancel"));
    QPushButton *preset = nullptr;
    switch (spec.defaultButton) {
    case Answer::Ok: preset = ok; break;
    case Answer::Yes: preset = yes; break;
    case Answer::No: preset = no; break;
    case Answer::Cancel: preset = cancel; break;
    }
    if (preset)
        box.setDefaultButton(preset);
    box.exec();
    QAbstractButton *chosen = box.clickedButton();
    if (chosen && chosen == yes)
        return Answer::Yes;
    if (chosen && chosen == no)
        return Answer::No;
    if (chosen && chosen == ok)
        return Answer::Ok;
    switch (spec.buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::YesNoCancel: return Answer::Cancel;
    }
    return Answer::Cancel;
}

void inform(QWidget *parent, const QString &text, const QString &title)
{
    messageBox(parent, {text, title, Buttons::Ok, Icon::Information, Answer::Ok});
}

void warn(QWidget *parent, const QString &text, const QString &title)
{
    messageBox(parent, {text, title, Buttons::Ok, Icon::Warning, Answer::Ok});
}

}  // namespace vmz::ui
