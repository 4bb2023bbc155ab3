#include "platform/ui/status_bar.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/title_bar.h"
#include "shell/MainWindow.h"
#include "shell/group_forms.h"
#include "shell/status_notice.h"
#include "shell_ui_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

using namespace vmz;
using shell::MainWindow;
using shell::pv;
using test::ShellUi;

TEST(MainWindowPlacement, OnlyTheTwoWideScreensHaveTheirOwnPlace)
{
    struct Case {
        int width;
        QPoint leftTop;
    } cases[] = {{1920, {230, 150}}, {1680, {240, 150}}, {1600, {50, 150}}, {1024, {50, 150}}, {2560, {50, 150}}};
    for (const Case &c : cases)
        EXPECT_EQ(MainWindow::placementFor(c.width), c.leftTop) << c.width;
}

TEST(MainWindowCaption, TitleVersionTelephoneAndWebAddress)
{
    EXPECT_EQ(MainWindow::caption(QStringLiteral("02-123-4567"), QStringLiteral("www.example.kr")),
              QStringLiteral("레미콘 품질관리:Ver 14.01 ,02-123-4567, www.example.kr"));
}

class MainWindowTest : public ShellUi {
protected:
    void SetUp() override
    {
        ShellUi::SetUp();
        window = std::make_unique<MainWindow>();
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        ShellUi::TearDown();
    }
    void clickTab(const char *name) { window->ribbon()->tabButton(QString::fromLatin1(name))->click(); }
    QWidget *pageWidget(const char *name)
    {
        return window->stylePage()->findChild<QWidget *>(QString::fromLatin1(name));
    }
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, OpensWithItsSizeTabsAndTilesAndRegistersItself)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("MAIN"));
    EXPECT_EQ(window->size(), QSize(1445, 980));
    EXPECT_EQ(pv().main_form_name1.object(), window.get());
    EXPECT_EQ(pv().use_form_name.object(), window.get());
    const QPoint place = MainWindow::placementFor(window->screen()->geometry().width());
    EXPECT_EQ(pv().vleft.integer(), place.x());
    EXPECT_EQ(pv().vtop.integer(), place.y());
    EXPECT_EQ(pv().oleft.integer(), place.x());
    EXPECT_EQ(window->ribbon()->applicationLabel(), QStringLiteral("레미콘 품질관리"));
    EXPECT_EQ(window->ribbon()->activeTab(), QStringLiteral("S"));
    EXPECT_NE(window->stylePage(), nullptr);

    const QStringList captions = {"S:화면Type",     "A:배합설계",   "B:배합분석",   "C:대외서류",
                                  "D:잔골재인수",   "E:굵은골재인수", "F:시멘트인수", "G:혼화재인수",
                                  "H:혼화제인수",   "I:사용수인수", "J:표면수관리", "K:재료계량",
                                  "L:혼합운반",     "M:제품검사",   "N:중간검사",   "X:종료"};
    const QStringList names = window->ribbon()->tabNames();
    ASSERT_EQ(names.size(), captions.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(window->ribbon()->tabCaption(names[i]), captions[i]);
    EXPECT_TRUE(window->ribbon()->tabButton(QStringLiteral("X"))->isHidden());

    const QStringList tiles = {"배합설계", "표면수일지", "분석자료", "대외서류", "잔골재",   "굵은골재", "시멘트",
                               "혼화재",   "혼화제",     "사용수",   "중간검사", "제품검사", "재료계량", "혼합운반"};
    ASSERT_EQ(window->tiles().size(), tiles.size());
    for (qsizetype i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(window->tiles()[i]->caption(), tiles[i]);
    EXPECT_EQ(window->tile(QStringLiteral("혼화재"))->links(),
              (QStringList{"①플라이애시인수검사", "②고로슬래그 미분말", "③강열감량 시험"}));
    EXPECT_EQ(window->tile(QStringLiteral("잔골재"))->links().size(), 10);
}

TEST_F(MainWindowTest, StatusNoticesShowInTheStatusBarAlsoWhenGivenBeforeItOpened)
{
    window.reset();
    shell::statusNotice(QStringLiteral("먼저 알림"));  // before any main window exists
    window = std::make_unique<MainWindow>();
    window->show();
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("먼저 알림"));
    auto *bar = qobject_cast<ui::RibbonStatusBar *>(window->statusBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->readyLabel()->isVisible()) << "the first notice is not drawn over \"Ready\"";
    shell::statusNotice(QStringLiteral("다음 알림"));
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("다음 알림"));
    EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral("다음 알림"));
    EXPECT_FALSE(bar->readyLabel()->isVisible());
    shell::statusNotice(QString());
    EXPECT_TRUE(bar->readyLabel()->isVisible()) << "without a notice the bar says Ready";
}

// A standing notice given before the window opened shows in its own panel and stays there
// whatever notices come and go.
TEST_F(MainWindowTest, AStandingNoticeStaysBesideTheNotices)
{
    window.reset();
    shell::standingNotice(QStringLiteral("서버 연결 설정 없음: 출하"));
    window = std::make_unique<MainWindow>();
    window->show();
    const auto *panel = window->statusBar()->findChild<QLabel *>(QStringLiteral("상시알림"));
    ASSERT_NE(panel, nullptr);
    for (const QString &notice : {QStringLiteral("첫 화면의 알림"), QString()}) {
        shell::statusNotice(notice);
        EXPECT_TRUE(panel->isVisible()) << notice.toStdString();
        EXPECT_EQ(panel->text(), QStringLiteral("서버 연결 설정 없음: 출하"));
    }
    shell::standingNotice(QString());
    EXPECT_FALSE(panel->isVisible());
}

// Every way to a form that is not built yet says so in the status bar instead of doing
// nothing: tab A, the tile 배합설계 and the buttons of the group forms.
TEST_F(MainWindowTest, AFormNotBuiltYetSaysSoInTheStatusBar)
{
    const QString mixDesign = shell::notBuiltNotice(shell::findForm(QStringLiteral("건축배합설계"))->caption);
    const QString jumto = shell::notBuiltNotice(shell::findForm(QStringLiteral("jumto"))->caption);
    const struct {
        const char *way;
        std::function<void()> click;
        QString notice;
    } ways[] = {
        {"tab A", [&] { clickTab("A"); }, mixDesign},
        {"tile 배합설계", [&] { window->tile(QStringLiteral("배합설계"))->click(); }, mixDesign},
        {"group form button", [&] {
             clickTab("D");
             settle();
             QWidget *group = shell::openFormNamed(QStringLiteral("인수검사"));
             ASSERT_NE(group, nullptr);
             for (auto *b : group->findChildren<QPushButton *>())
                 if (b->property("formName").toString() == QLatin1String("jumto"))
                     b->click();
         }, jumto},
    };
    for (const auto &w : ways) {
        shell::statusNotice(QString());
        w.click();
        settle();
        EXPECT_EQ(window->statusBar()->currentMessage(), w.notice) << w.way;
    }
    EXPECT_EQ(jumto, QStringLiteral("아직 준비되지 않은 화면입니다: ") + shell::findForm(QStringLiteral("jumto"))->caption);
}

TEST_F(MainWindowTest, EveryTabOpensItsGroupFormAfterClosingTheOpenOne)
{
    const std::pair<const char *, const char *> tabs[] = {
        {"B", "배합설계1"},     {"C", "대외서류1"},      {"D", "인수검사"},   {"E", "인수검사1"},
        {"F", "시멘트인수검사"}, {"G", "혼화재인수검사"}, {"H", "혼화제인수검사"}, {"I", "사용수인수검사"},
        {"J", "표면수관리"},     {"K", "공정관리1"},      {"L", "혼합운반"},   {"M", "제품검사"},
        {"N", "중간검사"},
    };
    for (const auto &[tab, group] : tabs) {
        clickTab(tab);
        settle();
        EXPECT_EQ(openNames(), (QStringList{QStringLiteral("MAIN"), QString::fromUtf8(group)})) << tab;
        EXPECT_EQ(pv().main_form_name.text(), QString::fromUtf8(group)) << tab;
        EXPECT_EQ(window->ribbon()->activeTab(), QStringLiteral("S")) << tab;  // the page stays
    }
}

TEST_F(MainWindowTest, TabsAndTilesCloseTheOpenGroupFormWithItsWorkForm)
{
    registerTestForm(QStringLiteral("grade5"));
    registerTestForm(QStringLiteral("건축배합설계"));
    clickTab("D");
    shell::FormExec(QStringLiteral("grade5"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GRADE5"));
    // A tile opens its group form as its tab does: the open one closes, with its work form.
    window->tile(QStringLiteral("시멘트"))->click();
    settle();
    EXPECT_EQ(openNames(), (QStringList{"MAIN", "시멘트인수검사"}));
    EXPECT_TRUE(pv().finame.text().isEmpty());
    window->tile(QStringLiteral("굵은골재"))->click();
    settle();
    EXPECT_EQ(openNames(), (QStringList{"MAIN", "인수검사1"}));
    // A numbered entry of a tile opens the tile's group form too.
    auto *entry = window->tile(QStringLiteral("시멘트"))->findChild<ui::LinkLabel *>(QStringLiteral("link1"));
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(entry, Qt::LeftButton);
    settle();
    EXPECT_EQ(openNames(), (QStringList{"MAIN", "시멘트인수검사"}));
    window->tile(QStringLiteral("굵은골재"))->click();
    settle();
    // A tab likewise.
    clickTab("D");
    shell::FormExec(QStringLiteral("grade5"));
    clickTab("E");
    settle();
    EXPECT_EQ(openNames(), (QStringList{"MAIN", "인수검사1"}));
    EXPECT_TRUE(pv().finame.text().isEmpty());
    clickTab("J");
    settle();
    EXPECT_EQ(openNames(), (QStringList{"MAIN", "표면수관리"}));
    // grade5 closed with its group form: its work button left the bar.
    EXPECT_EQ(window->findChild<shell::cmdMyCmndBtn10 *>(QStringLiteral("GRADE5")), nullptr);
}

TEST_F(MainWindowTest, TabAOpensTheMixDesignWhichTheNextTabClosesAsAGroupForm)
{
    registerTestForm(QStringLiteral("건축배합설계"));
    clickTab("D");
    clickTab("A");
    settle();
    EXPECT_EQ(openNames(), (QStringList{"MAIN", "인수검사", "건축배합설계"}));
    window->ribbon()->tabButton(QStringLiteral("A"))->click();  // already open: no second copy
    settle();
    EXPECT_EQ(openNames(), (QStringList{"MAIN", "인수검사", "건축배합설계"}));
    shell::openFormNamed(QStringLiteral("인수검사"))->close();
    settle();
    // The group form took the mix design (the current work form) along; reopen it alone.
    clickTab("A");
    clickTab("K");
    settle();
    EXPECT_EQ(openNames(), (QStringList{"MAIN", "공정관리1"}));
}

TEST_F(MainWindowTest, ExitTabDoesNothingWhileAWorkFormIsNamed)
{
    pv().finame = "GRADE5";
    QTest::keyClick(window.get(), Qt::Key_X, Qt::AltModifier);
    clickTab("X");
    EXPECT_TRUE(window->isVisible());
    pv().finame = "";
    clickTab("X");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ClosingClosesEveryFormFirst)
{
    registerTestForm(QStringLiteral("baehapsu"));
    clickTab("C");
    shell::FormExec(QStringLiteral("baehapsu"));
    clickTab("M");
    shell::FormExec(QStringLiteral("baehapsu"));
    EXPECT_TRUE(window->close());
    settle();
    EXPECT_TRUE(openNames().isEmpty());
    EXPECT_TRUE(pv().finame.text().isEmpty());
    EXPECT_TRUE(pv().main_form_name.text().isEmpty());
}

TEST_F(MainWindowTest, AFormThatRefusesToCloseKeepsTheProgramOpen)
{
    class Stubborn : public QWidget {
    public:
        bool refuse = true;
        void closeEvent(QCloseEvent *e) override { refuse ? e->ignore() : e->accept(); }
    } stubborn;
    stubborn.setObjectName(QStringLiteral("grade5"));
    stubborn.show();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    stubborn.refuse = false;
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(stubborn.isVisible());
}

TEST_F(MainWindowTest, StyleButtonsFollowTheChangeAndRefreshRules)
{
    QToolButton *titleSave = window->titleBar()->button(QStringLiteral("save"));
    QToolButton *titleSaveAs = window->titleBar()->button(QStringLiteral("saveAs"));
    ASSERT_TRUE(titleSave && titleSaveAs && pageWidget("defaultStyle") && pageWidget("save") && pageWidget("saveAs") &&
                pageWidget("selectStyle"));
    auto state = [&] {
        return QString::fromLatin1("%1%2%3%4%5%6")
            .arg(pageWidget("defaultStyle")->isEnabled())
            .arg(pageWidget("save")->isEnabled())
            .arg(titleSave->isEnabled())
            .arg(pageWidget("saveAs")->isEnabled())
            .arg(titleSaveAs->isEnabled())
            .arg(pageWidget("selectStyle")->isEnabled());
    };
    // No style file in this program folder: Refresh disables Default and Save.
    window->refreshWindow();
    EXPECT_EQ(state().left(2), QStringLiteral("00"));
    window->change(true);  // no style file: only Default changes
    EXPECT_EQ(state().left(2), QStringLiteral("10"));
    EXPECT_TRUE(window->styleChanged());
    window->change(false);
    EXPECT_EQ(state(), QStringLiteral("100111"));

    ASSERT_TRUE(ui::RibbonSettings::instance()->saveStyleFile(prog.file(QStringLiteral("Styles/default.ini"))));
    window->change(true);  // with a style file in use
    EXPECT_EQ(state(), QStringLiteral("111000"));
    window->refreshWindow();
    EXPECT_EQ(state(), QStringLiteral("101000"));
    window->change(false);
    EXPECT_EQ(state(), QStringLiteral("100111"));
}

TEST_F(MainWindowTest, ClosingWithAChangedStyleAsksAndCancelKeepsTheWindow)
{
    const QString file = prog.file(QStringLiteral("Styles/default.ini"));
    ASSERT_TRUE(ui::RibbonSettings::instance()->saveStyleFile(file));
    ui::StyleValues s = ui::RibbonSettings::instance()->style();
    s.formBackground = QColor(1, 2, 3);
    ui::RibbonSettings::instance()->setStyle(s);
    window->change(true);
    struct Case {
        const char *press;
        bool stays;
    } cases[] = {{"cancel", true}, {"yes", false}};
    for (const Case &c : cases) {
        QString text, title;
        QTimer::singleShot(0, [&, c] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            text = box->text();
            title = box->windowTitle();
            box->findChild<QPushButton *>(QString::fromLatin1(c.press))->click();
        });
        window->close();
        EXPECT_EQ(window->isVisible(), c.stays) << c.press;
        EXPECT_EQ(title, QStringLiteral("Warning"));
        EXPECT_EQ(text, QStringLiteral("The style has changed. Save changes?"));
    }
    ui::StyleValues saved;
    ASSERT_TRUE(ui::readStyleFile(file, saved));
    EXPECT_EQ(saved.formBackground, QColor(1, 2, 3));
}

TEST_F(ShellUi, ClosingWithoutAStyleFileAsksNothing)
{
    MainWindow window;
    window.show();
    window.change(true);
    EXPECT_TRUE(window.close());  // a question would block here
}

TEST_F(ShellUi, LanguageListShowsTheLngFilesCapitalised)
{
    QDir().mkpath(prog.file(QStringLiteral("lng")));
    for (const char *f : {"korean.lng", "english.lng", "readme.txt"}) {
        QFile file(prog.file(QStringLiteral("lng/") + QString::fromLatin1(f)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Texts]\nMFTAB6=G-TAB\n");
    }
    MainWindow window;
    window.show();
    QComboBox *list = window.languageList();
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QStringLiteral("English"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("Korean"));
    EXPECT_TRUE(list->isVisible());
    // Choosing a language that defines a tab key replaces that tab's caption.
    list->setCurrentIndex(0);
    emit list->activated(0);
    EXPECT_EQ(ui::RibbonSettings::instance()->language(), QStringLiteral("English"));
    EXPECT_EQ(window.ribbon()->tabCaption(QStringLiteral("G")), QStringLiteral("G-TAB"));
}

}  // namespace
