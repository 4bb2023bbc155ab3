#include "platform/ui/status_bar.h"

#include "platform/ui/ribbon_settings.h"

#include <QLabel>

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

}  // namespace vmz::ui
