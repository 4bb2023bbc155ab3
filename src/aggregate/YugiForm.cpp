#include "aggregate/YugiForm.h"

#include "documents/document_life.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace vmz::aggregate {
namespace {

using documents::FramedTestForm;
using shell::pv;
using store::FieldDef;

documents::FrameMember yugiMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("yugi");
    m.caption = QStringLiteral("유기불순물");
    m.title = QStringLiteral("잔골재                   유기불순물 시험");
    m.highlightRow = true;
    m.table = yugiTableDef();
    m.reportVariables = QStringList{"pan3", "yyugi", "yupan"};
    return m;
}

QString codeField(int run)
{
    return QStringLiteral("yugi%1").arg(run);
}

}  // namespace

store::TableDef yugiTableDef()
{
    QList<FieldDef> f = FramedTestForm::commonFields();
    f << FieldDef::character("yugi1", 1) << FieldDef::character("yugi2", 1) << FieldDef::character("YUPAN1", 20)
      << FieldDef::character("YUPAN2", 20);
    return documents::testTable(QStringLiteral("YUGI"), f);
}

YugiForm::YugiForm(store::Session &session, QWidget *parent) : FramedTestForm(yugiMember(), session, parent)
{
    const int x0 = measureLeft();
    const int top = measureTop();
    addLabel(QStringLiteral("시험액색도"), QRect(x0, top + 40, 100, 24));
    addLabel(QStringLiteral("표준색보다 연함"), QRect(x0 + 244, top, 110, 24), Qt::AlignCenter);
    addLabel(QStringLiteral("표준색보다 진함"), QRect(x0 + 364, top, 110, 24), Qt::AlignCenter);
    for (int run = 1; run <= 2; ++run) {
        const int y = top + 28 + (run - 1) * 40;
        addLabel(QStringLiteral("%1 회시험").arg(run), QRect(x0 + 110, y + 6, 100, 24));
        auto *group = new QGroupBox(body());
        group->setObjectName(QStringLiteral("optiongroup%1").arg(run));
        group->setGeometry(x0 + 234, y, 250, 36);
        for (int code = 1; code <= 2; ++code) {
            auto *button = new QRadioButton(code == 1 ? QStringLiteral("연   함") : QStringLiteral("진   함"), group);
            button->setObjectName(QStringLiteral("Option%1").arg(code));
            // Both buttons of a run are clear while the run is not recorded.
            button->setAutoExclusive(false);
            button->setGeometry(20 + (code - 1) * 120, 6, 100, 24);
            connect(button, &QRadioButton::clicked, this, [this, run, code] { optionClicked(run, code); });
        }
    }
    // The verdict shows as the certificate prints it.
    addLabel(QStringLiteral("판  정"), QRect(x0 + 110, top + 120, 100, 24));
    addValueLabel(QStringLiteral("판정"), QRect(x0 + 234, top + 120, 250, 24))->setAlignment(Qt::AlignCenter);
}

QRadioButton *YugiForm::option(int run, int code) const
{
    auto *group = findChild<QGroupBox *>(QStringLiteral("optiongroup%1").arg(run));
    return group ? group->findChild<QRadioButton *>(QStringLiteral("Option%1").arg(code)) : nullptr;
}

void YugiForm::compute()
{
    store::Cursor &c = table();
    const YugiResult r = judgeYugi(c.text(u"yugi1"), c.text(u"yugi2"));
    const YugiRun *runs[] = {&r.run1, &r.run2};
    for (int run = 1; run <= 2; ++run) {
        const YugiRun &result = *runs[run - 1];
        option(run, 1)->setChecked(result.option == 1);
        option(run, 2)->setChecked(result.option == 2);
        if (result.text)
            setField(QStringLiteral("YUPAN%1").arg(run), *result.text);
    }
    pv().var(QStringLiteral("pan3")) = r.pan3;
    setLabelText(QStringLiteral("판정"), r.pan3);
}

void YugiForm::optionClicked(int run, int code)
{
    session().select(documents::kWorkSlot);
    if (table().onRow())
        setField(codeField(run), QString::number(code));
    // The recompute's save is the one commit of the click: a commit is always taken under
    // the table lock.
    화면계산표시();
}

}  // namespace vmz::aggregate
