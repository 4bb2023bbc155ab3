#include "moisture/LibraryPages.h"

#include "documents/MaterialBlockPage.h"
#include "documents/page_host.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/styled_widgets.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"

#include <QToolButton>

namespace vmz::moisture {

using documents::BoxBinding;
using shell::pv;

namespace {

const QString kRecompute = QStringLiteral("화면계산표시");

QLabel *label(const QString &words, const QRect &at, QWidget *on, const QString &name = {})
{
    auto *l = new ui::StyledLabel(words, on);
    l->setGeometry(at);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

const documents::MaterialBlock &cementBlock()
{
    static const documents::MaterialBlock block{
        QStringLiteral("배합시멘"),
        QStringLiteral("시  멘  트"),
        {{QStringLiteral("제 품 명"), QStringLiteral("c_jep"), {}},
         {QStringLiteral("종    류"), QStringLiteral("c_jon"), {}},
         {QStringLiteral("제조국명"), QStringLiteral("c_na"), {}},
         {QStringLiteral("도 시 명"), QStringLiteral("c_ci"), {}},
         {QStringLiteral("생산공장명"), QStringLiteral("c_fac"), {}},
         {QStringLiteral("밀    도"), QStringLiteral("c_mil"), QStringLiteral("9.99")},
         {QStringLiteral("기     타"), QStringLiteral("c_big"), {}},
         // the chloride content: on the page, not to be edited there
         {QStringLiteral("염 화 물"), QStringLiteral("c_yum"), {}, true}},
    };
    return block;
}

void openMixDesign()
{
    shell::openForm(QStringLiteral("건축배합설계"));
}

}  // namespace

SiteMoisturePage::SiteMoisturePage(const SitePage &page, QWidget *parent) : QWidget(parent)
{
    setObjectName(QString::fromUtf8(page.className));
    label(QString::fromUtf8(page.title), QRect(4, 2, 160, 22), this, QStringLiteral("m_name"));
    int row = 0;
    for (const SiteBox &b : page.boxes) {
        if (!b.name)
            continue;
        const QString name = QString::fromUtf8(b.name);
        const int y = 28 + row++ * 26;
        // The box is known by its name; its caption writes the aggregate's letter as the
        // other captions of the page do ("S2표면수" beside "S2속G1").
        label(name.left(1).toUpper() + name.mid(1), QRect(4, y, 70, 23), this);
        // A percentage of a sample: no sign. Leaving the box recomputes, changed or not.
        documents::bindOnHost(this, BoxBinding::input(QString::fromUtf8(b.field)).named(name).withoutSign())
            ->setGeometry(78, y, 70, 23);
    }
}

OvenDryDensityPage::OvenDryDensityPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("grade5"));
    label(QStringLiteral("절대건조밀도"), QRect(4, 4, 96, 23), this);
    const QString judged = QStringLiteral("여기를 클릭하면 계산및 합부 판정이 됩니다.!!!");
    const struct {
        const char *name, *field;
        QString tip;
        int x;
    } boxes[] = {{"절건1", "JULGUN1", judged, 104}, {"절건2", "JULGUN2", judged, 178},
                 {"기절건", "G_JGUN", QStringLiteral("합격조건 : 기준치 이상"), 252}};
    for (const auto &b : boxes)
        documents::bindOnHost(this, BoxBinding::input(QString::fromUtf8(b.field))
                                        .named(QString::fromUtf8(b.name))
                                        .tip(b.tip)
                                        .withoutSign()
                                        .clicked([this] { documents::runOnHost(this, kRecompute); }))
            ->setGeometry(b.x, 4, 70, 23);
}

CementLauncherPage::CementLauncherPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("시멘트인수검사"));
    for (int i = 1; i <= 5; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("버튼%1").arg(i));
        button->setText(QStringLiteral("시멘트 인수검사 성적서"));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setGeometry(4 + (i - 1) * 150, 4, 146, 70);
        if (i == 2)
            connect(button, &QToolButton::clicked, this, [] {
                if (pv().finame.text().trimmed().isEmpty() && pv().main_form_name.text().trimmed().isEmpty())
                    openMixDesign();
            });
        else if (i != 4)
            connect(button, &QToolButton::clicked, this, [] { openMixDesign(); });
    }
}

void registerLibraryPages()
{
    for (const SitePage &p : kSitePages)
        ui::RibbonPageRegistry::registerClass(QString::fromUtf8(p.className),
                                              [&p](QWidget *parent) -> QWidget * { return new SiteMoisturePage(p, parent); });
    documents::registerMaterialBlock(cementBlock());
    ui::RibbonPageRegistry::registerClass(QStringLiteral("grade5"),
                                          [](QWidget *parent) -> QWidget * { return new OvenDryDensityPage(parent); });
    ui::RibbonPageRegistry::registerClass(QStringLiteral("시멘트인수검사"),
                                          [](QWidget *parent) -> QWidget * { return new CementLauncherPage(parent); });
}

}  // namespace vmz::moisture
