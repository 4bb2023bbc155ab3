#include "shell/status_notice.h"

#include "shell/pub_var.h"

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
};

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

void attachStatusBar(QStatusBar *bar)
{
    NoticeState &s = state();
    s.bar = bar;
    if (!bar)
        return;
    // Notices given before the window opened show together on its one line.
    if (!s.waiting.isEmpty())
        bar->showMessage(s.waiting.join(QStringLiteral("  ")));
    s.waiting.clear();
}

}  // namespace vmz::shell
