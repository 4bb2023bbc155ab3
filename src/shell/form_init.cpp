#include "shell/form_init.h"

#include "platform/text/compare_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/pictures.h"
#include "platform/ui/ribbon_settings.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/title_bar.h"
#include "shell/pub_var.h"

#include <QLoggingCategory>
#include <QPushButton>

Q_LOGGING_CATEGORY(lcFormInit, "vmz.shell.forminit")

namespace vmz::shell {

namespace {

const QString kKoreanFont = QStringLiteral("새굴림");

QWidget *childNamed(QWidget *form, const QString &name)
{
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (text::sameName(w->objectName(), name))
            return w;
    }
    return nullptr;
}

void setFontOf(QWidget *w, bool korean)
{
    QFont f = w->font();
    if (korean)
        f.setFamily(kKoreanFont);
    f.setPointSize(9);
    w->setFont(f);
}

template <class W>
W *add(QWidget *parent, const QString &name, const QRect &geometry, bool koreanFont, bool sized = true)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    if (sized)
        setFontOf(w, koreanFont);
    w->show();
    return w;
}

}  // namespace

void FormInit(QWidget *form)
{
    if (!form)
        return;
    PubVar &g = pv();
    const QString name = g.finame.text().toUpper();
    g.finame1 = g.finame.text();

    // 1. Title bar.
    if (auto *bar = form->findChild<ui::TitleBar *>()) {
        bar->setLogo(ui::picture(QStringLiteral("bmpico/activitl.ico"), 32, QStringLiteral("Q")));
        bar->setTitleFont(kKoreanFont, 16);
        bar->setFixedHeight(qMax(bar->height(), 42));
    }

    auto *qprint = qobject_cast<QPushButton *>(childNamed(form, QStringLiteral("Qprint")));
    auto *qmenu = qobject_cast<QPushButton *>(childNamed(form, QStringLiteral("Qmenu")));

    // 2. Forms without quick print.
    for (const QString &prefix : {QStringLiteral("NASATEST"), QStringLiteral("MDESIGN"), QStringLiteral("원재료조회"),
                                  QStringLiteral("XRSCHART")}) {
        if (name.startsWith(prefix)) {
            if (qprint)
                qprint->hide();
            if (qmenu)
                qmenu->hide();
            form->setAttribute(Qt::WA_AlwaysShowToolTips);
            if (QWidget *grid = childNamed(form, g.finame.text()))
                grid->setFocus();
            return;
        }
    }

    // 3, 4. The two Q buttons.
    if (qprint) {
        qprint->setToolTip(ui::uiText(QStringLiteral("Qprint1"), QStringLiteral("프린트를 합니다")) + u'\n' +
                           ui::uiText(QStringLiteral("Qprint1Bt1"),
                                      QStringLiteral("빈양식인쇄매수에 숫자입력:숫자만큼 빈양식인쇄\n"
                                                     "선택클릭:우측만서류번호입력")));
        qprint->move(qprint->x() - 60, qprint->y());
    }
    if (qmenu) {
        qmenu->setToolTip(ui::uiText(QStringLiteral("Qmenu"), QStringLiteral("품질관리 메뉴표시")) + u'\n' +
                          ui::uiText(QStringLiteral("Qmenu1Btn1"),
                                     QStringLiteral("클릭하면 메뉴가 표시되고\n작업 선택이 가능합니다.")));
        if (qprint)
            qmenu->move(qprint->x() + 80, qprint->y());
    }

    // 5. The quick-print controls, placed around Qprint (or at the form's top left without it).
    QWidget *host = qprint ? qprint->parentWidget() : form;
    const QRect q = qprint ? qprint->geometry() : QRect(10, 60, 75, 24);
    const int x = q.x();
    const int row0 = q.y();
    const int row1 = q.y() - 26;
    const int row2 = q.y() - 52;
    const int right = qmenu && qprint ? qmenu->geometry().right() + 6 : q.right() + 86;

    auto *from = add<ui::StyledTextBox>(host, QStringLiteral("부터"), QRect(x + 34, row1, 96, 22), false);
    from->setText(g.ddocuno.text());
    auto *to = add<ui::StyledTextBox>(host, QStringLiteral("까지"), QRect(x + 146, row1, 96, 22), false);
    to->setText(g.ddocuno.text());
    auto *chk = add<ui::StyledCheckBox>(host, QStringLiteral("CHK"), QRect(x + 248, row1, 64, 22), false, false);
    chk->setText(QStringLiteral("선택"));
    chk->setChecked(false);
    auto *bla = add<ui::StyledLabel>(host, QStringLiteral("BLA"), QRect(x, row2, 96, 22), true);
    bla->setText(QStringLiteral("빈양식인쇄매수"));
    auto *balsong = add<ui::StyledComboBox>(host, QStringLiteral("BalSong"), QRect(right, row0, 112, q.height()), true);
    balsong->addItems({QStringLiteral("결재용 양식"), QStringLiteral("발송용 양식")});
    balsong->setCurrentIndex(name.startsWith(QStringLiteral("HJBHAP")) ? 1 : 0);
    if (name.startsWith(QStringLiteral("GULPYO2"))) {
        auto *guljan =
            add<ui::StyledComboBox>(host, QStringLiteral("GulJan"), QRect(right + 118, row0, 124, q.height()), true);
        guljan->addItems({QStringLiteral("잔골재 표면수"), QStringLiteral("굵은골재 표면수")});
        guljan->setCurrentIndex(0);
    }
    auto *blank = add<ui::StyledTextBox>(host, QStringLiteral("빈양식"), QRect(x + 100, row2, 30, 22), false);
    blank->setText(QStringLiteral("0"));
    auto *fto = add<ui::StyledLabel>(host, QStringLiteral("FTO"), QRect(x + 132, row1, 12, 22), false);
    fto->setText(QStringLiteral("~"));
    auto *prt = add<ui::StyledLabel>(host, QStringLiteral("PRT"), QRect(x, row1, 32, 22), true);
    prt->setText(QStringLiteral("인쇄"));
    if (name.startsWith(QStringLiteral("GRADE25")) || name.startsWith(QStringLiteral("GRADE5")))
        add<ui::StyledComboBox>(host, QStringLiteral("PMess"), QRect(x + 136, row2, 210, 22), true);

    // 6. The first recompute, which ends with the save step.
    QObject *current = g.form_name.object();
    if (!ui::callFormMethod(current ? current : form, QStringLiteral("화면계산표시")))
        qCWarning(lcFormInit) << "form has no recompute method:" << g.finame.text();
}

}  // namespace vmz::shell
