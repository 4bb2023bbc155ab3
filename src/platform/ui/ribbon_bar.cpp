#include "platform/ui/ribbon_bar.h"

#include "platform/ui/ribbon_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcRibbonBar, "vmz.ui.ribbon")

namespace vmz::ui {

namespace {

QHash<QString, RibbonPageRegistry::Factory> &pageClasses()
{
    static QHash<QString, RibbonPageRegistry::Factory> classes;
    return classes;
}

}  // namespace

void RibbonPageRegistry::registerClass(const QString &className, Factory factory)
{
    pageClasses().insert(className.toLower(), std::move(factory));
}

bool RibbonPageRegistry::has(const QString &className)
{
    return pageClasses().contains(className.toLower());
}

QWidget *RibbonPageRegistry::create(const QString &className, QWidget *parent)
{
    const auto it = pageClasses().constFind(className.toLower());
    if (it == pageClasses().constEnd() || !*it) {
        qCWarning(lcRibbonBar) << "no ribbon page class" << className;
        return nullptr;
    }
    return (*it)(parent);
}

RibbonBar::RibbonBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ribbon"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(2);
    tabRow_ = new QHBoxLayout;
    tabRow_->setSpacing(1);
    row->addLayout(tabRow_);
    row->addStretch(1);
    box->addLayout(row);
    // Under the tabs: the application label at the left, then the page of the active tab.
    auto *pageRow = new QHBoxLayout;
    pageRow->setContentsMargins(0, 0, 0, 0);
    pageRow->setSpacing(0);
    appLabel_ = new QLabel(this);
    appLabel_->setObjectName(QStringLiteral("applicationLabel"));
    QFont f = appLabel_->font();
    f.setBold(true);
    f.setPointSize(11);
    appLabel_->setFont(f);
    appLabel_->setAlignment(Qt::AlignCenter);
    appLabel_->setWordWrap(true);
    appLabel_->setFixedWidth(96);
    pageRow->addWidget(appLabel_);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->setFixedHeight(86);
    pageRow->addWidget(pages_, 1);
    box->addLayout(pageRow);
    connect(RibbonSettings::instance(), &RibbonSettings::languageChanged, this, &RibbonBar::retranslate);
}

void RibbonBar::setApplicationLabel(const QString &text)
{
    appLabel_->setText(text);
}

QString RibbonBar::applicationLabel() const
{
    return appLabel_->text();
}

void RibbonBar::setPageHeight(int height)
{
    // The row of the page is the last of the bar's layout.
    auto *box = qobject_cast<QBoxLayout *>(layout());
    if (height > 0) {
        pages_->setFixedHeight(height);
        box->setStretch(box->count() - 1, 0);
        return;
    }
    pages_->setMinimumHeight(0);
    pages_->setMaximumHeight(QWIDGETSIZE_MAX);
    box->setStretch(box->count() - 1, 1);
}

void RibbonBar::addTab(const Tab &tab)
{
    tabs_ << tab;
    auto *b = new QToolButton(this);
    b->setObjectName(QStringLiteral("tab") + tab.name);
    b->setText(RibbonSettings::instance()->text(tab.translationKey, tab.caption));
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(26);
    b->setStyleSheet(QStringLiteral("QToolButton { padding: 1px 3px; }"));
    b->setVisible(!tab.hidden);
    tabRow_->addWidget(b);
    buttons_.insert(tab.name, b);
    const QString name = tab.name;
    connect(b, &QToolButton::clicked, this, [this, name] { clickTab(name); });
    if (!tab.name.isEmpty()) {
        auto *sc = new QShortcut(QKeySequence(QStringLiteral("Alt+") + tab.name.left(1)), this);
        sc->setContext(Qt::WindowShortcut);
        connect(sc, &QShortcut::activated, this, [this, name] { clickTab(name); });
    }
    if (!tab.pageClass.isEmpty()) {
        if (QWidget *p = RibbonPageRegistry::create(tab.pageClass, pages_)) {
            pages_->addWidget(p);
            pageOf_.insert(tab.name, p);
        }
    }
    updateTabLook();
}

QStringList RibbonBar::tabNames() const
{
    QStringList names;
    for (const Tab &t : tabs_)
        names << t.name;
    return names;
}

QToolButton *RibbonBar::tabButton(const QString &name) const
{
    return buttons_.value(name);
}

QString RibbonBar::tabCaption(const QString &name) const
{
    const QToolButton *b = buttons_.value(name);
    return b ? b->text() : QString();
}

QWidget *RibbonBar::page(const QString &name) const
{
    return pageOf_.value(name);
}

void RibbonBar::activateTab(const QString &name)
{
    QWidget *p = pageOf_.value(name);
    if (!p)
        return;
    pages_->setCurrentWidget(p);
    active_ = name;
    updateTabLook();
}

void RibbonBar::clickTab(const QString &name)
{
    if (!buttons_.contains(name))
        return;
    for (const Tab &t : std::as_const(tabs_)) {
        if (t.name == name && t.showsPage)
            activateTab(name);
    }
    updateTabLook();
    emit tabClicked(name);
}

void RibbonBar::retranslate()
{
    for (const Tab &t : std::as_const(tabs_))
        buttons_.value(t.name)->setText(RibbonSettings::instance()->text(t.translationKey, t.caption));
}

QRect RibbonBar::tabPlace(const QString &name) const
{
    const QToolButton *b = buttons_.value(name);
    if (!b)
        return {};
    if (b->isVisible() || !b->isHidden())
        return b->geometry();
    // A hidden tab stands right of the last visible tab before it.
    QRect place(QPoint(4, 0), b->sizeHint());
    for (const Tab &t : tabs_) {
        if (t.name == name)
            break;
        const QToolButton *other = buttons_.value(t.name);
        if (!other->isHidden())
            place.moveLeft(other->geometry().right() + 2);
    }
    place.moveTop(0);
    return place;
}

void RibbonBar::setCornerWidget(QWidget *widget)
{
    corner_ = widget;
    widget->setParent(this);
    auto *row = static_cast<QHBoxLayout *>(static_cast<QVBoxLayout *>(layout())->itemAt(0)->layout());
    row->addWidget(widget);
}

void RibbonBar::updateTabLook()
{
    for (auto it = buttons_.constBegin(); it != buttons_.constEnd(); ++it)
        it.value()->setChecked(it.key() == active_);
}

void RibbonBar::paintEvent(QPaintEvent *)
{
    const StyleValues &s = RibbonSettings::instance()->style();
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, s.gradient1);
    g.setColorAt(1, s.gradient2);
    p.fillRect(rect(), g);
    if (s.groupOutline) {
        p.setPen(s.lines);
        p.drawRect(pages_->geometry().adjusted(0, 0, -1, -1));
    }
}

void RibbonBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

}  // namespace vmz::ui
