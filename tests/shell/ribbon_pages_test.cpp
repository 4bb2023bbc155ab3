#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/MainWindow.h"
#include "shell/form_switch.h"
#include "shell/group_forms.h"
#include "shell/older_launchers.h"
#include "shell/ribbon_pages.h"
#include "shell/run_session.h"
#include "shell_ui_fixture.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

using namespace vmz;
using shell::LaunchButton;
using shell::OlderLauncher;
using shell::pv;
using test::ShellUi;

const QString kUnused = QStringLiteral("bmpico/postl.ico");
const QString kUsed = QStringLiteral("bmpico/app.bmp");

// Answers every message box that comes up with `press` and records its title, text and
// buttons; a box that should not come up then shows in `boxes` instead of blocking.
class BoxAnswerer {
public:
    explicit BoxAnswerer(const char *press) : press_(QString::fromLatin1(press))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            QStringList buttons;
            for (QAbstractButton *b : box->buttons())
                buttons << b->objectName();
            buttons.sort();
            boxes << QStringList{box->windowTitle(), box->text(), buttons.join(u','),
                                 box->defaultButton() ? box->defaultButton()->objectName() : QString()};
            if (auto *b = box->findChild<QPushButton *>(press_))
                b->click();
            else
                box->reject();
        });
        timer_.start();
    }
    QList<QStringList> boxes;

private:
    QString press_;
    QTimer timer_;
};

QList<LaunchButton *> buttonsOf(QWidget *page)
{
    return page->findChildren<LaunchButton *>();
}

class RibbonPagesTest : public ShellUi {
protected:
    void SetUp() override
    {
        ShellUi::SetUp();
        shell::registerRibbonPages();
    }
    QWidget *page(const char *className)
    {
        QWidget *p = ui::RibbonPageRegistry::create(QString::fromUtf8(className), nullptr);
        pages.emplace_back(p);
        return p;
    }
    std::vector<std::unique_ptr<QWidget>> pages;
};

TEST_F(RibbonPagesTest, EveryPageHasItsButtonsInOrderWithTheUnusedPicture)
{
    struct Case {
        const char *page;
        QStringList captions;
    } cases[] = {
        {"공정관리",
         {"공정관리일지", "표면수및입도", "재료계량일지", "동하중검사일지", "정하중검사일지", "운반차성능검사", "믹서혼합성능",
          "차량 단위용적", "잔골재 표면수", "골재/잔골재 표면수", "5mm체 잔류율", "계량기신뢰도", "제품생산배합검사",
          "자재사용량검사"}},
        {"배합분석", {"일동하중평균(1)", "일동하중평균(2)", "간편표면수측정", "생산데이타분석", "슬럼프발현율분석", "데이타변환"}},
        {"제품검사", {"공시체 관리대장", "몰탈압축강도시험", "콘크리트제품검사", "X - Rs관리도작성"}},
        {"중간검사", {"중간검사(단위용적)", "염화물 함유량", "공기량시험일지", "물 씻기시험", "블리딩 시험"}},
        {"대외서류", {"배합보고서", "현장 배합표1", "현장 배합표2", "압축강도성적", "모래합성입도", "골재합성입도"}},
        {"인수검사",
         {"잔골재 입도및인수검사", "시멘트 인수 검사", "굵은골재 입도및인수검사", "혼화재 인수 검사", "혼화제 인수 검사",
          "사용수 인수 검사"}},
    };
    for (const Case &c : cases) {
        QWidget *p = page(c.page);
        ASSERT_NE(p, nullptr) << c.page;
        QStringList captions;
        for (LaunchButton *b : buttonsOf(p)) {
            captions << b->text();
            EXPECT_EQ(b->pictureFile(), kUnused) << b->text().toStdString();
        }
        EXPECT_EQ(captions, c.captions) << c.page;
    }
    // Only the analysis page's slump button is hidden.
    QWidget *analysis = page("배합분석");
    analysis->show();
    for (LaunchButton *b : buttonsOf(analysis))
        EXPECT_EQ(b->isVisible(), b->text() != u"슬럼프발현율분석") << b->text().toStdString();
}

TEST_F(RibbonPagesTest, EveryButtonRefusesWhileAWorkOrGroupFormIsOpen)
{
    for (const char *name : {"gongjung", "pyochk", "gcre", "baehapsu", "cunit", "hapsun25"})
        registerTestForm(QString::fromLatin1(name));
    int conversions = 0;
    shell::setDataConversion([&conversions] { ++conversions; });
    BoxAnswerer answerer("yes");
    struct Case {
        const char *finame;
        const char *group;
    } cases[] = {{"GRADE5", ""}, {"", "인수검사"}, {"GCRE", "제품검사"}};
    for (const Case &c : cases) {
        for (const char *className : {"공정관리", "배합분석", "제품검사", "중간검사", "대외서류", "인수검사"}) {
            for (LaunchButton *b : buttonsOf(page(className))) {
                pv().finame = c.finame;
                pv().main_form_name = c.group;
                b->click();
                settle();
                EXPECT_EQ(openNames(), QStringList()) << className << " " << b->text().toStdString();
                EXPECT_EQ(b->pictureFile(), kUnused) << className << " " << b->text().toStdString();
            }
        }
    }
    EXPECT_TRUE(answerer.boxes.isEmpty());
    EXPECT_EQ(conversions, 0);
    pv().finame = "";
    pv().main_form_name = "";
    shell::setDataConversion(nullptr);
}

TEST_F(RibbonPagesTest, AButtonOpensItsFormDirectlyAndAMarkedOneOpensAgain)
{
    registerTestForm(QStringLiteral("gcre"));
    LaunchButton *gcre = buttonsOf(page("제품검사")).first();
    for (int round = 0; round < 2; ++round) {
        gcre->click();
        settle();
        EXPECT_EQ(openNames(), QStringList{QStringLiteral("gcre")}) << round;
        EXPECT_EQ(pv().finame.text(), QStringLiteral("GCRE"));
        EXPECT_EQ(gcre->pictureFile(), kUsed);
        shell::openFormNamed(QStringLiteral("gcre"))->close();
        settle();
        EXPECT_EQ(gcre->pictureFile(), kUsed) << "the mark stays for the life of the page";
    }
    // A group-form button opens its group form.
    LaunchButton *cement = buttonsOf(page("인수검사"))[1];
    cement->click();
    settle();
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("시멘트인수검사")});
    EXPECT_EQ(pv().main_form_name.text(), QStringLiteral("시멘트인수검사"));
    EXPECT_EQ(cement->pictureFile(), kUsed);
}

TEST_F(RibbonPagesTest, AFormNotBuiltYetOpensNothingAndLeavesThePicture)
{
    LaunchButton *strep = buttonsOf(page("대외서류"))[3];
    ASSERT_EQ(strep->form(), QStringLiteral("strep"));
    strep->click();
    settle();
    EXPECT_TRUE(openNames().isEmpty());
    EXPECT_EQ(strep->pictureFile(), kUnused);
}

TEST_F(RibbonPagesTest, PanelButtonsAndTheConversionAskThenMarkTheButton)
{
    int conversions = 0;
    shell::setDataConversion([&conversions] { ++conversions; });
    QList<LaunchButton *> analysis = buttonsOf(page("배합분석"));
    const QString question = QStringLiteral("기존 데이타를 신규 버젼으로 읽어 들입니다.하시겠습니까?");
    struct Case {
        int button;
        const char *press;
        QStringList box;  // title, text, buttons, default
        int conversions;
    } cases[] = {
        {0, "ok", {"레미콘 품질관리", "생산판넬과 연결 되야 됩니다!", "ok", "ok"}, 0},
        {1, "ok", {"레미콘 품질관리", "생산판넬과 연결 되야 됩니다!", "ok", "ok"}, 0},
        {3, "ok", {"레미콘 품질관리", "생산판넬과 연결 되야 됩니다!", "ok", "ok"}, 0},
        {5, "no", {"데이타변환", question, "no,yes", "no"}, 0},
        {5, "yes", {"데이타변환", question, "no,yes", "no"}, 1},
    };
    for (const Case &c : cases) {
        BoxAnswerer answerer(c.press);
        LaunchButton *b = analysis[c.button];
        b->setPictureFile(kUnused);
        b->click();
        ASSERT_EQ(answerer.boxes.size(), 1) << b->text().toStdString();
        EXPECT_EQ(answerer.boxes.first(), c.box) << b->text().toStdString();
        EXPECT_EQ(conversions, c.conversions) << c.press;
        EXPECT_EQ(b->pictureFile(), kUsed) << b->text().toStdString();
        EXPECT_TRUE(openNames().isEmpty());
    }
    shell::setDataConversion(nullptr);
}

TEST_F(RibbonPagesTest, TheDocumentsPageIgnoresEnablingButTheOthersFollowIt)
{
    for (const char *className : {"대외서류", "제품검사"}) {
        QWidget *p = page(className);
        p->setEnabled(false);
        const bool steady = QString::fromUtf8(className) == u"대외서류";
        for (LaunchButton *b : buttonsOf(p))
            EXPECT_EQ(b->isEnabled(), steady) << className;
    }
}

TEST_F(RibbonPagesTest, CementPageShowsAndWritesTheBoundRecord)
{
    test::TempFolder folder;
    auto db = store::Database::open(folder.path(), QStringLiteral("mix"), store::OpenMode::CreateIfMissing);
    QList<store::FieldDef> fields;
    for (const char *f : {"c_jep", "c_jon", "c_na", "c_ci", "c_yum", "c_bi"})
        for (int n = 1; n <= 3; ++n)
            fields << store::FieldDef::character(QString::fromLatin1(f) + QString::number(n), 20);
    for (int n = 1; n <= 3; ++n)
        fields << store::FieldDef::numeric(QStringLiteral("c_mil%1").arg(n), 5, 2);
    db->createTable(store::TableDef(QStringLiteral("baehap"), fields));
    store::Cursor cursor(db, QStringLiteral("baehap"));
    cursor.append();
    cursor.setValue("c_jep2", QStringLiteral("보통포틀랜드"));
    cursor.setValue("c_mil1", 3.15);
    cursor.setValue("c_bi3", QStringLiteral("비고"));

    QWidget *p = page("배합2");
    auto *cement = qobject_cast<shell::Cement2Page *>(p);
    ASSERT_NE(cement, nullptr);
    EXPECT_EQ(p->findChildren<QLineEdit *>().size(), 24);
    cement->bind(&cursor);
    auto box = [p](const char *name) { return p->findChild<QLineEdit *>(QString::fromLatin1(name)); };
    EXPECT_EQ(box("c_jep2")->text(), QStringLiteral("보통포틀랜드"));
    EXPECT_EQ(box("c_mil1")->text(), QStringLiteral("3.15"));
    EXPECT_EQ(box("c_mil1")->inputMask(), QStringLiteral("9.99"));
    EXPECT_EQ(box("c_bi3")->text(), QStringLiteral("비고"));
    EXPECT_EQ(box("c_bi3_2")->text(), QStringLiteral("비고"));

    p->show();
    QApplication::setActiveWindow(p);
    box("c_na1")->setFocus();
    QTest::keyClicks(box("c_na1"), QStringLiteral("Korea"));
    QTest::keyClick(box("c_na1"), Qt::Key_Tab);  // leaving the box writes it
    EXPECT_EQ(cursor.text("c_na1"), QStringLiteral("Korea"));
    box("c_mil2")->setFocus();
    box("c_mil2")->selectAll();
    QTest::keyClicks(box("c_mil2"), QStringLiteral("310"));
    QTest::keyClick(box("c_mil2"), Qt::Key_Return);
    EXPECT_EQ(cursor.text("c_na1"), QStringLiteral("Korea"));
    EXPECT_DOUBLE_EQ(cursor.number("c_mil2"), 3.10);
}

TEST_F(RibbonPagesTest, CementPageFollowsTheHostsTableAndOutlivesItsSlot)
{
    test::TempFolder folder;
    {
        auto db = store::Database::open(folder.path(), QStringLiteral("mix"), store::OpenMode::CreateIfMissing);
        db->createTable(store::TableDef(QStringLiteral("baehap"), {store::FieldDef::character(QStringLiteral("c_jep1"), 20)}));
    }
    store::Session &s = shell::session();
    s.openDatabase(folder.path(), QStringLiteral("mix"));
    store::Cursor &host = s.open(1, QStringLiteral("mix"), QStringLiteral("baehap"));
    host.append();
    host.setValue("c_jep1", QStringLiteral("첫째"));
    host.append();
    host.setValue("c_jep1", QStringLiteral("둘째"));
    s.select(1);
    QWidget *p = page("배합2");
    auto *box = p->findChild<QLineEdit *>(QStringLiteral("c_jep1"));
    EXPECT_EQ(box->text(), QStringLiteral("둘째"));
    host.first();
    p->show();  // shown again: the host's current record
    EXPECT_EQ(box->text(), QStringLiteral("첫째"));
    EXPECT_FALSE(p->findChild<QLineEdit *>(QStringLiteral("c_jon1"))->isEnabled());  // not a field of it
    s.closeDatabase(QStringLiteral("mix"));
    static_cast<shell::Cement2Page *>(p)->refresh();
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(box->isEnabled());
}

class OlderLauncherTest : public ShellUi {
protected:
    OlderLauncher *open(const char *name) { return shell::openOlderLauncher(QString::fromUtf8(name)); }
};

TEST_F(OlderLauncherTest, TabsWithCaptionsShownStateAndPictures)
{
    struct Case {
        const char *window;
        QStringList shown;
        QStringList hidden;
    } cases[] = {
        {"공정관리",
         {"X종 료 ", "A골재표면수및입도", "B잔골재표면수", "C골재/잔골표면수", "D5mm체잔류율", "E슬러지고형분율"},
         {"A공정관리일지", "F동하중검사일지"}},
        {"배합설계",
         {"X종 료 ", "A배합원가계산", "B표준편차/할증계수", "C잔골재합성입도", "D굵은골재합성입도", "E W/B추정산출식"},
         {"F골재합성입도"}},
        {"대외서류", {"X종 료 ", "A배합보고서", "B현장 배합표1", "C현장 배합표2", "D압축강도성적서"},
         {"E모래합성입도", "F골재합성입도"}},
    };
    for (const Case &c : cases) {
        OlderLauncher *w = open(c.window);
        ASSERT_NE(w, nullptr);
        QStringList shown, hidden;
        for (QToolButton *t : w->tabs()) {
            const QString caption = t->property("caption").toString();
            (t->isVisible() ? shown : hidden) << caption;
            EXPECT_EQ(t->text(), u'&' + caption);  // the first letter is the access key
            EXPECT_EQ(OlderLauncher::pictureOf(t), caption.startsWith(u'X') ? QStringLiteral("bmpico/image11.bmp") : kUnused);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(hidden, c.hidden);
        // Not a group form to the shell: tabs of the main window and FormExec leave it be.
        EXPECT_FALSE(shell::isGroupFormName(w->objectName()));
        EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(w->isModal());
        EXPECT_EQ(w->pos(), QPoint(pv().vleft.integer(), pv().vtop.integer()));
        w->tab(QStringLiteral("X종 료 "))->click();
        settle();
        EXPECT_TRUE(openNames().isEmpty());
    }
    EXPECT_EQ(open("없는창"), nullptr);
}

TEST_F(OlderLauncherTest, ATabWithAFormOpenChangesNothingNotEvenItsPicture)
{
    registerTestForm(QStringLiteral("pyo1"));
    OlderLauncher *w = open("공정관리");
    QToolButton *tab = w->tab(QStringLiteral("A골재표면수및입도"));
    struct Case {
        const char *finame;
        const char *group;
    } cases[] = {{"GRADE5", ""}, {"", "표면수관리"}};
    for (const Case &c : cases) {
        pv().finame = c.finame;
        pv().main_form_name = c.group;
        tab->click();
        settle();
        EXPECT_EQ(openNames(), QStringList{w->objectName()});
        EXPECT_EQ(OlderLauncher::pictureOf(tab), kUnused);
    }
}

TEST_F(OlderLauncherTest, AUsedTabKeepsTheUsedPictureAndClosingLeavesTheFormOpen)
{
    registerTestForm(QStringLiteral("pyo"));
    OlderLauncher *w = open("공정관리");
    QToolButton *tab = w->tab(QStringLiteral("B잔골재표면수"));
    tab->click();
    settle();
    EXPECT_EQ(openNames(), (QStringList{w->objectName(), QStringLiteral("pyo")}));
    EXPECT_EQ(OlderLauncher::pictureOf(tab), kUsed);
    shell::openFormNamed(QStringLiteral("pyo"))->close();
    settle();
    EXPECT_EQ(OlderLauncher::pictureOf(tab), kUsed);
    tab->click();  // opens again
    settle();
    EXPECT_EQ(pv().finame.text(), QStringLiteral("PYO"));
    // The exit tab closes the window only; the work form stays.
    w->tab(QStringLiteral("X종 료 "))->click();
    settle();
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("pyo")});
}

TEST_F(OlderLauncherTest, TheShownAndTheHiddenBlendingTabsOpenTheSameForm)
{
    registerTestForm(QStringLiteral("hapsun25"));
    OlderLauncher *w = open("배합설계");
    for (const char *caption : {"D굵은골재합성입도", "F골재합성입도"}) {
        w->activate(w->tab(QString::fromUtf8(caption)));
        settle();
        EXPECT_EQ(openNames(), (QStringList{w->objectName(), QStringLiteral("hapsun25")})) << caption;
        shell::openFormNamed(QStringLiteral("hapsun25"))->close();
        settle();
    }
}

TEST_F(OlderLauncherTest, TheDocumentsWindowHoldsItselfInFiname1WhileOpen)
{
    OlderLauncher *w = open("대외서류");
    EXPECT_EQ(pv().finame1.object(), w);
    QPointer<OlderLauncher> other = open("공정관리");
    EXPECT_EQ(pv().finame1.object(), w);
    w->close();
    settle();
    EXPECT_TRUE(pv().finame1.text().isEmpty());
    EXPECT_EQ(pv().finame1.object(), nullptr);
    EXPECT_FALSE(other.isNull());
}

TEST_F(ShellUi, TheAnalysisPageIsCreatedHiddenAsTabBsPageAndTabBOpensItsGroupForm)
{
    shell::MainWindow window;
    window.show();
    QWidget *analysis = window.ribbon()->page(QStringLiteral("B"));
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->objectName(), QStringLiteral("배합분석"));
    EXPECT_FALSE(analysis->isVisible());
    window.ribbon()->tabButton(QStringLiteral("B"))->click();
    settle();
    EXPECT_EQ(openNames(), (QStringList{QStringLiteral("MAIN"), QStringLiteral("배합설계1")}));
    EXPECT_FALSE(analysis->isVisible());
    EXPECT_TRUE(window.stylePage()->isVisible());
}

}  // namespace
