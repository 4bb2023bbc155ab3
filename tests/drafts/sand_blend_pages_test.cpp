// The sand blending pages 잔골재합성1 and 잔골재합성2 on a host over HAPSUNG: what each box
// runs of the host, the masks, the labels and the empty containers.
#include "../widgets/counting_host.h"

#include "aggregate/BlendForm.h"
#include "aggregate/BlendGrid.h"
#include "drafts/SandBlendPage.h"
#include "platform/ui/ribbon_bar.h"

#include <QLabel>
#include <QTableView>

namespace vmz::test {
namespace {

// Fixture for the two pages on one counted host. A test calls openBlendHost() first, which fills
// `first` and `second`; it then types, clicks or moves the focus, and reads the outcome from
// calls(), the host's table and the prompter's messages. A test that loops over cases needs a
// fresh host for each, so it runs TearDown() and SetUp() itself between them, because GoogleTest
// runs these only once per TEST_F.
class SandBlendPages : public CountingHostTest {
protected:
    CountingHost &openBlendHost()
    {
        CountingHost &h = openCounted(aggregate::hapsungTableDef(), QStringLiteral("hapsung"), {document("2026122801")});
        for (const char *m : {"화면계산표시1", "GA_HAP", "GA_HAP1"})
            h.countMethod(QString::fromUtf8(m));
        // Registration has to come before the two create() calls, which look the pages up by name.
        // It runs again for each case of a loop, so it must bear being repeated within one
        // process.
        drafts::registerSandBlendPages();
        first = ui::RibbonPageRegistry::create(QStringLiteral("잔골재합성1"), h.body());
        second = ui::RibbonPageRegistry::create(QStringLiteral("잔골재합성2"), h.body());
        first->move(560, 8);
        // The second page starts 8 pixels below the first: a first page 300 high puts it at y = 8
        // + 300 + 8 = 316. The pages do not overlap, so a mouse click meets the box it is aimed
        // at.
        second->move(560, 8 + first->height() + 8);
        first->show();
        second->show();
        return h;
    }
    // Both pages use the same object names, such as 남은량2 and 통과율1, so the search has to start from
    // one page. The result is nullptr when that page has no such box.
    QLineEdit *on(QWidget *page, const QString &name) { return page->findChild<QLineEdit *>(name); }
    // Calls of the host's methods: recompute, 화면계산표시1, GA_HAP, GA_HAP1.
    QList<int> calls() const
    {
        return {counted->computed(), counted->count(QStringLiteral("화면계산표시1")), counted->count(QStringLiteral("GA_HAP")),
                counted->count(QStringLiteral("GA_HAP1"))};
    }
    // The host's grid lies outside both pages, so moving the focus there makes the box just used
    // lose it, as when a user goes elsewhere.
    void leave() { focusFromTo(counted->grid()); }

    QWidget *first = nullptr;
    QWidget *second = nullptr;
};

TEST_F(SandBlendPages, EachBoxRunsItsHostMethodOnlyForWhatWasTyped)
{
    enum class Step { Type, Click, PassThrough, FilledThenLeft, TypedThenClicked };
    struct Case {
        const char *what;
        bool secondPage;
        const char *box;
        Step step;
        const char *typed;
        // Compared as a whole with calls(), so the order must match there, and a call of a method
        // the case does not expect fails it too.
        QList<int> calls;  // recompute, 화면계산표시1, GA_HAP, GA_HAP1
    } cases[] = {
        // A mass box is an input box; Enter and then the focus going are one leave.
        {"a typed first-sand mass recomputes", false, "남은량2", Step::Type, "120.5", {1, 0, 0, 0}},
        {"a typed second-sand mass runs 화면계산표시1", true, "남은량2", Step::Type, "120.5", {0, 1, 0, 0}},
        {"a typed passing runs GA_HAP once", false, "통과율3", Step::Type, "85.0", {0, 0, 1, 0}},
        {"the pan's passing runs GA_HAP1", true, "통과율8", Step::Type, "2.0", {0, 0, 0, 1}},
        {"a click into a passing box runs nothing", false, "통과율3", Step::Click, "", {0, 0, 0, 0}},
        {"passing through a passing box runs nothing", true, "통과율5", Step::PassThrough, "", {0, 0, 0, 0}},
        {"a passing the host filled, left as it is, runs nothing", false, "통과율4", Step::FilledThenLeft, "", {0, 0, 0, 0}},
        {"a click into a box holding typing waits for the leave", false, "통과율6", Step::TypedThenClicked, "40.0", {0, 0, 1, 0}},
        {"a typed sample mass starts nothing", false, "시료량", Step::Type, "500", {0, 0, 0, 0}},
        {"the second page's sample mass starts nothing", true, "시료량", Step::Type, "500", {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        openBlendHost();
        QWidget *page = c.secondPage ? second : first;
        QLineEdit *box = on(page, QString::fromUtf8(c.box));
        ASSERT_NE(box, nullptr);
        switch (c.step) {
        case Step::Type:
            typeInto(box, QString::fromUtf8(c.typed));
            leave();  // leaving after Enter runs nothing a second time
            break;
        case Step::Click:
            QTest::mouseClick(box, Qt::LeftButton);
            QApplication::processEvents();
            leave();
            break;
        case Step::PassThrough:
            focusFromTo(box);
            leave();
            break;
        case Step::TypedThenClicked:
            focusFromTo(box);
            // Selecting the old text first makes the typed digits replace it. No Enter follows, so
            // the entry is still pending when the click comes.
            box->selectAll();
            QTest::keyClicks(box, QString::fromUtf8(c.typed));
            QTest::mouseClick(box, Qt::LeftButton);
            QApplication::processEvents();
            // A click into the box that already has the focus does not take the focus away, so the
            // pending 40.0 must not have run GA_HAP yet; the leave below then accounts for the
            // single call.
            EXPECT_EQ(calls(), (QList<int>{0, 0, 0, 0}));
            leave();
            break;
        case Step::FilledThenLeft:
            // Puts a text into the box without any key press. The box is then no longer empty, yet
            // leaving it must not count as typing.
            counted->showOnPage(box, QStringLiteral("77.7"));
            focusFromTo(box);
            QTest::mouseClick(box, Qt::LeftButton);
            leave();
            break;
        }
        EXPECT_EQ(calls(), c.calls);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'\n').toStdString();
        TearDown();
        // The SetUp() after the last case leaves a fixture for GoogleTest's own TearDown() at the
        // end of the test.
        SetUp();
    }
}

TEST_F(SandBlendPages, TypedMassesReachTheirSandsColumnsAndBadEntriesAreRefused)
{
    // The last case types the digit 5 followed by two capital letters O, not zeros. The refused
    // masses expect 0 in their column, the value of a field that took nothing.
    struct Case {
        const char *what;
        bool secondPage;
        const char *box;
        const char *typed;
        const char *field;   // "" unbound
        const char *stored;  // the field afterwards; "" refused
        bool refused;
    } cases[] = {
        {"the first sand's mass", false, "남은량1", "1234.5", "jr1", "1234.5", false},
        {"the second sand's mass", true, "남은량1", "99999.9", "jan1", "99999.9", false},
        {"the pan's mass", false, "남은량8", "12.3", "jr8", "12.3", false},
        {"a mass wider than 99999.9", false, "남은량2", "123456", "jr2", "0", true},
        {"a mass takes no sign", true, "남은량3", "-5", "jan3", "0", true},
        {"a passing wider than 999.9", false, "통과율2", "1000", "", "", true},
        {"a passing takes no sign", true, "통과율2", "-1", "", "", true},
        {"a sample mass with letters", false, "시료량", "5OO", "", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        openBlendHost();
        QLineEdit *box = on(c.secondPage ? second : first, QString::fromUtf8(c.box));
        ASSERT_NE(box, nullptr);
        typeInto(box, QString::fromUtf8(c.typed));
        // Passing and sample mass boxes have no column listed here, so for them only the message
        // and the method calls are checked.
        if (*c.field) {
            // QString::number() writes six significant digits by default, just enough for 99999.9;
            // an expected value with seven digits would be compared rounded.
            EXPECT_EQ(QString::number(counted->table().number(QString::fromUtf8(c.field))), QString::fromUtf8(c.stored));
        }
        // Exactly one message: a refusal told again when the box is left would fail as well.
        EXPECT_EQ(prompter.messages.size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(calls(), (QList<int>{0, 0, 0, 0}));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SandBlendPages, LabelsTipsFocusColoursAndEmptyContainers)
{
    openBlendHost();
    const auto labels = [](QWidget *page) {
        QStringList out;
        for (QLabel *l : page->findChildren<QLabel *>())
            out << l->text();
        return out;
    };
    const QStringList rows = {"10mm", "5 mm", "2.5mm", "1.25mm", "0.60mm", "0.30mm", "0.15mm", "PAN"};
    const QStringList shownFirst = labels(first), shownSecond = labels(second);
    // contains() on a QStringList compares whole strings, so "5 mm" needs its blank and is not
    // satisfied by "2.5mm".
    for (const QString &r : rows) {
        EXPECT_TRUE(shownFirst.contains(r)) << r.toStdString();
        EXPECT_FALSE(shownSecond.contains(r)) << r.toStdString();
    }
    EXPECT_TRUE(shownFirst.contains(QStringLiteral("체크기")));
    EXPECT_FALSE(shownSecond.contains(QStringLiteral("체크기")));
    for (QWidget *page : {first, second}) {
        EXPECT_TRUE(labels(page).contains(QStringLiteral("잔류량g")));
        const QString tip = QStringLiteral("여기를 마우스로 선택하면 계산결과와 그래프를 표시 합니다.!!.");
        for (int n = 1; n <= 8; ++n) {
            EXPECT_EQ(on(page, QStringLiteral("남은량%1").arg(n))->toolTip(), tip);
            EXPECT_EQ(on(page, QStringLiteral("통과율%1").arg(n))->toolTip(), tip);
            EXPECT_EQ(on(page, QStringLiteral("통과량%1").arg(n))->toolTip(), QString());
        }
        EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("조립율"))->text(), QString());
        // The focus colours: masses and the sample mass cyan, a passing box as it was.
        const struct {
            const char *box;
            bool cyan;
        } focus[] = {{"남은량4", true}, {"시료량", true}, {"통과율4", false}};
        for (const auto &f : focus) {
            QLineEdit *box = on(page, QString::fromUtf8(f.box));
            // The colour is looked for as text, so it must be spelled in the style sheet with
            // these blanks. Checking before, during and after the focus shows that the cyan comes
            // with the focus and goes with it.
            EXPECT_FALSE(box->styleSheet().contains(QStringLiteral("128, 255, 255")));
            focusFromTo(box);
            EXPECT_EQ(box->styleSheet().contains(QStringLiteral("128, 255, 255")), f.cyan) << f.box;
            focusFromTo(counted->grid());
            EXPECT_FALSE(box->styleSheet().contains(QStringLiteral("128, 255, 255"))) << f.box;
        }
    }
    for (const auto &[page, containers] : {std::pair{first, 3}, std::pair{second, 2}}) {
        // The loop goes to 3 on both pages, so Container3 must exist on the first (3 <= 3) and be
        // absent from the second (3 <= 2 is false).
        for (int i = 1; i <= 3; ++i) {
            auto *frame = page->findChild<QFrame *>(QStringLiteral("Container%1").arg(i));
            EXPECT_EQ(frame != nullptr, i <= containers);
            if (frame) {
                // children() lists child objects of every kind, so even a layout set on the frame
                // would fail this.
                EXPECT_TRUE(frame->children().isEmpty());
            }
        }
    }
    // The host fills its sand's boxes by name on the page that holds it.
    counted->showOnPage(on(second, QStringLiteral("통과율1")), QStringLiteral("100.0"));
    EXPECT_EQ(on(second, QStringLiteral("통과율1"))->text(), QStringLiteral("100.0"));
    // The first page has a box of the same name, which must stay empty when the second page's is
    // filled.
    EXPECT_EQ(on(first, QStringLiteral("통과율1"))->text(), QString());
    snapshot(counted.get(), QStringLiteral("sand_blend_pages"));
}

}  // namespace
}  // namespace vmz::test
