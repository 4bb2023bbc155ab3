#include "shell/older_launchers.h"

#include "platform/text/compare_text.h"
#include "platform/ui/pictures.h"
#include "platform/ui/ribbon_settings.h"
#include "shell/status_panels.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace vmz::shell {

namespace {

const QString kTabPicture = QStringLiteral("bmpico/postl.ico");
const QString kExitPicture = QStringLiteral("bmpico/image11.bmp");
const QString kUsedPicture = QStringLiteral("bmpico/app.bmp");

void setPicture(QToolButton *tab, const QString &file)
{
    tab->setProperty("picture", file);
    tab->setIcon(QIcon(ui::picture(file, 16, tab->property("form").toString().isEmpty() ? QStringLiteral("X")
                                                                                          : QStringLiteral("P"))));
}

// The window's own name while open: not its file name, which the group-form list holds
// inside 공정관리1, 배합설계1 and 대외서류1.
QString windowName(const QString &fileName)
{
    return fileName + QStringLiteral("창");
}

}  // namespace

std::vector<LauncherTab> olderLauncherTabs(const QString &name)
{
    const QString exit = QStringLiteral("X종 료 ");
    if (text::sameName(name, QStringLiteral("공정관리")))
        return {{exit, true, {}},
                {QStringLiteral("A공정관리일지"), false, QStringLiteral("gongjung")},
                {QStringLiteral("A골재표면수및입도"), true, QStringLiteral("pyo1")},
                {QStringLiteral("B잔골재표면수"), true, QStringLiteral("pyo")},
                {QStringLiteral("C골재/잔골표면수"), true, QStringLiteral("gulpyo2")},
                {QStringLiteral("D5mm체잔류율"), true, QStringLiteral("jno4")},
                {QStringLiteral("E슬러지고형분율"), true, QStringLiteral("susu")},
                {QStringLiteral("F동하중검사일지"), false, QStringLiteral("dong")}};
    if (text::sameName(name, QStringLiteral("배합설계")))
        return {{exit, true, {}},
                {QStringLiteral("A배합원가계산"), true, QStringLiteral("MWONGA")},
                {QStringLiteral("B표준편차/할증계수"), true, QStringLiteral("pyun")},
                {QStringLiteral("C잔골재합성입도"), true, QStringLiteral("hapsung")},
                {QStringLiteral("D굵은골재합성입도"), true, QStringLiteral("hapsun25")},
                {QStringLiteral("E W/B추정산출식"), true, QStringLiteral("nasatest")},
                {QStringLiteral("F골재합성입도"), false, QStringLiteral("hapsun25")}};
    if (text::sameName(name, QStringLiteral("대외서류")))
        return {{exit, true, {}},
                {QStringLiteral("A배합보고서"), true, QStringLiteral("baehapsu")},
                {QStringLiteral("B현장 배합표1"), true, QStringLiteral("hjbhap")},
                {QStringLiteral("C현장 배합표2"), true, QStringLiteral("nhjbhap")},
                {QStringLiteral("D압축강도성적서"), true, QStringLiteral("strep")},
                {QStringLiteral("E모래합성입도"), false, QStringLiteral("hapsung")},
                {QStringLiteral("F골재합성입도"), false, QStringLiteral("hapsun25")}};
    return {};
}

OlderLauncher::OlderLauncher(const QString &name, const std::vector<LauncherTab> &tabs, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), fileName_(name)
{
    // Load.
    setObjectName(windowName(name));
    setAttribute(Qt::WA_DeleteOnClose);
    if (text::sameName(name, QStringLiteral("대외서류")))
        pv().finame1 = static_cast<QObject *>(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    int i = 0;
    for (const LauncherTab &t : tabs) {
        auto *tab = new QToolButton(this);
        tab->setObjectName(QStringLiteral("tab%1").arg(++i));
        // The first letter is the access key.
        tab->setText(u'&' + t.caption);
        tab->setProperty("caption", t.caption);
        tab->setProperty("form", t.form);
        tab->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tab->setAutoRaise(true);
        tab->setVisible(t.shown);
        setPicture(tab, t.form.isEmpty() ? kExitPicture : kTabPicture);
        connect(tab, &QToolButton::clicked, this, [this, tab] { activate(tab); });
        row->addWidget(tab);
        tabs_ << tab;
    }
    row->addStretch(1);
    // Init.
    move(pv().vleft.integer(), pv().vtop.integer());
    resize(900, 40);
}

QToolButton *OlderLauncher::tab(const QString &caption) const
{
    for (QToolButton *t : tabs_) {
        if (t->property("caption").toString() == caption)
            return t;
    }
    return nullptr;
}

QString OlderLauncher::pictureOf(const QToolButton *tab)
{
    return tab ? tab->property("picture").toString() : QString();
}

void OlderLauncher::activate(QToolButton *tab)
{
    const QString form = tab->property("form").toString();
    if (form.isEmpty()) {
        close();
        return;
    }
    const PubVar &g = pv();
    if (!g.finame.text().isEmpty() || !g.main_form_name.text().isEmpty())
        return;
    if (openForm(form))
        setPicture(tab, kUsedPicture);
}

void OlderLauncher::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        update();
    QWidget::changeEvent(event);
}

void OlderLauncher::closeEvent(QCloseEvent *event)
{
    // A work form opened from the window stays open.
    if (pv().finame1.object() == this)
        pv().finame1 = "";
    event->accept();
}

void OlderLauncher::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintStyleGradient(painter, rect());
}

OlderLauncher *openOlderLauncher(const QString &name)
{
    const std::vector<LauncherTab> tabs = olderLauncherTabs(name);
    if (tabs.empty())
        return nullptr;
    QString fileName = name;
    for (const char *known : {"공정관리", "배합설계", "대외서류"}) {
        if (text::sameName(name, QString::fromUtf8(known)))
            fileName = QString::fromUtf8(known);
    }
    if (auto *open = qobject_cast<OlderLauncher *>(openFormNamed(windowName(fileName)))) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto *w = new OlderLauncher(fileName, tabs);
    noteFormOpened(w);
    w->show();
    return w;
}

}  // namespace vmz::shell
