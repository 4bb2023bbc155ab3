#include "platform/ui/title_bar.h"
#include "shell/form_init.h"
#include "shell_ui_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace vmz;
using shell::pv;
using test::ShellUi;
using test::TestWorkForm;

class FormInitTest : public ShellUi {
protected:
    // A work form whose load has run for table `finame` with document `docuno`.
    std::unique_ptr<TestWorkForm> openForm(const QString &finame, const QString &docuno = QStringLiteral("2026122601"))
    {
        auto form = std::make_unique<TestWorkForm>(finame.toLower(), QStringLiteral("시험"), nullptr);
        pv().finame = finame;
        pv().ddocuno = docuno;
        form->show();
        return form;
    }
    template <class W>
    W *child(QWidget *form, const char *name)
    {
        return form->findChild<W *>(QString::fromUtf8(name));
    }
};

TEST_F(FormInitTest, EachFormGetsTheQuickPrintControlsItsNameCallsFor)
{
    struct Case {
        const char *finame;
        const char *balsong;
        bool guljan;
        bool pmess;
    } cases[] = {
        {"SAND", "결재용 양식", false, false},     {"HJBHAP", "발송용 양식", false, false},
        {"hjbhap_x", "발송용 양식", false, false}, {"GULPYO2", "결재용 양식", true, false},
        {"GULPYO", "결재용 양식", false, false},   {"GRADE5", "결재용 양식", false, true},
        {"GRADE25", "결재용 양식", false, true},   {"NEWGR5", "결재용 양식", false, false},
    };
    for (const Case &c : cases) {
        auto form = openForm(QString::fromUtf8(c.finame));
        shell::FormInit(form.get());
        const std::string where = c.finame;
        EXPECT_EQ(form->recomputes, 1) << where;
        EXPECT_EQ(pv().finame1.text(), QString::fromUtf8(c.finame)) << where;
        for (const char *name : {"부터", "까지"}) {
            auto *box = child<QLineEdit>(form.get(), name);
            ASSERT_NE(box, nullptr) << where << name;
            EXPECT_EQ(box->text(), QStringLiteral("2026122601")) << where;
        }
        auto *chk = child<QCheckBox>(form.get(), "CHK");
        ASSERT_NE(chk, nullptr) << where;
        EXPECT_EQ(chk->text(), QStringLiteral("선택"));
        EXPECT_FALSE(chk->isChecked());
        EXPECT_EQ(child<QLabel>(form.get(), "BLA")->text(), QStringLiteral("빈양식인쇄매수"));
        EXPECT_EQ(child<QLabel>(form.get(), "FTO")->text(), QStringLiteral("~"));
        EXPECT_EQ(child<QLabel>(form.get(), "PRT")->text(), QStringLiteral("인쇄"));
        EXPECT_EQ(child<QLineEdit>(form.get(), "빈양식")->text(), QStringLiteral("0"));
        auto *balsong = child<QComboBox>(form.get(), "BalSong");
        ASSERT_NE(balsong, nullptr);
        ASSERT_EQ(balsong->count(), 2);
        EXPECT_EQ(balsong->itemText(0), QStringLiteral("결재용 양식"));
        EXPECT_EQ(balsong->itemText(1), QStringLiteral("발송용 양식"));
        EXPECT_EQ(balsong->currentText(), QString::fromUtf8(c.balsong)) << where;
        auto *guljan = child<QComboBox>(form.get(), "GulJan");
        EXPECT_EQ(guljan != nullptr, c.guljan) << where;
        if (guljan) {
            EXPECT_EQ(guljan->currentText(), QStringLiteral("잔골재 표면수"));
            EXPECT_EQ(guljan->itemText(1), QStringLiteral("굵은골재 표면수"));
        }
        auto *pmess = child<QComboBox>(form.get(), "PMess");
        EXPECT_EQ(pmess != nullptr, c.pmess) << where;
        if (pmess) {
            EXPECT_EQ(pmess->count(), 0);
        }
        EXPECT_EQ(balsong->font().family(), QStringLiteral("새굴림"));
        EXPECT_EQ(child<QLineEdit>(form.get(), "부터")->font().pointSize(), 9);
    }
}

TEST_F(FormInitTest, QuickPrintControlsStandAroundTheMovedPrintButton)
{
    auto form = openForm(QStringLiteral("SAND"));
    auto *qprint = child<QWidget>(form.get(), "Qprint");
    auto *qmenu = child<QWidget>(form.get(), "Qmenu");
    const QPoint before = qprint->pos();
    shell::FormInit(form.get());
    EXPECT_EQ(qprint->pos(), before - QPoint(60, 0));
    EXPECT_EQ(qmenu->pos(), qprint->pos() + QPoint(80, 0));
    EXPECT_TRUE(qprint->toolTip().startsWith(QStringLiteral("프린트를 합니다")));
    EXPECT_TRUE(qprint->toolTip().contains(QStringLiteral("선택클릭:우측만서류번호입력")));
    EXPECT_TRUE(qmenu->toolTip().startsWith(QStringLiteral("품질관리 메뉴표시")));
    auto geo = [&](const char *name) { return child<QWidget>(form.get(), name)->geometry(); };
    // The range row just above the button, left to right: 인쇄, 부터, ~, 까지, 선택.
    const int rangeRow = geo("부터").top();
    EXPECT_LT(rangeRow, qprint->geometry().top());
    EXPECT_GT(geo("부터").bottom(), geo("BLA").bottom());
    int left = -1;
    for (const char *name : {"PRT", "부터", "FTO", "까지", "CHK"}) {
        EXPECT_EQ(geo(name).top(), rangeRow) << name;
        EXPECT_GT(geo(name).left(), left) << name;
        left = geo(name).left();
    }
    // The blank-form row above it; BalSong on the button's own row right of Q/메 뉴.
    EXPECT_EQ(geo("빈양식").top(), geo("BLA").top());
    EXPECT_LT(geo("BLA").bottom(), rangeRow);
    EXPECT_EQ(geo("BalSong").top(), qprint->geometry().top());
    EXPECT_GT(geo("BalSong").left(), qmenu->geometry().right());
    // The title bar takes the program's look.
    EXPECT_EQ(form->titleBar()->titleLabel()->font().pointSize(), 16);
}

TEST_F(FormInitTest, FormsWithoutQuickPrintHideTheQButtonsAndRecomputeNothing)
{
    for (const char *name : {"NASATEST", "MDESIGN", "mdesign", "원재료조회", "XRSCHART"}) {
        auto form = openForm(QString::fromUtf8(name));
        auto *grid = new QLineEdit(form->body());
        grid->setObjectName(QString::fromUtf8(name));
        shell::FormInit(form.get());
        EXPECT_TRUE(child<QWidget>(form.get(), "Qprint")->isHidden()) << name;
        EXPECT_TRUE(child<QWidget>(form.get(), "Qmenu")->isHidden()) << name;
        EXPECT_EQ(child<QWidget>(form.get(), "부터"), nullptr) << name;
        EXPECT_EQ(child<QWidget>(form.get(), "BalSong"), nullptr) << name;
        EXPECT_EQ(form->recomputes, 0) << name;
        EXPECT_TRUE(grid->hasFocus() || !form->isActiveWindow()) << name;
    }
}

TEST_F(FormInitTest, AnEmptyTableStartsTheRangeEmpty)
{
    auto form = openForm(QStringLiteral("SAND"), QString());
    shell::FormInit(form.get());
    EXPECT_TRUE(child<QLineEdit>(form.get(), "부터")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(form.get(), "까지")->text().isEmpty());
}

}  // namespace
