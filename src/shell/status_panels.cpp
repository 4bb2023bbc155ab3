#include "shell/status_panels.h"

#include "platform/ui/ribbon_bar.h"
#include "platform/ui/ribbon_settings.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vmz::shell {

namespace {

QFrame *separator(QWidget *parent, const QString &name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

QString clockText(const QDateTime &when, const QLocale &locale)
{
    return locale.toString(when.date(), QLocale::LongFormat) + u' ' + when.time().toString(QStringLiteral("hh:mm:ss"));
}

mystatusbar::mystatusbar(QWidget *parent, Clock clock)
    : ui::RibbonStatusBar(parent), now_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
    setObjectName(QStringLiteral("mystatusbar"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setMaximumWidth(160);
    clock_ = new QLabel(this);
    clock_->setObjectName(QStringLiteral("clock"));
    clock_->setText(now_().time().toString(QStringLiteral("hh:mm:ss")));
    // Permanent panels stay while a notice is the bar's message.
    addPermanentWidget(separator(this, QStringLiteral("separator1")));
    addPermanentWidget(progress_);
    addPermanentWidget(separator(this, QStringLiteral("separator2")));
    addPermanentWidget(clock_);
    progress_->hide();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("clockTimer"));
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &mystatusbar::tick);
    timer_->start();
}

void mystatusbar::tick()
{
    timer_->setInterval(1000);
    clock_->setText(clockText(now_(), QLocale()));
}

바탕화면::바탕화면(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("바탕화면"));
}

void paintStyleGradient(QPainter &painter, const QRect &area)
{
    const ui::StyleValues &s = ui::RibbonSettings::instance()->style();
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, s.gradient1);
    fill.setColorAt(1, s.gradient2);
    painter.fillRect(area, fill);
}

void 바탕화면::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintStyleGradient(painter, rect());
}

void registerPanelPages()
{
    if (ui::RibbonPageRegistry::has(QStringLiteral("car1")))
        return;
    ui::RibbonPageRegistry::registerClass(QStringLiteral("car1"), [](QWidget *parent) {
        auto *page = new QWidget(parent);
        page->setObjectName(QStringLiteral("car1"));
        auto *box = new QVBoxLayout(page);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(new 바탕화면(page));
        return page;
    });
}

}  // namespace vmz::shell
