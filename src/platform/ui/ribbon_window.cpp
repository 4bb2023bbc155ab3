#include "platform/ui/ribbon_window.h"

#include "platform/ui/ribbon_settings.h"
#include "platform/ui/title_bar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace vmz::ui {

RibbonWindow::RibbonWindow(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_StyledBackground);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    titleBar_ = new TitleBar(this);
    box->addWidget(titleBar_);
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("body"));
    box->addWidget(body_, 1);
    connect(titleBar_, &TitleBar::closeClicked, this, &QWidget::close);
    connect(RibbonSettings::instance(), &RibbonSettings::styleChanged, this, [this] { refreshStyle(); });
}

void RibbonWindow::setTitleText(const QString &text)
{
    titleBar_->setTitle(text);
}

QString RibbonWindow::titleText() const
{
    return titleBar_->title();
}

void RibbonWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshStyle();
    QWidget::changeEvent(event);
}

void RibbonWindow::keyPressEvent(QKeyEvent *event)
{
    if (closedByEscape_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RibbonWindow::refreshStyle()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, RibbonSettings::instance()->style().formBackground);
    setPalette(pal);
    setAutoFillBackground(true);
    update();
    for (QWidget *w : findChildren<QWidget *>())
        w->update();
}

}  // namespace vmz::ui
