#include "shell/status_notice.h"

#include "shell/pub_var.h"

#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QStringList>

namespace vmz::shell {

namespace {

struct NoticeState {
    QPointer<QStatusBar> bar;
    QStringList waiting;
    QString last;
    // The form whose notice the bar shows, if a form's.
    QPointer<QObject> owner;
    const QObject *ownerId = nullptr;
    QString standing;
};

// The standing notice's panel of `bar`, made at its first use.
QLabel *standingPanel(QStatusBar *bar)
{
    auto *panel = bar->findChild<QLabel *>(QStringLiteral("상시알림"), Qt::FindDirectChildrenOnly);
    if (!panel) {
        panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("상시알림"));
        bar->addPermanentWidget(panel);
    }
    return panel;
}

void showStanding(const NoticeState &s)
{
    if (!s.bar)
        return;
    QLabel *panel = standingPanel(s.bar);
    panel->setText(s.standing);
    panel->setVisible(!s.standing.isEmpty());
}

NoticeState &state()
{
    static NoticeState s;
    return s;
}

}  // namespace

void statusNotice(const QString &text)
{
    NoticeState &s = state();
    s.last = text;
    QObject *form = pv().form_name.object();
    if (form && form != s.owner)
        QObject::connect(form, &QObject::destroyed, [form] { clearStatusNoticeOf(form); });
    s.owner = form;
    s.ownerId = form;
    if (s.bar)
        s.bar->showMessage(text);
    else
        s.waiting.append(text);
}

void clearStatusNoticeOf(const QObject *form)
{
    NoticeState &s = state();
    if (!form || s.ownerId != form)
        return;
    s.owner = nullptr;
    s.ownerId = nullptr;
    s.last.clear();
    s.waiting.clear();
    if (s.bar)
        s.bar->clearMessage();
}

QString lastStatusNotice()
{
    return state().last;
}

void standingNotice(const QString &text)
{
    NoticeState &s = state();
    s.standing = text;
    showStanding(s);
}

QString lastStandingNotice()
{
    return state().standing;
}

void attachStatusBar(QStatusBar *bar)
{
    NoticeState &s = state();
    s.bar = bar;
    if (!bar)
        return;
    showStanding(s);
    // Notices given before the window opened show together on its one line.
    if (!s.waiting.isEmpty())
        bar->showMessage(s.waiting.join(QStringLiteral("  ")));
    s.waiting.clear();
}

}  // namespace vmz::shell
