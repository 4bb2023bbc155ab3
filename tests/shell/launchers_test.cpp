/*
 * Compares the shortcut menu and the group forms with two tables of expected captions and form
 * names, then clicks through some of them to see which forms open and close. The tables are
 * matched by position, so their order is part of what is tested. Results are read from the widgets
 * themselves, from openNames() and from the shared state behind pv(), which carries the position
 * for new group forms and the names of the forms now open. The last test answers the question box
 * behind the one button that has no form.
 */
#include "platform/ui/title_bar.h"
#include "shell/group_forms.h"
#include "shell/shortcut_menu.h"
#include "shell_ui_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {

using namespace vmz;
using shell::pv;
using test::ShellUi;

// One menu entry or one button. Both strings are UTF-8 and are decoded with fromUtf8() before
// comparing; an empty form marks a button that opens no form.
struct Entry {
    const char *caption;
    const char *form;
};
// Entries stand in the order in which the submenu must list them.
struct MenuGroup {
    const char *caption;
    std::vector<Entry> entries;
};

// The shortcut menu as the users know it: group captions, entry captions (spaces included)
// and the form each entry opens.
const std::vector<MenuGroup> kShortcutMenu = {
    {"1.배합설계", {{"1.1. 건축배합설계", "건축배합설계"}, {"1.2. 원재료량조회", "원재료조회"}}},
    {"2.분석자료",
     {{"2.1.시방배합원가계산", "MWONGA"}, {"2.2.표준편차/할증계수분석", "pyun"}, {"2.3.잔골별합성입도", "hapsung"},
      {"2.4.굵은골재별합성입도", "hapsun25"}, {"2.5.W/추정 산출식", "nasatest"}}},
    {"3.대외서류",
     {{"3.1.배 합  보 고 서", "baehapsu"}, {"3.2.현장배합설계표1", "hjbhap"}, {"3.3.현장배합설계표2", "nhjbhap"},
      {"3.4.압축강도성적서", "strep"}}},
    {"4.잔  골 재 인수",
     {{"4.1. 잔골재 인수검사", "grade5"}, {"4.2. 잔골재 조 립 율", "newgr5"}, {"4.3. 잔골재밀도/흡수율시험", "sand"},
      {"4.4. 점 토 함유량 시험", "jumto"}, {"4.5. 0.08mm체 통과량시험", "no200"}, {"4.6. 잔골재유기불순물시험", "yugi"},
      {"4.7. 잔골재염화물 시험", "yum"}, {"4.8. 잔골재안정성 시험", "ANJUNG2"}, {"4.9. 입자모양판정실적율", "busunip"},
      {"4.10. 석탄갈탄시험", "suktan"}}},
    {"5.굵은골재인수",
     {{"5.1.굵은골재 인수검사", "grade25"}, {"5.2.굵은골재 조 립 율", "newgr25"}, {"5.3.굵은골재밀도/흡수율시험", "agg40"},
      {"5.4.굵은골재 안정성시험", "anjung"}, {"5.5.굵은골재 연석량시험", "yunsuk"}, {"5.6.굵은골재 마 모 시험", "los"},
      {"5.7.굵은골재실적율시험", "iptest"}, {"5.8.굵은골재 경량편시험", "gyong"}, {"5.9.단위용적질량시험", "gunit"},
      {"5.10.골재수정계수", "gulgae"}}},
    {"6.시 멘  트 인수",
     {{"6.1.시멘트 인수검사성적서", "cereport"}, {"6.2.고로시멘트 성적서", "gorocmnt"}, {"6.3.압축강도 시 험", "cmpt"},
      {"6.4.시멘트 응결시험", "CEMETIME"}, {"6.5.시멘트 분말도시험", "bunmal"}}},
    {"7.혼 화  재 인수", {{"7.1.flyash 인수검사", "flyas"}, {"7.2.고로슬래그미분말", "slag"}, {"7.3.강열 감량 시험", "gang"}}},
    {"8.혼  화 제 인수", {{"8.1.혼화제 인수검사", "adrep"}, {"8.2.압축강도시험성적", "hept"}}},
    {"9.사용수 관리",
     {{"9.1.사용수시험 성적서", "uwat"}, {"9.2.회수수시험 성적서", "회수수"}, {"9.3.사용수비교시험", "wpt"},
      {"9.4.슬러지농도고형분율", "susu"}}},
    {"10.표면수 관리",
     {{"10.1.잔골재/골재표면수", "pyo1"}, {"10.2.잔골재표면수 측정일지", "pyo"}, {"10.3.골재함수율/표면수측정일지", "gulpyo2"},
      {"10.4.굵은골재 표면수 측정일지", "gulpyo"}, {"10.5.5mm 잔유량및통과량시험", "jno4"}}},
    {"11.재 료 계 량",
     {{"11.1.재료계량 일지", "wcon"}, {"11.2.동하중 검사", "dong"}, {"11.3.정하중 검사", "jung"}, {"11.4.계량신뢰도", "dongsin"},
      {"11.5.자재사용량 검사", "jaje"}, {"11.6.제품생산배합 검사", "dongj"}}},
    {"12.혼 합 운 반",
     {{"12.1.믹서혼합성능 검사", "MISUNG"}, {"12.2.혼합량 공정관리시험", "CUNIT"}, {"12.3.공정관리 일지", "gongjung"},
      {"12.5.운반차 성능시험", "mtruck"}}},
    {"13.제 품 검 사",
     {{"13.1.공시체대장", "gcre"}, {"13.2.몰탈압축강도", "cpkt"}, {"13.3.제품검사 성적서", "rchk"}, {"13.4.X-rs 관리도", "xrschart"}}},
    {"14.중 간 검 사",
     {{"14.1.염화물함유량 시험", "conjil"}, {"14.2.콘크리트 단위용적", "reconju"}, {"14.3.공기량 시험", "air"},
      {"14.4.물씻기 시험", "wash"}, {"14.5.블리딩 시험", "bltest"}}},
};

TEST_F(ShellUi, ShortcutMenuHasEveryGroupAndEntryInOrder)
{
    // The test owns the menu. The action pointers taken from it below are borrowed and stay valid
    // only as long as it lives.
    std::unique_ptr<QMenu> menu(shell::buildShortcutMenu());
    EXPECT_EQ(menu->objectName(), QStringLiteral("shortcut"));
    const QList<QAction *> groups = menu->actions();
    // Asserts rather than expects, because the loop indexes the actions by table position and
    // would run past the end of a shorter list.
    ASSERT_EQ(groups.size(), static_cast<qsizetype>(kShortcutMenu.size()));
    int total = 0;
    for (size_t g = 0; g < kShortcutMenu.size(); ++g) {
        const MenuGroup &want = kShortcutMenu[g];
        EXPECT_EQ(groups[g]->text(), QString::fromUtf8(want.caption));
        ASSERT_NE(groups[g]->menu(), nullptr) << want.caption;
        const QList<QAction *> items = groups[g]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(want.entries.size())) << want.caption;
        for (size_t i = 0; i < want.entries.size(); ++i) {
            EXPECT_EQ(items[i]->text(), QString::fromUtf8(want.entries[i].caption));
            // The comparison is exact in letter case, and the two tables spell some forms
            // differently: "grade5" here, "GRADE5" among the group buttons. findForm() has to know
            // both spellings.
            EXPECT_EQ(items[i]->data().toString(), QString::fromUtf8(want.entries[i].form));
            EXPECT_TRUE(items[i]->isEnabled());
            EXPECT_FALSE(items[i]->isCheckable());
            EXPECT_FALSE(items[i]->isSeparator());
            // Every entry names a form the program knows.
            EXPECT_NE(shell::findForm(items[i]->data().toString()), nullptr) << want.entries[i].form;
            ++total;
        }
    }
    // The sum of the group sizes, 2+5+4+10+10+5+3+2+4+5+6+4+4+5. The loop only compares menu and
    // table with each other, so an entry dropped from both would go unnoticed without this fixed
    // number.
    EXPECT_EQ(total, 69);
}

// Starts with a group form and a work form open. Triggering the entry must replace grade5 with
// sand and leave the group form alone.
TEST_F(ShellUi, ShortcutEntryClosesTheWorkFormAndKeepsTheGroupForm)
{
    registerTestForm(QStringLiteral("grade5"));
    registerTestForm(QStringLiteral("sand"));
    shell::openGroupForm(QStringLiteral("인수검사"));
    shell::FormExec(QStringLiteral("grade5"));
    std::unique_ptr<QMenu> menu(shell::buildShortcutMenu());
    // Counted from 0: the fourth group, third entry, which is 4.3. The assertion on its data stops
    // the test if the menu is reordered, before a wrong form is triggered.
    QAction *sand = menu->actions().at(3)->menu()->actions().at(2);
    ASSERT_EQ(sand->data().toString(), QStringLiteral("sand"));
    sand->trigger();
    settle();
    EXPECT_EQ(openNames(), (QStringList{QStringLiteral("인수검사"), QStringLiteral("sand")}));
    // finame holds the form name in upper case, whereas the list of open forms keeps it as
    // registered.
    EXPECT_EQ(pv().finame.text(), QStringLiteral("SAND"));
}

// name is the key passed to openGroupForm(), caption the window title and title the text in the
// title bar. The buttons stand in the order in which GroupForm::buttons() returns them.
struct Group {
    const char *name;
    const char *caption;
    const char *title;
    std::vector<Entry> buttons;
};

// The group forms as the users know them; 혼화재인수검사 carries the three mineral-admixture
// tests.
const std::vector<Group> kGroups = {
    {"인수검사", "잔골재인수검사", "잔골재 입도 및 인수검사",
     {{"잔골재 인수", "GRADE5"}, {"점토함유량", "jumto"}, {"밀도/흡수율", "sand"}, {"조립율 시험", "newgr5"},
      {"0.08mm체", "no200"}, {"유기불순물", "yugi"}, {"염화물 시험", "yum"}, {"안정성 시험", "ANJUNG2"},
      {"입자모양판정", "busunip"}, {"석탄갈탄", "suktan"}}},
    {"인수검사1", "굵은골재인수검사", "굵은 골재 입도 및 인수검사",
     {{"마모", "los"}, {"인수검사", "GRADE25"}, {"조립율", "newgr25"}, {"경량편", "gyong"}, {"안정성", "anjung"},
      {"밀도/흡수율", "agg40"}, {"단위용적질량", "gunit"}, {"연석량", "yunsuk"}, {"실적율", "iptest"},
      {"수정계수", "gulgae"}}},
    {"시멘트인수검사", "시멘트인수검사", "시멘트 인수검사 성적서",
     {{"인수검사성적서", "cereport"}, {"고로슬래그 성적서", "gorocmnt"}, {"압축강도 시험", "cmpt"},
      {"응결시험 성적서", "cemetime"}, {"분말도 시험", "bunmal"}}},
    {"혼화재인수검사", "혼화재 인수검사", "혼화재 인수검사 성적서",
     {{"플라이애시 인수검사", "flyas"}, {"고로슬래그 미분말", "slag"}, {"강열감량 시험", "gang"}}},
    {"혼화제인수검사", "혼화제 인수검사", "혼화제인수검사 성적서", {{"인수검사성적서", "adrep"}, {"압축강도성적서", "hept"}}},
    {"사용수인수검사", "사용수 인수검사", "사용수 인수검사 성적서",
     {{"사용수 비교시험", "wpt"}, {"회수수 시험성적서", "회수수"}, {"사용수 시험성적서", "uwat"},
      {"슬러지 농도 및 고형분율 시험성적서", "susu"}}},
    {"표면수관리", "표면수관리", "표 면 수 관 리",
     {{"잔골재/골재표면수", "pyo1"}, {"굵은골재표면수", "gulpyo"}, {"골재함수율", "gulpyo2"}, {"잔골재표면수", "pyo"},
      {"5mm잔유량/통과량", "jno4"}}},
    {"공정관리1", "재료계량 공정관리", "재료 계량 공정관리",
     {{"계량 신뢰도", "dongsin"}, {"정하중 검사", "jung"}, {"동하중 검사", "dong"}, {"자재사용량 검사", "JAJE"},
      {"제품생산 배합검사", "DONGJ"}, {"재료계량 일지", "wcon"}}},
    {"혼합운반", "혼합운반관리", "혼합 운반 관리",
     {{"믹서혼합성능 검사", "misung"}, {"공정관리 일지", "gongjung"}, {"혼합량 공정관리", "cunit"},
      {"운반차성능 시험일지", "mtruck"}}},
    {"제품검사", "제품검사", "제 품 검 사",
     {{"공시체 관리대장", "GCRE"}, {"제품검사 성적서", "RCHK"}, {"관리도 작성", "XRSCHART"}, {"몰탈 압축강도", "CPKT"}}},
    {"중간검사", "중간검사", "중 간 검 사",
     {{"콘크리트염화물함유량", "conjil"}, {"물씻기 시험", "wash"}, {"공기량 시험", "air"},
      {"콘크리트단위용적시험", "reconju"}, {"블리딩 시험", "BLTEST"}}},
    {"대외서류1", "대외서류작성", "대 외 서 류",
     {{"배합 보고서", "baehapsu"}, {"압축강도성적서", "strep"}, {"현장 배합표2", "nhjbhap"}, {"현장 배합표1", "hjbhap"}}},
    {"배합설계1", "배합분석", "분 석 자 료",
     {{"배합원가계산", "MWONGA"}, {"굵은골재 합성입도", "hapsun25"}, {"잔골재 합성입도", "hapsung"},
      {"표준편차/할증계수", "pyun"}, {"W/B추정산출식", "nasatest"}, {"데이타 변환", ""}}},
};

TEST_F(ShellUi, EveryGroupFormHasItsCaptionTitleAndButtons)
{
    // Set before any form is opened, since openGroupForm() has to place each new form at this
    // point.
    pv().vleft = 230;
    pv().vtop = 150;
    // The loop walks only this table, so a group form missing from it would show up here and
    // nowhere else.
    ASSERT_EQ(shell::groupForms().size(), kGroups.size());
    for (const Group &want : kGroups) {
        shell::GroupForm *form = shell::openGroupForm(QString::fromUtf8(want.name));
        ASSERT_NE(form, nullptr) << want.name;
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(want.caption)) << want.name;
        EXPECT_EQ(form->titleText(), QString::fromUtf8(want.title)) << want.name;
        EXPECT_EQ(form->titleBar()->titleLabel()->font().pointSize(), 16) << want.name;
        EXPECT_EQ(form->pos(), QPoint(230, 150)) << want.name;
        EXPECT_EQ(pv().main_form_name.text(), QString::fromUtf8(want.name));
        EXPECT_TRUE(shell::isGroupFormName(form->objectName())) << want.name;
        const QList<QPushButton *> buttons = form->buttons();
        ASSERT_EQ(buttons.size(), static_cast<qsizetype>(want.buttons.size())) << want.name;
        for (size_t i = 0; i < want.buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->text(), QString::fromUtf8(want.buttons[i].caption)) << want.name;
            const QString target = shell::GroupForm::buttonForm(buttons[i]);
            EXPECT_EQ(target, QString::fromUtf8(want.buttons[i].form)) << want.name;
            // The data conversion button of 배합설계1 has no form name, so there is nothing to look up
            // for it.
            if (!target.isEmpty()) {
                EXPECT_NE(shell::findForm(target), nullptr) << want.buttons[i].form;
            }
            EXPECT_FALSE(buttons[i]->icon().isNull());
        }
        // Each form is closed before the next one opens. The empty main_form_name afterwards thus
        // shows that closing clears the name, not that another form has overwritten it.
        form->close();
        settle();
        EXPECT_TRUE(pv().main_form_name.text().isEmpty());
    }
}

TEST_F(ShellUi, GroupFormButtonOpensItsFormAndReopensAModelessOneAfresh)
{
    registerTestForm(QStringLiteral("hjbhap"));
    shell::GroupForm *form = shell::openGroupForm(QStringLiteral("대외서류1"));
    // The fourth button of 대외서류1 in kGroups.
    QPushButton *hjbhap = form->buttons().at(3);
    hjbhap->click();
    // A QPointer turns null when its object is destroyed. That tells a form deleted and built anew
    // from one merely raised again, which the list of open names could not show. It is checked
    // after settle(), so the deletion may come later than the click.
    QPointer<QObject> first = pv().form_name.object();
    ASSERT_TRUE(first);
    hjbhap->click();
    settle();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(openNames(), (QStringList{QStringLiteral("대외서류1"), QStringLiteral("hjbhap")}));
}

TEST_F(ShellUi, DataConversionRunsOnlyOnYes)
{
    int runs = 0;
    // The callback holds a reference to the local counter, so it must be taken out again before
    // the test returns; the last line does that.
    shell::setDataConversion([&runs] { ++runs; });
    shell::GroupForm *form = shell::openGroupForm(QStringLiteral("배합설계1"));
    QPushButton *convert = form->buttons().last();
    // runs is the running total after the press, not the number for that press alone: 0 after
    // "no", still 0 after "cancel", 1 after "yes". A further "no" at the end would have to expect
    // 1.
    struct Case {
        const char *press;
        int runs;
    } cases[] = {{"no", 0}, {"cancel", 0}, {"yes", 1}};
    for (const Case &c : cases) {
        QString title, text, preset;
        // Queued before the click, because click() does not return while the modal box is open;
        // the timer fires inside the box's own event loop. The captured references stay valid, as
        // the click ends within this pass of the loop.
        QTimer::singleShot(0, [&, c] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            // Read before a button is pressed, while the box still exists. The preset must be
            // "no", so that pressing Enter alone does not start a conversion.
            preset = box->defaultButton() ? box->defaultButton()->objectName() : QString();
            // The buttons are found by object name, which does not depend on the language of their
            // captions.
            box->findChild<QPushButton *>(QString::fromLatin1(c.press))->click();
        });
        convert->click();
        EXPECT_EQ(runs, c.runs) << c.press;
        EXPECT_EQ(title, QStringLiteral("데이타 변환"));  // the act it asks about
        EXPECT_EQ(text, QStringLiteral("기존 데이타를 신규 버젼으로 읽어 들입니다.하시겠습니까?"));
        EXPECT_EQ(preset, QStringLiteral("no"));
    }
    shell::setDataConversion(nullptr);
}

}  // namespace
