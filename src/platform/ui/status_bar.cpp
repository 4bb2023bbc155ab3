#include "platform/ui/status_bar.h"

#include "platform/ui/ribbon_settings.h"

#include <QLabel>
#include <QShowEvent>

namespace vmz::ui {

RibbonStatusBar::RibbonStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusBar"));
    ready_ = new QLabel(this);
    ready_->setObjectName(QStringLiteral("ready"));
    addWidget(ready_);
    retranslate();
    connect(RibbonSettings::instance(), &RibbonSettings::languageChanged, this, &RibbonStatusBar::retranslate);
}

void RibbonStatusBar::retranslate()
{
    ready_->setText(RibbonSettings::instance()->text(QStringLiteral("OTH006"), QStringLiteral("Ready")));
}

void RibbonStatusBar::showEvent(QShowEvent *event)
{
    QStatusBar::showEvent(event);
    // A message given while the bar was hidden left the label visible underneath it (the bar
    // hides only labels that are showing): given again now, it hides the label.
    const QString message = currentMessage();
    if (!message.isEmpty()) {
        clearMessage();
        showMessage(message);
    }
}

}  // namespace vmz::ui
