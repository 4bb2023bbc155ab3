#include "platform/ui/form_methods.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/ribbon_settings.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/title_bar.h"
#include "platform/ui/work_area.h"
#include "test_support.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using vmz::ui::RibbonBar;
using vmz::ui::RibbonSettings;

class RibbonWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        RibbonSettings::Options o;
        o.programFolder = prog.path();
        QDir().mkpath(prog.file(QStringLiteral("lng")));
        QFile f(prog.file(QStringLiteral("lng/korean.lng")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Texts]\nTABKEY=번역된 탭\nOTH007=예\nOTH008=아니오\nOTH005=취소\n").toUtf8());
        f.close();
        RibbonSettings::create(o);
    }
    void TearDown() override { RibbonSettings::destroy(); }
    vmz::test::TempFolder prog;
};

// Answers the next message box by pressing the button of that object name, and records its
// texts.
struct BoxAnswer {
    QString button;
    QStringList seenButtons;
    QString seenText;
    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seenText = box->text();
            for (QAbstractButton *b : box->buttons())
                seenButtons << b->text();
            if (button == u"escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (auto *b = box->findChild<QPushButton *>(button))
                b->click();
        });
    }
};

TEST_F(RibbonWidgets, MessageBoxShowsKoreanButtonsAndReturnsTheChoice)
{
    struct Case {
        vmz::ui::Buttons buttons;
        QString press;
        vmz::ui::Answer expected;
        QStringList texts;
    } cases[] = {
        {vmz::ui::Buttons::YesNoCancel, QStringLiteral("yes"), vmz::ui::Answer::Yes,
         {QStringLiteral("예"), QStringLiteral("아니오"), QStringLiteral("취소")}},
        {vmz::ui::Buttons::YesNoCancel, QStringLiteral("no"), vmz::ui::Answer::No, {}},
        {vmz::ui::Buttons::YesNoCancel, QStringLiteral("escape"), vmz::ui::Answer::Cancel, {}},
        {vmz::ui::Buttons::YesNo, QStringLiteral("escape"), vmz::ui::Answer::No, {}},
        {vmz::ui::Buttons::Ok, QStringLiteral("ok"), vmz::ui::Answer::Ok, {QStringLiteral("확인")}},
    };
    for (const Case &c : cases) {
        BoxAnswer answer{c.press, {}, {}};
        answer.arm();
        const vmz::ui::Answer got =
            vmz::ui::messageBox(nullptr, {QStringLiteral("질문"), QStringLiteral("제목"), c.buttons,
                                          vmz::ui::Icon::Question, vmz::ui::Answer::No});
        EXPECT_EQ(got, c.expected) << c.press.toStdString();
        EXPECT_EQ(answer.seenText, QStringLiteral("질문"));
        if (!c.texts.isEmpty()) {
            QStringList seen = answer.seenButtons;
            seen.sort();
            QStringList want = c.texts;
            want.sort();
            EXPECT_EQ(seen, want);
        }
    }
}

TEST_F(RibbonWidgets, OnlyTabsThatShowAPageChangeThePageAndEveryTabReportsItsClick)
{
    vmz::ui::RibbonPageRegistry::registerClass(QStringLiteral("testpage"), [](QWidget *parent) {
        auto *w = new QLabel(QStringLiteral("page"), parent);
        w->setObjectName(QStringLiteral("testpage"));
        return w;
    });
    QWidget window;
    auto *bar = new RibbonBar(&window);
    bar->addTab({QStringLiteral("S"), QStringLiteral("S:화면"), {}, QStringLiteral("testpage"), false, true});
    bar->addTab({QStringLiteral("A"), QStringLiteral("A:배합"), {}, {}, false, true});
    bar->addTab({QStringLiteral("B"), QStringLiteral("B:분석"), {}, QStringLiteral("testpage"), false, false});
    bar->addTab({QStringLiteral("C"), QStringLiteral("C:없는 페이지"), {}, QStringLiteral("nosuchclass"), false, true});
    bar->addTab({QStringLiteral("X"), QStringLiteral("X:종료"), QStringLiteral("TABKEY"), {}, true, true});
    window.resize(800, 200);
    window.show();
    QSignalSpy clicks(bar, &RibbonBar::tabClicked);

    EXPECT_NE(bar->page(QStringLiteral("S")), nullptr);
    EXPECT_NE(bar->page(QStringLiteral("B")), nullptr);   // created, never shown
    EXPECT_EQ(bar->page(QStringLiteral("C")), nullptr);   // unknown class: no page
    bar->activateTab(QStringLiteral("S"));
    for (const char *tab : {"A", "B", "C"}) {
        bar->tabButton(QString::fromLatin1(tab))->click();
        EXPECT_EQ(bar->activeTab(), QStringLiteral("S")) << tab;
    }
    EXPECT_EQ(clicks.count(), 3);

    // The hidden tab answers its Alt key and shows the translated caption.
    EXPECT_TRUE(bar->tabButton(QStringLiteral("X"))->isHidden());
    EXPECT_EQ(bar->tabCaption(QStringLiteral("X")), QStringLiteral("번역된 탭"));
    EXPECT_EQ(bar->tabCaption(QStringLiteral("A")), QStringLiteral("A:배합"));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
    ASSERT_EQ(clicks.count(), 4);
    EXPECT_EQ(clicks.last().at(0).toString(), QStringLiteral("X"));
    // The hidden tab's place lies right of the last visible tab.
    EXPECT_GT(bar->tabPlace(QStringLiteral("X")).left(), bar->tabButton(QStringLiteral("C"))->geometry().right());
}

TEST_F(RibbonWidgets, RibbonWindowClosesThroughItsTitleBarAndRepaintsInTheStyle)
{
    vmz::ui::RibbonWindow w;
    w.setWindowTitle(QStringLiteral("창"));
    w.setTitleText(QStringLiteral("제 목"));
    w.show();
    EXPECT_EQ(w.titleBar()->title(), QStringLiteral("제 목"));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    vmz::ui::StyleValues s = RibbonSettings::instance()->style();
    s.formBackground = QColor(10, 200, 30);
    RibbonSettings::instance()->setStyle(s);
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(10, 200, 30));
    w.titleBar()->button(QStringLiteral("close"))->click();
    EXPECT_FALSE(w.isVisible());
}

// Escape closes a window that asks for it, as its close button does, and no other.
TEST_F(RibbonWidgets, EscapeClosesOnlyAWindowThatAsksForIt)
{
    for (const bool asks : {false, true}) {
        vmz::ui::RibbonWindow w;
        w.setClosedByEscape(asks);
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(w.isVisible(), !asks) << asks;
    }
}

// A window is moved, its frame whole, into the work area, and made smaller where it is
// larger; without a work area it stays where it is.
TEST_F(RibbonWidgets, AWindowIsKeptInTheWorkArea)
{
    const QRect area(230, 230, 1200, 800);
    QWidget w(nullptr, Qt::Window | Qt::FramelessWindowHint);
    const struct {
        QRect at;
        QRect kept;
    } cases[] = {
        {QRect(480, 100, 920, 720), QRect(480, 230, 920, 720)},   // above the forms' top
        {QRect(900, 600, 700, 500), QRect(730, 530, 700, 500)},   // past the right and bottom
        {QRect(300, 40, 900, 1000), QRect(300, 230, 900, 800)},   // taller than the area
        {QRect(400, 300, 200, 100), QRect(400, 300, 200, 100)},   // inside already
    };
    vmz::ui::keepInWorkArea(w);  // no work area yet
    for (const auto &c : cases) {
        w.setGeometry(c.at);
        vmz::ui::setWorkArea({});
        vmz::ui::keepInWorkArea(w);
        EXPECT_EQ(w.geometry(), c.at);
        vmz::ui::setWorkArea([area] { return area; });
        vmz::ui::keepInWorkArea(w);
        EXPECT_EQ(w.geometry(), c.kept) << c.at.x() << "," << c.at.y();
    }
    vmz::ui::setWorkArea({});
}

TEST_F(RibbonWidgets, LinkLabelUnderlinesWhileTheMouseIsOver)
{
    vmz::ui::LinkLabel l(QStringLiteral("①인수검사"));
    EXPECT_EQ(l.cursor().shape(), Qt::PointingHandCursor);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&l, &enter);
    EXPECT_TRUE(l.font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&l, &leave);
    EXPECT_FALSE(l.font().underline());
}

// The tile's numbered entries light up as links do, and a click on one is a click on the tile.
TEST_F(RibbonWidgets, TileClicksAnywhereItsLinksIncluded)
{
    vmz::ui::Tile tile(QStringLiteral("잔골재"));
    tile.setLinks({QStringLiteral("①인수검사"), QStringLiteral("②조립율")});
    tile.resize(200, 300);
    tile.show();
    QSignalSpy clicked(&tile, &vmz::ui::Tile::clicked);
    auto *link = tile.findChild<vmz::ui::LinkLabel *>(QStringLiteral("link2"));
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(5, tile.height() - 5));
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(tile.links(), (QStringList{QStringLiteral("①인수검사"), QStringLiteral("②조립율")}));
}

TEST(FormMethods, CalledByNameOnlyWhenTheFormRegisteredThem)
{
    int runs = 0;
    auto *form = new QObject;
    vmz::ui::setFormMethod(form, QStringLiteral("화면계산표시"), [&runs] { ++runs; });
    EXPECT_TRUE(vmz::ui::callFormMethod(form, QStringLiteral("화면계산표시")));
    EXPECT_FALSE(vmz::ui::callFormMethod(form, QStringLiteral("system")));
    QObject other;
    EXPECT_FALSE(vmz::ui::callFormMethod(&other, QStringLiteral("화면계산표시")));
    EXPECT_EQ(runs, 1);
    delete form;
    EXPECT_FALSE(vmz::ui::hasFormMethod(form, QStringLiteral("화면계산표시")));
}

}  // namespace
