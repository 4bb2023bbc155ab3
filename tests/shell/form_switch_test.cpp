#include "shell/group_forms.h"
#include "shell/status_notice.h"
#include "shell_ui_fixture.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTest>

namespace {

using namespace vmz;
using shell::pv;
using test::ShellUi;
using test::TestWorkForm;

// The bar's host and a way to "open" a work form as its load does: finame, then the button.
class WorkButtonBar : public ShellUi {
protected:
    void SetUp() override
    {
        ShellUi::SetUp();
        host.resize(1445, 980);
        pv().main_form_name1 = static_cast<QObject *>(&host);
    }
    void load(const QString &finame, const QString &caption = {})
    {
        pv().finame = finame;
        QWidget form;
        form.setWindowTitle(caption.isEmpty() ? finame + QStringLiteral(" 시험") : caption);
        shell::ButnMenuCreate(&form);
    }
    QList<shell::cmdMyCmndBtn10 *> buttonsNamed(const QString &name)
    {
        QList<shell::cmdMyCmndBtn10 *> found;
        for (auto *b : host.findChildren<shell::cmdMyCmndBtn10 *>()) {
            if (b->objectName().compare(name, Qt::CaseInsensitive) == 0)
                found << b;
        }
        return found;
    }
    QPoint placeOf(const QString &name)
    {
        const auto found = buttonsNamed(name);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.isEmpty() ? QPoint(-1, -1) : found.first()->pos();
    }
    // The button that lies on top at a place (the last child drawn there).
    QString topmostAt(const QPoint &place)
    {
        QWidget *w = host.childAt(place + QPoint(5, 5));
        while (w && !qobject_cast<shell::cmdMyCmndBtn10 *>(w))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }
    void expectCounters(int tot, int btn, int row, const char *where)
    {
        EXPECT_EQ(pv().totbuttoncount.integer(), tot) << where;
        EXPECT_EQ(pv().btncount.integer(), btn) << where;
        EXPECT_EQ(pv().vtopcount.integer(), row) << where;
    }
    QWidget host;
};

TEST_F(WorkButtonBar, TwentyNewFormsFillTwoRowsAndTheTwentyFirstRestartsTheBar)
{
    host.show();
    struct Step {
        int tot, btn, row;
        QPoint place;
    };
    std::vector<Step> steps;
    for (int i = 0; i < 10; ++i)
        steps.push_back({i + 1, i + 1, 0, QPoint(435 + 100 * i, 63)});
    for (int i = 0; i < 10; ++i)
        steps.push_back({11 + i, i + 1, 1, QPoint(435 + 100 * i, 103)});
    for (int i = 0; i < 20; ++i) {
        const QString name = QStringLiteral("F%1").arg(i + 1);
        load(name);
        const std::string where = name.toStdString();
        EXPECT_EQ(placeOf(name), steps[i].place) << where;
        expectCounters(steps[i].tot, steps[i].btn, steps[i].row, where.c_str());
    }
    // The 21st new form restarts the counters and lies over the first, which stays.
    load(QStringLiteral("F21"));
    EXPECT_EQ(placeOf(QStringLiteral("F21")), QPoint(435, 63));
    EXPECT_EQ(placeOf(QStringLiteral("F1")), QPoint(435, 63));
    expectCounters(1, 1, 0, "F21");
    EXPECT_EQ(topmostAt(QPoint(435, 63)), QStringLiteral("F21"));
    // Reopening the first re-places it at its place, over the 21st.
    load(QStringLiteral("F1"));
    EXPECT_EQ(placeOf(QStringLiteral("F1")), QPoint(435, 63));
    expectCounters(1, 1, 0, "F1 again");
    EXPECT_EQ(topmostAt(QPoint(435, 63)), QStringLiteral("F1"));
    EXPECT_EQ(host.findChildren<shell::cmdMyCmndBtn10 *>().size(), 21);
}

TEST_F(WorkButtonBar, ReopenedFormsKeepTheirPlaceAndTheCounters)
{
    struct Case {
        const char *name;
        QPoint place;
        int tot, btn, row;
    } cases[] = {
        {"A", {435, 63}, 1, 1, 0},
        {"B", {535, 63}, 2, 2, 0},
        {"C", {635, 63}, 3, 3, 0},
        {"a", {435, 63}, 3, 3, 0},  // names compare without regard to case
        {"D", {735, 63}, 4, 4, 0},
    };
    for (const Case &c : cases) {
        load(QString::fromLatin1(c.name));
        EXPECT_EQ(placeOf(QString::fromLatin1(c.name)), c.place) << c.name;
        expectCounters(c.tot, c.btn, c.row, c.name);
    }
    EXPECT_EQ(host.findChildren<shell::cmdMyCmndBtn10 *>().size(), 4);
}

TEST_F(WorkButtonBar, AfterTenNewAndOneReopenedTheNextNewStartsTheSecondRow)
{
    for (int i = 1; i <= 10; ++i)
        load(QStringLiteral("F%1").arg(i));
    load(QStringLiteral("F3"));
    expectCounters(10, 0, 0, "reopened");
    EXPECT_EQ(placeOf(QStringLiteral("F3")), QPoint(635, 63));
    load(QStringLiteral("NEW"));
    EXPECT_EQ(placeOf(QStringLiteral("NEW")), QPoint(435, 103));
    expectCounters(11, 1, 1, "new");
}

TEST_F(WorkButtonBar, ButtonIsNamedByFinameCaptionedByTheFormAndRefreshedOnReopening)
{
    load(QStringLiteral("GRADE5"), QStringLiteral("잔골재인수"));
    load(QStringLiteral("grade5"), QStringLiteral("잔골재인수 2"));
    const auto found = buttonsNamed(QStringLiteral("GRADE5"));
    ASSERT_EQ(found.size(), 1);
    shell::cmdMyCmndBtn10 *b = found.first();
    EXPECT_EQ(b->objectName(), QStringLiteral("grade5"));
    EXPECT_EQ(b->text(), QStringLiteral("잔골재인수 2"));
    EXPECT_EQ(pv().workname.text(), QStringLiteral("잔골재인수 2"));
    EXPECT_EQ(b->height(), 35);
    EXPECT_LE(b->width(), 100);
    EXPECT_TRUE(b->font().bold());
    EXPECT_EQ(b->font().pointSize(), 9);
    EXPECT_EQ(b->pos(), QPoint(435, 63));
}

TEST_F(ShellUi, OpeningASecondWorkFormClosesTheFirst)
{
    registerTestForm(QStringLiteral("grade5"));
    registerTestForm(QStringLiteral("sand"));
    shell::FormExec(QStringLiteral("GRADE5"));
    ASSERT_EQ(pv().finame.text(), QStringLiteral("GRADE5"));
    QPointer<QWidget> first = qobject_cast<QWidget *>(pv().form_name.object());
    ASSERT_TRUE(first);
    shell::FormExec(QStringLiteral("sand"));
    settle();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(pv().finame.text(), QStringLiteral("SAND"));
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("sand")});

    // Choosing the open form again closes it and opens it afresh.
    QPointer<QWidget> sand = qobject_cast<QWidget *>(pv().form_name.object());
    shell::FormExec(QStringLiteral("SAND"));
    settle();
    EXPECT_TRUE(sand.isNull());
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("sand")});
}

TEST_F(ShellUi, FormExecLeavesGroupFormsAndTheMixDesignOpen)
{
    registerTestForm(QStringLiteral("grade5"));
    registerTestForm(QStringLiteral("건축배합설계"));
    shell::GroupForm *group = shell::openGroupForm(QStringLiteral("인수검사"));
    ASSERT_NE(group, nullptr);
    shell::FormExec(QStringLiteral("grade5"));  // nothing to close
    settle();
    EXPECT_EQ(openNames(), (QStringList{QStringLiteral("인수검사"), QStringLiteral("grade5")}));
    shell::openForm(QStringLiteral("건축배합설계"));
    shell::FormExec(QStringLiteral("grade5"));  // closes grade5 only, reopens it
    settle();
    EXPECT_EQ(openNames(),
              (QStringList{QStringLiteral("인수검사"), QStringLiteral("건축배합설계"), QStringLiteral("grade5")}));
}

TEST_F(ShellUi, NamesWithoutAFormOpenNothingButTheWorkFormStillCloses)
{
    registerTestForm(QStringLiteral("grade5"));
    shell::FormExec(QStringLiteral("grade5"));
    const struct {
        const char *name;
        const char *notice;  // what the status bar tells the user
    } cases[] = {{"jumto", "아직 준비되지 않은 화면입니다: 점토함유량"},  // registered, not built yet
                 {"no_such_form", "없는 화면입니다: no_such_form"},      // not a form of the program
                 {"../../bin/sh", "없는 화면입니다: ../../bin/sh"}};     // text that might come from data
    for (const auto &c : cases) {
        shell::FormExec(QString::fromUtf8(c.name));
        settle();
        EXPECT_TRUE(openNames().isEmpty()) << c.name;
        EXPECT_TRUE(pv().finame.text().isEmpty()) << c.name;
        EXPECT_EQ(shell::lastStatusNotice(), QString::fromUtf8(c.notice)) << c.name;
        shell::FormExec(QStringLiteral("grade5"));
    }
}

TEST_F(ShellUi, ActiveFormCheckClosesOneFormOfTheKindAsked)
{
    registerTestForm(QStringLiteral("grade5"));
    shell::openGroupForm(QStringLiteral("인수검사"));
    shell::openGroupForm(QStringLiteral("중간검사"));
    shell::FormExec(QStringLiteral("grade5"));
    shell::ActiveFormCheck(1);
    settle();
    // The first group form closed and took its work form (form_name) along.
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("중간검사")});
    EXPECT_TRUE(pv().finame.text().isEmpty());
    shell::ActiveFormCheck(3);
    shell::ActiveFormCheck(2);  // no work form: nothing
    settle();
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("중간검사")});
}

TEST_F(ShellUi, GroupFormListIsSearchedInsideItsText)
{
    struct Case {
        const char *name;
        bool inList;
    } cases[] = {
        {"인수검사", true}, {"인수검사1", true}, {"건축배합설계", true}, {"검사", true},  // any part of the text
        {" 중간검사 ", true}, {"", false},   {"  ", false},         {"grade5", false},
        {"MAIN", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shell::isGroupFormName(QString::fromUtf8(c.name)), c.inList) << c.name;
}

TEST_F(ShellUi, ModalWorkFormsBlockOnlyTheirGroupFormAndModelessOnesNothing)
{
    registerTestForm(QStringLiteral("grade5"));
    registerTestForm(QStringLiteral("baehapsu"));
    shell::GroupForm *group = shell::openGroupForm(QStringLiteral("대외서류1"));
    EXPECT_EQ(group->parentWidget(), nullptr);  // nothing ties the main window to it
    EXPECT_EQ(group->windowModality(), Qt::NonModal);
    EXPECT_TRUE(group->windowFlags() & Qt::WindowStaysOnTopHint);
    shell::FormExec(QStringLiteral("grade5"));
    auto *work = qobject_cast<QWidget *>(pv().form_name.object());
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->windowModality(), Qt::WindowModal);
    EXPECT_EQ(work->parentWidget(), group);
    shell::FormExec(QStringLiteral("baehapsu"));
    work = qobject_cast<QWidget *>(pv().form_name.object());
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->windowModality(), Qt::NonModal);
}

TEST_F(ShellUi, ClosingAGroupFormClosesItsModelessWorkForm)
{
    registerTestForm(QStringLiteral("baehapsu"));
    shell::GroupForm *group = shell::openGroupForm(QStringLiteral("대외서류1"));
    EXPECT_EQ(pv().main_form_name.text(), QStringLiteral("대외서류1"));
    shell::FormExec(QStringLiteral("baehapsu"));
    group->close();
    settle();
    EXPECT_TRUE(openNames().isEmpty());
    EXPECT_TRUE(pv().finame.text().isEmpty());
    EXPECT_TRUE(pv().main_form_name.text().isEmpty());
}

// Six forms opened one after the other leave one work button, the open form's, at the first
// place; closing it leaves the bar empty.
TEST_F(ShellUi, AClosedFormsWorkButtonLeavesTheBar)
{
    const QStringList names{"grade5", "sand", "newgr5", "jumto", "no200", "yugi"};
    for (const QString &name : names)
        registerTestForm(name);
    QWidget host;
    host.resize(1445, 980);
    pv().main_form_name1 = static_cast<QObject *>(&host);
    const auto bar = [&host] { return host.findChildren<shell::cmdMyCmndBtn10 *>(Qt::FindDirectChildrenOnly); };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        shell::FormExec(name);
        settle();
        const auto buttons = bar();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons.first()->objectName(), name.toUpper());
        EXPECT_EQ(buttons.first()->pos(), QPoint(435, 63));
    }
    shell::openFormNamed(names.last())->close();
    settle();
    EXPECT_TRUE(bar().isEmpty());
}

TEST_F(ShellUi, WorkButtonWithoutAGroupFormShowsTheDocumentsGroupFirst)
{
    registerTestForm(QStringLiteral("grade5"));
    QWidget host;
    pv().main_form_name1 = static_cast<QObject *>(&host);
    shell::FormExec(QStringLiteral("grade5"));
    settle();
    auto *button = host.findChild<shell::cmdMyCmndBtn10 *>(QStringLiteral("GRADE5"));
    ASSERT_NE(button, nullptr);
    button->click();
    settle();
    // The form opens afresh once the group form is closed.
    EXPECT_EQ(openNames(), (QStringList{QStringLiteral("grade5"), QStringLiteral("대외서류1")}));
    shell::openFormNamed(QStringLiteral("대외서류1"))->close();
    settle();
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("grade5")});
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GRADE5"));

    // With a group form open the click goes straight to FormExec.
    shell::openGroupForm(QStringLiteral("인수검사"));
    host.findChild<shell::cmdMyCmndBtn10 *>(QStringLiteral("GRADE5"))->click();
    settle();
    EXPECT_EQ(openNames(), (QStringList{QStringLiteral("인수검사"), QStringLiteral("grade5")}));
    EXPECT_EQ(shell::workButtonTarget(QStringLiteral("mdesign")), QStringLiteral("건축배합설계"));

    // A double click opens the form once: the first half clicks, the second half (a double
    // click on the button that replaced it) does nothing.
    host.show();
    QTest::mouseClick(host.findChild<shell::cmdMyCmndBtn10 *>(QStringLiteral("GRADE5")), Qt::LeftButton);
    settle();
    QPointer<QObject> opened = pv().form_name.object();
    ASSERT_TRUE(opened);
    auto *replaced = host.findChild<shell::cmdMyCmndBtn10 *>(QStringLiteral("GRADE5"));
    QTest::mouseDClick(replaced, Qt::LeftButton);
    QTest::mouseRelease(replaced, Qt::LeftButton);
    settle();
    EXPECT_FALSE(opened.isNull());
    EXPECT_EQ(openNames(), (QStringList{QStringLiteral("인수검사"), QStringLiteral("grade5")}));
}

TEST(TxtColumn, OnlyTheWeighedRowWritesBackAndSelectsItsText)
{
    QString label;
    std::vector<std::pair<QString, int>> calls;
    shell::txtColumn::setValidHandler([&calls](const QString &text, int column) { calls.emplace_back(text, column); });
    QWidget grid;
    auto *cell = new shell::txtColumn(4, [&label] { return label; }, &grid);
    cell->setText(QStringLiteral("125.5"));
    grid.show();
    label = QStringLiteral("설정");
    cell->valid();
    EXPECT_TRUE(calls.empty());
    label = QStringLiteral("계량");
    cell->valid();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(QStringLiteral("125.5"), 4));
    cell->deselect();
    QTest::mouseClick(cell, Qt::LeftButton);
    EXPECT_EQ(cell->selectedText(), QStringLiteral("125.5"));
    shell::txtColumn::setValidHandler(nullptr);
}

}  // namespace
