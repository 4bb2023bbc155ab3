#include "binder/BinderForm.h"

#include "shell/pub_var.h"

#include <QLabel>
#include <QTabWidget>

namespace vmz::binder {

void useDeliveryHeader(documents::FrameMember &member)
{
    member.pickers = {documents::PickerClass::현장명, documents::PickerClass::시험자, documents::PickerClass::확인자,
                      documents::PickerClass::채취자, documents::PickerClass::채취장소};
    member.customerLabel = QStringLiteral("납 품 처");
}

Limit limitOf(const documents::LimitRow &row, QStringView column)
{
    if (!documents::limitGiven(row.text(column)))
        return std::nullopt;
    return row.number(column);
}

QVariant printedLimit(const Limit &limit)
{
    return limit ? QVariant(*limit) : QVariant(QString());
}

BinderForm::BinderForm(const documents::FrameMember &member, store::Session &session, QWidget *parent)
    : FramedTestForm(member, session, parent)
{
    // The binder sheets carry a manufacturer's column right of the frame's header.
    resize(1264, height());
}

QTabWidget *BinderForm::addPages(const QRect &at, const QStringList &names, const QStringList &tabTexts)
{
    auto *tabs = new QTabWidget(body());
    tabs->setObjectName(QStringLiteral("탭"));
    tabs->setGeometry(at);
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto *p = new QWidget;
        p->setObjectName(names[i]);
        tabs->addTab(p, tabTexts.value(i));
    }
    tabs->setCurrentIndex(0);
    return tabs;
}

QWidget *BinderForm::page(const QString &name) const
{
    return body()->findChild<QWidget *>(name);
}

QLabel *BinderForm::valueLabelOn(QWidget *onPage, const QString &objectName, const QRect &at)
{
    QLabel *l = addValueLabel(objectName, at, {}, onPage);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLineEdit *BinderForm::addLimitBox(const QString &objectName, const QString &alias, const QString &column,
                                   const QRect &at, QWidget *onPage, bool quiet)
{
    documents::BoxBinding b = documents::BoxBinding::input(column).named(objectName).onLimitRow(alias);
    if (quiet) {
        b.kind = documents::BoxKind::Plain;
        b.tinted(false);
    }
    return place(b, at, onPage);
}

documents::KindList *BinderForm::addKindList(const QString &caption, const QString &objectName, const QString &alias,
                                             const QString &field, bool typed)
{
    addLabel(caption, QRect(460, 92, 70, 24));
    auto *list = new documents::KindList(*this, alias, field, typed);
    list->setObjectName(objectName);
    list->setGeometry(534, 92, 250, 24);
    return list;
}

void BinderForm::showVerdicts(const QString &variable, const QList<QString> &verdicts)
{
    for (qsizetype i = 0; i < verdicts.size(); ++i) {
        shell::pv().var(variable + QString::number(i + 1)) = verdicts[i];
        setLabelText(QStringLiteral("판정%1").arg(i + 1), verdicts[i]);
    }
}

void BinderForm::clearVerdicts(const QString &variable, int count)
{
    showVerdicts(variable, QList<QString>(count));
}

void BinderForm::recaption(const QString &frameText, const QString &text)
{
    for (QLabel *l : body()->findChildren<QLabel *>())
        if (l->text() == frameText && l->objectName().isEmpty()) {
            l->setText(text);
            return;
        }
}

}  // namespace vmz::binder
