#include "shell/status_notice.h"

#include <QPointer>
#include <QStatusBar>
#include <QStringList>

namespace vmz::shell {

namespace {

struct NoticeState {
    QPointer<QStatusBar> bar;
    QStringList waiting;
    QString last;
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
    if (s.bar)
        s.bar->showMessage(text);
    else
        s.waiting.append(text);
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
